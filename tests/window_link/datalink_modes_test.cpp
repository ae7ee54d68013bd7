// The data-link modes: what switching to a mode sets, and the scan's lock on
// the menus.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_controls.h"
#include "platform/vcl/Menus.h"
#include "tests/window_link/datalink_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

using DataLinkModesTest = DataLinkFixture;

TEST_F(DataLinkModesTest, SwitchingSetsMarkersAndDropsTheConnection) {
  const struct {
    void (TfrmInterface::*handler)(TObject*);
    TMenuItem* TfrmInterface::*item;
    bool timerOn;  // the link timer afterwards, when it was off before
    bool clearsBoxes;
  } cases[] = {
      {&TfrmInterface::DATALINK1Click, &TfrmInterface::DATALINK1, true, false},
      {&TfrmInterface::DATALINK2Click, &TfrmInterface::DATALINK2, true, true},
      {&TfrmInterface::DATALINK3Click, &TfrmInterface::DATALINK3, true, true},
      {&TfrmInterface::DATALINK4Click, &TfrmInterface::DATALINK4, true, true},
      {&TfrmInterface::DATALINK5Click, &TfrmInterface::DATALINK5, false, false},
  };
  for (const auto& c : cases) {
    Form.reset();
    Form = NewForm();
    TfrmInterface& f = *Form;
    TMenuItem* item = f.*c.item;
    SCOPED_TRACE(item->GetName());
    item->SetCaption("caption of " + item->GetName());
    TPeer::MarkMode(f, f.ESCSpeedController1);
    TPeer::FrameStart(f) = 0xA5;
    TPeer::FrameEnd(f) = 0x5A;
    // A switch waits while an operation holds FBusy; a handshake may be running.
    TPeer::Connected(f) = TPeer::Polling(f) = true;
    TPeer::Identity(f).Model = "CAR_ESC";
    TPeer::Identity(f).Hardware = "H";
    TPeer::Identity(f).Firmware = "F";
    TPeer::Identity(f).ExtraId = "X";
    f.DataLink().cbChannel[3]->SetIsChecked(true);
    f.DataLink().cbChannel[3]->SetEnabled(true);
    f.SetLinkTimerEnabled(false);

    (f.*c.handler)(nullptr);

    EXPECT_TRUE(item->GetChecked());
    EXPECT_FALSE(f.ESCSpeedController1->GetChecked());
    EXPECT_EQ(Text(f.Label1), "caption of " + item->GetName());
    EXPECT_EQ(TPeer::FrameStart(f), 0xA8);
    EXPECT_EQ(TPeer::FrameEnd(f), 0x8A);
    EXPECT_EQ(f.LinkTimerEnabled(), c.timerOn);
    EXPECT_TRUE(TPeer::Reconnect(f));
    EXPECT_FALSE(TPeer::Connected(f) || TPeer::Busy(f) || TPeer::Polling(f));
    EXPECT_TRUE(TPeer::Identity(f).Model.empty() && TPeer::Identity(f).Hardware.empty() &&
                TPeer::Identity(f).Firmware.empty() && TPeer::Identity(f).ExtraId.empty());
    EXPECT_FALSE(f.GroupBox2->GetVisible());
    EXPECT_FALSE(f.btnConnect->GetVisible());
    EXPECT_FALSE(f.Export1->GetEnabled() || f.Import1->GetEnabled() || f.Print1->GetEnabled());
    EXPECT_EQ(f.DataLink().cbChannel[3]->GetIsChecked(), !c.clearsBoxes);
    EXPECT_EQ(f.DataLink().cbChannel[3]->GetEnabled(), !c.clearsBoxes);
  }
}

TEST_F(DataLinkModesTest, TuningModeKeepsTheTimerAndReadiesTheTuningPage) {
  for (bool timerOn : {false, true}) {
    Form->SetLinkTimerEnabled(timerOn);
    Form->ChannelTuning().btnRead->SetEnabled(false);
    Form->ChannelTuning().btnWrite->SetEnabled(true);
    Form->ChannelTuning().rbChannel[5]->SetIsChecked(true);
    Form->DATALINK5Click(nullptr);
    EXPECT_EQ(Form->LinkTimerEnabled(), timerOn);
    EXPECT_TRUE(Form->ChannelTuning().btnRead->GetEnabled());
    EXPECT_FALSE(Form->ChannelTuning().btnWrite->GetEnabled());
    EXPECT_TRUE(Form->ChannelTuning().rbChannel[0]->GetIsChecked());
    EXPECT_FALSE(Form->ChannelTuning().rbChannel[5]->GetIsChecked());
  }
}

TEST_F(DataLinkModesTest, MenuItemClickRunsItsMode) {
  Form->DATALINK3->Click();
  EXPECT_TRUE(Form->DATALINK3->GetChecked());
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);
}

TEST_F(DataLinkModesTest, ModeChangeDuringScanEndsTheScanFirst) {
  ArriveInMode(&TfrmInterface::DATALINK2Click);
  Form->btnScanClick(nullptr);
  ASSERT_TRUE(TPeer::ScanMode(*Form));
  EXPECT_FALSE(Form->DATALINK3->GetEnabled());
  EXPECT_FALSE(Form->Chinese1->GetEnabled());
  EXPECT_FALSE(Form->DataLink().gbChannel->GetEnabled());

  Form->DATALINK3Click(nullptr);
  EXPECT_FALSE(TPeer::ScanMode(*Form));
  EXPECT_TRUE(Form->DATALINK3->GetChecked());
  for (TMenuItem* item :
       {Form->English1, Form->Chinese1, Form->ESCSpeedController1, Form->MotorChecker1,
        Form->LCDProgramCard1, Form->DATALINK1, Form->DATALINK5})
    EXPECT_TRUE(item->GetEnabled()) << item->GetName();
  EXPECT_TRUE(Form->DataLink().gbChannel->GetEnabled());
  EXPECT_EQ(Text(Form->DataLink().btnScan), "Scan");
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);
}

}  // namespace
