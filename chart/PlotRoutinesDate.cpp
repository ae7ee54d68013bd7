// Date-time steps and the calendar arithmetic of date axes.

#include <cmath>

#include "chart/PlotRoutines.h"

// Indexed by TDateTimeStep, so the order must follow the enumeration. The values must also keep
// rising, because NextDateTimeStep takes the first match from the top. Months count as 30 days
// here; real month lengths come in only when a date is moved.
const double DateTimeStep[dtNone] = {1.0 / 86400000000.0,
                                     1.0 / 86400000.0,
                                     1.0 / 86400.0,
                                     5.0 / 86400.0,
                                     10.0 / 86400.0,
                                     15.0 / 86400.0,
                                     30.0 / 86400.0,
                                     1.0 / 1440.0,
                                     5.0 / 1440.0,
                                     10.0 / 1440.0,
                                     15.0 / 1440.0,
                                     30.0 / 1440.0,
                                     1.0 / 24.0,
                                     2.0 / 24.0,
                                     0.25,
                                     0.5,
                                     1,
                                     2,
                                     3,
                                     7,
                                     15,
                                     30,
                                     60,
                                     90,
                                     120,
                                     182,
                                     365};

int DaysInMonth(int Year, int Month) { return DaysInAMonth(Year, Month); }

std::string DateTimeDefaultFormat(double Step) {
  // The comparison is strict, so a step of exactly one day still gets the time format.
  return Step > 1 ? LocaleShortDateFormat() : LocaleShortTimeFormat();
}

double NextDateTimeStep(double Step) {
  // Starts at six months so that i + 1 stays inside the table. A Step of 10 first reaches the week
  // (7) and yields 15; one of 400 reaches 182 and yields 365.
  for (int i = dtSixMonths; i >= dtOneMicroSecond; --i)
    if (Step >= DateTimeStep[i]) return DateTimeStep[i + 1];
  return DateTimeStep[dtOneYear];
}

TDateTimeStep FindDateTimeStep(double StepValue) {
  // The tolerance absorbs rounding in a computed step. Entries lie further apart than that, so at
  // most one can match.
  for (int i = dtOneYear; i >= dtOneMicroSecond; --i)
    if (std::fabs(DateTimeStep[i] - StepValue) < DateTimeStep[dtOneMicroSecond])
      return TDateTimeStep(i);
  return dtNone;
}

namespace {

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
double N(double v) { return std::nearbyint(v); }

// Month and Year moved by Count months (Count 1 .. 12), the year carried.
void MoveMonths(bool Forward, int Count, int& Year, int& Month) {
  // Forward 3 from November: 14 becomes 2 of the next year. Back 3 from February: 12 - (3 - 2)
  // gives November of the year before. Count equal to Month must also borrow a year, as month 0
  // does not exist.
  if (Forward) {
    Month += Count;
    if (Month > 12) {
      Month -= 12;
      ++Year;
    }
  } else if (Count >= Month) {
    --Year;
    Month = 12 - (Count - Month);
  } else {
    Month -= Count;
  }
}

// 0 means the step is not made of whole months; PlotDateTimeIncrement uses that as its test.
int MonthsOf(TDateTimeStep Step) {
  switch (Step) {
    case dtOneMonth:
      return 1;
    case dtTwoMonths:
      return 2;
    case dtThreeMonths:
      return 3;
    case dtFourMonths:
      return 4;
    case dtSixMonths:
      return 6;
    default:
      return 0;
  }
}

// The tolerance grows with the smaller magnitude, since doubles get coarser there, and has a floor
// for values near 0.
bool SameDateTime(double A, double B) {
  const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= tolerance;
}

// The day clamped to the month's length, so 29 February becomes 28
// February in a year without it.
TDateTime EncodeDay(int Year, int Month, int Day) {
  return EncodeDate(Year, Month, std::min(Day, DaysInAMonth(Year, Month)));
}

}  // namespace

TDateTime PlotRoundDate(TDateTime Date, TDateTimeStep Step) {
  if (Date == 0) return Date;
  // dtNone is the last enumerator and so comes in here too: it keeps its day but loses the time of
  // day, like the other steps of this branch.
  if (Step >= dtHalfMonth) {
    uint16_t y, m, d;
    DecodeDate(Date, y, m, d);
    if (Step == dtHalfMonth)
      d = d < 15 ? 1 : 15;
    else if (Step == dtOneYear)
      d = m = 1;
    else if (Step != dtNone)
      d = 1;
    return EncodeDate(y, m, d);
  }
  switch (Step) {
    case dtOneDay:
      return N(Date);
    // Rounds to the nearest multiple, not down: day 7 gives 3.5, then 4, then day 8.
    case dtTwoDays:
      return 2 * N(Date / 2);
    case dtThreeDays:
      return 3 * N(Date / 3);
    // Shifting by 2 before and after puts the grid on days 2, 9, 16 and so on; day 10 gives 8 / 7,
    // rounded to 1, hence day 9.
    case dtOneWeek:
      return 7 * N((Date - 2) / 7) + 2;
    default:
      return Date;
  }
}

void PlotDateTimeIncrement(bool Increment, TDateTime& Value, double Amount, TDateTimeStep Step) {
  uint16_t y16, m16, d16;
  DecodeDate(Value, y16, m16, d16);
  int y = y16, m = m16, d = d16;
  const TDateTime target = Increment ? Value + Amount : Value - Amount;
  // Leaving here keeps the time of day, which the calendar branches below would drop even for a
  // zero Amount.
  if (SameDateTime(target, Value)) return;
  // dtNone needs its own test because it sorts after the year step.
  if (Step < dtHalfMonth || Step == dtNone) {
    Value = target;
    return;
  }
  // Beyond the zero test above, Amount plays no part for month steps: 15 May plus three months is
  // 1 August.
  if (const int months = MonthsOf(Step)) {
    MoveMonths(Increment, months, y, m);
    Value = EncodeDate(y, m, 1);
    return;
  }
  if (Step == dtHalfMonth) {
    if (Increment) {  // to the 15th, or from it on to the 1st of the next month
      if (d < 15) {
        d = 15;
      } else {
        d = 1;
        MoveMonths(true, 1, y, m);
      }
    } else if (d > 15) {
      // Going back, the 20th moves to the 15th, the 15th to the 1st, and the 1st to the 15th of
      // the month before.
      d = 15;
    } else if (d > 1) {
      d = 1;
    } else {
      MoveMonths(false, 1, y, m);
      d = 15;
    }
    Value = EncodeDate(y, m, d);
    return;
  }
  // One year at a time until the target is reached.
  do {
    // Each turn clamps the original day afresh, so a 28 February on the way does not stick: 29
    // February 2024 plus 1461 days passes three such dates and ends on 29 February 2028.
    y += Increment ? 1 : -1;
    Value = EncodeDay(y, m, d);
  } while (Increment ? Value < target : Value > target);
}
