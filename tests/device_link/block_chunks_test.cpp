// Block writes and reads in acknowledged 16-byte chunks, and their failure
// paths, by the device link alone against the simulated controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/rtl/Clock.h"
#include "tests/device_link/arrived_link_fixture.h"
#include "tests/support/DeviceLinkTestPeer.h"
#include "tests/support/HexText.h"

namespace {

std::vector<uint8_t> IndexPattern(size_t length) {
  std::vector<uint8_t> data(length);
  for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i * 13 + 5);
  return data;
}

// The owner holds the link for the transfer and a connection stands.
class BlockTest : public ArrivedLinkFixture {
 protected:
  void SetUp() override {
    ArrivedLinkFixture::SetUp();
    View.Busy = true;
    Link.Connect();
  }
  // Reads the settings block (command 9) into a fresh buffer.
  bool ReadSettingsBlock(std::vector<uint8_t>& out) {
    out.assign(TDeviceLink::kBlockBufferSize, 0xEE);
    return Link.ReadBlock(9, out.data(), false);
  }
};

TEST_F(BlockTest, SettingsWriteOf688BytesIn44Chunks) {
  const std::vector<uint8_t> data = IndexPattern(688);
  Device->Written.clear();
  ASSERT_TRUE(TDeviceLinkTestPeer::WriteBlock(Link, 8, data.data(), 500, 688));
  ASSERT_EQ(Device->Written.size(), 44u);
  for (size_t k = 0; k < 43; ++k) {
    const std::vector<uint8_t>& frame = Device->Written[k];
    ASSERT_EQ(frame.size(), 24u);
    EXPECT_EQ(frame[2], 16);
    EXPECT_EQ(frame[3] + 256 * frame[4], static_cast<int>(k));
  }
  EXPECT_EQ(Device->Written.back(), HexBytes("A5 08 00 2B 00 EC 56 5A"));
  EXPECT_EQ(Controller->LastWrite, data);
}

// Three chunks, the first sent four times. An acknowledgement that never came
// may still come late, so the last chunk's acceptance is asked for once more.
TEST_F(BlockTest, WriteRepeatsUnacknowledgedChunks) {
  const std::vector<uint8_t> data = IndexPattern(40);
  Controller->DropAcks = 3;
  ASSERT_TRUE(TDeviceLinkTestPeer::WriteBlock(Link, 8, data.data(), 0, 40));
  EXPECT_EQ(Controller->LastWrite, data);
  EXPECT_EQ(Device->Written.size(), 3u + 3u + 1u);
}

// The post-delay after the last chunk lasts what the caller asks and not a
// tick longer: the same write takes exactly that much more time with it.
TEST_F(BlockTest, PostDelayAfterTheLastChunkLastsWhatWasAsked) {
  const std::vector<uint8_t> data = IndexPattern(40);
  for (const uint32_t postDelay : {1u, 150u, 500u, 2500u}) {
    uint32_t start = GetTickCount();
    ASSERT_TRUE(TDeviceLinkTestPeer::WriteBlock(Link, 8, data.data(), 0, 40));
    const uint32_t without = GetTickCount() - start;
    start = GetTickCount();
    ASSERT_TRUE(
        TDeviceLinkTestPeer::WriteBlock(Link, 8, data.data(), static_cast<int>(postDelay), 40));
    EXPECT_EQ(GetTickCount() - start - without, postDelay) << postDelay << " ms";
  }
}

TEST_F(BlockTest, WriteGivesUpAfterTwentyAttemptsAndDropsTheConnection) {
  const std::vector<uint8_t> data = IndexPattern(40);
  Controller->RejectWrites = true;
  Device->Written.clear();
  EXPECT_FALSE(TDeviceLinkTestPeer::WriteBlock(Link, 8, data.data(), 0, 40));
  EXPECT_EQ(Device->Written.size(), 20u);
  EXPECT_FALSE(Link.Connected());
}

TEST_F(BlockTest, WriteStopsWhenTheLinkIsReleased) {
  const std::vector<uint8_t> data = IndexPattern(40);
  View.Busy = false;
  Device->Written.clear();
  EXPECT_FALSE(TDeviceLinkTestPeer::WriteBlock(Link, 8, data.data(), 0, 40));
  EXPECT_TRUE(Device->Written.empty());
}

TEST_F(BlockTest, ReadOfTheWholeBlock) {
  Controller->Settings = IndexPattern(240);
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(), out.begin()));
  EXPECT_EQ(out[240], 0xEE);  // nothing beyond the block
}

// A fault on one chunk: the read recovers and delivers the whole block.
TEST_F(BlockTest, ReadRecoversFromBadChunks) {
  const TChunkFault faults[] = {
      TChunkFault::WrongIndex,  TChunkFault::BadCrc,         TChunkFault::WrongMarkers,
      TChunkFault::ShortReport, TChunkFault::OverlongReport, TChunkFault::HugeLength,
      TChunkFault::Drop};
  for (TChunkFault fault : faults) {
    Controller->Settings = IndexPattern(100);
    Controller->ChunkFaults = {{2, fault}};
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadSettingsBlock(out)) << static_cast<int>(fault);
    EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(), out.begin()))
        << static_cast<int>(fault);
  }
}

TEST_F(BlockTest, WrongIndexIsAnsweredWithANak) {
  Controller->ChunkFaults = {{1, TChunkFault::WrongIndex}};
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  EXPECT_EQ(Controller->Naks, 1);
}

TEST_F(BlockTest, ShortChunkEndsTheRead) {
  Controller->Settings = IndexPattern(37);  // 16 + 16 + 5
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(), out.begin()));
  EXPECT_EQ(out[37], 0xEE);
}

TEST_F(BlockTest, EndFrameEndsTheReadWithItsOwnBytes) {
  Controller->Settings = IndexPattern(100);
  Controller->ChunkFaults = {{1, TChunkFault::EndFrame}};
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  const std::vector<uint8_t> end =
      SimDataFrame(0xA5, 10, 1, Controller->Settings.data() + 16, 16, 0x5A);
  EXPECT_TRUE(std::equal(end.begin(), end.begin() + 16, out.begin()));
  EXPECT_EQ(out[16], 0xEE);
}

// An end frame is a chunk as well: one that carries another index than the
// chunk awaited is refused and the read goes on to the whole block.
TEST_F(BlockTest, EndFrameWithAnotherIndexIsRefused) {
  Controller->Settings = IndexPattern(100);
  Controller->ChunkFaults = {{0, TChunkFault::FarEndFrame}};
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(), out.begin()));
  EXPECT_EQ(out[100], 0xEE);
  EXPECT_EQ(Controller->Naks, 1);
}

TEST_F(BlockTest, NakFromTheDeviceRequestsTheBlockAgain) {
  Controller->NakRequests = 2;
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  EXPECT_EQ(Controller->SettingsRequests, 3);
}

TEST_F(BlockTest, MissedReadsRepeatTheLastReply) {
  Controller->Settings = IndexPattern(60);
  Device->SilentReads = 5;
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadSettingsBlock(out));
  EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(), out.begin()));
}

TEST_F(BlockTest, TenMissesEndAPassAndTenPassesTheRead) {
  Controller->Silent = true;
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
  EXPECT_EQ(out[0], 0xEE);  // a failed read leaves the destination untouched
  EXPECT_EQ(Controller->SettingsRequests, 0);
}

TEST_F(BlockTest, DeviceThatNaksForeverEndsTheRead) {
  Controller->NakRequests = -1;
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
  EXPECT_EQ(Controller->SettingsRequests, 10);
}

TEST_F(BlockTest, AdapterThatRefusesEveryWriteEndsTheRead) {
  Device->RefuseWrites = -1;
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
}

TEST_F(BlockTest, ReleasedLinkEndsTheRead) {
  View.Busy = false;
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
  EXPECT_TRUE(Device->Written.empty());
}

// The adapter pulled during the read: the owner is told once and the link
// holds no handle of it. What the window then does (the adapters listed
// again) is the window's, tested with it.
TEST_F(BlockTest, UnplugDuringTheReadResetsTheLink) {
  Controller->Settings = IndexPattern(200);
  Device->UnplugAfterReads = 4;
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
  // The read's caller holds the link (here the test's view): its hold stands
  // until the caller lets it go.
  EXPECT_TRUE(View.Busy);
  EXPECT_EQ(TDeviceLinkTestPeer::Device(Link), nullptr);
  EXPECT_EQ(View.Lost, 1);
}

TEST_F(BlockTest, ChunkLengthMustFitTheFrame) {
  // A 9-byte frame (identifier 3) whose length byte claims 16 bytes of data.
  std::vector<uint8_t> frame = SimDataFrame(0xA5, 9, 0, IndexPattern(1).data(), 1, 0x5A);
  frame[2] = 16;
  Controller->IgnoreSettings = true;
  Controller->OnSettingsRequest = [&] { Device->Reply(frame); };
  Link.Disconnect();
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
  EXPECT_EQ(out[0], 0xEE);
}

TEST_F(BlockTest, BlockLongerThanTheBufferIsRefused) {
  Controller->Settings = IndexPattern(TDeviceLink::kBlockBufferSize + 16);
  std::vector<uint8_t> out;
  EXPECT_FALSE(ReadSettingsBlock(out));
  EXPECT_EQ(out[0], 0xEE);
}

}  // namespace
