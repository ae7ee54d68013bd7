// Drawing shadows through the 3D chart canvas: rectangles, polygons and
// ellipses, flat or blurred, inside a blend when they are transparent.

#include <cmath>

#include "chart/Canvas3D.h"
#include "chart/PlotBlend.h"
#include "chart/PlotCanvas3D.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotShadow.h"

// Visibility is not looked at here; ShouldDraw is the test for that. After a True result
// FinishBlending must follow, and after False it must not, since nothing was opened.
bool TPlotShadow::PrepareCanvas(TCanvas3D* ACanvas, const TRect& R, int Angle) {
  if (FColor == clNone || (FHorizSize == 0 && FVertSize == 0)) return false;
  // ITransp records whether a blend is needed, the shadow's own transparency coming before the
  // canvas's. FinishBlending relies on it later.
  ITransp = FTransparency;
  if (ITransp == 0) ITransp = ACanvas->Transparency;
  IBlend = nullptr;
  if (ITransp == 0) return true;
  if (ACanvas->GetSupportsAlpha()) {
    IBlend = ACanvas->BeginBlending(PlotZeroRect, FTransparency);
    return true;
  }
  TRect area;
  if (FSmooth) {
    // A blurred shadow gets twice its size as margin on all four sides, whatever the direction:
    // sizes of 3 widen the area by 6 on each side.
    int h = 2 * std::abs(FHorizSize), v = 2 * std::abs(FVertSize);
    area = TRect{R.Left - h, R.Top - v, R.Right + h, R.Bottom + v};
  } else {
    area = OffsetRectangle(R);
  }
  // The area is turned after it has been enlarged, and the upright rectangle around its four
  // corners is what gets blended.
  if (Angle != 0) {
    TFourPoints p;
    RectToFourPoints(area, Angle, p);
    area = PolygonBounds(std::vector<TPoint>(p, p + 4));
  }
  IBlend = ACanvas->BeginBlending(area, FTransparency);
  return true;
}

void TPlotShadow::FinishBlending(TPlotCanvas* ACanvas) {
  // Tests the same value that made PrepareCanvas open the blend, so opening and closing stay
  // paired.
  if (ITransp != 0) ACanvas->EndBlending(IBlend);
  IBlend = nullptr;
}

void TPlotShadow::Draw(TCanvas3D* ACanvas, const TRect& Rect, int CornerSize, int Angle) {
  TPlotPen* pen = ACanvas->GetPen();
  TPenStyle style = pen->GetStyle();
  TColor color = pen->GetColor();
  // Puts the pen's style and colour back on every way out, including the early return when there
  // is nothing to draw.
  struct Restore {
    TPlotPen* P;
    TPenStyle S;
    TColor C;
    ~Restore() {
      P->SetStyle(S);
      P->SetColor(C);
    }
  } restore{pen, style, color};
  if (!PrepareCanvas(ACanvas, Rect, Angle)) return;
  TRect r = OffsetRectangle(Rect);
  if (Angle == 0) {
    ACanvas->SmoothShadow(this, r, false, CornerSize, {}, 0, 0, 360);
  } else {
    TFourPoints p;
    // The rectangle is moved first and then turned about its new centre, so the offset keeps its
    // screen direction whatever the angle.
    RectToFourPoints(r, Angle, p);
    TRect bounds = PolygonBounds(std::vector<TPoint>(p, p + 4));
    ACanvas->SmoothShadow(this, bounds, false, CornerSize, p, 0, 0, 360);
  }
  FinishBlending(ACanvas);
}

void TPlotShadow::Draw(TCanvas3D* ACanvas, std::span<const TPoint> Points, int Count) {
  // A Count beyond the number of points is cut down: 10 with four points uses four.
  size_t n = Count < 0 ? Points.size() : std::min(Points.size(), size_t(Count));
  std::vector<TPoint> moved(Points.begin(), Points.begin() + n);
  for (TPoint& p : moved) p = TPoint{p.X + FHorizSize, p.Y + FVertSize};
  TRect r = ACanvas->GetSupportsAlpha() ? PlotZeroRect : PolygonBounds(moved);
  if (!PrepareCanvas(ACanvas, r, 0)) return;
  ACanvas->SmoothShadow(this, r, false, 0, moved, 0, 0, 360);
  FinishBlending(ACanvas);
}

void TPlotShadow::DrawEllipse(TCanvas3D* ACanvas, const TRect& Rect, int Percent, double StartAngle,
                              double EndAngle) {
  if (!PrepareCanvas(ACanvas, Rect, 0)) return;
  ACanvas->SmoothShadow(this, OffsetRectangle(Rect), true, 0, {}, Percent, StartAngle, EndAngle);
  FinishBlending(ACanvas);
}

void TPlotShadow::InternalDrawSmooth(TCanvas3D* ACanvas, const TRect& Rect, bool IsEllipse,
                                     int CornerSize, std::span<const TPoint> Points, int Percent,
                                     double, double) {
  auto* canvas = dynamic_cast<TPlotCanvas3D*>(ACanvas);
  // Without an off-screen bitmap to darken there is nothing to blend with, so nothing is drawn.
  if (!canvas || !canvas->GetBitmap()) return;
  const int B = BlurSize;
  std::vector<TPoint> moved(Points.begin(), Points.end());
  int width, height;
  if (!moved.empty()) {
    TRect b = PolygonBounds(moved);
    // Shifts the polygon into the mask's own coordinates with its leftmost and topmost points at
    // 1, which leaves a pixel of margin.
    for (TPoint& p : moved) p = TPoint{p.X - b.Left + 1, p.Y - b.Top + 1};
    b = PolygonBounds(moved);
    // The added B gives the blur room on the right and below, and the minimum of 1 keeps the mask
    // from having no pixels.
    width = std::max(1, b.Right - b.Left + B);
    height = std::max(1, b.Bottom - b.Top + B);
  } else {
    width = std::max(1, Rect.Right - Rect.Left);
    height = std::max(1, Rect.Bottom - Rect.Top);
  }
  TBitmap mask;
  mask.SetSize(width, height);
  TCanvas* c = mask.GetCanvas();
  // Insetting by half the blur size, 2 pixels for the usual 4, lets the edge fade out inside the
  // mask.
  TRect inner{B / 2, B / 2, width - B / 2, height - B / 2};
  c->GetBrush()->SetColor(FColor);
  c->GetPen()->SetStyle(psClear);
  if (!moved.empty()) {
    c->Polygon(moved);
  } else if (IsEllipse) {
    c->Ellipse(inner);
    if (Percent != 0) {
      // White leaves the background unchanged when multiplied, so this cuts the hole of the ring.
      // For Percent 40 and a width of 200, dx is 60 x 200 x 0.005 = 60 from each side.
      c->GetBrush()->SetColor(clWhite);
      int dx = PlotRound((100 - Percent) * (Rect.Right - Rect.Left) * 0.005);
      int dy = PlotRound((100 - Percent) * (Rect.Bottom - Rect.Top) * 0.005);
      c->Ellipse(inner.Left + dx, inner.Top + dy, inner.Right - dx, inner.Bottom - dy);
    }
  } else if (CornerSize != 0) {
    c->RoundRect(inner.Left, inner.Top, inner.Right, inner.Bottom, CornerSize, CornerSize);
  } else {
    c->FillRect(inner);
  }
  // BlurSize sets the kernel's radius, while FSmoothBlur is its Alpha and sets how steeply the
  // weights fall.
  PlotShadowSmooth(&mask, canvas->GetBitmap(), Rect.Left, Rect.Top, width, height, B,
                   float(FSmoothBlur), canvas->GetReferenceCanvas(), FClip);
}
