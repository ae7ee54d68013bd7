// The pie's layout in the chart (one pie, a grid of pies, concentric
// rings), the drawing of its slices in 2D and 3D with shadows, and hit
// testing of slices.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/AxisPanel.h"
#include "chart/CircularFrame.h"
#include "chart/Legend.h"
#include "chart/PieSeries.h"
#include "chart/PlotBlend.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotHover.h"
#include "chart/PlotShadow.h"
#include "chart/PlotUnitRoutines.h"
#include "chart/PlotVisualBlock.h"
#include "chart/SeriesMarks.h"

namespace {

constexpr double Pi = std::numbers::pi;

TCustomAxisPanel* ChartOf(const TChartSeries* Series) {
  // Null when the series has no parent or its parent is not an axis panel. DoBeforeDrawValues
  // tests for this before it picks a layout, so the layout methods use the result unchecked.
  return dynamic_cast<TCustomAxisPanel*>(Series->GetParentChart());
}

double Degrees(double Radians) { return Radians * 180 / Pi; }

// The angular distance of x from the back of the pie (pi / 2).
double FromBack(double X) {
  // X must lie between 0 and 2 pi. The result runs from 0 at the back to pi at the front (3 pi /
  // 2); three o'clock gives pi / 2, and 7 pi / 4 gives 3 pi / 4 by the last branch.
  if (X < Pi / 2) return Pi / 2 - X;
  if (X < 3 * Pi / 2) return X - Pi / 2;
  return 5 * Pi / 2 - X;
}

}  // namespace

// ---------------- layout ----------------

void TPieSeries::LayoutConcentric() {
  TCustomAxisPanel* chart = ChartOf(this);
  // The base layout has to run first: the radii it leaves are the full circle that is scaled down
  // to this ring below.
  TCircledSeries::DoBeforeDrawValues();
  IHideSides = true;
  // n rings in all; this one is ring k (from the centre), previous the ring
  // inside it, whose radius is this ring's hole.
  int n = 0, k = -1;
  TPieSeries* previous = nullptr;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    auto* s = dynamic_cast<TPieSeries*>(chart->GetSeries(i));
    if (s == nullptr || !s->GetActive() || s->FMultiPie != mpConcentric) continue;
    if (s == this) k = n;
    // Stops changing once this series is met, so previous ends as the nearest active concentric
    // pie before it in series order, or stays null for the innermost ring.
    if (k == -1) previous = s;
    ++n;
  }
  if (k == -1) k = 0;
  // The percentage per ring is a whole number: three rings get 33 each, so a full radius of 200
  // becomes 66, 132 and 198 from the centre outwards.
  const double f = (100 / std::max(1, n)) * (k + 1) / 100.0;
  FXRadius = PlotRound(FXRadius * f);
  FYRadius = PlotRound(FYRadius * f);
  // The rectangle, width and height must follow the new radii, because DrawPie uses the rectangle
  // for plain slices and the radii for donuts.
  FCircleRect = TRect{FCircleXCenter - FXRadius, FCircleYCenter - FYRadius,
                      FCircleXCenter + FXRadius, FCircleYCenter + FYRadius};
  FCircleWidth = 2 * FXRadius;
  FCircleHeight = 2 * FYRadius;
  // The inner ring must already have its final radius, so the pies have to be laid out in series
  // order. With radii 66 and 132 the hole is 50 percent. The user's own donut setting is
  // overwritten here and comes back in DoAfterDrawValues.
  if (k == 0 || previous == nullptr || FXRadius == 0)
    FDonutPercent = 0;
  else
    FDonutPercent = PlotRound(previous->FXRadius * 100.0 / FXRadius);
}

// Gives this pie its own cell by narrowing the chart rectangle before the base layout runs. A
// single pie keeps the whole rectangle.
void TPieSeries::LayoutAutomatic() {
  TCustomAxisPanel* chart = ChartOf(this);
  IHideSides = false;
  const int n = PieCount();
  if (n >= 2) {
    int j = 0;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries* s = chart->GetSeries(i);
      if (s == this) break;
      // j becomes this pie's place in the grid. Only active series of exactly the same class take
      // a cell before it, so a derived class does not shift the position.
      if (s->GetActive() && s->ClassType() == ClassType()) ++j;
    }
    const TRect r = chart->ChartRect;
    // Two pies give 1 column and 2 rows, three give 2 by 2, and five give 2 columns and 3 rows.
    // With five pies, j = 3 lands in column 1, row 1.
    const int columns = std::max(1, PlotRound(std::sqrt(double(n))));
    const int cellWidth = (r.Right - r.Left) / columns;
    const int rows = std::max(1, PlotRound(std::sqrt(double(n)) + 0.5));
    const int rowHeight = (r.Bottom - r.Top) / rows;
    const int column = j % columns, row = j / columns;
    TRect cell;
    cell.Left = r.Left + column * cellWidth;
    // A tenth of the cell stays empty at the right, and likewise at the bottom, to keep
    // neighbouring pies apart.
    cell.Right = cell.Left + PlotRound(cellWidth * 0.9);
    cell.Top = r.Top + row * rowHeight;
    cell.Bottom = cell.Top + PlotRound(rowHeight * 0.9);
    TCanvas3D* c = chart->GetCanvas();
    if (c && chart->GetView3D()) cell = c->CalcRect3D(cell, 0);
    chart->ChartRect = cell;
  }
  TCircledSeries::DoBeforeDrawValues();
}

void TPieSeries::DoBeforeDrawValues() {
  TCustomAxisPanel* chart = ChartOf(this);
  IAdjustCircleForMarks = !FPieMarks->GetInsideSlice();
  if (chart == nullptr) return;
  // Both values are saved before any layout can change them. DoAfterDrawValues puts them back, so
  // the two calls must stay paired around the drawing.
  IOldChartRect = chart->ChartRect;
  IOldDonut = FDonutPercent;
  switch (FMultiPie) {
    case mpConcentric:
      LayoutConcentric();
      break;
    case mpAutomatic:
      LayoutAutomatic();
      break;
    case mpDisabled:
      IHideSides = false;
      TCircledSeries::DoBeforeDrawValues();
      break;
  }
}

// Undoes the temporary changes of the layout; without this the next pie would divide an already
// narrowed rectangle.
void TPieSeries::DoAfterDrawValues() {
  FDonutPercent = IOldDonut;
  if (TCustomAxisPanel* chart = ChartOf(this)) chart->ChartRect = IOldChartRect;
  TCircledSeries::DoAfterDrawValues();
}

// ---------------- all slices ----------------

double TPieSeries::SliceDepthKey(int ValueIndex) const {
  // Needs filled angles, which DrawAllValues ensures through CheckAngles before sorting.
  const TPieAngle& p = FAngles[ValueIndex];
  double s = p.StartAngle + IRotDegree, e = p.EndAngle + IRotDegree;
  // Both ends are moved inwards by 5 percent of the sweep, so neighbours do not compare equal
  // through the edge they share.
  const double d = (e - s) * 0.05;
  double a = s + d, b = e - d;
  while (a > 2 * Pi) a -= 2 * Pi;
  while (b > 2 * Pi) b -= 2 * Pi;
  const double da = FromBack(a), db = FromBack(b);
  // A slice reaching into the back half is keyed by its end nearer the back, one wholly in front
  // by its end nearer the viewer. Unrotated, the slice from 0 to pi / 2 gets about 0.08 and is
  // drawn well before the one from pi to 3 pi / 2, which gets about 3.06.
  if (da <= Pi / 2 || db <= Pi / 2) return std::min(da, db);
  return std::max(da, db);
}

void TPieSeries::DrawSortedSlices() {
  ISortedSlice.clear();
  for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i) ISortedSlice.push_back(i);
  // Slices with equal keys keep their index order.
  std::stable_sort(ISortedSlice.begin(), ISortedSlice.end(),
                   [this](int A, int B) { return SliceDepthKey(A) < SliceDepthKey(B); });
  for (int i : ISortedSlice) {
    // In a partial circle the first and last slices each have a side that no neighbour covers.
    // They are drawn as if exploded, a flag DrawPie hands to Pie3D, and the flag is restored after
    // each.
    const bool edge = FAngleSize != 360 && (i == FFirstVisibleIndex || i == FLastVisibleIndex);
    const bool old = IsExploded;
    if (edge) IsExploded = true;
    DrawValue(i);
    IsExploded = old;
  }
}

void TPieSeries::DrawAllValues() {
  TCustomAxisPanel* chart = ChartOf(this);
  if (chart == nullptr || chart->GetCanvas() == nullptr || FFirstVisibleIndex == -1) return;
  DrawFrame();
  if (FExplodeBiggest > 0) CalcExplodeBiggest();
  int m = -1;
  // Finds the most exploded slice; on a tie the first one stays. Zero and negative percentages do
  // not count.
  for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i)
    if (FExplodedSlice.Get(i) > 0 && (m == -1 || FExplodedSlice.Get(i) > FExplodedSlice.Get(m)))
      m = i;
  // The shadows and the depth sort read the angles directly, so they must be up to date from here
  // on.
  CheckAngles();
  IsExploded = m != -1 || FSliceHeights.Count() > 0;
  if (m != -1) {
    int ox, oy;
    CalcExplodedOffset(m, ox, oy);
    // Half the offset comes off each side to make room for the exploded slice: an offset of 40
    // pixels across narrows the circle by 40 in all.
    const int dx = std::abs(ox) / 2, dy = std::abs(oy) / 2;
    SetCircleRect(TRect{FCircleRect.Left + dx, FCircleRect.Top + dy, FCircleRect.Right - dx,
                        FCircleRect.Bottom - dy});
  }
  // Drawn before the slices, so that the slices paint over them.
  if ((GetShadow()->GetVisible() || GetEmboss()->GetVisible()) && FMultiPie != mpConcentric)
    DrawPieShadows();
  TCanvas3D* c = chart->GetCanvas();
  // Explicit back to front sorting is used only for a 3D view on a canvas without full rotation;
  // otherwise the base class draws the slices.
  if (!chart->GetView3D() || c->GetSupportsFullRotation())
    TCircledSeries::DrawAllValues();
  else
    DrawSortedSlices();
  DrawOtherLegend();
}

// The other slice's legend, laid out and drawn while the pie lists the
// grouped points; the chart rectangle it takes room from is given back.
void TPieSeries::DrawOtherLegend() {
  // This test must come before GetLegend, which would create a legend just by being read.
  if (!FOtherSlice->HasLegend()) return;
  TChartLegend* legend = FOtherSlice->GetLegend();
  if (!legend->GetVisible()) return;
  TCustomAxisPanel* chart = ChartOf(this);
  const TRect chartRect = chart->ChartRect;
  FOtherSlice->LegendDrawing = true;
  legend->CalcRect();
  legend->DrawLegend();
  FOtherSlice->LegendDrawing = false;
  chart->ChartRect = chartRect;
}

void TPieSeries::DrawPieShadows() {
  TCustomAxisPanel* chart = ChartOf(this);
  TCanvas3D* c = chart->GetCanvas();
  TRect r = FCircleRect;
  if (chart->GetView3D() && !c->GetSupportsFullRotation()) r = c->CalcRect3D(r, StartZ - 10);
  TPlotBlend* blend = FTransparency != 0 ? c->BeginBlending(TRect{}, FTransparency) : nullptr;
  for (TPlotShadow* effect : {GetShadow(), static_cast<TPlotShadow*>(GetEmboss())}) {
    if (!effect->GetVisible()) continue;
    // With no slice moved or raised, one sweep over the whole angle serves for the entire pie.
    if (!IsExploded) {
      effect->DrawEllipse(c, r, FDonutPercent, FRotationAngle, FRotationAngle + FAngleSize);
      continue;
    }
    // The shadow grows by twice the pen width on every side, so a pen of 3 adds 6 pixels.
    const int grow = GetPen()->GetVisible() ? 2 * GetPen()->GetWidth() : 0;
    for (int i = 0; i < Count() && i < int(FAngles.size()); ++i) {
      int ox, oy;
      CalcExplodedOffset(i, ox, oy);
      // The vertical offset is subtracted because it points upwards while screen coordinates grow
      // downwards.
      TRect s{r.Left - grow + ox, r.Top - grow - oy, r.Right + grow + ox, r.Bottom + grow - oy};
      effect->DrawEllipse(c, s, FDonutPercent, Degrees(FAngles[i].StartAngle) + FRotationAngle,
                          Degrees(FAngles[i].EndAngle) + FRotationAngle);
    }
  }
  if (blend) c->EndBlending(blend);
}

// ---------------- one slice ----------------

void TPieSeries::PreparePiePen(int ValueIndex) {
  TCustomAxisPanel* chart = ChartOf(this);
  if (chart == nullptr || chart->GetCanvas() == nullptr) return;
  TCanvas3D* c = chart->GetCanvas();
  if (PrepareHoverPen(ValueIndex)) return;
  TPlotPen* pen = GetPen();
  TColor color = pen->GetColor();
  // An index of -1 keeps the pen's own colour. Otherwise the outline derives from the slice
  // colour: a setting of 100 passes 155 to ApplyDark, and settings above 255 pass 0.
  if (FDarkPen >= 1 && ValueIndex != -1)
    color = ApplyDark(GetValueColor(ValueIndex), uint8_t(std::clamp(255 - FDarkPen, 0, 255)));
  c->AssignVisiblePenColor(pen, color);
  // Keeps the gaps of a dashed or dotted line from being filled with the background colour.
  if (c->GetPen()->GetStyle() != psSolid) c->SetBackMode(cbmTransparent);
}

void TPieSeries::DrawValue(int ValueIndex) {
  TCustomAxisPanel* chart = ChartOf(this);
  if (chart == nullptr || chart->GetCanvas() == nullptr) return;
  // Points grouped into the other slice draw nothing themselves, and neither does a circle of 4
  // pixels or less.
  if (FCircleWidth <= 4 || FCircleHeight <= 4 || BelongsToOtherSlice(ValueIndex)) return;
  TCanvas3D* c = chart->GetCanvas();
  TPlotBrush* brush = GetBrush();
  brush->SetStyle(SliceBrushStyle(ValueIndex));
  const TColor color = chart->GetMonochrome() ? clBlack : GetValueColor(ValueIndex);
  if (color == clNone) {
    // A slice without colour keeps its outline but has no fill.
    c->GetBrush()->SetStyle(bsClear);
  } else {
    chart->SetBrushCanvas(color, brush, CalcCircleBackColor());
    TPlotGradient* g = c->GetGradient();
    if (GetCircleGradient()->GetVisible() && !chart->GetView3D()) {
      // From the circle gradient's start colour (white unless a brightness
      // is given) to the slice colour.
      g->Assign(GetCircleGradient());
      g->SetVisible(true);
      g->SetEndColor(color);
      if (FGradientBright != 0) g->SetStartColor(ChangeColor(color, FGradientBright));
    } else {
      // The canvas gradient is shared, so one left on by earlier drawing would fill this slice
      // too. In 3D, DrawPie passes the circle gradient to Pie3D itself.
      g->SetVisible(false);
    }
  }
  PreparePiePen(ValueIndex);
  DrawPie(ValueIndex);
}

void TPieSeries::DrawPie(int ValueIndex) {
  TCustomAxisPanel* chart = ChartOf(this);
  TCanvas3D* c = chart->GetCanvas();
  CheckAngles();
  int ox, oy;
  CalcExplodedOffset(ValueIndex, ox, oy);
  const double start = FAngles[ValueIndex].StartAngle + IRotDegree;
  const double end = FAngles[ValueIndex].EndAngle + IRotDegree;
  if (chart->GetView3D()) {
    // A visual that reports true for this slice replaces the standard 3D drawing.
    if (HasVisuals() && Visuals()->GetVisual(ValueIndex)) return;
    TPlotGradient* g = GetCircleGradient()->GetVisible() ? GetCircleGradient() : nullptr;
    c->Pie3D(FCircleXCenter + ox, FCircleYCenter - oy, FXRadius, FYRadius, StartZ,
             SliceEndZ(ValueIndex), start, end, FDark3D, IsExploded, FDonutPercent, g,
             FBevel->GetPercent(), FEdgeStyle, FTransparency, FBevel->GetBright(),
             FBevel->GetUseBorder(), IHideSides);
    return;
  }
  const TRect r{FCircleRect.Left + ox, FCircleRect.Top - oy, FCircleRect.Right + ox,
                FCircleRect.Bottom - oy};
  TPlotBlend* blend = FTransparency != 0 ? c->BeginBlending(r, FTransparency) : nullptr;
  if (FDonutPercent <= 0)
    c->Pie(r, Degrees(start), Degrees(end));
  else if (GetyValue(ValueIndex) != 0)
    c->Donut(FCircleXCenter + ox, FCircleYCenter - oy, FXRadius, FYRadius, Degrees(start),
             Degrees(end), FDonutPercent);
  // The bevel is a second, brighter donut over the slice: 10 percent leaves a hole of 90, covering
  // the outer tenth of the radius. It changes the canvas brush, gradient and perhaps pen, which
  // DrawValue prepares again for the next slice.
  if (FBevel->GetPercent() != 0) {
    c->GetGradient()->SetVisible(false);
    c->GetBrush()->SetColor(ChangeColor(c->GetBrush()->GetColor(), FBevel->GetBright()));
    if (!FBevel->GetUseBorder()) c->GetPen()->SetStyle(psClear);
    c->Donut(FCircleXCenter + ox, FCircleYCenter - oy, FXRadius, FYRadius, Degrees(start),
             Degrees(end), 100 - FBevel->GetPercent());
  }
  if (blend) c->EndBlending(blend);
}

// ---------------- hit testing ----------------

std::vector<TPoint> TPieSeries::SlicePolygon(int ValueIndex, bool Exploded) const {
  TCustomAxisPanel* chart = ChartOf(this);
  TCanvas3D* c = chart->GetCanvas();
  const bool view3D = chart->GetView3D() && c != nullptr;
  int ox = 0, oy = 0;
  if (Exploded) CalcExplodedOffset(ValueIndex, ox, oy);
  const int cx = FCircleXCenter + ox, cy = FCircleYCenter - oy;
  auto project = [&](double X, double Y) {
    const TPoint p{PlotRound(X), PlotRound(Y)};
    // In 3D the outline is projected at the depth EndZ, so it can be compared with screen
    // coordinates.
    return view3D ? c->Calculate3DPosition(p.X, p.Y, EndZ) : p;
  };
  const TPieAngle& a = FAngles[ValueIndex];
  const double s = a.StartAngle + IRotDegree, e = a.EndAngle + IRotDegree;
  auto arc = [&](double RX, double RY, std::vector<TPoint>& Out, bool Reverse) {
    for (int k = 0; k < 32; ++k) {
      const int step = Reverse ? 31 - k : k;
      // 32 points make 31 equal steps that include both ends; a quarter circle is cut about every
      // 3 degrees.
      const double t = s + (e - s) * step / 31;
      Out.push_back(project(cx + RX * std::cos(t), cy - RY * std::sin(t)));
    }
  };
  std::vector<TPoint> poly;
  if (FDonutPercent <= 0) {
    poly.push_back(project(cx, cy));
    arc(FXRadius, FYRadius, poly, false);
  } else {
    arc(FXRadius, FYRadius, poly, false);
    // The inner arc runs backwards, so the outline goes out along one edge and back along the
    // other without crossing itself.
    arc(FXRadius * FDonutPercent / 100.0, FYRadius * FDonutPercent / 100.0, poly, true);
  }
  return poly;
}

int TPieSeries::CalcClickedPie(int X, int Y, bool Exploded) const {
  // Before the angles have been calculated there is nothing to hit.
  if (FAngles.empty() || ChartOf(this) == nullptr) return -1;
  const TPoint p{X, Y};
  for (int i = 0; i < Count() && i < int(FAngles.size()); ++i) {
    // A slice without sweep has no area, only a degenerate outline.
    if (FAngles[i].EndAngle == FAngles[i].StartAngle) continue;
    if (PointInPolygon(p, SlicePolygon(i, Exploded))) return i;
  }
  return -1;
}

// A hit found by the base class wins; otherwise the slices are tested at their exploded positions,
// where they are drawn.
int TPieSeries::Clicked(int X, int Y) {
  const int result = TCircledSeries::Clicked(X, Y);
  if (result != -1) return result;
  return CalcClickedPie(X, Y, true);
}
