// Painting one bar once its rectangle is known: the point's visual block,
// or the shadow, the emboss and the bar itself, optionally through a
// transparency layer; the fifteen bar shapes flat and in 3D, the bar's pen
// and brush, its gradient, the bevel frame and the axis tick lines across
// it; and which bar lies under a mouse position.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/AxisPanel.h"
#include "chart/BarSeries.h"
#include "chart/ChartAxis.h"
#include "chart/ColorChannel.h"
#include "chart/PlotBlend.h"
#include "chart/PlotCanvas3D.h"
#include "chart/PlotCorners.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotRoutines.h"
#include "chart/PlotShadow.h"
#include "chart/PlotUnitRoutines.h"
#include "chart/PlotView3D.h"
#include "chart/PlotVisualBlock.h"

namespace {

// DrawTickLine uses this to pick the styles that take a tick line across the whole face and, in
// 3D, a second one running into the depth.
bool IsRectangleStyle(TBarStyle S) {
  return S == bsRectangle || S == bsRectGradient || S == bsBevel || S == bsRoundRectangle;
}

// Start moved towards Bar by Ratio, per red, green and blue channel.
TColor MixColor(TColor Start, TColor Bar, double Ratio) {
  uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const int s = ColorChannel(Start, shift), b = ColorChannel(Bar, shift);
    // A ratio of 0 gives Start and 1 gives Bar; 100 moved towards 200 by 0.25 gives 125. The clamp
    // keeps the channel within one byte, so the shift below cannot spill into the neighbouring
    // channel.
    const int v = std::clamp(s + PlotRound((b - s) * Ratio), 0, 255);
    result |= uint32_t(v) << shift;
  }
  return TColor(result);
}

TRect Ordered(const TRect& R) { return OrientRectangle(R); }

// The gradient's colours changed without telling the series: they change
// for every bar of a paint, and a repaint request from within the paint
// would paint again without end.
void SetColorsQuietly(TPlotGradient* G, TColor Start, TColor End) {
  TPlotGradient copy;
  copy.Assign(G);
  copy.SetStartColor(Start);
  copy.SetEndColor(End);
  G->Assign(&copy);
}

}  // namespace

// ---------------- one point ----------------

void TCustomBarSeries::DrawValue(int ValueIndex) {
  TChartSeries::DrawValue(ValueIndex);
  if (!Chart()) return;
  // NormalBarColor and FBarBounds are shared state: the effects, the blending and PaintBar all
  // read them instead of taking parameters, so both must be set before anything below runs. A
  // point coloured clNone is not painted at all.
  NormalBarColor = GetValueColor(ValueIndex);
  if (NormalBarColor == clNone) return;
  FBarBounds = CalcBarBounds(ValueIndex);
  // A visual block replaces the whole painting of the point, shadow and emboss included. It is
  // also tested before the zero check below, so a stacked point of value 0 still places its block.
  if (TVisualBlock* block = HasVisuals() ? Visuals()->GetVisual(ValueIndex) : nullptr) {
    block->SetBounds(FBarBounds, float(StartZ), float(EndZ));
    block->SetFormatting(FPen.get(), FBrush.get(), false, NormalBarColor, GetTransparency());
    return;
  }
  // In the stacked modes a zero value adds no length to the stack, so neither the bar nor its
  // effects are drawn. In the other modes a zero bar goes on, and BarRectangle can still show it
  // as a line.
  if (MandatoryValueList->GetValue(ValueIndex) == 0 &&
      (FMultiBar == mbStacked || FMultiBar == mbStacked100 || FMultiBar == mbSelfStack))
    return;
  // The effects come first so that the bar is painted over them. Each call puts back the bounds,
  // the colour and the pen it changed, which the next call depends on.
  DrawEffect(FShadow.get(), ValueIndex);
  DrawEffect(FEmboss.get(), ValueIndex);
  DrawBarBlended(ValueIndex, GetTransparency());
}

// Paints a shadow or emboss either through the effect's own Draw or by painting the bar a second
// time, moved and in the effect's colour. For the second way it borrows the series' pen,
// NormalBarColor and FBarBounds, and returns them at the end.
void TCustomBarSeries::DrawEffect(TPlotShadow* Effect, int ValueIndex) {
  if (!Effect->ShouldDraw()) return;
  TCustomAxisPanel* chart = Chart();
  TCanvas3D* c = chart->GetCanvas();
  const TColor penColor = FPen->GetColor();
  const TNotifyEvent penChange = FPen->OnChange;
  // The handler is detached while the pen holds the effect's colour, so that this temporary change
  // notifies nobody during the paint.
  FPen->OnChange = nullptr;
  NormalBarColor = Effect->GetColor();
  FPen->SetColor(NormalBarColor);
  int dx = Effect->GetHorizSize(), dy = Effect->GetVertSize();
  switch (Effect->GetDirection()) {
    case sdLeftTop:
      dx = -dx;
      dy = -dy;
      break;
    case sdLeftBottom:
      dx = -dx;
      break;
    case sdRightTop:
      dy = -dy;
      break;
    // The remaining direction, right and bottom, keeps both offsets as they are.
    default:
      break;
  }
  const TRect saved = FBarBounds;
  TRect& r = FBarBounds;
  // Across the bar the whole rectangle moves, but along the value axis only one end does. A
  // vertical bar with Top 50 and Bottom 200 and a dy of 4 becomes 54 to 200, so its foot stays in
  // place.
  if (YMandatory) {
    r.Left += dx;
    r.Right += dx;
    if (r.Top < r.Bottom)
      r.Top += dy;
    else
      r.Bottom -= dy;
  } else {
    r.Top += dy;
    r.Bottom += dy;
    if (r.Left < r.Right)
      r.Right += dx;
    else
      r.Left -= dx;
  }
  // These shapes have a plain or evenly rounded rectangle as their outline, which the effect can
  // draw by itself. A bar rounded at one end only does not qualify and is repainted as a whole.
  const bool flatStyle = FBarStyle == bsRectangle || FBarStyle == bsRectGradient ||
                         FBarStyle == bsBevel ||
                         (FBarStyle == bsRoundRectangle && FBarRound == brBothEnds);
  if (Effect->GetSmooth() && flatStyle) {
    const int corner = FBarStyle == bsRoundRectangle ? FRoundSize : 0;
    if (!chart->GetView3D()) {
      // The effect gets the unmoved rectangle; the moved FBarBounds only serves the repainting
      // branch below.
      Effect->Draw(c, Ordered(saved), corner, 0);
    } else if (chart->GetView3DOptions()->GetOrthogonal()) {
      if (c->GetSupportsFullRotation()) Effect->ZPosition = EndZ;
      Effect->Draw(c, Ordered(saved), corner, 0);
    } else {
      // In perspective the back face is no longer an upright rectangle on screen, so its four
      // corners are projected at EndZ and passed as points.
      TFourPoints p;
      c->FourPointsFromRect(Ordered(saved), EndZ, p);
      Effect->Draw(c, std::span<const TPoint>(p, 4));
    }
  } else {
    DrawBarBlended(ValueIndex, Effect->GetTransparency());
  }
  // PaintBar also shrinks FBarBounds by the pen, so restoring the saved copy undoes both that and
  // the move above. Without it the real bar would be painted displaced and too small.
  FBarBounds = saved;
  NormalBarColor = GetValueColor(ValueIndex);
  FPen->SetColor(penColor);
  // The handler goes back only after the colour has been restored; the other way round, restoring
  // the colour would trigger it.
  FPen->OnChange = penChange;
}

void TCustomBarSeries::DrawBarBlended(int ValueIndex, int Transparency) {
  const TRect& r = FBarBounds;
  // The ends are put in ascending screen order, whatever the direction of the bar. For a vertical
  // bar StartPos is therefore the upper end, as y grows downwards, and DrawTickLines relies on
  // StartPos being the smaller one.
  const int low = YMandatory ? std::min(r.Top, r.Bottom) : std::min(r.Left, r.Right);
  const int high = YMandatory ? std::max(r.Top, r.Bottom) : std::max(r.Left, r.Right);
  if (Transparency <= 0) {
    DrawBar(ValueIndex, low, high);
    return;
  }
  // Everything DrawBar paints between these two calls goes into the layer, so each CreateBlend
  // needs its EndBlending on the same canvas.
  TPlotBlend* blend = CreateBlend(Transparency);
  DrawBar(ValueIndex, low, high);
  Chart()->GetCanvas()->EndBlending(blend);
}

TPlotBlend* TCustomBarSeries::CreateBlend(int Transparency) {
  TCustomAxisPanel* chart = Chart();
  TCanvas3D* c = chart->GetCanvas();
  // With alpha support the canvas is not given an area. Otherwise the layer needs a rectangle that
  // encloses all that the bar will paint, which the rest of this method works out.
  if (c->GetSupportsAlpha()) return c->BeginBlending(PlotZeroRect, Transparency);
  TRect r = Ordered(FBarBounds);
  if (chart->GetView3D()) {
    if (FPen->GetVisible()) {
      r.Right += FPen->GetWidth();
      r.Bottom += FPen->GetWidth();
    }
    // In 3D the bar reaches from its front face to its back face, so the area is the union of
    // both. A front from 10 to 50 and a back from 20 to 60 give 10 to 60.
    const TRect front = Ordered(c->RectFromRectZ(r, StartZ));
    const TRect back = Ordered(c->RectFromRectZ(r, EndZ));
    r = TRect{std::min(front.Left, back.Left), std::min(front.Top, back.Top),
              std::max(front.Right, back.Right), std::max(front.Bottom, back.Bottom)};
  }
  return c->BeginBlending(r, Transparency);
}

// ---------------- the bar ----------------

void TBarSeries::DrawBar(int BarIndex, int StartPos, int EndPos) {
  // Both orientations share PaintBar, which tells them apart by YMandatory.
  TCustomBarSeries::PaintBar(BarIndex, StartPos, EndPos);
}

void THorizBarSeries::DrawBar(int BarIndex, int StartPos, int EndPos) {
  TCustomBarSeries::PaintBar(BarIndex, StartPos, EndPos);
}

// Paints one bar in a fixed order: gradient colours, pen and brush, the inset for the pen, the
// shape, then the bevel and tick lines on top. It changes FBarBounds, so callers that need the
// full rectangle afterwards must keep a copy.
void TCustomBarSeries::PaintBar(int BarIndex, int StartPos, int EndPos) {
  TCustomAxisPanel* chart = Chart();
  if (!chart || !chart->GetCanvas()->GetBrush()) return;
  const TBarStyle style = GetBarStyle(BarIndex);
  TPlotGradient* gradient = GetGradient();
  if (style == bsRectGradient) gradient->SetVisible(true);
  const bool swapped = gradient->GetVisible() && CalcBarGradient(BarIndex);
  SetPenBrushBar(NormalBarColor, BarIndex);
  // The outline is centred on the edge of the shape, so half its width is taken off to keep it
  // inside the bounds. Left 10 and Right 50 with a pen of 4 become 12 and 48; a pen of 1 changes
  // nothing, as 1 / 2 is 0. StartPos and EndPos were taken earlier and keep their values.
  const int half = FPen->GetVisible() ? FPen->GetWidth() / 2 : 0;
  if (half > 0) {
    FBarBounds.Left += half;
    FBarBounds.Top += half;
    FBarBounds.Right -= half;
    FBarBounds.Bottom -= half;
  }
  const TRect& r = FBarBounds;
  const int mid = YMandatory ? (r.Left + r.Right) / 2 : (r.Top + r.Bottom) / 2;
  if (chart->GetView3D()) {
    // Both counts are globals shared with other drawing code, so they are saved and put back
    // around the shape. At least 2 sides are used, however small FSides is.
    const int sides = PlotNumCylinderSides, points = NumCirclePoints;
    PlotNumCylinderSides = std::max(2, FSides);
    if (YMandatory) NumCirclePoints = 2 * PlotNumCylinderSides;
    DrawShape3D(style, StartPos, EndPos, mid);
    PlotNumCylinderSides = sides;
    NumCirclePoints = points;
  } else {
    DrawShape2D(style, StartPos, EndPos, mid);
  }
  // The swap is undone once the shape is painted, because CalcBarGradient reads the start colour
  // afresh for the next bar and would otherwise mix from this bar's colour.
  if (swapped) SwapGradientColors();
  if (style == bsBevel) DrawBevel();
  DrawTickLines(StartPos, EndPos, style);
}

void TCustomBarSeries::DrawShape3D(TBarStyle Style, int StartPos, int EndPos, int Mid) {
  TCanvas3D* c = Chart()->GetCanvas();
  const TRect& r = FBarBounds;
  const bool v = YMandatory;
  // The rectangle from the start to the end along the value axis.
  auto along = [&](int From, int To) {
    return v ? TRect{r.Left, From, r.Right, To} : TRect{From, r.Top, To, r.Bottom};
  };
  const int thickness = v ? r.Right - r.Left : r.Bottom - r.Top;
  switch (Style) {
    case bsRectangle:
    case bsRectGradient:
    case bsBevel:
    case bsRoundRectangle: {
      const int corner = Style == bsRoundRectangle ? FRoundSize : 0;
      if (v)
        c->Cube(r.Left, r.Right, StartPos, EndPos, StartZ, EndZ, FDark3D, corner);
      else
        c->Cube(StartPos, EndPos, r.Top, r.Bottom, StartZ, EndZ, FDark3D, corner);
      break;
    }
    case bsPyramid:
    case bsInvPyramid: {
      // The inverted style passes the two ends the other way round, which turns the solid over.
      // With ends 50 and 200 a vertical bsPyramid gets Top 50 and Bottom 200, and bsInvPyramid
      // gets Top 200 and Bottom 50.
      const TRect p = Style == bsPyramid ? along(StartPos, EndPos) : along(EndPos, StartPos);
      c->Pyramid(v, p.Left, p.Top, p.Right, p.Bottom, StartZ, EndZ, FDark3D);
      break;
    }
    case bsCilinder:
      c->Cylinder(v, r.Left, r.Top, r.Right, r.Bottom, StartZ, EndZ, FDark3D);
      break;
    case bsSlantCube: {
      const int sides = PlotNumCylinderSides;
      // A slanted cube is a cylinder with four sides. The side count set by PaintBar is put back
      // straight after.
      PlotNumCylinderSides = 4;
      c->Cylinder(v, r.Left, r.Top, r.Right, r.Bottom, StartZ, EndZ, FDark3D);
      PlotNumCylinderSides = sides;
      break;
    }
    case bsEllipse:
      c->EllipseWithZ(r.Left, r.Top, r.Right, r.Bottom, MiddleZ);
      break;
    case bsArrow:
    case bsInvArrow: {
      // The arrow runs from a to b: upwards for vertical bars, where EndPos is the lower end on
      // screen, and to the right for horizontal ones. The inverted style swaps the two points.
      TPoint a = v ? TPoint{Mid, EndPos} : TPoint{StartPos, Mid};
      TPoint b = v ? TPoint{Mid, StartPos} : TPoint{EndPos, Mid};
      if (Style == bsInvArrow) std::swap(a, b);
      c->Arrow(true, a, b, thickness, thickness / 2, StartZ, EndZ, 50);
      break;
    }
    case bsCone:
    case bsInvCone: {
      const TRect p = Style == bsCone ? along(StartPos, EndPos) : along(EndPos, StartPos);
      c->Cone(v, p.Left, p.Top, p.Right, p.Bottom, StartZ, EndZ, FDark3D, FConePercent);
      break;
    }
    case bsDiamond: {
      const TRect p = along(StartPos, EndPos);
      c->Diamond(p.Left, p.Top, p.Right, p.Bottom, StartZ, EndZ);
      break;
    }
    // No shape is painted for this style, although PaintBar has already prepared the pen and
    // brush.
    case bsCustom:
      break;
  }
}

void TCustomBarSeries::DrawShape2D(TBarStyle Style, int StartPos, int EndPos, int Mid) {
  TCanvas3D* c = Chart()->GetCanvas();
  const TRect& r = FBarBounds;
  const bool v = YMandatory;
  const int thickness = v ? r.Right - r.Left : r.Bottom - r.Top;
  // The triangle with its base at Base and its apex at Apex along the value axis.
  auto triangle = [&](int Base, int Apex) {
    const TPoint p[3] = {v ? TPoint{r.Left, Base} : TPoint{Base, r.Top},
                         v ? TPoint{Mid, Apex} : TPoint{Apex, Mid},
                         v ? TPoint{r.Right, Base} : TPoint{Base, r.Bottom}};
    c->Polygon(std::span<const TPoint>(p, 3));
  };
  switch (Style) {
    case bsPyramid:
    case bsCone:
      // The base belongs at the bottom or at the left. As y grows downwards, that is EndPos for a
      // vertical bar but StartPos for a horizontal one, hence the opposite arguments. Ends 50 and
      // 200 give a vertical triangle with its base at 200 and its apex at 50.
      if (v)
        triangle(EndPos, StartPos);
      else
        triangle(StartPos, EndPos);
      break;
    case bsInvPyramid:
    case bsInvCone:
      if (v)
        triangle(StartPos, EndPos);
      else
        triangle(EndPos, StartPos);
      break;
    case bsEllipse:
      c->Ellipse(r);
      break;
    case bsArrow:
    case bsInvArrow: {
      TPoint a = v ? TPoint{Mid, EndPos} : TPoint{StartPos, Mid};
      TPoint b = v ? TPoint{Mid, StartPos} : TPoint{EndPos, Mid};
      if (Style == bsInvArrow) std::swap(a, b);
      c->Arrow(true, a, b, thickness, thickness / 2, MiddleZ);
      break;
    }
    case bsSlantCube:
      // Seen flat, the slanted cube is a rectangle with one line along its middle, standing for
      // the edge that faces the viewer.
      BarRectangle(NormalBarColor, r, false);
      if (v)
        c->Line(Mid, r.Top, Mid, r.Bottom);
      else
        c->Line(r.Left, Mid, r.Right, Mid);
      break;
    case bsDiamond:
      if (v)
        c->Diamond(r.Left, StartPos, r.Right, EndPos, StartZ, EndZ);
      else
        c->Diamond(StartPos, r.Top, EndPos, r.Bottom, StartZ, EndZ);
      break;
    case bsRoundRectangle:
      BarRectangle(NormalBarColor, r, true);
      break;
    case bsCustom:
      break;
    // The plain, gradient and bevel rectangles arrive here, and so does bsCilinder, which looks
    // like a rectangle when seen flat.
    default:
      BarRectangle(NormalBarColor, r, false);
      break;
  }
}

void TCustomBarSeries::BarRectangle(TColor BarColor, int ALeft, int ATop, int ARight, int ABottom,
                                    bool Rounded) {
  (void)BarColor;
  TCanvas3D* c = Chart()->GetCanvas();
  // With a solid brush, very thin bars need special care, since their outline could hide the fill
  // colour or leave nothing to see.
  if (c->GetBrush()->GetStyle() == bsSolid) {
    c->GetPen()->SetWidth(FPen->GetWidth());
    auto outlineInBrushColor = [&] {
      // The brush colour has to be read before the brush is set to bsClear further down. A clear
      // pen is made solid, as the pen is now the only thing that shows the bar.
      c->GetPen()->SetColor(c->GetBrush()->GetColor());
      if (c->GetPen()->GetStyle() == psClear) c->GetPen()->SetStyle(psSolid);
    };
    // A rectangle without width or height has no inside to fill, so a line in the fill colour
    // stands in for it.
    if (ALeft == ARight || ATop == ABottom) {
      outlineInBrushColor();
      c->Line(ALeft, ATop, ARight, ABottom);
      return;
    }
    const int penWidth = c->GetPen()->GetWidth();
    // When the pen is as wide as the bar or wider, the outline would cover the whole inside. A bar
    // 2 pixels high with a pen of 3 is therefore painted by its outline alone, in the fill colour.
    if (FPen->GetVisible() &&
        (penWidth >= std::abs(ARight - ALeft) || penWidth >= std::abs(ABottom - ATop))) {
      outlineInBrushColor();
      c->GetBrush()->SetStyle(bsClear);
    }
  }
  if (!Rounded || FBarRound == brNone) {
    c->Rectangle(ALeft, ATop, ARight, ABottom);
    return;
  }
  const TRect r = OrientRectangle(ALeft, ATop, ARight, ABottom);
  if (FBarRound == brBothEnds) {
    c->RoundRect(r, FRoundSize, FRoundSize);
    return;
  }
  TPlotCorners corners;
  // One end stays square: the one passed as ABottom for vertical bars and as ALeft for horizontal
  // ones. The original order of the arguments decides, since r has been put in order and no longer
  // tells the direction. ATop 50 and ABottom 200 square the lower corners; ATop 200 and ABottom 50
  // square the upper ones.
  if (YMandatory) {
    TPlotCorner* a = ATop > ABottom ? corners.GetLeftTop() : corners.GetLeftBottom();
    TPlotCorner* b = ATop > ABottom ? corners.GetRightTop() : corners.GetRightBottom();
    a->SetStyle(cosNone);
    b->SetStyle(cosNone);
  } else {
    TPlotCorner* a = ALeft > ARight ? corners.GetRightTop() : corners.GetLeftTop();
    TPlotCorner* b = ALeft > ARight ? corners.GetRightBottom() : corners.GetLeftBottom();
    a->SetStyle(cosNone);
    b->SetStyle(cosNone);
  }
  c->RoundRect(r, FRoundSize, FRoundSize, &corners);
}

// ---------------- pen, brush and gradient ----------------

void TCustomBarSeries::PrepareBarPen(int ValueIndex) {
  // An index of -1 stands for no particular point, so neither the hover pen nor a colour derived
  // from the point applies. When PrepareHoverPen returns true, the pen is left as it set it.
  if (ValueIndex != -1 && PrepareHoverPen(ValueIndex)) return;
  TCanvas3D* c = Chart()->GetCanvas();
  // Below 1 the series' pen is used unchanged. Otherwise the outline is derived from the point's
  // colour, and a larger FDarkPen passes a smaller amount: 55 passes 200.
  if (FDarkPen < 1 || ValueIndex == -1)
    c->AssignVisiblePen(FPen.get());
  else
    c->AssignVisiblePenColor(FPen.get(),
                             ApplyDark(GetValueColor(ValueIndex), uint8_t(255 - FDarkPen)));
}

void TCustomBarSeries::SetPenBrushBar(TColor BarColor, int ValueIndex) {
  PrepareBarPen(ValueIndex);
  TCustomAxisPanel* chart = Chart();
  TColor back = FBrush->GetColor();
  if (back == TColor(0x20000000)) back = chart->GetBackColor();
  chart->SetBrushCanvas(BarColor, FBrush.get(), back);
}

// Sets the gradient for one bar and returns whether its colours were swapped, in which case the
// caller must call SwapGradientColors again after painting. If the gradient is not relative, every
// bar ends in its full colour.
bool TCustomBarSeries::CalcBarGradient(int ValueIndex) {
  TPlotGradient* g = GetGradient();
  const double v = MandatoryValueList->GetValue(ValueIndex);
  TColor end = NormalBarColor;
  if (FGradientRelative) {
    const double max = MandatoryValueList->MaxValue(), min = MandatoryValueList->MinValue();
    double num, den;
    // Without an origin the value is placed between the lowest and the highest: 30 in a range of
    // 10 to 50 gives 1 - 20 / 40 = 0.5. With an origin each side is scaled by its own extreme:
    // with origin 0, 25 of a maximum of 100 gives 0.25, and -10 of a minimum of -50 gives 0.2.
    if (!FUseOrigin) {
      num = max - v;
      den = max - min;
    } else if (v >= FOrigin) {
      num = v - FOrigin;
      den = max - FOrigin;
    } else {
      num = FOrigin - v;
      den = FOrigin - min;
    }
    // A range of 0 (all values equal, or the extreme at the origin) shows
    // the full bar colour rather than dividing by zero.
    double ratio = 1;
    if (den != 0) ratio = FUseOrigin ? num / den : 1 - num / den;
    end = MixColor(g->GetStartColor(), NormalBarColor, ratio);
  }
  SetColorsQuietly(g, g->GetStartColor(), end);
  // A relative gradient turns round for bars below the origin, and an inverted axis turns any
  // gradient round. When both apply they cancel out and nothing is swapped.
  bool swap = FUseOrigin && FGradientRelative && v < FOrigin;
  if (MandatoryAxis() && MandatoryAxis()->GetInverted()) swap = !swap;
  if (swap) SwapGradientColors();
  return swap;
}

void TCustomBarSeries::SwapGradientColors() {
  TPlotGradient* g = GetGradient();
  // Both colours are read and passed by value before either is written, so neither is lost. A
  // second call restores the first state.
  SetColorsQuietly(g, g->GetEndColor(), g->GetStartColor());
}

void TCustomBarSeries::DrawBevel() {
  TCustomAxisPanel* chart = Chart();
  const bool is3D = chart->GetView3D();
  const bool ortho = chart->GetView3DOptions()->GetOrthogonal();
  // The frame is an upright rectangle on screen, which does not fit a bar face in perspective, so
  // only flat and orthogonal charts get one.
  if (is3D && !ortho) return;
  TRect r = Ordered(FBarBounds);
  if (FPen->GetVisible()) {
    const int w = FPen->GetWidth();
    // The frame is moved in by the full pen width so that it lies inside the outline instead of
    // over it.
    r = TRect{r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
    if (is3D) {
      ++r.Right;
      ++r.Bottom;
    }
  }
  chart->GetCanvas()->Frame3D(r, ApplyBright(NormalBarColor, DarkerColorQuantity),
                              ApplyDark(NormalBarColor, DarkColorQuantity), FBevelSize);
}

// ---------------- tick lines ----------------

void TCustomBarSeries::DrawTickLines(int StartPos, int EndPos, TBarStyle Style) {
  if (!FTickLines || !FTickLines->GetVisible()) return;
  TChartAxis* axis = MandatoryAxis();
  if (!axis) return;
  Chart()->GetCanvas()->AssignVisiblePen(FTickLines.get());
  // The comparison is strict, so a tick exactly at either end of the bar draws no line over its
  // outline.
  for (int t : axis->Tick)
    if (t > StartPos && t < EndPos) DrawTickLine(t, Style);
}

// Continues a tick line into the depth, along the one side face that is turned to the viewer. If
// neither side passes the test, nothing is drawn.
void TCustomBarSeries::DrawTickDepthLine(int Pos) {
  TCustomAxisPanel* chart = Chart();
  if (!chart->GetView3D()) return;
  TCanvas3D* c = chart->GetCanvas();
  const TRect& r = FBarBounds;
  // A face along the value axis at Fixed (x for vertical bars, y for
  // horizontal ones); Low and High are its ends across.
  auto culled = [&](int Fixed, int Low, int High) {
    const TPoint a = YMandatory ? c->Calculate3DPosition(Fixed, Low, StartZ)
                                : c->Calculate3DPosition(Low, Fixed, StartZ);
    const TPoint b = YMandatory ? c->Calculate3DPosition(Fixed, Low, EndZ)
                                : c->Calculate3DPosition(Low, Fixed, EndZ);
    const TPoint d = YMandatory ? c->Calculate3DPosition(Fixed, High, EndZ)
                                : c->Calculate3DPosition(High, Fixed, EndZ);
    return PlotCull(a, b, d);
  };
  if (YMandatory) {
    const int low = std::max(r.Top, r.Bottom), high = std::min(r.Top, r.Bottom);
    // Both side faces are tested with their corners in the same order, yet they look in opposite
    // directions. The result for the second face is therefore read the other way round: the right
    // face is visible when not culled, the left one when culled.
    if (!culled(r.Right, low, high))
      c->ZLine3D(r.Right, Pos, StartZ, EndZ);
    else if (culled(r.Left, low, high))
      c->ZLine3D(r.Left, Pos, StartZ, EndZ);
    return;
  }
  const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
  if (!culled(r.Top, left, right))
    c->ZLine3D(Pos, r.Top, StartZ, EndZ);
  else if (culled(r.Bottom, left, right))
    c->ZLine3D(Pos, r.Bottom, StartZ, EndZ);
}

void TBarSeries::DrawTickLine(int Pos, TBarStyle Style) {
  TCustomAxisPanel* chart = Chart();
  TCanvas3D* c = chart->GetCanvas();
  const TRect& r = FBarBounds;
  const bool is3D = chart->GetView3D();
  const bool ortho = chart->GetView3DOptions()->GetOrthogonal();
  if (IsRectangleStyle(Style)) {
    // When the view shows the chart from behind, the face towards the viewer is the one at EndZ.
    const bool back = is3D && chart->GetView3DOptions()->BackFaced();
    c->HorizLine3D(r.Left, r.Right, Pos, back ? EndZ : StartZ);
  } else if (Style == bsCilinder) {
    // The curve is left out in perspective. Styles not named in this chain get no tick lines.
    if (!is3D || ortho) DrawCylinderTicks(Pos);
  } else if (Style == bsArrow) {
    // A quarter is left free on each side, so the line crosses only the middle half of the arrow:
    // Left 10 and Right 50 give a line from 20 to 40.
    const int q = (r.Right - r.Left) / 4;
    c->HorizLine3D(r.Left + q, r.Right - q, Pos, MiddleZ);
  }
  if (is3D && IsRectangleStyle(Style)) DrawTickDepthLine(Pos);
}

void THorizBarSeries::DrawTickLine(int Pos, TBarStyle Style) {
  TCustomAxisPanel* chart = Chart();
  TCanvas3D* c = chart->GetCanvas();
  const TRect& r = FBarBounds;
  const bool is3D = chart->GetView3D();
  const bool ortho = chart->GetView3DOptions()->GetOrthogonal();
  // The same choices as for vertical bars with the axes exchanged: Pos is an x position here, and
  // the lines run from top to bottom.
  if (IsRectangleStyle(Style)) {
    const bool back = is3D && chart->GetView3DOptions()->BackFaced();
    c->VertLine3D(Pos, r.Top, r.Bottom, back ? EndZ : StartZ);
  } else if (Style == bsCilinder) {
    if (!is3D || ortho) DrawCylinderTicks(Pos);
  } else if (Style == bsArrow) {
    const int q = (r.Bottom - r.Top) / 4;
    c->VertLine3D(Pos, r.Top + q, r.Bottom - q, MiddleZ);
  }
  if (is3D && IsRectangleStyle(Style)) DrawTickDepthLine(Pos);
}

// Draws a tick on a cylinder as a curve around its front half, built from n points that are
// projected one by one.
void TCustomBarSeries::DrawCylinderTicks(int Pos) {
  TCanvas3D* c = Chart()->GetCanvas();
  const int n = PlotNumCylinderSides;
  const double a = YMandatory ? FBarBounds.Left : FBarBounds.Top;
  const double b = YMandatory ? FBarBounds.Right : FBarBounds.Bottom;
  std::vector<TPoint> points;
  for (int k = 0; k < n; ++k) {
    // The angle starts at pi, where the point lies on the b side at middle depth, and the negative
    // sine then brings it towards StartZ. With a = 0, b = 100 and n = 4 the positions across are
    // 100, 85, 50 and 15.
    const double theta = std::numbers::pi * k / n + std::numbers::pi;
    const int across = PlotRound((a + b) / 2 - std::cos(theta) * (b - a) / 2);
    const int z = PlotRound((StartZ + EndZ) / 2.0 + std::sin(theta) * (EndZ - StartZ) / 2.0);
    points.push_back(YMandatory ? c->Calculate3DPosition(across, Pos, z)
                                : c->Calculate3DPosition(Pos, across, z));
  }
  static_cast<TPlotCanvas*>(c)->Polyline(std::span<const TPoint>(points));
}

// ---------------- hit testing ----------------

int TCustomBarSeries::Clicked(int X, int Y) {
  // Negative indices mean that there is no visible range to search. The upper limit is also held
  // to Count() - 1, so an index beyond the present points is not tested. Where bars overlap, the
  // lowest index wins.
  if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return -1;
  const int last = std::min(FLastVisibleIndex, Count() - 1);
  for (int i = FFirstVisibleIndex; i <= last; ++i)
    if (InternalClicked(i, TPoint{X, Y})) return i;
  return -1;
}

bool TBarSeries::InternalClicked(int ValueIndex, TPoint P) {
  if (!Chart()) return false;
  const int pos = CalcXPos(ValueIndex);
  // A quick rejection across the bar, with both edges counted as inside. ClickedShape depends on
  // it for flat rectangles. In 3D it is skipped, because depth and rotation can move the bar away
  // from these positions.
  if (!Chart()->GetView3D() && (P.X < pos || P.X > pos + IBarSize)) return false;
  // The value may lie on either side of the origin, so the two positions are sorted before they
  // are passed on as Low and High.
  const int a = CalcYPos(ValueIndex), b = GetOriginPos(ValueIndex);
  return ClickedShape(ValueIndex, P, pos, std::min(a, b), std::max(a, b));
}

bool THorizBarSeries::InternalClicked(int ValueIndex, TPoint P) {
  if (!Chart()) return false;
  const int pos = CalcYPos(ValueIndex);
  // As for vertical bars, but the category position is a y here and the value runs along x.
  if (!Chart()->GetView3D() && (P.Y < pos || P.Y > pos + IBarSize)) return false;
  const int a = CalcXPos(ValueIndex), b = GetOriginPos(ValueIndex);
  return ClickedShape(ValueIndex, P, pos, std::min(a, b), std::max(a, b));
}

bool TCustomBarSeries::ClickedShape(int ValueIndex, TPoint P, int Pos, int Low, int High) {
  (void)ValueIndex;
  TCanvas3D* c = Chart()->GetCanvas();
  const bool is3D = Chart()->GetView3D();
  const bool v = YMandatory;
  const int size = IBarSize;
  // A point at Across on the category axis and Along on the value axis.
  auto at = [&](int Across, int Along) {
    return v ? TPoint{Across, Along} : TPoint{Along, Across};
  };
  // For vertical bars the value end (top) is Low; for horizontal bars High.
  const int valueEnd = v ? Low : High, originEnd = v ? High : Low;
  switch (FBarStyle) {
    case bsPyramid:
    case bsCone:
    case bsInvPyramid:
    case bsInvCone: {
      const bool inverted = FBarStyle == bsInvPyramid || FBarStyle == bsInvCone;
      // Mirrors the drawing: with Low 50 and High 200, a vertical pyramid has its base at 200 and
      // its apex at 50, and the inverted one the reverse.
      const int base = inverted ? valueEnd : originEnd, apex = inverted ? originEnd : valueEnd;
      if (!is3D)
        return v ? PointInTriangle(P, Pos, Pos + size, base, apex)
                 : PointInHorizTriangle(P, Pos, Pos + size, base, apex);
      // In 3D the solid is reduced to one projected triangle, with its base corners on the front
      // face and its apex at middle depth.
      const TPoint poly[3] = {
          c->Calculate3DPosition(at(Pos, base).X, at(Pos, base).Y, StartZ),
          c->Calculate3DPosition(at(Pos + size / 2, apex).X, at(Pos + size / 2, apex).Y, MiddleZ),
          c->Calculate3DPosition(at(Pos + size, base).X, at(Pos + size, base).Y, StartZ)};
      return PointInPolygon(P, poly, 3);
    }
    case bsArrow:
    case bsInvArrow: {
      // Tail and tip follow the drawn arrow, from the origin end to the value end, and are swapped
      // for the inverted style.
      TPoint from = at(Pos + size / 2, originEnd), to = at(Pos + size / 2, valueEnd);
      if (FBarStyle == bsInvArrow) std::swap(from, to);
      const TPointArray poly = is3D ? c->GetArrowPoints(50, from, to, size, size / 2, MiddleZ)
                                    : TPlotCanvas::GetArrowPoints(50, from, to, size, size / 2);
      return PointInPolygon(P, poly.data(), int(poly.size()));
    }
    case bsDiamond:
      return v ? PointInDiamond(P, Pos, Low, Pos + size, High)
               : PointInDiamond(P, Low, Pos, High, Pos + size);
    default: {
      const TRect r = v ? TRect{Pos, Low, Pos + size, High} : TRect{Low, Pos, High, Pos + size};
      // In 3D the styles without a case of their own, such as cylinders and ellipses, are tested
      // by their enclosing box.
      if (is3D) return PointInCube(P, r, StartZ, EndZ);
      if (FBarStyle == bsEllipse) return PointInEllipse(P, r);
      // Only the value axis is checked, because InternalClicked has already rejected flat
      // positions beside the bar.
      return v ? P.Y >= Low && P.Y <= High : P.X >= Low && P.X <= High;
    }
  }
}

bool TCustomBarSeries::PointInDiamond(TPoint P, int X0, int Y0, int X1, int Y1) const {
  const int mx = (X0 + X1) / 2, my = (Y0 + Y1) / 2;
  // The corners are the middles of the four sides, in order around the shape: 0, 0, 10, 20 gives
  // (5,0), (10,10), (5,20) and (0,10). In 3D they are projected first, since P is a screen
  // position.
  TPoint poly[4] = {{mx, Y0}, {X1, my}, {mx, Y1}, {X0, my}};
  if (Chart() && Chart()->GetView3D())
    for (TPoint& q : poly) q = Chart()->GetCanvas()->Calculate3DPosition(q.X, q.Y, StartZ);
  return PointInPolygon(P, poly, 4);
}

bool TCustomBarSeries::PointInCube(TPoint P, const TRect& R, int MinZ, int MaxZ) const {
  if (Chart() && Chart()->GetView3D()) {
    // P is compared with the outline that the box has on screen. The flat test below counts the
    // edges as inside and needs R in order, as a reversed rectangle would contain no point.
    const TPointArray hull = Chart()->GetCanvas()->CubeHull(R, MinZ, MaxZ);
    return PointInPolygon(P, hull.data(), int(hull.size()));
  }
  return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}
