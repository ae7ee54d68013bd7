// The data link box: its mode at a connection start (command 21), the status
// poll of the scan (command 17) and the selection of one channel (command 18).

#include "link/DeviceLink.h"
#include "link/LinkDebug.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kSelectAttempts = 6;

}  // namespace

void TDeviceLink::AnnounceDataLinkMode() {
  int mode = 0;
  if (DataLinkModeIn(1, 1)) mode = 1;
  if (DataLinkModeIn(2, 4)) mode = 2;
  if (DataLinkModeIn(5, 5)) mode = 3;
  if (mode == 0) return;
  LinkDebugText(mode == 1 ? "DATALINK" : mode == 2 ? "DATALINK OTHER" : "DATALINK SETTINGS");
  if (SendCommandArg(kDataLinkModeCommand, static_cast<uint8_t>(mode)))
    ReadReply(kDataLinkModeCommand);
}

bool TDeviceLink::PollChannels() { return SendCommand(17) && ReadReply(17) == 0; }

TDeviceLink::TChannelSelect TDeviceLink::SelectChannel(int channel) {
  for (int attempt = 0; attempt < kSelectAttempts; ++attempt) {
    ProcessMessages();
    if (!AdapterListed()) return TChannelSelect::NoAdapter;
    if (SendCommandArg(18, static_cast<uint8_t>(channel)) && ReadReply(2) == 0 && NoRefusalQueued())
      return TChannelSelect::Selected;
  }
  return TChannelSelect::Refused;
}
