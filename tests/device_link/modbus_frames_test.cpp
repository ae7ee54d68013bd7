// The Modbus frames of the channel tuning: the requests built and the
// replies checked whole.

#include <gtest/gtest.h>

#include <vector>

#include "link/ChannelTuningFrames.h"
#include "tests/support/HexText.h"
#include "tests/support/SimDataLink.h"

namespace {

// Copies only the first count bytes, so a request shorter than the buffer is compared without the
// unused tail.
std::vector<uint8_t> Frame(const uint8_t* bytes, int count) {
  return std::vector<uint8_t>(bytes, bytes + count);
}

TEST(ModbusFrames, RequestsCarryTheirBytesAndCrc) {
  // Sized for the longer write request, 17 bytes against 8, so that one buffer serves both
  // builders.
  uint8_t frame[kModbusWriteRequestLength];
  BuildModbusReadRequest(frame);
  EXPECT_EQ(Frame(frame, kModbusReadRequestLength), HexBytes("01 03 00 00 00 04 44 09"));

  // The flag after the four zero bytes shows only in the last byte before the CRC, 00 or 01.
  const uint8_t zero[4] = {};
  BuildModbusWriteRequest(ChannelColourByte(true, false, true), zero, false, frame);
  EXPECT_EQ(Frame(frame, kModbusWriteRequestLength),
            HexBytes("01 10 00 00 00 04 08 00 A4 00 00 00 00 00 00 53 B0"));
  BuildModbusWriteRequest(ChannelColourByte(false, false, false), zero, true, frame);
  EXPECT_EQ(Frame(frame, kModbusWriteRequestLength),
            HexBytes("01 10 00 00 00 04 08 00 04 00 00 00 00 00 01 32 7A"));
  // Indexed by the arguments as bits 0, 1 and 2, which add 0x20, 0x40 and 0x80 to a constant 0x04:
  // true, false, true is index 5, 0xA4.
  const uint8_t expected[] = {0x04, 0x24, 0x44, 0x64, 0x84, 0xA4, 0xC4, 0xE4};
  for (int bits = 0; bits < 8; ++bits)
    EXPECT_EQ(ChannelColourByte(bits & 1, bits & 2, bits & 4), expected[bits]);
}

TEST(ModbusFrames, RepliesAreCheckedWhole) {
  std::vector<uint8_t> read = HexBytes("01 03 08 00 64 12 34 56 78 00 01");
  SimAppendModbusCrc(read);
  // The checkers get a bare pointer, so the CRC goes on first and zeros then fill the buffer to
  // full reply length.
  read.resize(kModbusReplyLength);
  EXPECT_TRUE(IsModbusReadReply(read.data()));
  // Function, byte count, one data byte and both CRC bytes; the CRC alone can give away the
  // changed data byte.
  for (int i : {1, 2, 5, 11, 12}) {
    std::vector<uint8_t> bad = read;
    bad[i] ^= 0x10;
    EXPECT_FALSE(IsModbusReadReply(bad.data())) << "byte " << i;
  }
  std::vector<uint8_t> write = HexBytes("01 10 00 00 00 04");
  SimAppendModbusCrc(write);
  write.resize(kModbusReplyLength);
  EXPECT_TRUE(IsModbusWriteReply(write.data()));
  // The CRC is at bytes 6 and 7 here; the zeros behind it are not tried.
  for (int i : {0, 1, 5, 6, 7}) {
    std::vector<uint8_t> bad = write;
    bad[i] ^= 0x01;
    EXPECT_FALSE(IsModbusWriteReply(bad.data())) << "byte " << i;
  }
}

}  // namespace
