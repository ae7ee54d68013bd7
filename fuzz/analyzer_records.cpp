// Motor analyzer log records (12-byte big-endian samples) as the analyzer's
// ring delivers them, into the sample table and the statistics.

#include "app/frmInterface.h"
#include "fuzz/window_harness.h"
#include "tests/support/FrmInterfaceTestPeer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TfrmInterface& form = *TWindowHarness::Get().Form;
  TPeer::Analyzer(form).StartLogTable();
  TPeer::Analyzer(form).ProcessLogRecords(Data, static_cast<int>(Size));
  return 0;
}
