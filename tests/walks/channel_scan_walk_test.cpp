// The data link's channel scan as a user meets it when the adapter is pulled
// out: the scan ends, no new scan starts without an adapter, and an adapter
// plugged in again is taken up at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimDataLink.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ChannelScanWalk : public walk::TWalk {
 protected:
  // A data link box behind its adapter, a controller on channel 2.
  TSimDevice& PlugDataLink() {
    auto link = std::make_unique<TSimDataLink>();
    link->Attach(2);
    TSimDevice& device = Adapter.Plug(std::move(link), 0x0483, 0x5720, L"FS DATALINK");
    device.InputReportLength = 49;
    device.OutputReportLength = 49;
    return device;
  }
  bool Listed(TzrListBoxItem* Item) const {
    for (int i = 0; i < Form->ListBox1->Count(); ++i)
      if (Form->ListBox1->ItemByIndex(i) == Item) return true;
    return false;
  }
  std::string ScanText() const { return UTF16ToUTF8(Form->DataLink().btnScan->GetText()); }
  std::string StopText() const {
    return Form->FLangIni->ReadString("common", std::string(Lang()) + "StopScan", "?");
  }
  // Whether the box is on the link and the scan button on screen.
  bool Ready() const {
    return TPeer::Connected(*Form) && !TPeer::Busy(*Form) &&
           Form->DataLink().btnScan->CheckParentVisible() &&
           Form->DataLink().btnScan->GetAbsoluteEnabled();
  }
};

TEST_P(ChannelScanWalk, AScanEndsWhenTheAdapterIsPulledOutAndNoneStartsWithoutOne) {
  TSimDevice& first = PlugDataLink();
  StartWindow();
  PickMenu(Form->DATALINK2);
  ASSERT_TRUE(road::RunUntil([&] { return Ready(); }, 30000)) << "the data link did not connect";

  Click(Scene, Form->DataLink().btnScan);
  ASSERT_TRUE(TPeer::ScanMode(*Form));
  ASSERT_EQ(ScanText(), StopText());

  // Pulled out while it scans; the system sends no notice (none may come
  // at all): the scan's next poll finds the adapter gone.
  Adapter.Unplug(first);
  EXPECT_TRUE(road::RunUntil(
      [&] { return !TPeer::ScanMode(*Form) && TPeer::Device(*Form) == nullptr; }, 15000))
      << "the scan's polls did not find the adapter gone";
  EXPECT_FALSE(TPeer::ScanMode(*Form)) << "the scan goes on without an adapter";
  EXPECT_NE(ScanText(), StopText());
  EXPECT_FALSE(TPeer::Busy(*Form));
  EXPECT_TRUE(Form->DATALINK1->GetEnabled());
  EXPECT_EQ(TPeer::Device(*Form), nullptr);

  // Wherever the scan button can still be reached, a press starts nothing.
  if (Listed(Form->ListBoxItem8)) Click(Scene, Form->ListBoxItem8);
  if (Form->DataLink().btnScan->CheckParentVisible()) {
    EXPECT_FALSE(Form->DataLink().btnScan->GetAbsoluteEnabled())
        << "the scan button looks usable without an adapter";
    Click(Scene, Form->DataLink().btnScan);
  }
  EXPECT_FALSE(TPeer::ScanMode(*Form));
  EXPECT_FALSE(TPeer::Busy(*Form));
  EXPECT_TRUE(Form->ESCSpeedController1->GetEnabled());

  // An adapter plugged in now is taken up at once, and can scan.
  TSimDevice& second = PlugDataLink();
  Form->HidDeviceChanged(hid::TDeviceChange::Arrival, second.Path());
  EXPECT_TRUE(road::RunUntil([&] { return TPeer::Device(*Form) != nullptr; }, 3000))
      << "the new adapter was not opened";
  ASSERT_TRUE(road::RunUntil([&] { return Ready(); }, 30000)) << "the data link did not connect";
  Click(Scene, Form->DataLink().btnScan);
  EXPECT_TRUE(TPeer::ScanMode(*Form));
}

INSTANTIATE_TEST_SUITE_P(Language, ChannelScanWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
