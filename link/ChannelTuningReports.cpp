// The reports of the channel tuning: one Modbus frame in a 49-byte report of
// its own (identifier 0x0A, the frame, its length in byte 48), and the
// device's reply in a 49-byte report with identifier 1.

#include <cstring>

#include "link/DeviceLink.h"

namespace {

constexpr int kModbusReportLength = 49;
constexpr int kLengthByte = 48;
constexpr int kMaxModbusFrame = 47;
constexpr uint8_t kOutputId = 0x0A;
constexpr uint8_t kInputId = 1;

}  // namespace

bool TDeviceLink::SendModbusReport(const uint8_t* frame, int length) {
  if (!FDevice) return false;
  // A report too short to carry the length byte, or a frame longer than the
  // report holds, cannot reach the channel intact.
  if (OutputReportLength() <= kLengthByte || length < 1 || length > kMaxModbusFrame) return false;
  uint8_t buffer[kReportBufferSize] = {};
  buffer[0] = kOutputId;
  std::memcpy(buffer + 1, frame, static_cast<size_t>(length));
  buffer[kLengthByte] = static_cast<uint8_t>(length);
  return WriteAdapterReport(buffer);
}

// An adapter pulled out during the read is forgotten and looked for again,
// as for every read of the link.
bool TDeviceLink::ReadModbusReport(uint8_t* destination, int length, int timeout) {
  if (!FDevice) return false;
  uint8_t buffer[kReportBufferSize] = {};
  const int count = ReadAdapterReport(buffer, timeout, true);
  if (count != kModbusReportLength || buffer[0] != kInputId) return false;
  const int copy = length < kModbusReportLength - 1 ? length : kModbusReportLength - 1;
  std::memcpy(destination, buffer + 1, static_cast<size_t>(copy < 0 ? 0 : copy));
  return true;
}
