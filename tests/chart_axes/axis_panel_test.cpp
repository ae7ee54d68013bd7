// The axis panel: its six axes, adding and removing series with their
// events, axis limits and visibility, paging, colours, series groups and the
// series list.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/ChartEngineStartup.h"
#include "chart/ChartException.h"
#include "chart/PlotWidgets.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Printers.h"
#include "scene/zr_stream.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/RunCommand.h"

namespace {

// A series drawn without axes, as a pie is.
class TAxisLessSeries : public TChartSeries {
 public:
  bool UseAxis() const override { return false; }
};

// A series with one point under (X, Y) = (Hit, Hit).
class THitSeries : public TChartSeries {
 public:
  explicit THitSeries(int AHit) : Hit(AHit) {}
  // Answers index 0 on an exact hit and -1 elsewhere without looking at the series' points, so a
  // test can steer clicks with neither data nor drawing.
  int Clicked(int X, int Y) override { return X == Hit && Y == Hit ? 0 : -1; }
  int Hit;
};

// Records the series events the panel tells its listeners.
class TEventLog : public IPlotEventListener {
 public:
  // The log is borrowed, not owned: it must outlive the events this listener receives.
  explicit TEventLog(std::vector<std::string>* ALog) : Log(ALog) {}
  // The two casts are independent, so series and page events share one log in the order they
  // arrive. A series event with an unlisted code is logged as "other" rather than dropped, so that
  // it breaks an exact comparison of the log. Events of other classes leave no trace.
  void HandlePlotEvent(TPlotEvent* Event) override {
    if (auto* e = dynamic_cast<TPlotSeriesEvent*>(Event))
      Log->push_back(e->Event == seAdd           ? "seAdd"
                     : e->Event == seRemove      ? "seRemove"
                     : e->Event == seAfterRemove ? "seAfterRemove"
                     : e->Event == seSwap        ? "seSwap"
                                                 : "other");
    if (dynamic_cast<TChartChangePage*>(Event)) Log->push_back("page");
  }
  std::vector<std::string>* Log;
};

// X equals the point's index, which lets the paging tests read an axis limit as a point number: 25
// points with Y0 = 0 run from (0, 0) to (24, 24).
void AddPoints(TChartSeries& S, int Count, double Y0 = 0) {
  for (int i = 0; i < Count; ++i) S.AddXY(i, Y0 + i);
}

TEST(AxisPanel, SixStandardAxesInOrder) {
  TTestAxisPanel panel;
  const std::vector<TChartAxis*>& axes = panel.GetAxes()->Items();
  ASSERT_EQ(axes.size(), 6u);
  const char* ids[] = {"Bottom", "Top", "Left", "Right", "Depth", "DepthTop"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(axes[i]->IAxisID, ids[i]);
    EXPECT_TRUE(axes[i]->GetResizeChart());
    EXPECT_FALSE(axes[i]->IsCustom());
    // A standard axis belongs to no collection, unlike the axes made through
    // GetCustomAxes()->Add().
    EXPECT_EQ(axes[i]->GetCollection(), nullptr);
  }
  EXPECT_TRUE(panel.GetBottomAxis()->GetHorizontal());
  EXPECT_TRUE(panel.GetTopAxis()->GetOtherSide());
  EXPECT_FALSE(panel.GetLeftAxis()->GetHorizontal());
  EXPECT_TRUE(panel.GetDepthAxis()->GetOtherSide());
  EXPECT_FALSE(panel.GetDepthTopAxis()->GetVisible());
  EXPECT_EQ(panel.GetTopAxis()->GetGrid()->DefaultZ(), 100);
}

TEST(AxisPanel, WithoutSeriesEveryLimitIsZeroAndAxesShow) {
  TTestAxisPanel panel;
  for (TChartAxis* a : {panel.GetLeftAxis(), panel.GetBottomAxis()}) {
    EXPECT_EQ(panel.MinYValue(a), 0);
    EXPECT_EQ(panel.MaxXValue(a), 0);
    EXPECT_TRUE(panel.CalcIsAxisVisible(a));
  }
  EXPECT_EQ(panel.NumPages(), 1);
  // The panel-wide switch wins over the rule that an empty panel shows its axes.
  panel.SetAxisVisible(false);
  EXPECT_FALSE(panel.CalcIsAxisVisible(panel.GetLeftAxis()));
}

TEST(AxisPanel, AnAxisLessActiveSeriesHidesTheAxes) {
  TTestAxisPanel panel;
  TAxisLessSeries pie;
  panel.AddSeries(&pie);
  EXPECT_FALSE(panel.CalcIsAxisVisible(panel.GetLeftAxis()));
  EXPECT_FALSE(panel.CalcIsAxisVisible(panel.GetBottomAxis()));
  // Once inactive, the series has no say in axis visibility, and the panel shows its axes as if it
  // were empty.
  pie.SetActive(false);
  EXPECT_TRUE(panel.CalcIsAxisVisible(panel.GetLeftAxis()));
  // The series lives on the stack while a panel frees the series it still holds, so it is detached
  // before the test ends. The other tests with stack series do the same.
  pie.SetParentChart(nullptr);
}

TEST(AxisPanel, LimitsComeFromTheSeriesOnTheAxis) {
  TTestAxisPanel panel;
  TChartSeries left, right;
  left.AddXY(1, 5);
  left.AddXY(2, 9);
  right.AddXY(3, 100);
  // Only the vertical axis changes. Both series stay on the bottom axis, so its limits join X = 1
  // and 2 with X = 3, while the left and right axes keep separate Y ranges.
  right.SetVertAxis(aRightAxis);
  panel.AddSeries(&left);
  panel.AddSeries(&right);
  EXPECT_EQ(panel.MinYValue(panel.GetLeftAxis()), 5);
  EXPECT_EQ(panel.MaxYValue(panel.GetLeftAxis()), 9);
  EXPECT_EQ(panel.MaxYValue(panel.GetRightAxis()), 100);
  EXPECT_EQ(panel.MinXValue(panel.GetBottomAxis()), 1);
  EXPECT_EQ(panel.MaxXValue(panel.GetBottomAxis()), 3);

  // An inactive series still counts while no active one uses the axis.
  left.SetActive(false);
  EXPECT_EQ(panel.MaxYValue(panel.GetLeftAxis()), 9);
  // The bottom axis still has an active series, so the fallback does not apply there: X = 1 and 2
  // drop out and both limits become 3.
  EXPECT_EQ(panel.MaxXValue(panel.GetBottomAxis()), 3);
  EXPECT_EQ(panel.MinXValue(panel.GetBottomAxis()), 3);

  // An automatic axis reads the series' limits after a pass.
  panel.GetRightAxis()->AdjustMaxMin();
  EXPECT_EQ(panel.GetRightAxis()->GetMaximum(), 100);
  left.SetParentChart(nullptr);
  right.SetParentChart(nullptr);
}

TEST(AxisPanel, AddingTwiceKeepsOneEntryAndOneEvent) {
  TTestAxisPanel panel;
  std::vector<std::string> log;
  panel.AddListener(std::make_shared<TEventLog>(&log));
  int added = 0;
  panel.OnAddSeries = [&](TCustomChartSeries*) { ++added; };
  TChartSeries s;
  panel.AddSeries(&s);
  panel.AddSeries(&s);
  // The internal entry point is held to the same rule as AddSeries: a series already in the list
  // causes neither a second entry nor a second event.
  panel.InternalAddSeries(&s);
  EXPECT_EQ(panel.SeriesCount(), 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "seAdd"), 1);
  s.SetParentChart(nullptr);
}

TEST(AxisPanel, RemovingTellsBeforeAndAfterAndKeepsTheSeries) {
  TTestAxisPanel panel;
  std::vector<std::string> log;
  panel.AddListener(std::make_shared<TEventLog>(&log));
  // The callback writes to the listener's log, so one comparison proves the order of both kinds of
  // notification.
  panel.OnRemoveSeries = [&](TCustomChartSeries*) { log.push_back("OnRemoveSeries"); };
  TChartSeries s;
  panel.AddSeries(&s);
  log.clear();
  panel.RemoveSeries(&s);
  EXPECT_EQ(log, (std::vector<std::string>{"seRemove", "OnRemoveSeries", "seAfterRemove"}));
  EXPECT_EQ(s.GetParentChart(), nullptr);
  EXPECT_EQ(panel.SeriesCount(), 0);
  log.clear();
  // An index of -1 and a series the panel no longer holds are both ignored without an event.
  panel.RemoveSeries(-1);
  panel.RemoveSeries(&s);
  EXPECT_TRUE(log.empty());
}

TEST(AxisPanel, FreeAllSeriesFreesThem) {
  // Declared before the panel so that the stack panel is destroyed before its owner. The count of
  // 3 is the panel plus two series; a count of 1 afterwards shows that the series were destroyed,
  // not merely detached.
  TComponent owner(nullptr);
  TTestAxisPanel panel(&owner);
  panel.AddSeries(new TChartSeries(&owner));
  panel.AddSeries(new TChartSeries(&owner));
  EXPECT_EQ(owner.ComponentCount(), 3);
  panel.FreeAllSeries();
  EXPECT_EQ(panel.SeriesCount(), 0);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(ChartPage, CurrentPageStaysWithinTheCount) {
  TTestAxisPanel panel;
  std::vector<std::string> log;
  panel.AddListener(std::make_shared<TEventLog>(&log));
  int changes = 0;
  panel.OnPageChange = [&](TObject*) { ++changes; };
  TChartSeries s;
  AddPoints(s, 25);
  panel.AddSeries(&s);
  panel.SetMaxPointsPerPage(10);
  // 25 points at 10 per page need two full pages and a third with 5 points.
  EXPECT_EQ(panel.NumPages(), 3);
  // Page 0 is raised to 1, which is already current, so it counts as no change. Page 100 is
  // lowered to 3 and gives the single OnPageChange call.
  panel.SetPage(0);
  EXPECT_EQ(panel.GetPage(), 1);
  panel.SetPage(100);
  EXPECT_EQ(panel.GetPage(), 3);
  EXPECT_EQ(changes, 1);
  const int repaints = panel.Repaints;
  // Setting the current page again must cause neither an event nor a repaint.
  panel.SetPage(3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel.Repaints, repaints);
  EXPECT_EQ(panel.GetPages()->FirstValueIndex(), 20);

  // The X axis spans the points of the page; a short last page stretches.
  EXPECT_EQ(panel.MinXValue(panel.GetBottomAxis()), 20);
  EXPECT_EQ(panel.MaxXValue(panel.GetBottomAxis()), 24);
  panel.SetScaleLastPage(false);
  // Without stretching, the last page keeps the scale of a full one. Its 5 points span 4 units
  // from 20 to 24; scaled to 10 points that is 10 * 4 / 5 = 8, so the axis ends at 28.
  EXPECT_EQ(panel.MaxXValue(panel.GetBottomAxis()), 20 + 10.0 * 4 / 5);

  // Caught by hand instead of with EXPECT_THROW because the message is checked too. The refused
  // value must not be stored: the page size is still 10 afterwards.
  try {
    panel.SetMaxPointsPerPage(-1);
    ADD_FAILURE() << "no exception";
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "MaxPointsPerPage must be >= 0");
  }
  EXPECT_EQ(panel.GetMaxPointsPerPage(), 10);
  panel.SetMaxPointsPerPage(20);
  // At 20 points per page only two pages remain, so the current page is pulled back from 3 to 2.
  EXPECT_EQ(panel.GetPage(), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "page"), 3);
  s.SetParentChart(nullptr);
}

// Points deleted under the current page: the axis spans the page the series
// draws, not the points past it.
TEST(ChartPage, APageBeyondThePointsSpansTheSeriesPage) {
  TTestAxisPanel panel;
  TChartSeries s;
  AddPoints(s, 25);
  panel.AddSeries(&s);
  panel.SetMaxPointsPerPage(10);
  panel.SetPage(3);
  // Removes 13 points from index 12 on and leaves 12. Page 3 would start at index 20, past the
  // end.
  s.Delete(12, 13);
  // Deleting points does not move the current page, unlike changing the page size. The rest of the
  // test depends on that, hence ASSERT.
  ASSERT_EQ(panel.GetPage(), 3);
  // Both start at -1, an index no point has, so an output left unset cannot pass for a result.
  int first = -1, last = -1;
  s.CalcFirstLastPage(first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 9);
  EXPECT_EQ(panel.MinXValue(panel.GetBottomAxis()), 0);
  EXPECT_EQ(panel.MaxXValue(panel.GetBottomAxis()), 9);
  s.SetParentChart(nullptr);
}

TEST(AxisPanel, FreeSeriesColourWalksThePaletteBarItsLastColour) {
  TTestAxisPanel panel;
  panel.ColorPalette = {0x11, 0x22, 0x33, 0x44};
  TChartSeries a, b, c, d;
  panel.AddSeries(&a);
  panel.AddSeries(&b);
  EXPECT_EQ(a.GetSeriesColor(), 0x11);
  EXPECT_EQ(b.GetSeriesColor(), 0x22);
  // A colour set before the series is added is kept; a and b, added without one, took the first
  // free palette colours.
  c.SetSeriesColor(0x44);
  panel.AddSeries(&c);
  EXPECT_EQ(panel.GetFreeSeriesColor(true, nullptr), 0x33);
  // The last colour is never tested: with the first three taken the walk
  // runs out and takes the colour at the series count.
  c.SetSeriesColor(0x33);
  EXPECT_EQ(panel.GetFreeSeriesColor(true, nullptr), 0x44);
  d.SetSeriesColor(0x44);
  panel.AddSeries(&d);
  // With four series the walk runs out again and asks for colour 4 of a palette of four, which
  // wraps to the first. Likewise, default colour 5 is 5 mod 4 = 1, the second entry.
  EXPECT_EQ(panel.GetFreeSeriesColor(true, nullptr), 0x11);
  EXPECT_EQ(panel.GetDefaultColor(5), 0x22);
  for (TChartSeries* s : {&a, &b, &c, &d}) s->SetParentChart(nullptr);
}

TEST(SeriesGroups, ActivityAndNames) {
  TTestAxisPanel panel;
  TChartSeries a, b, c;
  for (TChartSeries* s : {&a, &b, &c}) panel.AddSeries(s);
  TSeriesGroup* group = panel.GetSeriesList()->AddGroup("Motors");
  EXPECT_EQ(group->GetName(), "Motors");
  for (TChartSeries* s : {&a, &b, &c}) group->Add(s);
  c.SetActive(false);
  EXPECT_EQ(group->GetActive(), gaSome);
  // gaSome can be read but not imposed: setting it leaves each member as it was, so c stays
  // inactive.
  group->SetActive(gaSome);
  EXPECT_FALSE(c.GetActive());
  group->SetActive(gaYes);
  EXPECT_TRUE(c.GetActive());
  group->Hide();
  EXPECT_EQ(group->GetActive(), gaNo);
  EXPECT_FALSE(a.GetActive());

  // Adding through the collection gives no name, so the group gets a default one numbered by its
  // place, here the second.
  auto* empty = static_cast<TSeriesGroup*>(panel.GetSeriesGroups()->Add());
  EXPECT_EQ(empty->GetName(), "Group2");
  EXPECT_EQ(empty->GetActive(), gaYes);
  // A group's activity is worked out from its members. With none there is nothing to switch off,
  // and an empty group still answers gaYes.
  empty->Hide();
  EXPECT_EQ(empty->GetActive(), gaYes);

  TSeriesGroups* groups = panel.GetSeriesGroups();
  EXPECT_EQ(groups->FindByName("motors", false), group);
  EXPECT_EQ(groups->FindByName("motors", true), nullptr);
  EXPECT_EQ(groups->FindByName("Motors", true), group);
  // Contains answers the index of the group holding the series, not a truth value: 0 is a find and
  // -1 a miss.
  EXPECT_EQ(groups->Contains(&b), 0);
  TChartSeries stranger;
  EXPECT_EQ(groups->Contains(&stranger), -1);
  for (TChartSeries* s : {&a, &b, &c}) s->SetParentChart(nullptr);
}

TEST(SeriesGroups, SavedMembersResolveAfterLoading) {
  TTestAxisPanel panel;
  panel.SetName("Chart1");
  TChartSeries a, b, c;
  for (TChartSeries* s : {&a, &b, &c}) {
    // Keeps the series themselves out of the stream, so the loaded group can only refer to series
    // the other panel already has.
    s->DontSerialize = true;
    panel.AddSeries(s);
  }
  TSeriesGroup* group = panel.GetSeriesList()->AddGroup("Pair");
  group->Add(&a);
  group->Add(&c);
  TMemoryStream binary;
  {
    // The writer's scope closes before the stream is read, so nothing it may still hold back is
    // missed.
    TWriter w(&binary);
    w.WriteRootComponent(&panel);
  }

  TTestAxisPanel loaded;
  TChartSeries x, y, z;
  // Added before loading so that the saved members have something to resolve to. Members a and c
  // sat at positions 0 and 2, hence x and z below, with y left out.
  for (TChartSeries* s : {&x, &y, &z}) loaded.AddSeries(s);
  binary.SetPosition(0);
  {
    TReader r(&binary);
    r.ReadRootComponent(&loaded);
  }
  ASSERT_EQ(loaded.GetSeriesGroups()->Count(), 1);
  TSeriesGroup* read = loaded.GetSeriesGroups()->Get(0);
  EXPECT_EQ(read->GetName(), "Pair");
  EXPECT_FALSE(read->HasPendingSeries());
  ASSERT_EQ(read->Series()->Count(), 2);
  EXPECT_EQ(read->Series()->Get(0), &x);
  EXPECT_EQ(read->Series()->Get(1), &z);
  for (TChartSeries* s : {&a, &b, &c}) s->SetParentChart(nullptr);
  for (TChartSeries* s : {&x, &y, &z}) s->SetParentChart(nullptr);
}

TEST(SeriesList, ClickedPrefersTheSeriesDrawnLast) {
  TTestAxisPanel panel;
  THitSeries first(5), second(5), other(9);
  panel.AddSeries(&first);
  panel.AddSeries(&second);
  panel.AddSeries(&other);
  // A value no call here should return, to show that Clicked overwrites it: with the point's index
  // on a hit and with -1 on a miss.
  int index = 7;
  EXPECT_EQ(panel.GetSeriesList()->Clicked(5, 5, index), &second);
  EXPECT_EQ(index, 0);
  // Inactive series are passed over, so the click falls through to the one beneath.
  second.SetActive(false);
  EXPECT_EQ(panel.GetSeriesList()->Clicked(5, 5, index), &first);
  EXPECT_EQ(panel.GetSeriesList()->Clicked(1, 1, index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(panel.GetSeriesList()->GetAllActive());
  panel.GetSeriesList()->SetAllActive(true);
  EXPECT_TRUE(panel.GetSeriesList()->GetAllActive());
  for (TChartSeries* s : {&first, &second, &other}) s->SetParentChart(nullptr);
}

TEST(SeriesList, ExchangeSwapsTheListAndTheGroup) {
  TTestAxisPanel panel;
  std::vector<std::string> log;
  panel.AddListener(std::make_shared<TEventLog>(&log));
  TChartSeries a, b;
  panel.AddSeries(&a);
  panel.AddSeries(&b);
  TSeriesGroup* group = panel.GetSeriesList()->AddGroup("G");
  group->Add(&a);
  group->Add(&b);
  log.clear();
  // The group holds its own list, which must follow the panel's order. The exchange is told as one
  // seSwap, not as a removal and an addition.
  panel.ExchangeSeries(0, 1);
  EXPECT_EQ(panel.GetSeries(0), &b);
  EXPECT_EQ(group->Series()->Get(0), &b);
  EXPECT_EQ(log, (std::vector<std::string>{"seSwap"}));
  a.SetParentChart(nullptr);
  b.SetParentChart(nullptr);
}

TEST(ChartAxes, ClearFreesCustomAxesToo) {
  TTestAxisPanel panel;
  panel.GetCustomAxes()->Add();
  panel.GetCustomAxes()->Add();
  // Six standard axes plus the two custom ones, which are listed in both collections.
  EXPECT_EQ(panel.GetAxes()->Count(), 8);
  panel.GetAxes()->SetAuto(false);
  EXPECT_FALSE(panel.GetAxes()->GetAuto());
  panel.GetAxes()->Reset();
  EXPECT_TRUE(panel.GetAxes()->GetAuto());
  panel.GetAxes()->Clear();
  EXPECT_EQ(panel.GetAxes()->Count(), 0);
  EXPECT_EQ(panel.GetCustomAxes()->Count(), 0);
}

TEST(PlotRectIntersects, OverlapOnly) {
  TRect dest;
  EXPECT_TRUE(PlotRectIntersects(dest, TRect{0, 0, 10, 10}, TRect{5, 5, 20, 20}));
  EXPECT_EQ(dest, (TRect{5, 5, 10, 10}));
  // The rectangles share only the edge X = 10, and touching is not overlapping. This overload
  // gives just the answer, without the common part.
  EXPECT_FALSE(PlotRectIntersects(TRect{0, 0, 10, 10}, TRect{10, 0, 20, 10}));
}

}  // namespace

namespace {

TEST(ChartEngineStartup, StreamedClassesStayRegisteredUntilTheLastEnd) {
  // The chart library's start has registered them once already.
  for (const char* name : {"TChartAxis", "TChartDepthAxis", "TThemedSeries",
                           "TPlotPictureComponent", "TSeriesMarks", "TFastLineSeries"})
    EXPECT_NE(PlotGetClass(name), nullptr) << name;
  // Starts and ends are counted. This pair nests inside the library's own start, so its end is not
  // the last one and the classes must stay registered.
  ChartEngineUnitStart();
  ChartEngineUnitEnd();
  EXPECT_NE(PlotGetClass("TChartAxis"), nullptr);
}

}  // namespace

namespace {

// Prints into a PDF file in the temporary folder.
class AxisPanelPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from writing to the same file.
    File = ::testing::TempDir() + std::to_string(getpid()) + "_axis_pages.pdf";
    std::remove(File.c_str());
    Printer()->OutputFileName = File;
    AddPoints(Series, 25);
    Panel.AddSeries(&Series);
    Panel.SetBounds(0, 0, 200, 120);
    Panel.SetMaxPointsPerPage(10);
    Panel.SetPage(2);
    Panel.OnBeforePrint = [this](TCustomPlotPanel*, TCanvas*, TRect&) {
      // Recorded before the possible throw, so a page that fails is listed in Printed as well.
      Printed.push_back(Panel.GetPage());
      if (FailOn == Panel.GetPage()) throw std::runtime_error("paper jam");
    };
  }
  // The printer is shared by the whole process, so the file name and title are reset lest later
  // tests print into this file.
  void TearDown() override {
    Printer()->OutputFileName.clear();
    Printer()->Title.clear();
    std::remove(File.c_str());
  }
  // Needs the pdfinfo tool. If its output has no "Pages:" entry, as when there is no readable
  // file, the count is 0. The 6 skips the length of "Pages:", and stoi skips the blanks after it.
  int PdfPages() {
    TRun info = RunCommand("pdfinfo '" + File + "'");
    const size_t at = info.Output.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.Output.substr(at + 6));
  }
  TTestAxisPanel Panel;
  TChartSeries Series;
  std::string File;
  std::vector<int> Printed;
  // Pages are numbered from 1, so 0 means that no page fails.
  int FailOn = 0;
};

TEST_F(AxisPanelPrinting, EveryPageOnItsOwnSheet) {
  const struct {
    int From, To;
    std::vector<int> Printed;
  } cases[] = {{0, 0, {1, 2, 3}}, {2, 3, {2, 3}}, {3, 0, {3}}};
  for (const auto& c : cases) {
    Printed.clear();
    Panel.PrintPages(c.From, c.To);
    EXPECT_EQ(Printed, c.Printed) << c.From << ".." << c.To;
    EXPECT_EQ(PdfPages(), int(c.Printed.size())) << c.From << ".." << c.To;
    // Printing steps through the pages by changing the current one, so it has to put back the page
    // set in SetUp.
    EXPECT_EQ(Panel.GetPage(), 2);
    // Removed between cases so that a leftover file cannot supply the next page count.
    std::remove(File.c_str());
  }
}

TEST_F(AxisPanelPrinting, FailureAbortsTheJobAndKeepsThePage) {
  FailOn = 3;
  // The exception must reach the caller, but only after the job is aborted, the printer is idle
  // again and page 2 is restored. The two sheets already printed must not survive as a document.
  EXPECT_THROW(Panel.PrintPages(), std::runtime_error);
  EXPECT_EQ(Printed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Panel.GetPage(), 2);
  EXPECT_TRUE(Printer()->GetAborted());
  EXPECT_FALSE(Printer()->GetPrinting());
  EXPECT_EQ(PdfPages(), 0);
}

}  // namespace
