// Fills: solid colours with opacity, linear and radial gradients, bitmap
// brushes, rounded and shaped corners, ellipses, paths and path hit tests.
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "scene/zr_bitmap.h"

namespace {

using namespace canvas_test;

// Half of alpha 255 is 127.5, expected as 0x80; the blue channel still reads as 0xFF, so opacity
// shows in the alpha alone. The second half clears to 0 first, so a raw 0 afterwards proves that
// zrBrushNone draws nothing even at full opacity.
TEST(CanvasFill, SolidFillScalesAlphaByOpacity) {
  auto c = NewCanvas(10, 10);
  c->GetFill()->SetSolidColor(0xFF0000FF);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, AllCorners, 0.5f);
  EXPECT_TRUE(Near(Pixel(*c, 5, 5), 0x800000FF));
  c->GetFill()->SetStyle(zrBrushNone);
  c->Clear(0);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, AllCorners, 1);
  EXPECT_EQ(Raw(*c, 5, 5), 0u);
}

TEST(CanvasFill, LinearGradientHoldsItsEndColoursBeyondTheStops) {
  auto c = NewCanvas(100, 10);
  // points at 0.2 and 0.8 give four stops: red at 0 and 0.2, blue at 0.8 and 1
  SetGradient(*c->GetFill(), {{0xFFFF0000, 0.2f}, {0xFF0000FF, 0.8f}});
  c->FillRect(zrRect(0, 0, 100, 10), 0, 0, 0, 1);
  // x = 5 and 95 lie beyond the given points, at about 0.05 and 0.95, and must show the pure end
  // colours. x = 50 is midway between them, (0.5 - 0.2) / 0.6 = 0.5, hence half red and half blue.
  EXPECT_TRUE(Near(Pixel(*c, 5, 5), 0xFFFF0000));
  EXPECT_TRUE(Near(Pixel(*c, 19, 5), 0xFFFF0000, 6));
  EXPECT_TRUE(Near(Pixel(*c, 50, 5), 0xFF800080, 6));
  EXPECT_TRUE(Near(Pixel(*c, 95, 5), 0xFF0000FF));
}

TEST(CanvasFill, LinearGradientAxisMultipliesRightAndBottom) {
  auto c = NewCanvas(130, 10);
  SetGradient(*c->GetFill(), {{0xFF000000, 0}, {0xFFFFFFFF, 1}});
  // R = (10, 0, 110, 10): the axis runs from x = 10 to x = 10 + 1 * 110
  c->FillRect(zrRect(10, 0, 110, 10), 0, 0, 0, 1);
  // (65 - 10) / 110 = 0.5 gives the middle grey 0x80. An axis ending at the right edge, x = 110,
  // would give 55 / 100 = 0.55, about 0x8C, which the tolerance of 6 rejects.
  EXPECT_TRUE(Near(Pixel(*c, 65, 5), 0xFF808080, 6));
  EXPECT_EQ(Raw(*c, 5, 5), 0u);
}

TEST(CanvasFill, GradientWithManyStopsIsDrawnWhole) {
  auto c = NewCanvas(300, 4);
  TzrBrush& b = *c->GetFill();
  SetGradient(b, {});
  // 120 stops, more than a fixed table of 101 holds: bands of 20 stops,
  // black and white in turn
  for (int i = 0; i < 120; ++i)
    b.GetGradient()->GetPoints()->AddPoint((i / 20) % 2 ? 0xFFFFFFFF : 0xFF000000, i / 119.0f);
  c->FillRect(zrRect(0, 0, 300, 4), 0, 0, 0, 1);
  // A pixel x falls on stop x / 300 * 119: 25 gives about 10 (band 0, black), 75 about 30 (band 1,
  // white), 225 about 89 (band 4, black) and 280 about 111 (band 5, white). The last sample lies
  // past stop 101, so it fails if the later stops are dropped.
  EXPECT_TRUE(Near(Pixel(*c, 25, 2), 0xFF000000, 8));
  EXPECT_TRUE(Near(Pixel(*c, 75, 2), 0xFFFFFFFF, 8));
  EXPECT_TRUE(Near(Pixel(*c, 225, 2), 0xFF000000, 8));
  EXPECT_TRUE(Near(Pixel(*c, 280, 2), 0xFFFFFFFF, 8));
}

TEST(CanvasFill, GradientWithOnePointFillsWithTheBrushColour) {
  auto c = NewCanvas(10, 10);
  // The single point is red and the brush colour green, so the pixel tells which of the two was
  // used.
  SetGradient(*c->GetFill(), {{0xFFFF0000, 0}});
  c->GetFill()->SetSolidColor(0xFF00FF00);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, 0, 1);
  EXPECT_TRUE(Near(Pixel(*c, 5, 5), 0xFF00FF00));
}

TEST(CanvasFill, RadialGradientRunsFromTheEdgeToTheCentre) {
  auto c = NewCanvas(101, 101);
  SetGradient(*c->GetFill(), {{0xFF0000FF, 0}, {0xFFFF0000, 1}});
  c->GetFill()->GetGradient()->SetStyle(zrRadialGradient);
  c->FillRect(zrRect(0, 0, 101, 101), 0, 0, 0, 1);
  EXPECT_TRUE(Near(Pixel(*c, 50, 50), 0xFFFF0000, 12));  // centre: position 1
  // The pixel's centre is 48 from the middle and the radius is 50.5, so its position is about 0.05
  // rather than 0; the wide tolerance allows for that trace of red.
  EXPECT_TRUE(Near(Pixel(*c, 50, 2), 0xFF0000FF, 24));   // near the edge: position 0
  EXPECT_EQ(Alpha(Pixel(*c, 1, 1)), 0);                  // outside the ellipse: nothing
}

TEST(CanvasFill, BitmapBrushTilesAndStretches) {
  TzrBitmap tile(2, 2);
  tile.Clear(0xFF00FF00);
  // Only the tile's top-left pixel is red; the other three stay green.
  tile.ClearRect(zrRect(0, 0, 1, 1), 0xFFFF0000);
  auto c = NewCanvas(8, 8);
  TzrBrush& b = *c->GetFill();
  b.SetStyle(zrBrushBitmap);
  b.GetBitmap()->SetBitmap(&tile);
  c->FillRect(zrRect(0, 0, 8, 8), 0, 0, 0, 1);
  // No wrap mode has been set yet, so this is the brush's initial tiling with a period of 2: (4,
  // 4) repeats tile pixel (0, 0) and (5, 4) repeats (1, 0).
  EXPECT_TRUE(Near(Pixel(*c, 4, 4), 0xFFFF0000));
  EXPECT_TRUE(Near(Pixel(*c, 5, 4), 0xFF00FF00));
  b.GetBitmap()->SetWrapMode(zrWrapTileStretch);
  c->Clear(0);
  c->FillRect(zrRect(0, 0, 8, 8), 0, 0, 0, 1);
  // Stretched to 8 x 8, each tile pixel covers about 4 x 4. The samples keep away from the middle,
  // where neighbouring colours may blend.
  EXPECT_TRUE(Near(Pixel(*c, 1, 1), 0xFFFF0000, 8));
  EXPECT_TRUE(Near(Pixel(*c, 6, 6), 0xFF00FF00, 8));
}

TEST(CanvasFill, EmptyBitmapBrushPaintsNothing) {
  auto c = NewCanvas(8, 8);
  c->GetFill()->SetStyle(zrBrushBitmap);
  c->FillRect(zrRect(0, 0, 8, 8), 0, 0, 0, 1);
  EXPECT_EQ(Raw(*c, 4, 4), 0u);
}

// What one corner type should leave filled along the diagonal of a corner of radius 10; true means
// an alpha above 200.
struct CornerCase {
  TzrCornerType Type;
  bool Corner;  // pixel (2, 2), near the corner point
  bool Middle;  // pixel (7, 7)
  bool Inner;   // pixel (4, 4), inside a round corner, outside an inner one
};

TEST(CanvasFill, CornerTypesShapeTheChosenCorners) {
  // Measured from pixel centres: a round corner has its centre at (10, 10), so (4.5, 4.5) is 7.8
  // away and filled, while (2.5, 2.5) is 10.6 away and cut. The bevel runs along x + y = 10, which
  // cuts (4.5, 4.5) with its sum of 9. An inner round is centred on the corner point itself, so
  // (4.5, 4.5) at 6.4 is cut and (7.5, 7.5) at 10.6 is filled.
  const CornerCase cases[] = {{zrCornerRound, false, true, true},
                              {zrCornerBevel, false, true, false},
                              {zrCornerInnerRound, false, true, false},
                              {zrCornerInnerLine, false, true, false}};
  for (const CornerCase& k : cases) {
    auto c = NewCanvas(40, 40);
    // The corners argument is a bit set indexed by corner, so this shapes the top-left one alone.
    c->FillRect(zrRect(0, 0, 40, 40), 10, 10, 1 << zrCornerTopLeft, 1, k.Type);
    EXPECT_EQ(Alpha(Pixel(*c, 2, 2)) > 200, k.Corner) << k.Type;
    EXPECT_EQ(Alpha(Pixel(*c, 7, 7)) > 200, k.Middle) << k.Type;
    EXPECT_EQ(Alpha(Pixel(*c, 4, 4)) > 200, k.Inner) << k.Type;
    EXPECT_EQ(Alpha(Pixel(*c, 38, 1)), 255) << k.Type;  // other corners stay square
    EXPECT_EQ(Alpha(Pixel(*c, 1, 38)), 255) << k.Type;
  }
}

TEST(CanvasFill, NoCornersOrNoRadiusFillsAPlainRectangle) {
  auto c = NewCanvas(20, 20);
  // Corners 0 with a radius, and all corners with radius 0, must both fill pixel (0, 0)
  // completely; the exact comparison would also catch a softened edge.
  c->FillRect(zrRect(0, 0, 20, 20), 5, 5, 0, 1);
  EXPECT_EQ(Raw(*c, 0, 0), 0xFFFFFFFFu);
  c->Clear(0);
  c->FillRect(zrRect(0, 0, 20, 20), 0, 0, AllCorners, 1);
  EXPECT_EQ(Raw(*c, 0, 0), 0xFFFFFFFFu);
  c->Clear(0);
  c->FillRect(zrRect(0, 0, 20, 20), 30, 30, AllCorners, 1);  // radius cut to half: a circle
  // The radius of 30 is cut to 10, half of the side. Pixel (1, 1) then lies 12 from the centre
  // (10, 10), wholly outside the circle.
  EXPECT_EQ(Raw(*c, 1, 1), 0u);
  EXPECT_EQ(Raw(*c, 10, 10), 0xFFFFFFFFu);
}

TEST(CanvasFill, EllipseFillsItsInscribedShape) {
  auto c = NewCanvas(40, 20);
  c->GetFill()->SetSolidColor(0xFF00FF00);
  c->FillEllipse(zrRect(0, 0, 40, 20), 1);
  EXPECT_EQ(Raw(*c, 20, 10), 0xFF00FF00u);
  // With half axes 20 and 10 the pixel gives (18.5 / 20)² + (8.5 / 10)² = 1.58, above 1 and so
  // outside.
  EXPECT_EQ(Raw(*c, 1, 1), 0u);
}

// A right triangle covering the upper left half of its 10 x 10 bounds, with the slanted side on x
// + y = 10.
void Triangle(TzrPathData& p) {
  p.MoveTo({0, 0});
  p.LineTo({10, 0});
  p.LineTo({0, 10});
  p.ClosePath();
}

TEST(CanvasFill, PathIsStretchedFromItsBoundsIntoTheRectangle) {
  auto c = NewCanvas(40, 40);
  TzrPathData p;
  Triangle(p);
  c->FillPath(p, zrRect(20, 20, 40, 40), 1);
  // The bounds (0, 0)-(10, 10) are doubled and moved to (20, 20), which puts the slanted side on x
  // + y = 60: (22, 22) is inside and (37, 37) beyond it. (5, 5) lies outside the target rectangle.
  EXPECT_EQ(Raw(*c, 22, 22), 0xFFFFFFFFu);
  EXPECT_EQ(Raw(*c, 37, 37), 0u);
  EXPECT_EQ(Raw(*c, 5, 5), 0u);
}

TEST(CanvasFill, PathHitTest) {
  auto c = NewCanvas(4, 4);
  TzrPathData tri;
  Triangle(tri);
  TzrPathData line;
  line.MoveTo({0, 0});
  line.LineTo({10, 0});  // no area
  TzrPathData curve;
  curve.MoveTo({0, 0});
  curve.CurveTo({0, 10}, {10, 10}, {10, 0});
  curve.ClosePath();
  struct Case {
    const TzrPathData* Path;
    TzrPoint Point;
    bool Inside;
  };
  const TzrRect r = zrRect(100, 100, 200, 200);
  // The hit test maps the path into r as FillPath does, so the triangle's slanted side becomes x +
  // y = 300: (110, 110) is inside, (190, 190) is not. The line has bounds of height 0 and must
  // simply answer false. The curve hangs down from the top edge, deepest in the middle, so the
  // lower left corner stays outside.
  const Case cases[] = {{&tri, {110, 110}, true},   {&tri, {190, 190}, false},
                        {&tri, {50, 50}, false},    {&line, {150, 150}, false},
                        {&curve, {150, 140}, true}, {&curve, {102, 198}, false}};
  for (const Case& k : cases)
    EXPECT_EQ(c->PtInPath(k.Point, r, *k.Path), k.Inside) << k.Point.X << "," << k.Point.Y;
  // A path without points has no bounds to map and contains nothing.
  EXPECT_FALSE(c->PtInPath({150, 150}, r, TzrPathData()));
}

}  // namespace
