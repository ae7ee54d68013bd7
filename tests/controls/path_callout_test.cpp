/*
 * Checks how path shapes and callout rectangles are laid out, drawn and hit. Most path tests set
 * the path data and a wrap mode, draw the scene, and read either pixels or the destination
 * rectangles kept by the Recorder. That list grows with each draw, so a test that draws more than
 * once calls Forget before it counts. The callout tests mostly skip drawing and compare the
 * outline's points, which are rebuilt by CreatePath or by a setter that changes a value. Hit tests
 * ask the root which object lies under a point, and get the root itself for a miss.
 */
#include <algorithm>

#include "shapes_fixture.h"
#include "tests/platform_gdiplus/color_near.h"
#include "tests/support/TestColors.h"

namespace {

using color_test::Near;

// Keeps the order but drops the kind of each point, so the control points of curves are listed
// along with the corners.
std::vector<TzrPoint> Points(const TzrPathData& Path) {
  std::vector<TzrPoint> points;
  for (const TzrPathPoint& p : Path.PathData) points.push_back(p.Point);
  return points;
}

// Compares with the point's own equality and no tolerance. The expected coordinates are whole or
// half units, which a float holds exactly.
bool HasPoint(const TzrPathData& Path, TzrPoint P) {
  const auto points = Points(Path);
  return std::find(points.begin(), points.end(), P) != points.end();
}

// The three points after the first line that leaves the body's top (or the
// given side): the pointer's base start, apex and base end.
std::vector<TzrPoint> CalloutPointer(const TzrPathData& Path, TzrPoint Apex) {
  // Finds the first point equal to Apex and returns it with its two neighbours. An apex that is
  // missing, first or last gives an empty list, so the comparison fails cleanly instead of reading
  // outside the vector. The test for end() must stand before the one that adds 1.
  const auto points = Points(Path);
  auto at = std::find(points.begin(), points.end(), Apex);
  if (at == points.begin() || at == points.end() || at + 1 == points.end()) return {};
  return {*(at - 1), *at, *(at + 1)};
}

// ---------------------------------------------------------------- paths

TEST_F(ShapesTest, EmptyPathDrawsNothingAndOnePointFallsBackToTheRectangle) {
  auto* path = Make<TzrPath>(10, 10, 100, 100);
  Scene.DrawAll();
  EXPECT_TRUE(Recorder->Paths.empty());
  EXPECT_EQ(Root->ObjectByPoint(15, 15), path) << "no points: the rectangle";
  // A single point spans no area that could be stretched, so the hit test still uses the whole
  // rectangle.
  path->GetPathData()->SetPathString("M 10,10");
  EXPECT_EQ(Root->ObjectByPoint(15, 15), path);
  // The triangle has its base on the left and its tip at the middle of the right side, stretched
  // here to 100 x 100. The point 15,60 is 5,50 inside the object and hits. The point 100,15 is
  // 90,5, where the triangle only covers heights from 45 to 55, so it misses.
  path->GetPathData()->SetPathString("M 0,0 L 0,1 L 1,0.5 Z");
  EXPECT_EQ(Root->ObjectByPoint(15, 60), path);
  EXPECT_EQ(Root->ObjectByPoint(100, 15), Root) << "outside the stretched triangle";
}

TEST_F(ShapesTest, PathHitTestStretchesThePathWhateverTheWrapMode) {
  auto* path = Make<TzrPath>(0, 0, 200, 100);
  // Stretched from 10 x 10 to 200 x 100, the inner square becomes a hole from 40 to 160 across and
  // 20 to 80 down. Both squares run in the same direction, so the hole exists only if overlapping
  // areas alternate.
  path->GetPathData()->SetPathString("M 0,0 L 10,0 L 10,10 L 0,10 Z M 2,2 L 8,2 L 8,8 L 2,8 Z");
  // In this mode the path is drawn at its own 10 x 10 size, far from both probes. A hit at 195,50
  // therefore proves that the hit test ignores the mode.
  path->SetWrapMode(zrPathOriginal);
  EXPECT_EQ(Root->ObjectByPoint(100, 50), Root) << "the hole, stretched to the middle";
  EXPECT_EQ(Root->ObjectByPoint(195, 50), path);
  Scene.DesignTime = true;
  EXPECT_EQ(Root->ObjectByPoint(100, 50), path) << "design time: the rectangle";
}

TEST_F(ShapesTest, PathWrapModesMapTheBoundsOntoTheShapeRectangle) {
  struct Case {
    TzrPathWrap Mode;
    std::vector<TzrRect> Dst;
  };
  // A 200 x 100 path in a 100 x 60 shape with stroke 2 (shape rectangle
  // 1..99 x 1..59); fitting shrinks it to 98 x 49, centred on whole pixels.
  const std::vector<Case> cases = {
      {zrPathOriginal, {zrRect(1, 1, 201, 101)}},
      {zrPathFit, {zrRect(1, 5, 99, 54)}},
      {zrPathStretch, {zrRect(1, 1, 99, 59)}},
  };
  // For the fitted case the smaller of 98 / 200 and 58 / 100 wins, a scale of 0.49, which gives a
  // height of 49. The 9 units left over put 4.5 above it, and 1 + 4.5 becomes the whole pixel 5.
  for (const Case& c : cases) {
    auto* path = Make<TzrPath>(10, 10, 100, 60);
    path->SetStrokeThickness(2);
    path->GetPathData()->SetPathString("M 0,0 L 200,0 L 200,100 Z");
    path->SetWrapMode(c.Mode);
    // Drops what earlier passes recorded, so the list holds the rectangles of this mode alone.
    Recorder->Forget();
    Scene.DrawAll();
    EXPECT_EQ(Recorder->Paths, c.Dst) << c.Mode;
    delete path;
  }
}

TEST_F(ShapesTest, TiledPathDrawsRoundedCountsPlusOne) {
  auto* path = Make<TzrPath>(10, 10, 35, 10);
  // Without a stroke the tiles touch and start at 0, which keeps the count and positions easy to
  // follow.
  path->GetStroke()->SetStyle(zrBrushNone);
  path->GetPathData()->SetPathString("M 0,0 L 10,0 L 10,10 L 0,10 Z");
  path->SetWrapMode(zrPathTile);
  Scene.DrawAll();
  // 35 / 10 = 3.5 rounds to even 4, plus one: 5 columns; 10 / 10: 2 rows.
  ASSERT_EQ(Recorder->Paths.size(), 10u);
  // The last tile is the fifth column and second row: 4 x 10 = 40 across and 10 down. It lies
  // wholly outside the 35 x 10 object, yet it is still issued and left to the clipping.
  EXPECT_EQ(Recorder->Paths.back(), zrRect(40, 10, 50, 20));
  EXPECT_TRUE(Near(Scene.Pixel(46, 15), White)) << "clipped to the object";

  // With a stroke each tile is spaced by the stroke on both sides.
  path->GetStroke()->SetStyle(zrBrushSolid);
  // Each tile now takes 10 + 2 = 12 units and starts 1 unit in, hence 1 and 13. The count stays at
  // 10 because it comes from the bare tile size: 35 / 12 would round to 3 and give only 4 columns.
  path->SetStrokeThickness(2);
  Recorder->Forget();
  Scene.DrawAll();
  ASSERT_EQ(Recorder->Paths.size(), 10u);
  EXPECT_EQ(Recorder->Paths[0], zrRect(1, 1, 11, 11));
  // The second rectangle lies below the first and the third starts the next column, so tiles are
  // issued column by column.
  EXPECT_EQ(Recorder->Paths[1], zrRect(1, 13, 11, 23));
  EXPECT_EQ(Recorder->Paths[2], zrRect(13, 1, 23, 11));
}

// A path without width or height used to divide by zero for its tile count.
TEST_F(ShapesTest, TiledPathWithoutAreaTilesNothing) {
  // The three texts lack a width, a height and both. Each must yield no tiles at all.
  for (const char* text : {"M 0,0 L 0,10", "M 0,5 L 10,5", "M 3,3"}) {
    auto* path = Make<TzrPath>(10, 10, 35, 10);
    path->GetPathData()->SetPathString(text);
    path->SetWrapMode(zrPathTile);
    Recorder->Forget();
    Scene.DrawAll();
    EXPECT_TRUE(Recorder->Paths.empty()) << text;
    delete path;
  }
}

TEST_F(ShapesTest, ScrollArrowsAreFittedTriangles) {
  auto* right = Make<TzrScrollArrowRight>(0, 0, 200, 100);
  Paint(right, Red, Red, 1);
  auto* left = Make<TzrScrollArrowLeft>(0, 100, 200, 100);
  Paint(left, Blue, Blue, 1);
  EXPECT_EQ(right->GetWrapMode(), zrPathFit);
  EXPECT_EQ(right->GetPathData()->GetBounds(), zrRect(0, 0, 100, 100));
  Scene.DrawAll();
  // The 100 x 100 triangle is scaled to 99 and centred: x 50.5 .. 149.5.
  EXPECT_TRUE(Near(Scene.Pixel(45, 50), White));
  EXPECT_TRUE(Near(Scene.Pixel(55, 50), Red));
  EXPECT_TRUE(Near(Scene.Pixel(145, 50), Red, 60)) << "the right arrow's tip";
  // The same height is probed in both arrows, 20 below each top. Close to its tip the right arrow
  // covers only a few pixels around the middle, while the left arrow has its base there and is
  // almost at full height.
  EXPECT_TRUE(Near(Scene.Pixel(145, 20), White)) << "narrow at the right arrow's tip";
  EXPECT_TRUE(Near(Scene.Pixel(145, 120), Blue)) << "wide at the left arrow's base";
  EXPECT_TRUE(Near(Scene.Pixel(45, 150), White));
  EXPECT_TRUE(Near(Scene.Pixel(155, 150), White));
}

// ---------------------------------------------------------------- callout

TEST_F(ShapesTest, CalloutOutlineFollowsTheCornerAndPointerTables) {
  auto* callout = Make<TzrCalloutRectangle>(0, 0, 50, 50);
  callout->SetxRadius(2);
  callout->SetyRadius(2);
  callout->CreatePath();
  // The outline starts on the left side below the top corner, at 11.5 + 2 = 13.5, and runs
  // clockwise back to that point. Each corner is a curve of two control points and an end, with
  // the controls 1 unit, half the radius, from the curve's ends. The pointer's base is centred as
  // (49 - 23) / 2 = 13, so it runs from 13 to 36 with the apex at 24.5.
  const std::vector<TzrPathPoint> expected = {
      {zrPathPointMoveTo, {0.5f, 13.5f}},   {zrPathPointCurveTo, {0.5f, 12.5f}},
      {zrPathPointCurveTo, {1.5f, 11.5f}},  {zrPathPointCurveTo, {2.5f, 11.5f}},
      {zrPathPointLineTo, {13, 11.5f}},     {zrPathPointLineTo, {24.5f, 0.5f}},
      {zrPathPointLineTo, {36, 11.5f}},     {zrPathPointLineTo, {47.5f, 11.5f}},
      {zrPathPointCurveTo, {48.5f, 11.5f}}, {zrPathPointCurveTo, {49.5f, 12.5f}},
      {zrPathPointCurveTo, {49.5f, 13.5f}}, {zrPathPointLineTo, {49.5f, 47.5f}},
      {zrPathPointCurveTo, {49.5f, 48.5f}}, {zrPathPointCurveTo, {48.5f, 49.5f}},
      {zrPathPointCurveTo, {47.5f, 49.5f}}, {zrPathPointLineTo, {2.5f, 49.5f}},
      {zrPathPointCurveTo, {1.5f, 49.5f}},  {zrPathPointCurveTo, {0.5f, 48.5f}},
      {zrPathPointCurveTo, {0.5f, 47.5f}},  {zrPathPointLineTo, {0.5f, 13.5f}},
  };
  EXPECT_EQ(callout->GetPath().PathData, expected);
}

TEST_F(ShapesTest, CalloutPointerPlacement) {
  struct Case {
    TzrCalloutPosition Position;
    float Offset;
    TzrPoint Apex;
    std::vector<TzrPoint> Expected;
  };
  // 50 x 50, stroke 1, width 23, length 11: the edges are 0.5 and 49.5, the
  // pulled-in side lies at 11.5 (top, left) or 38.5 (bottom, right).
  const std::vector<Case> cases = {
      {zrCalloutTop, 5, {17, 0.5f}, {{5.5f, 11.5f}, {17, 0.5f}, {28.5f, 11.5f}}},
      {zrCalloutTop, -5, {33, 0.5f}, {{21.5f, 11.5f}, {33, 0.5f}, {44.5f, 11.5f}}},
      {zrCalloutBottom, 0, {24.5f, 49.5f}, {{36, 38.5f}, {24.5f, 49.5f}, {13, 38.5f}}},
      {zrCalloutBottom, 5, {17, 49.5f}, {{28.5f, 38.5f}, {17, 49.5f}, {5.5f, 38.5f}}},
      {zrCalloutRight, 0, {49.5f, 24.5f}, {{38.5f, 13}, {49.5f, 24.5f}, {38.5f, 36}}},
      {zrCalloutRight, 5, {49.5f, 17}, {{38.5f, 5.5f}, {49.5f, 17}, {38.5f, 28.5f}}},
      // Right and left count a negative offset from the bottom edge downwards.
      {zrCalloutRight, -5, {49.5f, 56}, {{38.5f, 44.5f}, {49.5f, 56}, {38.5f, 67.5f}}},
      {zrCalloutLeft, 0, {0.5f, 24.5f}, {{11.5f, 36}, {0.5f, 24.5f}, {11.5f, 13}}},
      {zrCalloutLeft, 5, {0.5f, 17}, {{11.5f, 28.5f}, {0.5f, 17}, {11.5f, 5.5f}}},
  };
  // A positive offset counts from the near edge: 0.5 + 5 = 5.5 starts the base, 11.5 more gives
  // the apex at 17 and another 11.5 the end at 28.5. At the top, -5 ends the base at 49.5 - 5 =
  // 44.5. On the right, -5 starts it at 44.5 instead, so the apex lands at 56, beyond the shape.
  // Bottom and left list their points backwards because the outline runs clockwise.
  for (const Case& c : cases) {
    auto* callout = Make<TzrCalloutRectangle>(0, 0, 50, 50);
    callout->SetCalloutPosition(c.Position);
    callout->SetCalloutOffset(c.Offset);
    EXPECT_EQ(CalloutPointer(callout->GetPath(), c.Apex), c.Expected) << c.Position << " " << c.Offset;
    delete callout;
  }
}

TEST_F(ShapesTest, CalloutRadiiCornersAndMissingSides) {
  // Radii larger than half the 40 x 20 body are cut to 20 and 10.
  auto* big = Make<TzrCalloutRectangle>(0, 0, 40, 31);
  // With no stroke the edges lie on 0 and 40 instead of being pulled in by half a unit. The
  // pointer takes 11 of the 31 in height, which leaves the body 20 high.
  big->GetStroke()->SetStyle(zrBrushNone);
  big->SetxRadius(30);
  big->SetyRadius(30);
  big->CreatePath();
  // The outline starts one radius below the body's top, 11 + 10 = 21, and the first corner curve
  // ends one radius in from the left, at 20,11.
  EXPECT_EQ(big->GetPath().PathData.front().Point, (TzrPoint{0, 21}));
  EXPECT_EQ(big->GetPath().PathData[3].Point, (TzrPoint{20, 11}));

  // No corners: square whatever the corner type.
  auto* square = Make<TzrCalloutRectangle>(0, 0, 50, 50);
  square->SetxRadius(5);
  square->SetyRadius(5);
  // The corners are a set of bits, and 0 turns all of them off, so the radii of 5 must have no
  // effect.
  square->SetCorners(0);
  square->CreatePath();
  EXPECT_TRUE(HasPoint(square->GetPath(), {0.5f, 11.5f}));
  EXPECT_TRUE(HasPoint(square->GetPath(), {49.5f, 49.5f}));
  for (const TzrPathPoint& p : square->GetPath().PathData) EXPECT_NE(p.Kind, zrPathPointCurveTo);

  // A missing side is pushed out by half the stroke, also on the callout
  // side's neighbours, and is moved over instead of drawn.
  auto* open = Make<TzrCalloutRectangle>(0, 0, 50, 50);
  open->SetCalloutPosition(zrCalloutLeft);
  open->SetSides(AllSides & ~(1 << zrSideBottom));
  open->CreatePath();
  // The bottom edge moves from 49.5 to 50. The second point has x 11.5 because the pointer on the
  // left pulls that side of the body in.
  EXPECT_TRUE(HasPoint(open->GetPath(), {49.5f, 50}));
  EXPECT_TRUE(HasPoint(open->GetPath(), {11.5f, 50}));
  // The first move starts the outline; a second one shows that the pen was lifted over the missing
  // side.
  int moves = 0;
  for (const TzrPathPoint& p : open->GetPath().PathData) moves += p.Kind == zrPathPointMoveTo;
  EXPECT_GE(moves, 2);
}

TEST_F(ShapesTest, CalloutWithoutBottomSideIsFilledButNotStrokedThere) {
  auto* closed = Make<TzrCalloutRectangle>(10, 10, 50, 50);
  Paint(closed, Red, Blue, 1);
  auto* open = Make<TzrCalloutRectangle>(100, 10, 50, 50);
  Paint(open, Red, Blue, 1);
  open->SetSides(AllSides & ~(1 << zrSideBottom));
  Scene.DrawAll();
  EXPECT_TRUE(Near(Scene.Pixel(35, 59), Blue, 60));
  // Row 59 is the last row of the shape. Where the closed callout shows its blue stroke, the open
  // one must show the fill, and the small tolerance leaves no room for a trace of blue.
  EXPECT_TRUE(Near(Scene.Pixel(125, 59), Red, 3));
  EXPECT_TRUE(Near(Scene.Pixel(100, 40), Blue, 60)) << "the left side is still stroked";
}

TEST_F(ShapesTest, CalloutSettersRebuildThePathAndRepaint) {
  auto* callout = Make<TzrCalloutRectangle>(10, 10, 50, 50);
  Scene.DrawAll();
  callout->SetCalloutLength(5);
  // The body's top follows the length, 0.5 + 5 = 5.5, without a call to CreatePath.
  EXPECT_EQ(callout->GetPath().PathData.front().Point, (TzrPoint{0.5f, 5.5f}));
  EXPECT_TRUE(Scene.Covered(zrRect(10, 10, 60, 60)));
  // The recorded repaints are cleared so that the next check sees only what setting the same
  // length again causes.
  Scene.Rects.clear();
  callout->SetCalloutLength(5);
  EXPECT_TRUE(Scene.Rects.empty());
}

}  // namespace
