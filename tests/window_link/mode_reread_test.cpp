// Changing the operating mode re-reads the device's settings for that mode,
// against the simulated controller on the virtual clock.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_progress.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/link_fixture.h"

namespace {

class ModeReread : public LinkFixture {
 protected:
  // A general-family device with three modes; the page holds mode 1 and
  // shows item 0 at entry 1.
  void Ready(const char* hardware) {
    TSimController& controller = PlugController("ESC_G", hardware, "F1");
    std::fill(controller.Settings.begin(), controller.Settings.end(), 0);
    controller.Settings[1] = 1;
    Arrive();
    TPeer::LinkBusy(*Form) = true;
    ASSERT_EQ(TPeer::ReadDeviceInfo(*Form, true), TDeviceLink::TIdentityRead::Accepted);
    Modes = TPeer::SettingsLayout(*Form).ModeInfo;
    Selected = TPeer::SettingsLayout(*Form).Settings;
    controller.Settings[Modes] = 2;
    controller.Settings[Selected] = 0;
    controller.Settings[192] = 1;
    controller.Settings[96] = 3;
    TPeer::Link(*Form).SetLinkUp(true);
    ASSERT_EQ(TPeer::ReadSettings(*Form), protocol::TResult::Done);
    TPeer::LinkBusy(*Form) = false;
    TPeer::Connected(*Form) = true;
    TPeer::MarkMode(*Form, TPeer::ESCSpeedController1(*Form));
    VERSION& def = TPeer::PageDef(*Form);
    def.tab = 1;
    def.item = def.max = 1;
    def.tabs[0].group = "0";
    def.site.enabled = true;
    def.site.evalue = "Mode 1|Mode 2|Mode 3";
    def.items[0].evalue = "A|B|C|D";
    TPeer::BuildParameterPages(*Form);
    Mode = dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbMode"));
    ASSERT_NE(Mode, nullptr);
    ASSERT_EQ(Mode->GetItemIndex(), 0);
    // The window of the read: its maximum, seen as the device answers.
    controller.OnSettingsRequest = [this] {
      if (TPeer::ProgressForm(*Form)) Maximum = TPeer::ProgressForm(*Form)->ProgressBar1->GetMax();
    };
  }
  std::string Messages() const {
    std::string text;
    for (const std::u16string& line : TPeer::MessageArea(*Form)->GetUnwrapLines())
      text += UTF16ToUTF8(line) + "\n";
    return text;
  }

  int Modes = 0, Selected = 0;
  float Maximum = 0;
  TzrStringComboBox* Mode = nullptr;
};

class ModeRereadBy : public ModeReread,
                     public ::testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(ModeRereadBy, ReadsTheSelectedModeWithItsProgressWindow) {
  const auto [hardware, maximum] = GetParam();
  {
    Ready(hardware);
    Controller->Settings[Selected] = 2;
    Controller->Settings[192] = 3;
    const int before = Controller->SettingsRequests;
    Mode->SetItemIndex(2);
    EXPECT_EQ(Controller->SettingsRequests, before + 1);
    ASSERT_GE(Controller->LastModeFrame.size(), 6u);
    EXPECT_EQ(Controller->LastModeFrame[5], 2);  // the mode asked for
    EXPECT_EQ(Maximum, maximum);
    EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
    EXPECT_FALSE(TPeer::LinkBusy(*Form));
    auto* item = dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem0"));
    EXPECT_EQ(item->GetItemIndex(), 3);  // the new mode's value is shown
    EXPECT_EQ(Mode->GetItemIndex(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Hardware, ModeRereadBy,
                         ::testing::Values(std::pair{"HW1", 240.f},
                                           std::pair{"VELORIN_456", 736.f}));

// A read that gets no answer, or a block the device ends early with an end
// frame (which is named): the page keeps the mode it holds.
TEST_F(ModeReread, FailedReadPutsTheModeBackAndSaysSo) {
  for (bool endFrame : {false, true}) {
    SCOPED_TRACE(endFrame ? "end frame at chunk 3" : "no answer");
    Ready("HW1");
    Controller->IgnoreSettings = !endFrame;
    if (endFrame) Controller->ChunkFaults[3] = TChunkFault::EndFrame;
    Controller->Settings[Selected] = 2;
    Controller->Settings[192] = 3;
    const int before = Controller->SettingsRequests;
    Mode->SetItemIndex(2);
    EXPECT_EQ(Mode->GetItemIndex(), 0);
    EXPECT_GE(Controller->SettingsRequests, before + 1);
    auto* item = dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem0"));
    EXPECT_EQ(item->GetItemIndex(), 1);
    EXPECT_EQ(Form->SettingsBuffer()[TPeer::SettingsLayout(*Form).Settings], 0);
    EXPECT_EQ(Form->SettingsBuffer()[192], 1);
    EXPECT_NE(Messages().find("could not be read"), std::string::npos) << Messages();
    EXPECT_EQ(Messages().find("ended its settings block early") != std::string::npos, endFrame)
        << Messages();
    EXPECT_FALSE(TPeer::LinkBusy(*Form));
    EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
    Adapter.Unplug(*Device);
  }
}

// Why the read failed is told in the language in force, in the language
// file's words, never in the link's own spelling of its result.
TEST_F(ModeReread, AFailedReadIsToldInTheLanguageInForce) {
  struct TCase {
    const char* Name;
    bool Chinese;
    void (*Fault)(TSimController&, TSimDevice&);
    const char* Told;
  };
  const TCase cases[] = {
      {"no handshake answered, Chinese", true,
       [](TSimController& c, TSimDevice&) { c.IgnoreHandshakes = 100; },
       "未能读取该模式的设置： 设备没有应答。"},
      {"no handshake answered, English", false,
       [](TSimController& c, TSimDevice&) { c.IgnoreHandshakes = 100; },
       "The settings of the mode could not be read: The device did not answer."},
      {"adapter takes no write, Chinese", true,
       [](TSimController&, TSimDevice& d) { d.RefuseWrites = -1; },
       "未能读取该模式的设置： 无法通过适配器发送连接命令。"},
      {"settings request unanswered, Chinese", true,
       [](TSimController& c, TSimDevice&) { c.IgnoreSettings = true; },
       "未能读取该模式的设置： 未能从设备收到参数数据块。"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Ready("HW1");
    TPeer::SetChinese(*Form, c.Chinese);
    c.Fault(*Controller, *Device);
    Mode->SetItemIndex(2);
    EXPECT_EQ(Mode->GetItemIndex(), 0);
    EXPECT_NE(Messages().find(c.Told), std::string::npos) << Messages();
    EXPECT_EQ(Messages().find(" Fail"), std::string::npos) << Messages();
    Device->RefuseWrites = 0;
    Adapter.Unplug(*Device);
  }
}

// Picks of a language, a product mode or the import during the read would
// rebuild the page under it (and a product mode would release the link):
// the read holds the window disabled, the picks wait for its end and then run.
TEST_F(ModeReread, PicksDuringTheReadWaitForItsEnd) {
  Ready("HW1");
  Controller->Settings[Selected] = 2;
  Controller->Settings[192] = 3;
  TPeer::SetChinese(*Form, true);
  bool windowEnabled = true, busyAfterPicks = false;
  TObject* comboDuringRead = nullptr;
  Controller->OnSettingsRequest = [&] {
    windowEnabled = Form->GetEnabled();
    TPeer::English1(*Form)->Click();
    TPeer::LCDProgramCard1(*Form)->Click();
    TPeer::Import1Click(*Form, nullptr);
    busyAfterPicks = TPeer::LinkBusy(*Form);
    comboDuringRead = Form->FindComponent("cbMode");
  };
  Mode->SetItemIndex(2);
  EXPECT_FALSE(windowEnabled);
  EXPECT_TRUE(busyAfterPicks);
  EXPECT_EQ(comboDuringRead, Mode);  // the page was not rebuilt under the read
  auto* item = dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem0"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemIndex(), 3);  // the read ended and was shown
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA5);
  // The link serves the controller until the held switch runs, and the
  // device menu's mark shows that mode, not the pick held.
  using TKind = TDeviceLink::TDeviceKind;
  EXPECT_EQ(TPeer::Link(*Form).Mode(), TKind::Controller);
  EXPECT_TRUE(TPeer::ESCSpeedController1(*Form)->GetChecked());
  EXPECT_FALSE(TPeer::LCDProgramCard1(*Form)->GetChecked());
  // So does the language: Chinese stays in force and marked.
  EXPECT_TRUE(Form->IsChinese());
  EXPECT_TRUE(TPeer::Chinese1(*Form)->GetChecked());
  EXPECT_FALSE(TPeer::English1(*Form)->GetChecked());
  EXPECT_TRUE(Form->GetEnabled());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));

  // Once the link is free the held picks run, in order.
  Controller->OnSettingsRequest = nullptr;
  TPeer::HeldClickTimerTimer(*Form, nullptr);
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xC3);
  EXPECT_EQ(TPeer::Link(*Form).Mode(), TKind::ProgramCard);
  EXPECT_TRUE(TPeer::LCDProgramCard1(*Form)->GetChecked());
  EXPECT_TRUE(TPeer::English1(*Form)->GetChecked());
  EXPECT_FALSE(Form->IsChinese());
  EXPECT_TRUE(TPeer::HeldClicks(*Form).empty());
  EXPECT_FALSE(TPeer::HeldClickTimer(*Form)->GetEnabled());
}

// The connect button pressed off and on again during the read lets the
// held link go, but the read still holds the link: picks wait for its end
// as before, and the link is free once the read has ended.
TEST_F(ModeReread, ConnectPressDuringTheReadKeepsTheLinkBusyUntilItsEnd) {
  Ready("HW1");
  bool busyAfterPress = false;
  TObject* comboDuringRead = nullptr;
  Controller->OnSettingsRequest = [&] {
    TPeer::btnConnectClick(*Form, nullptr);
    TPeer::btnConnectClick(*Form, nullptr);
    busyAfterPress = TPeer::LinkBusy(*Form);
    TPeer::LCDProgramCard1(*Form)->Click();
    comboDuringRead = Form->FindComponent("cbMode");
  };
  Mode->SetItemIndex(2);
  EXPECT_TRUE(busyAfterPress);
  EXPECT_EQ(comboDuringRead, Mode);  // the page was not rebuilt under the read
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  Controller->OnSettingsRequest = nullptr;
  TPeer::HeldClickTimerTimer(*Form, nullptr);
  EXPECT_TRUE(TPeer::LCDProgramCard1(*Form)->GetChecked());
  EXPECT_TRUE(TPeer::HeldClicks(*Form).empty());
}

// The adapter is lost during the read: the page is rebuilt without its mode
// row, and the failed read must not touch the combo that was freed with it.
TEST_F(ModeReread, LostAdapterDuringTheReadRebuildsThePageSafely) {
  Ready("HW1");
  Controller->OnSettingsRequest = [this] { Device->UnplugAfterReads = 1; };
  Mode->SetItemIndex(2);
  Mode = nullptr;
  EXPECT_EQ(Form->FindComponent("cbMode"), nullptr);
  EXPECT_NE(Messages().find("could not be read"), std::string::npos) << Messages();
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_TRUE(Form->GetEnabled());
  EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
}

TEST_F(ModeReread, NothingHappensWhileDisconnectedOrBusy) {
  Ready("HW1");
  const int before = Controller->SettingsRequests;
  TPeer::Connected(*Form) = false;
  Mode->SetItemIndex(1);
  TPeer::Connected(*Form) = true;
  TPeer::LinkBusy(*Form) = true;
  Mode->SetItemIndex(2);
  TPeer::LinkBusy(*Form) = false;
  EXPECT_EQ(Controller->SettingsRequests, before);
  EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
}

}  // namespace
