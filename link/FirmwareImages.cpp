// The firmware images to the device: the first with command 12, the second
// with command 4, each after its own connect handshake.

#include <string>
#include <vector>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr uint32_t kHandshakeWait = 5000;
constexpr uint32_t kFirstImagePause = 50;
constexpr int kFirstImageAttempts = 20;
constexpr int kSecondImageAttempts = 10;
constexpr int kImagePostDelay = 2500;

}  // namespace

// The wait ends the same way whether or not the device answered.
void TDeviceLink::WaitForHandshake() {
  const uint32_t start = GetTickCount();
  while (GetTickCount() - start < kHandshakeWait) {
    ProcessMessages();
    if (SendCommand(protocol::kConnectCommand) &&
        ReadReply(protocol::kConnectAnswer) == protocol::TReply::Expected)
      return;
  }
}

// A refused handshake is tried again; the last refusal stays the result when
// the tries run out or the link goes, for either image.
std::string TDeviceLink::WriteFirmwareImages(const std::vector<uint8_t>& first,
                                             const std::vector<uint8_t>& second) {
  std::string result = "Error.";
  for (int attempt = 0;; ++attempt) {
    WaitMs(kFirstImagePause);
    if (attempt >= kFirstImageAttempts || !FConnected || !FView.OperationGoesOn()) return result;
    if (!SendCommand(protocol::kConnectCommand)) return "Connect Error.";
    if (WaitAck(protocol::kConnectAnswer) != protocol::TReply::Expected) {
      result = "Return Error.";
      continue;
    }
    if (!WriteBlock(protocol::kFirstImageCommand, first.data(), kImagePostDelay,
                    static_cast<int>(first.size())))
      return "Communicate Error.";
    break;
  }

  WaitForHandshake();
  for (int attempt = 0;; ++attempt) {
    ProcessMessages();
    if (attempt >= kSecondImageAttempts || !FConnected || !FView.OperationGoesOn()) return result;
    if (!SendCommand(protocol::kConnectCommand)) return "Connect Error.";
    if (WaitAck(protocol::kConnectAnswer) != protocol::TReply::Expected) {
      result = "Return Error.";
      continue;
    }
    if (!WriteBlock(protocol::kSecondImageCommand, second.data(), kImagePostDelay,
                    static_cast<int>(second.size())))
      return VerdictLost() ? kAdapterPulledResult : "Program Error.";
    return "";
  }
}
