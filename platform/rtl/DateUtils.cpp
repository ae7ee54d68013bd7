/*
 * Converts between TDateTime day numbers and Gregorian dates through std::chrono, and translates
 * the locale's strftime patterns into the letters FormatDateTime reads. Encoding checks its fields
 * and refuses bad ones, while decoding accepts any value: DecodeDate goes through CalendarDay and
 * CalendarValue, which pull it into the years 1 to 9999 before it becomes an integer.
 */
#include "platform/rtl/DateUtils.h"

#include <langinfo.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>

namespace {

// Day 0 of TDateTime.
constexpr std::chrono::sys_days kEpoch =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30};

}  // namespace

// 1900 is no leap year, 2000 is one.
bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysInAMonth(int Year, int Month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12) return false;
  if (Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
  using namespace std::chrono;
  const sys_days day{year{Year} / month{unsigned(Month)} / std::chrono::day{unsigned(Day)}};
  // Date is written only here, so a refused date leaves it alone; 1 January 1900 gives 2.
  Date = double((day - kEpoch).count());
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime date = 0;
  if (!TryEncodeDate(Year, Month, Day, date))
    throw EConvertError("Invalid argument to date encode");
  return date;
}

TDateTime CalendarValue(TDateTime Date) {
  constexpr double kFirst = -693593;  // 1 January 0001
  constexpr double kLast = 2958465;   // 31 December 9999
  // Must come before the limits: ordered comparisons with NaN are false, so it would pass both and
  // reach the integer conversion.
  if (std::isnan(Date)) return 0;
  // The day is the value truncated, so -693593.5 still falls on the first day.
  if (Date <= kFirst - 1) return kFirst;
  // Noon of the last day, 2958465.5, is still inside and keeps its time.
  if (Date >= kLast + 1) return kLast;
  return Date;
}

long long CalendarDay(TDateTime Date) { return (long long)std::trunc(CalendarValue(Date)); }

void DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
  using namespace std::chrono;
  const year_month_day ymd{kEpoch + days{CalendarDay(Date)}};
  // CalendarDay bounds the year to 1 .. 9999, so it fits 16 bits.
  Year = uint16_t(int(ymd.year()));
  Month = uint16_t(unsigned(ymd.month()));
  Day = uint16_t(unsigned(ymd.day()));
}

std::string StrftimeToFormatPattern(const std::string& Pattern) {
  std::string out;
  for (size_t i = 0; i < Pattern.size(); ++i) {
    // A lone % at the end is copied as text.
    if (Pattern[i] != '%' || i + 1 == Pattern.size()) {
      out += Pattern[i];
      continue;
    }
    char c = Pattern[++i];
    if (c == 'E' || c == 'O' || c == '-') {  // modifiers
      if (i + 1 == Pattern.size()) break;
      c = Pattern[++i];
    }
    switch (c) {
      case 'd':
        out += "dd";
        break;
      case 'e':
        out += "d";
        break;
      case 'm':
        out += "mm";
        break;
      case 'b':
      case 'h':
        out += "mmm";
        break;
      case 'B':
        out += "mmmm";
        break;
      case 'y':
        out += "yy";
        break;
      case 'Y':
        out += "yyyy";
        break;
      case 'H':
      // The 12-hour form is not marked here; FormatDateTime switches to it when it finds "ampm".
      case 'I':
        out += "hh";
        break;
      case 'k':
      case 'l':
        out += "h";
        break;
      case 'M':
        // Minutes use "nn", since "mm" means the month unless an hour comes just before.
        out += "nn";
        break;
      case 'S':
        out += "ss";
        break;
      case 'p':
      case 'P':
        out += "ampm";
        break;
      case 'D':
        out += "mm/dd/yy";
        break;
      case 'F':
        out += "yyyy-mm-dd";
        break;
      case 'T':
        out += "hh:nn:ss";
        break;
      case 'R':
        out += "hh:nn";
        break;
      case 'r':
        out += "hh:nn:ss ampm";
        break;
      case 'a':
        out += "ddd";
        break;
      case 'A':
        out += "dddd";
        break;
      case '%':
        out += '%';
        break;
      default:
        // Only the specifier vanishes and the text around it stays, so "%T %Z" becomes "hh:nn:ss "
        // with its blank.
        break;  // nothing the chart's labels use
    }
  }
  return out;
}

std::string LocaleShortDateFormat() { return StrftimeToFormatPattern(nl_langinfo(D_FMT)); }

std::string LocaleShortTimeFormat() { return StrftimeToFormatPattern(nl_langinfo(T_FMT)); }
