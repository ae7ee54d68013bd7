// Gradient stops and colours, what streams, copying, and the radial fill's
// ellipses; writes tests/reference/chart_gradients.png.

#include <gtest/gtest.h>

#include <filesystem>

#include "chart/PlotGradient.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/support/GalleryPng.h"

namespace {

// Checks the gradient's list of colour stops, which of its properties are streamed, how it is
// copied, and the ellipses of the radial fill. The stop tests change a gradient and read the
// offsets back in list order. RadialSteps returns the ellipses from the outermost inwards, so with
// n rings around the centre, ring i counted from the centre is entry n - i. The last test paints
// three fills on one sheet and compares it with the stored picture.
std::vector<double> Offsets(TCustomPlotGradient& g) {
  std::vector<double> v;
  for (int i = 0; i < g.GetColors()->Count(); ++i) v.push_back(g.GetColors()->Get(i)->GetOffset());
  return v;
}

// Asks the property's own stored rule through the class information. The name must be that of a
// published property, as the lookup result is used without a check.
bool Stored(TCustomPlotGradient& g, const char* name) {
  return g.ClassType()->FindProperty(name)->IsStored(&g);
}

TEST(PlotGradient, DefaultColoursAndFirstStops) {
  TPlotGradient g;
  EXPECT_FALSE(g.GetVisible());
  EXPECT_EQ(g.GetStartColor(), clWhite);
  EXPECT_EQ(g.GetEndColor(), clYellow);
  EXPECT_EQ(g.GetMidColor(), clNone);
  EXPECT_FALSE(g.HasColors());
  EXPECT_EQ(Offsets(g), (std::vector<double>{0, 1}));
  EXPECT_EQ(g.GetColors()->Get(0)->GetColor(), clWhite);
  EXPECT_EQ(g.GetColors()->Get(1)->GetColor(), clYellow);
  for (const char* name : {"Colors", "StartColor", "EndColor", "MidColor", "Visible", "Direction"})
    EXPECT_FALSE(Stored(g, name)) << name;
}

TEST(PlotGradient, MiddleColourAddsAndRemovesAStop) {
  int calls = 0;
  TPlotGradient g([&](TObject*) { ++calls; });
  g.SetMidColor(clRed);
  EXPECT_EQ(Offsets(g), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(g.GetMidColor(), clRed);
  EXPECT_FALSE(Stored(g, "Colors"));  // the plain three-stop layout
  EXPECT_TRUE(Stored(g, "MidColor"));
  int before = calls;
  g.SetMidColor(clRed);
  // Setting the colour it already has is no change, so the owner hears nothing.
  EXPECT_EQ(calls, before);
  g.SetMidColor(clNone);
  EXPECT_EQ(Offsets(g), (std::vector<double>{0, 1}));
  // Removing the middle stop does not forget its colour: UseMiddleColor brings the red back.
  g.UseMiddleColor();
  EXPECT_EQ(g.GetMidColor(), clRed);
}

TEST(PlotGradient, AddClampsAndOrdersStops) {
  TPlotGradient g;
  TPlotGradientColors* c = g.GetColors();
  // An offset beyond the ends is clamped, 1.7 to 1 and -2 to 0. A new stop goes behind those with
  // the same offset, so the order becomes white, red, yellow, blue.
  c->Add(clBlue, 0, 1.7);
  EXPECT_EQ(c->Get(2)->GetOffset(), 1);
  EXPECT_EQ(c->Get(2)->GetColor(), clBlue);  // after the equal stop
  c->Add(clRed, 0, -2);
  EXPECT_EQ(c->Get(1)->GetColor(), clRed);
  EXPECT_EQ(Offsets(g), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(Stored(g, "Colors"));
}

TEST(PlotGradient, ColorsStoredRule) {
  // The list is left out of the stream only for opaque stops at 0 and 1, or at 0, 0.5 and 1, which
  // the plain colour properties can describe. One transparent stop, a shifted offset or another
  // count makes it stored.
  struct Case {
    std::vector<double> offsets;
    int transparentAt;
    bool stored;
  } cases[] = {{{0, 1}, -1, false},          {{0, 0.9}, -1, true},    {{0, 1}, 1, true},
               {{0, 0.5, 1}, -1, false},     {{0, 0.4, 1}, -1, true}, {{0, 0.5, 1}, 0, true},
               {{0, 0.2, 0.5, 1}, -1, true}, {{0.5}, -1, true}};
  for (const Case& c : cases) {
    TPlotGradient g;
    TPlotGradientColors* colors = g.GetColors();
    // A new gradient already has two stops; without clearing them the list would hold more than
    // the offsets of the case.
    colors->Clear();
    for (double o : c.offsets) colors->Add(clRed, 0, o);
    if (c.transparentAt >= 0) colors->Get(c.transparentAt)->SetTransparency(10);
    EXPECT_EQ(Stored(g, "Colors"), c.stored) << c.offsets.size() << " " << c.transparentAt;
  }
}

TEST(PlotGradient, AssignCopiesStopsAndDropsTheSubGradient) {
  TPlotGradient a, b;
  a.SetVisible(true);
  a.SetAngle(30);
  a.SetMidColor(clGreen);
  b.GetSub()->SetTransparency(20);
  int calls = 0;
  TPlotGradient target([&](TObject*) { ++calls; });
  // Creates a sub-gradient that the source lacks, so that its removal by Assign can be seen.
  // Neither the creation nor the copy calls the owner.
  target.GetSub();
  target.Assign(&a);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(target.HasSub());
  EXPECT_TRUE(target.GetVisible());
  EXPECT_EQ(target.GetAngle(), 30);
  EXPECT_EQ(target.GetMidColor(), clGreen);
  target.Assign(&b);
  ASSERT_TRUE(target.HasSub());
  EXPECT_EQ(target.GetSub()->GetTransparency(), 20);
}

TEST(PlotGradient, StartIsEndAndEndColour) {
  TPlotGradient g;
  // With this flag on, the start colour reads as the end colour, although only the end colour is
  // set.
  g.FStartIsEnd = true;
  g.SetEndColor(clNavy);
  EXPECT_EQ(g.GetStartColor(), clNavy);
  EXPECT_TRUE(Stored(g, "EndColor"));
  EXPECT_TRUE(Stored(g, "StartColor"));
}

TEST(RadialSteps, EllipseCountsAndColours) {
  TPlotGradient g;
  g.SetStartColor(clBlack);
  g.SetEndColor(clWhite);
  struct Case {
    TRect r;
    size_t count;
  } cases[] = {{{0, 0, 100, 60}, 101},
               {{0, 0, 101, 60}, 101},
               {{100, 60, 0, 0}, 101},
               {{0, 0, 600, 10}, 256}};
  for (const Case& c : cases) EXPECT_EQ(RadialSteps(g, c.r).size(), c.count) << c.r.Right;

  std::vector<TRadialStep> even = RadialSteps(g, TRect{0, 0, 100, 60});
  EXPECT_EQ(even.front().Color, clWhite);
  EXPECT_EQ(even.back().Color, clBlack);
  EXPECT_EQ(even.front().Ellipse, (TRect{1, 1, 101, 61}));  // the centre is one pixel on
  // The last entry has shrunk to a point, the centre, in the start colour. Painted in list order,
  // the smaller ellipses lie on top of the larger ones.
  EXPECT_EQ(even.back().Ellipse, (TRect{51, 31, 51, 31}));
  // The odd width stops one step short of the end colour.
  EXPECT_NE(RadialSteps(g, TRect{0, 0, 101, 60}).front().Color, clWhite);
  // An odd width puts the centre on a half pixel: 50.5 goes to the even 50.
  EXPECT_EQ(RadialSteps(g, TRect{0, 0, 99, 60}).back().Ellipse, (TRect{50, 31, 50, 31}));
}

// A linear ring's channel is start + round(i x dR), dR the per-step
// increment: ring 30 of 100 from black to white is 30 x 2.55 = 77 (76 when
// the product i x s is taken first).
TEST(RadialSteps, LinearRingsStepByTheIncrement) {
  TPlotGradient g;
  g.SetStartColor(clBlack);
  g.SetEndColor(clWhite);
  const std::vector<TRadialStep> steps = RadialSteps(g, TRect{0, 0, 100, 60});
  ASSERT_EQ(steps.size(), 101u);
  // Ring 30 is entry 70 because the list runs inwards; 0x4D is 77.
  EXPECT_EQ(steps[100 - 30].Color, TColor(0x4D4D4D));
  g.SetStartColor(TColor(0x0000FB));  // red 251 down to 0 in 6 steps: ring 3 is 126
  g.SetEndColor(clBlack);
  // Half of 251 is 125.5, and the change rounds to 125, which leaves 251 - 125 = 126 = 0x7E.
  EXPECT_EQ(RadialSteps(g, TRect{0, 0, 6, 6})[6 - 3].Color, TColor(0x00007E));
}

TEST(RadialSteps, EmptyRectangleDrawsNothing) {
  TPlotGradient g;
  EXPECT_TRUE(RadialSteps(g, TRect{5, 5, 5, 5}).empty());
  // Only one side is zero here, and rings still come out; in the case above both sides are zero.
  EXPECT_TRUE(RadialSteps(g, TRect{5, 5, 2, 5}).size() > 0);  // width 3 after ordering
  TBitmap b;
  b.SetSize(10, 10);
  DrawRadial(g, b.GetCanvas(), TRect{5, 5, 5, 5});
  EXPECT_EQ(b.GetCanvas()->GetPixels(5, 5), clWhite);
}

TEST(RadialSteps, BalanceBendsTheCurve) {
  TPlotGradient g;
  g.SetStartColor(clBlack);
  g.SetEndColor(clWhite);
  // Returns the red byte of the entry halfway between rim and centre; the colours are greys, so
  // one byte is enough. Each call leaves its balance set on the shared gradient.
  auto mid = [&](int balance) {
    g.SetBalance(balance);
    std::vector<TRadialStep> s = RadialSteps(g, TRect{0, 0, 100, 100});
    return int(s[50].Color & 0xFF);
  };
  int linear = mid(50);
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(linear, 128, 1);
  // A higher balance keeps the middle ring closer to the black start colour.
  EXPECT_LT(mid(100), mid(0));
  EXPECT_DOUBLE_EQ(GradientBalanceFactor(99, 50, 99), 1);
}

TEST(ChartGradientGallery, WritesTheSheet) {
  TBitmap sheet;
  sheet.SetPixelFormat(pf32bit);
  sheet.SetSize(340, 120);
  TPlotGradient g;
  g.SetStartColor(clWhite);
  g.SetEndColor(clNavy);
  DrawRadial(g, sheet.GetCanvas(), TRect{10, 10, 110, 70});
  g.SetMidColor(clYellow);
  g.SetRadialX(20);
  DrawRadial(g, sheet.GetCanvas(), TRect{120, 10, 221, 110});
  // The same gradient is used for all three fills, so the middle colour and the shifted centre are
  // reset before the third one.
  g.SetMidColor(clNone);
  g.SetRadialX(0);
  g.SetBalance(90);
  g.SetEndColor(clMaroon);
  DrawRadial(g, sheet.GetCanvas(), TRect{230, 10, 330, 110});
  TCanvas* s = sheet.GetCanvas();
  // The rectangle's middle is (60, 40), and the centre of the rings lies one pixel further on in
  // both directions.
  TColor centre = s->GetPixels(61, 41);  // near the start colour at the centre
  for (int shift : {0, 8, 16}) EXPECT_GT(int((centre >> shift) & 0xFF), 0xE8) << shift;
  // No ellipse reaches the corner, so the fill has to cover the rectangle in the end colour as
  // well.
  EXPECT_EQ(s->GetPixels(10, 10), clNavy);  // the corner in the end colour
  EXPECT_EQ(s->GetPixels(5, 5), clWhite);   // outside untouched (the bitmap starts white)

  ExpectSheetMatchesReference(sheet, "chart_gradients");
}

}  // namespace
