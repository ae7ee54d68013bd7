// Pie series: slice angles, the other slice and its legend, exploding,
// concentric and automatic layouts, donut holes, hit testing, the chart's
// 3D view while a pie is active, and slice colours on the canvas in 2D and
// 3D.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart/Legend.h"
#include "chart/PlotView3D.h"
#include "pie_fixture.h"

namespace {

// Checks the pie through its public state after a paint and through single pixels of the canvas.
// Most tests follow one path: add a plain pie, set options, run PaintPies, then read angles,
// lists, legend entries or colours. Painting also changes some state for its own duration, such as
// the chart rectangle and the donut hole, so those values are caught in the PaintPies callback and
// compared with what remains afterwards. Other tests need no paint and look at list editing,
// copied formatting, samples or the chart's view options.
double Deg(double Radians) { return Radians * 180 / std::numbers::pi; }

// The pixel at angle A (degrees, counter-clockwise) on fraction K of the
// pie's radii.
TPoint PieAt(const TPieSeries& P, double A, double K) {
  // Uses the circle of the latest paint, so PaintPies must have run. Y is subtracted because
  // screen Y grows downwards, and a K above 1 gives a point outside the pie.
  const double t = A * std::numbers::pi / 180;
  return TPoint{P.GetCircleXCenter() + PlotRound(P.GetXRadius() * K * std::cos(t)),
                P.GetCircleYCenter() - PlotRound(P.GetYRadius() * K * std::sin(t))};
}

TEST(PieSeries, SliceAnglesFollowTheAbsoluteValues) {
  struct Case {
    std::initializer_list<double> Values;
    int AngleSize;
    std::vector<double> Sizes;
  };
  // A slice gets its share of the absolute total times the angle size: for {1, -1, 2} the total is
  // 4, so -1 still takes 90 of 360 degrees.
  const Case cases[] = {
      {{1, 1, 2}, 360, {90, 90, 180}},
      {{1, 1, 2}, 180, {45, 45, 90}},
      {{1, -1, 2}, 360, {90, 90, 180}},
      {{0, 0}, 360, {360, 0}},  // a zero total: the first slice takes the whole angle
  };
  for (const Case& c : cases) {
    TSeriesChart f;
    auto& p = PlainPie(f, c.Values);
    p.SetAngleSize(c.AngleSize);
    PaintPies(f);
    ASSERT_EQ(p.Angles().size(), c.Sizes.size());
    // Running sum of the expected sizes: the slices start at 0 and follow each other without gaps.
    double start = 0;
    for (size_t i = 0; i < c.Sizes.size(); ++i) {
      const TPieAngle& a = p.Angles()[i];
      EXPECT_NEAR(Deg(a.StartAngle), start, 1e-9) << i;
      EXPECT_NEAR(Deg(a.EndAngle - a.StartAngle), c.Sizes[i], 1e-9) << i;
      EXPECT_NEAR(a.MidAngle, (a.StartAngle + a.EndAngle) / 2, 1e-12);
      start += c.Sizes[i];
    }
  }
}

TEST(PieSeries, OtherSliceGroupsSmallValuesForOnePaint) {
  TSeriesChart f;
  // The values total 100, so with a limit of 10 percent the points 3 and 2 are grouped. Their sum
  // of 5 is appended as a fifth point at index 4.
  auto& p = PlainPie(f, {50, 45, 3, 2});
  p.GetOtherSlice()->SetStyle(poBelowPercent);
  p.GetOtherSlice()->SetValue(10);
  for (int paint = 0; paint < 2; ++paint) {  // a second paint does not add it again
    PaintPies(f);
    ASSERT_EQ(p.Count(), 5);
    EXPECT_TRUE(p.BelongsToOtherSlice(2));
    EXPECT_TRUE(p.BelongsToOtherSlice(3));
    EXPECT_EQ(p.GetxValue(4), PieOtherSliceX);
    EXPECT_EQ(p.GetyValue(4), 5);
    EXPECT_EQ(p.GetXLabel(4), "Other");
  }
  // The grouped values count once: the other slice is 5 % of the circle,
  // drawn after the kept ones.
  EXPECT_NEAR(Deg(p.Angles()[4].EndAngle - p.Angles()[4].StartAngle), 18, 1e-9);
  EXPECT_NEAR(Deg(p.Angles()[4].EndAngle), 360, 1e-9);
  // A grouped point stays in the series but its slice has no width.
  EXPECT_EQ(p.Angles()[2].EndAngle, p.Angles()[2].StartAngle);

  // The main legend lists the two kept points and then the other slice, so row 2 stands for point
  // 4.
  EXPECT_EQ(p.CountLegendItems(), 3);
  EXPECT_EQ(p.LegendToValueIndex(2), 4);
  // While this flag is set, the same legend queries answer for the grouped points 2 and 3 instead.
  p.GetOtherSlice()->LegendDrawing = true;
  EXPECT_EQ(p.CountLegendItems(), 2);
  EXPECT_EQ(p.LegendToValueIndex(0), 2);
  EXPECT_EQ(p.LegendToValueIndex(1), 3);
  p.GetOtherSlice()->LegendDrawing = false;

  p.GetOtherSlice()->SetStyle(poNone);
  // Checked after a further paint: the appended point is gone and the original four remain.
  PaintPies(f);
  EXPECT_EQ(p.Count(), 4);
  EXPECT_FALSE(p.BelongsToOtherSlice(3));
}

TEST(PieSeries, OtherSliceLegendListsTheGroupedPoints) {
  TSeriesChart f(300, 200);
  auto& p = PlainPie(f, {});
  const char* labels[] = {"Alpha", "Beta", "Gamma", "Delta"};
  const double values[] = {50, 45, 3, 2};
  for (int i = 0; i < 4; ++i) p.Add(values[i], labels[i]);
  p.GetOtherSlice()->SetStyle(poBelowPercent);
  p.GetOtherSlice()->SetValue(10);
  // Asked before GetLegend, which hands out a legend that is tied to this pie and starts
  // invisible.
  EXPECT_FALSE(p.GetOtherSlice()->HasLegend());
  TChartLegend* legend = p.GetOtherSlice()->GetLegend();
  EXPECT_EQ(legend->GetSeries(), &p);
  EXPECT_FALSE(legend->GetVisible());
  PaintPies(f);
  // The pie's marks are off, so any text on the canvas here would have to come from the other
  // slice's legend.
  EXPECT_EQ(f.Canvas->Count("TextOut"), 0u);  // an invisible legend draws nothing

  legend->SetVisible(true);
  // Drops the first paint's calls, so the texts collected below belong to the second paint alone.
  f.Canvas->ClearLog();
  const TRect chartRect = f.Panel.ChartRect;
  PaintPies(f);
  std::string texts;
  for (const std::string& c : f.Canvas->Calls("TextOut")) texts += c;
  EXPECT_NE(texts.find("Gamma"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Delta"), std::string::npos) << texts;
  // Kept points and the other slice itself do not belong in this legend, only the points grouped
  // into it.
  EXPECT_EQ(texts.find("Alpha"), std::string::npos) << texts;
  EXPECT_EQ(texts.find("Other"), std::string::npos) << texts;
  // The paint switches the flag on only for its own use. Left on, it would make the main legend
  // list the grouped points too.
  EXPECT_FALSE(p.GetOtherSlice()->LegendDrawing);
  EXPECT_EQ(f.Panel.ChartRect, chartRect);

  p.GetOtherSlice()->SetLegend(nullptr);
  EXPECT_FALSE(p.GetOtherSlice()->HasLegend());
}

TEST(PieSeries, ExplodeBiggestMovesTheSliceAndShrinksTheCircle) {
  TSeriesChart plain, exploded;
  PlainPie(plain, {1, 5, 5});
  auto& p = PlainPie(exploded, {1, 5, 5}, {clRed, clLime, clBlue});
  // Two slices share the biggest value; the first of them, index 1, is the one that moves.
  p.SetExplodeBiggest(30);
  PaintPies(plain);
  PaintPies(exploded);
  EXPECT_EQ(p.ExplodedSlice().Get(0), 0);
  EXPECT_EQ(p.ExplodedSlice().Get(1), 30);
  EXPECT_EQ(p.ExplodedSlice().Get(2), 0);
  auto* q = static_cast<TPieSeries*>(plain.Series[0].get());
  EXPECT_LT(p.GetXRadius(), q->GetXRadius());
  int ox, oy;
  // The slice covers about 33 to 196 degrees, with its middle near 115, so the offset goes left
  // and up. A positive oy means up, which is why it is subtracted from screen Y below.
  p.CalcExplodedOffset(1, ox, oy);
  EXPECT_NE(ox, 0);
  // The exploded slice stays inside the chart rectangle.
  const TRect chart = exploded.Panel.ChartRect;
  // One pixel of slack allows for rounding.
  EXPECT_GE(p.GetCircleXCenter() + ox - p.GetXRadius(), chart.Left - 1);
  EXPECT_LE(p.GetCircleYCenter() - oy + p.GetYRadius(), chart.Bottom + 1);
  // Its middle is painted off the circle's centre line in the lime colour.
  const double mid = Deg(p.Angles()[1].MidAngle);
  // PieAt knows only the circle's own centre, so the slice's offset is added when the pixel is
  // read.
  const TPoint m = PieAt(p, mid, 0.5);
  EXPECT_EQ(exploded.Canvas->Pixel(m.X + ox, m.Y - oy), clLime);
}

TEST(PieSeries, ConcentricPiesAreRingsAroundEachOther) {
  TSeriesChart f(200, 200);
  f.Place(TRect{0, 0, 200, 200});
  auto& inner = PlainPie(f, {1, 1});
  auto& outer = PlainPie(f, {1, 1});
  inner.SetMultiPie(mpConcentric);
  outer.SetMultiPie(mpConcentric);
  int innerDonut = -1, outerDonut = -1, innerRadius = 0, outerRadius = 0;
  // Both values are read during the paint, because the donut hole given to the outer ring is taken
  // back afterwards.
  PaintPies(f, [&](TPieSeries& p) {
    (&p == &inner ? innerDonut : outerDonut) = p.GetDonutPercent();
    (&p == &inner ? innerRadius : outerRadius) = p.GetXRadius();
  });
  EXPECT_EQ(innerDonut, 0);
  EXPECT_EQ(innerRadius * 2, outerRadius);
  // A hole of 50 percent of the outer radius is exactly the inner pie's radius, so the two touch
  // without a gap.
  EXPECT_EQ(outerDonut, 50);
  EXPECT_EQ(outer.GetDonutPercent(), 0);  // given back after the paint
}

TEST(PieSeries, FourAutomaticPiesShareATwoByTwoGrid) {
  TSeriesChart f(200, 200);
  f.Place(TRect{0, 0, 200, 200});
  std::vector<TPieSeries*> pies;
  for (int i = 0; i < 4; ++i) pies.push_back(&PlainPie(f, {1, 2}));
  pies[0]->SetCircled(false);  // shared by all four
  // One full paint for each pie; the callback keeps only the rectangle of the pie under test.
  for (int i = 0; i < 4; ++i) {
    auto* p = pies[i];
    TRect cell;
    PaintPies(f, [&](TPieSeries& s) {
      if (&s == p) cell = f.Panel.ChartRect;
    });
    // The cells fill row by row: pie 2 lands in column 0, row 1. Cells start 100 pixels apart but
    // are 90 wide, which leaves a gap of 10.
    const int col = i % 2, row = i / 2;
    EXPECT_EQ(cell, (TRect{col * 100, row * 100, col * 100 + 90, row * 100 + 90})) << i;
    EXPECT_EQ(p->GetCircleXCenter(), col * 100 + 45) << i;
    EXPECT_EQ(p->GetCircleYCenter(), row * 100 + 45) << i;
  }
  EXPECT_EQ(f.Panel.ChartRect, (TRect{0, 0, 200, 200}));  // given back after the paint
}

TEST(PieSeries, DonutSkipsZeroSlicesAndBevelAddsARing) {
  TSeriesChart f;
  auto& p = PlainPie(f, {1, 0, 1}, {clRed, clGreen, clBlue});
  p.SetDonutPercent(50);
  PaintPies(f);
  EXPECT_EQ(f.Canvas->Count("Donut"), 0u);  // the canvas logs no Donut of its own
  EXPECT_EQ(f.CountColor(clGreen), 0);
  EXPECT_EQ(f.Canvas->Pixel(p.GetCircleXCenter(), p.GetCircleYCenter()), clWhite);
  // 0.75 lies halfway between the hole's edge at 0.5 and the rim. Red covers 0 to 180 degrees and
  // blue the rest, so 90 and 270 hit their middles.
  EXPECT_EQ(f.Canvas->Pixel(PieAt(p, 90, 0.75).X, PieAt(p, 90, 0.75).Y), clRed);
  EXPECT_EQ(f.Canvas->Pixel(PieAt(p, 270, 0.75).X, PieAt(p, 270, 0.75).Y), clBlue);

  TSeriesChart b;
  auto& q = PlainPie(b, {1}, {clNavy});
  q.SetBevelPercent(20);
  PaintPies(b);
  // With a bevel of 20 percent, 0.95 falls in the ring at the rim and 0.5 well inside the body.
  // The ring's exact shade is left open: it must only differ from the slice colour and the
  // background.
  const TPoint rim = PieAt(q, 30, 0.95), body = PieAt(q, 30, 0.5);
  EXPECT_EQ(b.Canvas->Pixel(body.X, body.Y), clNavy);
  EXPECT_NE(b.Canvas->Pixel(rim.X, rim.Y), clNavy);
  EXPECT_NE(b.Canvas->Pixel(rim.X, rim.Y), clWhite);
}

TEST(PieSeries, ClickedFindsTheSliceUnderThePoint) {
  TSeriesChart f;
  auto& p = PlainPie(f, {1, 1, 2});
  // An uncircled pie may have two different radii, so the hit test has to work for an ellipse as
  // well.
  p.SetCircled(false);
  PaintPies(f);
  struct Case {
    double Angle, K;
    int Expected;
  };
  // The slices cover 0 to 90, 90 to 180 and 180 to 360 degrees. The last two cases lie beyond the
  // rim, where no slice answers.
  const Case cases[] = {{45, 0.5, 0},   {135, 0.9, 1}, {260, 0.3, 2},
                        {315, 0.99, 2}, {45, 1.2, -1}, {200, 1.5, -1}};
  for (const Case& c : cases) {
    const TPoint pt = PieAt(p, c.Angle, c.K);
    EXPECT_EQ(p.CalcClickedPie(pt.X, pt.Y, false), c.Expected) << c.Angle << " " << c.K;
    EXPECT_EQ(p.Clicked(pt.X, pt.Y), c.Expected) << c.Angle << " " << c.K;
  }
  EXPECT_EQ(p.Clicked(0, 0), -1);

  p.SetDonutPercent(50);  // the hole belongs to no slice
  PaintPies(f);
  // Two pixels right of and above the centre would belong to slice 0 if there were no hole.
  EXPECT_EQ(p.CalcClickedPie(p.GetCircleXCenter() + 2, p.GetCircleYCenter() - 2, false), -1);
  const TPoint ring = PieAt(p, 45, 0.75);
  EXPECT_EQ(p.CalcClickedPie(ring.X, ring.Y, false), 0);
}

TEST(PieSeries, ActivePieSetsItsViewAndGivesTheChartsBack) {
  TSeriesChart f;
  // This is the panel's own options object, so later reads through o see each change the pie
  // makes.
  TView3DOptions* o = f.Panel.GetView3DOptions();
  o->SetOrthogonal(true);
  o->SetRotation(345);
  o->SetElevation(340);
  // Merely adding an active pie replaces the chart's view and keeps the old one as a backup.
  auto& p = PlainPie(f, {1, 2});
  EXPECT_FALSE(o->GetOrthogonal());
  EXPECT_EQ(o->GetElevation(), 315);
  EXPECT_TRUE(p.HasBackup3D());
  // Deactivating puts the saved values back and uses up the backup; activating again starts a new
  // round.
  p.SetActive(false);
  EXPECT_TRUE(o->GetOrthogonal());
  EXPECT_EQ(o->GetElevation(), 340);
  EXPECT_EQ(int(o->GetRotationFloat()), 345);
  EXPECT_FALSE(p.HasBackup3D());
  p.SetActive(true);
  EXPECT_EQ(o->GetElevation(), 315);
  // Leaving the chart while active must give the view back too, not just deactivating.
  p.SetParentChart(nullptr);
  EXPECT_EQ(o->GetElevation(), 340);
  // Empties the chart's series list, so p may not be used after this.
  f.Series.clear();
}

TEST(PieSeries, SliceColoursReachTheCanvasIn2DAnd3D) {
  const TColor colors[] = {clRed, clLime, clBlue, clYellow};
  for (bool view3D : {false, true}) {
    TSeriesChart f(220, 220);
    if (view3D) f.Begin3D(10, 10, true);
    f.Place(TRect{10, 10, 210, 210});
    auto& p = PlainPie(f, {1, 1, 1, 1}, {clRed, clLime, clBlue, clYellow});
    // Keeps the 3D drawing from darkening the slices, as the pixels are compared with the exact
    // colours.
    p.SetDark3D(false);
    if (view3D) {
      TView3DOptions* o = f.Panel.GetView3DOptions();
      // Set after the pie was added, because adding one switches Orthogonal off.
      o->SetOrthogonal(true);  // the top face seen straight on
    }
    PaintPies(f);
    for (int i = 0; i < 4; ++i) {
      TPoint pt = PieAt(p, 45 + 90 * i, 0.5);
      // PieAt works in flat coordinates, so in 3D the point is projected at depth 0 before its
      // pixel is read.
      if (view3D) pt = f.Canvas->Calculate3DPosition(pt.X, pt.Y, 0);
      EXPECT_EQ(f.Canvas->Pixel(pt.X, pt.Y), colors[i]) << view3D << " " << i;
    }
    EXPECT_EQ(f.Canvas->Pixel(3, 3), clWhite);
  }
}

TEST(PieSeries, EditingKeepsTheSliceListsInStep) {
  TSeriesChart f;
  auto& p = PlainPie(f, {1, 2, 3});
  p.ExplodedSlice().Put(2, 40);
  p.SliceHeights().Put(1, 50);
  // The explosion of 40 moves with its point from index 2 to 0, while the height at index 1 is not
  // part of the swap.
  p.SwapValueIndex(0, 2);
  EXPECT_EQ(p.ExplodedSlice().Get(0), 40);
  EXPECT_EQ(p.ExplodedSlice().Get(2), 0);
  EXPECT_EQ(p.SliceHeights().Get(1), 50);
  // Removes point 0 together with its 40, and the height of 50 moves down from index 1 to 0.
  p.Delete(0);
  EXPECT_EQ(p.ExplodedSlice().Get(0), 0);
  EXPECT_EQ(p.SliceHeights().Get(0), 50);
  EXPECT_EQ(p.ExplodedSlice().Get(99), 0);  // reads 0 past the end
  p.ClearLists();
  EXPECT_EQ(p.SliceHeights().Count(), 0);
  EXPECT_EQ(p.Count(), 0);
}

TEST(PieSeries, AssignFormattingCopiesThePiesLook) {
  TPieSeries a, b;
  a.SetAngleSize(180);
  a.SetDonutPercent(30);
  // The list takes an entry for index 1 although the series has no points.
  a.ExplodedSlice().Put(1, 20);
  a.GetOtherSlice()->SetText("Rest");
  a.GetPieMarks()->SetLegSize(7);
  a.SetRotationAngle(90);
  a.SetCustomXRadius(33);
  // Made to differ from the source first, so that finding it true at the end proves it was copied.
  b.SetColorEachPoint(false);
  b.AssignFormatting(&a);
  EXPECT_EQ(b.GetAngleSize(), 180);
  EXPECT_EQ(b.GetDonutPercent(), 30);
  EXPECT_EQ(b.ExplodedSlice().Get(1), 20);
  EXPECT_EQ(b.GetOtherSlice()->GetText(), "Rest");
  EXPECT_EQ(b.GetPieMarks()->GetLegSize(), 7);
  EXPECT_EQ(b.GetRotationAngle(), 90);
  EXPECT_EQ(b.GetCustomXRadius(), 33);
  EXPECT_TRUE(b.GetColorEachPoint());
}

// The series base's preparation, then the pie's own: eight samples, marks
// hidden with the base's small font but no arrow and on every slice.
TEST(PieSeries, PreparesForTheGallery) {
  TSeriesChart f;
  auto& p = f.Add<TPieSeries>();
  // Switched on first, so that the preparation has something to hide.
  p.GetMarks()->SetVisible(true);
  p.PrepareForGallery();
  EXPECT_EQ(p.Count(), 8);
  EXPECT_FALSE(p.GetMarks()->GetVisible());
  EXPECT_EQ(p.GetMarks()->GetFont()->GetSize(), 7);
  EXPECT_EQ(p.GetMarks()->GetArrowLength(), 0);
  EXPECT_EQ(p.GetMarks()->GetDrawEvery(), 1);
  EXPECT_TRUE(p.GetColorEachPoint());
  EXPECT_TRUE(p.GetCircleGradient()->GetVisible());
}

TEST(PieSeries, SamplesAndSubGallery) {
  TSeriesChart f;
  auto& p = PlainPie(f, {});
  p.FillSampleValues();
  ASSERT_EQ(p.Count(), 8);
  for (int i = 0; i < 8; ++i) {
    // Only the range is checked for the sample values, while the labels are fixed.
    EXPECT_GE(p.GetyValue(i), 1);
    EXPECT_LE(p.GetyValue(i), 1000);
  }
  EXPECT_EQ(p.GetXLabel(0), "Cars");
  EXPECT_EQ(p.GetXLabel(7), "Chairs");

  std::vector<std::string> names;
  // The callback receives the names in order, and a name's position is the number SetSubGallery
  // takes: position 5, "Semi Pie", gives the half circle of 180 degrees below.
  p.CreateSubGallery([&](const std::string& N) { names.push_back(N); });
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[0], "Normal");
  EXPECT_EQ(names[5], "Semi Pie");
  EXPECT_EQ(names[8], "Concentric");

  // The pie serves as its own target. This choice also replaces the eight samples with two points,
  // which the later choices then work on.
  p.SetSubGallery(&p, 4);  // two marked slices
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.GetXLabel(1), "B");
  EXPECT_EQ(p.GetyValue(1), 72);
  EXPECT_TRUE(p.GetMarks()->GetVisible());
  p.SetSubGallery(&p, 5);
  EXPECT_EQ(p.GetAngleSize(), 180);
  p.SetSubGallery(&p, 2);
  EXPECT_EQ(p.ExplodedSlice().Get(1), 30);
}

}  // namespace
