// Reading analyzer record files. Numbers are read with "." as every version
// of the program writes them, or with "," as versions that followed the
// system's decimal separator wrote them under such a locale ("0.00" has no
// digit groups, so the comma can only be the decimal mark).

#include "app/AnalyzerRecordFile.h"

#include <glib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/AnalyzerText.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/UserNumbers.h"

const char* const kRecordStatKeys[3][3] = {{"rpmavg", "rpmmax", "rpmmin"},
                                           {"voltageavg", "voltagemax", "voltagemin"},
                                           {"currentavg", "currentmax", "currentmin"}};

namespace {

const char* const kSampleKeys[3] = {"rpm", "voltage", "current"};

enum class TColumn { Speed, Decimal };

// A value that has the form of a number, however large, and does not
// convert is out of range (IsUserWholeNumberText, IsAnyMarkNumberText);
// anything else is no number.

std::string SpeedRange() { return "-2147483648 - 2147483647"; }

std::string DecimalRange() {
  const std::string limit = FloatToStrF(FLT_MAX, TFloatFormat::ffGeneral, 6, 0);
  return "-" + limit + " - " + limit;
}

// The cell text of one value in invariant form; an empty value is an empty
// cell. Speeds are 32-bit integers, voltages and currents singles.
TRecordFault CellText(const std::string& value, TColumn column, std::string& text) {
  text.clear();
  if (value.empty()) return TRecordFault::None;
  if (column == TColumn::Speed) {
    int32_t speed = 0;
    if (TryStrToInt(value, speed)) {
      text = IntToStr(speed);
      return TRecordFault::None;
    }
    return IsUserWholeNumberText(value) ? TRecordFault::OutOfRange : TRecordFault::NotNumber;
  }
  double decimal = 0;
  if (!TryAnyMarkStrToFloat(value, decimal))
    return IsAnyMarkNumberText(value) ? TRecordFault::OutOfRange : TRecordFault::NotNumber;
  if (std::fabs(decimal) > FLT_MAX) return TRecordFault::OutOfRange;
  text = LogDecimalInvariant(decimal);
  return TRecordFault::None;
}

// The values of section "setup" that a record takes, as views into the
// file's text: the first of each key, as the ini reads find it. Other keys
// and lines cost nothing.
struct TRecordValues {
  using TValue = std::optional<std::string_view>;
  TValue Count;
  std::vector<std::array<TValue, 3>> Samples;  // Samples[0] is row 1
  std::array<std::array<TValue, 3>, 3> Stats;
  // A value taken from a last line that no line break ends: the file may
  // have been cut inside it ("currentmin=12.34" cut to "currentmin=1").
  std::optional<std::pair<std::string_view, std::string_view>> CutEntry;
};

// The row of a sample key's number ("rpm12": 12), 0 when the text after the
// name is no row a record can have.
int SampleRow(std::string_view digits) {
  if (digits.empty() || digits.size() > 6 || digits[0] == '0') return 0;
  int row = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    row = row * 10 + (c - '0');
  }
  return row < kMaxRecordRows ? row : 0;
}

// Whether the value went into the slot: only the first of each key does.
bool Take(TRecordValues::TValue& slot, std::string_view value) {
  if (slot) return false;
  slot = value;
  return true;
}

// One entry of section "setup", its key folded; whether the record took its
// value.
bool TakeEntry(TRecordValues& values, const std::string& key, std::string_view value) {
  if (key == "count") {
    // The rows a count announces get their room at once, not by doubling as
    // the keys come (a large record would move its values a dozen times).
    int32_t rows = 0;
    if (!values.Count && TryStrToInt(std::string(value), rows) && rows > 1 &&
        rows <= kMaxRecordRows)
      values.Samples.reserve(static_cast<size_t>(rows - 1));
    return Take(values.Count, value);
  }
  for (size_t col = 0; col < 3; ++col) {
    const std::string_view base = kSampleKeys[col];
    if (key.compare(0, base.size(), base) != 0) continue;
    if (const int row = SampleRow(std::string_view(key).substr(base.size()))) {
      if (values.Samples.size() < static_cast<size_t>(row)) values.Samples.resize(row);
      return Take(values.Samples[static_cast<size_t>(row - 1)][col], value);
    }
  }
  for (size_t row = 0; row < 3; ++row)
    for (size_t col = 0; col < 3; ++col)
      if (key == kRecordStatKeys[row][col]) return Take(values.Stats[row][col], value);
  return false;
}

// A line is whole only when a line break ends it: every record the program
// writes ends with one, so a last line without it may be a cut one.
TRecordValues ScanRecordText(std::string_view text) {
  TRecordValues values;
  bool inSetup = false;
  size_t pos = 0;
  TIniLine line;
  while (NextIniLine(text, pos, line)) {
    if (line.Kind == TIniLine::Section) inSetup = FoldIniName(line.Name) == kRecordSection;
    if (!inSetup || line.Kind != TIniLine::Entry) continue;
    const bool lineBreakEndsIt = pos <= text.size();
    if (TakeEntry(values, FoldIniName(line.Name), line.Value) && !lineBreakEndsIt)
      values.CutEntry.emplace(line.Name, line.Value);
  }
  return values;
}

class TRecordReader {
 public:
  TRecordReader(const TRecordValues& values, TRecordFileRead& result)
      : FValues(values), FResult(result) {}

  // One value into text; false, with the fault noted, when it is missing or
  // does not fit its column. key names it in a message.
  bool Cell(const TRecordValues::TValue& found, const std::string& key, int row, TColumn column,
            std::string& text) {
    if (!found) return Fail(TRecordFault::Incomplete, key, row);
    const std::string value(*found);
    const TRecordFault fault = CellText(value, column, text);
    if (fault == TRecordFault::None) return true;
    Fail(fault, key, row, value);
    if (fault == TRecordFault::OutOfRange)
      FResult.Range = column == TColumn::Speed ? SpeedRange() : DecimalRange();
    return false;
  }

  bool Count() {
    const std::string value(FValues.Count.value_or(""));
    int32_t count = 0;
    const bool number = TryStrToInt(value, count);
    if (!number && !IsUserWholeNumberText(value))
      return Fail(TRecordFault::NotNumber, "count", 0, value);
    if (!number || count < 1 || count > kMaxRecordRows) {
      FResult.Range = "1 - " + IntToStr(kMaxRecordRows);
      return Fail(TRecordFault::OutOfRange, "count", 0, value);
    }
    FResult.Count = count;
    return true;
  }

  bool Rows(TRecordProgress* progress) {
    // Each row is made once, in room taken at once.
    FResult.Rows.reserve(static_cast<size_t>(FResult.Count - 1));
    if (progress) progress->Rows.store(FResult.Count - 1);
    static const TRecordValues::TValue missing;
    for (int i = 1; i < FResult.Count; ++i) {
      const size_t at = static_cast<size_t>(i - 1);
      std::array<std::string, 3>& row = FResult.Rows.emplace_back();
      for (size_t col = 0; col < 3; ++col) {
        const TRecordValues::TValue& found =
            at < FValues.Samples.size() ? FValues.Samples[at][col] : missing;
        // The key is spelled only for a message.
        if (!Cell(found, "", i, col ? TColumn::Decimal : TColumn::Speed, row[col])) {
          FResult.Key = kSampleKeys[col] + IntToStr(i);
          return false;
        }
      }
      if (progress && i % 256 == 0) progress->Checked.store(i);
    }
    if (progress) progress->Checked.store(FResult.Count - 1);
    return true;
  }

  bool Stats() {
    for (size_t row = 0; row < 3; ++row)
      for (size_t col = 0; col < 3; ++col)
        if (!Cell(FValues.Stats[row][col], kRecordStatKeys[row][col], 0,
                  row ? TColumn::Decimal : TColumn::Speed, FResult.Stats[row][col]))
          return false;
    return true;
  }

 private:
  bool Fail(TRecordFault fault, const std::string& key, int row, const std::string& value = "") {
    FResult.Fault = fault;
    FResult.Key = key;
    FResult.Row = row;
    FResult.Value = value;
    return false;
  }

  const TRecordValues& FValues;
  TRecordFileRead& FResult;
};

TRecordFault ReadFault(TFileReadFault fault) {
  switch (fault) {
    case TFileReadFault::None:
      return TRecordFault::None;
    case TFileReadFault::TooLarge:
      return TRecordFault::TooLarge;
    case TFileReadFault::NotRegular:
      return TRecordFault::NotFile;
    default:
      return TRecordFault::Unreadable;
  }
}

}  // namespace

TRecordFileRead ReadRecordFile(const std::string& FileName, TRecordProgress* Progress) {
  TRecordFileRead result;
  std::string text;
  result.Fault = ReadFault(ReadFileLimited(FileName, kMaxRecordFileBytes, text));
  if (result.Fault != TRecordFault::None) return result;
  return ReadRecordText(text, Progress);
}

TRecordFileRead ReadRecordText(std::string_view Text, TRecordProgress* Progress) {
  TRecordFileRead result;
  const bool utf8 = g_utf8_validate(Text.data(), static_cast<gssize>(Text.size()), nullptr);
  const TRecordValues values = utf8 ? ScanRecordText(Text) : TRecordValues{};
  if (!values.Count) {
    result.Fault = TRecordFault::NotRecord;
    return result;
  }
  if (values.CutEntry) {
    result.Fault = TRecordFault::Incomplete;
    result.LastLineCut = true;
    result.Key = values.CutEntry->first;
    result.Value = values.CutEntry->second;
    return result;
  }
  TRecordReader reader(values, result);
  if (reader.Count() && reader.Rows(Progress) && reader.Stats()) return result;
  result.Rows.clear();
  return result;
}
