/*
 * Draws a series as a pixel-level line and finds which part of it a click falls on. A pass has two
 * stages: DoBeforeParallel settles the visible range, puts the line's starting pixel in OldX and
 * OldY and, in polyline mode, fills IPoints; DrawAllValues then draws IPoints in one call or sends
 * the points through DrawValue, LineToPoint and Line. The second stage relies on what the first
 * left behind, so the order matters. DrawValue compares each point with OldX and OldY to decide
 * whether it needs a line. NotifyNewValue uses the same per-point path to add one segment without
 * a repaint.
 */
#include "chart/FastLineSeries.h"

#include <algorithm>
#include <climits>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/PlotBlend.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotConst.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotHover.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/RttiDecl.h"

namespace {

const TEnumInfo& PointsStyleInfo() {
  // Built on the first call, so it does not depend on the initialisation order of other files. The
  // names stand in the order of the enumerators.
  static const TEnumInfo info("TDrawAllPointsStyle", {"daFirst", "daMinMax"});
  return info;
}

const TEnumInfo& FastLineDrawStyleInfo() {
  static const TEnumInfo info("TFastLineDrawStyle", {"flSegments", "flAll"});
  return info;
}

}  // namespace

TFastLineSeries::TFastLineSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
  // clDefault means no colour of its own: the drawing code then takes the series colour.
  GetPen()->InitColor(clDefault);
  GetPen()->InitEndStyle(esFlat);
  AllowSinglePoint = false;
  DrawBetweenPoints = true;
  IMandatoryPen = true;
  // Together with FDrawAll, true by default, this sends DrawValue down its shortest path, where
  // null points are joined like any others.
  FTreatNulls = tnIgnore;
  TPlotHover* hover = GetSelected()->GetHover();
  hover->SetVisible(false);
  hover->DefaultVisible = false;
}

const TClassInfo* TFastLineSeries::Class() {
  using F = TFastLineSeries;
  // The defaults listed here repeat the field initialisers in the class; change both together.
  static const TClassInfo* info =
      TClassDecl<F>("TFastLineSeries", TCustomLineSeries::Class())
          .Prop("AutoRepaint", &F::GetAutoRepaint, &F::SetAutoRepaint)
          .Default(1)
          .Prop("ClickTolerance", &F::GetClickTolerance, &F::SetClickTolerance)
          .Default(0)
          .Prop("DrawAllPoints", &F::GetDrawAllPoints, &F::SetDrawAllPoints)
          .Default(1)
          .Enum("DrawAllPointsStyle", &F::GetDrawAllPointsStyle, &F::SetDrawAllPointsStyle,
                PointsStyleInfo())
          .Default(daFirst)
          .Enum("DrawStyle", &F::GetDrawStyle, &F::SetDrawStyle, FastLineDrawStyleInfo())
          .Default(flSegments)
          .Prop("FastPen", &F::GetFastPen, &F::SetFastPen)
          .Default(0)
          .Prop("IgnoreNulls", &F::GetIgnoreNulls, &F::SetIgnoreNulls)
          .Default(1)
          .Prop("InvertedStairs", &F::GetInvertedStairs, &F::SetInvertedStairs)
          .Default(0)
          .Prop("LinePen", &F::GetLinePen, &F::SetLinePen)
          .Prop("Stairs", &F::GetStairs, &F::SetStairs)
          .Default(0);
  return info;
}

// The settings are copied straight into the fields, bypassing the setters and their repaints.
// Positions and points of a pass stay behind, as they belong to the source's own drawing. A source
// of another type still goes to the base copy.
void TFastLineSeries::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TFastLineSeries*>(Source)) {
    FAutoRepaint = s->FAutoRepaint;
    FClickTolerance = s->FClickTolerance;
    FDAPStyle = s->FDAPStyle;
    FDrawAll = s->FDrawAll;
    FDrawStyle = s->FDrawStyle;
    FFastPen = s->FFastPen;
    FIgnoreNulls = s->FIgnoreNulls;
    FInvertedStairs = s->FInvertedStairs;
    FStairs = s->FStairs;
  }
  TCustomLineSeries::Assign(Source);
}

void TFastLineSeries::SetDrawAllPointsStyle(TDrawAllPointsStyle Value) {
  if (FDAPStyle == Value) return;
  FDAPStyle = Value;
  Repaint();
}

void TFastLineSeries::SetDrawStyle(TFastLineDrawStyle Value) {
  if (FDrawStyle == Value) return;
  FDrawStyle = Value;
  Repaint();
}

void TFastLineSeries::SetPen(TPlotPen* Value) {
  TCustomLineSeries::SetPen(Value);
  SetSeriesColor(GetPen()->GetColor());
}

void TFastLineSeries::AssignFormatting(TChartSeries* Source) {
  TCustomLineSeries::AssignFormatting(Source);
  GetPen()->SetVisible(true);
  // SetSeriesColor writes a concrete colour into the pen, so going back to clDefault lets the line
  // follow the series colour again.
  GetPen()->SetColor(clDefault);
}

void TFastLineSeries::SetSeriesColor(TColor Color) {
  TCustomLineSeries::SetSeriesColor(Color);
  GetPen()->SetColor(Color);
}

// ---------------- state of a pass ----------------

TCanvas3D* TFastLineSeries::Canvas() const {
  // Null without a parent or when the parent is not a chart panel. DoMove and Line use the result
  // unchecked, so DrawAllValues and NotifyNewValue test it before drawing.
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  return chart ? chart->GetCanvas() : nullptr;
}

// DoBeforeParallel asks this to fill IPoints and DrawAllValues asks it again to draw them. A
// setting that changed in between would draw an old or empty list.
bool TFastLineSeries::ShouldDrawAsPolyline() const {
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  return FDrawAll && FDrawStyle == flAll && FTreatNulls == tnIgnore && !FStairs && chart &&
         !chart->GetView3D();
}

bool TFastLineSeries::UseFastLine() const {
  if (!FFastPen) return false;
  TCanvas3D* c = Canvas();
  // On a canvas with full rotation, fast lines are given up only for the polyline; segment drawing
  // keeps them.
  return !(c && c->GetSupportsFullRotation()) || !ShouldDrawAsPolyline();
}

void TFastLineSeries::CalcPosition(int ValueIndex, int& X, int& Y) const {
  X = FGetHorizAxis->CalcXPosValue(FX->GetValue(ValueIndex));
  Y = FGetVertAxis->CalcYPosValue(FY->GetValue(ValueIndex));
}

void TFastLineSeries::PrepareCanvas() {
  TCanvas3D* c = Canvas();
  TPlotPen* pen = GetPen();
  c->AssignVisiblePenColor(pen, pen->GetColor() == clDefault ? GetSeriesColor() : pen->GetColor());
  c->GetBrush()->SetStyle(bsClear);
  c->SetBackMode(cbmTransparent);
}

void TFastLineSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor,
                                          TBrushStyle& BrushStyle) {
  (void)ValueIndex;
  (void)BackColor;
  (void)BrushStyle;
  PrepareCanvas();
}

void TFastLineSeries::DoMove(int X, int Y) {
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (chart->GetView3D())
    Canvas()->MoveTo3D(X, Y, MiddleZ);
  else
    Canvas()->MoveTo(X, Y);
}

void TFastLineSeries::Line(int X, int Y) {
  TCanvas3D* c = Canvas();
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (chart->GetView3D())
    c->LineTo3D(X, Y, MiddleZ);
  else if (UseFastLine())
    c->FastLineTo(X, Y);
  else
    c->LineTo(X, Y);
}

void TFastLineSeries::LineToPoint(int X, int Y) {
  // A full pass switches fast mode on once around all its points. A single point drawn outside a
  // pass has to switch it on and off itself.
  const bool bracket = UseFastLine() && !IDrawingAllValues;
  if (bracket) Canvas()->SetFastLine(true);
  // A step from (10,50) to (20,30) goes through the corner (20,50), or through (10,30) when
  // inverted. Clicked tests the same two legs, so both must change together.
  if (FStairs) {
    if (FInvertedStairs)
      Line(OldX, Y);
    else
      Line(X, OldY);
  }
  Line(X, Y);
  if (bracket) Canvas()->SetFastLine(false);
  OldX = X;
  OldY = Y;
}

// ---------------- drawing ----------------

void TFastLineSeries::DoBeforeParallel() {
  CalcFirstLastVisibleIndex();
  if (FFirstVisibleIndex < 0) return;
  // The line starts one point before the visible range so that it enters from the edge. At index 0
  // there is no earlier point, and point 0 itself is the start.
  CalcPosition(FFirstVisibleIndex < 1 ? 0 : FFirstVisibleIndex - 1, OldX, OldY);
  if (!ShouldDrawAsPolyline()) return;
  const int first = FFirstVisibleIndex > 0 ? FFirstVisibleIndex - 1 : FFirstVisibleIndex;
  // The lead-in point is counted too: with 5 to 9 visible, first is 4 and n is 6; with 0 to 9
  // visible, first is 0 and n is 10.
  const size_t n = FLastVisibleIndex - first + 1;
  const bool kept = IPoints.size() == n;
  if (!kept) IPoints.resize(n);
  IPoints[0] = TPoint{OldX, OldY};
  // Reuse is judged by length alone. Slot k keeps its old pixel even if first has moved on, so a
  // flag suits only data whose pixels stay the same slot by slot. Slot 0 is recomputed on each
  // call.
  const bool newX = !(ReuseXValues && kept), newY = !(ReuseYValues && kept);
  for (size_t k = 1; k < n; ++k) {
    const int i = first + static_cast<int>(k);
    if (newX) IPoints[k].X = FGetHorizAxis->CalcXPosValue(FX->GetValue(i));
    if (newY) IPoints[k].Y = FGetVertAxis->CalcYPosValue(FY->GetValue(i));
  }
}

void TFastLineSeries::DrawAllValues() {
  TCanvas3D* c = Canvas();
  if (c == nullptr || FFirstVisibleIndex < 0) return;
  // Tells LineToPoint that fast mode is handled here for the whole pass.
  IDrawingAllValues = true;
  TPlotBlend* blend = nullptr;
  const bool blending = FTransparency != 0 && c->GetSupportsAlpha();
  if (blending) blend = c->BeginBlending(PlotZeroRect, FTransparency);
  PrepareCanvas();
  const bool polyline = ShouldDrawAsPolyline();
  if (!polyline) {
    DoMove(OldX, OldY);
    if (!FDrawAll) {
      // The starting point opens the first pixel column, so its Y is the first minimum and
      // maximum.
      IMin = IMax = OldY;
      ISameX = false;
    }
  }
  const bool fast = UseFastLine();
  if (fast) c->SetFastLine(true);
  if (polyline) {
    c->Polyline(std::span<const TPoint>(IPoints));
  } else {
    // Above index 0 the pen stands on the previous point, so the first visible point still needs
    // its line. At index 0 the pen is already on it and the loop goes on from 1.
    if (FFirstVisibleIndex > 0) DrawValue(FFirstVisibleIndex);
    for (int i = FFirstVisibleIndex + 1; i <= FLastVisibleIndex; ++i) DrawValue(i);
  }
  if (blending) c->EndBlending(blend);
  if (fast) c->SetFastLine(false);
  IDrawingAllValues = false;
}

// Covers a pixel column by running the pen to both extremes from where it stands. Entered at Y 40
// with IMin 20 and IMax 60, it goes 40 to 20 to 60. An inverted axis takes the extremes in the
// other order, and Last brings the pen back to IMax.
void TFastLineSeries::ColumnStroke(bool Last) {
  TCanvas3D* c = Canvas();
  const bool inverted = FGetVertAxis->GetInverted();
  auto to = [&](int Y) {
    if (dynamic_cast<TCustomPlotPanel*>(FParent)->GetView3D())
      c->LineTo3D(OldX, Y, MiddleZ);
    else
      c->LineTo(OldX, Y);
  };
  if (inverted) {
    to(IMax);
    if (Last) {
      to(IMin);
      to(IMax);
    } else {
      to(IMin);
    }
    return;
  }
  to(IMin);
  to(IMax);
}

void TFastLineSeries::DrawValue(int ValueIndex) {
  int X, Y;
  CalcPosition(ValueIndex, X, Y);
  if (FTreatNulls == tnIgnore && FDrawAll) {
    LineToPoint(X, Y);
    return;
  }
  // Within one pixel column, a new Y counts only when all points are drawn or extremes are
  // gathered. With daFirst, pixels (10,50), (10,20), (11,40) give one line from (10,50) to
  // (11,40).
  const bool moves = X != OldX || ((FDrawAll || FDAPStyle == daMinMax) && Y != OldY);
  if (!IsNull(ValueIndex)) {
    if (!moves) return;
    const bool afterNull = FColors && ValueIndex > 0 && IsNull(ValueIndex - 1);
    // With tnDontPaint, the point after a null only moves the pen, which leaves the gap open.
    if (afterNull && (FTreatNulls == tnDontPaint ||
                      (FTreatNulls == tnSkip && ValueIndex == FFirstVisibleIndex + 1))) {
      DoMove(X, Y);
      OldX = X;
      OldY = Y;
      return;
    }
  } else {
    switch (FTreatNulls) {
      case tnIgnore:
        // Only reached with FDrawAll off, as the short path above takes the other case.
        if (!moves) return;
        break;
      case tnSkip:
        // Pen and old position stay untouched, so a later point is joined to the last one drawn.
        return;
      case tnDontPaint:
        if (!FDrawAll) {
          if (FDAPStyle == daFirst) {
            DoMove(X, Y);
          } else {
            OldX = X;
            OldY = Y;
          }
        }
        return;
    }
  }
  if (FDrawAll || FDAPStyle == daFirst) {
    LineToPoint(X, Y);
    return;
  }
  // A new column first strokes the finished one, if it held further points, and then connects to
  // the new point.
  if (X != OldX) {
    if (ISameX) ColumnStroke(false);
    LineToPoint(X, Y);
    ISameX = false;
    // The entry point is left out of the new extremes because the pen already stands on it and the
    // stroke starts there.
    IMin = INT_MAX;
    IMax = INT_MIN;
    return;
  }
  IMin = std::min(IMin, Y);
  IMax = std::max(IMax, Y);
  ISameX = true;
  if (ValueIndex == FLastVisibleIndex) ColumnStroke(true);
}

void TFastLineSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex) {
  if (FAutoRepaint) {
    TCustomLineSeries::NotifyNewValue(Sender, ValueIndex);
    return;
  }
  // The base method is bypassed on this path, so the event and the notification are raised here.
  if (OnAfterAdd) OnAfterAdd(Sender, ValueIndex);
  NotifyValue(veAdd, ValueIndex);
  TCanvas3D* c = Canvas();
  if (c == nullptr || !FActive || FGetHorizAxis == nullptr || FGetVertAxis == nullptr) return;
  int px, py;
  CalcPosition(ValueIndex > 0 ? ValueIndex - 1 : 0, px, py);
  // When points are thinned, the old position may belong to an earlier column. With OldX at 10 and
  // the previous point at 12, the segment starts from 12.
  if (!FDrawAll && px != OldX) {
    OldX = px;
    OldY = py;
  }
  c->AssignVisiblePenColor(
      GetPen(), GetPen()->GetColor() == clDefault ? GetSeriesColor() : GetPen()->GetColor());
  DoMove(OldX, OldY);
  DrawValue(ValueIndex);
}

void TFastLineSeries::CalcFirstLastVisibleIndex() {
  TCustomLineSeries::CalcFirstLastVisibleIndex();
  // With points dropped per column, a single visible point may follow a run sharing one pixel X.
  // The range is widened back to the start of that run: if 5 is visible, 2 to 4 lie at X 40 and 1
  // at 39, the first index becomes 2.
  if (FDrawAll || FFirstVisibleIndex < 1 || FFirstVisibleIndex != FLastVisibleIndex) return;
  int x0, y;
  CalcPosition(FFirstVisibleIndex - 1, x0, y);
  int j = FFirstVisibleIndex - 1;
  for (int x; j > 0; --j) {
    CalcPosition(j - 1, x, y);
    if (x != x0) break;
  }
  FFirstVisibleIndex = j;
}

// ---------------- clicking, margins, legend, gallery ----------------

int TFastLineSeries::Clicked(int X, int Y) {
  if (FFirstVisibleIndex < 0) return -1;
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (chart && chart->GetView3D()) Canvas()->Calculate2DPosition(X, Y, MiddleZ);
  const TPoint p{X, Y};
  int ox = 0, oy = 0;
  for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i) {
    int px, py;
    CalcPosition(i, px, py);
    // An exact hit returns the point itself; a hit on a segment returns the index of the point
    // where it begins, and a miss returns -1.
    if (px == X && py == Y) return i;
    if (i > FFirstVisibleIndex) {
      bool hit;
      if (FStairs && !FInvertedStairs)
        hit = PointInLine(p, px, py, px, oy, FClickTolerance) ||
              PointInLine(p, ox, oy, px, oy, FClickTolerance);
      else if (FStairs)
        hit = PointInLine(p, ox, oy, ox, py, FClickTolerance) ||
              PointInLine(p, ox, py, px, py, FClickTolerance);
      else
        hit = PointInLine(p, ox, oy, px, py, FClickTolerance);
      if (hit) return i - 1;
    }
    ox = px;
    oy = py;
  }
  return -1;
}

void TFastLineSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
  const int w = GetPen()->GetWidth();
  // Integer division rounds toward zero: width 1 gives 1, width 2 gives 2, and widths 5 and 6 both
  // give 4.
  const int e = w - (w - 2) / 2;
  LeftMargin += e;
  RightMargin += e;
}

void TFastLineSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  if (FGetVertAxis == nullptr || Count() == 0) return;
  const int w = GetPen()->GetWidth();
  const int e = w - (w - 2) / 2;
  // Room for the pen is added only on a side where the values reach or pass the axis limit.
  if (MaxYValue() >= FGetVertAxis->GetMaximum()) TopMargin += e;
  if (MinYValue() <= FGetVertAxis->GetMinimum()) BottomMargin += e;
}

void TFastLineSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  (void)ValueIndex;
  TCanvas3D* c = Canvas();
  if (c == nullptr) return;
  // The line runs through the middle of the rectangle with whatever pen the canvas holds; none is
  // set here.
  const int y = (Rect.Top + Rect.Bottom) / 2;
  c->MoveTo(Rect.Left, y);
  c->LineTo(Rect.Right, y);
}

void TFastLineSeries::DrawMark(int ValueIndex, const std::string& Text,
                               TSeriesMarkPosition& Position) {
  GetMarks()->ApplyArrowLength(&Position);
  TCustomLineSeries::DrawMark(ValueIndex, Text, Position);
}

void TFastLineSeries::CreateSubGallery(
    const std::function<void(const std::string& Name)>& AddSubChart) {
  TCustomLineSeries::CreateSubGallery(AddSubChart);
  AddSubChart(PlotMsg_Marks);
  AddSubChart(PlotMsg_Dotted);
  AddSubChart(PlotMsg_Stairs);
}

void TFastLineSeries::SetSubGallery(TChartSeries* Series, int Index) {
  auto* s = dynamic_cast<TFastLineSeries*>(Series);
  if (s == nullptr) return;
  // Cases 1 to 3 follow the order in which CreateSubGallery adds its entries, so keep the two in
  // step. The changes go to the series passed in, not to this one.
  switch (Index) {
    case 1:
      s->GetMarks()->SetVisible(true);
      break;
    case 2:
      s->GetPen()->SetSmallDots(true);
      break;
    case 3:
      s->SetStairs(true);
      break;
    default:
      TCustomLineSeries::SetSubGallery(Series, Index);
  }
}
