#pragma once
// Reading an analyzer record file (section "setup": "count", the sample keys
// "rpm" + i, "voltage" + i, "current" + i for rows 1 to count - 1, and the
// nine statistics keys) into the invariant texts of the tables' cells, or
// saying what makes it no record the tables can show. No window is involved,
// so the read can run beside the window's message loop.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What keeps a file from the tables.
enum class TRecordFault {
  None,
  Unreadable,  // missing, or a file that cannot be read
  NotFile,     // a folder, a named pipe, a device: no regular file
  TooLarge,    // larger than any record (kMaxRecordFileBytes)
  NotRecord,   // not UTF-8 text, or no "count" in section "setup"
  Incomplete,  // a sample key of a row below count, or a statistics key, is missing;
               // or a value the record takes stands in a last line no line break ends
  NotNumber,   // a value that is no number
  OutOfRange,  // a number beyond what its column holds
};

inline constexpr const char* kRecordSection = "setup";

// The statistics keys, row by row (speed, voltage, current), column by column
// (average, maximum, minimum).
extern const char* const kRecordStatKeys[3][3];

// Rows of a record, the header row included: the "count" a file may give.
inline constexpr int kMaxRecordRows = 100000;
// A record of kMaxRecordRows rows takes a few megabytes; a larger file is no record.
inline constexpr uintmax_t kMaxRecordFileBytes = uintmax_t{64} << 20;

struct TRecordFileRead {
  TRecordFault Fault = TRecordFault::None;
  // The key at fault and its value as the file holds it; Row is the row of a
  // missing sample key (0 for a statistics key); Range what an out-of-range
  // key may hold.
  std::string Key, Value, Range;
  int Row = 0;
  // Incomplete: Key and Value stand in the last line, which no line break
  // ends, so the file may have been cut inside the value.
  bool LastLineCut = false;
  // The record: "count" and, in invariant form ("." before the decimals,
  // voltage and current with two decimals), columns 1 to 3 of rows 1 to
  // count - 1 (Rows[0] is row 1) and the statistics cells. An empty value
  // in the file is an empty cell.
  int Count = 1;
  std::vector<std::array<std::string, 3>> Rows;
  std::array<std::array<std::string, 3>, 3> Stats;
};

// How far a read has come, for a progress display on another thread: the
// sample rows of the record (once "count" is read) and those checked so far.
struct TRecordProgress {
  std::atomic<int> Rows{0};
  std::atomic<int> Checked{0};
};

// Reads the file: only a regular file of at most kMaxRecordFileBytes is read,
// and the read keeps the file's text and the record's cells, no copy of every
// line.
TRecordFileRead ReadRecordFile(const std::string& FileName, TRecordProgress* Progress = nullptr);
// The same for a record file's text.
TRecordFileRead ReadRecordText(std::string_view Text, TRecordProgress* Progress = nullptr);
