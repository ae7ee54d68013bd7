// The link timer's handshake: the disconnect command while the switch is off,
// and the connect command until the device answers or the passes run out; the
// connect handshake before each operation; the connection's flags it and the
// window's connection cycle change.

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kHandshakePasses = 20;
constexpr uint32_t kPassSpacing = 150;
constexpr int kArrivalProbes = 5;

}  // namespace

// A wish for a new connection (a mode picked while the passes pump the
// messages) is taken at the pass after it: the handshake answered then starts
// the new connection, and no later handshake starts another. An answer read
// in the pass the wish came in may be the old connection's: it is asked for
// again.
TDeviceLink::THandshake TDeviceLink::Handshake() {
  uint32_t passStart = 0;
  for (int passes = 0;;) {
    ProcessMessages();
    if (passes > 0) WaitSince(passStart, kPassSpacing);
    passStart = GetTickCount();
    if (FReconnect) {
      FReconnect = false;
      FConnected = false;
    }
    if (!FConnectSwitch) {
      // The device hears of the switch once.
      if (FDisconnectSent >= 1) return THandshake::SwitchedOff;
      if (!SendCommand(protocol::kDisconnectCommand)) return THandshake::NotSent;
      ++FDisconnectSent;
      return THandshake::SwitchedOff;
    }
    if (!SendCommand(protocol::kConnectCommand)) return THandshake::NotSent;
    if (ReadReply(protocol::kConnectAnswer) == protocol::TReply::Expected && !FReconnect)
      return THandshake::Answered;
    if (++passes < kHandshakePasses) continue;
    FConnected = false;
    // A data link box that never answered its devices' markers is looked
    // for with its own.
    if (FDataLinkMode == TDataLinkMode::Box && FFrameStart == protocol::kControllerMarkers.Start)
      UseMarkersOf(TDeviceKind::DataLink);
    ReleaseAdapter();
    FDevicePath = nullptr;
    return THandshake::Lost;
  }
}

protocol::TResult TDeviceLink::ShakeHandsFor(const THandshakeRule& rule) {
  using protocol::TResult;
  TResult result = TResult::Stopped;
  for (int tries = 0;; ++tries) {
    if (rule.PauseBefore > 0)
      WaitMs(rule.PauseBefore);
    else
      ProcessMessages();
    if (tries >= rule.Tries && rule.DropsWhenUnanswered) FConnected = false;
    if (tries >= rule.Tries || (rule.NeedsConnection && !FConnected) || !FView.OperationGoesOn())
      return result;
    if (rule.NeedsLinkUp && !FLinkUp) return TResult::NoLink;
    if (!SendCommand(protocol::kConnectCommand)) return TResult::ConnectNotSent;
    if (WaitAck(protocol::kConnectAnswer) == protocol::TReply::Expected &&
        (!rule.RefusalSpoils || NoRefusalQueued()))
      return TResult::Done;
    result = TResult::Unanswered;
    if (rule.PauseAfterSilence > 0) WaitMs(rule.PauseAfterSilence);
  }
}

bool TDeviceLink::AnswersProbes() {
  bool answered = false;
  for (int probe = 0; probe < kArrivalProbes; ++probe) answered = ShakeHandsOnce();
  return answered;
}

bool TDeviceLink::SendConnect() { return SendCommand(protocol::kConnectCommand); }

bool TDeviceLink::ShakeHandsOnce() {
  return SendConnect() && ReadReply(protocol::kConnectAnswer) == protocol::TReply::Expected;
}

void TDeviceLink::Reset() {
  SetMarkers(protocol::kNoDeviceMarkers);
  FConnected = false;
  FConnectSwitch = true;
  FDisconnectSent = 0;
}

// Either way the connection that stood ends: switched off, the device is off
// the link and every tick shows the disconnected display; switched on, the
// next handshake starts a new connection.
void TDeviceLink::ConnectSwitchTurned(bool on) {
  FConnectSwitch = on;
  FDisconnectSent = 0;
  FConnected = false;
  if (!on) SetLinkUp(false);
}

void TDeviceLink::Drop() {
  FConnected = false;
  SetLinkUp(false);
}

void TDeviceLink::SetLinkUp(bool up) {
  FLinkUp = up;
  FView.ShowLinkLamp(up);
}
