/*
 * Checks how shapes paint, answer hit tests and react to their setters. Shapes are placed in the
 * fixture's scene and drawn; the tests then read pixels, or the rectangles and ellipses noted by
 * the recorder, or the list of areas marked for repainting. These records are shared by the whole
 * test, so loops delete their shape and clear the records before the next check. Expected
 * coordinates follow from the shape rectangle, which is the object's own rectangle inset by half
 * the stroke thickness when there is a stroke.
 */
#include <cmath>
#include <functional>

#include "shapes_fixture.h"
#include "tests/platform_gdiplus/color_near.h"
#include "tests/support/TestColors.h"

namespace {

using color_test::Near;

// A point on the circle of radius R about (Cx, Cy) at Angle degrees (screen
// angles: positive turns downwards).
TzrPoint OnCircle(float Cx, float Cy, float R, float Angle) {
  // Adding the sine to Y turns positive angles downwards, because screen Y grows downwards. With
  // centre (50, 50), radius 48 and angle -50 the point is about (80.9, 13.2), above the centre.
  const float a = Angle * float(M_PI) / 180;
  return {Cx + R * std::cos(a), Cy + R * std::sin(a)};
}

// Every shape is placed at (10, 10) in the scene, so local (x, y) is pixel
// (x + 10, y + 10).
TEST_F(ShapesTest, ShapesPaintTheirFillAndOutlineInsideTheShapeRectangle) {
  struct Probe {
    TzrPoint Local;
    TzrColor Expected;
  };
  struct Case {
    const char* Name;
    // Receives the fixture as an argument because the lambdas capture nothing. The shape it
    // returns is deleted by the loop below.
    std::function<TzrShape*(ShapesTest&)> Build;
    std::vector<Probe> Probes;
  };
  const std::vector<Case> cases = {
      {"rectangle without stroke fills its whole rectangle",
       [](ShapesTest& t) {
         auto* r = t.Make<TzrRectangle>(10, 10, 40, 30);
         Paint(r, Red, Blue, 4);
         // The thickness stays 4 but no stroke is drawn, so there is no inset either: the fill
         // reaches the pixel at 0.5.
         r->GetStroke()->SetStyle(zrBrushNone);
         return r;
       },
       {{{0.5f, 0.5f}, Red}, {{39.5f, 29.5f}, Red}, {{40.5f, 15}, White}}},
      {"stroke 4: outline and fill inset by 2",
       [](ShapesTest& t) {
         // On the right the outline is centred on 38 and covers 36 to 40, so 36.5 probes its
         // innermost pixel.
         auto* r = t.Make<TzrRectangle>(10, 10, 40, 30);
         Paint(r, Red, Blue, 4);
         return r;
       },
       // Outline centred on 2 covers 0..4 on every side; inside it the fill.
       {{{0.5f, 15}, Blue},
        {{3.5f, 15}, Blue},
        {{39.5f, 15}, Blue},
        {{36.5f, 15}, Blue},
        {{20, 0.5f}, Blue},
        {{20, 29.5f}, Blue},
        {{4.5f, 15}, Red},
        {{20, 4.5f}, Red},
        {{40.5f, 15}, White}}},
      {"sides rectangle with only the top side",
       [](ShapesTest& t) {
         auto* r = t.Make<TzrSidesRectangle>(10, 10, 40, 30);
         Paint(r, Red, Blue, 1);
         // The probes on the other three edges expect the fill colour: a side left out of the set
         // loses its line, not its fill.
         r->SetSides(1 << zrSideTop);
         return r;
       },
       {{{20, 0.5f}, Blue}, {{0.5f, 15}, Red}, {{39.5f, 15}, Red}, {{20, 29.5f}, Red}}},
      {"sides rectangle without sides still strokes its round corners",
       [](ShapesTest& t) {
         auto* r = t.Make<TzrSidesRectangle>(10, 10, 40, 30);
         Paint(r, Red, Blue, 2);
         r->SetSides(0);
         // Stroke 2 insets by 1, and the radius of 5 puts the corner's centre at 6. The arc's
         // middle is at 6 - 5 * 0.7071 = 2.46, mirrored on the right at 40 - 2.46 = 37.54.
         r->SetxRadius(5);
         r->SetyRadius(5);
         return r;
       },
       // The top-left arc about (6, 6) of radius 5 passes (2.46, 2.46).
       {{{2.5f, 2.5f}, Blue},
        {{37.5f, 2.5f}, Blue},
        {{2.5f, 27.5f}, Blue},
        {{37.5f, 27.5f}, Blue},
        {{20, 0.5f}, Red},
        {{0.5f, 15}, Red},
        {{20, 29.5f}, Red},
        {{39.5f, 15}, Red}}},
      {"circle centred on the shorter side",
       [](ShapesTest& t) {
         // The shorter side gives a diameter of 40, centred in 80: the circle spans 20 to 60
         // across, so 21 and 59 are inside, 18 and 62 outside.
         auto* c = t.Make<TzrCircle>(10, 10, 80, 40);
         Paint(c, Red, Blue, 1);
         c->GetStroke()->SetStyle(zrBrushNone);
         return c;
       },
       {{{40, 20}, Red}, {{21, 20}, Red}, {{59, 20}, Red}, {{18, 20}, White}, {{62, 20}, White}}},
      {"pie 0 to -90 is the upper right quarter",
       [](ShapesTest& t) {
         // The angles are not set here, so this case also depends on the pie's initial start and
         // end angle.
         auto* p = t.Make<TzrPie>(10, 10, 100, 100);
         Paint(p, Red, Blue, 1);
         p->GetStroke()->SetStyle(zrBrushNone);
         return p;
       },
       {{{75, 25}, Red}, {{25, 25}, White}, {{25, 75}, White}, {{75, 75}, White}}},
      {"arc 30 / -90 sweeps 90 degrees from 30",
       [](ShapesTest& t) {
         auto* a = t.Make<TzrArc>(10, 10, 100, 100);
         Paint(a, Red, Blue, 4);
         // Without this the fill could colour the centre, which the last probe expects to be
         // white.
         a->GetFill()->SetStyle(zrBrushNone);
         a->SetStartAngle(30);
         // The end angle works as a sweep from the start, not as a position: 30 + (-90) = -60. The
         // probes at 20 and -50 lie 10 degrees inside the ends, those at 45 and -75 lie 15
         // outside.
         a->SetEndAngle(-90);
         return a;
       },
       // Radius (100 - 4) / 2 = 48 about (50, 50); the arc runs from 30 to -60.
       {{OnCircle(50, 50, 48, 20), Blue},
        {OnCircle(50, 50, 48, -50), Blue},
        {OnCircle(50, 50, 48, 45), White},
        {OnCircle(50, 50, 48, -75), White},
        {{50, 50}, White}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TzrShape* shape = c.Build(*this);
    Scene.DrawAll();
    for (const Probe& p : c.Probes) {
      // Rounds down before adding the offset, so local 39.5 is pixel 49, the last one inside a
      // width of 40, and 40.5 is pixel 50, the first outside.
      const int x = int(std::floor(p.Local.X)) + 10, y = int(std::floor(p.Local.Y)) + 10;
      EXPECT_TRUE(Near(Scene.Pixel(x, y), p.Expected, 40))
          << "at local " << p.Local.X << "," << p.Local.Y;
    }
    // The cases share one place in the scene; a shape left behind would show through the next
    // one's white probes.
    delete shape;
  }
}

TEST_F(ShapesTest, RoundRectangleRadiusIsHalfTheShorterSideOfTheShapeRectangle) {
  // The inset of 0.5 on both sides turns 20 into 19, and half of that is 9.5. Swapping width and
  // height shows that the shorter side decides.
  for (const auto& [w, h] : {std::pair{100.0f, 20.0f}, std::pair{20.0f, 100.0f}}) {
    auto* r = Make<TzrRoundRect>(10, 10, w, h);
    Recorder->Forget();
    Scene.DrawAll();
    ASSERT_EQ(Recorder->Rects.size(), 1u);
    EXPECT_EQ(Recorder->Rects[0].XRadius, 9.5f) << w << " x " << h;
    EXPECT_EQ(Recorder->Rects[0].YRadius, 9.5f);
    delete r;
  }
}

TEST_F(ShapesTest, CircleIsTheShortSidesSquareCentredInTheShapeRectangle) {
  // Stroke 2 gives the shape rectangle (1, 1, 59, 29). Its short side is 28, centred on x = 30,
  // hence 16 to 44.
  auto* c = Make<TzrCircle>(0, 0, 60, 30);
  c->SetStrokeThickness(2);
  Scene.DrawAll();
  ASSERT_EQ(Recorder->Ellipses.size(), 1u);
  EXPECT_EQ(Recorder->Ellipses[0], zrRect(16, 1, 44, 29));
}

TEST_F(ShapesTest, HitTestsFollowTheOutlineNotTheRectangle) {
  auto* ellipse = Make<TzrEllipse>(10, 10, 100, 50);
  ellipse->SetStrokeThickness(10);  // the hit test ignores the stroke inset
  // The centre is (60, 35) with radii 50 and 25, so this point is 49 of 50 away and inside. With
  // the stroke inset of 5 the radius would be 45 and the point would miss.
  EXPECT_EQ(Root->ObjectByPoint(11, 35), ellipse);
  // Inside the rectangle but outside the ellipse: (47/50)² + (22/25)² is about 1.66, more than 1.
  EXPECT_EQ(Root->ObjectByPoint(13, 13), Root);
  EXPECT_EQ(Root->ObjectByPoint(108, 35), ellipse);
  // An ellipse without width contains no point, not even one on its collapsed edge.
  ellipse->SetWidth(0);
  for (const TzrPoint& p : {TzrPoint{10, 35}, TzrPoint{10, 10}})
    EXPECT_FALSE(ellipse->PointInObject(p.X, p.Y));

  auto* pie = Make<TzrPie>(50, 50, 100, 100);
  EXPECT_EQ(Root->ObjectByPoint(125, 75), pie);
  EXPECT_EQ(Root->ObjectByPoint(75, 125), Root) << "inside the ellipse, outside the slice";

  // A circle that is wider than high is hit over its whole ellipse.
  auto* circle = Make<TzrCircle>(0, 160, 100, 40);
  // Only 47 of 50 from the centre across, so it hits, although the circle as painted is at most 40
  // wide and starts near x = 30.
  EXPECT_EQ(Root->ObjectByPoint(3, 180), circle);
}

// Setters that change the outline rebuild effect images; corners and angles
// only repaint.
TEST_F(ShapesTest, SettersMarkEffectsOrOnlyRepaint) {
  struct Case {
    const char* Name;
    std::function<void(TzrRectangle*)> Change;
    bool Effects;
    bool Compares = true;  // the same value again does nothing
  };
  const std::vector<Case> cases = {
      {"xRadius", [](TzrRectangle* r) { r->SetxRadius(3); }, true},
      {"yRadius", [](TzrRectangle* r) { r->SetyRadius(3); }, true},
      {"CornerType", [](TzrRectangle* r) { r->SetCornerType(zrCornerBevel); }, true},
      {"Sides", [](TzrRectangle* r) { r->SetSides(1); }, true},
      {"StrokeThickness", [](TzrRectangle* r) { r->SetStrokeThickness(2); }, true},
      {"StrokeDash", [](TzrRectangle* r) { r->SetStrokeDash(zrDashDot); }, true},
      {"Fill colour", [](TzrRectangle* r) { r->GetFill()->SetSolidColor(Red); }, true},
      {"Stroke brush copied",
       [](TzrRectangle* r) {
         TzrBrush b(zrBrushSolid, Blue);
         b.SetSolidColor(Red);
         r->SetStroke(&b);
       },
       true, false},
      {"Corners", [](TzrRectangle* r) { r->SetCorners(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* r = Make<TzrRectangle>(20, 20, 40, 40);
    (new TTestGlow(&Owner))->SetParent(r);
    Scene.DrawAll();
    // The drawing must have left the effects up to date, otherwise the flag read after Change
    // would say nothing about the setter.
    ASSERT_FALSE(r->GetEffectsStale());
    c.Change(r);
    EXPECT_EQ(r->GetEffectsStale(), c.Effects);
    EXPECT_TRUE(Scene.Covered(zrRect(20, 20, 60, 60))) << "repainted";
    // Forgets the first repaint, so that an entry found later can only come from the second call.
    Scene.Rects.clear();
    c.Change(r);
    if (c.Compares) {
      EXPECT_TRUE(Scene.Rects.empty()) << "the same value again does nothing";
    }
    delete r;
  }
}

TEST_F(ShapesTest, BrushChangesInsideAnUpdateMarkEffectsWithoutRepainting) {
  auto* r = Make<TzrRectangle>(20, 20, 40, 40);
  Scene.DrawAll();
  r->BeginUpdate();
  r->GetFill()->SetSolidColor(Red);
  // The update holds back the repaint but not the stale mark, which is set at once.
  EXPECT_TRUE(Scene.Rects.empty());
  EXPECT_TRUE(r->GetEffectsStale());
  r->EndUpdate();
}

TEST_F(ShapesTest, FillAndStrokeAreCopiedNeverTaken) {
  auto* r = Make<TzrRectangle>(0, 0, 10, 10);
  // This brush ends with the test function, before the shape is known to be gone, so a shape that
  // kept the pointer would be left with a dangling one.
  TzrBrush mine(zrBrushSolid, Blue);
  mine.SetSolidColor(Red);
  r->SetFill(&mine);
  EXPECT_NE(r->GetFill(), &mine);
  EXPECT_EQ(r->GetFill()->GetSolidColor(), Red);
  mine.SetSolidColor(Blue);
  EXPECT_EQ(r->GetFill()->GetSolidColor(), Red);
}

TEST_F(ShapesTest, LineRunsAlongTheShapeRectangleByItsType) {
  struct Case {
    TzrLineType Type;
    // Local points: On must show the stroke colour, Off must stay white.
    TzrPoint On, Off;
  };
  // 40 x 20 with stroke 2: the shape rectangle is (1, 1, 39, 19).
  for (const Case& c :
       {Case{zrLineNormal, {20, 10}, {20, 1}}, Case{zrLineHorizontal, {20, 1}, {20, 10}},
        Case{zrLineVertical, {1, 10}, {20, 10}}}) {
    // The normal type is the diagonal, which passes through the middle (20, 10). Horizontal
    // follows the top edge at y = 1 and vertical the left edge at x = 1, so for both of them the
    // middle stays white.
    auto* line = Make<TzrLine>(10, 10, 40, 20);
    Paint(line, Red, Blue, 2);
    line->SetLineType(c.Type);
    Scene.DrawAll();
    // The wide tolerance allows for the diagonal, whose pixels are blended with the background.
    EXPECT_TRUE(Near(Scene.Pixel(int(c.On.X) + 10, int(c.On.Y) + 10), Blue, 90)) << c.Type;
    EXPECT_TRUE(Near(Scene.Pixel(int(c.Off.X) + 10, int(c.Off.Y) + 10), White)) << c.Type;
    delete line;
  }
}

}  // namespace
