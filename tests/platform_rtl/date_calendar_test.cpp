// Calendar arithmetic on day numbers and reading dates back from text.

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateUtils.h"

namespace {

TEST(DateCalendar, DayOfWeekCountsFromSunday) {
  // Day number 0 is 30 December 1899, and days of the week run from 1 for Sunday to 7 for
  // Saturday.
  EXPECT_EQ(DayOfWeek(0), 7) << "30 December 1899 was a Saturday";
  EXPECT_EQ(DayOfWeek(EncodeDate(2021, 1, 1)), 6);
  EXPECT_EQ(DayOfWeek(EncodeDate(2021, 3, 1) + 0.75), 2) << "the time of day does not count";
  EXPECT_EQ(DayOfWeek(EncodeDate(2021, 8, 1)), 1);
}

TEST(DateCalendar, IncMonthKeepsTheDayWithinTheTargetMonth) {
  struct {
    int Y, M, D, By, WantY, WantM, WantD;
  } cases[] = {
      {2021, 3, 31, -1, 2021, 2, 28}, {2020, 3, 31, -1, 2020, 2, 29},
      {2021, 1, 31, 1, 2021, 2, 28},  {2021, 1, 15, -1, 2020, 12, 15},
      {2020, 12, 15, 1, 2021, 1, 15}, {2021, 5, 10, -25, 2019, 4, 10},
  };
  // A day the target month lacks becomes its last one: 31 March less a month is 28 February, or 29
  // in the leap year 2020. Steps may cross years: 25 months back from May 2021 are two years and
  // one month, so April 2019.
  for (const auto& c : cases) {
    uint16_t y, m, d;
    DecodeDate(IncMonth(EncodeDate(c.Y, c.M, c.D), c.By), y, m, d);
    EXPECT_EQ(y, c.WantY);
    EXPECT_EQ(m, c.WantM);
    EXPECT_EQ(d, c.WantD) << c.Y << "-" << c.M << "-" << c.D << " by " << c.By;
  }
  EXPECT_DOUBLE_EQ(IncMonth(EncodeDate(2021, 3, 10) + 0.5, 1), EncodeDate(2021, 4, 10) + 0.5);
}

// Every conversion into calendar fields keeps to the calendar: a value
// beyond it (or NaN) gives a date at its ends, never an integer conversion
// out of range. Values just inside keep their time of day.
TEST(DateCalendar, ValuesBeyondTheCalendarDecodeToItsEnds) {
  // The calendar runs from day -693593, 1 January of year 1, to day 2958465, 31 December 9999.
  // Below zero the fraction still counts forward from midnight, so -693593.5 is noon of the first
  // day, not a moment before it. 9.3e18 is just too large for a signed 64-bit integer, and NaN
  // reads as day 0.
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double Value;
    uint16_t Y, M, D;
    const char* Text;
  } cases[] = {{1e300, 9999, 12, 31, "9999-12-31 00:00:00.000"},
               {inf, 9999, 12, 31, "9999-12-31 00:00:00.000"},
               {9.3e18, 9999, 12, 31, "9999-12-31 00:00:00.000"},
               {2958465.5, 9999, 12, 31, "9999-12-31 12:00:00.000"},
               {-1e300, 1, 1, 1, "0001-01-01 00:00:00.000"},
               {-inf, 1, 1, 1, "0001-01-01 00:00:00.000"},
               {-693593.5, 1, 1, 1, "0001-01-01 12:00:00.000"},
               {std::nan(""), 1899, 12, 30, "1899-12-30 00:00:00.000"}};
  for (auto c : cases) {
    uint16_t y = 0, m = 0, d = 0;
    DecodeDate(c.Value, y, m, d);
    EXPECT_EQ((std::array<uint16_t, 3>{y, m, d}), (std::array<uint16_t, 3>{c.Y, c.M, c.D}))
        << c.Value;
    EXPECT_GE(DayOfWeek(c.Value), 1);
    EXPECT_LE(DayOfWeek(c.Value), 7);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.Value), c.Text) << c.Value;
    // The default text leaves out a midnight time.
    std::string text = c.Text;
    // Ten characters keep the date alone; nineteen keep the time too and drop the milliseconds.
    text.resize(text.find(" 00:00:00") != std::string::npos ? 10 : 19);
    EXPECT_EQ(DateTimeToStr(c.Value), text) << c.Value;
  }
}

TEST(DateCalendar, LocaleTextReadsBack) {
  const TDateTime noon = EncodeDate(2021, 3, 10) + 0.5;
  TDateTime read = 0;
  ASSERT_TRUE(TryStrToDateTime(DateTimeToLocaleStr(noon), read)) << DateTimeToLocaleStr(noon);
  // A millionth of a day is about 0.09 seconds, room for rounding in the day's fraction.
  EXPECT_NEAR(read, noon, 1e-6);
  EXPECT_EQ(DateTimeToLocaleStr(EncodeDate(2021, 3, 10)).find(' '), std::string::npos)
      << "no time at midnight";
  ASSERT_TRUE(TryStrToDateTime("2023-05-06", read));
  EXPECT_EQ(read, EncodeDate(2023, 5, 6));
  // A value none of the reads below would give, so a failed read that wrote anything would show.
  read = 7;
  EXPECT_FALSE(TryStrToDateTime("2023-02-30", read)) << "no such day";
  EXPECT_FALSE(TryStrToDateTime("12.3/45", read));
  EXPECT_FALSE(TryStrToDateTime("2023-05-06 trailing", read));
  EXPECT_EQ(read, 7) << "a failed read leaves the value";
}

// The system's locales, also after another test pointed LOCPATH elsewhere.
class SystemLocales {
 public:
  // With a null name setlocale only reports the current locale; the name is copied because later
  // calls may overwrite the C library's string.
  SystemLocales() : FOld(std::setlocale(LC_TIME, nullptr)) {
    if (const char* path = std::getenv("LOCPATH")) FPath = path;
    unsetenv("LOCPATH");
  }
  ~SystemLocales() {
    // LOCPATH goes back first, since the old locale may be found only through it. An empty FPath
    // means there was nothing to put back.
    if (!FPath.empty()) setenv("LOCPATH", FPath.c_str(), 1);
    std::setlocale(LC_TIME, FOld.c_str());
  }

 private:
  std::string FOld;
  std::string FPath;
};

TEST(DateCalendar, FirstWeekdayAndNamesFollowLcTime) {
  // Declared before the first switch, so the locale is also put back when the test skips halfway.
  SystemLocales restore;
  std::setlocale(LC_TIME, "C");
  EXPECT_EQ(LocaleShortDayName(1), "Sun");
  EXPECT_EQ(LocaleLongMonthName(12), "December");
  EXPECT_EQ(LocaleLongMonthName(13), "");
  if (!std::setlocale(LC_TIME, "zh_CN.UTF-8"))
    GTEST_SKIP() << "locale zh_CN.UTF-8 is missing: scripts/setup.sh generates it";
  // Here days count from 0 for Monday to 6 for Sunday, unlike LocaleShortDayName, where 1 is
  // Sunday.
  EXPECT_EQ(LocaleFirstDayOfWeek(), 0) << "Monday";
  EXPECT_EQ(LocaleLongMonthName(3), "三月");
  std::setlocale(LC_TIME, "en_US.UTF-8");
  EXPECT_EQ(LocaleFirstDayOfWeek(), 6) << "Sunday";
}

}  // namespace
