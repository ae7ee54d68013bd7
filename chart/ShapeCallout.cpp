// The outline of a callout: the shape's rectangle, corners of size S, with
// a pointer on one side, built clockwise from the top-left corner.

#include <cmath>

#include "chart/PlotGeometry.h"
#include "chart/PlotShape.h"

namespace {}  // namespace

// Each block draws one side together with the corner at its end. On the side with the pointer, the
// helper takes over both, which is why the block then adds no corner of its own. ArcTo receives
// the corner's box, a start angle and a sweep of 90 degrees; 180 starts at the left edge and turns
// towards the top.
TPlotBasePath* TShapeCallout::GetPath(TPlotCanvas* ACanvas, const TRect& R, int S) {
  TPlotBasePath* p = ACanvas->CreatePath();
  const float l = float(R.Left), t = float(R.Top), r = float(R.Right), b = float(R.Bottom);
  const float s = float(S);
  if (S == 0)
    p->MoveTo(l, t);
  else
    p->ArcTo(l, t, s, s, 180, 90);

  if (FSide == csTop)
    HorizPointer(p, R, S, true);
  else if (S == 0)
    p->LineTo(r, t);
  else
    p->ArcTo(r - s, t, s, s, 270, 90);

  if (FSide == csRight)
    VertPointer(p, R, S, true);
  else if (S == 0)
    p->LineTo(r, b);
  else
    p->ArcTo(r - s, b - s, s, s, 0, 90);

  if (FSide == csBottom)
    HorizPointer(p, R, S, false);
  else if (S == 0)
    p->LineTo(l, b);
  else
    p->ArcTo(l, b - s, s, s, 90, 90);

  if (FSide == csLeft)
    VertPointer(p, R, S, false);
  else
    p->Close();
  return p;
}

// The pointer on the top (going right) or on the bottom (going left).
void TShapeCallout::HorizPointer(TPlotBasePath* P, const TRect& R, int S, bool Top) {
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  const int y = Top ? R.Top : R.Bottom;
  const int g = Top ? -1 : 1;
  const float s = float(S);
  if (S > 0) P->MoveTo(float(Top ? R.Left + S : R.Right - S), float(y));
  // The position is a percentage measured from the right end on top and from the left end at the
  // bottom. With a width of 200 and FPosition 25, the centre lies 50 from that end.
  int a =
      Top ? R.Right - PlotRound(FPosition * w * 0.01) : R.Left + PlotRound(FPosition * w * 0.01);
  // The factor 0.005 is half a percent, as half the base goes to each side: FWidth 20 on a width
  // of 200 gives 20.
  const int half = PlotRound(FWidth * w * 0.005);
  if (a - half < R.Left + S) a = R.Left + S + half;
  // Runs after the left limit, so the right one wins where the base does not fit between them.
  if (a + half > R.Right) a = R.Right - half;
  // Sizes the tip by the height: FSize 30 on a height of 100 puts it 30 outside the edge, upwards
  // on top and downwards at the bottom.
  const int tip = y + g * PlotRound(h * FSize * 0.01);
  // The foot met first in the direction of travel comes first, which keeps the outline from
  // crossing itself.
  P->LineTo(float(Top ? a - half : a + half), float(y));
  P->LineTo(float(a), float(tip));
  P->LineTo(float(Top ? a + half : a - half), float(y));
  // Finishes the side and draws its end corner, which GetPath leaves to this method. With S 0 the
  // line itself reaches the corner.
  if (Top) {
    P->LineTo(float(R.Right - S), float(y));
    if (S > 0) P->ArcTo(float(R.Right) - s, float(R.Top), s, s, 270, 90);
  } else {
    P->LineTo(float(R.Left + S), float(y));
    if (S > 0) P->ArcTo(float(R.Left), float(R.Bottom) - s, s, s, 90, 90);
  }
}

// The pointer on the right (going down) or on the left (going up).
void TShapeCallout::VertPointer(TPlotBasePath* P, const TRect& R, int S, bool Right) {
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  const int x = Right ? R.Right : R.Left;
  const int g = Right ? 1 : -1;
  const float s = float(S);
  if (S > 0) P->MoveTo(float(x), float(Right ? R.Top + S : R.Bottom - S));
  // Measured from the bottom on the right side and from the top on the left. With a height of 100
  // and FPosition 30, the centre is 30 above the bottom or 30 below the top.
  int a =
      Right ? R.Bottom - PlotRound(FPosition * h * 0.01) : R.Top + PlotRound(FPosition * h * 0.01);
  const int half = PlotRound(FWidth * h * 0.005);
  if (a - half < R.Top) a = R.Top + half;
  if (a + half > R.Bottom) a = R.Bottom - half;
  // Here the width sets how far the tip stands out, while the base depends on the height.
  const int tip = x + g * PlotRound(w * FSize * 0.01);
  P->LineTo(float(x), float(Right ? a - half : a + half));
  P->LineTo(float(tip), float(a));
  P->LineTo(float(x), float(Right ? a + half : a - half));
  if (Right) {
    P->LineTo(float(x), float(R.Bottom - S));
    if (S > 0) P->ArcTo(float(R.Right) - s, float(R.Bottom) - s, s, s, 0, 90);
  } else {
    P->LineTo(float(x), float(R.Top + S));
    if (S > 0) P->ArcTo(float(R.Left), float(R.Top), s, s, 180, 90);
  }
}
