// The data link box: its mode at a connection start (command 21), the status
// poll of the scan (command 17), the selection of one channel (command 18),
// and entering and leaving a channel's device after a scan and during the
// channel upgrade.

#include "link/DeviceLink.h"
#include "link/LinkDebug.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kSelectAttempts = 6;
// The box takes this long after a selection before it passes frames on.
constexpr uint32_t kSelectSettle = 150;

}  // namespace

void TDeviceLink::AnnounceDataLinkMode() {
  // The argument names the box's work: itself (1), the devices on its
  // channels (2, the CAN modes' sub byte in the frame) or the tuning (3).
  int mode = 0;
  if (FDataLinkMode == TDataLinkMode::Box) mode = 1;
  if (ServesChannels(FDataLinkMode)) mode = 2;
  if (FDataLinkMode == TDataLinkMode::Tuning) mode = 3;
  if (mode == 0) return;
  LinkDebugText(mode == 1 ? "DATALINK" : mode == 2 ? "DATALINK OTHER" : "DATALINK SETTINGS");
  if (SendCommandArg(protocol::kDataLinkModeCommand, static_cast<uint8_t>(mode)))
    ReadReply(protocol::kDataLinkModeCommand);
}

bool TDeviceLink::PollChannels() {
  return SendCommand(protocol::kChannelStatusCommand) &&
         ReadReply(protocol::kChannelStatusCommand) == protocol::TReply::Expected;
}

TDeviceLink::TChannelSelect TDeviceLink::SelectChannel(int channel) {
  for (int attempt = 0; attempt < kSelectAttempts; ++attempt) {
    ProcessMessages();
    if (!AdapterListed()) return TChannelSelect::NoAdapter;
    if (SendCommandArg(protocol::kSelectChannelCommand, static_cast<uint8_t>(channel)) &&
        ReadReply(protocol::kAck) == protocol::TReply::Expected && NoRefusalQueued())
      return TChannelSelect::Selected;
  }
  return TChannelSelect::Refused;
}

int TDeviceLink::FirstChannelPresent() const {
  for (int k = 0; k < 8; ++k)
    if (FChannelPresent[k]) return k + 1;
  return 0;
}

TDeviceLink::TChannelSelect TDeviceLink::EnterChannel(int channel) {
  const TChannelSelect selection = SelectChannel(channel);
  if (selection == TChannelSelect::Selected) {
    WaitMs(kSelectSettle);
    UseChannelMarkers();
    ShakeHandsOnce();
  } else if (selection == TChannelSelect::Refused) {
    UseMarkersOf(TDeviceKind::DataLink);
  }
  return selection;
}

// The box may still talk with the channel entered before: the scan markers
// and two handshakes bring it back, and the reply read after them takes off
// what it still had to say.
TDeviceLink::TChannelSelect TDeviceLink::EnterChannelToUpgrade(int channel) {
  UseScanMarkers();
  FConnected = true;
  ShakeHandsOnce();
  ShakeHandsOnce();
  ReadReply(protocol::kConnectAnswer);
  const TChannelSelect selection = SelectChannel(channel);
  if (selection == TChannelSelect::Selected) UseChannelMarkers();
  return selection;
}

void TDeviceLink::LeaveUpgradedChannel() {
  ShakeHandsOnce();
  ShakeHandsOnce();
}

void TDeviceLink::EndChannelUpgrade() { UseMarkersOf(TDeviceKind::DataLink); }
