// One paint of an axis panel: depth orders, 3D sizes, the layout of the
// axes and their margins, then walls, axes, series, marks, titles and the
// legend in a fixed order, with the tool and user events at fixed points.

#include <algorithm>
#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/PlotCPU.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/FlagHold.h"

void TCustomAxisPanel::BroadcastToolEvent(TChartToolEvent Event) { (void)Event; }

void TCustomAxisPanel::BroadcastAnimationEvent(TChartToolEvent Event) { (void)Event; }

void TCustomAxisPanel::BroadcastSeriesToolEvent(TChartToolEvent Event, TChartSeries* Series) {
  (void)Event, (void)Series;
}

// Tools hear each event before animations do, at each point of the paint that goes through here.
void TCustomAxisPanel::ToolsAndAnimations(TChartToolEvent Event) {
  BroadcastToolEvent(Event);
  BroadcastAnimationEvent(Event);
}

void TCustomAxisPanel::DoOnBeforeDrawChart() {
  if (OnBeforeDrawChart) OnBeforeDrawChart(this);
}

void TCustomAxisPanel::DoOnBeforeDrawAxes() {
  if (OnBeforeDrawAxes) OnBeforeDrawAxes(this);
}

void TCustomAxisPanel::DoOnBeforeDrawSeries() {
  if (OnBeforeDrawSeries) OnBeforeDrawSeries(this);
}

void TCustomAxisPanel::DoOnAfterDraw() {
  if (OnAfterDraw) OnAfterDraw(this);
}

// Builds a fresh list in series order, so a handler that adds or removes series while a caller
// loops does not disturb that loop. The pointers are borrowed from FSeriesList.
std::vector<TChartSeries*> TCustomAxisPanel::ActiveSeries() const {
  std::vector<TChartSeries*> result;
  for (TChartSeries* s : FSeriesList->Items())
    if (s->GetActive()) result.push_back(s);
  return result;
}

void TCustomAxisPanel::CalcInvertedRotation() {
  InvertedRotation = false;
  if (!GetView3D()) return;
  TView3DOptions* o = GetView3DOptions();
  // The limits are uneven: an orthogonal view turns inverted above 90, so 90 itself does not
  // count, while a rotated view is inverted up to and including 179, so 180 is not.
  InvertedRotation = o->GetOrthogonal() ? o->GetOrthoAngle() > 90 : o->GetRotation() <= 179;
}

void TCustomAxisPanel::InternalDraw(const TRect& UserRectangle) {
  // Held at false during the paint so that property changes made by the handlers below do not ask
  // for another paint from inside this one.
  const TFlagHold noRepaint(AutoRepaint, false);
  TCanvas3D* c = GetCanvas();
  const bool fullRotation = c->GetSupportsFullRotation();
  CalcInvertedRotation();
  // Without full rotation the panel goes down before the first events, so whatever tools and
  // handlers draw lands on top of it. With full rotation it has to wait for the Projection call
  // below.
  if (!fullRotation) PanelPaint(UserRectangle);
  ToolsAndAnimations(cteBeforeDraw);
  DoOnBeforeDrawChart();
  for (TChartSeries* s : ActiveSeries()) s->DoBeforeDrawChart();
  if (fullRotation) {
    CalcDepthOrders();
    CalcWallsRect();
  }
  if (!IsEmbedded) {
    if (fullRotation) {
      c->Projection(Width3D, ChartBounds, ChartRect);
      PanelPaint(UserRectangle);
    }
    DrawTitlesAndLegend(true);
  }
  if (!fullRotation) {
    CalcDepthOrders();
    CalcWallsRect();
  }
  for (TChartSeries* s : ActiveSeries()) s->BeforeCalcAxis();
  // The order of these steps matters: the layout settles axis limits and ChartRect, and the margin
  // pass then adjusts those limits again, so swapping them would lose the margins.
  LayAxesOut();
  for (TChartSeries* s : ActiveSeries()) s->CalcDepthPositions();
  CalcAxesMargins();
  // The projection waits until here because LayAxesOut has just rewritten ChartRect; an earlier
  // one would be based on the old plot area.
  if (!IsEmbedded && !fullRotation) c->Projection(Width3D, ChartBounds, ChartRect);
  DrawAxesSeries();
  DrawTitlesAndLegend(false);
  if (GetZoom()->GetActive()) DrawZoomRectangle();
  ToolsAndAnimations(cteAfterDraw);
  c->ResetState();
  DoOnAfterDraw();
}

void TCustomAxisPanel::CalcDepthOrders() {
  FMaxZOrder = 0;
  const bool ordered = ApplyZOrder && GetView3D();
  if (ordered) {
    // Starts below the first order, 0. If no series takes an order, CalcSize3DWalls still gets
    // max(1, -1 + 1) = 1 slot.
    FMaxZOrder = -1;
    for (TChartSeries* s : ActiveSeries())
      if (!s->IInternalUse) s->CalcZOrder();
  }
  if (FDepthAxis->GetInverted()) return;
  // Mirrors the orders when the depth axis is not inverted: with FMaxZOrder 2, the orders 0, 1, 2
  // become 2, 1, 0. It needs the final maximum, hence a second loop. Without ordering each of
  // these series shares depth 0.
  for (TChartSeries* s : ActiveSeries())
    if (!s->IInternalUse) s->IZOrder = ordered ? FMaxZOrder - s->IZOrder : 0;
}

// Turns the 3D percentage into pixel depths per series and for the whole chart. It reads
// FMaxZOrder, so CalcDepthOrders has to run first for the slot count to be current.
void TCustomAxisPanel::CalcSize3DWalls() {
  if (!GetView3D()) {
    FSeriesWidth3D = FSeriesHeight3D = Width3D = Height3D = 0;
    return;
  }
  TView3DOptions* o = GetView3DOptions();
  const int n = ApplyZOrder ? std::max(1, FMaxZOrder + 1) : 1;
  double p = F3DPercent * 0.001;
  if (!o->GetOrthogonal()) p *= 2;
  // With ChartWidth 400 and F3DPercent 15 an orthogonal view gives 400 * 0.015 = 6 pixels per
  // series, any other view 12.
  FSeriesWidth3D = PlotRound(ChartWidth * p);
  const double ratio = o->CalcOrthoRatio();
  // A ratio above 1 shrinks the width so that the height does not outgrow the computed size: 6
  // pixels at ratio 2 become width 3 and height 6.
  if (ratio > 1) FSeriesWidth3D = PlotRound(FSeriesWidth3D / ratio);
  FSeriesHeight3D = PlotRound(FSeriesWidth3D * ratio);
  Height3D = n * FSeriesHeight3D;
  Width3D = n * FSeriesWidth3D;
}

void TCustomAxisPanel::LayAxesOut() {
  const std::vector<TChartAxis*>& axes = FAxes->Items();
  for (TChartAxis* a : axes) {
    a->IsVisible = CalcIsAxisVisible(a);
    // Sub axes have no visibility test of their own here; they follow their parent.
    if (a->HasSubAxes())
      for (int i = 0; i < a->GetSubAxes()->Count(); ++i)
        static_cast<TChartAxis*>(a->GetSubAxes()->GetItem(i))->IsVisible = a->IsVisible;
    a->AdjustMaxMin();
  }
  // This first pass places the axes on the old ChartRect, so that CalcRect below has positions to
  // work from.
  for (TChartAxis* a : axes) a->InternalCalcPositions();
  TRect r = ChartRect;
  for (TChartAxis* a : axes) {
    if (!a->IsVisible) {
      // A hidden axis can still reserve room, when the CalcPosLabels hook is set.
      if (FAxes->CalcPosLabels) a->InflateAxisRect(r, FAxes->CalcPosLabels(a, 0));
      continue;
    }
    // Each axis works on a copy, and only the overlap with the area left so far is kept. An axis
    // that needs too much room would leave an empty overlap, so its result is dropped and r stays
    // as it was.
    TRect rest = r;
    a->CalcRect(rest, a->GetResizeChart());
    TRect common{std::max(r.Left, rest.Left), std::max(r.Top, rest.Top),
                 std::min(r.Right, rest.Right), std::min(r.Bottom, rest.Bottom)};
    if (common.Left < common.Right && common.Top < common.Bottom) r = common;
  }
  ChartRect = r;
  ReCalcWidthHeight();
  // The positions from the first pass belong to the old rectangle, so they are computed again for
  // the final one.
  for (TChartAxis* a : axes) a->InternalCalcPositions();
}

// Finds the largest margin that the active series on this axis ask for at each side. Margins do
// not add up: requests of 5 and 8 pixels give 8. A side whose limit is fixed by the user stays at
// 0.
TRect TCustomAxisPanel::SeriesMargins(TChartAxis* Axis) {
  TRect m{};
  const bool autoMin = Axis->GetAutomatic() || Axis->GetAutomaticMinimum();
  const bool autoMax = Axis->GetAutomatic() || Axis->GetAutomaticMaximum();
  if (!autoMin && !autoMax) return m;
  for (TChartSeries* s : ActiveSeries()) {
    if (!s->AssociatedToAxis(Axis)) continue;
    int a = 0, b = 0;
    if (Axis->GetHorizontal()) {
      s->CalcHorizMargins(a, b);
      if (autoMin) m.Left = std::max(m.Left, a);
      if (autoMax) m.Right = std::max(m.Right, b);
    } else {
      // Here the first value is the top margin and the second the bottom one, so the minimum side
      // takes b.
      s->CalcVerticalMargins(a, b);
      if (autoMin) m.Bottom = std::max(m.Bottom, b);
      if (autoMax) m.Top = std::max(m.Top, a);
    }
  }
  return m;
}

void TCustomAxisPanel::CalcAxesMargins() {
  for (TChartAxis* a : FAxes->Items()) {
    if (a->IsDepthAxis() && !GetView3D()) continue;
    TRect m = SeriesMargins(a);
    const int lo = a->GetMinimumOffset(), hi = a->GetMaximumOffset();
    // Offsets belong to the minimum and maximum ends, not to screen sides. A minimum offset of 10
    // on a horizontal axis goes left, or right when the axis is inverted.
    const bool offset = lo != 0 || hi != 0;
    const bool inv = a->GetInverted();
    if (offset) {
      if (a->GetHorizontal()) {
        (inv ? m.Right : m.Left) += lo;
        (inv ? m.Left : m.Right) += hi;
      } else {
        (inv ? m.Top : m.Bottom) += lo;
        (inv ? m.Bottom : m.Top) += hi;
      }
    }
    // The gap is added at the maximum end only, on top of any offset and series margin.
    if (a->IGapSize > 0) {
      if (a->GetHorizontal())
        (inv ? m.Left : m.Right) += a->IGapSize;
      else
        (inv ? m.Bottom : m.Top) += a->IGapSize;
    }
    a->AdjustMaxMinRect(m);
    a->CalcRoundScales();
    // The labels may have changed size with the new limits, so the title is placed again beyond
    // them.
    if (offset && a->GetLabelsVisible())
      a->FPosTitle = a->InflateAxisPos(a->FPosLabels, a->SizeLabels());
  }
  // A second pass, run once the first has given each axis its margins, lets the series correct
  // them. Axes with both limits fixed are left alone, and an all-zero rectangle means that nothing
  // was asked for.
  for (TChartAxis* a : FAxes->Items()) {
    const bool autoAny = a->GetAutomatic() || a->GetAutomaticMinimum() || a->GetAutomaticMaximum();
    if (!autoAny) continue;
    TRect m{};
    for (TChartSeries* s : ActiveSeries()) s->RecalcAxisMargins(a, m);
    if (m != TRect{}) a->AdjustMaxMinRect(m);
  }
}

bool TCustomAxisPanel::DrawBackWallAfter(int Z) {
  TCanvas3D* c = GetCanvas();
  if (c->GetSupportsFullRotation()) return false;
  TFourPoints p;
  c->FourPointsFromRect(ChartRect, Z, p);
  return !PlotCull(p);
}

void TCustomAxisPanel::DrawAxes() {
  // Hidden axes also suppress OnBeforeDrawAxes, while the cteBeforeDrawAxes tool event, sent by
  // the caller, still goes out.
  if (!FAxisVisible) return;
  TCanvas3D* c = GetCanvas();
  c->BeginEntity("Axes", nullptr, nullptr);
  DoOnBeforeDrawAxes();
  const bool bottomLater = DrawBackWallAfter(0);
  for (TChartAxis* a : FAxes->Items()) {
    if (!a->IsVisible) continue;
    if (a == FBottomAxis && bottomLater) continue;
    a->Draw(true);
  }
  c->EndEntity();
}

void TCustomAxisPanel::DrawAxesSeries() {
  DrawWalls();
  if (FAxisBehind) {
    ToolsAndAnimations(cteBeforeDrawAxes);
    DrawAxes();
  }
  ToolsAndAnimations(cteBeforeDrawSeries);
  // Has to come before DrawAllSeries, because DrawSeriesNormal skips DoBeforeParallel for the
  // series handled here.
  PrecomputeInParallel();
  DoOnBeforeDrawSeries();
  DrawAllSeries();
  ToolsAndAnimations(cteAfterDrawSeries);
  if (!FAxisBehind) {
    ToolsAndAnimations(cteBeforeDrawAxes);
    DrawAxes();
  }
}

// The shared test of PrecomputeInParallel and DrawSeriesNormal. Both must get the same answer for
// a series, or its preparation would run twice or not at all.
bool TCustomAxisPanel::ParallelPrecompute(TChartSeries* S) const {
  return ParallelThreads > 1 && S->CanBeforeParallel();
}

void TCustomAxisPanel::PrecomputeInParallel() {
  const std::vector<TChartSeries*> active = ActiveSeries();
  if (std::none_of(active.begin(), active.end(),
                   [this](TChartSeries* s) { return ParallelPrecompute(s); }))
    return;
  const int count = SeriesCount();
  // The bounds are inclusive and index the full series list, so the active test is repeated
  // inside. Several calls may overlap, so DoBeforeParallel must not write state that other series
  // use.
  TPlotCPU::ParallelFor(
      0, count - 1, ParallelThreads,
      [this](int i) {
        TChartSeries* s = GetSeries(i);
        if (s->GetActive() && s->CanBeforeParallel()) s->DoBeforeParallel();
      },
      tpNormal);
}

void TCustomAxisPanel::DrawAllSeries() {
  TCanvas3D* c = GetCanvas();
  c->BeginEntity("Series", nullptr, nullptr);
  const int count = SeriesCount();
  if (count > 0) {
    // A copy, so reversing the paint order leaves the series list itself untouched. The first
    // series decides the direction for all of them.
    std::vector<TChartSeries*> order = FSeriesList->Items();
    if (!c->GetSupportsFullRotation() && !order.front()->DrawSeriesAscending())
      std::reverse(order.begin(), order.end());
    for (TChartSeries* s : order)
      if (s->GetActive()) DrawSeries(s);
    // Marks on top get a pass of their own after the last series body, so that no later series can
    // cover them.
    for (TChartSeries* s : order) {
      if (!s->GetActive() || !s->MarksOnTop()) continue;
      FSeriesClipped = false;
      const bool named = c->SupportsID;
      if (named) c->BeginEntity(SeriesNameOrIndex(s) + "_Top", nullptr, nullptr);
      DrawSeriesMarks(s);
      if (named) c->EndEntity();
    }
  }
  c->EndEntity();
}

void TCustomAxisPanel::ClipSeries() {
  if (!CanClip()) return;
  TRect r = ChartRect;
  // Grows the clip by one pixel above and below, so Top 50 and Bottom 200 become 49 and 201 and
  // lines on the very edge still show.
  --r.Top;
  ++r.Bottom;
  GetCanvas()->ClipCube(r, 0, Width3D);
  FSeriesClipped = true;
}

void TCustomAxisPanel::UnclipSeries() {
  // The flag pairs each clip with a single release, so callers may call this again, or without a
  // clip, at no cost.
  if (!FSeriesClipped) return;
  GetCanvas()->UnClipRectangle();
  FSeriesClipped = false;
}

void TCustomAxisPanel::DrawSeriesMarks(TChartSeries* S) {
  if (S->Count() == 0 || !S->HasMarksToDraw()) return;
  // Callers release their own clip before coming here, so a series whose marks are not clipped can
  // draw them outside the plot area.
  const bool clip = S->MarksClip();
  if (clip) ClipSeries();
  TCanvas3D* c = GetCanvas();
  c->BeginEntity("Marks", nullptr, nullptr);
  try {
    S->DrawMarks();
  } catch (...) {
    // A throwing DrawMarks must not leave the entity or the clip open for the rest of the paint,
    // so both are closed before the exception goes on.
    c->EndEntity();
    if (clip) UnclipSeries();
    throw;
  }
  c->EndEntity();
  if (clip) UnclipSeries();
}

void TCustomAxisPanel::DrawSeries(TChartSeries* S) {
  FSeriesClipped = false;
  const bool interleaved =
      !GetCanvas()->GetSupportsFullRotation() && GetView3D() && S->MoreSameZOrder();
  if (interleaved)
    DrawSeriesInterleaved(S);
  else
    DrawSeriesNormal(S);
}

void TCustomAxisPanel::DrawSeriesNormal(TChartSeries* S) {
  S->CalcFirstLastVisibleIndex();
  // -1 means no point is in view. Leaving here, before the clip and the entity are opened, also
  // skips the before and after calls of the series.
  if (S->FFirstVisibleIndex == -1) return;
  if (!S->IHideWhenVisible && S->UseAxis() && FClipPoints) ClipSeries();
  TCanvas3D* c = GetCanvas();
  c->BeginEntity(SeriesNameOrIndex(S), nullptr, nullptr);
  S->DoBeforeDrawValues();
  if (!S->IHideWhenVisible) {
    if (!ParallelPrecompute(S)) S->DoBeforeParallel();
    S->DrawAllValues();
    UnclipSeries();
    if (!S->MarksOnTop()) DrawSeriesMarks(S);
  }
  UnclipSeries();
  S->DoAfterDrawValues();
  c->EndEntity();
}

void TCustomAxisPanel::DrawSeriesInterleaved(TChartSeries* S) {
  // The first series of a depth draws the points of the whole group, so the others return at once.
  if (!S->FirstInZOrder()) return;
  const int own = SeriesIndexOf(S);
  const int count = SeriesCount();
  const int z = S->GetZOrder();
  auto sameDepth = [&](TChartSeries* t) { return t->GetActive() && t->GetZOrder() == z; };
  int first = -1, last = -1;
  for (int i = own; i < count; ++i) {
    TChartSeries* t = GetSeries(i);
    if (!sameDepth(t)) continue;
    t->CalcFirstLastVisibleIndex();
    if (t->FFirstVisibleIndex == -1) continue;
    // The range is the union over the group: series showing 2 to 5 and 4 to 9 give 2 to 9. A
    // single series may therefore lack some of these points.
    first = first == -1 ? t->FFirstVisibleIndex : std::min(first, t->FFirstVisibleIndex);
    last = std::max(last, t->FLastVisibleIndex);
    t->DoBeforeDrawValues();
    if (FClipPoints && !FSeriesClipped) ClipSeries();
  }
  if (first != -1) {
    std::vector<int> points = S->SortDrawPoints(first, last, true);
    // An empty result means that the series has no special order, so the points go by index.
    if (points.empty())
      for (int v = first; v <= last; ++v) points.push_back(v);
    if (!S->DrawValuesForward()) std::reverse(points.begin(), points.end());
    // Going point by point, with the series loop inside, lets the shapes of neighbouring points
    // overlap correctly across the series of one depth.
    for (int v : points) DrawPointAcrossSeries(S, own, v);
  }
  UnclipSeries();
  for (int i = own; i < count; ++i) {
    TChartSeries* t = GetSeries(i);
    if (!sameDepth(t) || t->FFirstVisibleIndex == -1) continue;
    if (!t->MarksOnTop()) DrawSeriesMarks(t);
    t->DoAfterDrawValues();
  }
}

void TCustomAxisPanel::DrawPointAcrossSeries(TChartSeries* S, int Own, int V) {
  const int count = SeriesCount();
  std::vector<int> order = S->SortDrawSeries(Own, count, V);
  if (order.empty())
    for (int i = Own; i < count; ++i) order.push_back(i);
  // V comes from the group's range and can lie beyond the points of S, in which case S is not
  // asked and the order stays forward.
  const bool forwards = V >= S->Count() || S->DrawSeriesForward(V);
  if (!forwards) std::reverse(order.begin(), order.end());
  for (int i : order) {
    TChartSeries* t = GetSeries(i);
    if (t->GetActive() && t->GetZOrder() == S->GetZOrder() && t->Count() > V && !t->HasZValues)
      t->DrawValue(V);
  }
}
