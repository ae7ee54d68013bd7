// The firmware images to the device: the first with kFirstImageCommand, the
// second with kSecondImageCommand, each after its own connect handshake.

#include <vector>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr uint32_t kHandshakeWait = 5000;
constexpr int kImagePostDelay = 2500;

// A handshake that never got its answer, told as the upgrade's result.
protocol::TUpgradeResult HandshakeFailure(protocol::TResult result) {
  using protocol::TUpgradeResult;
  if (result == protocol::TResult::ConnectNotSent) return TUpgradeResult::ConnectNotSent;
  if (result == protocol::TResult::Unanswered) return TUpgradeResult::Unanswered;
  return TUpgradeResult::Stopped;
}

}  // namespace

// The wait ends the same way whether or not the device answered.
void TDeviceLink::WaitForHandshake() {
  const uint32_t start = GetTickCount();
  while (GetTickCount() - start < kHandshakeWait) {
    ProcessMessages();
    if (ShakeHandsOnce()) return;
  }
}

protocol::TUpgradeResult TDeviceLink::WriteFirmwareImages(const std::vector<uint8_t>& first,
                                                          const std::vector<uint8_t>& second) {
  using protocol::TUpgradeResult;
  const int losses = FAdapterLosses;
  protocol::TResult handshake = ShakeHandsFor(kFirstImageHandshake);
  if (handshake != protocol::TResult::Done) return LossOr(HandshakeFailure(handshake), losses);
  if (!WriteBlock(protocol::kFirstImageCommand, first.data(), kImagePostDelay,
                  static_cast<int>(first.size())))
    return LossOr(TUpgradeResult::FirstImageFailed, losses);

  WaitForHandshake();
  handshake = ShakeHandsFor(kSecondImageHandshake);
  if (handshake != protocol::TResult::Done) return LossOr(HandshakeFailure(handshake), losses);
  if (WriteBlock(protocol::kSecondImageCommand, second.data(), kImagePostDelay,
                 static_cast<int>(second.size())))
    return TUpgradeResult::Done;
  return LossOr(VerdictLost() ? TUpgradeResult::VerdictLost : TUpgradeResult::SecondImageFailed,
                losses);
}
