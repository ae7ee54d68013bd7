// The device's identity: the information block of kInfoCommand, its texts, the
// device data placed per hardware class, and the refusal of another device.

#include <cstring>
#include <vector>

#include "link/DeviceLink.h"
#include "link/HardwareClass.h"

namespace {

constexpr int kField = protocol::kInfoFieldLength;

// The bytes up to the first zero (at most 16), without leading and trailing
// blanks and control characters.
std::string TextField(const uint8_t* bytes) {
  size_t length = 0;
  while (length < kField && bytes[length] != 0) ++length;
  size_t first = 0;
  while (first < length && bytes[first] <= 0x20) ++first;
  while (length > first && bytes[length - 1] <= 0x20) --length;
  return std::string(reinterpret_cast<const char*>(bytes + first), length - first);
}

// An extra identifier holds blanks and the characters "-" to "z" only.
bool IsCleanExtraId(const uint8_t* bytes) {
  for (int i = 0; i < kField && bytes[i] != 0; ++i)
    if (bytes[i] != ' ' && (bytes[i] < 0x2D || bytes[i] > 0x7A)) return false;
  return true;
}

}  // namespace

void TDeviceLink::ForgetIdentity() {
  ForgetDeviceButModelKey();
  FIdentity.Model.clear();
}

void TDeviceLink::ForgetDeviceButModelKey() {
  FIdentity.Hardware.clear();
  FIdentity.Firmware.clear();
  FIdentity.ExtraId.clear();
}

THardwareClass TDeviceLink::DeviceClass() const {
  return ClassifyHardware(FIdentity.Model, FIdentity.Hardware);
}

TDeviceLink::TIdentityRead TDeviceLink::ReadDeviceInfo(bool acceptAnyDevice) {
  TDeviceIdentity& identity = FIdentity;
  std::vector<uint8_t> info(kBlockBufferSize, 0);
  // An end frame leaves no information block: no identity to take.
  if (!ReadBlock(protocol::kInfoCommand, info.data(), false) || EndedByEndFrame())
    return TIdentityRead::Failed;
  const std::string firmware = TextField(&info[protocol::kInfoFirmwareAt]);
  const std::string hardware = TextField(&info[protocol::kInfoHardwareAt]);
  const std::string model = TextField(&info[protocol::kInfoModelAt]);
  const uint8_t* extra = &info[protocol::kInfoExtraAt];
  switch (ClassifyHardware(model, hardware).DeviceData) {
    case TDeviceDataPlace::LowerHalf:
      std::memcpy(identity.Data, extra, kField);
      break;
    case TDeviceDataPlace::UpperHalf:
      std::memcpy(identity.Data + kField, extra, kField);
      break;
    case TDeviceDataPlace::BothHalves:
      std::memcpy(identity.Data, extra, kField);
      std::memcpy(identity.Data + kField, &info[protocol::kInfoSecondHalfAt], kField);
      break;
    case TDeviceDataPlace::ExtraId:
      identity.ExtraId = IsCleanExtraId(extra) ? TextField(extra) : firmware;
      break;
    case TDeviceDataPlace::Keep:
      break;
  }
  TIdentityRead read = TIdentityRead::Accepted;
  if (!acceptAnyDevice && (identity.Model != model || identity.Hardware != hardware)) {
    FConnected = false;
    read = TIdentityRead::Refused;
  }
  identity.Model = model;
  identity.Hardware = hardware;
  identity.Firmware = firmware;
  return read;
}
