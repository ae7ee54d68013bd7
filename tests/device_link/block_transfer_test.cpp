// Settings blocks written to and read from the simulated controller by the
// device link alone: what counts is what the device's memory holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/device_link/device_link_fixture.h"

namespace {

// The settings write listens this long after the last chunk for a refusal.
constexpr int kPostDelay = 500;

class BlockTransfer : public DeviceLinkFixture {
 protected:
  void SetUp() override {
    DeviceLinkFixture::SetUp();
    Link.Connect();
    Controller->KeepWritesAt = 0;  // a whole block received lands in the memory
  }
  // 100 bytes: six whole chunks and a short last one.
  static std::vector<uint8_t> Block() {
    std::vector<uint8_t> data(100);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(200 - i * 3);
    return data;
  }
  std::vector<uint8_t> Memory(size_t n) const {
    return {Controller->Settings.begin(), Controller->Settings.begin() + n};
  }
};

// Whether a written frame is the data frame of the settings write's chunk k.
auto IsChunk(int k) {
  return [k](const std::vector<uint8_t>& answered, const std::vector<uint8_t>&) {
    return SimIsChunk(answered, protocol::kWriteCommand, k);
  };
}

TEST_F(BlockTransfer, AWrittenBlockLandsInTheDeviceAndReadsBack) {
  const std::vector<uint8_t> data = Block();
  ASSERT_TRUE(
      TDeviceLinkTestPeer::WriteBlock(Link, protocol::kWriteCommand, data.data(), kPostDelay, 100));
  EXPECT_EQ(Memory(100), data);
  EXPECT_EQ(View.Sent, 100);
  EXPECT_EQ(View.Activity, (std::vector<bool>{true, false}));

  std::vector<uint8_t> read(TDeviceLink::kBlockBufferSize, 0xEE);
  ASSERT_TRUE(Link.ReadBlock(protocol::kReadCommand, read.data(), false));
  const size_t size = Controller->Settings.size();
  EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + size), Controller->Settings);
  EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + 100), data);
  EXPECT_EQ(View.Received, static_cast<int>(size));
  EXPECT_EQ(View.Activity, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(Link.Connected());
}

// Every way a reply goes astray (late, after a stray acknowledgement, twice,
// cut short), at the first, a middle and the last chunk, with the device
// taking the block or refusing its last chunk: the write says what the device
// did, and the device's memory holds the block only when it was taken.
TEST_F(BlockTransfer, RepliesOutOfStepNeverPassARefusedBlock) {
  const std::vector<uint8_t> data = Block();
  const std::vector<uint8_t> before = Memory(100);
  for (const auto& f : kSimReplyFaults)
    for (const int chunk : {0, 3, 6})
      for (const bool refused : {false, true}) {
        SCOPED_TRACE(std::string(f.Name) + " reply to chunk " + std::to_string(chunk) +
                     (refused ? ", refused" : ", taken"));
        std::copy(before.begin(), before.end(), Controller->Settings.begin());
        Controller->RefuseBlocks = refused;
        Device->ReplyFaults = SimFaultOnce(IsChunk(chunk), f.Fault);
        Link.Connect();
        EXPECT_EQ(TDeviceLinkTestPeer::WriteBlock(Link, protocol::kWriteCommand, data.data(),
                                                  kPostDelay, 100),
                  !refused);
        EXPECT_EQ(Memory(100), refused ? before : data);
        EXPECT_EQ(View.Activity.back(), false);  // the lamp is off either way
        Device->ClearPending();
      }
}

// A last chunk the device refuses every time is sent twenty times; then the
// write is abandoned and the connection dropped.
TEST_F(BlockTransfer, ABlockRefusedAtEveryCopyIsAbandonedAndDropsTheConnection) {
  const std::vector<uint8_t> data = Block();
  const std::vector<uint8_t> before = Memory(100);
  Controller->RefuseBlocks = true;
  EXPECT_FALSE(
      TDeviceLinkTestPeer::WriteBlock(Link, protocol::kWriteCommand, data.data(), kPostDelay, 100));
  EXPECT_EQ(Device->Written.size(), 6u + 20u);
  EXPECT_FALSE(Link.Connected());
  EXPECT_EQ(Memory(100), before);
}

// A chunk of the read that arrives only after the program asked again is
// placed once: the block read matches the device's memory.
TEST_F(BlockTransfer, ALateChunkStillReadsTheWholeBlock) {
  Device->ReplyFaults = SimFaultOnce(
      [](const std::vector<uint8_t>& answered, const std::vector<uint8_t>& reply) {
        return SimIsShortFrame(answered, 2) && reply.size() > 8 && reply[3] == 5;
      },
      TReplyFault::Late);
  std::vector<uint8_t> read(TDeviceLink::kBlockBufferSize, 0xEE);
  ASSERT_TRUE(Link.ReadBlock(protocol::kReadCommand, read.data(), false));
  const size_t size = Controller->Settings.size();
  EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + size), Controller->Settings);
  EXPECT_GT(Controller->Naks, 0);  // the chunk that did not come was asked for again
}

// The owner releases the link: neither a write nor a read goes on.
TEST_F(BlockTransfer, NothingMovesOnceTheLinkIsReleased) {
  const std::vector<uint8_t> data = Block();
  const std::vector<uint8_t> before = Memory(100);
  View.Busy = false;
  EXPECT_FALSE(TDeviceLinkTestPeer::WriteBlock(Link, protocol::kWriteCommand, data.data(), 0, 100));
  std::vector<uint8_t> read(TDeviceLink::kBlockBufferSize, 0xEE);
  EXPECT_FALSE(Link.ReadBlock(protocol::kReadCommand, read.data(), false));
  EXPECT_TRUE(Device->Written.empty());
  EXPECT_EQ(Memory(100), before);
}

}  // namespace
