// The data link box: its mode at a connection start (kDataLinkModeCommand),
// the status poll of the scan (kChannelStatusCommand), the selection of one
// channel (kSelectChannelCommand),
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
  // The argument names the box's work: itself, the devices on its channels
  // (the CAN modes' sub byte in the frame) or the tuning.
  uint8_t work = 0;
  if (FDataLinkMode == TDataLinkMode::Box) work = protocol::kBoxWorkArgument;
  if (ServesChannels(FDataLinkMode)) work = protocol::kChannelsWorkArgument;
  if (FDataLinkMode == TDataLinkMode::Tuning) work = protocol::kTuningWorkArgument;
  if (work == 0) return;
  LinkDebugText(work == protocol::kBoxWorkArgument        ? "DATALINK"
                : work == protocol::kChannelsWorkArgument ? "DATALINK OTHER"
                                                          : "DATALINK SETTINGS");
  if (SendCommandArg(protocol::kDataLinkModeCommand, work))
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
  for (int k = 0; k < protocol::kChannels; ++k)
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
