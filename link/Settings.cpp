// The settings block: read with command 9 into the settings buffer, written
// back with command 8, each after a connect handshake; the factory defaults
// (command 10) after their own.

#include <cstring>
#include <string>
#include <vector>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kTries = 10;
constexpr uint32_t kRetryPause = 50;
constexpr uint32_t kWritePostDelay = 500;

}  // namespace

std::string TDeviceLink::ReadSettings() {
  std::string result = "Error.";
  for (int attempt = 0;;) {
    ProcessMessages();
    if (attempt >= kTries || !FView.OperationGoesOn()) break;
    if (!SendCommand(protocol::kConnectCommand)) {
      result = "Connect Fail.";
      break;
    }
    if (WaitAck(protocol::kConnectAnswer) != protocol::TReply::Expected) {
      result = "Return Fail.";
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
std::string TDeviceLink::ReadSettingsBlock() {
  std::vector<uint8_t> block(FSettingsBuffer, FSettingsBuffer + kSettingsBufferSize);
  if (!ReadBlock(protocol::kReadCommand, block.data(), false)) return "Get Settings Fail.";
  if (EndedByEndFrame()) return kShortBlockResult;
  std::memcpy(FSettingsBuffer, block.data(), block.size());
  return "";
}

std::string TDeviceLink::WriteSettings() {
  std::string result = "Error.";
  for (int attempt = 0;;) {
    ProcessMessages();
    if (attempt >= kTries || !FConnected || !FView.OperationGoesOn()) break;
    if (!SendCommand(protocol::kConnectCommand)) {
      result = "Connect Fail";
      break;
    }
    if (WaitAck(protocol::kConnectAnswer) != protocol::TReply::Expected) {
      result = "Return Fail";
      ++attempt;
      WaitMs(kRetryPause);
      continue;
    }
    const TSettingsLayout block = DeviceClass().Layout;
    const bool inBuffer = block.Settings >= 0 && block.Length >= 0 &&
                          block.Settings + block.Length <= kSettingsBufferSize;
    const bool written =
        inBuffer && WriteBlock(protocol::kWriteCommand, FSettingsBuffer + block.Settings,
                               kWritePostDelay, block.Length);
    result = written ? "" : VerdictLost() ? kAdapterPulledResult : "Update Settings Fail.";
    break;
  }
  return result;
}

std::string TDeviceLink::RestoreDefaults() {
  const std::string result =
      SendUntilAnswered(protocol::kConnectCommand, protocol::kConnectAnswer, "Connect Fail.");
  if (!result.empty()) return result;
  return SendUntilAnswered(protocol::kDefaultsCommand, protocol::kAck, "SendCommand Fail.");
}

// The adapter pulled out while command 10 awaits its answer leaves unknown
// whether the device restored its settings.
std::string TDeviceLink::SendUntilAnswered(uint8_t command, uint8_t reply,
                                           const char* sendFailure) {
  FVerdictLost = false;
  for (int tries = 0;;) {
    ProcessMessages();
    if (FVerdictLost) return kAdapterPulledResult;
    if (tries >= kTries || !FConnected) {
      FConnected = false;
      return "Return Fail.";
    }
    if (command == protocol::kConnectCommand && !FLinkUp) return "USB Error";
    if (!SendCommand(command)) return sendFailure;
    FAwaitingVerdict = command == protocol::kDefaultsCommand;
    const bool answered = WaitAck(reply) == protocol::TReply::Expected && NoRefusalQueued();
    FAwaitingVerdict = false;
    if (answered) return "";
    ++tries;
  }
}
