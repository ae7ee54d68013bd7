// How the bars of several bar series share the category space: slots and
// stack groups at the start of every paint, the bar thickness, where a bar
// sits along the category axis and where it starts and ends along the value
// axis, its rectangle, the value ranges and margins the axes need, the
// visible points, depth rows, draw order and the placing of marks.

#include <algorithm>
#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/BarSeries.h"
#include "chart/Callout.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeriesTypes.h"
#include "chart/CustomSeries.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotView3D.h"
#include "chart/SeriesMarks.h"

namespace {

// Leaves out mbSelfStack, which piles up the points of one series and not the series of a chart,
// and so has branches of its own.
bool IsStacked(TMultiBar M) { return M == mbStacked || M == mbStacked100; }

// The rotation is strictly between Low and High degrees.
bool RotationWithin(TCustomAxisPanel* Chart, int Low, int High) {
  // Both limits are excluded, so a rotation of exactly 90 lies neither within 0 to 90 nor within
  // 90 to 180.
  const int r = Chart->GetView3DOptions()->GetRotation();
  return r > Low && r < High;
}

}  // namespace

// ---------------- sharing a category ----------------

bool TCustomBarSeries::SameValueAxis(const TChartSeries* Other) const {
  // The values run along the vertical axis when YMandatory is set, otherwise along the horizontal
  // one. Two series that both avoid custom axes match even if their axes differ; once a custom
  // axis is involved, both must use the very same axis.
  if (YMandatory) {
    if (GetVertAxis() != aCustomVertAxis && Other->GetVertAxis() != aCustomVertAxis) return true;
    return GetVertAxisInUse() == Other->GetVertAxisInUse();
  }
  if (GetHorizAxis() != aCustomHorizAxis && Other->GetHorizAxis() != aCustomHorizAxis) return true;
  return GetHorizAxisInUse() == Other->GetHorizAxisInUse();
}

void TCustomBarSeries::DoBeforeDrawChart() {
  TChartSeries::DoBeforeDrawChart();
  // Everything is counted afresh for each paint. The zero in IBarSize tells DoBeforeDrawValues
  // that the thickness is still to be worked out, and -1 in IMaxBarPoints means that no series has
  // been counted yet.
  IBarSize = 0;
  IOrderPos = 1;
  IPreviousCount = 0;
  INumBars = 0;
  IMaxBarPoints = -1;
  std::vector<int> groups;
  bool visited = false;
  TCustomAxisPanel* chart = Chart();
  // A series without a chart has the category to itself: slot 1 of 1.
  if (!chart) {
    INumBars = 1;
    return;
  }
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    // Only active series of exactly this class on a matching value axis compete for room. The
    // equal class also makes the static_cast below valid.
    if (!s->GetActive() || s->ClassType() != ClassType() || !SameValueAxis(s)) continue;
    // Set before the counting below, so this series does not add to its own position. As the third
    // of three side by side it ends with IOrderPos 3 and INumBars 3.
    if (s == this) visited = true;
    const int n = s->Count();
    if (IMaxBarPoints == -1 || IMaxBarPoints < n) {
      IMaxBarPoints = n;
      // Side margins take the room of one more category, so a longest series of 5 points is laid
      // out as 6.
      if (FSideMargins && n > 0) ++IMaxBarPoints;
    }
    switch (FMultiBar) {
      case mbNone:
        INumBars = 1;
        break;
      case mbSide:
      case mbSideAll:
      case mbSelfStack:
        ++INumBars;
        if (!visited) ++IOrderPos;
        break;
      case mbStacked:
      case mbStacked100: {
        const int group = static_cast<TCustomBarSeries*>(s)->FStackGroup;
        // A stack group takes one slot however many series it holds, and slots are numbered in the
        // order the groups first appear.
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
          groups.push_back(group);
          ++INumBars;
          if (!visited) ++IOrderPos;
        }
        break;
      }
    }
    // The points of the sharing series before this one. With mbSideAll this is where its
    // categories begin: after series of 4 and 3 points, its first bar stands at category 7.
    if (!visited) IPreviousCount += n;
  }
  // A series may join a group opened earlier, so the position is taken from the list and not from
  // the count above. With groups 0, 2, 0 there are two slots, and the third series goes back to
  // slot 1.
  const auto own = std::find(groups.begin(), groups.end(), FStackGroup);
  if (own != groups.end()) IOrderPos = int(own - groups.begin()) + 1;
  // Nothing was counted, for example because the only bar series is inactive. CalcBarWidth divides
  // by this number.
  if (INumBars == 0) INumBars = 1;
  const int perPage = chart->GetMaxPointsPerPage();
  // A self-stacked series fills one category, so without paging there are as many categories as
  // series. In the other modes a page size replaces the longest count.
  if (FMultiBar == mbSelfStack)
    IMaxBarPoints = perPage != 0 ? perPage : INumBars;
  else if (perPage > 0)
    IMaxBarPoints = perPage;
  // The page size has overwritten the extra category for the margins, so it is added again: 10
  // points per page are laid out as 11.
  if (perPage > 0 && FSideMargins && IMaxBarPoints > 0) ++IMaxBarPoints;
}

void TCustomBarSeries::DoBeforeDrawValues() {
  TChartSeries::DoBeforeDrawValues();
  // A thickness already worked out since DoBeforeDrawChart, for instance by
  // InternalApplyBarMargin, is kept.
  if (IBarSize == 0) CalcBarWidth();
}

void TCustomBarSeries::CalcBarWidth() {
  // A custom size wins over every percentage, is not divided among the slots and is not rounded to
  // an even number.
  if (FCustomBarSize != 0) {
    IBarSize = FCustomBarSize;
    return;
  }
  TChartAxis* a = NotMandatoryAxis();
  // The division below needs at least one category, so DoBeforeDrawChart has to have run. A zero
  // left here lets DoBeforeDrawValues try again.
  if (IMaxBarPoints < 1 || !a) {
    IBarSize = 0;
    return;
  }
  double length = a->IAxisSize;
  // The number of points cancels out in the next step, leaving the width of one axis unit. An axis
  // of 600 pixels from 0 to 10 gives 600 / 12 = 50 pixels per category, however many points there
  // are.
  if (FAutoBarSize) length = IMaxBarPoints * a->IAxisSize / (a->GetMaximum() + 2 - a->GetMinimum());
  const double w = FBarWidthPercent * 0.01 * length / IMaxBarPoints;
  // With 600 pixels, 6 categories and 70 percent, w is 70. Two series side by side get 35 each,
  // while a self-stack takes 80 percent of the whole, 56.
  IBarSize = PlotRound(FMultiBar == mbSelfStack ? w * 0.8 : w / INumBars);
  // An even size splits exactly into the halves used to centre bars and marks, so 35 becomes 36.
  if (IBarSize > 0 && IBarSize % 2 == 1) ++IBarSize;
}

int TCustomBarSeries::ApplyBarOffset(int Position) const {
  if (FOffsetPercent == 0) return Position;
  // The offset is a share of the bar's own thickness: 50 percent of 36 moves it by 18 pixels, and
  // a negative percentage moves it the other way.
  return Position + PlotRound(FOffsetPercent * IBarSize * 0.01);
}

int TCustomBarSeries::BarMargin() const {
  int result = IBarSize;
  // Side by side or stacked, all slots stand around one category, so the margin covers them all.
  // In the other two modes a category holds a single bar. Two slots of 36 give 72, or 36 without
  // side margins.
  if (FMultiBar != mbSideAll && FMultiBar != mbSelfStack) result *= INumBars;
  if (!FSideMargins) result /= 2;
  return result;
}

void TCustomBarSeries::InternalApplyBarMargin(int& MarginA, int& MarginB) {
  // BarMargin reads IBarSize, so the thickness is brought up to date first.
  CalcBarWidth();
  const int m = BarMargin();
  MarginA += m;
  MarginB += m;
}

double TCustomBarSeries::SelfStackPosition() const {
  // Without a position of its own the stack stands at the series' index, which keeps several
  // self-stacked series apart.
  if (FSelfStack->GetUsePosition()) return FSelfStack->GetPosition();
  return GetParentChart() ? SeriesIndex() : 0;
}

// ---------------- positions ----------------

int TCustomBarSeries::BaseCategoryPos(int ValueIndex) const {
  // The calls name TChartSeries explicitly. The overriding CalcXPos or CalcYPos leads to
  // CategoryPos and back here, so a virtual call would never end.
  return YMandatory ? TChartSeries::CalcXPos(ValueIndex) : TChartSeries::CalcYPos(ValueIndex);
}

int TCustomBarSeries::CategoryPos(int ValueIndex) const {
  TChartAxis* axis = NotMandatoryAxis();
  int result;
  if (FMultiBar == mbSideAll) {
    // The category values are ignored: bars are numbered on from the points of the series before
    // this one.
    result = axis->CalcPosValue(ValueIndex + IPreviousCount) - IBarSize / 2;
  } else if (FMultiBar == mbSelfStack) {
    result = axis->CalcPosValue(SelfStackPosition()) - IBarSize / 2;
  } else {
    result = BaseCategoryPos(ValueIndex);
    // Otherwise the slots are centred on the category. Three bars of 20 pixels start at -30, -10
    // and +10 from it, and the last one ends at +30.
    if (FMultiBar == mbNone)
      result -= IBarSize / 2;
    else
      result += PlotRound((IOrderPos - INumBars * 0.5 - 1) * IBarSize);
  }
  return ApplyBarOffset(result);
}

double TCustomBarSeries::PointOrigin(int ValueIndex, bool SumAll) const {
  if (FMultiBar == mbSelfStack) {
    // Adds up the earlier points that lie on the same side of the origin. Values 3, -2, 4 with
    // origin 0 make the third bar start at 3 and the second at 0, so positive and negative bars
    // grow apart.
    const double v = MandatoryValueList->GetValue(ValueIndex);
    const bool above = v >= FOrigin;
    double result = 0;
    for (int i = 0; i < ValueIndex; ++i) {
      const double o = MandatoryValueList->GetValue(i);
      if ((o >= FOrigin) == above) result += o;
    }
    return result;
  }
  if (!IsStacked(FMultiBar)) return FOrigin;
  TCustomAxisPanel* chart = Chart();
  if (!chart) return 0;
  // An index past the end of this series counts as positive, which avoids reading a value that
  // does not exist.
  const bool negative = ValueIndex < Count() && GetOriginValue(ValueIndex) < 0;
  double result = 0;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    // A bar rests on the series before it in the chart, so the sum stops here. With SumAll the
    // loop goes on and takes in this series and those after it.
    if (!SumAll && s == this) break;
    // Series with fewer points have nothing at this index and must not be read there.
    if (!s->GetActive() || s->ClassType() != ClassType() || s->Count() <= ValueIndex) continue;
    if (static_cast<TCustomBarSeries*>(s)->FStackGroup != FStackGroup) continue;
    const double v = s->GetOriginValue(ValueIndex);
    // The total for percentages uses absolute values, so 30, -10 and 60 give 100. The partial sum
    // takes only values of this bar's sign, and a zero adds nothing.
    if (SumAll)
      result += std::abs(v);
    else if (negative ? v < 0 : v > 0)
      result += v;
  }
  return result;
}

int TCustomBarSeries::ValueEndPos(int ValueIndex) const {
  switch (FMultiBar) {
    case mbStacked:
    case mbSelfStack:
      // The bar ends its own value beyond its start; InternalGetOriginPos turns the same
      // PointOrigin into the other end, so stacked bars meet without a gap.
      return CalcPosValue(PointOrigin(ValueIndex, false) +
                          MandatoryValueList->GetValue(ValueIndex));
    case mbStacked100: {
      const double total = PointOrigin(ValueIndex, true);
      // All values of the group are zero here. Returning 0, as InternalGetOriginPos does, avoids
      // the division and gives the bar no length.
      if (total == 0) return 0;
      // For values 30, 60 and 110 the total is 200, so the second bar runs from 15 to 45 percent.
      return CalcPosValue(
          (PointOrigin(ValueIndex, false) + MandatoryValueList->GetValue(ValueIndex)) * 100 /
          total);
    }
    default:
      // Named explicitly for the same reason as in BaseCategoryPos: the virtual method would come
      // straight back here.
      return YMandatory ? TChartSeries::CalcYPos(ValueIndex) : TChartSeries::CalcXPos(ValueIndex);
  }
}

int TCustomBarSeries::InternalGetOriginPos(int ValueIndex, int DefaultPos) const {
  switch (FMultiBar) {
    case mbStacked100: {
      const double total = PointOrigin(ValueIndex, true);
      return total == 0 ? 0 : CalcPosValue(PointOrigin(ValueIndex, false) * 100 / total);
    }
    case mbStacked:
    case mbSelfStack:
      return CalcPosValue(PointOrigin(ValueIndex, false));
    default:
      // The origin counts only when UseYOrigin is set; otherwise bars start at the pixel the
      // caller supplies, an end of the value axis.
      return FUseOrigin ? CalcPosValue(FOrigin) : DefaultPos;
  }
}

int TBarSeries::GetOriginPos(int ValueIndex) const {
  return InternalGetOriginPos(ValueIndex, FGetVertAxis->IEndPos);
}

int THorizBarSeries::GetOriginPos(int ValueIndex) const {
  return InternalGetOriginPos(ValueIndex, FGetHorizAxis->IStartPos);
}

TBarStyle TCustomBarSeries::GetBarStyle(int ValueIndex) {
  TBarStyle result = FBarStyle;
  // The handler receives the series' own style and may change it for this point alone; FBarStyle
  // stays as it is.
  if (OnGetBarStyle) OnGetBarStyle(this, ValueIndex, result);
  return result;
}

// ---------------- bar rectangles ----------------

namespace {

// Bars fill their whole slot and touch their neighbours.
bool Touching(int WidthPercent, int CustomSize, TMultiBar Mode) {
  // In mbSide another series' bar may stand between two points of this one, and a self-stack has
  // no neighbour along the category axis, so neither can take its edge from the next point.
  return WidthPercent == 100 && CustomSize == 0 && Mode != mbSelfStack && Mode != mbSide;
}

}  // namespace

TRect TBarSeries::CalcBarBounds(int ValueIndex) {
  TRect r;
  // A handler supplies the whole rectangle, and none of the steps below adjusts it.
  if (OnCalcBounds) {
    OnCalcBounds(this, ValueIndex, r);
    return r;
  }
  const bool pen = FPen->GetVisible();
  const int w = pen ? std::max(1, FPen->GetWidth()) : 0;
  r.Left = CalcXPos(ValueIndex);
  r.Right = r.Left + IBarSize + 1;
  // The right edge comes from the start of the bar to the right, so rounding leaves no gap. On an
  // inverted axis that bar is the previous point. The outermost bar has no neighbour and uses its
  // own thickness.
  if (Touching(FBarWidthPercent, FCustomBarSize, FMultiBar)) {
    const int last = Count() - 1;
    if (FGetHorizAxis->GetInverted())
      r.Right = ValueIndex > 0 ? CalcXPos(ValueIndex - 1) : r.Left + IBarSize + w;
    else
      r.Right =
          ValueIndex < last ? CalcXPos(ValueIndex + 1) + 1 - w / 2 : r.Left + IBarSize + 1 - w / 2;
  }
  // Top is the value end and Bottom the origin, whichever is higher on the screen. A bar hanging
  // below its origin therefore has Top greater than Bottom, and callers that need an ordered
  // rectangle must sort it.
  r.Top = CalcYPos(ValueIndex);
  r.Bottom = GetOriginPos(ValueIndex);
  // With no pen to cover the border, the rectangle grows by a pixel at the edge with the larger
  // coordinate, which is Top for a bar that hangs down.
  if (!pen) {
    if (r.Bottom > r.Top)
      ++r.Bottom;
    else
      ++r.Top;
    ++r.Right;
  }
  return r;
}

TRect THorizBarSeries::CalcBarBounds(int ValueIndex) {
  TRect r;
  if (OnCalcBounds) {
    OnCalcBounds(this, ValueIndex, r);
    return r;
  }
  const bool pen = FPen->GetVisible();
  const int w = pen ? FPen->GetWidth() : 0;
  r.Top = CalcYPos(ValueIndex);
  r.Bottom = r.Top + IBarSize - 1;
  if (Touching(FBarWidthPercent, FCustomBarSize, FMultiBar)) {
    const int last = Count() - 1;
    // Pixels count downwards while values grow upwards, so the bar below is the previous point, or
    // the next one on an inverted axis. This is the reverse of the test in TBarSeries.
    if (FGetVertAxis->GetInverted())
      r.Bottom = ValueIndex < last ? CalcYPos(ValueIndex + 1) : r.Top + IBarSize - w;
    else
      r.Bottom = ValueIndex > 0 ? CalcYPos(ValueIndex - 1) : r.Top + IBarSize - w;
  }
  r.Right = CalcXPos(ValueIndex);
  r.Left = GetOriginPos(ValueIndex);
  if (!pen) {
    if (r.Right > r.Left) {
      ++r.Right;
    } else {
      // In a leftward bar Left holds the origin and is the larger coordinate, so both steps widen
      // the bar.
      ++r.Left;
      --r.Right;
    }
    ++r.Bottom;
  }
  return r;
}

// ---------------- value ranges ----------------

double TCustomBarSeries::MaxMandatoryValue(double Value) {
  // The percentage axis goes up to 100, or only to 0 when this series' own values add up to less
  // than zero.
  if (FMultiBar == mbStacked100) return MandatoryValueList->Total() < 0 ? 0 : 100;
  double result = Value;
  // Stacked bars reach higher than their values, so the highest bar end counts. Each series looks
  // only at its own bars.
  if (FMultiBar == mbStacked || FMultiBar == mbSelfStack)
    for (int i = 0; i < Count(); ++i)
      result = std::max(result, PointOrigin(i, false) + MandatoryValueList->GetValue(i));
  // Keeps the origin within the range, so that the foot of the bars is on the axis.
  if (FUseOrigin && result < FOrigin) result = FOrigin;
  return result;
}

double TCustomBarSeries::MinMandatoryValue(double Value) {
  double result = Value;
  if (FMultiBar == mbStacked100) {
    result = 0;
    for (int i = 0; i < Count(); ++i) {
      const double total = PointOrigin(i, true);
      // Categories whose total is zero have no percentage and are skipped. A value of -10 stacked
      // with 30 has the total 40 and so reaches -25.
      if (total != 0)
        result = std::min(result,
                          (PointOrigin(i, false) + MandatoryValueList->GetValue(i)) * 100 / total);
    }
  } else if (FMultiBar == mbStacked || FMultiBar == mbSelfStack) {
    for (int i = 0; i < Count(); ++i)
      result = std::min(result, PointOrigin(i, false) + MandatoryValueList->GetValue(i));
  }
  // The counterpart of the test in MaxMandatoryValue; it applies to percentages as well.
  if (FUseOrigin && result > FOrigin) result = FOrigin;
  return result;
}

double TBarSeries::MaxYValue() { return MaxMandatoryValue(TChartSeries::MaxYValue()); }
double TBarSeries::MinYValue() { return MinMandatoryValue(TChartSeries::MinYValue()); }

double TBarSeries::MaxXValue() {
  // The last category in the continued numbering: 7 earlier points and 3 of its own give 9.
  // IPreviousCount comes from DoBeforeDrawChart.
  if (FMultiBar == mbSideAll) return IPreviousCount + Count() - 1;
  // All points of a self-stack stand in one category, so maximum and minimum are the same
  // position.
  if (FMultiBar == mbSelfStack) return SelfStackPosition();
  return TChartSeries::MaxXValue();
}

double TBarSeries::MinXValue() {
  return FMultiBar == mbSelfStack ? SelfStackPosition() : TChartSeries::MinXValue();
}

// In horizontal bars X carries the values, so the two pairs of range methods change places
// compared with TBarSeries.
double THorizBarSeries::MaxXValue() { return MaxMandatoryValue(TChartSeries::MaxXValue()); }
double THorizBarSeries::MinXValue() { return MinMandatoryValue(TChartSeries::MinXValue()); }

double THorizBarSeries::MaxYValue() {
  if (FMultiBar == mbSideAll) return IPreviousCount + Count() - 1;
  if (FMultiBar == mbSelfStack) return SelfStackPosition();
  return TChartSeries::MaxYValue();
}

double THorizBarSeries::MinYValue() {
  return FMultiBar == mbSelfStack ? SelfStackPosition() : TChartSeries::MinYValue();
}

// ---------------- margins ----------------

void TCustomBarSeries::ApplyValueMargins(int& LowMargin, int& HighMargin, int MarkIndex,
                                         double MinValue, double MaxValue, bool Inverted) {
  // Marks placed on the bars need no room outside them.
  int m = FMarksOnBar ? 0 : CalcMarkLength(MarkIndex);
  // A thick border also reaches beyond the bar's end: a width of 3 asks for 2 + 2 = 4 pixels, if
  // the marks do not already need more.
  if (FPen->GetVisible()) m = std::max(m, PlotRound(FPen->GetWidth() * 0.5) + 2);
  if (m <= 0) return;
  ++m;
  // Room is made only on the sides that bars grow towards, so data on both sides of the origin
  // widens both. An inverted axis swaps the two ends of the plot.
  if (FUseOrigin && MinValue < FOrigin) (Inverted ? HighMargin : LowMargin) += m;
  if (!FUseOrigin || MaxValue > FOrigin) (Inverted ? LowMargin : HighMargin) += m;
}

void TBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TChartSeries::CalcHorizMargins(LeftMargin, RightMargin);
  InternalApplyBarMargin(LeftMargin, RightMargin);
}

void TBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TChartSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  if (Count() == 0) return;
  // Bottom is the low end of a vertical axis, hence the order of the arguments. Any index serves
  // for the mark, since its height does not depend on the point.
  ApplyValueMargins(BottomMargin, TopMargin, 0, YValues()->MinValue(), YValues()->MaxValue(),
                    FGetVertAxis->GetInverted());
}

void THorizBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TChartSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  InternalApplyBarMargin(TopMargin, BottomMargin);
}

void THorizBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TChartSeries::CalcHorizMargins(LeftMargin, RightMargin);
  if (Count() == 0) return;
  // Mark widths differ from point to point, and -1 makes InternalCalcMarkLength return the widest.
  ApplyValueMargins(LeftMargin, RightMargin, -1, XValues()->MinValue(), XValues()->MaxValue(),
                    FGetHorizAxis->GetInverted());
}

// ---------------- visible range ----------------

bool TCustomBarSeries::IsPointInChartRect(int ValueIndex) const {
  TCustomAxisPanel* chart = Chart();
  if (!chart) return false;
  // The rectangle is put in order first, because bars on the far side of the origin come with
  // their edges swapped. The const_cast is needed as CalcBarBounds is not const.
  const TRect r = OrientRectangle(const_cast<TCustomBarSeries*>(this)->CalcBarBounds(ValueIndex));
  const TRect& c = chart->ChartRect;
  // The comparisons are strict, so a bar that merely touches the edge of the chart does not count
  // as inside.
  return std::max(r.Left, c.Left) < std::min(r.Right, c.Right) &&
         std::max(r.Top, c.Top) < std::min(r.Bottom, c.Bottom);
}

void TCustomBarSeries::CalcFirstLastVisibleIndex() {
  if (FMultiBar == mbSelfStack) {
    // An empty series gets -1 for both indexes, as Count() - 1 is then -1 too.
    FFirstVisibleIndex = Count() > 0 ? 0 : -1;
    FLastVisibleIndex = Count() - 1;
    return;
  }
  TCustomAxisPanel* chart = Chart();
  if (chart && chart->GetMaxPointsPerPage() == 1) {
    // Pages count from 1 and points from 0, so page 3 shows point 2. A series too short for the
    // page shows nothing.
    const int index = chart->GetPage() - 1;
    FFirstVisibleIndex = FLastVisibleIndex = index < Count() ? index : -1;
    return;
  }
  TChartSeries::CalcFirstLastVisibleIndex();
  // The range is widened only without paging, as a bar can reach into view while its category lies
  // just outside; a page keeps exactly its own points.
  if (!chart || FFirstVisibleIndex == -1 || chart->GetMaxPointsPerPage() != 0) return;
  WidenVisibleIndexes();
}

// ---------------- depth ----------------

void TCustomBarSeries::CalcZOrder() {
  TCustomAxisPanel* chart = Chart();
  if (chart && FMultiBar != mbNone)
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries* s = chart->GetSeries(i);
      // Only earlier series are asked, so the first of the class takes a new depth row and the
      // others join it. This relies on the series being handled in chart order.
      if (s == this) break;
      if (s->GetActive() && s->ClassType() == ClassType()) {
        IZOrder = s->GetZOrder();
        return;
      }
    }
  TChartSeries::CalcZOrder();
}

void TCustomBarSeries::CalcDepthPositions() {
  TChartSeries::CalcDepthPositions();
  // At 0 percent the full depth is kept.
  if (FDepthPercent == 0) return;
  // Half of the removed depth comes off each side, keeping the bar centred in its row: 50 percent
  // of a depth of 100 takes 25 from the front and 25 from the back.
  const int d = PlotRound((100 - FDepthPercent) * (EndZ - StartZ) * 0.005);
  StartZ += d;
  EndZ -= d;
}

bool TCustomBarSeries::MoreSameZOrder() const {
  if (FMultiBar == mbSideAll || FMultiBar == mbSelfStack) return false;
  return TChartSeries::MoreSameZOrder();
}

// ---------------- draw order ----------------

std::vector<int> TCustomBarSeries::SortDrawSeries(int A, int B, int C) {
  if (!IsStacked(FMultiBar)) return TChartSeries::SortDrawSeries(A, B, C);
  TCustomAxisPanel* chart = Chart();
  std::vector<int> result;
  if (!chart) return result;
  auto groupOf = [&](int Index) {
    auto* s = dynamic_cast<TCustomBarSeries*>(chart->GetSeries(Index));
    // Series that are not bars count as group -1, which keeps them out of the default group 0.
    return s ? s->FStackGroup : -1;
  };
  for (int t = A; t < B; ++t) {
    TChartSeries* s = chart->GetSeries(t);
    // A series without a point at index C has nothing to draw in this category.
    if (!s->GetActive() || s->Count() <= C) continue;
    auto* bar = dynamic_cast<TCustomBarSeries*>(s);
    if (!bar) {
      result.push_back(t);
      continue;
    }
    const int group = bar->FStackGroup;
    auto sameGroup = [&](int Index) { return groupOf(Index) == group; };
    // Within a group, negative bars end up in reverse chart order, followed by the others in chart
    // order. Values 3, -2, 4 build up as 0, then 1 0, then 1 0 2. Converting the reverse iterator
    // with base() gives the place just after the last member found.
    if (bar->MandatoryValueList->GetValue(C) >= FOrigin) {
      auto it = std::find_if(result.rbegin(), result.rend(), sameGroup);
      result.insert(it == result.rend() ? result.end() : it.base(), t);
    } else {
      // If the group has no member yet, the search returns end() and the series is simply
      // appended.
      auto it = std::find_if(result.begin(), result.end(), sameGroup);
      result.insert(it, t);
    }
  }
  return result;
}

std::vector<int> TCustomBarSeries::SortDrawPoints(int First, int Last, bool Ascending) {
  if (FMultiBar != mbSelfStack) return {};
  std::vector<int> positive, negative;
  auto put = [&](double Value, int Index) {
    auto& list = Value >= FOrigin ? positive : negative;
    // Several series can bring in the same point index, which may be drawn only once per list.
    if (std::find(list.begin(), list.end(), Index) == list.end()) list.push_back(Index);
  };
  TCustomAxisPanel* chart = Chart();
  for (int i = First; i <= Last; ++i) {
    // Ascending, or without a chart, only this series' points are sorted; otherwise those of all
    // active series in the same depth row take part.
    if (Ascending || !chart) {
      if (i < Count()) put(MandatoryValueList->GetValue(i), i);
      continue;
    }
    for (int k = 0; k < chart->SeriesCount(); ++k) {
      TChartSeries* s = chart->GetSeries(k);
      if (s->GetActive() && s->GetZOrder() == GetZOrder() && s->Count() > i)
        put(s->MandatoryValueList->GetValue(i), i);
    }
  }
  std::vector<int> result;
  const bool inverted = NotMandatoryAxis() && NotMandatoryAxis()->GetInverted();
  // One side is listed from its outermost point inwards, then the other outwards. Values 3, -2, 4,
  // -1 give the order 3, 1, 0, 2, and on an inverted category axis 2, 0, 1, 3.
  const auto& backwards = inverted ? positive : negative;
  const auto& forwards = inverted ? negative : positive;
  result.assign(backwards.rbegin(), backwards.rend());
  result.insert(result.end(), forwards.begin(), forwards.end());
  return result;
}

bool TCustomBarSeries::DrawSeriesAscending() const {
  bool result = TChartSeries::DrawSeriesAscending();
  TCustomAxisPanel* chart = Chart();
  if (!chart || (FMultiBar != mbSideAll && FMultiBar != mbSelfStack)) return result;
  // Each condition turns the order round once, so two that hold together cancel out. The rotation
  // ranges do not overlap and count as one turn at most.
  if (NotMandatoryAxis()->GetInverted()) result = !result;
  if (chart->GetDepthAxis() && chart->GetDepthAxis()->GetInverted()) result = !result;
  if (RotationWithin(chart, 0, 90) || RotationWithin(chart, 180, 270)) result = !result;
  return result;
}

bool THorizBarSeries::DrawSeriesAscending() const {
  const bool result = TCustomBarSeries::DrawSeriesAscending();
  TCustomAxisPanel* chart = Chart();
  if (!chart || (FMultiBar != mbSideAll && FMultiBar != mbSelfStack)) return result;
  // Comes on top of the turns already made: at a rotation of 45 the inherited method has turned
  // the order and this turns it back, while at 120 only this one applies.
  return RotationWithin(chart, 0, 180) ? !result : result;
}

bool TCustomBarSeries::DrawValuesForward() const {
  // The points are drawn in the direction the stack grows, which reverses with the value axis.
  if (FMultiBar == mbSelfStack) return !MandatoryAxis()->GetInverted();
  return TChartSeries::DrawValuesForward();
}

bool THorizBarSeries::DrawValuesForward() const {
  const bool result = TCustomBarSeries::DrawValuesForward();
  if (FMultiBar == mbSelfStack && Chart() && RotationWithin(Chart(), 0, 180)) return !result;
  return result;
}

bool TBarSeries::DrawSeriesForward(int ValueIndex) const {
  switch (FMultiBar) {
    case mbSelfStack: {
      // Bars above the origin and bars below it grow in opposite directions, so the answer depends
      // on the point.
      const bool above = MandatoryValueList->GetValue(ValueIndex) >= FOrigin;
      return FGetVertAxis->GetInverted() ? !above : above;
    }
    case mbStacked:
    case mbStacked100:
      return !MandatoryAxis()->GetInverted();
    default:
      return TChartSeries::DrawSeriesForward(ValueIndex);
  }
}

bool THorizBarSeries::DrawSeriesForward(int ValueIndex) const {
  const bool inherited = TChartSeries::DrawSeriesForward(ValueIndex);
  bool result;
  switch (FMultiBar) {
    case mbNone:
      return inherited;
    case mbSide:
    case mbSideAll:
      return false;
    case mbSelfStack:
      result = MandatoryValueList->GetValue(ValueIndex) >= 0;
      if (FGetHorizAxis->GetInverted()) result = !result;
      break;
    default:
      result = !FGetHorizAxis->GetInverted();
      break;
  }
  // The inherited answer acts as a switch: when it is false, the order found for the stack is
  // reversed.
  return inherited ? result : !result;
}

bool THorizBarSeries::InvertedLegend() const {
  // Horizontal bars are laid out from the bottom upwards, so the legend is reversed to match
  // unless the axis is inverted. A missing axis counts as not inverted.
  return !(FGetVertAxis && FGetVertAxis->GetInverted());
}

// ---------------- marks ----------------

int TCustomBarSeries::CalcMarkLength(int ValueIndex) {
  if (Count() == 0 || !HasMarks() || !GetMarks()->GetVisible()) return 0;
  TSeriesMarks* marks = GetMarks();
  // The font goes onto the canvas first, because InternalCalcMarkLength measures text with it.
  if (TCustomAxisPanel* chart = Chart()) chart->GetCanvas()->AssignFont(marks->GetFont());
  int result = InternalCalcMarkLength(ValueIndex) + marks->GetCallout()->GetLength();
  // The frame is counted on both sides: a text of 13, a callout of 20 and a pen of 1 make 35
  // pixels.
  if (marks->GetPen()->GetVisible()) result += 2 * marks->GetPen()->GetWidth();
  return result;
}

int TBarSeries::InternalCalcMarkLength(int ValueIndex) {
  (void)ValueIndex;
  TCustomAxisPanel* chart = Chart();
  // One line of text is measured, whatever the mark of the point says.
  return chart ? chart->GetCanvas()->TextHeight("W") : 0;
}

int THorizBarSeries::InternalCalcMarkLength(int ValueIndex) {
  // Here -1 is not a point but a request for the widest mark; CalcHorizMargins uses it.
  if (ValueIndex == -1) return MaxMarkWidth();
  TCustomAxisPanel* chart = Chart();
  return chart ? chart->GetCanvas()->TextWidth(GetMarkText(ValueIndex)) : 0;
}

void TCustomBarSeries::DrawMark(int ValueIndex, const std::string& Text,
                                TSeriesMarkPosition& Position) {
  TSeriesMarks* marks = GetMarks();
  if (!FMarksOnBar) {
    TChartSeries::DrawMark(ValueIndex, Text, Position);
    return;
  }
  // Switched off and back without telling the chart, which would paint
  // again for every mark.
  TAutomaticText* automatic = marks->GetAutomatic();
  TAutomaticText saved;
  saved.Assign(automatic);
  TAutomaticText fixed;
  fixed.Assign(automatic);
  // Only Move differs from the series' own settings, so the mark stays where the bar placed it
  // while the rest of the automatic handling goes on.
  fixed.SetMove(false);
  automatic->Assign(&fixed);
  TChartSeries::DrawMark(ValueIndex, Text, Position);
  automatic->Assign(&saved);
}

namespace {

// The room kept between a mark and the bar's end when the marks sit on
// the bar: their margins at the given angle, or half the box height.
int MarkInset(TSeriesMarks* Marks, TSeriesMarkPosition& P, int LeftAngle, int RightAngle,
              bool Vertical) {
  // Last() is read below, so for transparent marks the margins are worked out for this mark's size
  // first.
  if (Marks->GetTransparent())
    Marks->GetMargins()->Calculate(P.Width, P.Height, 4 * Marks->GetFont()->GetSize());
  const int angle = Marks->GetAngle();
  int e = 0;
  if (angle == LeftAngle) e = Marks->GetMargins()->Last().Left;
  if (angle == RightAngle) e = Marks->GetMargins()->Last().Right;
  if (!Vertical) return e;
  if (angle == 0 || angle == 360) return P.Height / 2;
  // The box is placed by its unrotated height but a turned text extends by its width. For 40 by 16
  // the correction is 12 pixels.
  return e + (P.Width - P.Height) / 2;
}

}  // namespace

void TBarSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  TSeriesMarks* marks = GetMarks();
  TMarksCallout* callout = marks->GetCallout();
  const int h = IBarSize / 2;
  int d = callout->GetLength() + callout->GetDistance();
  if (FMarksOnBar) {
    marks->GetArrow()->SetVisible(false);
    // The position comes from the bar's left side; half the thickness brings the mark to its
    // middle.
    Position.LeftTop.X += h;
    const TRect r = CalcBarBounds(ValueIndex);
    const bool inverted = FGetVertAxis->GetInverted();
    if (FMarksLocation == mlCenter) {
      const int angle = marks->GetAngle();
      // A text turned by a quarter extends vertically by its width. A bar from 100 to 200 with an
      // extent of 20 puts the mark's top at 140.
      const int extent = angle == 90 || angle == 270 ? Position.Width : Position.Height;
      Position.LeftTop.Y = r.Top + (r.Bottom - r.Top) / 2 - extent / 2;
    } else {
      const int e = MarkInset(marks, Position, 90, 270, true);
      // End means just inside the value end and start just inside the origin. On an inverted axis
      // the bar hangs down, so the inset goes to the other side of each edge.
      if (FMarksLocation == mlEnd)
        Position.LeftTop.Y = inverted ? r.Top - e - Position.Height : r.Top + e;
      else
        Position.LeftTop.Y = inverted ? r.Bottom + e : r.Bottom - e - Position.Height;
    }
  } else {
    // The origin lies above the arrow, so the bar hangs down and its mark belongs below it. With d
    // = 25 and a height of 16, d becomes -41, and subtracting it moves the mark down by 41.
    if (GetOriginPos(ValueIndex) < Position.ArrowFrom.Y) {
      d = -d - Position.Height;
      Position.ArrowFrom.Y += callout->GetDistance();
    } else {
      Position.ArrowFrom.Y -= callout->GetDistance();
    }
    Position.LeftTop.X += h;
    Position.ArrowTo.X += h;
    Position.ArrowFrom.X += h;
    Position.LeftTop.Y -= d;
    Position.ArrowTo.Y -= d;
  }
  TCustomBarSeries::DrawMark(ValueIndex, Text, Position);
}

void THorizBarSeries::DrawMark(int ValueIndex, const std::string& Text,
                               TSeriesMarkPosition& Position) {
  TSeriesMarks* marks = GetMarks();
  TMarksCallout* callout = marks->GetCallout();
  const int h = IBarSize / 2;
  int d = callout->GetLength() + callout->GetDistance();
  if (FMarksOnBar) {
    marks->GetArrow()->SetVisible(false);
    Position.LeftTop.Y += h + Position.Height / 2;
    const TRect r = CalcBarBounds(ValueIndex);
    const bool inverted = FGetHorizAxis->GetInverted();
    if (FMarksLocation == mlCenter) {
      Position.LeftTop.X = (r.Left + r.Right) / 2 - Position.Width / 2;
    } else {
      int e = MarkInset(marks, Position, 0, 180, false);
      // A full turn is the same as 0, which MarkInset does not match by itself.
      if (marks->GetAngle() == 360) e = marks->GetMargins()->Last().Left;
      if (FMarksLocation == mlEnd)
        Position.LeftTop.X = inverted ? r.Right + e : r.Right - e - Position.Width;
      else
        Position.LeftTop.X = inverted ? r.Left - e - Position.Width : r.Left + e;
    }
  } else {
    const bool leftwards = Position.ArrowFrom.X < GetOriginPos(ValueIndex);
    // The mark of a leftward bar has to clear its own width as well: 25 with a width of 40 becomes
    // -65.
    if (leftwards) d = -d - Position.Width;
    Position.LeftTop.X += d + Position.Width / 2;
    Position.LeftTop.Y += h + Position.Height / 2;
    Position.ArrowTo.X += d;
    Position.ArrowTo.Y += h;
    Position.ArrowFrom.Y += h;
    Position.ArrowFrom.X += leftwards ? -callout->GetDistance() : callout->GetDistance();
  }
  TCustomBarSeries::DrawMark(ValueIndex, Text, Position);
}

void TBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  TChartSeries::CalcSelectionPos(ValueIndex, X, Y);
  // The inherited position is the bar's side, as CalcXPos returns it; the selection belongs in the
  // middle.
  X += IBarSize / 2;
}

void THorizBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  TChartSeries::CalcSelectionPos(ValueIndex, X, Y);
  // Horizontal bars have their thickness along Y, so Y is the coordinate to centre.
  Y += IBarSize / 2;
}
