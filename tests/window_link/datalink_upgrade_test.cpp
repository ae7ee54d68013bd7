// The channel upgrade: every checked channel is selected and its device
// upgraded through the channel gate; the summary counts what was upgraded and
// what failed, channels that could not be selected included.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimDataLink.h"
#include "tests/window_link/firmware_fixture.h"

namespace {

constexpr char kModel[] = "ESC_G60";
constexpr char kHardware[] = "G60_HW1";

class DataLinkUpgradeTest : public FirmwareFixture {
 protected:
  void SetUp() override {
    WriteDatabase(kModel, kHardware, {Row(101, "2", "V2.0", First, Second)});
    WriteVersionFile(std::string("[") + kModel + " " + kHardware +
                     "]\nbatch=1\nversionnum1=2\nversion1_1=V1.0\nversion1_2=V2.0\n");
    auto link = std::make_unique<TSimDataLink>();
    Link = link.get();
    Device = &Adapter.Plug(std::move(link), 0x0483, 0x5720, L"FS DATALINK");
    Device->InputReportLength = Device->OutputReportLength = 49;
    TPeer::DATALINK2Click(*Form, nullptr);
    Arrive();
    // Connected to the device of a selected channel, as after a scan.
    TPeer::Identity(*Form).Model = kModel;
    TPeer::Identity(*Form).Hardware = kHardware;
    TPeer::Identity(*Form).Firmware = "V1.0";
    TPeer::Connected(*Form) = true;
    TPeer::Link(*Form).SetLinkUp(true);
    zrComboAddText(TPeer::scbFirmware(*Form), u"V2.0");
    TPeer::scbFirmware(*Form)->SetItemIndex(0);
    TPeer::btnUpgrade2(*Form)->SetEnabled(true);
  }
  TSimChannelDevice& AttachChecked(int channel) {
    TPeer::DataLink(*Form).ChannelBox(channel - 1)->SetIsChecked(true);
    return Link->Attach(channel, kModel, kHardware, "V1.0");
  }
  std::string TopMessage() const {
    const auto& lines = TPeer::zrmMessage(*Form)->GetUnwrapLines();
    return lines.empty() ? std::string() : UTF16ToUTF8(lines.front());
  }

  const std::vector<uint8_t> First = Image(100, 7), Second = Image(40, 9);
  TSimDataLink* Link = nullptr;
};

TEST_F(DataLinkUpgradeTest, SummaryCountsUpgradedAndFailedChannels) {
  TSimChannelDevice& one = AttachChecked(1);
  TSimChannelDevice& two = AttachChecked(2);
  TSimChannelDevice& three = AttachChecked(3);
  two.RejectImages = true;
  Link->Attach(5, kModel, kHardware, "V1.0");  // present but not checked

  TPeer::btnUpgrade2(*Form)->Click();

  EXPECT_EQ(Link->SelectRequests, (std::vector<int>{1, 2, 3}));
  for (TSimChannelDevice* device : {&one, &three}) {
    EXPECT_EQ(device->Image1, First);
    EXPECT_EQ(device->Image2, Second);
  }
  EXPECT_TRUE(two.Image2.empty());
  EXPECT_TRUE(Link->Channel(5)->Image1.empty());
  const auto& lines = TPeer::zrmMessage(*Form)->GetUnwrapLines();
  EXPECT_NE(
      std::find(
          lines.begin(), lines.end(),
          u"channel 2: upgrade_fail(The device did not take the first part of the firmware.)"),
      lines.end());
  EXPECT_EQ(TopMessage(),
            "Update the firmware successfully 2 channels, Update the firmware failed 1 channel");
  EXPECT_TRUE(InfoTexts.empty());  // the adapter stayed: the page tells it all
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);
  EXPECT_EQ(TPeer::FrameEnd(*Form), 0x8A);
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
  EXPECT_TRUE(Form->GetEnabled());
}

// A checked channel that the box will not select was not upgraded: the
// summary must not read as a clean success.
TEST_F(DataLinkUpgradeTest, UnselectableChannelCountsAsFailure) {
  TSimChannelDevice& one = AttachChecked(1);
  AttachChecked(4);
  Link->RefuseSelection[3] = -1;
  TPeer::DataLink(*Form).cbChannel[5]->SetIsChecked(true);  // nothing behind channel 6

  TPeer::btnUpgrade2Click(*Form, TPeer::btnUpgrade2(*Form));

  EXPECT_EQ(one.Image2, Second);
  EXPECT_EQ(std::count(Link->SelectRequests.begin(), Link->SelectRequests.end(), 4), 6);
  EXPECT_EQ(std::count(Link->SelectRequests.begin(), Link->SelectRequests.end(), 6), 6);
  EXPECT_EQ(TopMessage(),
            "Update the firmware successfully 1 channel, Update the firmware failed 2 channels");
}

// The adapter is pulled out during a channel's upgrade, at one moment or
// another, and the window learns it by a read that fails or by the removal
// notice first: the channel's line tells what its device took, and the
// summary counts the channel upgraded only once its device has answered, and
// as not known when the adapter went before the answer. The window leaves the
// channel page with the adapter: a box tells the channel's line and the
// summary at once, and no channel after it is tried.
TEST_F(DataLinkUpgradeTest, AChannelUpgradeCutShortByAPullTellsWhatTheDeviceTook) {
  struct TMoment {
    const char* Name;
    uint8_t Command;  // the image whose chunk's answer the pull follows
    int Chunk;
    int ReadsBefore;   // waiting reads after that before the pull
    const char* Told;  // after the channel's caption
    bool SecondTaken;
    const char* Summary;
  };
  const TMoment moments[] = {
      {"the second image's answer lost", 4, 2, 0,
       "The adapter was pulled out before the device answered the last part of the firmware: the "
       "upgrade may not have arrived. A scan of the channels reads its firmware version again.",
       true,
       "Update the firmware successfully 0 channels, Update the firmware failed 0 channels, Not "
       "known (the adapter was pulled out before the answer) 1 channel"},
      {"after the second image's answer", 4, 2, 1, "upgrade_succ", true,
       "Update the firmware successfully 1 channel, Update the firmware failed 0 channels"},
      {"within the first image", 12, 3, 0,
       "upgrade_fail(The adapter was pulled out during the transfer.)", false,
       "No update any channel"},
  };
  for (const TMoment& m : moments)
    for (const TLoss loss : kLosses) {
      SCOPED_TRACE(std::string(m.Name) + ", " + LossName(loss));
      if (!Device->Plugged()) SetUp();
      InfoTexts.clear();
      TSimChannelDevice& one = AttachChecked(1);
      AttachChecked(2);
      Device->ReplyFaults = [&](const std::vector<uint8_t>& answered, const std::vector<uint8_t>&) {
        if (SimIsChunk(answered, m.Command, m.Chunk)) PullAfterReads(m.ReadsBefore, loss);
        return TReplyFault::None;
      };
      TPeer::btnUpgrade2Click(*Form, TPeer::btnUpgrade2(*Form));
      Device->ReplyFaults = nullptr;
      EXPECT_FALSE(Device->Plugged());
      EXPECT_EQ(one.Image2 == Second, m.SecondTaken);
      const auto& lines = TPeer::zrmMessage(*Form)->GetUnwrapLines();
      ASSERT_GE(lines.size(), 2u);
      const std::string line = std::string("channel 1: ") + m.Told;
      EXPECT_EQ(UTF16ToUTF8(lines[1]), line);
      EXPECT_EQ(TopMessage(), m.Summary);
      EXPECT_EQ(InfoTexts, std::vector<std::string>{line + "\n" + m.Summary});
      EXPECT_EQ(std::count(Link->SelectRequests.begin(), Link->SelectRequests.end(), 2), 0);
      EXPECT_FALSE(TPeer::LinkBusy(*Form));
      EXPECT_TRUE(Form->GetEnabled());
    }
}

TEST_F(DataLinkUpgradeTest, ChineseSummaryPutsTheCountsFirst) {
  TPeer::SetChinese(*Form, true);
  AttachChecked(2);
  AttachChecked(7).RejectImages = true;
  TPeer::btnUpgrade2Click(*Form, TPeer::btnUpgrade2(*Form));
  EXPECT_EQ(TopMessage(), "1个通道更新固件完成，1个通道更新固件失败");

  // The second image's answer lost: told as not known, in a box, with the
  // channel's words of a scan.
  if (!Device->Plugged()) SetUp();
  TPeer::SetChinese(*Form, true);
  AttachChecked(3);
  InfoTexts.clear();
  Device->ReplyFaults = [&](const std::vector<uint8_t>& answered, const std::vector<uint8_t>&) {
    if (SimIsChunk(answered, 4, 2)) PullAfterReads(0, TLoss::ReadFails);
    return TReplyFault::None;
  };
  TPeer::btnUpgrade2Click(*Form, TPeer::btnUpgrade2(*Form));
  Device->ReplyFaults = nullptr;
  const std::string summary =
      "0个通道更新固件完成，0个通道更新固件失败，1个通道在设备应答前适配器被拔出，固件可能没有完成";
  EXPECT_EQ(TopMessage(), summary);
  ASSERT_EQ(InfoTexts.size(), 1u);
  EXPECT_NE(InfoTexts[0].find("扫描通道时将重新读取其固件版本"), std::string::npos) << InfoTexts[0];
  EXPECT_NE(InfoTexts[0].find(summary), std::string::npos);
}

TEST_F(DataLinkUpgradeTest, NothingUpgradedSaysSo) {
  TPeer::btnUpgrade2Click(*Form, TPeer::btnUpgrade2(*Form));  // no box checked
  EXPECT_EQ(TopMessage(), "No update any channel");
  EXPECT_TRUE(Link->SelectRequests.empty());

  // In demo mode the upgrade sends nothing, not even a channel's selection,
  // and says that no channel was upgraded.
  TSimChannelDevice& one = AttachChecked(1);
  AttachChecked(4);
  TPeer::SetDemo(*Form, true);
  TPeer::zrmMessage(*Form)->Lines()->Clear();
  TPeer::btnUpgrade2Click(*Form, TPeer::btnUpgrade2(*Form));
  EXPECT_EQ(TopMessage(), "No update any channel");
  EXPECT_TRUE(Link->SelectRequests.empty());
  EXPECT_TRUE(one.Image1.empty());
  EXPECT_EQ(one.Controller().InfoRequests, 0);
}

}  // namespace
