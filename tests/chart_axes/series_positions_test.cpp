// A series' positions on its axes: the visible range, paging, drawing
// order, z order and the mouse entering and leaving it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/PlotCanvas3D.h"
#include "chart/PlotView3D.h"
#include "chart/SeriesMarks.h"
#include "tests/support/AxisPanelFixture.h"

namespace {

// Records the order its points are drawn in; point Hit lies under (Hit, Hit).
class TOrderSeries : public TChartSeries {
 public:
  void DrawValue(int ValueIndex) override { Drawn.push_back(ValueIndex); }
  int Clicked(int X, int Y) override { return X == Hit && Y == Hit ? Hit : -1; }
  std::vector<int> Drawn;
  int Hit = 5;
};

struct TSeriesOnAxis {
  TTestAxisPanel Panel;
  TOrderSeries Series;
  explicit TSeriesOnAxis(int Points, double Min = 10, double Max = 20) {
    Series.SetParentChart(&Panel);
    for (int i = 0; i < Points; ++i) Series.AddXY(i, i);
    Panel.GetBottomAxis()->SetMinMax(Min, Max);
    Panel.PlaceAxes(TRect{0, 0, 100, 100});
  }
  ~TSeriesOnAxis() { Series.SetParentChart(nullptr); }
};

TEST(SeriesPositions, PositionsGoThroughTheAxes) {
  TSeriesOnAxis f(100);
  EXPECT_EQ(f.Series.CalcXPos(15), 50);
  EXPECT_EQ(f.Series.CalcXPosValue(20), 100);
  EXPECT_EQ(f.Series.CalcPosValue(0), f.Panel.GetLeftAxis()->CalcYPosValue(0));
  EXPECT_NEAR(f.Series.XScreenToValue(50), 15, 1e-9);
  EXPECT_EQ(f.Series.XValueToText(1234.5), "1,234.5");
  EXPECT_TRUE(f.Series.IsPointInChartRect(15));
  EXPECT_FALSE(f.Series.IsPointInChartRect(30));
}

TEST(SeriesPositions, VisibleRangeFollowsTheAxis) {
  TSeriesOnAxis f(100);
  f.Series.CalcFirstLastVisibleIndex();
  EXPECT_EQ(f.Series.FFirstVisibleIndex, 10);
  EXPECT_EQ(f.Series.FLastVisibleIndex, 20);

  f.Series.DrawBetweenPoints = true;
  f.Series.CalcFirstLastVisibleIndex();
  EXPECT_EQ(f.Series.FLastVisibleIndex, 21);

  f.Series.CalcVisiblePoints = false;
  f.Series.CalcFirstLastVisibleIndex();
  EXPECT_EQ(f.Series.FFirstVisibleIndex, 0);
  EXPECT_EQ(f.Series.FLastVisibleIndex, 99);
  EXPECT_EQ(f.Series.VisibleCount(), 100);
}

// The edges of the visible range: a point exactly at the right edge is
// inside; with DrawBetweenPoints the first point beyond the edge is kept, so
// that the line runs on to it.
TEST(SeriesPositions, VisibleRangeAtAndBetweenPoints) {
  const struct {
    double Min, Max;
    bool Between;
    int First, Last;
  } cases[] = {
      {10, 20, false, 10, 20},   {10, 20, true, 10, 21},    {10.5, 19.5, false, 11, 19},
      {10.5, 19.5, true, 11, 20}, {0, 200, false, 0, 99},   {0, 200, true, 0, 99},
      {98.5, 99.5, true, 99, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max) +
                 (c.Between ? " between" : ""));
    TSeriesOnAxis f(100, c.Min, c.Max);
    f.Series.DrawBetweenPoints = c.Between;
    f.Series.CalcFirstLastVisibleIndex();
    EXPECT_EQ(f.Series.FFirstVisibleIndex, c.First);
    EXPECT_EQ(f.Series.FLastVisibleIndex, c.Last);
  }
}

// A canvas that turns a 3D view round itself.
class TFullTurnCanvas : public TPlotCanvas3D {
 public:
  bool GetSupportsFullRotation() override { return true; }
};

// The series' order in depth: a 3D view turned round (90 to 270 degrees) on
// a flat canvas is seen from behind and reverses it; a 2D view, an orthogonal
// view (never turned, whatever rotation it keeps) and a canvas that turns
// the view itself keep the depth axis' order.
TEST(SeriesPositions, SeriesAscendInDepthUnlessTheViewIsSeenFromBehind) {
  const struct {
    bool View3D, Orthogonal, FullTurn, DepthInverted;
    int Rotation;
    bool Ascending;
  } cases[] = {
      {false, false, false, false, 180, true}, {true, false, false, false, 0, true},
      {true, false, false, false, 89, true},   {true, false, false, false, 90, false},
      {true, false, false, false, 180, false}, {true, false, false, false, 269, false},
      {true, false, false, false, 270, true},  {true, false, false, true, 180, true},
      {true, false, false, true, 0, false},    {true, true, false, false, 180, true},
      {true, false, true, false, 180, true},   {true, false, true, true, 180, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.View3D ? "3D" : "2D") + (c.Orthogonal ? " orthogonal" : "") +
                 (c.FullTurn ? " full turn" : "") + (c.DepthInverted ? " inverted" : "") +
                 " at " + std::to_string(c.Rotation));
    TSeriesOnAxis f(3);
    TFullTurnCanvas fullTurn;
    TCanvas3D* flat = c.FullTurn ? f.Panel.ExchangeInternalCanvas(&fullTurn) : nullptr;
    f.Panel.SetView3D(c.View3D);
    f.Panel.GetView3DOptions()->SetOrthogonal(c.Orthogonal);
    f.Panel.GetView3DOptions()->SetRotation(c.Rotation);
    f.Panel.GetDepthAxis()->SetInverted(c.DepthInverted);
    EXPECT_EQ(f.Series.DrawSeriesAscending(), c.Ascending);
    if (flat) f.Panel.ExchangeInternalCanvas(flat);
  }
}

TEST(SeriesPositions, AllPointsLeftOfTheRangeShowNothing) {
  TSeriesOnAxis f(5, 10, 20);
  f.Series.CalcFirstLastVisibleIndex();
  EXPECT_EQ(f.Series.FFirstVisibleIndex, -1);
  EXPECT_EQ(f.Series.FLastVisibleIndex, -1);
  EXPECT_EQ(f.Series.VisibleCount(), 0);
  f.Series.DrawAllValues();
  EXPECT_TRUE(f.Series.Drawn.empty());
}

TEST(SeriesPositions, UnorderedSeriesShowsAllAndCountsInsideBothRanges) {
  TSeriesOnAxis f(0);
  for (double x : {15.0, 5.0, 12.0, 18.0, 30.0}) f.Series.AddXY(x, x < 13 ? 50 : 500);
  f.Series.NotMandatoryValueList->SetOrder(loNone);
  f.Panel.GetLeftAxis()->SetMinMax(0, 100);
  f.Panel.PlaceAxes(TRect{0, 0, 100, 100});
  f.Series.CalcFirstLastVisibleIndex();
  EXPECT_EQ(f.Series.FFirstVisibleIndex, 0);
  EXPECT_EQ(f.Series.FLastVisibleIndex, 4);
  // All are visible by index, but only x = 12 lies within 10..20 and 0..100.
  f.Series.FLastVisibleIndex = 3;
  EXPECT_EQ(f.Series.VisibleCount(), 1);
}

TEST(SeriesPositions, InvertedAxisDrawsLastToFirst) {
  TSeriesOnAxis f(100, 10, 13);
  f.Series.CalcFirstLastVisibleIndex();
  f.Series.DrawAllValues();
  EXPECT_EQ(f.Series.Drawn, (std::vector<int>{10, 11, 12, 13}));
  f.Panel.GetBottomAxis()->SetInverted(true);
  f.Series.Drawn.clear();
  f.Series.DrawAllValues();
  EXPECT_EQ(f.Series.Drawn, (std::vector<int>{13, 12, 11, 10}));
  EXPECT_EQ(f.Series.FirstDisplayedIndex(), 13);
  EXPECT_EQ(f.Series.LastDisplayedIndex(), 10);
}

TEST(SeriesPositions, PagesOfTenOverTwentyFivePoints) {
  TSeriesOnAxis f(25);
  // A longer series gives the chart ten pages, so page 9 can be chosen.
  TChartSeries longer;
  longer.SetParentChart(&f.Panel);
  for (int i = 0; i < 100; ++i) longer.AddXY(i, i);
  f.Panel.SetMaxPointsPerPage(10);
  struct {
    int Page, First, Last;
  } cases[] = {{1, 0, 9}, {3, 20, 24}, {9, 10, 19}};
  for (auto c : cases) {
    f.Panel.GetPages()->SetCurrent(c.Page);
    int first = 0, last = 0;
    f.Series.CalcFirstLastPage(first, last);
    EXPECT_EQ(first, c.First) << c.Page;
    EXPECT_EQ(last, c.Last) << c.Page;
  }
  longer.SetParentChart(nullptr);
}

TEST(SeriesPositions, ZOrderIn3DAnd2D) {
  TTestAxisPanel panel;
  TChartSeries a, b, c;
  std::vector<TChartSeries*> all{&a, &b, &c};
  for (TChartSeries* s : all) s->SetParentChart(&panel);
  panel.FSeriesWidth3D = 10;
  for (bool view3D : {true, false}) {
    panel.SetView3D(view3D);
    panel.SetMaxZOrder(-1);
    for (TChartSeries* s : all) s->CalcZOrder();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[size_t(i)]->GetZOrder(), view3D ? i : 0);
  }
  panel.SetView3D(true);
  panel.SetMaxZOrder(-1);
  for (TChartSeries* s : all) s->CalcZOrder();
  c.CalcDepthPositions();
  EXPECT_EQ(c.StartZ, 20);
  EXPECT_EQ(c.EndZ, 30);
  EXPECT_EQ(c.MiddleZ, 25);
  // The marks stand at the middle of the series' depth.
  c.GetMarks()->SetZPosition(0);
  c.CalcDepthPositions();
  EXPECT_EQ(c.GetMarks()->GetZPosition(), 25);
  EXPECT_TRUE(b.FirstInZOrder());
  EXPECT_FALSE(b.MoreSameZOrder());
  b.SetZOrder(0);
  EXPECT_FALSE(b.FirstInZOrder());
  EXPECT_TRUE(b.MoreSameZOrder());
  for (TChartSeries* s : all) s->SetParentChart(nullptr);
}

TEST(SeriesPositions, MouseEntersAndLeavesOnce) {
  TSeriesOnAxis f(10);
  int entered = 0, left = 0;
  f.Series.OnMouseEnter = [&](TObject*) { ++entered; };
  f.Series.OnMouseLeave = [&](TObject*) { ++left; };
  EXPECT_FALSE(f.Series.CheckMouse(1, 1));
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(f.Series.CheckMouse(5, 5));
  EXPECT_TRUE(f.Series.CheckMouse(5, 5));
  EXPECT_FALSE(f.Series.CheckMouse(1, 1));
  EXPECT_FALSE(f.Series.CheckMouse(2, 2));
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);

  TChartSeries& base = f.Series;
  EXPECT_EQ(base.Clicked(4.6f, 5.4f), 5);
  EXPECT_EQ(f.Series.IClickedPart, scpSegment);
}

// A visible mark under the mouse where no point is hovers the mark's point,
// but the series does not count as under the mouse there: no enter, no
// cursor of its own, and False; a series entered at a point is not left
// over its mark, and is left once neither is under the mouse.
TEST(SeriesPositions, AMarkUnderTheMouseHoversItsPointOnly) {
  TSeriesOnAxis f(10);
  int entered = 0, left = 0;
  f.Series.OnMouseEnter = [&](TObject*) { ++entered; };
  f.Series.OnMouseLeave = [&](TObject*) { ++left; };
  f.Series.SetCursor(crHandPoint);
  TSeriesMarkPosition* box = f.Series.GetMarks()->GetPositions()->Ensure(3);
  box->LeftTop = TPoint{40, 40};
  box->ArrowTo = box->LeftTop;
  box->Width = 20;
  box->Height = 10;
  for (bool visible : {false, true}) {
    f.Series.GetMarks()->SetVisible(visible);
    EXPECT_FALSE(f.Series.CheckMouse(45, 45));
    EXPECT_EQ(f.Series.GetSelected()->GetHoverIndex(), visible ? 3 : -1);
  }
  EXPECT_EQ(f.Series.IClickedPart, scpMark);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(f.Panel.GetCursor(), crDefault);

  EXPECT_TRUE(f.Series.CheckMouse(5, 5));
  EXPECT_EQ(f.Panel.GetCursor(), crHandPoint);
  f.Panel.SetCursor(crDefault);
  EXPECT_FALSE(f.Series.CheckMouse(45, 45));
  EXPECT_EQ(f.Panel.GetCursor(), crDefault);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(f.Series.CheckMouse(1, 1));
  EXPECT_EQ(left, 1);
}

TEST(SeriesPositions, MouseDownCallsClickOrDoubleClick) {
  TSeriesOnAxis f(10);
  EXPECT_FALSE(f.Series.RaiseClicked());
  std::vector<int> clicks, doubles;
  f.Series.OnClick = [&](TChartSeries*, int i, TMouseButton, TShiftState, int, int) {
    clicks.push_back(i);
  };
  f.Series.OnDblClick = [&](TChartSeries*, int i, TMouseButton, TShiftState, int, int) {
    doubles.push_back(i);
  };
  EXPECT_TRUE(f.Series.RaiseClicked());
  f.Series.MouseDown(3, false, mbLeft, 0, 0, 0);
  f.Series.MouseDown(4, false, mbLeft, ssDouble, 0, 0);
  EXPECT_EQ(clicks, std::vector<int>{3});
  EXPECT_EQ(doubles, std::vector<int>{4});
}

}  // namespace
