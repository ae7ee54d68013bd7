// How bar series share their categories: slots, stack groups, thickness,
// bar rectangles, stacking origins, depth, value ranges and the mode that
// every bar series of a chart keeps in common.

#include <gtest/gtest.h>

#include "bar_fixture.h"
#include "chart/ChartAxis.h"
#include "chart/PlotConst.h"
#include "chart/PlotGradient.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

namespace {

// Checks the numbers that bar series work out for drawing, mostly without drawing a bar. A typical
// test fills a chart with AddBars, chooses a sharing mode and calls LayoutBars, which leaves the
// slot, thickness and depth in the series; the test then compares these fields and the rectangles,
// origins and value ranges with figures worked out by hand. Where a changed setting affects slots
// or thickness, LayoutBars runs again before the next check. Further tests cover copying,
// streaming, the gallery variants and the range of visible points.
struct TBarLayout {
  int NumBars, MaxBarPoints, OrderPos, BarSize;
};

// The trace names the series in a failure message, since the checks fail on the same lines here
// whichever series is being tested.
void ExpectLayout(const TCustomBarSeries& S, TBarLayout E, const char* What) {
  SCOPED_TRACE(What);
  EXPECT_EQ(S.INumBars, E.NumBars);
  EXPECT_EQ(S.IMaxBarPoints, E.MaxBarPoints);
  EXPECT_EQ(S.IOrderPos, E.OrderPos);
  EXPECT_EQ(S.IBarSize, E.BarSize);
}

// The bottom axis is 160 pixels long: with 70 % of the slot filled, a
// category slot of n + 1 points gives 112 / (n + 1) pixels to share.
TEST(BarLayout, SideBySideSeriesTakeSlotsLeftAndRightOfTheCategory) {
  // Five points plus one for the side margin make the 6 in the layout; both series then share each
  // category's part of the axis.
  TSeriesChart f;
  auto& a = AddBars(f, {10, 20, 30, 40, 50});
  auto& b = AddBars(f, {15, 25, 35, 45, 55}, clBlue);
  LayoutBars(f);
  ASSERT_EQ(f.Panel.GetBottomAxis()->IAxisSize, 160);
  // 112 / 6 / 2 = 9.33 -> 9, made even -> 10.
  ExpectLayout(a, {2, 6, 1, 10}, "first");
  ExpectLayout(b, {2, 6, 2, 10}, "second");
  // The qualified call goes past the bar's own override and gives the category itself: 160 pixels
  // for 10 units is 16 per unit, so 20 + 2 * 16 = 52. The first bar ends around this x and the
  // second begins at it.
  const int category = a.TChartSeries::CalcXPos(2);  // x of category 2
  EXPECT_EQ(category, 52);
  const TRect ra = a.CalcBarBounds(2), rb = b.CalcBarBounds(2);
  EXPECT_EQ(ra, (TRect{42, a.CalcYPosValue(30), 53, 130}));
  EXPECT_EQ(rb, (TRect{52, b.CalcYPosValue(35), 63, 130}));
  EXPECT_LT(ra.Left, category);
  EXPECT_GE(rb.Left, category);
}

TEST(BarLayout, CategoryCountKeepsTheLargestSeriesWithItsSideMargin) {
  TSeriesChart f;
  auto& a = AddBars(f, {1, 2, 3, 4, 5});
  auto& b = AddBars(f, {1, 2, 3, 4, 5, 6});
  LayoutBars(f);
  // A stores 5 + 1; B's 6 is not larger than that, so no second margin.
  EXPECT_EQ(a.IMaxBarPoints, 6);
  EXPECT_EQ(b.IMaxBarPoints, 6);
  // Without margins the count is just B's six points, so the expected 6 stays the same for another
  // reason than before.
  b.SetSideMargins(false);  // reaches A as well
  LayoutBars(f);
  EXPECT_FALSE(a.GetSideMargins());
  EXPECT_EQ(a.IMaxBarPoints, 6);
  // Two bars side by side, half of their joint width on each side of the category.
  EXPECT_EQ(b.BarMargin(), b.IBarSize * 2 / 2);
}

TEST(BarLayout, StackGroupsShareSlotsInTheOrderOfTheirFirstSeries) {
  TSeriesChart f;
  auto& a = AddBars(f, {10, 20});
  auto& b = AddBars(f, {10, 20});
  auto& c = AddBars(f, {10, 20});
  a.SetMultiBar(mbStacked);
  c.SetStackGroup(1);
  LayoutBars(f);
  // 112 / 3 / 2 = 18.67 -> 19 -> 20.
  ExpectLayout(a, {2, 3, 1, 20}, "group 0, first");
  ExpectLayout(b, {2, 3, 1, 20}, "group 0, second");
  ExpectLayout(c, {2, 3, 2, 20}, "group 1");
  // B stands on A; C starts from the origin in its own slot.
  EXPECT_EQ(b.CalcBarBounds(1).Bottom, a.CalcBarBounds(1).Top);
  EXPECT_EQ(c.CalcBarBounds(1).Bottom, 130);
  // Same category, one slot further right, hence the 20 pixels of one bar.
  EXPECT_EQ(c.CalcBarBounds(1).Left, a.CalcBarBounds(1).Left + 20);
  // B's highest point includes what lies beneath it in its group, 20 + 20; C is in another group
  // and does not count.
  EXPECT_EQ(b.MaxYValue(), 40);
}

TEST(BarLayout, StackedBarsOfMixedSignsStackUpAndDownSeparately) {
  TSeriesChart f;
  f.Panel.GetLeftAxis()->SetMinMax(-50, 100);
  f.Place(TRect{20, 10, 180, 130});
  auto& a = AddBars(f, {30, -20});
  auto& b = AddBars(f, {-10, -15});
  auto& c = AddBars(f, {40, 5});
  a.SetMultiBar(mbStacked);
  LayoutBars(f);
  // From and To are axis values. At point 0, C starts at 30, the top of A, and not at 20, the sum
  // with B's -10. At point 1 the negative bars go down to -35 while C starts from zero.
  const struct {
    TCustomBarSeries* S;
    int Index;
    double From, To;
  } table[] = {
      {&a, 0, 0, 30},  {&b, 0, 0, -10},   {&c, 0, 30, 70},
      {&a, 1, 0, -20}, {&b, 1, -20, -35}, {&c, 1, 0, 5},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(testing::Message() << "series " << t.S->SeriesIndex() << " point " << t.Index);
    EXPECT_DOUBLE_EQ(t.S->PointOrigin(t.Index, false), t.From);
    const TRect r = t.S->CalcBarBounds(t.Index);
    // Bottom is the edge at the origin and Top the edge at the value, for negative bars too. Their
    // Top therefore lies lower on the screen than their Bottom, and the rectangle is not put in
    // order.
    EXPECT_EQ(r.Bottom, a.CalcYPosValue(t.From));
    EXPECT_EQ(r.Top, a.CalcYPosValue(t.To));
  }
  // With true the origin adds up absolute values of both signs, the series' own value included.
  EXPECT_DOUBLE_EQ(c.PointOrigin(1, true), 40);  // |-20| + |-15| + 5
  EXPECT_DOUBLE_EQ(b.MinYValue(), -35);
}

TEST(BarLayout, HundredPercentStacksScaleToTheTotalAndAllZeroIndexesGiveZero) {
  TSeriesChart f;
  auto& a = AddBars(f, {25, 0, 10});
  auto& b = AddBars(f, {75, 0, 30});
  a.SetMultiBar(mbStacked100);
  LayoutBars(f);
  // Point 0 totals 100, so A fills 0 to 25 and B the rest.
  EXPECT_EQ(b.CalcBarBounds(0).Bottom, b.CalcYPosValue(25));
  EXPECT_EQ(b.CalcBarBounds(0).Top, b.CalcYPosValue(100));
  // Both values at index 1 are zero, so there is no total to divide by. The result is pixel 0
  // itself, not the position of the value 0.
  EXPECT_EQ(a.CalcYPos(1), 0);
  EXPECT_EQ(a.GetOriginPos(1), 0);
  EXPECT_EQ(b.MaxYValue(), 100);
  EXPECT_EQ(b.MinYValue(), 0);
}

TEST(BarLayout, DepthPercentShrinksTheDepthFromBothSides) {
  // At 50 the depth of 40 loses 20, ten at the front and ten at the back. 0 leaves the full depth,
  // just as 100 does.
  const struct { int Percent, Start, End; } table[] = {{0, 0, 40}, {50, 10, 30}, {100, 0, 40}};
  for (const auto& t : table) {
    SCOPED_TRACE(t.Percent);
    TSeriesChart f;
    f.Begin3D(40, 40);
    auto& s = AddBars(f, {10, 20});
    s.SetDepthPercent(t.Percent);
    LayoutBars(f);
    EXPECT_EQ(s.StartZ, t.Start);
    EXPECT_EQ(s.EndZ, t.End);
  }
}

TEST(BarLayout, FullWidthBarsWithoutSharingTouchTheirNeighbours) {
  TSeriesChart f;
  auto& s = AddBars(f, {10, 20, 30});
  s.SetMultiBar(mbNone);
  s.SetBarWidthPercent(100);
  LayoutBars(f);
  // Pen width 1: the right edge is the next bar's left edge plus one.
  EXPECT_EQ(s.CalcBarBounds(0).Right, s.CalcBarBounds(1).Left + 1);
  EXPECT_EQ(s.CalcBarBounds(1).Right, s.CalcBarBounds(2).Left + 1);
  // The last bar has no neighbour to reach, so its right edge comes from its own thickness.
  EXPECT_EQ(s.CalcBarBounds(2).Right, s.CalcBarBounds(2).Left + s.IBarSize + 1);
  // A pen of width 4 takes half its width off the right edge. LayoutBars is not needed again, as
  // the pen is read when the bounds are calculated.
  s.GetPen()->SetWidth(4);
  EXPECT_EQ(s.CalcBarBounds(0).Right, s.CalcBarBounds(1).Left + 1 - 2);
}

TEST(BarLayout, OddThicknessIsMadeEvenAndCustomWidthIsKept) {
  TSeriesChart f;
  auto& s = f.Add<TBarSeries>();
  for (int i = 0; i < 15; ++i) s.Add(10);
  s.SetMultiBar(mbNone);
  LayoutBars(f);
  EXPECT_EQ(s.IMaxBarPoints, 16);
  EXPECT_EQ(s.IBarSize, 8);  // 112 / 16 = 7
  // The rounding to even applies to calculated widths; a width set by hand stays odd.
  s.SetCustomBarWidth(7);
  LayoutBars(f);
  EXPECT_EQ(s.IBarSize, 7);
}

TEST(BarLayout, MultiBarReachesEveryBarSeriesAndNewOnesAdoptIt) {
  TSeriesChart f;
  auto& a = AddBars(f, {1});
  auto& b = AddBars(f, {1});
  auto& c = AddBars(f, {1});
  b.SetMultiBar(mbStacked100);
  EXPECT_EQ(a.GetMultiBar(), mbStacked100);
  EXPECT_EQ(c.GetMultiBar(), mbStacked100);
  auto& d = AddBars(f, {1});
  EXPECT_EQ(d.GetMultiBar(), mbStacked100);
  c.SetMultiBar(mbSelfStack);
  // The mode was set on C, but A must also stop limiting itself to visible points, because a
  // self-stacked bar depends on its earlier points.
  EXPECT_FALSE(a.CalcVisiblePoints);
  // Horizontal bars are of another class and keep their own mode.
  auto& h = AddBars<THorizBarSeries>(f, {1});
  EXPECT_EQ(h.GetMultiBar(), mbSide);
}

TEST(BarLayout, SideAllSelfStackAndOffsetPlaceBarsAlongTheCategoryAxis) {
  TSeriesChart f;
  auto& a = AddBars(f, {10, 20});
  auto& b = AddBars(f, {30, 40, 50});
  a.SetMultiBar(mbSideAll);
  LayoutBars(f);
  // B's bars come after A's two points and take places 2, 3 and 4.
  EXPECT_EQ(b.IPreviousCount, 2);
  EXPECT_EQ(b.MaxXValue(), 4);
  // B's first bar follows A's two along the axis.
  EXPECT_EQ(b.CalcXPos(0), b.CalcXPosValue(2) - b.IBarSize / 2);
  a.SetMultiBar(mbSelfStack);
  b.GetSelfStack()->SetUsePosition(true);
  b.GetSelfStack()->SetPosition(7);
  LayoutBars(f);
  EXPECT_EQ(a.MinXValue(), 0);  // its place in the chart's list
  EXPECT_EQ(b.MinXValue(), 7);
  EXPECT_DOUBLE_EQ(b.PointOrigin(2, false), 70);  // 30 + 40 on the same side
  // The whole stack of B: 30 + 40 + 50.
  EXPECT_EQ(b.MaxYValue(), 120);
  a.SetMultiBar(mbNone);
  a.SetOffsetPercent(50);
  LayoutBars(f);
  // Centring moves the bar half its width to the left and an offset of 50 percent moves it back,
  // so it starts at the category.
  EXPECT_EQ(a.CalcXPos(0), a.CalcXPosValue(0) - a.IBarSize / 2 + a.IBarSize / 2);
}

TEST(BarLayout, HorizontalBarsRunFromTheLeftOrigin) {
  TSeriesChart f;
  auto& s = AddBars<THorizBarSeries>(f, {5, 8});
  f.Panel.GetLeftAxis()->SetMinMax(0, 10);
  f.Place(TRect{20, 10, 180, 130});
  LayoutBars(f);
  EXPECT_FALSE(s.YMandatory);
  EXPECT_EQ(s.NotMandatoryAxis(), f.Panel.GetLeftAxis());
  const TRect r = s.CalcBarBounds(1);
  EXPECT_EQ(r.Left, s.CalcXPosValue(0));
  EXPECT_EQ(r.Right, s.CalcXPosValue(8));
  EXPECT_EQ(r.Top, s.CalcYPosValue(1) - s.IBarSize / 2);
  // Across its thickness a horizontal bar ends at size minus one, unlike the vertical bars above,
  // whose right edge is size plus one.
  EXPECT_EQ(r.Bottom, r.Top + s.IBarSize - 1);
  EXPECT_EQ(s.MaxXValue(), 8);
}

TEST(BarLayout, DrawOrderOfStackedSeriesKeepsGroupsTogether) {
  TSeriesChart f;
  auto& a = AddBars(f, {10, -10});
  auto& b = AddBars(f, {10, -10});
  AddBars(f, {10, -10});
  a.SetMultiBar(mbStacked);
  b.SetStackGroup(1);
  // Positive values go after the last of their group, negative ones
  // before the first.
  EXPECT_EQ(a.SortDrawSeries(0, 3, 0), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(a.SortDrawSeries(0, 3, 1), (std::vector<int>{2, 0, 1}));
  a.SetMultiBar(mbSelfStack);
  auto& d = AddBars(f, {5, -3, 4, -2});
  // Here the end is inclusive. Taking 5, -3, 4, -2 in turn, positive points go to the back and
  // negative ones to the front: 0, then 1 0, then 1 0 2, then 3 1 0 2.
  EXPECT_EQ(d.SortDrawPoints(0, 3, true), (std::vector<int>{3, 1, 0, 2}));
  EXPECT_TRUE(a.SortDrawPoints(0, 1, true).size() == 2);
  a.SetMultiBar(mbSide);
  EXPECT_TRUE(a.SortDrawPoints(0, 1, true).empty());
}

TEST(BarLayout, CopyingTakesTheModeAndTheLook) {
  TBarSeries a, b;
  a.SetBarStyle(bsCone);
  a.SetYOrigin(5);
  a.SetStackGroup(3);
  a.SetBarWidthPercent(40);
  a.SetRoundSize(9);
  a.GetTickLines()->SetColor(clBlue);
  a.SetValueFormat("0.0");
  b.Assign(&a);
  EXPECT_EQ(b.GetBarStyleProp(), bsCone);
  EXPECT_EQ(b.GetYOrigin(), 5);
  EXPECT_EQ(b.GetStackGroup(), 3);
  // Copying takes the look too (through the formatting).
  EXPECT_EQ(b.GetBarWidthPercent(), 40);
  TBarSeries c;
  // Formatting alone brings the width and the value format, but not the bar style, which keeps its
  // default.
  c.AssignFormatting(&a);
  EXPECT_EQ(c.GetBarWidthPercent(), 40);
  EXPECT_EQ(c.GetBarStyleProp(), bsRectangle);
  // Then the series base's formatting.
  EXPECT_EQ(c.GetValueFormat(), "0.0");
  EXPECT_EQ(b.GetRoundSize(), 9);
  ASSERT_TRUE(b.HasTickLines());
  EXPECT_EQ(b.GetTickLines()->GetColor(), clBlue);
  // Removing the tick lines is copied as well: B loses the ones it had.
  a.SetTickLines(nullptr);
  b.AssignFormatting(&a);
  EXPECT_FALSE(b.HasTickLines());
}

TEST(BarLayout, ValueMarginsMakeRoomForMarksOnTheValueSide) {
  TSeriesChart f;
  auto& s = AddBars(f, {10, 20});
  s.GetMarks()->SetVisible(true);
  LayoutBars(f);
  int top = 0, bottom = 0;
  s.CalcVerticalMargins(top, bottom);
  EXPECT_GT(top, s.GetMarks()->GetCallout()->GetLength());
  EXPECT_EQ(bottom, 0);
  int left = 0, right = 0;
  s.CalcHorizMargins(left, right);
  EXPECT_EQ(left, s.IBarSize);
  EXPECT_EQ(right, s.IBarSize);
  // Marks on the bar need no room for a callout, so just the small pen allowance is left.
  s.SetMarksOnBar(true);
  top = bottom = 0;
  s.CalcVerticalMargins(top, bottom);
  // Half the pen width rounds to even (0), plus two, plus one.
  EXPECT_EQ(top, 0 + 2 + 1);
}

TEST(BarLayout, SettingsStreamUnderTheirNamesAndReadBack) {
  TBarSeries bar;
  bar.SetMultiBar(mbStacked);
  bar.SetBarStyle(bsCone);
  bar.SetCustomBarWidth(12);
  bar.SetYOrigin(2.5);
  bar.SetUseYOrigin(false);
  TMemoryStream binary, text;
  {
    // The writer is gone before the stream is rewound and read.
    TWriter w(&binary);
    w.WriteRootComponent(&bar);
  }
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  const std::string s(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
  for (const char* line : {"MultiBar = mbStacked", "BarStyle = bsCone", "CustomBarWidth = 12",
                           "UseYOrigin = False", "YOrigin = 2.5"})
    EXPECT_NE(s.find(line), std::string::npos) << line << "\n" << s;
  // Properties still at their defaults must not appear in the stream.
  for (const char* name : {"BarWidthPercent", "SideMargins", "TickLines", "AutoMarkPosition"})
    EXPECT_EQ(s.find(name), std::string::npos) << name;
  // The conversion to text has moved the position, so the stream is rewound before the second
  // reading.
  binary.SetPosition(0);
  TBarSeries back;
  {
    TReader r(&binary);
    r.ReadRootComponent(&back);
  }
  EXPECT_EQ(back.GetMultiBar(), mbStacked);
  EXPECT_EQ(back.GetBarStyleProp(), bsCone);
  EXPECT_EQ(back.GetCustomBarWidth(), 12);
  EXPECT_FALSE(back.GetUseYOrigin());
  // The same setting is published as a height for horizontal bars.
  EXPECT_EQ(THorizBarSeries::Class()->FindProperty("CustomBarWidth"), nullptr);
  EXPECT_NE(THorizBarSeries::Class()->FindProperty("CustomBarHeight"), nullptr);
}

TEST(BarLayout, GalleryVariantsBuildASecondSeriesForTheSharingModes) {
  TBarSeries probe;
  std::vector<std::string> names;
  probe.CreateSubGallery([&](const std::string& N) { names.push_back(N); });
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[5], PlotMsg_Stack);
  EXPECT_EQ(names[9], PlotMsg_SideAll);

  TSeriesChart f;
  auto& s = f.Add<TBarSeries>();
  s.GetMarks()->SetVisible(true);
  s.PrepareForGallery();
  // The series base's preparation first: four samples, small hidden marks.
  EXPECT_EQ(s.Count(), 4);
  EXPECT_FALSE(s.GetMarks()->GetVisible());
  EXPECT_EQ(s.GetMarks()->GetFont()->GetSize(), 7);
  EXPECT_TRUE(s.GetColorEachPoint());
  EXPECT_EQ(s.GetBarWidthPercent(), 85);
  EXPECT_EQ(s.GetMultiBar(), mbNone);
  EXPECT_TRUE(s.GetGradient()->GetVisible());
  s.SetSubGallery(&s, 6);
  ASSERT_EQ(f.Panel.SeriesCount(), 2);
  auto* other = dynamic_cast<TBarSeries*>(f.Panel.GetSeries(1));
  ASSERT_NE(other, nullptr);
  // The panel lists the new series but the fixture's list owns the others, so this one is handed
  // over to be freed with them.
  f.Series.emplace_back(other);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(other->Count(), 2);
  EXPECT_EQ(other->GetTitle(), "");
  EXPECT_EQ(s.GetMultiBar(), mbStacked100);
  EXPECT_EQ(other->GetMultiBar(), mbStacked100);
  EXPECT_EQ(other->GetBarWidthPercent(), 85);
  EXPECT_EQ(s.NumSampleValues(), 2);
}

TEST(BarLayout, VisibleRangeTakesBarsThatReachIntoTheChart) {
  TSeriesChart f;
  f.Panel.ChartRect = TRect{20, 10, 180, 130};
  auto& s = f.Add<TBarSeries>();
  for (double x : {-0.5, 2.0, 5.0, 10.5, 13.0}) s.AddXY(x, 50);
  s.SetMultiBar(mbNone);
  s.SetCustomBarWidth(20);  // 10 pixels, 0.625 categories, each side
  LayoutBars(f);
  s.CalcFirstLastVisibleIndex();
  // -0.5 and 10.5 lie outside the axis, but their bars reach into it.
  EXPECT_EQ(s.FFirstVisibleIndex, 0);
  EXPECT_EQ(s.FLastVisibleIndex, 3);
  // One point per page makes page 3 the third point, index 2.
  f.Panel.SetMaxPointsPerPage(1);
  f.Panel.SetPage(3);
  s.CalcFirstLastVisibleIndex();
  EXPECT_EQ(s.FFirstVisibleIndex, 2);
  EXPECT_EQ(s.FLastVisibleIndex, 2);
  // Self-stacking needs every point for its sums, so the paging no longer narrows the range.
  s.SetMultiBar(mbSelfStack);
  s.CalcFirstLastVisibleIndex();
  EXPECT_EQ(s.FFirstVisibleIndex, 0);
  EXPECT_EQ(s.FLastVisibleIndex, 4);
}

}  // namespace
