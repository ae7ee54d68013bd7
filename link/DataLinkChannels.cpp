// The data link box's channels: the status poll of the scan (command 17) and
// the selection of one channel (command 18).

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr int kSelectAttempts = 6;

}  // namespace

bool TDeviceLink::PollChannels() { return SendCommand(17) && ReadReply(17) == 0; }

TDeviceLink::TChannelSelect TDeviceLink::SelectChannel(int channel) {
  for (int attempt = 0; attempt < kSelectAttempts; ++attempt) {
    ProcessMessages();
    if (!FView.AdapterListed()) return TChannelSelect::NoAdapter;
    if (SendCommandArg(18, static_cast<uint8_t>(channel)) && ReadReply(2) == 0 && NoRefusalQueued())
      return TChannelSelect::Selected;
  }
  return TChannelSelect::Refused;
}
