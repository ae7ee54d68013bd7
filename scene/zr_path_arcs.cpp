// Ellipses, rectangles with shaped corners and elliptic arcs, built from
// lines and cubic Bezier curves.
#include <cmath>
#include <numbers>

#include "scene/zr_path.h"

namespace {

// Distance of a control point from its curve's end point, as a share of the half axis, at which
// one cubic curve closely follows a quarter of an ellipse.
constexpr double kEllipseKappa = 0.5522847498;

TzrPoint Pt(double X, double Y) { return {static_cast<float>(X), static_cast<float>(Y)}; }

}  // namespace

// Four quarter curves run from the middle of the left side over the top, right and bottom. The
// last one ends on the first point, so no close entry is added. For the rectangle (0, 0, 200, 100)
// kx is about 55.2 and ky about 27.6, so the first curve has the control points (0, 22.4) and
// (44.8, 0) and ends at (100, 0).
void TzrPathData::AddEllipse(const TzrRect& R) {
  const float cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  const float kx = static_cast<float>((R.Right - R.Left) / 2 * kEllipseKappa);
  const float ky = static_cast<float>((R.Bottom - R.Top) / 2 * kEllipseKappa);
  MoveTo({R.Left, cy});
  CurveTo({R.Left, cy - ky}, {cx - kx, R.Top}, {cx, R.Top});
  CurveTo({cx + kx, R.Top}, {R.Right, cy - ky}, {R.Right, cy});
  CurveTo({R.Right, cy + ky}, {cx + kx, R.Bottom}, {cx, R.Bottom});
  CurveTo({cx - kx, R.Bottom}, {R.Left, cy + ky}, {R.Left, cy});
}

TzrCornerShape zrRectCornerShape(const TzrRect& ARect, float XRadius, float YRadius,
                                 TzrCorner ACorner) {
  const float L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  const float width = R - L, height = B - T;
  // Each axis is limited on its own: width 100 with XRadius 60 gives 100 - 120 < 0, so xr becomes
  // 50 and two neighbouring corners just meet.
  const float xr = width - 2 * XRadius < 0 ? width / 2 : XRadius;
  const float yr = height - 2 * YRadius < 0 ? height / 2 : YRadius;
  const float hx = xr / 2, hy = yr / 2;
  switch (ACorner) {
    case zrCornerTopLeft:
      // With the rectangle at (0, 0) and both radii 10, Start is (0, 10), Sharp (0, 0), RoundC1
      // (0, 5), RoundC2 (5, 0), InnerA (5, 10), InnerB (10, 5) and End (10, 0).
      return {{L, T + yr},      {L, T},           {L, T + hy}, {L + hx, T},
              {L + hx, T + yr}, {L + xr, T + hy}, {L + xr, T}};
    case zrCornerTopRight:
      return {{R - xr, T},      {R, T},           {R - hx, T}, {R, T + hy},
              {R - xr, T + hy}, {R - hx, T + yr}, {R, T + yr}};
    case zrCornerBottomRight:
      return {{R, B - yr},      {R, B},           {R, B - hy}, {R - hx, B},
              {R - hx, B - yr}, {R - xr, B - hy}, {R - xr, B}};
    case zrCornerBottomLeft:
      break;
  }
  // The bottom left corner is returned after the switch, so every path through the function yields
  // a value.
  return {{L + xr, B},      {L, B},           {L + hx, B}, {L, B - hy},
          {L + xr, B - hy}, {L + hx, B - yr}, {L, B - yr}};
}

void TzrPathData::AddCorner(const TzrCornerShape& ACorner, TzrCornerType ACornerType) {
  switch (ACornerType) {
    case zrCornerBevel:
      LineTo(ACorner.End);
      break;
    case zrCornerRound:
      CurveTo(ACorner.RoundC1, ACorner.RoundC2, ACorner.End);
      break;
    case zrCornerInnerRound:
      // The inner points serve as control points here, which bends the curve into the rectangle
      // instead of towards the sharp corner.
      CurveTo(ACorner.InnerA, ACorner.InnerB, ACorner.End);
      break;
    case zrCornerInnerLine:
      LineTo(ACorner.InnerA);
      LineTo(ACorner.InnerB);
      LineTo(ACorner.End);
      break;
  }
}

void TzrPathData::AddRectangle(const TzrRect& R, float XRadius, float YRadius, TzrCorners ACorners,
                               TzrCornerType ACornerType) {
  static constexpr TzrCorner kClockwise[] = {zrCornerTopLeft, zrCornerTopRight, zrCornerBottomRight,
                                             zrCornerBottomLeft};
  // The order matters: each corner's End is followed by a line to the next corner's Start, which
  // draws the side between them. The left side, from the bottom left corner back to the first
  // point, is left to ClosePath.
  for (TzrCorner which : kClockwise) {
    const TzrCornerShape corner = zrRectCornerShape(R, XRadius, YRadius, which);
    if (which == zrCornerTopLeft)
      MoveTo(corner.Start);
    else
      LineTo(corner.Start);
    // TzrCorner values are used as bit positions in ACorners. A corner outside the set is drawn
    // square but keeps the same Start and End, so the neighbouring sides do not change.
    if ((ACorners & (1u << which)) != 0) {
      AddCorner(corner, ACornerType);
    } else {
      LineTo(corner.Sharp);
      LineTo(corner.End);
    }
  }
  ClosePath();
}

void TzrPathData::AddArc(const TzrPoint& Center, const TzrPoint& Radius, float StartAngle,
                         float SweepAngle) {
  AddArcPieces(Center, Radius, StartAngle, SweepAngle, true);
}

void TzrPathData::AddArcSvgPart(const TzrPoint& Center, const TzrPoint& Radius, float StartAngle,
                                float SweepAngle) {
  // Without the join nothing leads to the arc's first point, so the current point must already lie
  // there.
  AddArcPieces(Center, Radius, StartAngle, SweepAngle, false);
}

// Cuts the arc into pieces of at most a quarter turn, each one curve.
void TzrPathData::AddArcPieces(const TzrPoint& Center, const TzrPoint& Radius, float StartAngle,
                               float SweepAngle, bool Join) {
  double a = StartAngle * std::numbers::pi / 180;
  // Takes off whole turns and keeps the sign: 450 degrees becomes 90, and -450 becomes -90.
  a -= 2 * std::numbers::pi * std::trunc(a / (2 * std::numbers::pi));
  double s = SweepAngle * std::numbers::pi / 180;
  if (s < -2 * std::numbers::pi) s = -2 * std::numbers::pi;
  if (s > 2 * std::numbers::pi) s = 2 * std::numbers::pi;
  // Written as a negated comparison so that a NaN sweep also returns here. It keeps the piece
  // nonzero as well, which the division by y0 below needs.
  if (!(std::fabs(s) >= 1E-10)) return;

  double total = 0;
  bool last = false;
  bool first = true;
  while (!last) {
    const double prev = total;
    double piece = s < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    total += piece;
    // A sweep of 200 degrees gives pieces of 90, 90 and 20. The slack of 0.01 radians lets the
    // last piece absorb a tiny remainder, so 90.3 degrees stays one curve instead of gaining a
    // sliver.
    if ((s < 0 && total <= s + 0.01) || (s >= 0 && total >= s - 0.01)) {
      piece = s - prev;
      last = true;
    }
    const double x0 = std::cos(piece / 2), y0 = std::sin(piece / 2);
    // The piece is first laid out on the unit circle, symmetric about the X axis. The control
    // points lie on the tangents at its ends, and tx is chosen so that the middle of the curve
    // touches the circle. A quarter turn has its ends at (0.707, -0.707) and (0.707, 0.707) and
    // its control points at (1.098, -0.317) and (1.098, 0.317).
    const double tx = (1 - x0) * 4 / 3, ty = y0 - tx * x0 / y0;
    const double px[4] = {x0, x0 + tx, x0 + tx, x0};
    const double py[4] = {-y0, -ty, ty, y0};
    const double m = a + piece / 2, cm = std::cos(m), sm = std::sin(m);
    TzrPoint points[4];
    for (int i = 0; i < 4; ++i) {
      // Turns the piece to its middle angle before the radii stretch it, so angles are those of
      // the unit circle, not ones measured on the stretched ellipse.
      points[i] = Pt(Center.X + Radius.X * (px[i] * cm - py[i] * sm),
                     Center.Y + Radius.Y * (px[i] * sm + py[i] * cm));
    }
    // Later pieces start where the one before ended, so only the first needs joining.
    if (first && Join) {
      if (PathData.empty()) {
        MoveTo(points[0]);
      } else {
        LineTo(points[0]);
      }
    }
    first = false;
    CurveTo(points[1], points[2], points[3]);
    a += piece;
  }
}

// The endpoint-to-centre conversion of SVG.
void TzrPathData::AddArcSvg(const TzrPoint& P1, const TzrPoint& Radius, float Angle, bool LargeFlag,
                            bool SweepFlag, const TzrPoint& P2) {
  if (P1 == P2) return;
  double rx = std::fabs(Radius.X), ry = std::fabs(Radius.Y);
  if (rx == 0 || ry == 0) {
    LineTo(P2);
    return;
  }
  const double phi = Angle * std::numbers::pi / 180, cphi = std::cos(phi), sphi = std::sin(phi);
  const double dx = (P1.X - P2.X) / 2.0, dy = (P1.Y - P2.Y) / 2.0;
  // Half the chord from P2 to P1, turned by -phi into the axes of the ellipse.
  const double x1 = cphi * dx + sphi * dy, y1 = -sphi * dx + cphi * dy;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // The radii are too small to span the end points, so both grow by the same factor. End points
  // 100 apart with radii of 25 give lambda 4, and the radii become 50.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  // Two ellipses of this size pass through both points; the flags choose which centre is used.
  const double sign = LargeFlag == SweepFlag ? -1 : 1;
  const double rx2 = rx * rx, ry2 = ry * ry;
  double q = (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1);
  // After the radii have grown q is zero in theory, and rounding can make it slightly negative,
  // which the square root cannot take.
  if (!(q > 0)) q = 0;
  const double k = sign * std::sqrt(q);
  const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
  const double cx = (P1.X + P2.X) / 2.0 + cphi * cx1 - sphi * cy1;
  const double cy = (P1.Y + P2.Y) / 2.0 + sphi * cx1 + cphi * cy1;

  const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
  const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
  // Rounding can push a cosine just past 1 or -1, where acos would return NaN.
  auto clampedAcos = [](double c) { return std::acos(c < -1 ? -1 : (c > 1 ? 1 : c)); };
  double theta = clampedAcos(ux / std::sqrt(ux * ux + uy * uy));
  // acos yields only 0 to 180 degrees, so the side of the X axis supplies the sign; the cross
  // product does the same for delta.
  if (uy < 0) theta = -theta;
  double delta =
      clampedAcos((ux * vx + uy * vy) / std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy)));
  if (ux * vy - uy * vx < 0) delta = -delta;
  // Reaches the same end point in the direction SweepFlag asks for: a delta of 90 degrees without
  // the flag becomes -270.
  if (!SweepFlag && delta > 0) delta -= 2 * std::numbers::pi;
  if (SweepFlag && delta < 0) delta += 2 * std::numbers::pi;

  // The arc is built unrotated around the origin, then the entries from n on are turned by phi and
  // moved to the centre. Earlier entries must stay out of that loop. The pieces contain no
  // move-to, so FStartPoint needs no change.
  const size_t n = PathData.size();
  AddArcSvgPart({0, 0}, Pt(rx, ry), static_cast<float>(theta * 180 / std::numbers::pi),
                static_cast<float>(delta * 180 / std::numbers::pi));
  TzrMatrix m = zrCreateRotationMatrix(static_cast<float>(phi));
  m.m31 = static_cast<float>(cx);
  m.m32 = static_cast<float>(cy);
  for (size_t i = n; i < PathData.size(); ++i) {
    PathData[i].Point = zrPointFromVector(zrVectorTransform(zrVector(PathData[i].Point), m));
  }
}
