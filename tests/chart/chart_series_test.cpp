// The series base: adding in order, colours and nulls, deleting, update
// brackets, dependent series, axis binding, sorting and sample values.

#include <gtest/gtest.h>

#include <vector>

#include "chart/ChartException.h"
#include "chart/ChartSeries.h"
#include "platform/rtl/Rtti.h"
#include "tests/chart/chart_fake_panel.h"
#include "tests/chart/value_list_values.h"

namespace {

TEST(ChartSeries, AddXYKeepsPointsInXOrder) {
  TChartSeries s;
  // The return value is the index where the point ended up, not the order of arrival: 1 goes in
  // front of 3 at index 0, and 2 then goes between them at index 1.
  EXPECT_EQ(s.AddXY(3, 30), 0);
  EXPECT_EQ(s.AddXY(1, 10), 0);
  EXPECT_EQ(s.AddXY(2, 20), 1);
  EXPECT_EQ(ValuesOf(*s.XValues()), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{10, 20, 30}));
}

TEST(ChartSeries, UnorderedXKeepsArrivalOrder) {
  TChartSeries s;
  // Without an order the points are simply appended, so 3 stays in front of 1.
  s.XValues()->SetOrder(loNone);
  s.AddXY(3, 30);
  s.AddXY(1, 10);
  EXPECT_EQ(ValuesOf(*s.XValues()), (std::vector<double>{3, 1}));
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{30, 10}));
}

TEST(ChartSeries, AddYUsesThePointCountAsX) {
  TChartSeries s;
  s.AddY(5);
  s.AddY(7);
  EXPECT_EQ(ValuesOf(*s.XValues()), (std::vector<double>{0, 1}));
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{5, 7}));
}

TEST(ChartSeries, HorizontalSeriesOrdersByY) {
  TChartSeries s;
  s.SetHorizontal();
  // The sorting role moves from X to Y: one list is set to ascending and the other to no order, so
  // that only Y decides where a point goes.
  s.YValues()->SetOrder(loAscending);
  s.XValues()->SetOrder(loNone);
  s.AddXY(30, 3);
  s.AddXY(10, 1);
  // Y becomes 2, which falls between the existing 1 and 3, so 99 lands in the middle of the X
  // values as well.
  s.Add(99);  // AddX: the point count (2) as Y
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ValuesOf(*s.XValues()), (std::vector<double>{10, 99, 30}));
}

TEST(ChartSeries, RefusedAddChangesNothing) {
  TChartSeries s;
  s.OnBeforeAdd = [](TChartSeries*) { return false; };
  // The label and colour are passed on purpose: a refused point must return -1 and leave no entry
  // in the lists for labels and colours either.
  EXPECT_EQ(s.AddXY(1, 1, "a", clRed), -1);
  EXPECT_EQ(s.Count(), 0);
  EXPECT_FALSE(s.HasColors());
  EXPECT_EQ(s.Labels()->Count(), 0);
}

TEST(ChartSeries, ColourListAppearsOnlyForAColourOfItsOwn) {
  TChartSeries s;
  s.AddY(1);
  // Passing clDefault explicitly counts as giving no colour, so it must not create the list.
  s.AddY(2, "", clDefault);
  EXPECT_FALSE(s.HasColors());
  // X = -1 puts the red point first. The list created here has to be filled with clDefault for the
  // two older points, which now sit at 1 and 2.
  s.AddXY(-1, 3, "", clRed);
  ASSERT_TRUE(s.HasColors());
  EXPECT_EQ(s.InternalColor(0), clRed);
  EXPECT_EQ(s.InternalColor(1), clDefault);
  EXPECT_EQ(s.InternalColor(2), clDefault);
  // Once the list exists, a point without a colour still needs an entry, or later indexes would no
  // longer match.
  s.AddY(4);
  EXPECT_EQ(s.InternalColor(3), clDefault);
}

TEST(ChartSeries, LabelsListStartsWithTheFirstLabel) {
  TChartSeries s;
  s.AddY(1);
  EXPECT_EQ(s.Labels()->Count(), 0);
  // The label arrives with a point that sorts to index 0, so the older point has to be given an
  // empty label at 1. The next point adds another, which makes three.
  s.AddXY(-1, 2, "first");
  s.AddY(3);
  EXPECT_EQ(s.Labels()->Count(), 3);
  EXPECT_EQ(s.GetXLabel(0), "first");
  EXPECT_EQ(s.GetXLabel(1), "");
}

TEST(ChartSeries, NullsAndPainting) {
  struct Case {
    TTreatNullsStyle Treat;
    bool Painted;
  };
  for (Case c : {Case{tnDontPaint, false}, Case{tnSkip, false}, Case{tnIgnore, true}}) {
    TChartSeries s;
    // A null point still stores a Y value, this default, so -4 is read back while IsNull reports
    // it as null.
    s.SetDefaultNullValue(-4);
    s.SetTreatNulls(c.Treat);
    s.AddNull("a");
    s.AddY(3);
    EXPECT_EQ(s.GetyValue(0), -4);
    EXPECT_TRUE(s.IsNull(0));
    EXPECT_FALSE(s.IsNull(1));
    // Only tnIgnore paints the null point; the other two styles leave it out. The ordinary point
    // is painted under all three.
    EXPECT_EQ(s.IsPainted(0), c.Painted);
    EXPECT_TRUE(s.IsPainted(1));
  }
}

TEST(ChartSeries, SetValueColorPastTheEndAddsNullPoints) {
  TChartSeries s;
  s.AddY(1);
  s.AddY(2);
  // Two points exist, so indexes 2 to 5 are created to reach the one asked for. The loop checks 2
  // to 4 for being null, and point 5 is checked for its red instead.
  s.SetValueColor(5, clRed);
  EXPECT_EQ(s.Count(), 6);
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(s.IsNull(i)) << i;
  EXPECT_FALSE(s.IsNull(1));
  EXPECT_EQ(s.GetValueColor(5), clRed);
  // A default colour without a colour list changes nothing.
  TChartSeries plain;
  plain.SetValueColor(3, clDefault);
  EXPECT_EQ(plain.Count(), 0);
  EXPECT_FALSE(plain.HasColors());
}

TEST(ChartSeries, ValueColourFallsBackToSeriesOrPalette) {
  FakeSeriesPanel panel;
  TChartSeries s;
  s.AddY(1);
  s.AddY(2, "", clBlue);
  // Point 0 has no colour of its own and takes the series colour, while point 1 keeps its blue.
  // Once each point is to have its own colour, point 0 turns to the palette instead.
  s.SetSeriesColor(clGreen);
  EXPECT_EQ(s.GetValueColor(0), clGreen);
  EXPECT_EQ(s.GetValueColor(1), clBlue);
  s.SetColorEachPoint(true);
  EXPECT_EQ(s.GetValueColor(0), clRed);  // the global palette's first colour
  s.SetParentChart(&panel);
  EXPECT_EQ(s.GetValueColor(0), 0x100);  // the chart's palette
  s.SetParentChart(nullptr);
}

TEST(ChartSeries, DeleteOutOfBoundsSaysWhichBounds) {
  TChartSeries s;
  for (int i = 0; i < 3; ++i) s.AddY(i);
  // 3 is one past the last index and -1 lies before the first. Both must throw with the valid
  // range in the message and leave the points untouched.
  for (int bad : {3, -1}) {
    try {
      s.Delete(bad);
      FAIL() << bad;
    } catch (const ChartException& e) {
      EXPECT_EQ(e.Message(),
                "Series Delete: ValueIndex " + std::to_string(bad) + " out of bounds (0 to 2).");
    }
  }
  EXPECT_EQ(s.Count(), 3);
}

TEST(ChartSeries, DeleteOneKeepsPerPointListsAligned) {
  TChartSeries s;
  s.AddY(10, "a");
  s.AddY(11, "b", clRed);
  s.AddY(12, "c");
  // Values, labels and colours are separate lists and all must lose the same index. If the colour
  // list were missed, "c" would inherit the red of "b".
  s.Delete(1);
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{10, 12}));
  EXPECT_EQ(s.GetXLabel(1), "c");
  EXPECT_EQ(s.InternalColor(1), clDefault);
}

TEST(ChartSeries, DeleteRangeCutsAndRenumbers) {
  TChartSeries s;
  for (int i = 0; i < 5; ++i) s.AddXY(10 + i, i, "", i == 2 ? clRed : clDefault);
  // The count of 100 is cut to the four points that remain after index 0. The last argument
  // renumbers X from 0, so the surviving point's X changes from 10 to 0.
  s.Delete(1, 100, true);
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.GetxValue(0), 0);
  EXPECT_EQ(s.GetyValue(0), 0);
  EXPECT_EQ(s.InternalColor(0), clDefault);
  s.Delete(5, 1);  // a start beyond the points is ignored
  EXPECT_EQ(s.Count(), 1);
  s.Delete(0, 1);
  EXPECT_FALSE(s.HasColors());  // emptied, so freed
}

TEST(ChartSeries, UpdateBracketsRefreshOnceAtTheOutermostEnd) {
  FakeSeriesPanel panel;
  TChartSeries s;
  s.SetParentChart(&panel);
  int added = 0;
  s.OnAfterAdd = [&](TChartSeries*, int) { ++added; };
  // Joining the chart may already have sent events, so the record is emptied before the brackets
  // are checked.
  panel.Events.clear();
  s.EndUpdate();  // unmatched: nothing
  EXPECT_TRUE(panel.Events.empty());
  s.BeginUpdate();
  s.BeginUpdate();
  s.AddY(1);
  // Closes only the inner bracket: one is still open, so no event may be sent yet.
  s.EndUpdate();
  EXPECT_TRUE(panel.Events.empty());
  s.AddY(2);
  s.EndUpdate();
  // Neither point added within the brackets calls OnAfterAdd; the single seDataChanged stands for
  // both. The add after the brackets does call it again.
  EXPECT_EQ(added, 0);
  EXPECT_EQ(panel.Events, (std::vector<TChartSeriesEvent>{seDataChanged}));
  s.AddY(3);
  EXPECT_EQ(added, 1);
  s.SetParentChart(nullptr);
}

TEST(ChartSeries, DependentSeriesFollowTheirRecalcOptions) {
  TChartSeries source, follows, ignoresClear;
  source.AddLinkedSeries(&follows);
  source.AddLinkedSeries(&ignoresClear);
  // Options are a bit set with one bit for each event. Taking out clear and insert leaves the
  // others on, which the delete further down relies on.
  ignoresClear.SetRecalcOptions(AllRecalcOptions & ~(1u << rOnClear) & ~(1u << rOnInsert));
  source.AddXY(1, 10, "a", clRed);
  EXPECT_EQ(follows.Count(), 1);
  EXPECT_EQ(follows.GetXLabel(0), "a");
  EXPECT_EQ(follows.GetValueColor(0), clRed);
  // The insert bit is off, so a single add does not reach this series. It gets its points only
  // from the refresh below.
  EXPECT_EQ(ignoresClear.Count(), 0);
  source.BeginUpdate();
  source.AddXY(2, 20);
  source.EndUpdate();  // refresh: every dependent refills
  EXPECT_EQ(follows.Count(), 2);
  EXPECT_EQ(ignoresClear.Count(), 2);
  source.Delete(0);
  // The point with Y = 10 is removed from the dependent as well, leaving the 20.
  EXPECT_EQ(ValuesOf(*follows.YValues()), (std::vector<double>{20}));
  source.Clear();
  EXPECT_EQ(follows.Count(), 0);
  // It held two points after the refresh and lost one with the source's delete. The clear passes
  // it by, so one is left.
  EXPECT_EQ(ignoresClear.Count(), 1);
}

TEST(ChartSeries, FreedDependentLeavesTheSourcesList) {
  TChartSeries source;
  {
    TChartSeries dependent;
    // The dependent is destroyed at the end of this block while the source lives on, so its
    // destructor has to take it out of the source's list.
    source.AddLinkedSeries(&dependent);
  }
  EXPECT_TRUE(source.LinkedSeries().empty());
  source.AddY(1);  // would reach the freed series otherwise
  EXPECT_EQ(source.Count(), 1);
}

TEST(ChartSeries, ClearEmptiesEveryListAndTellsTheHandler) {
  int cleared = 0;  // outlives the series, whose end clears it again
  TChartSeries s;
  s.AddY(1, "a", clRed);
  s.Pictures()->Put(0, new TPlotPicture);
  s.OnClearValues = [&](TChartSeries*) { ++cleared; };
  s.Clear();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(s.Count(), 0);
  EXPECT_FALSE(s.HasColors());
  EXPECT_EQ(s.Labels()->Count(), 0);
  EXPECT_EQ(s.Pictures()->Count(), 0);
}

TEST(ChartSeries, JoiningAChartTakesAFreeColourAndItsAxes) {
  FakeSeriesPanel panel;
  TChartSeries s;
  s.SetParentChart(&panel);
  EXPECT_EQ(s.GetSeriesColor(), panel.FreeColor);
  // The colour was handed out by the chart and not chosen by the user, so it does not count as
  // stored.
  EXPECT_FALSE(s.IsColorStored());
  EXPECT_EQ(s.SeriesIndex(), 0);
  EXPECT_EQ(s.GetHorizAxisInUse(), panel.GetBottomAxis());
  EXPECT_EQ(s.GetVertAxisInUse(), panel.GetLeftAxis());
  s.SetVertAxis(aRightAxis);
  EXPECT_EQ(s.GetVertAxisInUse(), panel.GetRightAxis());
  EXPECT_TRUE(s.AssociatedToAxis(panel.GetRightAxis()));
  EXPECT_FALSE(s.AssociatedToAxis(panel.GetLeftAxis()));
  // With both vertical axes in use, only the left one is reported as the axis in use, but the
  // series still counts as associated with the right one.
  s.SetVertAxis(aBothVertAxis);
  EXPECT_EQ(s.GetVertAxisInUse(), panel.GetLeftAxis());
  EXPECT_TRUE(s.AssociatedToAxis(panel.GetRightAxis()));
  EXPECT_TRUE(s.AssociatedToAxis(panel.GetDepthAxis()));
  EXPECT_FALSE(s.AssociatedToAxis(panel.GetTopAxis()));
  EXPECT_EQ(s.ValueListOfAxis(panel.GetBottomAxis()), s.XValues());
  EXPECT_EQ(s.ValueListOfAxis(panel.GetRightAxis()), s.YValues());
  // The top axis is horizontal, but this series is bound to the bottom one, so there is no value
  // list for it.
  EXPECT_EQ(s.ValueListOfAxis(panel.GetTopAxis()), nullptr);
  // Giving a custom axis also switches the axis kind to aCustomVertAxis. Choosing a side axis
  // afterwards drops the custom one again.
  s.SetCustomVertAxis(panel.GetCustomAxis());
  EXPECT_EQ(s.GetVertAxis(), aCustomVertAxis);
  EXPECT_EQ(s.GetVertAxisInUse(), panel.GetCustomAxis());
  s.SetVertAxis(aLeftAxis);
  EXPECT_EQ(s.GetCustomVertAxis(), nullptr);
  s.SetParentChart(nullptr);
  EXPECT_EQ(s.SeriesIndex(), -1);
  EXPECT_TRUE(panel.SeriesList.empty());
}

TEST(ChartSeries, AxisLabelStyleFollowsTheLabels) {
  FakeSeriesPanel panel;
  TChartSeries s;
  s.SetParentChart(&panel);
  s.AddY(1);
  EXPECT_EQ(s.AxisLabelStyle(panel.GetBottomAxis()), talValue);
  s.AddY(2, "x");
  // One label among the points is enough for text on the bottom axis. The left axis carries the
  // values and keeps talValue, and a series with Z values goes back to talValue at the bottom too.
  EXPECT_EQ(s.AxisLabelStyle(panel.GetBottomAxis()), talText);
  EXPECT_EQ(s.AxisLabelStyle(panel.GetLeftAxis()), talValue);
  s.HasZValues = true;
  EXPECT_EQ(s.AxisLabelStyle(panel.GetBottomAxis()), talValue);
  s.SetParentChart(nullptr);
}

TEST(ChartSeries, SeriesColourAndItsEvents) {
  FakeSeriesPanel panel;
  TChartSeries s;
  s.SetParentChart(&panel);
  panel.Events.clear();
  s.SetSeriesColor(clRed);
  EXPECT_TRUE(s.IsColorStored());
  EXPECT_EQ(panel.Events, (std::vector<TChartSeriesEvent>{seChangeColor}));
  // Going back to the default colour is announced through ColorPaletteChanged, which the fake
  // panel counts separately from its events.
  s.SetDefaultColor();
  EXPECT_FALSE(s.IsColorStored());
  EXPECT_EQ(panel.PaletteChanges, 1);
  s.SetTitle("RPM");
  s.SetActive(false);
  EXPECT_EQ(panel.Events.back(), seChangeActive);
  EXPECT_EQ(panel.Events[panel.Events.size() - 2], seChangeTitle);
  const int repaints = panel.Repaints;
  // Setting the same title again must change nothing, so no repaint is requested.
  s.SetTitle("RPM");
  EXPECT_EQ(panel.Repaints, repaints);
  s.SetParentChart(nullptr);
}

TEST(ChartSeries, CheckOrderSortsAndRenumbers) {
  TChartSeries s;
  s.XValues()->SetOrder(loNone);
  s.AddXY(7, 3, "c");
  s.AddXY(8, 1, "a");
  s.AddXY(9, 2, "b");
  // Y receives its order only after the points are in, so they stay as they arrived until
  // CheckOrder is called.
  s.YValues()->SetOrder(loAscending);
  s.XValues()->SetOrder(loNone);
  s.CheckOrder();
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{1, 2, 3}));
  // The old X values 7, 8 and 9 are not carried along: X has no order of its own and is numbered
  // again from 0. Labels do move with their points.
  EXPECT_EQ(ValuesOf(*s.XValues()), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(s.GetXLabel(0), "a");
}

TEST(ChartSeries, SortByLabels) {
  TChartSeries s;
  s.AddY(1, "pear");
  s.AddY(2, "Apple");
  s.AddY(3, "fig");
  // The labels sort as Apple, fig, pear, so the Y values follow as 2, 3, 1, while X is numbered
  // again from 0.
  s.SortByLabels(loAscending);  // ordinal: capitals first
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{2, 3, 1}));
  EXPECT_EQ(ValuesOf(*s.XValues()), (std::vector<double>{0, 1, 2}));
  s.SortByLabels(loDescending);
  EXPECT_EQ(s.GetXLabel(0), "pear");
  EXPECT_EQ(s.GetXLabel(2), "Apple");
}

TEST(ChartSeries, FillSampleValuesAddsTheDefaultCount) {
  TChartSeries s;
  // Zero asks for the series' own default count, which is 25 until INumSampleValues is changed
  // below.
  s.FillSampleValues(0);
  EXPECT_EQ(s.Count(), 25);
  EXPECT_FALSE(s.HasColors());
  for (int i = 1; i < s.Count(); ++i) EXPECT_LE(s.GetxValue(i - 1), s.GetxValue(i));
  EXPECT_GE(s.MinYValue(), 0);
  s.INumSampleValues = 7;
  // The second fill replaces the earlier points and does not add to them: the count is 7, and X
  // runs from 0 to 6.
  s.FillSampleValues(0);
  EXPECT_EQ(s.Count(), 7);
  EXPECT_EQ(s.MinXValue(), 0);
  EXPECT_EQ(s.MaxXValue(), 6);
}

TEST(ChartSeries, AddArrayForms) {
  TChartSeries s;
  // The return value is how many points this call added, not the total. The last form takes X
  // values first and Y values second.
  EXPECT_EQ(s.AddArray(std::vector<double>{1.5, 2.5}), 2);
  EXPECT_EQ(s.AddArray(std::vector<int>{4}), 1);
  EXPECT_EQ(s.AddArray({10, 11}, {1, 2}), 2);
  EXPECT_EQ(ValuesOf(*s.YValues()), (std::vector<double>{1.5, 2.5, 4, 1, 2}));
}

TEST(ChartSeries, ReplaceListTakesNameAndRole) {
  TChartSeries s;
  s.AddY(1);
  auto* y = new TChartValueList(nullptr, "Other");
  // The new list takes over the name, the mandatory role and slot 1 in the values list. Its own
  // name "Other" is lost, so code that looks for "Y" still finds it.
  s.ReplaceList(s.YValues(), y);
  EXPECT_EQ(s.YValues(), y);
  EXPECT_EQ(s.MandatoryValueList, y);
  EXPECT_EQ(y->GetName(), "Y");
  EXPECT_EQ(s.ValuesList().Get(1), y);
}

}  // namespace

namespace {

// Joins a component and a chart panel in one object, since a parent arrives as a TComponent and
// has to be recognised as a chart from there.
class ChartComponent : public TComponent, public FakeSeriesPanel {};

TEST(ChartSeries, StreamReaderGivesOnlyAChartAsParent) {
  ChartComponent chart;
  TComponent notChart;
  TChartSeries s;
  // A component that is not a chart is ignored without an error, and the parent stays null.
  s.SetParentComponent(&notChart);
  EXPECT_EQ(s.GetParentChart(), nullptr);
  s.SetParentComponent(&chart);
  // The panel is the second base class, so its address may differ from the component's; the cast
  // gives the pointer the series is expected to hold.
  EXPECT_EQ(s.GetParentChart(), static_cast<TChartSeriesPanel*>(&chart));
  EXPECT_EQ(s.GetParentComponent(), &chart);
  s.SetParentChart(nullptr);
}

TEST(ChartSeries, HoverElementIsAPublishedSet) {
  TChartSeries s;
  const TPropInfo* prop = TChartSeries::Class()->FindProperty("HoverElement");
  ASSERT_NE(prop, nullptr);
  // The property is reached by name, and each element name sets one bit, numbered by its
  // enumerator.
  prop->SetSet(&s, {"heCurrent", "heJoin"});
  EXPECT_EQ(s.GetHoverElement(), (1u << heCurrent) | (1u << heJoin));
  EXPECT_EQ(prop->GetSet(&s), (std::vector<std::string>{"heCurrent", "heJoin"}));
}

}  // namespace

namespace {

TEST(ChartSeries, MarkValueIsTheMandatoryValue) {
  TChartSeries normal, horizontal;
  // The mandatory list changes with the direction: the same point (1, 10) gives 10 for the normal
  // series and 1 for the horizontal one.
  horizontal.SetHorizontal();
  normal.AddXY(1, 10);
  horizontal.AddXY(1, 10);
  EXPECT_EQ(normal.GetMarkValue(0), 10);
  EXPECT_EQ(horizontal.GetMarkValue(0), 1);
  EXPECT_EQ(horizontal.GetOriginValue(0), 1);
  std::vector<std::string> names;
  // The base series offers a single variant, so the callback is called once.
  normal.CreateSubGallery([&](const std::string& n) { names.push_back(n); });
  EXPECT_EQ(names, (std::vector<std::string>{"Normal"}));
}

}  // namespace
