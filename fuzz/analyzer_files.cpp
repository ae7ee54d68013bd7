// Analyzer record files chosen by the user.

#include "app/frmInterface.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TLinkHarness& link = TLinkHarness::Get();
  link.Reset();
  link.Form->LoadLogRecordFile(WriteScratchFile(Data, Size, ".txt"));
  return 0;
}
