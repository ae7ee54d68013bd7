// What both canvas classes draw alike: fills with opacity, shaped corners,
// gradients and their stops, ellipses, paths and hit tests, lines, saved
// states and clips, bitmaps and text.
#include "canvas_classes.h"

#include <gtest/gtest.h>

#include "scene/zr_bitmap.h"

namespace {

using namespace canvas_test;

// Kinds move, line, line, close, move, line: a closed triangle and an open
// final segment.
TzrPathData& TriangleAndTail(TzrPathData& P) {
  // The entries span 0..20 on both axes, so a 40 x 40 target rectangle scales the path by exactly
  // 2.
  P.MoveTo({0, 0});
  P.LineTo({20, 0});
  P.LineTo({0, 20});
  P.ClosePath();
  P.MoveTo({10, 18});
  P.LineTo({20, 20});
  return P;
}

// Opacity multiplies the brush's own alpha: 0xFF x 0.5 gives 0x80, and the colour stays blue. The
// second fill asks for full opacity with the solid colour still set, so only the style zrBrushNone
// can keep its half empty.
TEST_P(CanvasClasses, SolidFillsScaleAlphaAndNoneDrawsNothing) {
  auto c = Open(10, 10);
  c->GetFill()->SetSolidColor(0xFF0000FF);
  c->FillRect(zrRect(0, 0, 10, 5), 0, 0, AllCorners, 0.5f);
  c->GetFill()->SetStyle(zrBrushNone);
  c->FillRect(zrRect(0, 5, 10, 10), 0, 0, AllCorners, 1);
  Finish(*c);
  EXPECT_TRUE(Near(Pixel(*c, 5, 2), 0x800000FF));
  EXPECT_EQ(Raw(*c, 5, 7), 0u);
}

// The corner's arc has its centre at (10, 10) and radius 10. Pixel (1, 1) has its middle at (1.5,
// 1.5), about 12 away from that centre, so it gets no ink.
TEST_P(CanvasClasses, RoundedCornersLeaveTheCornerEmpty) {
  auto c = Open(40, 40);
  c->GetFill()->SetSolidColor(0xFF00FF00);
  c->FillRect(zrRect(0, 0, 40, 40), 10, 10, 1 << zrCornerTopLeft, 1);
  Finish(*c);
  EXPECT_EQ(Alpha(Pixel(*c, 1, 1)), 0);
  EXPECT_TRUE(Near(Pixel(*c, 38, 1), 0xFF00FF00));  // a corner not in the set stays square
  EXPECT_TRUE(Near(Pixel(*c, 20, 20), 0xFF00FF00));
}

// Before the first stop and after the last the colour is held: x = 5 lies near offset 0.05, ahead
// of the red stop at 0.2, and x = 95 lies behind the blue one at 0.8. The middle, x = 50, mixes
// the two halfway.
TEST_P(CanvasClasses, LinearGradientAddsEndStopsAndMultipliesRightAndBottom) {
  auto c = Open(130, 20);
  SetGradient(*c->GetFill(), {{0xFFFF0000, 0.2f}, {0xFF0000FF, 0.8f}});
  c->FillRect(zrRect(0, 0, 100, 10), 0, 0, 0, 1);
  SetGradient(*c->GetFill(), {{0xFF000000, 0}, {0xFFFFFFFF, 1}});
  // (10, 10, 110, 20): the axis runs from x = 10 to x = 10 + 1 * 110
  c->FillRect(zrRect(10, 10, 110, 20), 0, 0, 0, 1);
  Finish(*c);
  EXPECT_TRUE(Near(Pixel(*c, 5, 5), 0xFFFF0000));
  EXPECT_TRUE(Near(Pixel(*c, 50, 5), 0xFF800080, 8));
  EXPECT_TRUE(Near(Pixel(*c, 95, 5), 0xFF0000FF));
  // The pixel's middle gives (65.5 - 10) / 110 = 0.505, a grey of about 129. An axis ending at x =
  // 110 would give 0.555, about 141, which is more than 8 away from 0x80.
  EXPECT_TRUE(Near(Pixel(*c, 65, 15), 0xFF808080, 8));
}

TEST_P(CanvasClasses, GradientWithMoreStopsThanAFixedTableIsDrawnWhole) {
  auto c = Open(300, 4);
  TzrBrush& b = *c->GetFill();
  SetGradient(b, {});
  // 120 points, more than a table of 101 stops holds: bands of 20 points
  for (int i = 0; i < 120; ++i)
    b.GetGradient()->GetPoints()->AddPoint((i / 20) % 2 ? 0xFFFFFFFF : 0xFF000000, i / 119.0f);
  c->FillRect(zrRect(0, 0, 300, 4), 0, 0, 0, 1);
  Finish(*c);
  // A pixel x falls near point (x + 0.5) / 300 * 119: pixel 25 near point 10 in the first, black
  // band, 75 near point 30 in the second, white band, and 280 near point 111 in the last band,
  // beyond the first 101 points.
  EXPECT_TRUE(Near(Pixel(*c, 25, 2), 0xFF000000, 8));
  EXPECT_TRUE(Near(Pixel(*c, 75, 2), 0xFFFFFFFF, 8));
  EXPECT_TRUE(Near(Pixel(*c, 280, 2), 0xFFFFFFFF, 8));
}

// Offset 0 is the rim and offset 1 the centre. The odd side of 101 puts the middle of pixel (50,
// 50) exactly on the centre. Pixel (50, 2) lies 48 of 50.5 out, at offset 0.05, and so already
// holds about 13 levels of red, hence the wider tolerance there.
TEST_P(CanvasClasses, RadialGradientRunsFromTheRimToTheCentre) {
  auto c = Open(101, 101);
  SetGradient(*c->GetFill(), {{0xFF0000FF, 0}, {0xFFFF0000, 1}});
  c->GetFill()->GetGradient()->SetStyle(zrRadialGradient);
  c->FillRect(zrRect(0, 0, 101, 101), 0, 0, 0, 1);
  Finish(*c);
  EXPECT_TRUE(Near(Pixel(*c, 50, 50), 0xFFFF0000, 12));
  EXPECT_TRUE(Near(Pixel(*c, 50, 2), 0xFF0000FF, 24));
}

TEST_P(CanvasClasses, EllipsesFillAndStrokeInsideTheirRectangle) {
  auto c = Open(40, 40);
  c->GetFill()->SetSolidColor(0xFFFF0000);
  c->FillEllipse(zrRect(0, 0, 40, 40), 1);
  c->SetStrokeThickness(2);
  c->GetStroke()->SetSolidColor(0xFF0000FF);
  c->DrawEllipse(zrRect(10, 10, 30, 30), 1);
  Finish(*c);
  EXPECT_EQ(Alpha(Pixel(*c, 2, 2)), 0);
  // The stroke paints the outline only, so the middle of the smaller ellipse keeps the red of the
  // fill beneath it.
  EXPECT_TRUE(Near(Pixel(*c, 20, 20), 0xFFFF0000));
  EXPECT_TRUE(Near(Pixel(*c, 20, 10), 0xFF0000FF, 40));
}

// The hit test has to use the same stretch as the fill. Point (8, 8) goes back to (4, 4) in the
// path, inside since 4 + 4 < 20; (36, 8) goes back to (18, 4), outside since 18 + 4 > 20. The open
// tail is a single segment without area and adds nothing to the fill.
TEST_P(CanvasClasses, PathKindsFillTheTriangleAndHitTestIt) {
  auto c = Open(40, 40);
  TzrPathData path;
  TriangleAndTail(path);
  c->GetFill()->SetSolidColor(0xFF00FF00);
  c->FillPath(path, zrRect(0, 0, 40, 40), 1);  // stretched twice
  EXPECT_TRUE(c->PtInPath({8, 8}, zrRect(0, 0, 40, 40), path));
  EXPECT_FALSE(c->PtInPath({36, 8}, zrRect(0, 0, 40, 40), path));
  EXPECT_FALSE(c->PtInPath({8, 8}, zrRect(10, 10, 40, 40), path));  // outside the rectangle
  Finish(*c);
  EXPECT_TRUE(Near(Pixel(*c, 8, 8), 0xFF00FF00));
  EXPECT_EQ(Alpha(Pixel(*c, 36, 8)), 0);
}

TEST_P(CanvasClasses, BrokenAndFlatPathsDrawNothingAndDoNotFault) {
  auto c = Open(20, 20);
  c->GetFill()->SetSolidColor(0xFFFF0000);
  c->SetStrokeThickness(2);
  TzrPathData curve;  // a curve entry without its two followers
  curve.MoveTo({0, 0});
  curve.LineTo({10, 10});
  // Pushed into the list directly so that the curve ends the path one entry after it began; code
  // that took the two following entries unchecked would read past the end of PathData.
  curve.PathData.push_back({zrPathPointCurveTo, {20, 0}});
  c->FillPath(curve, zrRect(0, 0, 20, 20), 1);
  // The stretch to the target divides by the size of the bounds, and here the height is 0. Fill,
  // stroke and hit test must each treat such a path as empty.
  TzrPathData flat;  // bounds without height
  flat.MoveTo({0, 5});
  flat.LineTo({20, 5});
  c->FillPath(flat, zrRect(0, 0, 20, 20), 1);
  c->DrawPath(flat, zrRect(0, 0, 20, 20), 1);
  EXPECT_FALSE(c->PtInPath({10, 5}, zrRect(0, 0, 20, 20), flat));
  Finish(*c);
  // This one pixel serves both paths: it lies on the flat line, and also inside the triangle that
  // the three points of the broken curve would span after stretching.
  EXPECT_EQ(Alpha(Pixel(*c, 10, 5)), 0);
}

TEST_P(CanvasClasses, SavedStatesRestoreBrushesMatrixAndClipAndIgnoreASecondRestore) {
  auto c = Open(20, 10);
  c->GetFill()->SetSolidColor(0xFFFF0000);
  // The save has to come before the clip, because the Direct2D canvas ignores IntersectClipRect
  // while the scene has no saved state.
  const uint32_t s = c->SaveCanvas();
  ASSERT_NE(s, zrNoState);
  c->IntersectClipRect(zrRect(0, 0, 10, 10));
  c->GetFill()->SetSolidColor(0xFF0000FF);
  c->SetMatrix(TzrMatrix{2, 0, 0, 0, 2, 0, 0, 0, 1});
  c->FillRect(zrRect(0, 0, 10, 5), 0, 0, AllCorners, 1);  // covers (0..20, 0..10), clipped
  c->RestoreCanvas(s);
  c->FillRect(zrRect(10, 5, 15, 10), 0, 0, AllCorners, 1);  // red again, no clip
  c->GetFill()->SetSolidColor(0xFF00FF00);
  c->RestoreCanvas(s);  // a free entry: nothing, the green stays
  c->FillRect(zrRect(15, 5, 20, 10), 0, 0, AllCorners, 1);
  Finish(*c);
  EXPECT_EQ(Pixel(*c, 5, 2), 0xFF0000FFu);
  EXPECT_EQ(Raw(*c, 15, 2), 0u);
  // This red pixel proves three things at once: the brush is back, the clip that ended at x = 10
  // is gone, and the matrix is the identity again. With the factor 2 left over, the rectangle
  // would start at x = 20, off the canvas.
  EXPECT_EQ(Pixel(*c, 12, 7), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*c, 17, 7), 0xFF00FF00u);
}

// Whatever was changed between a save and its restore, what is drawn after
// the restore is what would have been drawn had nothing changed: each field
// of the drawing state in turn, on both canvas classes.
struct RestoreCase {
  // Shown in the failure message. The three members below are plain function pointers, so a lambda
  // in the table must not capture anything and can only act on the canvas it is given.
  const char* Name;
  void (*Saved)(TzrCanvas&);   // the state in force at the save
  void (*Change)(TzrCanvas&);  // what changes before the restore
  void (*Draw)(TzrCanvas&);    // what is drawn after it
};

// The ends stay 4 away from both sides, so at the greatest width used with it, 8, a cap reaching 4
// further still fits the 60 pixel canvas.
void ThickLine(TzrCanvas& C) { C.DrawLine({4, 20}, {56, 20}, 1); }
// An open path with one corner, at (30, 6), so that the join shows. The bounds of its points equal
// the target rectangle, so nothing is stretched.
void Wedge(TzrCanvas& C) {
  TzrPathData p;
  p.MoveTo({6, 34});
  p.LineTo({30, 6});
  p.LineTo({54, 34});
  C.DrawPath(p, zrRect(6, 6, 54, 34), 1);
}
void Block(TzrCanvas& C) { C.FillRect(zrRect(10, 10, 50, 30), 0, 0, 0, 1); }
void Words(TzrCanvas& C) {
  C.FillText(zrRect(2, 2, 58, 38), zrRect(2, 2, 58, 38), u"Ag", false, 1, zrTextAlignNear,
             zrTextAlignNear);
}
// Sets style, colour and thickness explicitly; dash, cap and join stay as a new canvas has them.
void SolidPen(TzrCanvas& C) {
  C.GetStroke()->SetStyle(zrBrushSolid);
  C.GetStroke()->SetSolidColor(0xFF000000);
  C.SetStrokeThickness(2);
}

// A case only tests something if its Change alters a field that its Draw makes visible; otherwise
// it would pass even when the field is not restored. Keep the changed value different from the
// saved one.
const RestoreCase kRestoreCases[] = {
    {"solid after a preset dash", SolidPen, [](TzrCanvas& c) { c.SetStrokeDash(zrDashDash); },
     ThickLine},
    {"solid after a custom dash", SolidPen,
     [](TzrCanvas& c) {
       c.SetCustomDash({1, 2}, 1);
     },
     ThickLine},
    {"solid, then a custom dash of no pattern", SolidPen,
     [](TzrCanvas& c) { c.SetStrokeDash(zrDashDash); },
     [](TzrCanvas& c) {
       // With a solid dash a leftover pattern would not be seen. Switching to the custom kind
       // after the restore brings out any preset pattern that stayed behind.
       c.SetStrokeDash(zrDashCustom);
       ThickLine(c);
     }},
    {"a preset dash after another",
     [](TzrCanvas& c) {
       SolidPen(c);
       // The saved dash has a pattern itself, so the restore must bring that pattern back and not
       // merely drop the newer one.
       c.SetStrokeDash(zrDashDot);
     },
     [](TzrCanvas& c) { c.SetStrokeDash(zrDashDashDotDot); }, ThickLine},
    {"a custom dash and its offset",
     [](TzrCanvas& c) {
       SolidPen(c);
       // Pattern and offset both differ from the later {4, 4} and 2, so either one left behind
       // would move the gaps.
       c.SetCustomDash({2, 1}, 0.5f);
     },
     [](TzrCanvas& c) {
       c.SetCustomDash({4, 4}, 2);
     },
     ThickLine},
    {"thickness", SolidPen, [](TzrCanvas& c) { c.SetStrokeThickness(7); }, ThickLine},
    {"cap",
     [](TzrCanvas& c) {
       SolidPen(c);
       c.SetStrokeThickness(8);
     },
     [](TzrCanvas& c) { c.SetStrokeCap(zrCapRound); }, ThickLine},
    {"join",
     [](TzrCanvas& c) {
       SolidPen(c);
       c.SetStrokeThickness(6);
     },
     [](TzrCanvas& c) { c.SetStrokeJoin(zrJoinRound); }, Wedge},
    {"stroke brush", SolidPen, [](TzrCanvas& c) { c.GetStroke()->SetSolidColor(0xFFFF0000); },
     ThickLine},
    {"stroke style", SolidPen, [](TzrCanvas& c) { c.GetStroke()->SetStyle(zrBrushNone); },
     ThickLine},
    {"fill brush", [](TzrCanvas& c) { c.GetFill()->SetSolidColor(0xFF2060A0); },
     [](TzrCanvas& c) {
       SetGradient(*c.GetFill(), {{0xFFFF0000, 0}, {0xFF00FF00, 1}});
     },
     Block},
    {"font",
     [](TzrCanvas& c) {
       c.GetFill()->SetSolidColor(0xFF000000);
       c.GetFont()->SetSize(18);
     },
     [](TzrCanvas& c) {
       c.GetFont()->SetSize(9);
       c.GetFont()->SetFamily("DejaVu Serif");
     },
     Words},
    {"matrix", [](TzrCanvas& c) { c.GetFill()->SetSolidColor(0xFF2060A0); },
     [](TzrCanvas& c) {
       // Maps x to 2x + 5 and y to y + 3. Left in force, it would put Block at (25, 13, 105, 33)
       // instead of (10, 10, 50, 30).
       c.SetMatrix(TzrMatrix{2, 0, 0, 0, 1, 0, 5, 3, 1});
     },
     Block},
    {"clip", [](TzrCanvas& c) { c.GetFill()->SetSolidColor(0xFF2060A0); },
     [](TzrCanvas& c) { c.IntersectClipRect(zrRect(0, 0, 20, 20)); }, Block},
};

// Draws each case twice on canvases of the same class, once without any save and once through
// save, change and restore. Because the same calls run on the same class, the raw pixels must
// match exactly, with no tolerance for antialiased edges.
TEST_P(CanvasClasses, RestoreGivesBackEveryFieldOfTheSavedState) {
  for (const RestoreCase& k : kRestoreCases) {
    auto expected = Open(60, 40);
    k.Saved(*expected);
    k.Draw(*expected);
    Finish(*expected);
    auto restored = Open(60, 40);
    k.Saved(*restored);
    const uint32_t s = restored->SaveCanvas();
    ASSERT_NE(s, zrNoState) << k.Name;
    k.Change(*restored);
    restored->RestoreCanvas(s);
    k.Draw(*restored);
    Finish(*restored);
    // Counting keeps a failing case to one message instead of up to 2400.
    int differing = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) differing += Raw(*expected, x, y) != Raw(*restored, x, y);
    EXPECT_EQ(differing, 0) << k.Name;
  }
}

TEST_P(CanvasClasses, ExcludedRectangleStaysEmpty) {
  auto c = Open(20, 20);
  c->GetFill()->SetSolidColor(0xFFFF0000);
  const uint32_t s = c->SaveCanvas();
  c->ExcludeClipRect(zrRect(5, 5, 15, 15));
  c->FillRect(zrRect(0, 0, 20, 20), 0, 0, 0, 1);
  c->RestoreCanvas(s);
  Finish(*c);
  EXPECT_EQ(Raw(*c, 10, 10), 0u);
  EXPECT_EQ(Pixel(*c, 2, 10), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*c, 10, 17), 0xFFFF0000u);
}

// Under a moved or scaled matrix only the rectangle, in the matrix's
// space, stays empty; everything around it, also left of and above it, is
// drawn.
TEST_P(CanvasClasses, ExcludedRectangleFollowsTheMatrixAndCutsNothingElse) {
  const struct {
    const char* Name;
    // The last row holds the shift, so the second case maps x to 2x - 2 and y to 2y - 4: (4, 5, 7,
    // 8) becomes (6, 6, 12, 12).
    TzrMatrix M;
    TzrRect Excluded;  // in the matrix's space; (6, 6, 12, 12) on the target
  } cases[] = {{"moved", TzrMatrix{1, 0, 0, 0, 1, 0, 4, 3, 1}, zrRect(2, 3, 8, 9)},
               {"scaled and moved", TzrMatrix{2, 0, 0, 0, 2, 0, -2, -4, 1}, zrRect(4, 5, 7, 8)}};
  for (const auto& k : cases) {
    auto c = Open(20, 20);
    c->GetFill()->SetSolidColor(0xFFFF0000);
    const uint32_t s = c->SaveCanvas();
    c->SetMatrix(k.M);
    c->ExcludeClipRect(k.Excluded);
    // The clip keeps the place it had on the target when it was set. Going back to the identity
    // afterwards lets the fill cover the whole canvas around it.
    c->SetMatrix(IdentityMatrix);
    c->FillRect(zrRect(0, 0, 20, 20), 0, 0, 0, 1);
    c->RestoreCanvas(s);
    Finish(*c);
    EXPECT_EQ(Raw(*c, 8, 8), 0u) << k.Name;
    EXPECT_EQ(Raw(*c, 11, 11), 0u) << k.Name;
    // (5, 5) and (12, 12) touch the corners of the hole from outside, since its right and bottom
    // edges are exclusive; the others lie around it on every side, so a clip that kept only one
    // side would fail.
    for (const TzrPoint p : {TzrPoint{1, 1}, TzrPoint{8, 2}, TzrPoint{2, 8}, TzrPoint{5, 5},
                             TzrPoint{12, 12}, TzrPoint{17, 8}, TzrPoint{8, 17}})
      EXPECT_EQ(Pixel(*c, int(p.X), int(p.Y)), 0xFFFF0000u)
          << k.Name << " at " << p.X << ", " << p.Y;
  }
}

TEST_P(CanvasClasses, BitmapPartIsStretchedIntoTheTarget) {
  TzrBitmap b(2, 1);
  b.Clear(0xFF0000FF);
  b.ClearRect(zrRect(1, 0, 2, 1), 0xFF00FF00);
  auto c = Open(20, 10);
  c->DrawBitmap(b, zrRect(1, 0, 2, 1), zrRect(0, 0, 10, 10), 1, true);
  // Pixel 12 maps to (12.5 - 10) / 10 * 2 = 0.5, the middle of the blue source pixel, so smoothing
  // towards the green neighbour does not tint it.
  c->DrawBitmap(b, zrRect(0, 0, 2, 1), zrRect(10, 0, 20, 10), 0.5f, true);
  Finish(*c);
  EXPECT_EQ(Pixel(*c, 5, 5), 0xFF00FF00u);
  EXPECT_TRUE(Near(Pixel(*c, 12, 5), 0x800000FF));
}

TEST_P(CanvasClasses, TextIsDrawnMeasuredWithTrailingBlanksAndOutlined) {
  auto c = Open(120, 40);
  c->GetFont()->SetSize(16);
  c->GetFill()->SetSolidColor(0xFF000000);
  c->FillText(zrRect(0, 0, 120, 40), zrRect(0, 0, 120, 40), u"Motor", false, 1, zrTextAlignNear,
              zrTextAlignNear);
  TzrRect plain = zrRect(0, 0, 120, 40), blank = plain, empty = zrRect(3, 4, 50, 60);
  c->MeasureText(plain, plain, u"Motor", false, zrTextAlignNear, zrTextAlignNear);
  c->MeasureText(blank, blank, u"Motor ", false, zrTextAlignNear, zrTextAlignNear);
  c->MeasureText(empty, empty, u"", false, zrTextAlignNear, zrTextAlignNear);
  EXPECT_GT(zrRectWidth(blank), zrRectWidth(plain) + 2);
  EXPECT_GT(zrRectHeight(plain), 12);
  // Empty text loses its width only; the bottom stays at the 60 that was passed in and does not
  // become a line's height.
  EXPECT_EQ(empty.Right, empty.Left);
  EXPECT_EQ(empty.Bottom, 60);
  TzrPathData path;
  path.MoveTo({1, 1});
  EXPECT_FALSE(
      c->TextToPath(path, zrRect(0, 0, 100, 40), u"", false, zrTextAlignNear, zrTextAlignNear));
  // A failed call must leave the path as it was, here with its single move entry.
  EXPECT_EQ(path.PathData.size(), 1u);
  EXPECT_TRUE(
      c->TextToPath(path, zrRect(0, 0, 100, 40), u"I", false, zrTextAlignNear, zrTextAlignNear));
  EXPECT_GT(path.PathData.size(), 3u);
  Finish(*c);
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) ink += Alpha(Pixel(*c, x, y)) > 128;
  EXPECT_GT(ink, 40);
}

// With m22 = 0 the matrix has no inverse. Drawing, text and clipping under it must have no effect
// that outlasts it: if the clip survived the restore, the last fill, under the identity, would not
// reach pixel (5, 5).
TEST_P(CanvasClasses, SingularMatrixDrawsNothingAndLeavesTheCanvasWhole) {
  auto c = Open(10, 10);
  TzrMatrix flat = IdentityMatrix;
  flat.m22 = 0;  // an object scaled to no height
  c->SetMatrix(flat);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, 0, 1);
  c->DrawLine({0, 0}, {10, 10}, 1);
  c->FillText(zrRect(0, 0, 10, 10), zrRect(0, 0, 10, 10), u"x", false, 1, zrTextAlignNear,
              zrTextAlignNear);
  const uint32_t s = c->SaveCanvas();
  c->IntersectClipRect(zrRect(0, 0, 10, 10));
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, 0, 1);
  c->RestoreCanvas(s);
  // Read while the scene is still open, because the fill below covers the same pixel.
  EXPECT_EQ(Raw(*c, 5, 5), 0u);
  c->SetMatrix(IdentityMatrix);
  c->FillRect(zrRect(0, 0, 10, 10), 0, 0, 0, 1);
  Finish(*c);
  EXPECT_EQ(Raw(*c, 5, 5), 0xFFFFFFFFu);
}

// The macro expands to two arguments, the class values and the naming function, so each TEST_P
// above runs once per canvas class.
INSTANTIATE_TEST_SUITE_P(Both, CanvasClasses, CANVAS_CLASSES);

}  // namespace
