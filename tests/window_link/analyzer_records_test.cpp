// Log records: big-endian decoding, the sample table and the statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/AnalyzerText.h"
#include "app/frmInterface.h"
#include "controls/zr_grid.h"
#include "tests/window_link/analyzer_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// The records arrive into the table as the start button leaves it: two
// rows, row 1 empty.
class Records : public AnalyzerFixture {
 protected:
  // With the row count already at two, a first record fills row 1 and the count stays 2; further
  // records append rows, so three records end at 4.
  Records() { TPeer::Analyzer(*Form).StringGrid1->SetRowCount(2); }
};

// Joins the encoded samples in the order given, with nothing between them. Each takes 12 bytes: a
// four-byte speed, then voltage and current as four-byte floats.
std::vector<uint8_t> Bytes(const std::vector<TSimLogSample>& samples) {
  std::vector<uint8_t> bytes;
  for (const TSimLogSample& sample : samples) {
    const std::vector<uint8_t> one = TSimAnalyzer::EncodeSample(sample);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// Each row of the table guards a different slip. Speed is signed, so four FF bytes must give -1,
// and 01 02 03 04 has four different bytes, so any wrong byte order shows. The floats are read
// from their bits: 41 40 00 00 has exponent 130 and mantissa 1.5, which is 1.5 * 2^3 = 12.0.
TEST(LogRecord, DecodesBigEndianFields) {
  struct Case {
    const char* bytes;
    int32_t speed;
    float voltage;
    float current;
  } cases[] = {
      {"00 00 13 88 41 40 00 00 3F 80 00 00", 5000, 12.0f, 1.0f},
      {"FF FF FF FF C0 00 00 00 00 00 00 00", -1, -2.0f, 0.0f},
      {"01 02 03 04 41 48 00 00 40 20 00 00", 0x01020304, 12.5f, 2.5f},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = HexBytes(c.bytes);
    const TAnalyzerScreen::TLogRecord record = TAnalyzerScreen::DecodeLogRecord(bytes.data());
    // Exact comparison is right even for the floats, because the chosen values have exact binary
    // forms.
    EXPECT_EQ(record.Speed, c.speed) << c.bytes;
    EXPECT_EQ(record.Voltage, c.voltage) << c.bytes;
    EXPECT_EQ(record.Current, c.current) << c.bytes;
  }
}

// Record files written before hold printf's "%.2f": the same text for the
// half-way cases (exact ones round to even, the rest by their binary value),
// signs, large values and the values a float sample carries.
TEST(LogDecimal, WritesWhatPrintfWrites) {
  // The longest text is that of -1e300: a sign, 301 digits, the point and two decimals, 305
  // characters in all, so 400 leaves room. snprintf takes its decimal point from the C library's
  // locale, so the comparison needs a numeric locale that writes a point.
  const auto printed = [](double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text);
  };
  // 0.125 and 0.375 are exact halves and give 0.12 and 0.38. 2.675 is stored a little below its
  // decimal value and gives 2.67. -0.001 and -0.0 both keep their sign as -0.00.
  const double table[] = {0.125,
                          0.375,
                          2.675,
                          1.005,
                          -0.005,
                          -0.001,
                          -0.0,
                          0.0,
                          1e15 + 0.125,
                          1e300,
                          -1e300,
                          5e-324,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  for (const double value : table) EXPECT_EQ(LogDecimalInvariant(value), printed(value)) << value;
  // One pass covers -200 to 200 in thousandths, the other -25 to 25 in steps of 1/8000, rounded to
  // float first as a sample would be. ASSERT ends the test at the first difference instead of
  // printing thousands.
  for (int k = -200000; k <= 200000; ++k) {
    const double thousandths = k / 1000.0;
    const double sample = double(float(k / 8000.0f));
    ASSERT_EQ(LogDecimalInvariant(thousandths), printed(thousandths)) << thousandths;
    ASSERT_EQ(LogDecimalInvariant(sample), printed(sample)) << sample;
  }
}

// Stats() gives average, maximum and minimum for speed, then voltage, then current; after a single
// record the three agree. Row 0 stays the header row, so the record's number 1 stands in row 1.
TEST_F(Records, RecordShowsAsSpeedAndTwoDecimals) {
  TPeer::Analyzer(*Form).ResetLogStats();
  const std::vector<uint8_t> ring = HexBytes("00 00 13 88 41 40 00 00 3F 80 00 00");
  TPeer::Analyzer(*Form).ProcessLogRecords(ring.data(), static_cast<int>(ring.size()));
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 2);
  EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, 1), "1");
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 1), "5000 12.00 1.00");
  EXPECT_EQ(Stats(), "5000 5000 5000 | 12.00 12.00 12.00 | 1.00 1.00 1.00");
  EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, 0), "");
  EXPECT_EQ(PlotRepaints(), 1);
}

// The second ring is averaged with the first: (250000 + 300000 - 5) / 3 = 183331.67 is shown as
// 183331, so the speed is cut, not rounded, while the current, 270.5 / 3, is rounded to 90.17.
TEST_F(Records, MinimumsStartHighAndOnlySmallerSamplesLowerThem) {
  TPeer::Analyzer(*Form).ResetLogStats();
  // Speeds above 200000 and voltages above 30.0 never lower their minimum.
  const std::vector<uint8_t> ring = Bytes({{250000, 31.5f, 120.0f}, {300000, 40.0f, 150.0f}});
  TPeer::Analyzer(*Form).ProcessLogRecords(ring.data(), static_cast<int>(ring.size()));
  EXPECT_EQ(Stats(), "275000 300000 200000 | 35.75 40.00 30.00 | 135.00 150.00 100.00");
  EXPECT_EQ(TPeer::Analyzer(*Form).LogStats().SpeedMin, 200000);

  const std::vector<uint8_t> lower = Bytes({{-5, 7.25f, 0.5f}});
  TPeer::Analyzer(*Form).ProcessLogRecords(lower.data(), static_cast<int>(lower.size()));
  EXPECT_EQ(Stats(), "183331 300000 -5 | 26.25 40.00 7.25 | 90.17 150.00 0.50");
}

// 23 bytes are one record of 12 and 11 left over; the rest must reach neither the table nor the
// averages.
TEST_F(Records, OnlyWholeRecordsAreTaken) {
  TPeer::Analyzer(*Form).ResetLogStats();
  std::vector<uint8_t> ring = Bytes({{1000, 10.0f, 1.0f}, {2000, 20.0f, 2.0f}});
  ring.resize(23);  // the second record is cut short
  TPeer::Analyzer(*Form).ProcessLogRecords(ring.data(), static_cast<int>(ring.size()));
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 2);
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 1), "1000 10.00 1.00");
  EXPECT_EQ(Stats(), "1000 1000 1000 | 10.00 10.00 10.00 | 1.00 1.00 1.00");
}

// Both an empty ring and one a byte short of a record must leave row 1 free and the statistics
// cells blank. The average stays 0, with no division by a count of zero, and the speed minimum
// keeps its starting value.
TEST_F(Records, NoSampleAtAllLeavesTheStatisticsAlone) {
  TPeer::Analyzer(*Form).ResetLogStats();
  const std::vector<uint8_t> partial(11, 0x41);
  TPeer::Analyzer(*Form).ProcessLogRecords(partial.data(), 0);
  TPeer::Analyzer(*Form).ProcessLogRecords(partial.data(), 11);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 2);
  EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, 1), "");
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid2, col, row), "");
  EXPECT_EQ(TPeer::Analyzer(*Form).LogStats().SpeedAvg, 0);
  EXPECT_EQ(TPeer::Analyzer(*Form).LogStats().SpeedMin, 200000);
}

// All three samples must enter the mean: 3003 / 3 = 1001.
TEST_F(Records, LaterRingsAppendAndAveragesStayTrueMeans) {
  TPeer::Analyzer(*Form).ResetLogStats();
  // The first ring's mean speed, 1000.5, is not a whole number: carrying the
  // shown average (1000) forward would give 1000 for the three samples.
  const std::vector<uint8_t> first = Bytes({{1000, 10.0f, 1.0f}, {1001, 10.5f, 1.25f}});
  TPeer::Analyzer(*Form).ProcessLogRecords(first.data(), static_cast<int>(first.size()));
  EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid2, 1, 1), "1000");
  const std::vector<uint8_t> second = Bytes({{1002, 11.0f, 1.5f}});
  TPeer::Analyzer(*Form).ProcessLogRecords(second.data(), static_cast<int>(second.size()));
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 4);
  for (int row = 1; row <= 3; ++row)
    EXPECT_EQ(Cell(TPeer::Analyzer(*Form).StringGrid1, 0, row), std::to_string(row));
  EXPECT_EQ(Row(TPeer::Analyzer(*Form).StringGrid1, 3), "1002 11.00 1.50");
  EXPECT_EQ(Stats(), "1001 1002 1000 | 10.50 11.00 10.00 | 1.25 1.50 1.00");
  // The plot is repainted once per record, not once per call: two calls brought three records.
  EXPECT_EQ(PlotRepaints(), 3);
}

}  // namespace
