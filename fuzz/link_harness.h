#pragma once
// The main window behind the simulated adapter on the virtual clock, for the
// fuzz targets of the device link: a device whose replies are the fuzz input.
//
// Making the window is the slow part (a fresh one per input ran one to four
// inputs a second), so a process makes it once (Get) and every input starts
// with Reset, which brings the window back to the state it had after start.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Clock.h"
#include "tests/support/SimAdapter.h"

class TfrmInterface;

class TLinkHarness {
 public:
  // The harness of this process, made on the first call.
  static TLinkHarness& Get();

  // Pulls out every device, lets the window handle the removal as it does a
  // user's and puts the link's counters and buffers back as they were after
  // start; a link state that does not come back stops the run. The analyzer's
  // sample table is left to the operations that fill it: a log read starts
  // it empty (StartLogTable), a record file replaces it whole.
  void Reset();

  // Plugs an adapter (vendor 0x10C4, product 0x82CD, or the given ones) that
  // answers every frame with the next InputReportLength bytes of Data (as one
  // raw report, identifier first) until Data runs out.
  TSimDevice& PlugReplying(const uint8_t* Data, size_t Size, uint16_t Vendor = 0x10C4,
                           uint16_t Product = 0x82CD);
  // Runs the arrival handling (enumerate, open, markers).
  void Arrive();
  // Queues the rest of the input at once, one report per InputReportLength bytes.
  void QueueRest();

  TScopedVirtualClock Clock;
  TSimAdapter Adapter;
  std::unique_ptr<TfrmInterface> Form;
  TSimDevice* Device = nullptr;

 private:
  TLinkHarness();
  ~TLinkHarness();
  // What the window shows of the link, to compare with the state after start.
  std::string State() const;

  class TReplyModel;
  struct TLinkFields;
  TReplyModel* FModel = nullptr;
  std::unique_ptr<TLinkFields> FStartFields;
  std::string FStartState;
};
