#pragma once
// The device link on its own behind the simulated adapter on the virtual
// clock, for the fuzz targets of the link's parsers: a device whose replies
// are the fuzz input, and a view double in the window's place. No window
// takes part.
//
// The clock and the adapter live as long as the process; every input starts
// with Reset, which pulls every device out and makes a fresh link and view,
// so nothing of an earlier input reaches the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"
#include "tests/support/SimAdapter.h"

// What the window answers and shows for the link, kept as plain values.
class TFuzzLinkView : public TLinkView {
 public:
  TDeviceLink* Link = nullptr;
  bool Busy = true;
  int Lost = 0;

  // As the window does, the lost adapter is let go.
  void AdapterLost() override;
  bool OperationGoesOn() const override { return Busy; }
  void SettingsWriteAnswered(int) override {}
  void ShowActivity(bool) override {}
  void ShowProgressWindow() override {}
  void AdvanceProgress(int) override {}
  void ShowReceived(int) override {}
  void ShowLinkLamp(bool) override {}
};

class TLinkHarness {
 public:
  // The harness of this process, made on the first call.
  static TLinkHarness& Get();

  // Ends the link of the last input, pulls out and forgets every device and
  // makes a fresh view and link.
  void Reset();

  // Plugs an adapter (vendor 0x10C4, product 0x82CD, or the given ones) that
  // answers every frame with the next InputReportLength bytes of Data (as one
  // raw report, identifier first) until Data runs out.
  TSimDevice& PlugReplying(const uint8_t* Data, size_t Size, uint16_t Vendor = 0x10C4,
                           uint16_t Product = 0x82CD);
  // Lists the adapters, picks the first and opens it with the markers of
  // kind, as an arrival does: whether it opened.
  bool Open(TDeviceLink::TDeviceKind Kind);
  // Queues the rest of the input at once, one report per InputReportLength bytes.
  void QueueRest();

  TScopedVirtualClock Clock;
  TSimAdapter Adapter;
  std::unique_ptr<TFuzzLinkView> View;
  std::unique_ptr<TDeviceLink> Link;
  TSimDevice* Device = nullptr;

 private:
  TLinkHarness() = default;

  class TReplyModel;
  TReplyModel* FModel = nullptr;
};
