// Reading analyzer record files. Numbers are read with "." as every version
// of the program writes them, or with "," as versions that followed the
// system's decimal separator wrote them under such a locale ("0.00" has no
// digit groups, so the comma can only be the decimal mark).

#include "link/AnalyzerRecordFile.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "link/AnalyzerText.h"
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

class TRecordReader {
 public:
  TRecordReader(const TMemIniFile& file, TRecordFileRead& result) : FFile(file), FResult(result) {}

  // One key into text; false, with the fault noted, when it is missing or
  // its value does not fit its column.
  bool Cell(const std::string& key, int row, TColumn column, std::string& text) {
    if (!FFile.ValueExists(kRecordSection, key)) return Fail(TRecordFault::Incomplete, key, row);
    const std::string value = FFile.ReadString(kRecordSection, key, "");
    const TRecordFault fault = CellText(value, column, text);
    if (fault == TRecordFault::None) return true;
    Fail(fault, key, row, value);
    if (fault == TRecordFault::OutOfRange)
      FResult.Range = column == TColumn::Speed ? SpeedRange() : DecimalRange();
    return false;
  }

  bool Count() {
    const std::string value = FFile.ReadString(kRecordSection, "count", "");
    int32_t count = 0;
    const bool number = TryStrToInt(value, count);
    if (!number && !IsUserWholeNumberText(value)) return Fail(TRecordFault::NotNumber, "count", 0, value);
    if (!number || count < 1 || count > kMaxRecordRows) {
      FResult.Range = "1 - " + IntToStr(kMaxRecordRows);
      return Fail(TRecordFault::OutOfRange, "count", 0, value);
    }
    FResult.Count = count;
    return true;
  }

  bool Rows(TRecordProgress* progress) {
    FResult.Rows.resize(static_cast<size_t>(FResult.Count - 1));
    if (progress) progress->Rows.store(FResult.Count - 1);
    for (int i = 1; i < FResult.Count; ++i) {
      std::array<std::string, 3>& row = FResult.Rows[static_cast<size_t>(i - 1)];
      for (int col = 0; col < 3; ++col)
        if (!Cell(kSampleKeys[col] + IntToStr(i), i, col ? TColumn::Decimal : TColumn::Speed,
                  row[static_cast<size_t>(col)]))
          return false;
      if (progress && i % 256 == 0) progress->Checked.store(i);
    }
    if (progress) progress->Checked.store(FResult.Count - 1);
    return true;
  }

  bool Stats() {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        if (!Cell(kRecordStatKeys[row][col], 0, row ? TColumn::Decimal : TColumn::Speed,
                  FResult.Stats[static_cast<size_t>(row)][static_cast<size_t>(col)]))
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

  const TMemIniFile& FFile;
  TRecordFileRead& FResult;
};

}  // namespace

TRecordFileRead ReadRecordFile(const std::string& FileName, TRecordProgress* Progress) {
  TRecordFileRead result;
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(FileName, error);
  const uintmax_t size = regular ? std::filesystem::file_size(FileName, error) : 0;
  std::ifstream probe(FileName, std::ios::binary);
  if (!regular || error || !probe) {
    result.Fault = TRecordFault::Unreadable;
    return result;
  }
  probe.close();
  if (size > kMaxRecordFileBytes) {
    result.Fault = TRecordFault::NotRecord;
    return result;
  }
  const TMemIniFile file(FileName);
  if (!file.ReadAsText() || !file.ValueExists(kRecordSection, "count")) {
    result.Fault = TRecordFault::NotRecord;
    return result;
  }
  TRecordReader reader(file, result);
  if (reader.Count() && reader.Rows(Progress) && reader.Stats()) return result;
  result.Rows.clear();
  return result;
}
