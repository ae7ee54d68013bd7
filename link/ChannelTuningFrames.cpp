/*
 * Builds the tuning's requests in caller-supplied buffers and recognises the two replies. Requests
 * and the expected write echo share one header routine, and each CRC is computed last, over all
 * the bytes before it.
 */
#include "link/ChannelTuningFrames.h"

#include <cstring>

#include "link/Crc.h"

namespace {

constexpr uint8_t kAddress = 1;
constexpr uint8_t kReadHolding = 3;
constexpr uint8_t kWriteMultiple = 16;
constexpr uint8_t kRegisterCount = 4;

void PutModbusCrc(uint8_t* frame, int count) {
  const uint16_t crc = Crc16Modbus(frame, static_cast<uint32_t>(count));
  frame[count] = static_cast<uint8_t>(crc & 0xFF);
  frame[count + 1] = static_cast<uint8_t>(crc >> 8);
}

// Reads count + 2 bytes, so the buffer must reach past the CRC.
bool CrcFits(const uint8_t* frame, int count) {
  const uint16_t crc = Crc16Modbus(frame, static_cast<uint32_t>(count));
  return frame[count] == (crc & 0xFF) && frame[count + 1] == (crc >> 8);
}

// Address, function, start register 0 and the register count.
void PutHeader(uint8_t function, uint8_t* frame) {
  const uint8_t header[] = {kAddress, function, 0, 0, 0, kRegisterCount};
  std::memcpy(frame, header, sizeof(header));
}

}  // namespace

void BuildModbusReadRequest(uint8_t* frame) {
  PutHeader(kReadHolding, frame);
  PutModbusCrc(frame, 6);
}

uint8_t ChannelColourByte(bool red, bool green, bool blue) {
  // Red with blue gives 0x04 | 0x20 | 0x80 = 0xA4.
  return static_cast<uint8_t>(0x04 | (red ? 0x20 : 0) | (green ? 0x40 : 0) | (blue ? 0x80 : 0));
}

void BuildModbusWriteRequest(uint8_t colour, const uint8_t kept[4], bool ccw, uint8_t* frame) {
  PutHeader(kWriteMultiple, frame);
  // Four registers make 8 data bytes, so the CRC starts at 6 + 1 + 8 = 15 and the frame ends at 17
  // bytes.
  frame[6] = 2 * kRegisterCount;
  frame[7] = 0;
  frame[8] = colour;
  // Registers 1 and 2 go back byte for byte in bytes 9 to 12, with no swap.
  std::memcpy(frame + 9, kept, 4);
  frame[13] = 0;
  frame[14] = ccw ? 1 : 0;
  PutModbusCrc(frame, 15);
}

// Needs 13 readable bytes: 3 before the data, 8 of data and 2 of CRC.
bool IsModbusReadReply(const uint8_t* reply) {
  return reply[0] == kAddress && reply[1] == kReadHolding && reply[2] == 2 * kRegisterCount &&
         CrcFits(reply, 3 + 2 * kRegisterCount);
}

// Compares with the header a write sends, so a changed register count changes both together.
bool IsModbusWriteReply(const uint8_t* reply) {
  uint8_t echo[6];
  PutHeader(kWriteMultiple, echo);
  return std::memcmp(reply, echo, sizeof(echo)) == 0 && CrcFits(reply, 6);
}
