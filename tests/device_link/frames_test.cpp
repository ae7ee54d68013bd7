// Command frames, sending with retries, replies and acknowledgements, by the
// device link alone.

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Clock.h"
#include "tests/device_link/arrived_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"
#include "tests/support/HexText.h"

namespace {

using TKind = TDeviceLink::TDeviceKind;
using protocol::TReply;

class FrameTest : public ArrivedLinkFixture {
 protected:
  // Earlier frames are cleared first, so the last one written belongs to this command. EXPECT_TRUE
  // does not end the test, hence the empty vector when nothing was written: back() on an empty
  // list would be undefined.
  std::vector<uint8_t> Sent(uint8_t command) {
    Device->Written.clear();
    EXPECT_TRUE(TDeviceLinkTestPeer::SendCommand(Link, command));
    return Device->Written.empty() ? std::vector<uint8_t>() : Device->Written.back();
  }
};

TEST_F(FrameTest, FramesAsTheyGoOut) {
  // In a four-byte frame the third byte is 255 minus the command: 0 gives FF and 5 gives FA.
  EXPECT_EQ(Sent(0), HexBytes("A5 00 FF 5A"));
  EXPECT_EQ(Sent(5), HexBytes("A5 05 FA 5A"));
  EXPECT_EQ(Sent(7), HexBytes("A5 07 00 00 00 1E 58 5A"));
  EXPECT_EQ(Sent(9), HexBytes("A5 09 01 00 00 FF 11 62 5A"));
  // For this model command 9 is one byte shorter, 8 instead of 9; the hardware classifier lists it
  // as having no mode byte in its read.
  TDeviceLinkTestPeer::Identity(Link).Model = "AIRPLANE";
  EXPECT_EQ(Sent(9).size(), 8u);
  EXPECT_EQ(Sent(9)[4], 0);
}

TEST_F(FrameTest, DataLinkCommandsCarryTheirOwnMarkers) {
  Device->Written.clear();
  // The link's own markers are still A5 and 5A here, yet this frame goes out between A8 and 8A.
  // Command 17 below takes the link's markers, so they are set first.
  ASSERT_TRUE(TDeviceLinkTestPeer::SendCommandArg(Link, 21, 1));
  EXPECT_EQ(Device->Written.back(), HexBytes("A8 15 00 00 01 8A 9F 8A"));
  TDeviceLinkTestPeer::FrameStart(Link) = 0xA8;
  TDeviceLinkTestPeer::FrameEnd(Link) = 0x8A;
  TDeviceLinkTestPeer::Scanning(Link) = true;
  Link.SelectMode(TKind::DataLink, TDeviceLink::TDataLinkMode::CanToController);
  EXPECT_EQ(Sent(17), HexBytes("A8 11 00 00 01 7B 55 8A"));
  // Mode 2 gets the sub byte of data-link modes 3 and 4.
  Device->Written.clear();
  // Byte 3 depends on the mode selected before sending: 2 under CanToController and 1 under Can,
  // for the same argument.
  ASSERT_TRUE(TDeviceLinkTestPeer::SendCommandArg(Link, 21, 2));
  EXPECT_EQ(Device->Written.back()[3], 2);
  Link.SelectMode(TKind::DataLink, TDeviceLink::TDataLinkMode::Can);
  ASSERT_TRUE(TDeviceLinkTestPeer::SendCommandArg(Link, 21, 2));
  EXPECT_EQ(Device->Written.back()[3], 1);
}

TEST_F(FrameTest, NotConnectedFailedWriteIsNotRepeated) {
  Device->RefuseWrites = -1;
  Device->Written.clear();
  const uint32_t before = GetTickCount();
  EXPECT_FALSE(TDeviceLinkTestPeer::SendCommand(Link, 0));
  // One refused write costs 300 ms, so a second attempt would reach 600 and break this limit.
  EXPECT_LE(GetTickCount() - before, 400u);  // one write time-out, no retries
}

TEST_F(FrameTest, ConnectedSendRetriesWithinItsWindow) {
  Link.Connect();
  Device->Written.clear();
  // Three refusals take about 900 ms, so the fourth attempt still falls within the 1500 ms window.
  // Refused writes are not recorded, which leaves one frame in Written.
  Device->RefuseWrites = 3;
  EXPECT_TRUE(TDeviceLinkTestPeer::SendCommand(Link, 0));
  EXPECT_EQ(Device->Written.size(), 1u);
  Device->RefuseWrites = -1;
  const uint32_t before = GetTickCount();
  EXPECT_FALSE(TDeviceLinkTestPeer::SendCommand(Link, 0));
  // Each refused write costs its 300 ms time-out: no attempt starts after 1500 ms.
  EXPECT_LE(GetTickCount() - before, 1500u + 300u + 10u);
}

TEST_F(FrameTest, NoAdapterListedFailsAtOnce) {
  Link.ForgetAdapters();
  const uint32_t before = GetTickCount();
  EXPECT_FALSE(TDeviceLinkTestPeer::SendCommand(Link, 0));
  EXPECT_FALSE(TDeviceLinkTestPeer::SendCommandArg(Link, 21, 1));
  EXPECT_EQ(TDeviceLinkTestPeer::ReadReply(Link, 1), TReply::None);
  EXPECT_EQ(TDeviceLinkTestPeer::WaitAck(Link, 1), TReply::None);
  // The clock must not have moved at all: without a listed adapter each of these calls returns
  // before any time-out or retry.
  EXPECT_EQ(GetTickCount(), before);
  EXPECT_EQ(Device->Written.size(), 0u);
}

TEST_F(FrameTest, ReplyResults) {
  ASSERT_TRUE(TDeviceLinkTestPeer::SendCommand(Link, 0));
  EXPECT_EQ(TDeviceLinkTestPeer::ReadReply(Link, 1), TReply::Expected);
  // The simulated device answered the handshake with one reply, and the first read used it up.
  EXPECT_EQ(TDeviceLinkTestPeer::ReadReply(Link, 1), TReply::None);  // nothing more
  Device->Reply(SimShortFrame(0xA5, 2, 0x5A));
  EXPECT_EQ(TDeviceLinkTestPeer::ReadReply(Link, 1), TReply::Other);
}

TEST_F(FrameTest, StatusFrameSetsChannelPresence) {
  std::vector<uint8_t> status(24, 0);
  status[0] = 0xA5;
  status[1] = 17;
  // Channel k is read from byte 5 + k, so bytes 5, 7 and 12 stand for channels 0, 2 and 7. The 9
  // shows that a value other than 1 also counts as present.
  status[5] = 1;
  status[7] = 9;
  status[12] = 1;
  status[23] = 0x5A;
  Device->Reply(status);
  EXPECT_EQ(TDeviceLinkTestPeer::ReadReply(Link, 17), TReply::Expected);
  const bool expected[8] = {true, false, true, false, false, false, false, true};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Link.ChannelPresent(k), expected[k]) << k;
}

TEST_F(FrameTest, WaitAckTriesTenTimes) {
  // Nine reads bring nothing and the tenth finds the reply, the last try that can still succeed.
  Device->SilentReads = 9;
  Device->Reply(SimShortFrame(0xA5, 2, 0x5A));
  EXPECT_EQ(TDeviceLinkTestPeer::WaitAck(Link, 2), TReply::Expected);
  Device->Reply(SimShortFrame(0xA5, 3, 0x5A));
  EXPECT_EQ(TDeviceLinkTestPeer::WaitAck(Link, 2), TReply::Other);
  // Reads keeps counting from the waits above, so the ten tries are measured as a difference.
  const int reads = Device->Reads;
  EXPECT_EQ(TDeviceLinkTestPeer::WaitAck(Link, 2), TReply::None);
  EXPECT_EQ(Device->Reads - reads, 10);
}

}  // namespace
