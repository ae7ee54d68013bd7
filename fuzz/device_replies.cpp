// Replies of a speed controller (link frames in input reports), taken by the
// device link as the link timer's ticks take them: the handshake, and on
// the first answer the identity read and the settings read, then keep-alive
// handshakes, on whatever the device answers.

#include <string>

#include "fuzz/link_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TLinkHarness& harness = TLinkHarness::Get();
  harness.Reset();
  harness.PlugReplying(Data, Size);
  if (!harness.Open(TDeviceLink::TDeviceKind::Controller)) return 0;
  TDeviceLink& link = *harness.Link;
  for (int tick = 0; tick < 4; ++tick) {
    // A tick whose handshake is answered while no connection stands starts
    // one; otherwise it only keeps the link alive.
    if (link.Handshake() != TDeviceLink::THandshake::Answered || link.Connected()) continue;
    if (link.ReadDeviceInfo(true) != TDeviceLink::TIdentityRead::Accepted) continue;
    link.Connect();
    link.SetLinkUp(true);
    if (link.ReadSettings() != protocol::TResult::Done) link.Disconnect();
  }
  return 0;
}
