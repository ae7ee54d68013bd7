// The channel scan: the link timer's poll marks the present channels, and
// stopping the scan selects the first of them so that the link connects to
// its device.

#include <gtest/gtest.h>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/datalink_fixture.h"

namespace {

class DataLinkScanTest : public DataLinkFixture {
 protected:
  std::vector<bool> Boxes(bool (TzrCheckBox::*state)() const) const {
    std::vector<bool> values;
    for (int k = 0; k < 8; ++k) values.push_back((TPeer::DataLink(*Form).ChannelBox(k)->*state)());
    return values;
  }
  // Scans for one poll, then stops the scan, which selects a channel.
  void ScanAndStop() {
    TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
    Tick();
    TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  }
  // A boat controller on channel 4, found by a scan in the UART mode and
  // connected at the tick after the scan.
  TSimDataLink& ConnectBoatAfterScan() {
    TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
    link.Attach(4, "BOAT_ESC", "H7", "B2.0");
    ScanAndStop();
    Tick();
    return link;
  }
};

TEST_F(DataLinkScanTest, PollMarksPresentChannelsFromStatusFrames) {
  TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
  link.Attach(2);
  link.Attach(5);
  link.Attach(7);
  link.HideChannel[6] = true;  // a device there, but the box reports it absent
  TPeer::DataLink(*Form).cbChannel[0]->SetIsChecked(true);
  TPeer::btnUpgrade2(*Form)->SetEnabled(true);

  TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  EXPECT_TRUE(TPeer::LinkBusy(*Form));
  EXPECT_FALSE(TPeer::btnUpgrade2(*Form)->GetEnabled());
  EXPECT_EQ(Text(TPeer::DataLink(*Form).btnScan), "Stop");
  EXPECT_FALSE(TPeer::DATALINK1(*Form)->GetEnabled());
  Tick();

  const std::vector<bool> present{false, true, false, false, true, false, false, false};
  EXPECT_EQ(Boxes(&TzrCheckBox::GetIsChecked), present);
  EXPECT_EQ(Boxes(&TzrCheckBox::GetEnabled), present);
  EXPECT_EQ(link.StatusRequests, 1);
  EXPECT_EQ(link.Box().Handshakes, 0);         // the poll replaces the handshake
  EXPECT_EQ(link.LastStatusRequest[0], 0xA8);  // the UART mode scans with the box's markers

  // A poll that goes unanswered leaves the boxes as they were.
  Device->SilentReads = 1;
  link.Attach(1);
  Tick();
  EXPECT_EQ(Boxes(&TzrCheckBox::GetIsChecked), present);
}

// A status reply that comes late, twice, cut short or after a stray
// acknowledgement costs at most the poll it belongs to: the poll after the
// next shows the channels as they are, and every poll after that too.
TEST_F(DataLinkScanTest, PollRepliesOutOfStepDoNotKeepThePollBehind) {
  for (const auto& f : kSimReplyFaults) {
    SCOPED_TRACE(f.Name);
    TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
    link.Attach(2);
    TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
    Device->ReplyFaults =
        SimFaultOnce([](const std::vector<uint8_t>& a,
                        const std::vector<uint8_t>&) { return a.size() == 8 && a[1] == 17; },
                     f.Fault);
    Tick();
    Tick();
    link.Attach(6);
    Tick();
    const std::vector<bool> both{false, true, false, false, false, true, false, false};
    EXPECT_EQ(Boxes(&TzrCheckBox::GetIsChecked), both);
    link.Attach(8);
    Tick();
    EXPECT_TRUE(TPeer::DataLink(*Form).cbChannel[7]->GetIsChecked());
    TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  }
}

TEST_F(DataLinkScanTest, ScanAndChannelMarkersFollowTheMode) {
  const struct {
    void (TfrmInterface::*mode)(TObject*);
    uint8_t scanStart, scanEnd, flag, deviceStart, deviceEnd;
  } cases[] = {
      {TPeer::Member::DATALINK2Click, 0xA8, 0x8A, 0, 0xA5, 0x5A},
      {TPeer::Member::DATALINK3Click, 0xA6, 0x6A, 0, 0xA6, 0x6A},
      {TPeer::Member::DATALINK4Click, 0xA6, 0x6A, 1, 0xA5, 0x5A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.scanStart) * 1000 + c.flag);
    Form.reset();
    Form = NewForm();
    TSimDataLink& link = ArriveInMode(c.mode);
    TSimChannelDevice& device =
        link.Attach(3, "CAR_ESC", "VL46_SL01", "V1.0", c.deviceStart, c.deviceEnd);
    link.Attach(6, "CAR_ESC", "VL46_SL01", "V1.0", c.deviceStart, c.deviceEnd);
    TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
    EXPECT_EQ(TPeer::FrameStart(*Form), c.scanStart);
    EXPECT_EQ(TPeer::FrameEnd(*Form), c.scanEnd);
    Tick();
    ASSERT_EQ(link.LastStatusRequest.size(), 8u);
    EXPECT_EQ(link.LastStatusRequest[4], c.flag);

    TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
    EXPECT_FALSE(TPeer::ScanMode(*Form));
    EXPECT_EQ(link.SelectRequests, std::vector<int>{3});
    EXPECT_EQ(link.Selected, 3);
    EXPECT_EQ(TPeer::FrameStart(*Form), c.deviceStart);
    EXPECT_EQ(TPeer::FrameEnd(*Form), c.deviceEnd);
    EXPECT_EQ(device.Controller().Handshakes, 1);
    EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
    EXPECT_TRUE(TPeer::Reconnect(*Form));
    EXPECT_FALSE(TPeer::LinkBusy(*Form));
    EXPECT_TRUE(TPeer::DATALINK1(*Form)->GetEnabled());
    EXPECT_EQ(Text(TPeer::DataLink(*Form).btnScan), "Scan");
    Device->Written.clear();
  }
}

TEST_F(DataLinkScanTest, NextTickConnectsToTheSelectedDevice) {
  TSimDataLink& link = ConnectBoatAfterScan();
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_EQ(TPeer::Identity(*Form).Model, "BOAT_ESC");
  EXPECT_EQ(TPeer::Identity(*Form).Hardware, "H7");
  EXPECT_EQ(link.Channel(4)->Controller().InfoRequests, 1);
}

// A scan leaves the markers of the channel's controller: the controller
// mode picked next is still a change of mode and shows its device controls.
TEST_F(DataLinkScanTest, ControllerModeAfterAScanStartsOver) {
  ConnectBoatAfterScan();
  ASSERT_EQ(TPeer::FrameStart(*Form), 0xA5);
  ASSERT_FALSE(TPeer::GroupBox2(*Form)->GetVisible());
  TPeer::Reconnect(*Form) = false;

  TPeer::ESCSpeedController1(*Form)->Click();
  EXPECT_TRUE(TPeer::ESCSpeedController1(*Form)->GetChecked());
  EXPECT_TRUE(TPeer::GroupBox2(*Form)->GetVisible());
  EXPECT_TRUE(TPeer::btnConnect(*Form)->GetVisible());
  EXPECT_TRUE(TPeer::Export1(*Form)->GetEnabled() && TPeer::Import1(*Form)->GetEnabled() &&
              TPeer::Print1(*Form)->GetEnabled());
  EXPECT_TRUE(TPeer::Reconnect(*Form));
  EXPECT_TRUE(TPeer::Identity(*Form).Model.empty());
  EXPECT_EQ(Text(TPeer::Label1(*Form)), TPeer::ESCSpeedController1(*Form)->GetCaption());
}

TEST_F(DataLinkScanTest, StoppingWithoutChannelsSelectsNothing) {
  TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK3Click);
  ScanAndStop();
  EXPECT_TRUE(link.SelectRequests.empty());
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
  EXPECT_TRUE(TPeer::Reconnect(*Form));
}

// Each selection the box refuses is asked again, six times at most: a box
// that keeps refusing the channel makes the link give up and go back to the
// box instead of retrying for ever; refusals within the bound still select.
TEST_F(DataLinkScanTest, RefusedSelectionsAreRetriedSixTimesAtMost) {
  const struct {
    const char* Name;
    void (TfrmInterface::*Mode)(TObject*);
    int Channel, Refusals, Selected;
    uint8_t FrameStart, FrameEnd;
  } cases[] = {
      {"always refused", TPeer::Member::DATALINK4Click, 2, -1, 0, 0xA8, 0x8A},
      {"five refusals", TPeer::Member::DATALINK2Click, 1, 5, 1, 0xA5, 0x5A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Form.reset();
    Form = NewForm();
    TSimDataLink& link = ArriveInMode(c.Mode);
    link.Attach(c.Channel);
    link.RefuseSelection[size_t(c.Channel - 1)] = c.Refusals;
    ScanAndStop();
    EXPECT_EQ(link.SelectRequests, std::vector<int>(6, c.Channel));
    EXPECT_EQ(link.Selected, c.Selected);
    EXPECT_EQ(TPeer::FrameStart(*Form), c.FrameStart);
    EXPECT_EQ(TPeer::FrameEnd(*Form), c.FrameEnd);
    EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
    EXPECT_TRUE(TPeer::Reconnect(*Form));
  }
}

TEST_F(DataLinkScanTest, AdapterGoneEndsTheSelectionWithTheTimerOff) {
  TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
  link.Attach(2);
  TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  Tick();
  TPeer::ClearAdapterList(*Form);
  TPeer::Reconnect(*Form) = false;
  TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  EXPECT_TRUE(link.SelectRequests.empty());
  EXPECT_FALSE(TPeer::LinkTimerEnabled(*Form));
  EXPECT_FALSE(TPeer::Reconnect(*Form));
  EXPECT_TRUE(TPeer::DATALINK1(*Form)->GetEnabled());
}

// The scan polls through the open adapter: without one a press starts
// nothing, and the device menus stay usable.
TEST_F(DataLinkScanTest, NoScanStartsWithoutAnOpenAdapter) {
  TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
  ASSERT_NE(TPeer::Device(*Form), nullptr);
  Adapter.Unplug(*Device);
  Tick();  // the handshake's write fails: the adapter is forgotten
  ASSERT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_FALSE(TPeer::DataLink(*Form).btnScan->GetEnabled());
  const std::string scan = Text(TPeer::DataLink(*Form).btnScan);
  TPeer::btnScanClick(*Form, TPeer::DataLink(*Form).btnScan);
  EXPECT_FALSE(TPeer::ScanMode(*Form));
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_EQ(Text(TPeer::DataLink(*Form).btnScan), scan);
  EXPECT_TRUE(TPeer::DATALINK1(*Form)->GetEnabled());
  Tick();
  EXPECT_EQ(link.StatusRequests, 0);
}

TEST_F(DataLinkScanTest, UpgradeButtonAfterScanFollowsTheFirmwareList) {
  for (bool entries : {false, true}) {
    Form.reset();
    Form = NewForm();
    TSimDataLink& link = ArriveInMode(TPeer::Member::DATALINK2Click);
    link.Attach(1);
    if (entries) zrComboAddText(TPeer::scbFirmware(*Form), u"V2.0");
    ScanAndStop();
    EXPECT_EQ(TPeer::btnUpgrade2(*Form)->GetEnabled(), entries);
  }
}

}  // namespace
