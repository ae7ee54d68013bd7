// The data link's channel scan as a user meets it: Stop, by mouse or by
// Space, ends the scan on the first channel found; pulled out, the adapter
// ends the scan, no new scan starts without an adapter, and an adapter
// plugged in again is taken up at once.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimDataLink.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ChannelScanWalk : public walk::TWalk {
 protected:
  // A data link box behind its adapter, a controller on channel 2; or, when
  // asked, controllers of shipped models on channels 2 and 5.
  TSimDevice& PlugDataLink(TSimDataLink** Box = nullptr, bool Shipped = false) {
    auto link = std::make_unique<TSimDataLink>();
    if (Shipped) {
      // Settings the page knows: no box comes between the walk's steps.
      link->Attach(2, "BOAT_ESC", "DEMO-G60_HW1", "G60_1.0").Controller().Settings.assign(240, 0);
      link->Attach(5, "CAR_ESC", "DEMO-VL450SD", "CAR_3.0");
    } else {
      link->Attach(2);
    }
    if (Box) *Box = link.get();
    TSimDevice& device = Adapter.Plug(std::move(link), 0x0483, 0x5720, L"FS DATALINK");
    device.InputReportLength = 49;
    device.OutputReportLength = 49;
    return device;
  }
  bool Listed(TzrListBoxItem* Item) const {
    for (int i = 0; i < TPeer::ListBox1(*Form)->Count(); ++i)
      if (TPeer::ListBox1(*Form)->ItemByIndex(i) == Item) return true;
    return false;
  }
  std::string ScanText() const { return UTF16ToUTF8(TPeer::DataLink(*Form).btnScan->GetText()); }
  std::string StopText() const {
    return TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "StopScan", "?");
  }
  // Whether the box is on the link and the scan button on screen.
  bool Ready() const {
    return TPeer::Settled(*Form) && TPeer::DataLink(*Form).btnScan->CheckParentVisible() &&
           TPeer::DataLink(*Form).btnScan->GetAbsoluteEnabled();
  }
};

// Stop ends the scan however it is pressed: the menus come back, the box
// is asked for the first channel found alone, and the link timer connects to
// the device behind it, whose identity the channel page then shows.
TEST_P(ChannelScanWalk, StopByMouseOrSpaceEndsTheScanOnTheFirstChannelFound) {
  TSimDataLink* box = nullptr;
  PlugDataLink(&box, true);
  StartWindow();
  PickMenu(TPeer::DATALINK2(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 30000)) << "the data link did not connect";
  TzrButton* scan = TPeer::DataLink(*Form).btnScan;
  TSimController& second = box->Channel(2)->Controller();
  for (const bool bySpace : {false, true}) {
    SCOPED_TRACE(bySpace ? "Space" : "mouse");
    box->SelectRequests.clear();
    const int identityReads = second.InfoRequests;
    Click(Scene, scan);
    ASSERT_EQ(ScanText(), StopText());
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return TPeer::DataLink(*Form).cbChannel[4]->GetIsChecked(); }, 5000))
        << "the scan did not find channel 5";
    const int polls = box->StatusRequests;

    if (bySpace) {
      ASSERT_TRUE(scan->GetIsFocused()) << "the pressed button does not have the keyboard";
      Key(XK_space);
    } else {
      Click(Scene, scan);
    }
    EXPECT_TRUE(PumpMessagesUntil([&] { return !TPeer::ScanMode(*Form); }, 3000))
        << "Stop did not end the scan";
    EXPECT_NE(ScanText(), StopText());
    EXPECT_EQ(box->SelectRequests, std::vector<int>{2});
    EXPECT_EQ(box->Selected, 2);
    EXPECT_TRUE(TPeer::DATALINK1(*Form)->GetEnabled());
    EXPECT_TRUE(TPeer::English1(*Form)->GetEnabled());
    EXPECT_TRUE(TPeer::DataLink(*Form).gbChannel->GetAbsoluteEnabled());
    EXPECT_TRUE(TPeer::DataLink(*Form).cbChannel[1]->GetIsChecked());
    EXPECT_TRUE(TPeer::DataLink(*Form).cbChannel[4]->GetIsChecked());
    // The box is polled no more; the channel's device is read through it.
    EXPECT_TRUE(PumpMessagesUntil([&] { return second.InfoRequests > identityReads; }, 15000))
        << "the link did not connect to the channel's device";
    EXPECT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 15000));
    EXPECT_EQ(UTF16ToUTF8(TPeer::tbController(*Form)->GetText()), "BOAT_ESC");
    EXPECT_LE(box->StatusRequests, polls + 1);
  }
}

TEST_P(ChannelScanWalk, AScanEndsWhenTheAdapterIsPulledOutAndNoneStartsWithoutOne) {
  TSimDevice& first = PlugDataLink();
  StartWindow();
  PickMenu(TPeer::DATALINK2(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 30000)) << "the data link did not connect";

  Click(Scene, TPeer::DataLink(*Form).btnScan);
  ASSERT_TRUE(TPeer::ScanMode(*Form));
  ASSERT_EQ(ScanText(), StopText());

  // Pulled out while it scans; the system sends no notice (none may come
  // at all): the scan's next poll finds the adapter gone.
  Adapter.Unplug(first);
  EXPECT_TRUE(PumpMessagesUntil(
      [&] { return !TPeer::ScanMode(*Form) && TPeer::Device(*Form) == nullptr; }, 15000))
      << "the scan's polls did not find the adapter gone";
  EXPECT_FALSE(TPeer::ScanMode(*Form)) << "the scan goes on without an adapter";
  EXPECT_NE(ScanText(), StopText());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_TRUE(TPeer::DATALINK1(*Form)->GetEnabled());
  EXPECT_EQ(TPeer::Device(*Form), nullptr);

  // Wherever the scan button can still be reached, a press starts nothing.
  if (Listed(TPeer::ListBoxItem8(*Form))) Click(Scene, TPeer::ListBoxItem8(*Form));
  if (TPeer::DataLink(*Form).btnScan->CheckParentVisible()) {
    EXPECT_FALSE(TPeer::DataLink(*Form).btnScan->GetAbsoluteEnabled())
        << "the scan button looks usable without an adapter";
    Click(Scene, TPeer::DataLink(*Form).btnScan);
  }
  EXPECT_FALSE(TPeer::ScanMode(*Form));
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  EXPECT_TRUE(TPeer::ESCSpeedController1(*Form)->GetEnabled());

  // An adapter plugged in now is taken up at once, and can scan.
  TSimDevice& second = PlugDataLink();
  TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, second.Path());
  EXPECT_TRUE(PumpMessagesUntil([&] { return TPeer::Device(*Form) != nullptr; }, 3000))
      << "the new adapter was not opened";
  ASSERT_TRUE(PumpMessagesUntil([&] { return Ready(); }, 30000)) << "the data link did not connect";
  Click(Scene, TPeer::DataLink(*Form).btnScan);
  EXPECT_TRUE(TPeer::ScanMode(*Form));
}

INSTANTIATE_TEST_SUITE_P(Language, ChannelScanWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
