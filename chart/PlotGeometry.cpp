/*
 * Integer and float helpers for points, rectangles, polygons and colours, plus size and resolution
 * changes on bitmaps. They keep no shared state: results come back by value or through reference
 * parameters. Conversions from float to pixel go through PlotRound, and the point, array and
 * small-tuple overloads delegate to one basic form, so a change to that form reaches them too. The
 * resolution routine for a bitmap saves it to a stream, patches the header bytes there and loads
 * it back.
 */
#include "chart/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/rtl/Streams.h"

void InflateRectF(TRectF& R, float DX, float DY) {
  R.Left -= DX;
  R.Top -= DY;
  R.Right += DX;
  R.Bottom += DY;
}

TPoint PlotPoint(int X, int Y) { return TPoint{X, Y}; }
int PlotRound(double Value) {
  // NaN and out-of-range values are settled before the cast at the end, because converting a
  // double that int cannot hold is undefined in C++.
  if (std::isnan(Value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  if (Value <= kLow) return std::numeric_limits<int>::min();
  if (Value >= kHigh) return std::numeric_limits<int>::max();
  double whole = std::floor(Value);
  const double fraction = Value - whole;
  // The tie test works from the floor, so it also holds below zero: -2.5 has floor -3 and fraction
  // 0.5, and -3 is odd, so the result is -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2) != 0)) whole += 1;
  return int(whole);
}

TPoint PlotPoint(TPointF P) { return TPoint{PlotRound(P.x), PlotRound(P.y)}; }
TPointF PlotPointFloat(TPoint P) { return TPointF{float(P.X), float(P.Y)}; }

void Offset(TPoint& P, int Delta) {
  P.X += Delta;
  P.Y += Delta;
}

bool PointInRect(const TRect& R, int X, int Y) {
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}
bool PointInRect(const TRect& R, TPoint P) { return PointInRect(R, P.X, P.Y); }
bool PointInRect(const TRectF& R, int X, int Y) {
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

TRectF PlotRect(const TRect& R) {
  return TRectF{float(R.Left), float(R.Top), float(R.Right), float(R.Bottom)};
}
TRect PlotRect(int Left, int Top, int Right, int Bottom) { return TRect{Left, Top, Right, Bottom}; }
TRect PlotRect(int Width, int Height) { return TRect{0, 0, Width, Height}; }

// Takes any two opposite corners and returns Left <= Right and Top <= Bottom, which width and
// height calculations rely on.
TRect OrientRectangle(int X0, int Y0, int X1, int Y1) {
  return TRect{std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
}
TRect OrientRectangle(const TRect& R) { return OrientRectangle(R.Left, R.Top, R.Right, R.Bottom); }

TPoint3DInt Point3D(int X, int Y, int Z) { return TPoint3DInt{X, Y, Z}; }
TPoint3DInt Point3D(TPoint P, int Z) { return TPoint3DInt{P.X, P.Y, Z}; }
TPoint3DSingle Point3D(TPoint3DInt P) { return TPoint3DSingle{float(P.x), float(P.y), float(P.z)}; }

void RectSize(const TRect& R, int& Width, int& Height) {
  Width = R.Right - R.Left;
  Height = R.Bottom - R.Top;
}
void RectSize(const TRectF& R, float& Width, float& Height) {
  Width = R.Right - R.Left;
  Height = R.Bottom - R.Top;
}

void RectCenter(const TRect& R, int& X, int& Y) {
  X = (R.Left + R.Right) / 2;
  Y = (R.Top + R.Bottom) / 2;
}
TPoint RectCenter(const TRect& R) {
  TPoint p;
  RectCenter(R, p.X, p.Y);
  return p;
}
void RectCenter(const TRectF& R, float& X, float& Y) {
  X = (R.Left + R.Right) * 0.5f;
  Y = (R.Top + R.Bottom) * 0.5f;
}

bool PlotCull(TPoint P0, TPoint P1, TPoint P2) {
  // Points on one line give 0 and so count as facing the viewer. For (0,0), (10,0), (10,10) the
  // product is -10 * 10 - 0 * 0 = -100, so that order counts as turned away.
  return (P0.X - P1.X) * (P2.Y - P1.Y) - (P2.X - P1.X) * (P0.Y - P1.Y) < 0;
}
bool PlotCull(TPointF P0, TPointF P1, TPointF P2) {
  return (P0.x - P1.x) * (P2.y - P1.y) - (P2.x - P1.x) * (P0.y - P1.y) < 0;
}
bool PlotCull(const TFourPoints& P) { return PlotCull(P[0], P[1], P[2]); }
// Three corners decide the facing; the fourth is accepted but ignored.
bool PlotCull(TPointF P0, TPointF P1, TPointF P2, TPointF) { return PlotCull(P0, P1, P2); }

TRect PolygonBounds(const std::vector<TPoint>& Points) {
  if (Points.empty()) return PlotZeroRect;
  TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
  for (const TPoint& p : Points) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  // Widened by one so that the largest point lies inside a rectangle whose right and bottom edges
  // are exclusive.
  ++r.Right;
  ++r.Bottom;
  return r;
}

TRectF PolygonBounds(const std::vector<TPointF>& Points) {
  if (Points.empty()) return PlotZeroRectF;
  TRectF r{Points[0].x, Points[0].y, Points[0].x, Points[0].y};
  for (const TPointF& p : Points) {
    r.Left = std::min(r.Left, p.x);
    r.Top = std::min(r.Top, p.y);
    r.Right = std::max(r.Right, p.x);
    r.Bottom = std::max(r.Bottom, p.y);
  }
  // Unlike the integer overload, the right and bottom edges are the largest coordinates
  // themselves.
  return r;
}

bool PointInPolygon(TPoint P, const std::vector<TPoint>& B) {
  bool inside = false;
  size_t n = B.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const TPoint& bi = B[i];
    const TPoint& bj = B[j];
    // Each edge includes its lower Y and excludes its higher one, so a ray through a vertex shared
    // by a rising pair of edges counts once. Horizontal edges never span, which also keeps the
    // division below from having a zero divisor.
    bool spans = (bi.Y <= P.Y && P.Y < bj.Y) || (bj.Y <= P.Y && P.Y < bi.Y);
    if (!spans) continue;
    double x = double((bj.X - bi.X) * (P.Y - bi.Y)) / double(bj.Y - bi.Y) + bi.X;
    // Each crossing at or to the right of P flips the state; an odd number of crossings means
    // inside.
    if (P.X <= x) inside = !inside;
  }
  return inside;
}

bool PolygonInPolygon(const std::vector<TPoint>& A, const std::vector<TPoint>& B) {
  for (const TPoint& p : A)
    if (!PointInPolygon(p, B)) return false;
  return true;
}

double PolygonArea(const TPointArray& P) {
  double sum = 0;
  size_t n = P.size();
  for (size_t i = 0; i < n; ++i) {
    const TPoint& a = P[i];
    const TPoint& b = P[(i + 1) % n];
    // Shoelace sum, with the modulo closing the polygon. A square of side 10 sums to 200 or -200
    // depending on its direction; halving and dropping the sign gives 100.
    sum += double(a.X) * b.Y - double(b.X) * a.Y;
  }
  return std::fabs(sum * 0.5);
}

TPointF PolygonCentroid(const TPointArray& P) {
  size_t n = P.size();
  if (n == 0) return TPointF{};
  if (n == 1) return PlotPointFloat(P[0]);
  if (n == 2) return TPointF{(P[0].X + P[1].X) * 0.5f, (P[0].Y + P[1].Y) * 0.5f};
  double area = 0;
  float cx = 0, cy = 0;
  for (size_t i = 0; i < n; ++i) {
    const TPoint& a = P[i];
    const TPoint& b = P[(i + 1) % n];
    int32_t cr = b.Y * a.X - b.X * a.Y;
    area += cr;
    cx += float(b.X + a.X) * float(cr);
    cy += float(b.Y + a.Y) * float(cr);
  }
  // Points on one line enclose no area and would divide by zero below, so they give the origin.
  if (area == 0) return TPointF{};
  area *= 0.5;
  // The area keeps its sign, which cancels the sign in cx and cy, so either point order gives the
  // same centre. For a square from (0,0) to (10,10), cx is 3000 and k is 1/600, giving 5.
  float k = float(1 / (6 * area));
  return TPointF{cx * k, cy * k};
}

// Fills its bytes from the high colour byte down, the reverse of the order in ColorRGBA.
TRGB RGBValue(TColor AColor) {
  return TRGB{uint8_t(AColor >> 16), uint8_t(AColor >> 8), uint8_t(AColor)};
}

TRGBA ColorRGBA(TColor AColor) {
  return TRGBA{uint8_t(AColor), uint8_t(AColor >> 8), uint8_t(AColor >> 16), 0};
}

void PlotSetBitmapSize(TBitmap* Bitmap, int Width, int Height) {
  if (Bitmap->GetWidth() != Width || Bitmap->GetHeight() != Height) Bitmap->SetSize(Width, Height);
}

bool PlotSetBitmapDPI(TStream* Stream, int DPI) {
  // 39.370079 is the number of inches in a metre: 96 DPI gives 3779.53, rounded to 3780 and
  // written low byte first as C4 0E.
  uint16_t v = uint16_t(std::lround(DPI * 39.370079));
  uint8_t bytes[2] = {uint8_t(v), uint8_t(v >> 8)};
  // Offsets 38 and 42 are the horizontal and vertical pixels-per-metre fields of a BMP file. Two
  // of each field's four bytes are replaced; the upper two stay as they were.
  Stream->SetPosition(38);
  if (Stream->Write(bytes, 2) != 2) return false;
  Stream->SetPosition(42);
  return Stream->Write(bytes, 2) == 2;
}

void PlotSetBitmapDPI(TBitmap* Bitmap, int DPI) {
  TMemoryStream stream;
  Bitmap->SaveToStream(stream);
  // A failed write leaves the bitmap as it was, since nothing has been loaded back yet.
  if (!PlotSetBitmapDPI(&stream, DPI)) return;
  // Patching leaves the position just after the second field, so the stream is rewound before
  // loading.
  stream.SetPosition(0);
  Bitmap->LoadFromStream(stream);
}
