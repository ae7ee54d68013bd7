// The settings block: read with kReadCommand into the settings buffer,
// written back with kWriteCommand, each after a connect handshake; the
// factory defaults (kDefaultsCommand) after their own. Each gives a
// protocol::TResult.

#include <cstring>
#include <vector>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kTries = 10;
constexpr uint32_t kRetryPause = 50;
constexpr uint32_t kWritePostDelay = 500;

}  // namespace

protocol::TResult TDeviceLink::ReadSettings() {
  using protocol::TResult;
  TResult result = TResult::Stopped;
  for (int attempt = 0;;) {
    ProcessMessages();
    if (attempt >= kTries || !FView.OperationGoesOn()) break;
    if (!SendCommand(protocol::kConnectCommand)) {
      result = TResult::ConnectNotSent;
      break;
    }
    if (WaitAck(protocol::kConnectAnswer) != protocol::TReply::Expected) {
      result = TResult::Unanswered;
      ++attempt;
      WaitMs(kRetryPause);
      continue;
    }
    result = ReadSettingsBlock();
    break;
  }
  return result;
}

// A block the device ended with an end frame holds none of its settings: the
// buffer keeps what it held, and the read names the short block.
protocol::TResult TDeviceLink::ReadSettingsBlock() {
  std::vector<uint8_t> block(FSettingsBuffer, FSettingsBuffer + kSettingsBufferSize);
  if (!ReadBlock(protocol::kReadCommand, block.data(), false)) return protocol::TResult::ReadFailed;
  if (EndedByEndFrame()) return protocol::TResult::BlockShort;
  std::memcpy(FSettingsBuffer, block.data(), block.size());
  return protocol::TResult::Done;
}

protocol::TResult TDeviceLink::WriteSettings(const std::function<void()>& answered) {
  using protocol::TResult;
  TResult result = TResult::Stopped;
  for (int attempt = 0;;) {
    ProcessMessages();
    if (attempt >= kTries || !FConnected || !FView.OperationGoesOn()) break;
    if (!SendCommand(protocol::kConnectCommand)) {
      result = TResult::ConnectNotSent;
      break;
    }
    if (WaitAck(protocol::kConnectAnswer) != protocol::TReply::Expected) {
      result = TResult::Unanswered;
      ++attempt;
      WaitMs(kRetryPause);
      continue;
    }
    if (answered) answered();
    const TSettingsLayout block = DeviceClass().Layout;
    const bool inBuffer = block.Settings >= 0 && block.Length >= 0 &&
                          block.Settings + block.Length <= kSettingsBufferSize;
    const bool written =
        inBuffer && WriteBlock(protocol::kWriteCommand, FSettingsBuffer + block.Settings,
                               kWritePostDelay, block.Length);
    result = written         ? TResult::Done
             : VerdictLost() ? TResult::AdapterPulled
                             : TResult::WriteFailed;
    break;
  }
  return result;
}

protocol::TResult TDeviceLink::RestoreDefaults() {
  using protocol::TResult;
  const TResult result = SendUntilAnswered(protocol::kConnectCommand, protocol::kConnectAnswer,
                                           TResult::ConnectNotSent);
  if (result != TResult::Done) return result;
  return SendUntilAnswered(protocol::kDefaultsCommand, protocol::kAck, TResult::DefaultsNotSent);
}

// The adapter pulled out while kDefaultsCommand awaits its answer leaves unknown
// whether the device restored its settings.
protocol::TResult TDeviceLink::SendUntilAnswered(uint8_t command, uint8_t reply,
                                                 protocol::TResult sendFailure) {
  using protocol::TResult;
  FVerdictLost = false;
  for (int tries = 0;;) {
    ProcessMessages();
    if (FVerdictLost) return TResult::AdapterPulled;
    if (tries >= kTries || !FConnected) {
      FConnected = false;
      return TResult::Unanswered;
    }
    if (command == protocol::kConnectCommand && !FLinkUp) return TResult::NoLink;
    if (!SendCommand(command)) return sendFailure;
    FAwaitingVerdict = command == protocol::kDefaultsCommand;
    const bool answered = WaitAck(reply) == protocol::TReply::Expected && NoRefusalQueued();
    FAwaitingVerdict = false;
    if (answered) return TResult::Done;
    ++tries;
  }
}
