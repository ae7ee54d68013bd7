// The data-link modes: what switching to a mode sets, and the scan's lock on
// the menus.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_controls.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/datalink_fixture.h"

namespace {

using DataLinkModesTest = DataLinkFixture;

TEST_F(DataLinkModesTest, SwitchingSetsMarkersAndDropsTheConnection) {
  const struct {
    void (TfrmInterface::*handler)(TObject*);
    TMenuItem* TfrmInterface::*item;
    bool timerOn;  // the link timer afterwards, when it was off before
    bool clearsBoxes;
  } cases[] = {
      {TPeer::Member::DATALINK1Click, TPeer::Member::DATALINK1, true, false},
      {TPeer::Member::DATALINK2Click, TPeer::Member::DATALINK2, true, true},
      {TPeer::Member::DATALINK3Click, TPeer::Member::DATALINK3, true, true},
      {TPeer::Member::DATALINK4Click, TPeer::Member::DATALINK4, true, true},
      {TPeer::Member::DATALINK5Click, TPeer::Member::DATALINK5, false, false},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh window, so nothing the previous mode set can satisfy this row's
    // checks; the reset destroys the old window before the new one is built.
    Form.reset();
    Form = NewForm();
    TfrmInterface& f = *Form;
    TMenuItem* item = f.*c.item;
    SCOPED_TRACE(item->GetName());
    // A caption unique to the item, so the label check below shows that the text came from this
    // item.
    item->SetCaption("caption of " + item->GetName());
    // Starts in the controller mode with 0xA5 and 0x5A as markers, so the expected 0xA8 and 0x8A
    // and the lost check mark have to come from the handler.
    TPeer::MarkMode(f, TPeer::ESCSpeedController1(f));
    TPeer::FrameStart(f) = 0xA5;
    TPeer::FrameEnd(f) = 0x5A;
    // A switch waits while an operation keeps the link busy; a handshake may be running.
    TPeer::Connected(f) = TPeer::Polling(f) = true;
    TPeer::Identity(f).Model = "CAR_ESC";
    TPeer::Identity(f).Hardware = "H";
    TPeer::Identity(f).Firmware = "F";
    TPeer::Identity(f).ExtraId = "X";
    // Index 3 is the box of channel 4. It starts checked and enabled: the modes with clearsBoxes
    // have to undo both, while DATALINK1 and DATALINK5 must leave both alone.
    TPeer::DataLink(f).cbChannel[3]->SetIsChecked(true);
    TPeer::DataLink(f).cbChannel[3]->SetEnabled(true);
    // With the timer off beforehand, a true timerOn means the handler started it. DATALINK5 leaves
    // it off; the next test shows that it keeps a running one too.
    f.SetLinkTimerEnabled(false);

    (f.*c.handler)(nullptr);

    EXPECT_TRUE(item->GetChecked());
    EXPECT_FALSE(TPeer::ESCSpeedController1(f)->GetChecked());
    EXPECT_EQ(Text(TPeer::Label1(f)), "caption of " + item->GetName());
    EXPECT_EQ(TPeer::FrameStart(f), 0xA8);
    EXPECT_EQ(TPeer::FrameEnd(f), 0x8A);
    EXPECT_EQ(TPeer::LinkTimerEnabled(f), c.timerOn);
    EXPECT_TRUE(TPeer::Reconnect(f));
    EXPECT_FALSE(TPeer::Connected(f) || TPeer::LinkBusy(f) || TPeer::Polling(f));
    EXPECT_TRUE(TPeer::Identity(f).Model.empty() && TPeer::Identity(f).Hardware.empty() &&
                TPeer::Identity(f).Firmware.empty() && TPeer::Identity(f).ExtraId.empty());
    EXPECT_FALSE(TPeer::GroupBox2(f)->GetVisible());
    EXPECT_FALSE(TPeer::btnConnect(f)->GetVisible());
    EXPECT_FALSE(TPeer::Export1(f)->GetEnabled() || TPeer::Import1(f)->GetEnabled() ||
                 TPeer::Print1(f)->GetEnabled());
    EXPECT_EQ(TPeer::DataLink(f).cbChannel[3]->GetIsChecked(), !c.clearsBoxes);
    EXPECT_EQ(TPeer::DataLink(f).cbChannel[3]->GetEnabled(), !c.clearsBoxes);
  }
}

TEST_F(DataLinkModesTest, TuningModeKeepsTheTimerAndReadiesTheTuningPage) {
  for (bool timerOn : {false, true}) {
    Form->SetLinkTimerEnabled(timerOn);
    // Set in both rounds, because the first leaves the buttons and the channel choice as expected,
    // which would hide a missing step in the second.
    TPeer::ChannelTuning(*Form).btnRead->SetEnabled(false);
    TPeer::ChannelTuning(*Form).btnWrite->SetEnabled(true);
    TPeer::ChannelTuning(*Form).rbChannel[5]->SetIsChecked(true);
    TPeer::DATALINK5Click(*Form, nullptr);
    EXPECT_EQ(TPeer::LinkTimerEnabled(*Form), timerOn);
    EXPECT_TRUE(TPeer::ChannelTuning(*Form).btnRead->GetEnabled());
    EXPECT_FALSE(TPeer::ChannelTuning(*Form).btnWrite->GetEnabled());
    EXPECT_TRUE(TPeer::ChannelTuning(*Form).rbChannel[0]->GetIsChecked());
    EXPECT_FALSE(TPeer::ChannelTuning(*Form).rbChannel[5]->GetIsChecked());
  }
}

TEST_F(DataLinkModesTest, MenuItemClickRunsItsMode) {
  // Goes through the menu item's own click instead of calling the handler, so it covers the wiring
  // between the two.
  TPeer::DATALINK3(*Form)->Click();
  EXPECT_TRUE(TPeer::DATALINK3(*Form)->GetChecked());
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);
}

TEST_F(DataLinkModesTest, ModeChangeDuringScanEndsTheScanFirst) {
  ArriveInMode(TPeer::Member::DATALINK2Click);
  TPeer::btnScanClick(*Form, nullptr);
  ASSERT_TRUE(TPeer::ScanMode(*Form));
  EXPECT_FALSE(TPeer::DATALINK3(*Form)->GetEnabled());
  EXPECT_FALSE(TPeer::Chinese1(*Form)->GetEnabled());
  EXPECT_FALSE(TPeer::DataLink(*Form).gbChannel->GetEnabled());

  // Called directly, as the menu item is disabled while the scan runs.
  TPeer::DATALINK3Click(*Form, nullptr);
  EXPECT_FALSE(TPeer::ScanMode(*Form));
  EXPECT_TRUE(TPeer::DATALINK3(*Form)->GetChecked());
  for (TMenuItem* item :
       {TPeer::English1(*Form), TPeer::Chinese1(*Form), TPeer::ESCSpeedController1(*Form),
        TPeer::MotorChecker1(*Form), TPeer::LCDProgramCard1(*Form), TPeer::DATALINK1(*Form),
        TPeer::DATALINK5(*Form)})
    EXPECT_TRUE(item->GetEnabled()) << item->GetName();
  EXPECT_TRUE(TPeer::DataLink(*Form).gbChannel->GetEnabled());
  EXPECT_EQ(Text(TPeer::DataLink(*Form).btnScan), "Scan");
  // These are the box's markers: a scan in this mode would use 0xA6, so neither that nor a channel
  // controller's marker is left behind.
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);
}

}  // namespace
