// The limits of an axis from the series on it, and the paging state.

#include <algorithm>

#include "chart/AxisPanel.h"
#include "chart/ChartException.h"
#include "chart/PlotConst.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// Keeps the smaller (IsMin) or larger value, the first one taken as it is.
struct TCombined {
  bool IsMin;
  // While this is true the 0 in Value does not compete with real data: the minimum of 5 and 8 is
  // 5, not 0. If nothing is taken, that 0 is the result.
  bool Empty = true;
  double Value = 0;
  void Take(double V) {
    if (Empty || (IsMin && V < Value) || (!IsMin && V > Value)) {
      Value = V;
      Empty = false;
    }
  }
};

}  // namespace

// S is on Axis in the asked direction.
bool TCustomAxisPanel::SeriesOnAxis(TChartSeries* S, TChartAxis* Axis, bool IsX) const {
  // A series set to both axes counts for whichever one is asked about; otherwise its axis in use
  // has to match.
  if (IsX) return S->GetHorizAxis() == aBothHorizAxis || S->GetHorizAxisInUse() == Axis;
  return S->GetVertAxis() == aBothVertAxis || S->GetVertAxisInUse() == Axis;
}

double TCustomAxisPanel::InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const {
  TCombined result{IsMin};
  if (Axis->IsDepthAxis()) {
    auto* depth = dynamic_cast<TChartDepthAxis*>(Axis);
    // Half a unit on either side centres each title in its slot: FMaxZOrder 2 gives -0.5 to 2.5,
    // three slots around 0, 1 and 2.
    if (depth && depth->GetLabelsAsSeriesTitles() && Axis->CalcLabelStyle() != talValue)
      return IsMin ? -0.5 : FMaxZOrder + 0.5;
    for (TChartSeries* s : FSeriesList->Items())
      if (s->GetActive()) result.Take(IsMin ? s->MinZValue() : s->MaxZValue());
    return result.Value;
  }
  TChartSeries* axisSeries = GetAxisSeries(Axis);
  // Paging applies along the direction in which the points follow each other, X when YMandatory is
  // set and Y otherwise. The other axis goes on to the loop below.
  const bool paged = !axisSeries || (axisSeries->YMandatory ? IsX : !IsX);
  const int perPage = FPage->GetMaxPointsPerPage();
  if (perPage > 0 && paged) return PageMinMax(Axis, IsMin, IsX);

  const bool pageScale = perPage > 0 && FPage->GetAutoScale();
  // With no active series on the axis the inactive ones are used, so the axis keeps limits that
  // fit its data.
  const bool noActive = NoActiveSeries(Axis);
  for (TChartSeries* s : FSeriesList->Items()) {
    if (!(s->GetActive() || noActive) || s->Count() == 0 || s->INoAxisMinMax) continue;
    if (!SeriesOnAxis(s, Axis, IsX)) continue;
    TChartValueList* list = IsX ? s->XValues() : s->YValues();
    if (!pageScale) {
      result.Take(IsMin ? (IsX ? s->MinXValue() : s->MinYValue())
                        : (IsX ? s->MaxXValue() : s->MaxYValue()));
      continue;
    }
    const int first = FPage->FirstValueIndex();
    if (first >= s->Count()) continue;
    // The end is exclusive and cut to the series: a page of 10 starting at 20 in a series of 25
    // points reads 20 to 24.
    const int last = std::min(first + perPage, s->Count());
    for (int i = first; i < last; ++i) result.Take(list->GetValue(i));
  }
  return result.Value;
}

// The values of the current page of the axis' series with the most points.
double TCustomAxisPanel::PageMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const {
  TChartSeries* s = GetAxisSeriesMaxPoints(Axis);
  if (!s || s->Count() == 0) return 0;
  const int perPage = FPage->GetMaxPointsPerPage();
  // The page the series itself draws: a page beyond its points (after a
  // delete) falls back to the last full page, as the series does.
  int first = 0, last = 0;
  s->CalcFirstLastPage(first, last);
  TChartValueList* list = IsX ? s->XValues() : s->YValues();
  // Only the two ends of the page are read, so the values must be in ascending order for them to
  // be the limits.
  const double a = list->GetValue(first);
  if (IsMin) return a;
  const double b = list->GetValue(last);
  const int n = last - first + 1;
  // Stretches a short last page to the width of a full one. With 10 per page and 4 points from 20
  // to 23 the maximum is 20 + 10 * 3 / 4 = 27.5; a single point at 20 gives 30.
  if (FPage->GetScaleLastPage() || n >= perPage) return b;
  if (b == a) return a + double(perPage) / n;
  return a + perPage * (b - a) / n;
}

// ---------------- paging ----------------

const TClassInfo* TChartPage::Class() {
  static const TClassInfo* info =
      TClassDecl<TChartPage>("TChartPage", TPersistent::Class())
          .Prop("AutoScale", &TChartPage::GetAutoScale, &TChartPage::SetAutoScale)
          .Default(0)
          .Prop("Current", &TChartPage::GetCurrent, &TChartPage::SetCurrent)
          .Default(1)
          .Prop("MaxPointsPerPage", &TChartPage::GetMaxPointsPerPage,
                &TChartPage::SetMaxPointsPerPage)
          .Default(0)
          .Prop("ScaleLastPage", &TChartPage::GetScaleLastPage, &TChartPage::SetScaleLastPage)
          .Default(1);
  return info;
}

void TChartPage::Assign(TPersistent* Source) {
  auto* p = dynamic_cast<TChartPage*>(Source);
  if (!p) return TPersistent::Assign(Source);
  // Copies the fields directly, so neither the page events nor the clamping of SetCurrent take
  // part.
  FAutoScale = p->FAutoScale;
  FCurrent = p->FCurrent;
  FPointsPerPage = p->FPointsPerPage;
  FScaleLastPage = p->FScaleLastPage;
}

void TChartPage::SetAutoScale(bool Value) { IParent->SetBooleanProperty(FAutoScale, Value); }

void TChartPage::SetScaleLastPage(bool Value) {
  IParent->SetBooleanProperty(FScaleLastPage, Value);
}

// Counts pages by the longest active series on the axis, rounding up: 25 points at 10 per page
// give 3, and 20 give 2. FPointsPerPage must be above 0, which Count checks before calling.
int TChartPage::AxisPages(TChartAxis* Axis) const {
  int n = 0;
  for (TChartSeries* s : IParent->GetSeriesList()->Items())
    if (s->GetActive() && s->AssociatedToAxis(Axis)) n = std::max(n, s->Count());
  if (n <= 0) return 1;
  return n / FPointsPerPage + (n % FPointsPerPage != 0 ? 1 : 0);
}

int TChartPage::Count() const {
  if (FPointsPerPage <= 0 || IParent->SeriesCount() == 0) return 1;
  // The first series sets the direction for the whole chart, and the longer of its two parallel
  // axes wins.
  const bool yMandatory = IParent->GetSeries(0)->YMandatory;
  TChartAxis* a = yMandatory ? IParent->GetBottomAxis() : IParent->GetRightAxis();
  TChartAxis* b = yMandatory ? IParent->GetTopAxis() : IParent->GetLeftAxis();
  return std::max(AxisPages(a), AxisPages(b));
}

void TChartPage::SetCurrent(int Value) {
  const int count = Count();
  // Count is at least 1, so the result lies between 1 and the last page: with 3 pages, 9 becomes 3
  // and 0 becomes 1. An unchanged page sends no events.
  if (Value > count) Value = count;
  if (Value <= 0) Value = 1;
  if (Value == FCurrent) return;
  IParent->SetIntegerProperty(FCurrent, Value);
  IParent->BroadcastPlotEventClass(PlotEventOf<TChartChangePage>);
  if (IParent->OnPageChange) IParent->OnPageChange(this);
}

void TChartPage::SetMaxPointsPerPage(int Value) {
  if (Value < 0) throw ChartException(PlotMsg_MaxPointsPerPage);
  IParent->SetIntegerProperty(FPointsPerPage, Value);
  // Needs the new page size already stored. The current page is pulled back directly, so
  // OnPageChange does not fire here; only the broadcast goes out.
  const int count = Count();
  if (FCurrent > count) FCurrent = count;
  IParent->BroadcastPlotEventClass(PlotEventOf<TChartChangePage>);
}

void TChartPage::NextPage() {
  // A page size of 0 means paging is off, so stepping does nothing.
  if (FPointsPerPage > 0 && FCurrent < Count()) SetCurrent(FCurrent + 1);
}

void TChartPage::PreviousPage() {
  if (FPointsPerPage > 0 && FCurrent > 1) SetCurrent(FCurrent - 1);
}
