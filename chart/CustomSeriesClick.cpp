// What the mouse finds on a line, point or area series (pointers, points,
// segments and the areas under them), the pointer click event, the pens
// shown while the mouse hovers, and the series' legend symbol.

#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/CustomSeries.h"
#include "chart/HoverElements.h"
#include "chart/PlotBlend.h"
#include "chart/PlotHover.h"
#include "chart/PlotRoutines.h"

// ---------------- hit testing ----------------

int TCustomSeries::Clicked(int X, int Y) {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  // In 3D the mouse point is first converted for the depth StartZ, so that the tests below can
  // compare it with the flat positions from CalcXPos and CalcYPos.
  if (chart && chart->GetView3D() && chart->GetCanvas())
    chart->GetCanvas()->Calculate2DPosition(X, Y, StartZ);
  const int base = TCustomLineSeries::Clicked(X, Y);
  if (base != -1 || FFirstVisibleIndex == -1 || FLastVisibleIndex == -1) return base;
  // A clickable line begins one point early, because the segment entering the plot starts at a
  // hidden point: with 5 as the first visible index, the walk starts at 4 and segment 4-5 can be
  // hit.
  const int first = FClickableLine ? std::max(0, FFirstVisibleIndex - 1) : FFirstVisibleIndex;
  const int last = FLastVisibleIndex;
  TChartAxis* along = YMandatory ? GetHorizAxisInUse() : GetVertAxisInUse();
  const bool down = along && along->GetInverted();
  const int step = down ? -1 : 1;
  const int start = down ? last : first, stop = down ? first - 1 : last + 1;
  TPoint previous{0, 0};
  for (int i = start; i != stop; i += step) {
    if (i >= Count()) continue;
    // Cleared at each point, so that a hit on a segment leaves no pointer marked as hovered.
    FPointer->GetSelected()->SetHoverIndex(-1);
    const TPoint P{CalcXPos(i), CalcYPos(i)};
    BottomPos = GetOriginPos(i);
    // The pointer is tested before the segment that ends at the same point, so a click where both
    // overlap counts as a pointer click.
    if (FPointer->GetVisible() && ClickedPointer(i, P.X, P.Y, X, Y)) {
      FPointer->GetSelected()->SetHoverIndex(i);
      return i;
    }
    if (P.X == X && P.Y == Y) {
      IClickedPart = scpSegment;
      return i;
    }
    // No segment ends at the starting point, and previous holds a real position only after it.
    if (i != start && FClickableLine &&
        (ClickedSegment(i, previous, P, X, Y) ||
         (FDrawArea && ClickedArea(i, previous, P, X, Y)))) {
      IClickedPart = scpSegment;
      // A segment is named by its lower index. The one between points 4 and 5 is met at i = 5
      // going up and at i = 4 going down, and both return 4.
      return down ? i : i - 1;
    }
    OldBottomPos = BottomPos;
    previous = P;
  }
  return -1;
}

bool TCustomSeries::ClickedSegment(int Index, TPoint Previous, TPoint P, int X, int Y) {
  (void)Index;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  const TPoint m{X, Y};
  if (chart && chart->GetView3D()) {
    const int w = chart->FSeriesWidth3D, h = chart->FSeriesHeight3D;
    // In 3D the segment is a ribbon: its front edge and the same edge moved right and up by the
    // series depth. The click tolerance plays no part here.
    const TPoint q[4] = {P, {P.X + w, P.Y - h}, {Previous.X + w, Previous.Y - h}, Previous};
    return PointInPolygon(m, q, 4);
  }
  const int t = FClickTolerance;
  if (!FStairs) return PointInLine(m, Previous.X, Previous.Y, P.X, P.Y, t);
  // The steps as the line draws them: along the points' axis first at the
  // previous value, or, inverted, across it first.
  if (FInvertedStairs == YMandatory)
    return PointInLine(m, Previous.X, Previous.Y, Previous.X, P.Y, t) ||
           PointInLine(m, Previous.X, P.Y, P.X, P.Y, t);
  // Plain stairs of a vertical series from (10, 50) to (30, 20) are tested along y 50 from x 10 to
  // 30, then along x 30 from y 50 to 20.
  return PointInLine(m, Previous.X, Previous.Y, P.X, Previous.Y, t) ||
         PointInLine(m, P.X, Previous.Y, P.X, P.Y, t);
}

bool TCustomSeries::ClickedArea(int Index, TPoint Previous, TPoint P, int X, int Y) const {
  const int o0 = GetOriginPos(Index - 1 >= 0 ? Index - 1 : Index), o1 = GetOriginPos(Index);
  // Inverted stairs are a kind of stairs: without Stairs the area is drawn
  // straight, whatever InvertedStairs says.
  const bool stairs = FStairs && !FInvertedStairs, inverted = FStairs && FInvertedStairs;
  TPoint q[4];
  if (YMandatory) {
    if (stairs) {
      // A plain step keeps the previous value and the floor o0 over its whole width; the inverted
      // step below does the same with P and o1.
      q[0] = Previous;
      q[1] = {P.X, Previous.Y};
      q[2] = {P.X, o0};
      q[3] = {Previous.X, o0};
    } else if (inverted) {
      q[0] = {Previous.X, P.Y};
      q[1] = P;
      q[2] = {P.X, o1};
      q[3] = {Previous.X, o1};
    } else {
      q[0] = Previous;
      q[1] = P;
      q[2] = {P.X, o1};
      q[3] = {Previous.X, o0};
    }
  } else {
    // With values running horizontally, a and b are the value ends at Previous.Y and P.Y. Plain
    // stairs make both Previous.X, inverted ones both P.X; without stairs they may differ and the
    // edge slants.
    const int a = inverted ? P.X : Previous.X;
    const int b = stairs ? Previous.X : P.X;
    q[0] = {a, Previous.Y};
    q[1] = {b, P.Y};
    q[2] = {o1, P.Y};
    q[3] = {o0, Previous.Y};
  }
  return PointInPolygon(TPoint{X, Y}, q, 4);
}

bool TCustomSeries::ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y) {
  if (DoGetPointerStyle(ValueIndex) == psNothing) return false;
  // The hook runs before the size is read, so that an override which changes the pointer for this
  // point is taken into account.
  PreparePointer(ValueIndex);
  int h, v;
  FPointer->InternalGet(ValueIndex)->CalcSize(h, v);
  // The hit area is a box around the point, whatever the pointer's shape, and its border is
  // outside: with h 4 and tolerance 0, a distance of 3 hits and 4 misses.
  const bool hit =
      std::abs(tmpX - X) < FClickTolerance + h && std::abs(tmpY - Y) < FClickTolerance + v;
  if (hit) IClickedPart = scpPointer;
  return hit;
}

void TCustomSeries::MouseDown(int ValueIndex, bool OnPointer, TMouseButton Button,
                              TShiftState Shift, int X, int Y) {
  TCustomLineSeries::MouseDown(ValueIndex, OnPointer, Button, Shift, X, Y);
  if (!OnPointer || !OnClickPointer) return;
  // Reset before the event and not after it, so a value the handler sets stays in force.
  if (auto* panel = dynamic_cast<TCustomPlotPanel*>(FParent)) panel->CancelMouse = false;
  OnClickPointer(this, ValueIndex, X, Y);
}

bool TCustomSeries::RaiseClicked() const {
  return TCustomLineSeries::RaiseClicked() || (FPointer->GetVisible() && OnClickPointer);
}

// ---------------- hover ----------------

bool TCustomSeries::HoverEnabled() const {
  if (FParent && !FParent->HoverVisible()) return false;
  return (FSelected && FSelected->GetHover()->GetVisible()) ||
         (FPointer->HasSelected() && FPointer->GetSelected()->GetHover()->GetVisible());
}

bool TCustomSeries::HoverPointerEnabled() const {
  if (FParent && !FParent->HoverVisible()) return false;
  return FPointer->HasSelected() && FPointer->GetSelected()->GetHover()->GetVisible();
}

int TCustomSeries::HoverOverPointer() const {
  // The stored hover index counts only while the last hit was a pointer; for another part of the
  // series the answer is -1.
  if (IClickedPart != scpPointer || !FPointer->HasSelected()) return -1;
  return FPointer->GetSelected()->GetHoverIndex();
}

bool TCustomSeries::PreparePointerHoverPen(int ValueIndex) {
  if (!HoverPointerEnabled()) return false;
  const int segment = HoverOverSegment();
  bool result;
  if (segment != -1) {
    // Segment s joins points s and s + 1, so with segment 4 hovered heNext picks pointer 5 and
    // hePrevious pointer 4.
    result = (HasHoverElement(FHoverElement, heNext) && ValueIndex == segment + 1) ||
             (HasHoverElement(FHoverElement, hePrevious) && ValueIndex == segment);
  } else {
    result = HasHoverElement(FHoverElement, heCurrent) &&
             (ValueIndex == HoverOverPointer() ||
              (HasHoverElement(FHoverElement, heJoin) && ValueIndex == HoverOverMark()));
  }
  if (!result) return false;
  auto* panel = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (!panel || !panel->GetCanvas()) return false;
  TPlotPen* pen = FPointer->GetSelected()->GetHover()->GetPen();
  panel->GetCanvas()->AssignVisiblePenColor(pen, pen->GetColor());
  return true;
}

bool TCustomSeries::PrepareHoverPen(int ValueIndex) {
  if (ValueIndex == -1) return false;
  TChartAxis* along = YMandatory ? GetHorizAxisInUse() : GetVertAxisInUse();
  if (along && along->GetInverted()) ValueIndex += YMandatory ? 1 : -1;
  if (FParent && !FParent->HoverVisible()) return false;
  if (!FSelected || !FSelected->GetHover()->GetVisible()) return false;
  const int pointer = HoverOverPointer(), mark = HoverOverMark();
  bool result;
  if (pointer != -1 || mark != -1) {
    const int hovered = IClickedPart == scpPointer ? pointer : FSelected->GetHoverIndex();
    // A segment carries the index of its starting point, so hovering point 6 lights segment 6 for
    // heNext and segment 5 for hePrevious.
    result = (HasHoverElement(FHoverElement, heNext) && hovered == ValueIndex) ||
             (HasHoverElement(FHoverElement, hePrevious) && hovered == ValueIndex + 1);
  } else {
    result = HoverOverSegment() == ValueIndex && HasHoverElement(FHoverElement, heCurrent);
  }
  if (!result) return false;
  auto* panel = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (!panel || !panel->GetCanvas()) return false;
  TPlotPen* pen = FSelected->GetHover()->GetPen();
  panel->GetCanvas()->AssignVisiblePenColor(pen, pen->GetColor());
  return true;
}

bool TCustomSeries::ShouldHoverMark(int ValueIndex) const {
  if (TCustomLineSeries::ShouldHoverMark(ValueIndex)) return true;
  return ValueIndex != -1 && ValueIndex == HoverOverPointer() &&
         HasHoverElement(FHoverElement, heCurrent) && HasHoverElement(FHoverElement, heJoin);
}

// ---------------- legend ----------------

void TCustomSeries::LinePrepareCanvas(TCanvas3D* ACanvas, TColor AColor) {
  if (ACanvas->GetMonochrome()) AColor = clWhite;
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (chart && chart->GetView3D()) {
    // In 3D the line is a surface, so the brush carries the colour and the pen only outlines it.
    if (FBrush->HasGraphic()) {
      chart->SetBrushCanvas(AColor, FBrush.get(), clWhite);
    } else {
      ACanvas->GetBrush()->SetStyle(FBrush->GetStyle());
      ACanvas->GetBrush()->SetColor(AColor);
    }
    ACanvas->AssignVisiblePen(FPen.get());
    return;
  }
  ACanvas->GetBrush()->SetStyle(bsClear);
  const bool show = !FDrawArea && !FPointer->GetVisible() && !FPen->GetVisible();
  if (show) {
    // With area, pointers and pen all hidden nothing would show, so the pen is made visible just
    // long enough to copy it to the canvas. OnChange is unhooked meanwhile, so that the switching
    // notifies nobody.
    auto saved = FPen->OnChange;
    FPen->OnChange = nullptr;
    FPen->SetVisible(true);
    ACanvas->AssignVisiblePenColor(FPen.get(), AColor);
    FPen->SetVisible(false);
    FPen->OnChange = saved;
    return;
  }
  ACanvas->AssignVisiblePenColor(FPen.get(), AColor);
}

void TCustomSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  TCustomAxisPanel* chart = AxisPanelOf(this);
  if (!chart) return;
  TCanvas3D* c = chart->GetCanvas();
  TColor color = ValueIndex == -1 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  TSeriesPointer* p = FPointer->InternalGet(ValueIndex);
  auto line = [&] {
    TPlotBlend* blend = GetTransparency() ? c->BeginBlending(Rect, GetTransparency()) : nullptr;
    if (!PrepareHoverPen(ValueIndex) && chart->LegendPen() == nullptr)
      LinePrepareCanvas(c, FPen->GetColor() == 0 ? color : FPen->GetColor());
    // The symbol's line is at most half as thick as its row is high: in a row of 12, a pen of 10
    // is drawn 6 wide.
    if (c->GetPen()->GetWidth() > Rect.Height() / 2) c->GetPen()->SetWidth(Rect.Height() / 2);
    if (chart->GetView3D())
      c->Rectangle(Rect);
    else
      c->DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
    if (blend) c->EndBlending(blend);
  };
  if (!p->GetVisible()) {
    if (!FDrawLine || FDrawArea) {
      PrepareHoverPen(ValueIndex);
      TCustomLineSeries::DrawLegendShape(ValueIndex, Rect);
    } else {
      line();
    }
    return;
  }
  auto pointer = [&] {
    TSeriesPointerStyle style = p->GetStyle();
    TColor c2 = color;
    if (OnGetPointerStyle) {
      style = OnGetPointerStyle(this, ValueIndex);
      c2 = p->GetColor() == clDefault ? color : p->GetColor();
    }
    if (style == psVisual && HasVisuals() && ValueIndex >= 0 && Visuals()->GetVisual(ValueIndex))
      return;
    PlotPointerDrawLegend(p, c2, Rect, FPen->GetVisible(), style);
  };
  // FPointerBehind decides the order here as it does in the plot: what is drawn second covers the
  // first.
  if (FPointerBehind) pointer();
  if (FDrawLine) line();
  if (!FPointerBehind) pointer();
}
