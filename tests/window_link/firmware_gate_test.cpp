// The firmware version gates: the batch rules of the version file, the
// readme and interim questions, refusals, the program card's repeats and the
// channel gate.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/FirmwareGate.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/firmware_fixture.h"

namespace {

using ::testing::Contains;

const char kVersionFile[] =
    "[M H]\n"
    "batch=3\n"
    "versionnum1=2\nversion1_1=A1\nversion1_2=a2\n"
    "versionnum2=2\nversion2_1=B1\nversion2_2=B2\n"
    "versionnum3=2\nversion3_1=C1\nversion3_2=A1\n"
    "down2=A2\nup1=B1\n"
    "[M NOBATCH]\n"
    "batch=0\nversionnum1=1\nversion1_1=A1\n";

TEST(FirmwarePathTest, VersionFileDecidesEveryMove) {
  const std::string path = ::testing::TempDir() + "gate_version_control.ini";
  std::ofstream(path) << kVersionFile;
  const TMemIniFile filter(path);
  const TMemIniFile missing(::testing::TempDir() + "no_such_version_control.ini");
  using P = TFirmwarePath;
  const struct {
    const TMemIniFile* file;
    const char* hardware;
    const char* current;
    const char* chosen;
    P::TKind kind;
    const char* version;
  } cases[] = {
      {&filter, "H", "A1", "A2", P::fpDirect, "A2"},  // listed as "a2": case is ignored
      {&filter, "H", "b2", "B1", P::fpDirect, "B1"},
      {&filter, "H", "B2", "A1", P::fpInterim, "A2"},  // down2
      {&filter, "H", "A1", "B2", P::fpInterim, "B1"},  // up1
      {&filter, "H", "B1", "C1", P::fpRefused, ""},    // no up2
      {&filter, "H", "C1", "A1", P::fpRefused, ""},    // A1 is batch 1 (also listed in 3); no down3
      {&filter, "H", "A1", "C1", P::fpInterim, "B1"},  // A1 counts as batch 1 going up
      {&filter, "H", "X9", "A1", P::fpRefused, ""},    // current version unlisted
      {&filter, "H", "A1", "X9", P::fpRefused, ""},    // chosen version unlisted
      {&filter, "NOBATCH", "A1", "A1", P::fpRefused, ""},
      {&filter, "OTHER", "A1", "A2", P::fpRefused, ""},  // no section
      {&missing, "H", "A1", "A2", P::fpRefused, ""},     // no version file
  };
  for (const auto& c : cases) {
    const TFirmwarePath result = FindFirmwarePath(*c.file, "M", c.hardware, c.current, c.chosen);
    EXPECT_EQ(result.Kind, c.kind) << c.hardware << " " << c.current << " -> " << c.chosen;
    EXPECT_EQ(result.Version, c.version) << c.hardware << " " << c.current << " -> " << c.chosen;
  }
}

// A device on "B2" (batch 2) with the list offering A1, A2 (batch 1) and B1.
class FirmwareGateTest : public FirmwareFixture {
 protected:
  void SetUp() override {
    WriteDatabase(
        "M", "H",
        {Row(101, "1", "A1", A1, A1), Row(102, "2", "A2", A2, A2), Row(103, "3", "B1", B1, B1)});
  }
  TSimBootloader& Connect(const std::string& versionFile) {
    WriteVersionFile(versionFile);
    TSimBootloader& loader = ConnectBootloader("M", "H", "B2", {"A1", "A2", "B1"});
    written = Device->Written.size();
    return loader;
  }
  bool NothingSent() const { return Device->Written.size() == written; }

  const std::vector<uint8_t> A1 = Image(48, 1), A2 = Image(50, 2), B1 = Image(52, 3);
  size_t written = 0;
};

const char kBatches[] =
    "[M H]\nbatch=2\n"
    "versionnum1=2\nversion1_1=A1\nversion1_2=A2\n"
    "versionnum2=2\nversion2_1=B1\nversion2_2=B2\n";

TEST_F(FirmwareGateTest, RefusalIsShownAndTheChoiceKeptForTheNextClick) {
  Connect(kBatches);
  TPeer::cbFirmware(*Form)->SetItemIndex(1);

  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  const std::string refusal = "The current version (B2) can not be updated to the version (A2)!";
  EXPECT_EQ(TopMessage(), refusal);
  EXPECT_THAT(InfoTexts, Contains(refusal));
  EXPECT_TRUE(NothingSent());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 2);

  TPeer::cbFirmware(*Form)->SetItemIndex(0);
  TPeer::UpgradeDeviceFirmware(*Form);
  EXPECT_EQ(TPeer::cbFirmware(*Form)->GetItemIndex(), 1);

  // In Chinese, in its words.
  TPeer::SetChinese(*Form, true);
  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  EXPECT_EQ(TopMessage(), "当前版本（B2）不能升级到版本（A2）！");
}

// The interim question is in the language in force, as the refusal is.
TEST_F(FirmwareGateTest, TheInterimQuestionSpeaksTheLanguageInForce) {
  Connect(std::string(kBatches) + "down2=B1\n");
  TPeer::SetChinese(*Form, true);
  Answers = {IDNO};
  TPeer::cbFirmware(*Form)->SetItemIndex(0);  // A1
  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0].Text, "当前版本（B2）不能直接升级到版本（A1），是否先升级到过渡版本？");
  EXPECT_EQ(Questions[0].Caption, "确认");
  EXPECT_TRUE(NothingSent());
}

TEST_F(FirmwareGateTest, InterimVersionIsInstalledWhenAccepted) {
  TSimBootloader& loader = Connect(std::string(kBatches) + "down2=B1\n");
  loader.NewFirmware = "B1";
  TPeer::cbFirmware(*Form)->SetItemIndex(0);  // A1

  EXPECT_TRUE(TPeer::UpgradeDeviceFirmware(*Form));
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0].Text,
            "The current version (B2) can not be  updated to the version (A1) directly, do you "
            "want to update it to the interim version?");
  EXPECT_EQ(Questions[0].Caption, "Confirm");
  EXPECT_EQ(Questions[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(loader.FirstImage, B1);
  EXPECT_EQ(loader.SecondImage, B1);
  EXPECT_EQ(TopMessage(), "upgrade_succ");
  EXPECT_THAT(InfoTexts, Contains("upgrade_succ"));
  EXPECT_FALSE(TPeer::Connected(*Form));  // the link timer connects to the new firmware
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);
  EXPECT_EQ(TPeer::StatusKey(*Form), "upgrade_succ");
}

TEST_F(FirmwareGateTest, UpgradeButtonRunsTheGateWithTheWindowDisabled) {
  TSimBootloader& loader = Connect(kBatches);
  TPeer::cbFirmware(*Form)->SetItemIndex(2);  // B1: same batch, no question
  bool enabledDuringTransfer = true;
  SetMessagePump([&] {
    if (TPeer::Upgrading(*Form))
      enabledDuringTransfer = enabledDuringTransfer && !Form->GetEnabled();
  });
  TPeer::btnUpgrade(*Form)->Click();
  SetMessagePump(nullptr);
  EXPECT_TRUE(loader.SecondDone);
  EXPECT_EQ(loader.SecondImage, B1);
  EXPECT_TRUE(Questions.empty());
  EXPECT_TRUE(enabledDuringTransfer);
  EXPECT_TRUE(Form->GetEnabled());
}

TEST_F(FirmwareGateTest, DeclinedInterimSendsNothing) {
  Connect(std::string(kBatches) + "down2=B1\n");
  // The interim question declined.
  Answers = {IDNO};
  TPeer::cbFirmware(*Form)->SetItemIndex(0);
  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 1);
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

TEST_F(FirmwareGateTest, DeclinedReadmeReleasesTheWindow) {
  Connect(std::string(kBatches) + "engB1_readme=Read me first.\nchsB1_readme=请先阅读。\n");
  TPeer::SetChinese(*Form, true);
  Answers = {IDNO};
  TPeer::cbFirmware(*Form)->SetItemIndex(2);
  // The upgrade button holds the window for its run and gives it back.
  TPeer::btnUpgradeClick(*Form, TPeer::btnUpgrade(*Form));
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0].Text, "请先阅读。");
  EXPECT_EQ(Questions[0].Caption, "确认");  // in the language of the page, as its text
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(TPeer::btnUpgrade(*Form)->GetEnabled());
  EXPECT_TRUE(Form->GetEnabled());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

TEST_F(FirmwareGateTest, NothingHappensWithoutAConnectionOrInDemoMode) {
  Connect(kBatches);
  TPeer::SetDemo(*Form, true);
  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  TPeer::SetDemo(*Form, false);
  TPeer::LinkBusy(*Form) = true;  // another operation owns the link
  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  EXPECT_TRUE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);
  EXPECT_TRUE(Questions.empty());
  EXPECT_TRUE(NothingSent());
}

// A program card that keeps failing is upgraded again a bounded number of
// times, then the failure is shown, in the language in force (the link's
// unanswered handshake is told in its words).
TEST_F(FirmwareGateTest, ProgramCardRepeatsAreBounded) {
  TPeer::SetChinese(*Form, true);
  TPeer::MarkMode(*Form, TPeer::LCDProgramCard1(*Form));
  TSimBootloader& loader = Connect(kBatches);
  loader.Start = 0xC3;
  loader.End = 0x3C;
  TPeer::FrameStart(*Form) = 0xC3;
  TPeer::FrameEnd(*Form) = 0x3C;
  loader.IgnoreHandshakes = 1000000;
  TPeer::cbFirmware(*Form)->SetItemIndex(2);  // B1: same batch

  EXPECT_FALSE(TPeer::UpgradeDeviceFirmware(*Form));
  EXPECT_EQ(loader.InfoRequests, 5);  // one identity read per run
  EXPECT_EQ(TopMessage(), "upgrade_fail(设备没有应答。)");
  EXPECT_THAT(InfoTexts, Contains("upgrade_fail(设备没有应答。)"));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

class ChannelGateTest : public FirmwareGateTest {
 protected:
  void SetUp() override {
    FirmwareGateTest::SetUp();
    Connect(kBatches);
    zrComboAddText(TPeer::scbFirmware(*Form), u"A1");
    zrComboAddText(TPeer::scbFirmware(*Form), u"B1");
    TPeer::btnUpgrade2(*Form)->SetEnabled(true);
  }
};

// The device behind a channel is refused the same moves as a connected device.
TEST_F(ChannelGateTest, RefusesWhatTheDeviceGateRefuses) {
  TPeer::scbFirmware(*Form)->SetItemIndex(0);
  EXPECT_NE(Form->UpgradeChannelFirmware("channel 3"), protocol::TUpgradeResult::Done);
  EXPECT_EQ(TopMessage(), "The current version (B2) can not be updated to the version (A1)!");
  EXPECT_TRUE(NothingSent());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
}

TEST_F(ChannelGateTest, UpgradesWithinABatchAndKeepsTheLink) {
  TPeer::scbFirmware(*Form)->SetItemIndex(1);
  EXPECT_EQ(Form->UpgradeChannelFirmware("channel 3"), protocol::TUpgradeResult::Done);
  EXPECT_EQ(Bootloader->SecondImage, B1);
  EXPECT_EQ(TopMessage(), "channel 3: upgrade_succ");
  EXPECT_THAT(TPeer::eMessage(*Form)->GetUnwrapLines(),
              Contains(u"channel 3: upgrade_drive(Version B1)..."));
  EXPECT_TRUE(InfoTexts.empty());
  EXPECT_TRUE(
      TPeer::LinkBusy(*Form));  // the channel run releases the link when all channels are done
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);
}

TEST_F(ChannelGateTest, FailureReleasesTheLink) {
  Bootloader->FailSecond = true;
  TPeer::scbFirmware(*Form)->SetItemIndex(1);
  EXPECT_EQ(Form->UpgradeChannelFirmware("channel 3"), protocol::TUpgradeResult::SecondImageFailed);
  EXPECT_EQ(TopMessage(),
            "channel 3: upgrade_fail(The device did not take the second part of the firmware.)");
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(TPeer::PendingFirmware(*Form), 0);
}

}  // namespace
