// The data link box's channels by the device link alone: the status poll,
// selecting a channel, entering and leaving a channel's device, and the
// channel tuning's Modbus frames in reports of their own. Results are read
// from what the simulated box and the devices behind its channels received.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/device_link/device_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"
#include "tests/support/SimDataLink.h"

namespace {

// 01 03 00 00 00 04 and its CRC: the four holding registers.
const std::vector<uint8_t> kReadRequest = {0x01, 0x03, 0x00, 0x00, 0x00, 0x04, 0x44, 0x09};

class DataLinkChannels : public DeviceLinkFixture {
 protected:
  void SetUp() override {
    DeviceLinkFixture::SetUp();
    Link.Close();
    auto box = std::make_unique<TSimDataLink>();
    Box = box.get();
    BoxDevice = &Adapter.Plug(std::move(box));
    BoxDevice->OutputReportLength = 49;
    TDeviceLinkTestPeer::Device(Link) = hid::hid_open_path(BoxDevice->Path().c_str());
    ASSERT_TRUE(Link.AdapterOpen());
    TDeviceLinkTestPeer::ReadLength(Link) = BoxDevice->InputReportLength;
    TDeviceLinkTestPeer::WriteLength(Link) = BoxDevice->OutputReportLength;
    Link.UseMarkersOf(TDeviceLink::TDeviceKind::DataLink);
  }

  TSimDataLink* Box = nullptr;
  TSimDevice* BoxDevice = nullptr;
};

TEST_F(DataLinkChannels, ThePollNamesTheChannelsPresent) {
  Box->Attach(2);
  Box->Attach(7);
  ASSERT_TRUE(Link.PollChannels());
  EXPECT_EQ(Box->StatusRequests, 1);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Link.ChannelPresent(k), k == 1 || k == 6) << k;
}

// A refused selection is asked again, at most six times; a channel with
// nothing behind it is never answered.
TEST_F(DataLinkChannels, ASelectionIsRetriedUntilTheBoxTakesIt) {
  using TSelect = TDeviceLink::TChannelSelect;
  Box->Attach(3);
  Box->RefuseSelection[2] = 2;
  EXPECT_EQ(Link.SelectChannel(3), TSelect::Selected);
  EXPECT_EQ(Box->SelectRequests, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(Box->Selected, 3);

  Box->SelectRequests.clear();
  EXPECT_EQ(Link.SelectChannel(5), TSelect::Refused);
  EXPECT_EQ(Box->SelectRequests, std::vector<int>(6, 5));
  EXPECT_EQ(Box->Selected, 3);

  Link.Close();
  Link.ForgetAdapters();
  EXPECT_EQ(Link.SelectChannel(3), TSelect::NoAdapter);
}

// The channel steps as the link's operations, in the UART mode (data link
// 2): the box is spoken to with its own markers, a channel's controller with
// a controller's. After a scan the link enters the first channel found; the
// channel upgrade enters and leaves each channel it upgrades. What reached
// the box and the devices behind it tells each step.
TEST_F(DataLinkChannels, TheLinkEntersAndLeavesTheChannelsByTheirMeaning) {
  using TSelect = TDeviceLink::TChannelSelect;
  using TKind = TDeviceLink::TDeviceKind;
  TSimController& second = Box->Attach(2).Controller();
  TSimController& fifth = Box->Attach(5).Controller();
  Link.SelectMode(TKind::DataLink, TDeviceLink::TDataLinkMode::Uart);
  Link.StartScan();
  ASSERT_TRUE(Link.PollChannels());
  Link.EndScan();
  ASSERT_EQ(Link.FirstChannelPresent(), 2);

  // After the scan: channel 2 alone is selected, then its controller is
  // shaken hands with once, with its own markers.
  EXPECT_EQ(Link.EnterChannel(Link.FirstChannelPresent()), TSelect::Selected);
  EXPECT_EQ(Box->SelectRequests, std::vector<int>{2});
  EXPECT_EQ(Box->Selected, 2);
  EXPECT_EQ(TDeviceLinkTestPeer::FrameStart(Link), 0xA5);
  EXPECT_EQ(second.Handshakes, 1);
  EXPECT_EQ(fifth.Handshakes, 0);

  // The channel upgrade enters channel 5 from there: the box is woken with
  // its own markers and two handshakes, the channel selected, and the link
  // speaks a controller's markers again; leaving shakes hands twice with the
  // device upgraded, and the upgrade's end goes back to the box.
  const int boxHandshakes = Box->Box().Handshakes;
  EXPECT_EQ(Link.EnterChannelToUpgrade(5), TSelect::Selected);
  EXPECT_EQ(Box->Box().Handshakes - boxHandshakes, 2);
  EXPECT_TRUE(Link.Connected());
  EXPECT_EQ(Box->Selected, 5);
  EXPECT_EQ(TDeviceLinkTestPeer::FrameStart(Link), 0xA5);
  Link.LeaveUpgradedChannel();
  EXPECT_EQ(fifth.Handshakes, 2);
  EXPECT_EQ(second.Handshakes, 1);
  Link.EndChannelUpgrade();
  EXPECT_EQ(TDeviceLinkTestPeer::FrameStart(Link), 0xA8);

  // A channel the box will not select leaves the link with the box.
  Box->RefuseSelection[1] = -1;
  EXPECT_EQ(Link.EnterChannel(2), TSelect::Refused);
  EXPECT_EQ(TDeviceLinkTestPeer::FrameStart(Link), 0xA8);
  EXPECT_EQ(second.Handshakes, 1);
}

// The frame travels in a 49-byte report of its own with its length in the
// last byte, and the device's reply comes back without the identifier.
TEST_F(DataLinkChannels, AModbusFrameReachesTheChannelAndItsReplyComesBack) {
  TSimChannelDevice& channel = Box->Attach(1);
  channel.Registers = {0x1234, 2, 3, 1};
  ASSERT_EQ(Link.SelectChannel(1), TDeviceLink::TChannelSelect::Selected);
  ASSERT_TRUE(Link.SendModbusReport(kReadRequest.data(), static_cast<int>(kReadRequest.size())));
  ASSERT_EQ(Box->ModbusReports.size(), 1u);
  const std::vector<uint8_t>& report = Box->ModbusReports[0];
  ASSERT_EQ(report.size(), 49u);
  EXPECT_EQ(report[0], 0x0A);
  EXPECT_EQ(std::vector<uint8_t>(report.begin() + 1, report.begin() + 9), kReadRequest);
  EXPECT_EQ(report[48], kReadRequest.size());
  EXPECT_EQ(channel.ModbusRequests, std::vector<std::vector<uint8_t>>{kReadRequest});

  uint8_t reply[48] = {};
  ASSERT_TRUE(Link.ReadModbusReport(reply, 48, 150));
  EXPECT_EQ(std::vector<uint8_t>(reply, reply + 7),
            (std::vector<uint8_t>{0x01, 0x03, 0x08, 0x12, 0x34, 0x00, 0x02}));
}

// What the report cannot carry whole is not sent at all; a reply in another
// report or none is no reply.
TEST_F(DataLinkChannels, WhatDoesNotFitOrDoesNotComeIsRefused) {
  Box->Attach(1);
  ASSERT_EQ(Link.SelectChannel(1), TDeviceLink::TChannelSelect::Selected);
  const std::vector<uint8_t> tooLong(48, 1);
  EXPECT_FALSE(Link.SendModbusReport(tooLong.data(), 48));
  EXPECT_FALSE(Link.SendModbusReport(kReadRequest.data(), 0));
  TDeviceLinkTestPeer::WriteLength(Link) = 25;  // a report too short for the length byte
  EXPECT_FALSE(Link.SendModbusReport(kReadRequest.data(), 8));
  EXPECT_TRUE(Box->ModbusReports.empty());

  uint8_t reply[48] = {};
  EXPECT_FALSE(Link.ReadModbusReport(reply, 48, 150));  // nothing came
  BoxDevice->ReplyRaw(std::vector<uint8_t>(49, 2));     // another identifier
  EXPECT_FALSE(Link.ReadModbusReport(reply, 48, 150));
  BoxDevice->ReplyRaw({1, 1, 3});  // cut short
  EXPECT_FALSE(Link.ReadModbusReport(reply, 48, 150));
  EXPECT_EQ(View.Lost, 0);
}

// An adapter pulled during the reply's read is told to the owner like every
// read of the link.
TEST_F(DataLinkChannels, APulledAdapterDuringTheReplyIsReportedLost) {
  BoxDevice->SetPlugged(false);
  uint8_t reply[48] = {};
  EXPECT_FALSE(Link.ReadModbusReport(reply, 48, 150));
  EXPECT_EQ(View.Lost, 1);
  EXPECT_FALSE(Link.AdapterOpen());
  EXPECT_FALSE(Link.SendModbusReport(kReadRequest.data(), 8));
  EXPECT_EQ(View.Lost, 1);
}

}  // namespace
