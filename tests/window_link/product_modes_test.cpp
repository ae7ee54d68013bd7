// The device modes of the device menu and the connect switch, with the
// simulated controller behind the adapter on the virtual clock.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_controls.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "lang/LangCommon.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/link_fixture.h"

namespace {

class ProductModesTest : public LinkFixture {
 protected:
  void Tick() { TPeer::Timer1Timer(*Form, Form.get()); }
  static std::string Text(const TzrTextControl* control) { return UTF16ToUTF8(control->GetText()); }
  bool LampOn() const { return TPeer::Circle1(*Form)->GetFill()->GetColor() == "#FF00AA00"; }
};

struct TModeCase {
  void (TfrmInterface::*handler)(TObject*);
  TMenuItem* TfrmInterface::*item;
  uint8_t start, end;
};

const TModeCase kModes[] = {
    {TPeer::Member::ESCSpeedController1Click, TPeer::Member::ESCSpeedController1, 0xA5, 0x5A},
    {TPeer::Member::MotorChecker1Click, TPeer::Member::MotorChecker1, 0xA6, 0x6A},
    {TPeer::Member::LCDProgramCard1Click, TPeer::Member::LCDProgramCard1, 0xC3, 0x3C},
};

TEST_F(ProductModesTest, ChangeStartsOverInTheNewMode) {
  for (const TModeCase& c : kModes) {
    Form.reset();
    if (Device) Adapter.Unplug(*Device);
    Form = NewForm();
    TfrmInterface& f = *Form;
    TPeer::DATALINK1Click(f, nullptr);
    TMenuItem* item = f.*c.item;
    SCOPED_TRACE(item->GetName());
    item->SetCaption("caption of " + item->GetName());
    PlugController();
    Controller->Start = c.start;
    Controller->End = c.end;
    Arrive();
    // A switch waits while an operation keeps the link busy; a handshake may be running.
    TPeer::Connected(f) = TPeer::Polling(f) = true;
    TPeer::Identity(f).Model = "CAR_ESC";
    TPeer::Identity(f).Hardware = "H";
    TPeer::Identity(f).Firmware = "F";
    TPeer::Identity(f).ExtraId = "X";
    TPeer::PageDef(f).tab = 3;
    TPeer::PageDef(f).item = 7;
    for (int k = 0; k < 13; ++k) TPeer::tabLayout(f)[k]->SetVisible(k == 4);
    f.SetLinkTimerEnabled(false);

    (f.*c.handler)(nullptr);

    EXPECT_TRUE(item->GetChecked());
    EXPECT_FALSE(TPeer::DATALINK1(f)->GetChecked());
    EXPECT_EQ(Text(TPeer::Label1(f)), "caption of " + item->GetName());
    EXPECT_EQ(TPeer::FrameStart(f), c.start);
    EXPECT_EQ(TPeer::FrameEnd(f), c.end);
    EXPECT_TRUE(TPeer::LinkTimerEnabled(f));
    EXPECT_TRUE(TPeer::Reconnect(f));
    EXPECT_FALSE(TPeer::Connected(f) || TPeer::LinkBusy(f) || TPeer::Polling(f));
    EXPECT_TRUE(TPeer::Identity(f).Model.empty() && TPeer::Identity(f).Hardware.empty() &&
                TPeer::Identity(f).Firmware.empty() && TPeer::Identity(f).ExtraId.empty());
    EXPECT_EQ(TPeer::PageDef(f).tab, 0);  // the empty page of a mode without a device
    EXPECT_EQ(TPeer::PageDef(f).item, 0);
    EXPECT_EQ(TPeer::ListBox1(f)->GetItemIndex(), 0);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(TPeer::tabLayout(f)[k]->GetVisible(), k == 0) << k;
    EXPECT_TRUE(TPeer::GroupBox2(f)->GetVisible());
    EXPECT_TRUE(TPeer::btnConnect(f)->GetVisible());
    EXPECT_TRUE(TPeer::Export1(f)->GetEnabled() && TPeer::Import1(f)->GetEnabled() &&
                TPeer::Print1(f)->GetEnabled());

    // The next tick handshakes with the new markers: the device answers only
    // frames that carry its own.
    Tick();
    EXPECT_GE(Controller->Handshakes, 1);
    EXPECT_TRUE(TPeer::Connected(f));
    EXPECT_TRUE(LampOn());
  }
}

TEST_F(ProductModesTest, ActiveModeMovesOnlyTheCheckMarkAndStopsAScan) {
  for (const TModeCase& c : kModes) {
    Form.reset();
    Form = NewForm();
    TfrmInterface& f = *Form;
    TMenuItem* item = f.*c.item;
    SCOPED_TRACE(item->GetName());
    (f.*c.handler)(nullptr);
    TPeer::DATALINK2(f)->SetChecked(true);  // the check mark stands elsewhere
    TPeer::ScanMode(f) = true;
    TPeer::Connected(f) = true;
    TPeer::Identity(f).Model = "CAR_ESC";
    TPeer::GroupBox2(f)->SetVisible(false);
    TPeer::ListBox1(f)->SetItemIndex(3);
    const std::string label = Text(TPeer::Label1(f));

    (f.*c.handler)(nullptr);

    EXPECT_TRUE(item->GetChecked());
    EXPECT_FALSE(TPeer::DATALINK2(f)->GetChecked());
    EXPECT_FALSE(TPeer::ScanMode(f));
    EXPECT_TRUE(TPeer::Connected(f));
    EXPECT_EQ(TPeer::Identity(f).Model, "CAR_ESC");
    EXPECT_FALSE(TPeer::GroupBox2(f)->GetVisible());
    EXPECT_EQ(TPeer::ListBox1(f)->GetItemIndex(), 3);
    EXPECT_EQ(Text(TPeer::Label1(f)), label);
  }
}

TEST_F(ProductModesTest, DataLinkModeAfterADeviceModeHidesTheDeviceControls) {
  TPeer::LCDProgramCard1Click(*Form, nullptr);
  ASSERT_TRUE(TPeer::btnConnect(*Form)->GetVisible());
  TPeer::DATALINK1Click(*Form, nullptr);
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);
  EXPECT_FALSE(TPeer::GroupBox2(*Form)->GetVisible());
  EXPECT_FALSE(TPeer::btnConnect(*Form)->GetVisible());
  EXPECT_FALSE(TPeer::Export1(*Form)->GetEnabled() || TPeer::Import1(*Form)->GetEnabled() ||
               TPeer::Print1(*Form)->GetEnabled());
  // A data-link mode chosen again starts over all the same.
  TPeer::Reconnect(*Form) = false;
  TPeer::Identity(*Form).Model = "VL_DATALINK";
  TPeer::DATALINK1Click(*Form, nullptr);
  EXPECT_TRUE(TPeer::Reconnect(*Form));
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
}

// The program starts in the data link box's mode, whose markers a controller
// does not answer. The speed controller's item picked while the link timer's
// handshake runs (its passes pump the messages) gives one connection and one
// read: the handshake answered after the pick is the new mode's connection,
// and the ticks after it find it standing.
TEST_F(ProductModesTest, APickDuringTheHandshakeConnectsAndReadsOnce) {
  TPeer::DATALINK1Click(*Form, nullptr);
  PlugController("BOAT_ESC", "HW1", "F1");
  Controller->Settings.assign(240, 0);
  Arrive();
  const size_t written = Device->Written.size();
  bool picked = false;
  const int listener = Clock->AddAdvanceListener([&](uint32_t) {
    if (picked || Device->Written.size() < written + 3) return;
    picked = true;
    TPeer::ESCSpeedController1Click(*Form, nullptr);
  });
  for (int tick = 0; tick < 4; ++tick) Tick();
  Clock->RemoveAdvanceListener(listener);
  ASSERT_TRUE(picked) << "the handshake sent no frames to pick between";
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(Controller->InfoRequests, 1);
  EXPECT_EQ(Controller->SettingsRequests, 1);
}

TEST_F(ProductModesTest, MenuItemsRunTheirHandlers) {
  TPeer::LCDProgramCard1(*Form)->Click();
  EXPECT_TRUE(TPeer::LCDProgramCard1(*Form)->GetChecked());
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xC3);
  TPeer::ESCSpeedController1(*Form)->Click();
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA5);
  TPeer::btnConnect(*Form)->Click();
  EXPECT_FALSE(TPeer::ConnectSwitch(*Form));
}

// ---------------------------------------------------------------- connect switch

using ConnectSwitchTest = ProductModesTest;

// The write and defaults buttons follow the lamp, which is dark until the
// link is up again: nothing enables them here.
TEST_F(ConnectSwitchTest, TwoPressesRestoreTheSwitch) {
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before);
    TPeer::Connected(*Form) = TPeer::Polling(*Form) = before;
    if (before) Form->BeginLinkBusy();  // as a channel scan does
    TPeer::DisconnectSent(*Form) = 3;
    TPeer::btnUpdate(*Form)->SetEnabled(before);
    TPeer::btnDefault(*Form)->SetEnabled(before);
    TPeer::btnConnectClick(*Form, nullptr);
    TPeer::btnConnectClick(*Form, Form.get());
    EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
    EXPECT_EQ(TPeer::DisconnectSent(*Form), 0);
    EXPECT_FALSE(TPeer::LinkBusy(*Form) || TPeer::Connected(*Form) || TPeer::Polling(*Form));
    EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled());
    EXPECT_FALSE(TPeer::btnDefault(*Form)->GetEnabled());
  }
}

TEST_F(ConnectSwitchTest, PressWhileConnectedDarkensBeforeTheDisconnectGoesOut) {
  TPeer::ESCSpeedController1Click(*Form, nullptr);
  PlugController();
  Arrive();
  Tick();
  ASSERT_TRUE(TPeer::Connected(*Form));
  ASSERT_TRUE(LampOn());
  TPeer::btnUpdate(*Form)->SetEnabled(true);
  TPeer::btnDefault(*Form)->SetEnabled(true);
  const int handshakes = Controller->Handshakes;

  TPeer::btnConnectClick(*Form, nullptr);
  EXPECT_FALSE(LampOn());
  EXPECT_EQ(TPeer::Circle1(*Form)->GetFill()->GetColor(), "#FF004A00");
  EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled());
  EXPECT_FALSE(TPeer::btnDefault(*Form)->GetEnabled());
  EXPECT_EQ(Controller->Disconnects, 0);

  Tick();
  Tick();
  Tick();
  EXPECT_EQ(Controller->Disconnects, 1);
  EXPECT_EQ(Controller->Handshakes, handshakes);

  TPeer::btnConnectClick(*Form, nullptr);
  Tick();
  EXPECT_GT(Controller->Handshakes, handshakes);
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_TRUE(LampOn());
}

TEST_F(ConnectSwitchTest, TextNamesTheNextPress) {
  // Without language texts the built-in ones; with them, the checked language's.
  TPeer::LangIni(*Form).reset();
  TPeer::btnConnectClick(*Form, nullptr);
  EXPECT_EQ(Text(TPeer::btnConnect(*Form)), "Connect");
  TPeer::btnConnectClick(*Form, nullptr);
  EXPECT_EQ(Text(TPeer::btnConnect(*Form)), "DisConnect");
  TPeer::OpenLanguageFile(*Form);
  TPeer::LangIni(*Form)->WriteString(LangCommonSection, "chsConnect", "连接");
  TPeer::LangIni(*Form)->WriteString(LangCommonSection, "chsDisConnect", "断开");
  TPeer::SetChinese(*Form, true);
  TPeer::btnConnectClick(*Form, nullptr);
  EXPECT_EQ(Text(TPeer::btnConnect(*Form)), "连接");
  TPeer::btnConnectClick(*Form, nullptr);
  EXPECT_EQ(Text(TPeer::btnConnect(*Form)), "断开");
}

}  // namespace
