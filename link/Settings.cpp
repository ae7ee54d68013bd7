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
constexpr uint32_t kWritePostDelay = 500;

}  // namespace

protocol::TResult TDeviceLink::ReadSettings() {
  const int losses = FAdapterLosses;
  protocol::TResult result = ShakeHandsFor(kReadHandshake);
  if (result == protocol::TResult::Done) result = ReadSettingsBlock();
  return LossOr(result, losses);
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

protocol::TResult TDeviceLink::WriteSettings() {
  using protocol::TResult;
  const int losses = FAdapterLosses;
  const TResult handshake = ShakeHandsFor(kWriteHandshake);
  if (handshake != TResult::Done) return LossOr(handshake, losses);
  const TSettingsLayout block = DeviceClass().Layout;
  FView.SettingsWriteAnswered(block.Length);
  const bool inBuffer = block.Settings >= 0 && block.Length >= 0 &&
                        block.Settings + block.Length <= kSettingsBufferSize;
  const bool written =
      inBuffer && WriteBlock(protocol::kWriteCommand, FSettingsBuffer + block.Settings,
                             kWritePostDelay, block.Length);
  const TResult result = written         ? TResult::Done
                         : VerdictLost() ? TResult::VerdictLost
                                         : TResult::WriteFailed;
  return LossOr(result, losses);
}

protocol::TResult TDeviceLink::RestoreDefaults() {
  using protocol::TResult;
  const int losses = FAdapterLosses;
  TResult result = ShakeHandsFor(kDefaultsHandshake);
  if (result == TResult::Done) result = SendDefaultsCommand();
  return LossOr(result, losses);
}

// The adapter pulled out while kDefaultsCommand awaits its answer leaves unknown
// whether the device restored its settings.
protocol::TResult TDeviceLink::SendDefaultsCommand() {
  using protocol::TResult;
  FVerdictLost = false;
  for (int tries = 0;;) {
    ProcessMessages();
    if (FVerdictLost) return TResult::VerdictLost;
    if (tries >= kTries || !FConnected) {
      FConnected = false;
      return TResult::Unanswered;
    }
    if (!SendCommand(protocol::kDefaultsCommand)) return TResult::DefaultsNotSent;
    FAwaitingVerdict = true;
    const bool answered =
        WaitAck(protocol::kAck) == protocol::TReply::Expected && NoRefusalQueued();
    FAwaitingVerdict = false;
    if (answered) return TResult::Done;
    ++tries;
  }
}
