// Where a series' points land on its axes, which of them are visible and
// in which order they are drawn, the series' place in depth, and what the
// mouse finds on it.

#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/ChartSeries.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotHover.h"
#include "chart/PlotView3D.h"
#include "chart/PlotVisualBlock.h"
#include "chart/SeriesMarks.h"

// ---------------- positions ----------------

int TChartSeries::CalcXPos(int ValueIndex) const {
  // Positions come from the axes without a null check, so both axes must be assigned before any of
  // these conversions is called.
  return FGetHorizAxis->CalcXPosValue(GetxValue(ValueIndex));
}
int TChartSeries::CalcYPos(int ValueIndex) const {
  return FGetVertAxis->CalcYPosValue(GetyValue(ValueIndex));
}
int TChartSeries::CalcXPosValue(double Value) const { return FGetHorizAxis->CalcXPosValue(Value); }
int TChartSeries::CalcYPosValue(double Value) const { return FGetVertAxis->CalcYPosValue(Value); }
// Converts along the axis that carries the series' values: vertical when YMandatory is set,
// horizontal otherwise.
int TChartSeries::CalcPosValue(double Value) const {
  return YMandatory ? CalcYPosValue(Value) : CalcXPosValue(Value);
}
int TChartSeries::CalcXSizeValue(double Value) const { return FGetHorizAxis->CalcSizeValue(Value); }
int TChartSeries::CalcYSizeValue(double Value) const { return FGetVertAxis->CalcSizeValue(Value); }
double TChartSeries::XScreenToValue(int Pixel) const { return FGetHorizAxis->CalcPosPoint(Pixel); }
double TChartSeries::YScreenToValue(int Pixel) const { return FGetVertAxis->CalcPosPoint(Pixel); }
std::string TChartSeries::XValueToText(double Value) const {
  return FGetHorizAxis->LabelValue(Value);
}
std::string TChartSeries::YValueToText(double Value) const {
  return FGetVertAxis->LabelValue(Value);
}

void TChartSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  X = CalcXPos(ValueIndex);
  Y = CalcYPos(ValueIndex);
}

// All four edges count as inside. The series must belong to a chart, because the rectangle is read
// from it.
bool TChartSeries::IsPointInChartRect(int ValueIndex) const {
  const TRect& r = AxisPanelOf(this)->ChartRect;
  const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// Without a chart both results are 0, which a caller cannot tell apart from a real position at 0.
void TChartSeries::GetCursorValues(double& X, double& Y) const {
  X = 0;
  Y = 0;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return;
  const TPoint p = chart->GetCursorPos();
  X = FGetHorizAxis->CalcPosPoint(p.X);
  Y = FGetVertAxis->CalcPosPoint(p.Y);
}

int TChartSeries::GetCursorValueIndex() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // Goes through the TPoint overload of Clicked, so a hit also sets IClickedPart.
  return chart ? Clicked(chart->GetCursorPos()) : -1;
}

// ---------------- visible points ----------------

void TChartSeries::CalcFirstLastVisibleIndex() {
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  if (Count() == 0) return;
  const int L = Count() - 1;
  TChartValueList* list = NotMandatoryValueList;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // The edge scans below rely on sorted values. An unordered list, a series without a chart or
  // CalcVisiblePoints switched off therefore makes the whole series visible.
  if (!CalcVisiblePoints || list->GetOrder() == loNone || !chart) {
    FFirstVisibleIndex = 0;
    FLastVisibleIndex = L;
    return;
  }
  const TRect& r = chart->ChartRect;
  double vMin, vMax;
  if (YMandatory) {
    TChartAxis* a = FGetHorizAxis;
    // On an inverted axis the minimum lies at the right edge, so the two edges swap to keep vMin
    // the lower value.
    const bool inv = a->GetInverted();
    const int minOff = a->GetMinimumOffset(), maxOff = a->GetMaximumOffset();
    if (minOff == 0 && maxOff == 0) {
      vMin = a->CalcPosPoint(inv ? r.Right : r.Left);
      vMax = a->CalcPosPoint(inv ? r.Left : r.Right);
    } else {
      // The offsets move the limits inwards, with one pixel to spare: for a rectangle from 100 to
      // 500 with offsets 10 and 20, the limits are read at pixels 109 and 481.
      vMin = a->CalcPosPoint((inv ? r.Right : r.Left) + minOff - 1);
      vMax = a->CalcPosPoint((inv ? r.Left : r.Right) - maxOff + 1);
    }
  } else {
    TChartAxis* a = FGetVertAxis;
    const bool inv = a->GetInverted();
    const int minOff = a->GetMinimumOffset(), maxOff = a->GetMaximumOffset();
    if (minOff == 0 && maxOff == 0) {
      // Pixels grow downwards, so the minimum of an axis that is not inverted is at the bottom
      // edge.
      vMin = a->CalcPosPoint(inv ? r.Top : r.Bottom);
      vMax = a->CalcPosPoint(inv ? r.Bottom : r.Top);
    } else {
      vMin = a->CalcPosPoint((inv ? r.Top : r.Bottom) - maxOff);
      vMax = a->CalcPosPoint((inv ? r.Bottom : r.Top) + minOff);
    }
  }
  // Finds the first point not below vMin. When every point lies below it, the early return leaves
  // both indexes at -1.
  int first = 0;
  if (list->GetValue(0) <= vMin)
    while (list->GetValue(first) < vMin)
      if (++first > L) return;
  FFirstVisibleIndex = first;
  // With values 0 to 9, vMin 2.5 and vMax 5.5, first is 3 and the scan stops at 6.
  // DrawBetweenPoints keeps 6, so the line leading out of the chart is drawn; otherwise the step
  // back ends at 5.
  if (list->GetValue(L) > vMax) {
    // A point exactly at the edge is inside: the scan moves on to the first
    // point beyond it, which stays in the range with DrawBetweenPoints.
    int last = first;
    while (last < L && list->GetValue(last) <= vMax) ++last;
    if (!DrawBetweenPoints)
      while (last > 0 && list->GetValue(last) > vMax) --last;
    FLastVisibleIndex = last;
  } else {
    FLastVisibleIndex = L;
  }
}

// Extends the range at both ends, first by neighbours whose pixel position is inside the chart,
// then by neighbours with the same value, so a group of equal values is not cut. With values 1, 2,
// 2, 3 and last at index 1, the second loop moves it to 2.
void TChartSeries::WidenVisibleIndexes() {
  TChartValueList* list = NotMandatoryValueList;
  // These are references, so the loops change the series' fields directly.
  int& last = FLastVisibleIndex;
  while (last + 1 < Count() && IsPointInChartRect(last + 1)) ++last;
  while (last + 1 < Count() && list->GetValue(last + 1) == list->GetValue(last)) ++last;
  int& first = FFirstVisibleIndex;
  while (first > 0 && IsPointInChartRect(first - 1)) --first;
  while (first > 0 && list->GetValue(first - 1) == list->GetValue(first)) --first;
}

int TChartSeries::VisibleCount() const {
  if (FFirstVisibleIndex == -1 || FLastVisibleIndex == -1) return 0;
  // A range covering the whole series is answered with Count(), without testing the values.
  if (FFirstVisibleIndex == 0 && FLastVisibleIndex == Count() - 1) return Count();
  auto within = [](TChartAxis* a, double v) {
    return v >= a->GetMinimum() && v <= a->GetMaximum();
  };
  int result = 0;
  // In an ordered series the visible range already limits one direction, so just the mandatory
  // values are tested against their axis. Without an order the range says nothing, and each point
  // is tested on both axes.
  if (NotMandatoryValueList->GetOrder() != loNone) {
    TChartAxis* axis = MandatoryAxis();
    for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i)
      if (within(axis, MandatoryValueList->GetValue(i))) ++result;
    return result;
  }
  for (int i = 0; i < Count(); ++i)
    if (within(FGetHorizAxis, GetxValue(i)) && within(FGetVertAxis, GetyValue(i))) ++result;
  return result;
}

// The displayed order follows the drawing direction: when points are drawn backwards, the last
// visible index is displayed first.
int TChartSeries::FirstDisplayedIndex() const {
  return DrawValuesForward() ? FFirstVisibleIndex : FLastVisibleIndex;
}

int TChartSeries::LastDisplayedIndex() const {
  return DrawValuesForward() ? FLastVisibleIndex : FFirstVisibleIndex;
}

// Both results are -1 for an empty series. Without a chart or a page size the single page covers
// all points.
void TChartSeries::CalcFirstLastPage(int& First, int& Last) const {
  First = -1;
  Last = -1;
  const int count = Count();
  if (count == 0) return;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  const int P = chart ? chart->GetMaxPointsPerPage() : 0;
  const int n = chart ? chart->GetPage() : 1;
  if (P <= 0) {
    First = 0;
    Last = count - 1;
    return;
  }
  // Pages count from 1: with 25 points and 10 per page, page 3 starts at 20. Its end would be 29,
  // beyond the series, so the remainder gives 20 + 5 - 1 = 24.
  First = P == 1 ? n - 1 : P * (n - 1);
  if (First >= count) First = P * std::max(0, count / P - 1);
  Last = First + P - 1;
  if (Last >= count) Last = First + count % P - 1;
}

// ---------------- drawing order ----------------

bool TChartSeries::DrawValuesForward() const {
  // A horizontal series runs along the vertical axis, so that axis decides and InvertedRotation
  // has no say.
  if (!YMandatory) return !FGetVertAxis->GetInverted();
  const bool forward = !FGetHorizAxis->GetInverted();
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // InvertedRotation reverses the direction once more, so together with an inverted horizontal
  // axis the points are drawn forward again.
  return chart && chart->InvertedRotation ? !forward : forward;
}

bool TChartSeries::DrawSeriesForward(int ValueIndex) const {
  (void)ValueIndex;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  return !(chart && chart->InvertedRotation);
}

// A flat canvas shows a view turned round (90 to 270 degrees) from behind,
// so the series go the other way in depth. An orthogonal view is never
// turned, whatever rotation its options keep, and a canvas that rotates
// fully orders depth itself.
bool TChartSeries::DrawSeriesAscending() const {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // Without a chart or a depth axis there is nothing to reverse, and ascending order is the
  // default.
  if (!chart || !chart->GetDepthAxis()) return true;
  const bool inverted = chart->GetDepthAxis()->GetInverted();
  TView3DOptions* view = chart->GetView3DOptions();
  const int rotation = view->GetRotation();
  const bool flat = !chart->GetCanvas() || !chart->GetCanvas()->GetSupportsFullRotation();
  // The range includes 90 but not 270. At 180 degrees on a flat canvas, a depth axis that is not
  // inverted gives descending order.
  if (chart->GetView3D() && flat && !view->GetOrthogonal() && rotation >= 90 && rotation < 270)
    return inverted;
  return !inverted;
}

void TChartSeries::DrawAllValues() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  TCanvas3D* canvas = chart ? chart->GetCanvas() : nullptr;
  // Each point is an entity with its visual block, unless the blocks come
  // from a template that cannot be copied for every point.
  TVisualsList* visuals = HasVisuals() ? Visuals() : nullptr;
  const bool entities =
      canvas && canvas->SupportsID &&
      !(visuals && visuals->GetTemplate() && !visuals->GetTemplate()->IsCloneable);
  const int first = FFirstVisibleIndex, last = FLastVisibleIndex;
  auto draw = [&](int index) {
    if (entities)
      canvas->BeginEntity(std::to_string(index), visuals ? visuals->GetVisual(index) : nullptr,
                          nullptr);
    // A chart handler replaces DrawValue for the point; it has to draw the point itself or call
    // back into the series.
    if (chart && chart->OnDrawValue)
      chart->OnDrawValue(this, index);
    else
      DrawValue(index);
    if (entities) canvas->EndEntity();
  };
  // Without visible points the loops must not run, as they would start at index -1.
  if (first == -1) return;
  // An empty result means that no special order is needed and plain index order applies. A sorted
  // order is also walked in reverse when the series draws backwards.
  const std::vector<int> order = SortDrawPoints(first, last, true);
  const bool forward = DrawValuesForward();
  if (!order.empty()) {
    if (forward)
      for (int index : order) draw(index);
    else
      for (auto it = order.rbegin(); it != order.rend(); ++it) draw(*it);
    return;
  }
  if (forward)
    for (int i = first; i <= last; ++i) draw(i);
  else
    for (int i = last; i >= first; --i) draw(i);
}

// The chart's tools hear of the event before the series' own handler runs; DoAfterDrawValues keeps
// the same order.
void TChartSeries::DoBeforeDrawValues() {
  BroadcastEvent(cteBeforeDrawSeries);
  if (BeforeDrawValues) BeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues() {
  BroadcastEvent(cteAfterDrawSeries);
  if (AfterDrawValues) AfterDrawValues(this);
}

void TChartSeries::BroadcastEvent(TChartToolEvent Event) {
  if (TCustomAxisPanel* chart = AxisPanelOf(this)) chart->BroadcastSeriesToolEvent(Event, this);
}

// ---------------- depth ----------------

void TChartSeries::CalcZOrder() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return;
  // A stored order of -1 means automatic: in 3D the series takes the next free plane, so a maximum
  // of 2 puts it on 3, and without 3D it stays on plane 0. The outcome depends on the order in
  // which the series are visited.
  if (FZOrder == -1) {
    if (chart->GetView3D()) {
      chart->SetMaxZOrder(chart->GetMaxZOrder() + 1);
      IZOrder = chart->GetMaxZOrder();
    } else {
      IZOrder = 0;
    }
    return;
  }
  // A fixed order takes no new plane but raises the maximum, so automatic series handled later go
  // behind it in the count.
  chart->SetMaxZOrder(std::max(chart->GetMaxZOrder(), GetZOrder()));
}

// Uses IZOrder, so CalcZOrder has to run first for automatic series. With plane 2 and a width of
// 10 the series spans 20 to 30 with its middle at 25; an FDepth of 4 makes that 20 to 24 and 22.
void TChartSeries::CalcDepthPositions() {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  const int depth = chart ? chart->FSeriesWidth3D : 0;
  StartZ = IZOrder * depth;
  EndZ = StartZ + (FDepth == -1 ? depth : FDepth);
  MiddleZ = (StartZ + EndZ) / 2;
  // The marks stand in the middle of the series' depth.
  if (FMarks) FMarks->SetZPosition(MiddleZ);
}

// Tells whether another active series shares this plane. Series with Z values of their own are
// left out, and with ApplyZOrder off the answer is false.
bool TChartSeries::MoreSameZOrder() const {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart || !chart->ApplyZOrder) return false;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (s != this && s->GetActive() && !s->HasZValues && s->GetZOrder() == GetZOrder()) return true;
  }
  return false;
}

bool TChartSeries::FirstInZOrder() const {
  if (!GetActive()) return false;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return true;
  // The list is scanned up to this series: an active one found earlier on the same plane takes the
  // first place.
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (s == this) return true;
    if (s->GetActive() && s->GetZOrder() == GetZOrder()) return false;
  }
  return true;
}

// ---------------- mouse ----------------

bool TChartSeries::CheckMouse(int X, int Y) {
  IClickedPart = scpNone;
  const bool tracking = FCursor != 0 || OnMouseEnter || OnMouseLeave;
  // Hit testing is skipped when neither a cursor, an enter or leave handler nor hovering needs it.
  if (!tracking && !HoverEnabled()) return false;
  int index = Clicked(X, Y);
  bool result = false;
  if (index == -1) {
    // A mark over no point hovers its point and keeps a series entered at a
    // point from being left, but is no point under the mouse: no enter, no
    // cursor.
    if (FMarks && FMarks->GetVisible()) index = FMarks->Clicked(X, Y);
    if (index == -1 && IsMouseInside) {
      IsMouseInside = false;
      if (OnMouseLeave) OnMouseLeave(this);
    }
  } else {
    if (FCursor != 0 && IsPainted() && GetParentChart()) GetParentChart()->SetCursor(FCursor);
    // IsMouseInside makes OnMouseEnter fire once per visit, not on each mouse move over the
    // series.
    if (!IsMouseInside) {
      IsMouseInside = true;
      if (OnMouseEnter) OnMouseEnter(this);
    }
    result = tracking;
  }
  // The index may come from a point or from a mark; -1 reports that the mouse is over neither.
  if (HasSelected()) GetSelected()->SetHoverIndex(index);
  return result;
}

// The part is set on a hit and otherwise left as it was, so a caller that needs it must look at
// the result first.
int TChartSeries::Clicked(TPoint P) {
  const int result = Clicked(P.X, P.Y);
  if (result != -1) IClickedPart = scpSegment;
  return result;
}

// Rounds to whole pixels and then takes the TPoint path, so the clicked part is set here as well.
int TChartSeries::Clicked(float X, float Y) { return Clicked(TPoint{PlotRound(X), PlotRound(Y)}); }

bool TChartSeries::ClickedPointer(int ValueIndex, int tmpX, int tmpY, TPoint P) {
  const bool result = ClickedPointer(ValueIndex, tmpX, tmpY, P.X, P.Y);
  if (result) IClickedPart = scpPointer;
  return result;
}

void TChartSeries::MouseDown(int ValueIndex, bool OnPointer, TMouseButton Button, TShiftState Shift,
                             int X, int Y) {
  (void)OnPointer;
  // A double click goes to OnDblClick alone; when that has no handler, OnClick is not called in
  // its place.
  if (Shift & ssDouble) {
    if (OnDblClick) OnDblClick(this, ValueIndex, Button, Shift, X, Y);
  } else if (OnClick) {
    OnClick(this, ValueIndex, Button, Shift, X, Y);
  }
}
