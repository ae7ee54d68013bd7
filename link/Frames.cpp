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

// A frame with checksum (link/Protocol.h): the markers, the command, the
// two header bytes and n data bytes; its length.
int PutFrame(protocol::TMarkers markers, uint8_t command, uint8_t headerLow, uint8_t headerHigh,
             const uint8_t* data, int n, uint8_t* frame) {
  using namespace protocol;
  frame[0] = markers.Start;
  frame[kCommandAt] = command;
  frame[kDataLengthAt] = static_cast<uint8_t>(n);
  frame[kIndexLowAt] = headerLow;
  frame[kIndexHighAt] = headerHigh;
  if (n > 0) std::memcpy(frame + kDataAt, data, static_cast<size_t>(n));
  const uint16_t crc = Crc16Ccitt(frame, static_cast<uint32_t>(kDataAt + n));
  frame[kDataAt + n] = static_cast<uint8_t>(crc & 0xFF);
  frame[kDataAt + n + 1] = static_cast<uint8_t>(crc >> 8);
  frame[kDataAt + n + 2] = markers.End;
  return kFrameOverhead + n;
}

}  // namespace

int TDeviceLink::BuildCommandFrame(uint8_t command, uint8_t* frame) const {
  const protocol::TMarkers markers{FFrameStart, FFrameEnd};
  if (protocol::IsShortCommand(command)) {
    frame[0] = FFrameStart;
    frame[protocol::kCommandAt] = command;
    frame[protocol::kComplementAt] = protocol::Complement(command);
    frame[protocol::kShortFrameLength - 1] = FFrameEnd;
    return protocol::kShortFrameLength;
  }
  if (protocol::MayCarryMode(command) && DeviceClass().ReadCarriesMode) {
    const uint8_t mode = FScanMode ? protocol::kNoPageMode : static_cast<uint8_t>(FModePick & 0xFF);
    return PutFrame(markers, command, 0, 0, &mode, 1, frame);
  }
  const uint8_t canToController =
      (FScanMode && FDataLinkMode == TDataLinkMode::CanToController) ? 1 : 0;
  return PutFrame(markers, command, 0, canToController, nullptr, 0, frame);
}

int TDeviceLink::BuildArgumentFrame(uint8_t command, uint8_t argument, uint8_t* frame) const {
  // The data link box's mode command goes out with the box's own markers,
  // whatever device the link serves.
  const bool modeCommand = command == protocol::kDataLinkModeCommand;
  const bool channels = modeCommand && argument == protocol::kChannelsWorkArgument;
  uint8_t sub = 0;
  if (channels && FDataLinkMode == TDataLinkMode::Can) sub = protocol::kCanSubByte;
  if (channels && FDataLinkMode == TDataLinkMode::CanToController)
    sub = protocol::kCanToControllerSubByte;
  const protocol::TMarkers markers =
      modeCommand ? protocol::kDataLinkMarkers : protocol::TMarkers{FFrameStart, FFrameEnd};
  return PutFrame(markers, command, sub, argument, nullptr, 0, frame);
}

int TDeviceLink::BuildDataFrame(uint8_t command, uint16_t index, const uint8_t* data, int n,
                                uint8_t* frame) const {
  return PutFrame({FFrameStart, FFrameEnd}, command, static_cast<uint8_t>(index & 0xFF),
                  static_cast<uint8_t>(index >> 8), data, n, frame);
}

bool TDeviceLink::SendFrame(const uint8_t* frame, int length) {
  if (!AdapterListed()) return false;
  // The reply read after this frame must be the reply to it.
  DrainInput();
  if (!FConnected) return WriteReport(frame, length);
  // The window counts the adapter's refusals only (each write and the pause
  // after it), not the time the messages took between them: after a pump
  // that stood still, the frame is still tried.
  uint32_t spent = 0;
  for (int attempt = 0;; ++attempt) {
    ProcessMessages();
    if (attempt >= kSendAttempts || spent > kSendWindow) return false;
    const uint32_t attemptStart = GetTickCount();
    if (WriteReport(frame, length)) return true;
    WaitSince(attemptStart, kSendSpacing);
    spent += GetTickCount() - attemptStart;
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
  const bool status = length >= protocol::kStatusFrameLength && frame[0] == FFrameStart &&
                      frame[protocol::kCommandAt] == expected &&
                      frame[protocol::kStatusFrameLength - 1] == FFrameEnd;
  if (!status) return TReply::Other;
  for (int channel = 0; channel < protocol::kChannels; ++channel)
    FChannelPresent[channel] = frame[protocol::kStatusChannelsAt + channel] != 0;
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
