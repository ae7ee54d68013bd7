// The language items and the demo-model items of the version menu, with a data
// link box behind the adapter: the texts are applied again, the page is built
// from the chosen demo model or from the device, and the window returns to its
// first page.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/frmInterface.h"
#include "controls/zr_checks.h"
#include "controls/zr_controls.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_ani.h"
#include "tests/window_link/datalink_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

class VersionSwitchTest : public DataLinkFixture {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "escversionXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
    // Two model sections: A's page has one group, B's two.
    std::ofstream(Folder / "lang.ini", std::ios::binary)
        << "[common]\r\nlang=0\r\nautoupdate=0\r\n"
           "[A]\r\nname=Model A\r\ndemo=1\r\ntab=1\r\n"
           "[B]\r\nname=Model B\r\ndemo=1\r\ntab=2\r\n";
    TPeer::LangIni(*Form) = std::make_unique<TMemIniFile>((Folder / "lang.ini").string());
    TPeer::ApplyLanguage(*Form);  // as the create handler does: English, two demo items
    ASSERT_EQ(TPeer::Version1(*Form)->Count(), 4);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  TMenuItem* DemoItem(int tag) const { return TPeer::Version1(*Form)->Items(tag - 1); }

  // A demo picked in the start mode (data link 1) brings the controller mode;
  // a controller arriving then waits until Leave ends demo mode, and the next
  // tick connects it.
  void LeaveDemoModeAndConnect(TMenuItem* leave) {
    DemoItem(3)->Click();
    ASSERT_TRUE(TPeer::Demo1(*Form)->GetChecked());
    EXPECT_TRUE(TPeer::ESCSpeedController1(*Form)->GetChecked());
    EXPECT_FALSE(TPeer::DATALINK1(*Form)->GetChecked());
    EXPECT_TRUE(TPeer::GroupBox2(*Form)->GetVisible());
    TSimController& controller = PlugController();
    Arrive();
    Tick();
    EXPECT_EQ(controller.Handshakes, 0);
    EXPECT_EQ(TPeer::Identity(*Form).Model, "A");

    leave->Click();
    EXPECT_FALSE(TPeer::Demo1(*Form)->GetChecked());
    EXPECT_FALSE(DemoItem(3)->GetChecked());
    EXPECT_EQ(TPeer::PageDef(*Form).tab, 0);  // the mode's page without a device
    Tick();
    EXPECT_GE(controller.Handshakes, 1);
    EXPECT_TRUE(TPeer::Connected(*Form));
    EXPECT_EQ(TPeer::Identity(*Form).Model, "CAR_ESC");
  }
  std::string Lamp(const TzrCircle* lamp) const { return lamp->GetFill()->GetColor(); }

  std::filesystem::path Folder;
};

// A demo pick stops a running scan first, forgets the device and builds the
// model's page; demo mode follows the item's check mark.
TEST_F(VersionSwitchTest, DemoPickStopsTheScanAndLoadsTheModel) {
  TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
  link.Attach(3);
  TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  Tick();
  ASSERT_TRUE(TPeer::ScanMode(*Form));
  TPeer::Identity(*Form).Hardware = "VL46_SL01";
  TPeer::Connected(*Form) = true;
  TPeer::ColorKeyAnimation1(*Form)->SetEnabled(true);
  TPeer::Link(*Form).SetLinkUp(true);

  DemoItem(4)->Click();
  EXPECT_FALSE(TPeer::ScanMode(*Form));
  EXPECT_TRUE(DemoItem(4)->GetChecked());
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_EQ(TPeer::Identity(*Form).Model, "B");
  EXPECT_EQ(TPeer::Identity(*Form).Hardware, "");
  EXPECT_EQ(TPeer::Identity(*Form).Firmware, "");
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::PageDef(*Form).tab, 2);
  EXPECT_FALSE(TPeer::ColorKeyAnimation1(*Form)->GetEnabled());
  EXPECT_FALSE(TPeer::ColorKeyAnimation2(*Form)->GetEnabled());
  EXPECT_EQ(Lamp(TPeer::Circle1(*Form)), "#FF004A00");
  EXPECT_EQ(Lamp(TPeer::Circle2(*Form)), "#FF004A00");
  EXPECT_FALSE(TPeer::VersionSwitching(*Form));
}

// A language switch keeps the chosen demo model and reloads it in the new
// language; without one it loads the page of the device's identity.
TEST_F(VersionSwitchTest, LanguageSwitchKeepsTheChosenDemoModel) {
  DemoItem(4)->Click();
  TPeer::Identity(*Form).Model = "A";  // the page must come from the chosen item again
  TPeer::PageDef(*Form).tab = 0;
  TPeer::Chinese1(*Form)->Click();
  EXPECT_TRUE(TPeer::Chinese1(*Form)->GetChecked());
  EXPECT_FALSE(TPeer::English1(*Form)->GetChecked());
  EXPECT_EQ(Text(dynamic_cast<TzrTextControl*>(Form->FindComponent("tabLabel1"))), "关于");
  EXPECT_EQ(TPeer::Identity(*Form).Model, "B");
  EXPECT_EQ(TPeer::PageDef(*Form).tab, 2);
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_EQ(TPeer::Version1(*Form)->Count(), 4);  // no item added

  // No demo model chosen: the identity chooses the section.
  TPeer::SetDemo(*Form, false);
  TPeer::Identity(*Form).Model = "A";
  TPeer::English1(*Form)->Click();
  EXPECT_EQ(Text(dynamic_cast<TzrTextControl*>(Form->FindComponent("tabLabel1"))), "About");
  EXPECT_EQ(TPeer::Identity(*Form).Model, "A");
  EXPECT_EQ(TPeer::PageDef(*Form).tab, 1);
}

// With no language set a demo pick settles on Chinese, whatever "lang" says.
TEST_F(VersionSwitchTest, DemoPickWithoutLanguageChoosesChinese) {
  TPeer::Language(*Form).reset();
  DemoItem(3)->Click();
  EXPECT_TRUE(TPeer::Chinese1(*Form)->GetChecked());
  EXPECT_FALSE(TPeer::English1(*Form)->GetChecked());
  EXPECT_EQ(TPeer::Identity(*Form).Model, "A");
}

// Every switch ends on the first page; in the channel-settings mode it also
// resets the channel page.
TEST_F(VersionSwitchTest, SwitchShowsTheFirstPageAndResetsTheChannelPage) {
  for (const bool channelMode : {false, true}) {
    SCOPED_TRACE(channelMode);
    TPeer::MarkMode(*Form, channelMode ? TPeer::DATALINK5(*Form) : TPeer::DATALINK1(*Form));
    TPeer::ListBox1(*Form)->SetItemIndex(2);
    TPeer::ListBoxItemClick(*Form, Form->FindComponent("ListBoxItem3"));
    TPeer::ChannelTuning(*Form).rbChannel[2]->SetIsChecked(true);
    TPeer::ChannelTuning(*Form).sMessage->SetText(u"written");
    TPeer::ChannelTuning(*Form).btnWrite->SetEnabled(true);
    TPeer::ChannelTuning(*Form).cbRed->SetIsChecked(true);
    TPeer::ChannelTuning(*Form).rbCCW->SetIsChecked(true);

    TPeer::English1(*Form)->Click();
    EXPECT_EQ(TPeer::ListBox1(*Form)->GetItemIndex(), 0);
    EXPECT_TRUE(TPeer::tabLayout(*Form)[0]->GetVisible());
    EXPECT_FALSE(TPeer::tabLayout(*Form)[2]->GetVisible());
    EXPECT_EQ(TPeer::ChannelTuning(*Form).rbChannel[0]->GetIsChecked(), channelMode);
    EXPECT_EQ(TPeer::ChannelTuning(*Form).rbChannel[2]->GetIsChecked(), !channelMode);
    EXPECT_EQ(TPeer::ChannelTuning(*Form).sMessage->GetText().empty(), channelMode);
    EXPECT_EQ(TPeer::ChannelTuning(*Form).btnWrite->GetEnabled(), !channelMode);
    EXPECT_EQ(TPeer::ChannelTuning(*Form).cbRed->GetIsChecked(), !channelMode);
    EXPECT_EQ(TPeer::ChannelTuning(*Form).rbCW->GetIsChecked(), channelMode);
  }
}

TEST_F(VersionSwitchTest, TheDemoInForcePickedAgainEndsDemoMode) {
  LeaveDemoModeAndConnect(DemoItem(3));
}

TEST_F(VersionSwitchTest, ADeviceModePickEndsDemoMode) {
  LeaveDemoModeAndConnect(TPeer::ESCSpeedController1(*Form));
}

// A language switch keeps demo mode; another demo model replaces the one in
// force and stays in demo mode.
TEST_F(VersionSwitchTest, LanguageAndOtherDemoKeepDemoMode) {
  DemoItem(3)->Click();
  TPeer::Chinese1(*Form)->Click();
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_TRUE(DemoItem(3)->GetChecked());
  DemoItem(4)->Click();
  EXPECT_TRUE(TPeer::Demo1(*Form)->GetChecked());
  EXPECT_EQ(TPeer::Identity(*Form).Model, "B");
  DemoItem(4)->Click();
  EXPECT_FALSE(TPeer::Demo1(*Form)->GetChecked());
}

// The switching flag is on while the page is rebuilt and off afterwards, also
// when applying the texts fails.
TEST_F(VersionSwitchTest, SwitchingFlagEndsWithTheHandler) {
  bool seen = false;
  TPeer::ListBox1(*Form)->SetItemIndex(3);
  TPeer::ListBox1(*Form)->OnChange = [&](TObject*) { seen = TPeer::VersionSwitching(*Form); };
  TPeer::English1(*Form)->Click();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(TPeer::VersionSwitching(*Form));

  Form->FindComponent("tabImage1")->SetName("tabImageGone");  // the texts cannot be applied
  EXPECT_ANY_THROW(DemoItem(3)->Click());
  EXPECT_FALSE(TPeer::VersionSwitching(*Form));
  TPeer::ListBox1(*Form)->OnChange = nullptr;  // the list goes with the form
}

}  // namespace
