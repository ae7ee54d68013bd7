#pragma once
// The main window on the virtual clock, for the fuzz targets of what the
// window itself parses (the analyzer's records and record files), with the
// simulated adapter in hidapi's place so no real device is looked at.
//
// Making the window is the slow part (a fresh one per input ran one to four
// inputs a second), so a process makes it once.

#include <memory>

#include "platform/rtl/Clock.h"
#include "tests/support/SimAdapter.h"

class TfrmInterface;

class TWindowHarness {
 public:
  // The harness of this process, made on the first call.
  static TWindowHarness& Get();

  TScopedVirtualClock Clock;
  TSimAdapter Adapter;
  std::unique_ptr<TfrmInterface> Form;

 private:
  TWindowHarness();
  ~TWindowHarness();
};
