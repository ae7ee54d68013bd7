// Command frames: building them, sending them with retries, and waiting for
// the device's short replies and acknowledgements.

#include <cstring>

#include "link/Crc.h"
#include "link/DeviceLink.h"
#include "link/FrameLength.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kSendAttempts = 10;
constexpr uint32_t kSendWindow = 1500;
constexpr uint32_t kSendSpacing = 150;
constexpr int kCommandReplyTimeout = 200;
constexpr int kAckAttempts = 10;
constexpr int kAckTimeout = 150;

void PutCcittCrc(uint8_t* frame, int count) {
  const uint16_t crc = Crc16Ccitt(frame, static_cast<uint32_t>(count));
  frame[count] = static_cast<uint8_t>(crc & 0xFF);
  frame[count + 1] = static_cast<uint8_t>(crc >> 8);
}

}  // namespace

int TDeviceLink::BuildCommandFrame(uint8_t command, uint8_t* frame) const {
  frame[0] = FFrameStart;
  frame[1] = command;
  if (protocol::IsShortCommand(command)) {
    frame[2] = static_cast<uint8_t>(255 - command);
    frame[3] = FFrameEnd;
    return 4;
  }
  if (protocol::MayCarryMode(command) && DeviceClass().ReadCarriesMode) {
    uint8_t mode = 255;
    if (!FScanning) mode = static_cast<uint8_t>(FModePick & 0xFF);
    frame[2] = 1;
    frame[3] = 0;
    frame[4] = 0;
    frame[5] = mode;
    PutCcittCrc(frame, 6);
    frame[8] = FFrameEnd;
    return 9;
  }
  frame[2] = 0;
  frame[3] = 0;
  frame[4] = (FScanning && FDataLinkMode == TDataLinkMode::CanToController) ? 1 : 0;
  PutCcittCrc(frame, 5);
  frame[7] = FFrameEnd;
  return 8;
}

int TDeviceLink::BuildArgumentFrame(uint8_t command, uint8_t argument, uint8_t* frame) const {
  const bool modeCommand = command == protocol::kDataLinkModeCommand;
  uint8_t sub = 0;
  if (modeCommand && argument == 2 && FDataLinkMode == TDataLinkMode::Can) sub = 1;
  if (modeCommand && argument == 2 && FDataLinkMode == TDataLinkMode::CanToController) sub = 2;
  frame[0] = modeCommand ? protocol::kDataLinkMarkers.Start : FFrameStart;
  frame[1] = command;
  frame[2] = 0;
  frame[3] = sub;
  frame[4] = argument;
  PutCcittCrc(frame, 5);
  frame[7] = modeCommand ? protocol::kDataLinkMarkers.End : FFrameEnd;
  return 8;
}

int TDeviceLink::BuildDataFrame(uint8_t command, uint16_t index, const uint8_t* data, int n,
                                uint8_t* frame) const {
  frame[0] = FFrameStart;
  frame[1] = command;
  frame[2] = static_cast<uint8_t>(n);
  frame[3] = static_cast<uint8_t>(index & 0xFF);
  frame[4] = static_cast<uint8_t>(index >> 8);
  if (n > 0) std::memcpy(frame + 5, data, static_cast<size_t>(n));
  PutCcittCrc(frame, 5 + n);
  frame[7 + n] = FFrameEnd;
  return n + 8;
}

bool TDeviceLink::SendFrame(const uint8_t* frame, int length) {
  if (!AdapterListed()) return false;
  // The reply read after this frame must be the reply to it.
  DrainInput();
  if (!FConnected) return WriteReport(frame, length);
  const uint32_t start = GetTickCount();
  for (int attempt = 0;; ++attempt) {
    ProcessMessages();
    if (attempt >= kSendAttempts || GetTickCount() - start > kSendWindow) return false;
    const uint32_t attemptStart = GetTickCount();
    if (WriteReport(frame, length)) return true;
    WaitSince(attemptStart, kSendSpacing);
  }
}

bool TDeviceLink::SendCommand(uint8_t command) {
  uint8_t frame[kLongestFrame];
  const int length = BuildCommandFrame(command, frame);
  return SendFrame(frame, length);
}

bool TDeviceLink::SendCommandArg(uint8_t command, uint8_t argument) {
  uint8_t frame[kLongestFrame];
  const int length = BuildArgumentFrame(command, argument, frame);
  return SendFrame(frame, length);
}

protocol::TReply TDeviceLink::ReadReply(uint8_t expected) {
  using protocol::TReply;
  if (!AdapterListed()) return TReply::None;
  uint8_t frame[kLongestFrame] = {};
  int length = 0;
  if (!ReadReport(frame, kCommandReplyTimeout, &length)) return TReply::None;
  if (IsShortFrame(frame, expected)) return TReply::Expected;
  const bool status =
      length >= 24 && frame[0] == FFrameStart && frame[1] == expected && frame[23] == FFrameEnd;
  if (!status) return TReply::Other;
  for (int k = 0; k < 8; ++k) FChannelPresent[k] = frame[5 + k] != 0;
  return TReply::Expected;
}

protocol::TReply TDeviceLink::WaitAck(uint8_t expected) {
  using protocol::TReply;
  if (!AdapterListed()) return TReply::None;
  for (int attempt = 0; attempt < kAckAttempts; ++attempt) {
    ProcessMessages();
    const uint32_t attemptStart = GetTickCount();
    uint8_t frame[kLongestFrame] = {};
    if (ReadReport(frame, kAckTimeout))
      return IsShortFrame(frame, expected) ? TReply::Expected : TReply::Other;
    WaitSince(attemptStart, kAckTimeout);
  }
  return TReply::None;
}

// Taken off right after a reply was read: a negative acknowledgement that
// came with it means two answers to one frame, which cannot be told apart,
// so the reply does not count.
bool TDeviceLink::NoRefusalQueued() { return DrainInput().Naks == 0; }
