// Analyzer record files chosen by the user, loaded under the C locale and
// under two with a decimal comma. The file's record is the same under each
// (its cells are kept in invariant form, so a locale changes only how the
// tables show them), the file read answers as its text does, and an accepted
// file saves and loads back to the same tables.

#include <clocale>
#include <string_view>

#include "app/AnalyzerRecordFile.h"
#include "app/frmInterface.h"
#include "controls/zr_grid.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/window_harness.h"
#include "platform/rtl/FileSave.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

const char* const kLocales[] = {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

std::u16string Tables(TfrmInterface& form) {
  std::u16string text;
  for (TzrStringGrid* grid : {TPeer::Analyzer(form).StringGrid1, TPeer::Analyzer(form).StringGrid2})
    for (int row = 0; row < grid->GetRowCount(); ++row)
      for (int col = 0; col < 4; ++col) text += grid->GetCells(col, row) + u"|";
  return text;
}

bool SameRecord(const TRecordFileRead& a, const TRecordFileRead& b) {
  return a.Fault == b.Fault && a.Key == b.Key && a.Value == b.Value && a.Row == b.Row &&
         a.Count == b.Count && a.Rows == b.Rows && a.Stats == b.Stats;
}

// Loads the file under the locale in force; whether it was accepted.
bool LoadAndRoundTrip(TfrmInterface& form, const std::string& file) {
  if (!TPeer::Analyzer(form).LoadLogRecordFile(file).empty()) return false;
  const std::u16string shown = Tables(form);
  const std::string copy = file + ".saved.txt";
  FuzzCheck(TPeer::Analyzer(form).SaveLogRecordFile(copy, TReplace::Allowed).empty(),
            "an accepted record is saved");
  FuzzCheck(TPeer::Analyzer(form).LoadLogRecordFile(copy).empty(), "a saved record loads");
  FuzzCheck(Tables(form) == shown, "a saved record loads back to the same tables");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TfrmInterface& form = *TWindowHarness::Get().Form;
  const std::string file = WriteScratchFile(Data, Size, ".txt");
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  int accepted = 0, tried = 0;
  TRecordFileRead first;
  for (const char* locale : kLocales) {
    if (!std::setlocale(LC_ALL, locale)) continue;
    const TRecordFileRead read = ReadRecordText(text);
    FuzzCheck(SameRecord(read, ReadRecordFile(file)), "the file reads as its text");
    FuzzCheck(tried == 0 || SameRecord(read, first), "the record is the same in every locale");
    if (tried++ == 0) first = read;
    const bool taken = LoadAndRoundTrip(form, file);
    FuzzCheck(taken == (read.Fault == TRecordFault::None), "the tables take what the read accepts");
    accepted += taken;
  }
  std::setlocale(LC_ALL, saved.c_str());
  FuzzCheck(accepted == 0 || accepted == tried, "a file is accepted in every locale or in none");
  return 0;
}
