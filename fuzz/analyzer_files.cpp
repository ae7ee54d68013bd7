// Analyzer record files chosen by the user. An accepted file saves and loads
// back to the same tables.

#include "app/frmInterface.h"
#include "controls/zr_grid.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_harness.h"

namespace {

std::u16string Tables(TfrmInterface& form) {
  std::u16string text;
  for (TzrStringGrid* grid : {form.StringGrid1, form.StringGrid2})
    for (int row = 0; row < grid->GetRowCount(); ++row)
      for (int col = 0; col < 4; ++col) text += grid->GetCells(col, row) + u"|";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TLinkHarness& link = TLinkHarness::Get();
  link.Reset();
  const std::string file = WriteScratchFile(Data, Size, ".txt");
  if (!link.Form->LoadLogRecordFile(file).empty()) return 0;
  const std::u16string shown = Tables(*link.Form);
  const std::string copy = file + ".saved.txt";
  FuzzCheck(link.Form->SaveLogRecordFile(copy).empty(), "an accepted record is saved");
  FuzzCheck(link.Form->LoadLogRecordFile(copy).empty(), "a saved record loads");
  FuzzCheck(Tables(*link.Form) == shown, "a saved record loads back to the same tables");
  return 0;
}
