// The write and default buttons against the simulated controller on the
// virtual clock.

#include <gtest/gtest.h>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "controls/zr_progress.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/link_fixture.h"

namespace {

// What the defaults tell when the device restored its settings and their
// read-back failed.
constexpr const char* kRestoredUnread =
    "The device restored its factory settings, but reading them back failed: the page does not "
    "show them.";

// Where the page's four combos keep their current entries in the settings
// block, and the second one's, which the factory settings change.
constexpr int kCurrentEntries = 192;
constexpr int kRestoredEntry = kCurrentEntries + 1;

class SettingsButtons : public LinkFixture {
 protected:
  // A general-family device whose settings block fits a page of four
  // four-entry combos; the page is built and shows the block.
  void Ready(const char* hardware = "HW1", const char* model = "ESC_G") {
    TSimController& controller = PlugController(model, hardware, "F1");
    std::fill(controller.Settings.begin(), controller.Settings.end(), 0);
    controller.Settings[1] = 4;  // items the device knows
    for (int n = 0; n < 4; ++n) {
      controller.Settings[kCurrentEntries + n] = 1;
      controller.Settings[96 + n] = 3;  // last valid entry
    }
    Arrive();
    TPeer::LinkBusy(*Form) = true;
    ASSERT_EQ(TPeer::ReadDeviceInfo(*Form, true), TDeviceLink::TIdentityRead::Accepted);
    TPeer::Link(*Form).SetLinkUp(true);
    ASSERT_EQ(TPeer::ReadSettings(*Form), protocol::TResult::Done);
    TPeer::LinkBusy(*Form) = false;
    TPeer::Connected(*Form) = true;
    TPeer::SettingsRead(*Form) = true;
    TPeer::Link(*Form).SetLinkUp(true);
    TPeer::MarkMode(*Form, TPeer::ESCSpeedController1(*Form));
    VERSION& def = TPeer::PageDef(*Form);
    def.tab = 1;
    def.item = def.max = 4;
    def.tabs[0].group = "0,1,2,3";
    for (int n = 0; n < 4; ++n) {
      def.items[n].mode = imCombo;
      def.items[n].evalue = "A|B|C|D";
    }
    TPeer::BuildParameterPages(*Form);
    ASSERT_TRUE(InfoTexts.empty());
    TPeer::btnUpdate(*Form)->SetEnabled(false);
    TPeer::btnDefault(*Form)->SetEnabled(false);
    Device->Written.clear();
  }
  TzrStringComboBox* Combo(int n) const {
    return dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem" + std::to_string(n)));
  }
};

TEST_F(SettingsButtons, DemoModeAndARunningOperationIgnoreClicks) {
  Ready();
  TPeer::SetDemo(*Form, true);
  TPeer::btnUpdateClick(*Form, nullptr);
  TPeer::btnDefaultClick(*Form, nullptr);
  TPeer::SetDemo(*Form, false);
  TPeer::LinkBusy(*Form) = true;
  TPeer::btnUpdateClick(*Form, nullptr);
  TPeer::btnDefaultClick(*Form, nullptr);
  TPeer::LinkBusy(*Form) = false;
  TPeer::Connected(*Form) = false;
  TPeer::btnUpdateClick(*Form, nullptr);
  EXPECT_TRUE(Device->Written.empty());
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_EQ(Controller->Defaults, 0);
}

TEST_F(SettingsButtons, WriteSendsTheChangedEntry) {
  Ready();
  Combo(2)->SetItemIndex(3);
  TPeer::btnUpdateClick(*Form, nullptr);
  ASSERT_EQ(Controller->LastWrite.size(), 64u);
  EXPECT_EQ(Controller->LastWrite[kCurrentEntries - 176 + 2], 3);
  EXPECT_TRUE(std::equal(Controller->LastWrite.begin(), Controller->LastWrite.end(),
                         Form->SettingsBuffer() + 176));
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"setting_succ"});
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_TRUE(TPeer::btnUpdate(*Form)->GetEnabled());
  EXPECT_TRUE(Form->GetEnabled());

  Controller->RejectWrites = true;
  TPeer::btnUpdateClick(*Form, nullptr);
  EXPECT_EQ(InfoTexts.back(), "setting_fail\nThe device did not take the settings.");
  EXPECT_EQ(Combo(2)->GetItemIndex(), 3);  // the page keeps its values
}

// The write's progress window opens once the device has answered the
// connect command: not through the unanswered tries before it, and never for
// a device that answers none.
TEST_F(SettingsButtons, TheWritesProgressWindowWaitsForTheConnectAnswer) {
  for (const int unanswered : {2, 100}) {
    SCOPED_TRACE(std::to_string(unanswered) + " connect commands unanswered");
    Ready();
    Controller->IgnoreHandshakes = unanswered;
    const int before = Controller->Handshakes;
    int firstSeenAt = -1;
    const int listener = Clock->AddAdvanceListener([&](uint32_t) {
      if (firstSeenAt < 0 && TPeer::ProgressForm(*Form))
        firstSeenAt = Controller->Handshakes - before;
    });
    TPeer::btnUpdateClick(*Form, nullptr);
    Clock->RemoveAdvanceListener(listener);
    ASSERT_EQ(InfoTexts.size(), 1u);
    if (unanswered == 2) {
      EXPECT_EQ(InfoTexts[0], "setting_succ");
      EXPECT_EQ(firstSeenAt, 3) << "the window opened before the third connect was answered";
    } else {
      EXPECT_EQ(InfoTexts[0], "setting_fail\nThe device did not answer.");
      EXPECT_EQ(firstSeenAt, -1) << "a window stood over a device that never answered";
    }
    EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
    InfoTexts.clear();
    Adapter.Unplug(*Device);
  }
}

// A reply that comes late, twice, cut short or after a stray acknowledgement,
// at the first, a middle or the closing chunk: a block the device takes is
// written, and one it refuses is never reported as written.
TEST_F(SettingsButtons, WriteRepliesOutOfStepNeverPassARefusedBlock) {
  for (const auto& f : kSimReplyFaults)
    for (int index : {0, 2, 4})  // 64 bytes: chunks 0 to 3 and the empty closing chunk
      for (bool refused : {false, true}) {
        SCOPED_TRACE(std::string(f.Name) + " reply to chunk " + std::to_string(index) +
                     (refused ? ", refused" : ", taken"));
        Ready();
        Controller->RefuseBlocks = refused;
        Controller->LastWrite.clear();
        Device->ReplyFaults =
            SimFaultOnce([&](const std::vector<uint8_t>& a,
                             const std::vector<uint8_t>&) { return SimIsChunk(a, 8, index); },
                         f.Fault);
        TPeer::btnUpdateClick(*Form, nullptr);
        ASSERT_FALSE(InfoTexts.empty());
        if (refused) {
          EXPECT_EQ(InfoTexts.back(), "setting_fail\nThe device did not take the settings.");
          EXPECT_TRUE(Controller->LastWrite.empty());
        } else {
          EXPECT_EQ(InfoTexts.back(), "setting_succ");
          ASSERT_EQ(Controller->LastWrite.size(), 64u);
          EXPECT_TRUE(std::equal(Controller->LastWrite.begin(), Controller->LastWrite.end(),
                                 Form->SettingsBuffer() + 176));
        }
        InfoTexts.clear();
        Adapter.Unplug(*Device);
      }
}

// The same for the defaults command and the connect command before it: a
// device that refuses the defaults is never reported as restored.
TEST_F(SettingsButtons, DefaultRepliesOutOfStepNeverPassARefusal) {
  for (const auto& f : kSimReplyFaults)
    for (int command : {0, 10})
      for (bool refused : {false, true}) {
        SCOPED_TRACE(std::string(f.Name) + " reply to command " + std::to_string(command) +
                     (refused ? ", refused" : ", taken"));
        Ready();
        Controller->RefuseDefaults = refused;
        Device->ReplyFaults = SimFaultOnce(
            [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>&) {
              return a.size() >= 4 && a[1] == command;
            },
            f.Fault);
        TPeer::btnDefaultClick(*Form, nullptr);
        ASSERT_FALSE(InfoTexts.empty());
        EXPECT_EQ(InfoTexts.back(),
                  refused ? "default_fail\nThe device did not answer." : "default_succ");
        EXPECT_EQ(Controller->Defaults > 0, !refused);
        InfoTexts.clear();
        Adapter.Unplug(*Device);
      }
}

// A failure while a button holds the link (here its result box) still
// releases the link: the next click writes again.
TEST_F(SettingsButtons, AFailureDuringAClickReleasesTheLink) {
  Ready();
  const auto recordInfo = TfrmInfo::ModalHandler;
  for (auto click : {TPeer::Member::btnUpdateClick, TPeer::Member::btnDefaultClick}) {
    TfrmInfo::ModalHandler = [](TfrmInfo&) -> int { throw Exception("box failed"); };
    EXPECT_THROW((Form.get()->*click)(nullptr), Exception);
    EXPECT_FALSE(TPeer::LinkBusy(*Form));
    TfrmInfo::ModalHandler = recordInfo;
  }
  Controller->LastWrite.clear();
  TPeer::btnUpdateClick(*Form, nullptr);
  EXPECT_EQ(Controller->LastWrite.size(), 64u);
  EXPECT_EQ(InfoTexts.back(), "setting_succ");
}

TEST_F(SettingsButtons, DefaultsAfterTheThirdConnectTry) {
  Ready();
  Controller->IgnoreHandshakes = 2;
  const int handshakes = Controller->Handshakes;
  Controller->Settings[kRestoredEntry] = 2;  // the restored value
  TPeer::btnDefaultClick(*Form, nullptr);
  EXPECT_EQ(Controller->Handshakes, handshakes + 4);  // three tries, then the read-back's
  EXPECT_EQ(Controller->Defaults, 1);
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"default_succ"});
  EXPECT_EQ(Combo(1)->GetItemIndex(), 2);
  EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
  EXPECT_TRUE(TPeer::btnDefault(*Form)->GetEnabled());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

// The device ends the read-back early with an end frame at one chunk or
// another: the restore is told as done and the read-back as failed, the short
// block named as a settings read names it; the page never passes for the
// device's and cannot be written over the device.
TEST_F(SettingsButtons, AReadBackEndedEarlyIsNamedAndNeverWritten) {
  for (int chunk : {0, 3}) {
    SCOPED_TRACE("end frame at chunk " + std::to_string(chunk));
    Ready();
    Controller->FactorySettings = Controller->Settings;
    for (int n = 0; n < 4; ++n) Controller->FactorySettings[kCurrentEntries + n] = 2;
    Controller->OnTaken = [this, chunk] { Controller->ChunkFaults[chunk] = TChunkFault::EndFrame; };
    TPeer::btnDefaultClick(*Form, nullptr);
    EXPECT_EQ(Controller->Defaults, 1);
    ASSERT_EQ(InfoTexts.size(), 1u);
    EXPECT_EQ(InfoTexts[0], std::string(kRestoredUnread) +
                                "\nThe device ended its settings block early: the page does not "
                                "show its values.");
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(Combo(n)->GetEnabled()) << n;
    EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled())
        << "a page that is not the device's may be written";
    EXPECT_TRUE(TPeer::btnDefault(*Form)->GetEnabled());
    EXPECT_TRUE(Controller->LastWrite.empty());
    EXPECT_EQ(Controller->Settings, Controller->FactorySettings);
    InfoTexts.clear();
    Adapter.Unplug(*Device);
  }
}

// The adapter is pulled out during the write, at one moment or another, and
// the window learns it by a read that fails or by the removal notice first:
// either way it tells what the device did, and the next connection reads the
// device's settings, which the page then shows.
TEST_F(SettingsButtons, AWriteCutShortByAPullTellsWhatTheDeviceHolds) {
  struct TMoment {
    const char* Name;
    bool AtLastChunk;  // else at chunk 1's answer
    int ReadsBefore;   // waiting reads after that before the pull
    const char* Told;
    bool Kept;  // the device holds the new block
  };
  const TMoment moments[] = {
      {"the block's answer lost", true, 0,
       "The adapter was pulled out before the device answered the write", true},
      {"after the block's answer", true, 1, "setting_succ", true},
      {"within the block", false, 0,
       "setting_fail\nThe adapter was pulled out during the transfer.", false},
  };
  for (const TMoment& m : moments)
    for (const TLoss loss : kLosses) {
      SCOPED_TRACE(std::string(m.Name) + ", " + LossName(loss));
      Ready("HW1", "BOAT_ESC");
      Controller->KeepWritesAt = 176;
      if (m.AtLastChunk)
        Controller->OnTaken = [&] { PullAfterReads(m.ReadsBefore, loss); };
      else
        Device->ReplyFaults = [&](const std::vector<uint8_t>& answered,
                                  const std::vector<uint8_t>&) {
          if (SimIsChunk(answered, 8, 1)) PullAfterReads(m.ReadsBefore, loss);
          return TReplyFault::None;
        };
      Combo(2)->SetItemIndex(3);
      TPeer::btnUpdateClick(*Form, nullptr);
      EXPECT_FALSE(Device->Plugged());
      ASSERT_EQ(InfoTexts.size(), 1u);
      EXPECT_EQ(InfoTexts[0].rfind(m.Told, 0), 0u) << InfoTexts[0];
      EXPECT_EQ(Controller->Settings[kCurrentEntries + 2], m.Kept ? 3 : 1);
      EXPECT_FALSE(TPeer::LinkBusy(*Form));
      EXPECT_TRUE(Form->GetEnabled());

      Controller->OnTaken = nullptr;
      Device->ReplyFaults = nullptr;
      const int requests = Controller->SettingsRequests;
      Replug();
      EXPECT_TRUE(TPeer::Connected(*Form));
      EXPECT_EQ(Controller->SettingsRequests, requests + 1);
      EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(),
                             Form->SettingsBuffer()));
      InfoTexts.clear();
      Adapter.Unplug(*Device);
    }
}

// The device restored its settings and then sends none: the restore is told
// as done and the read-back as failed.
TEST_F(SettingsButtons, FailedReadBackDisablesThePage) {
  Ready();
  Controller->IgnoreSettings = true;
  TPeer::btnDefaultClick(*Form, nullptr);
  EXPECT_EQ(Controller->Defaults, 1);
  ASSERT_EQ(InfoTexts.size(), 1u);
  EXPECT_EQ(InfoTexts[0].rfind(kRestoredUnread, 0), 0u) << InfoTexts[0];
  for (int n = 0; n < 4; ++n) EXPECT_FALSE(Combo(n)->GetEnabled()) << n;
  EXPECT_TRUE(TPeer::btnDefault(*Form)->GetEnabled());  // the lamp is still green
}

TEST_F(SettingsButtons, NoAnswerTenTimesDropsTheConnection) {
  Ready();
  Controller->IgnoreHandshakes = 100;
  TPeer::btnDefaultClick(*Form, nullptr);
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"default_fail\nThe device did not answer."});
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_EQ(Controller->Defaults, 0);
}

// The adapter is pulled out during the defaults, at one moment or another,
// and the window learns it by a read that fails or by the removal notice
// first. The device has restored its settings each time: the window says so
// (or, with the answer to the defaults lost, that they may have been), never
// that the restore failed, and the next connection reads the restored
// settings into the page.
TEST_F(SettingsButtons, AReadBackCutShortByAPullTellsTheRestore) {
  constexpr char kRestoredPulled[] =
      "The device restored its factory settings. The adapter was pulled out before they were "
      "read back: they are read from the device again at the next connection.";
  struct TMoment {
    const char* Name;
    bool InBlock;     // from the read-back's block request, else from the restore
    int ReadsBefore;  // waiting reads after that before the pull
    const char* Told;
  };
  const TMoment moments[] = {
      {"the defaults' answer lost", false, 0,
       "The adapter was pulled out before the device answered: the factory settings may not "
       "have been restored."},
      {"after the defaults' answer", false, 1, kRestoredPulled},
      {"after the read-back's first reply", false, 2, kRestoredPulled},
      {"within the read-back's block", true, 1, kRestoredPulled},
  };
  for (const TMoment& m : moments)
    for (const TLoss loss : kLosses) {
      SCOPED_TRACE(std::string(m.Name) + ", " + LossName(loss));
      Ready("HW1", "BOAT_ESC");
      Controller->FactorySettings = Controller->Settings;
      Controller->FactorySettings[kRestoredEntry] = 2;
      const auto pull = [&] { PullAfterReads(m.ReadsBefore, loss); };
      if (m.InBlock)
        Controller->OnSettingsRequest = pull;
      else
        Controller->OnTaken = pull;
      TPeer::btnDefaultClick(*Form, nullptr);
      EXPECT_FALSE(Device->Plugged());
      EXPECT_EQ(Controller->Defaults, 1);
      EXPECT_EQ(Controller->Settings, Controller->FactorySettings);
      ASSERT_EQ(InfoTexts.size(), 1u);
      EXPECT_EQ(InfoTexts[0].rfind(m.Told, 0), 0u) << InfoTexts[0];
      EXPECT_FALSE(TPeer::LinkBusy(*Form));
      EXPECT_TRUE(Form->GetEnabled());

      Controller->OnTaken = nullptr;
      Controller->OnSettingsRequest = nullptr;
      Replug();
      EXPECT_TRUE(TPeer::Connected(*Form));
      EXPECT_EQ(Form->SettingsBuffer()[kRestoredEntry], 2);
      InfoTexts.clear();
      Adapter.Unplug(*Device);
    }
}

TEST_F(SettingsButtons, ReadBackBarRunsTo736OnLargeCarHardware) {
  for (const auto& [hardware, maximum] :
       std::vector<std::pair<const char*, float>>{{"VL46_SD01", 736}, {"VL46_SL01", 240}}) {
    SCOPED_TRACE(hardware);
    Ready(hardware);
    float seen = -1;
    Controller->OnSettingsRequest = [&] {
      if (TPeer::ProgressForm(*Form)) seen = TPeer::ProgressForm(*Form)->ProgressBar1->GetMax();
    };
    TPeer::btnDefaultClick(*Form, nullptr);
    EXPECT_EQ(seen, maximum);
    InfoTexts.clear();
    Adapter.Unplug(*Device);
  }
}

}  // namespace
