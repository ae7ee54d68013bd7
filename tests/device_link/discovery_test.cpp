// Adapter discovery by the device link alone, against the simulated HID
// layer: which devices are listed, with what, and opening the one picked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/device_link/device_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"

namespace {

using Discovery = DeviceLinkFixture;

std::vector<std::u16string> ListedLines(TDeviceLink& link) {
  std::vector<std::u16string> lines;
  link.ListAdapters([&](const TDeviceLink::TAdapterSlot& slot) { lines.push_back(slot.Line); });
  return lines;
}

// Only the adapters among the HID devices are listed, each with the report
// lengths and the product its own record gives, and picking one takes them.
TEST_F(Discovery, AdaptersAmongOtherDevicesAreListedWithTheirOwnLengths) {
  Adapter.PlugOther();
  TSimDevice& second = Adapter.Plug(std::make_unique<TSimController>("BOAT_ESC", "HW1", "FW1"),
                                    0x0483, 0x5720, L"Second Adapter");
  second.InputReportLength = 65;
  second.OutputReportLength = 49;
  Adapter.Plug(std::make_unique<TSimController>("BOAT_ESC", "HW1", "FW1"), 0x10C4, 0x1234,
               L"Wrong product id");
  Link.KeepAdapterRecords();

  const std::vector<std::u16string> lines = ListedLines(Link);
  ASSERT_EQ(lines, (std::vector<std::u16string>{u"hidraw0    USB HID Adapter",
                                                u"hidraw2    Second Adapter"}));
  ASSERT_EQ(TDeviceLinkTestPeer::DeviceRecords(Link)->size(), 2u);
  const auto& slots = TDeviceLinkTestPeer::Adapters(Link);
  EXPECT_EQ(std::string(slots[0].Path), Device->Path());
  EXPECT_EQ(slots[0].ReadLength, Device->InputReportLength);
  EXPECT_EQ(slots[0].WriteLength, Device->OutputReportLength);

  Link.Close();
  Link.PickAdapter(1);
  EXPECT_EQ(std::string(Link.DevicePath()), second.Path());
  EXPECT_EQ(TDeviceLinkTestPeer::Product(Link), u"Second Adapter");
  EXPECT_EQ(TDeviceLinkTestPeer::ReadLength(Link), 65);
  EXPECT_EQ(TDeviceLinkTestPeer::WriteLength(Link), 49);
  ASSERT_TRUE(Link.OpenPicked());
  // The handle opened is the picked adapter's: a frame reaches it.
  const uint8_t handshake[] = {Controller->Start, 0, 255, Controller->End};
  ASSERT_TRUE(TDeviceLinkTestPeer::WriteReport(Link, handshake, 4));
  EXPECT_EQ(second.Written.size(), 1u);
  EXPECT_TRUE(Device->Written.empty());
}

TEST_F(Discovery, NoAdapterListsNothingAndForgetsTheEarlierPick) {
  EXPECT_EQ(ListedLines(Link).size(), 1u);
  Link.PickAdapter(0);
  ASSERT_NE(Link.DevicePath(), nullptr);
  Link.Close();
  Device->SetPlugged(false);
  Adapter.PlugOther();
  EXPECT_TRUE(ListedLines(Link).empty());
  EXPECT_TRUE(TDeviceLinkTestPeer::Adapters(Link).empty());
  EXPECT_EQ(Link.DevicePath(), nullptr);
}

// An adapter gone between the listing and the opening leaves no lengths
// behind: nothing is written to a device that is not open.
TEST_F(Discovery, AnAdapterThatCannotBeOpenedLeavesZeroLengths) {
  Link.Close();
  ListedLines(Link);
  Link.PickAdapter(0);
  ASSERT_EQ(TDeviceLinkTestPeer::WriteLength(Link), Device->OutputReportLength);
  Device->SetPlugged(false);
  EXPECT_FALSE(Link.OpenPicked());
  EXPECT_FALSE(Link.AdapterOpen());
  EXPECT_EQ(TDeviceLinkTestPeer::ReadLength(Link), 0);
  EXPECT_EQ(TDeviceLinkTestPeer::WriteLength(Link), 0);
}

// Letting the adapter go restarts the HID layer; the link's end frees the
// listing as well.
TEST_F(Discovery, ReleasingRestartsTheHidLayerAndTheEndForgetsTheListing) {
  Link.KeepAdapterRecords();
  ListedLines(Link);
  Link.PickAdapter(0);
  Link.ReleaseAdapter();
  EXPECT_FALSE(Link.AdapterOpen());
  EXPECT_EQ(Adapter.ExitCalls, 1);
  EXPECT_EQ(Adapter.InitCalls, 1);
  Link.End();
  EXPECT_EQ(Link.DevicePath(), nullptr);
  EXPECT_FALSE(Link.HasAdapterRecords());
  EXPECT_TRUE(TDeviceLinkTestPeer::Adapters(Link).empty());
}

// The frames that go out carry the markers of the device kind; only the
// channels' CAN markers give way to the data link box's own.
TEST_F(Discovery, TheDeviceKindChoosesTheMarkersOfTheFramesSent) {
  using TKind = TDeviceLink::TDeviceKind;
  struct Case {
    const char* name;
    TKind kind;
    bool leaveChannel;
    uint8_t start, end;
  };
  const Case cases[] = {
      {"data link", TKind::DataLink, false, 0xA8, 0x8A},
      {"program card", TKind::ProgramCard, false, 0xC3, 0x3C},
      {"controller", TKind::Controller, false, 0xA5, 0x5A},
      {"controller kept", TKind::Controller, true, 0xA5, 0x5A},
  };
  for (const Case& c : cases) {
    Link.UseMarkersOf(c.kind);
    if (c.leaveChannel) Link.LeaveChannelMarkers();
    ASSERT_TRUE(TDeviceLinkTestPeer::SendCommand(Link, 0)) << c.name;
    const std::vector<uint8_t>& frame = Device->Written.back();
    EXPECT_EQ(frame.front(), c.start) << c.name;
    EXPECT_EQ(frame.back(), c.end) << c.name;
  }
  TDeviceLinkTestPeer::FrameStart(Link) = 0xA6;
  TDeviceLinkTestPeer::FrameEnd(Link) = 0x6A;
  Link.LeaveChannelMarkers();
  ASSERT_TRUE(TDeviceLinkTestPeer::SendCommand(Link, 0));
  EXPECT_EQ(Device->Written.back(), (std::vector<uint8_t>{0xA8, 0, 255, 0x8A}));
}

}  // namespace
