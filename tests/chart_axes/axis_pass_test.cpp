// The axis panel's drawing pass: the order of its events and drawing
// steps, axes and titles without series, the series' order and marks on
// top, parallel pre-computation, 3D sizes and depth orders, and the
// rotation flags.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "chart/PlotCanvas3D.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// The event's numeric value indexes the table, so the names must stand in the order of the
// enumerators, and a new enumerator needs its name at the matching place.
const char* ToolEventName(TChartToolEvent E) {
  static const char* names[] = {"AfterDraw",      "BeforeDrawSeries", "BeforeDraw",
                                "BeforeDrawAxes", "AfterDrawSeries",  "MouseLeave"};
  return names[E];
}

// A panel that logs the pass' steps: tool and animation events, walls,
// user events and each axis it draws.
class TPassPanel : public TTestAxisPanel {
 public:
  TPassPanel() {
    SetBounds(0, 0, 400, 300);
    OnBeforeDrawChart = [this](TObject*) { Log.push_back("OnBeforeDrawChart"); };
    OnBeforeDrawAxes = [this](TObject*) { Log.push_back("OnBeforeDrawAxes"); };
    OnBeforeDrawSeries = [this](TObject*) { Log.push_back("OnBeforeDrawSeries"); };
    OnAfterDraw = [this](TObject*) { Log.push_back("OnAfterDraw"); };
    // Only the axes in the list at construction get a handler; one added later would draw without
    // a log entry. The axis ID is read when the axis draws, not here.
    for (TChartAxis* a : GetAxes()->Items())
      a->OnDrawAxis = [this, a](TObject*) { Log.push_back("axis " + a->IAxisID); };
  }
  // The override logs and does not call the base, so the broadcast ends here and the log shows
  // exactly when the pass sent it.
  void BroadcastToolEvent(TChartToolEvent E) override {
    Log.push_back(std::string("tool ") + ToolEventName(E));
  }
  void BroadcastAnimationEvent(TChartToolEvent E) override {
    Log.push_back(std::string("animation ") + ToolEventName(E));
  }
  // Replaces the painting of the walls by a log entry, which marks their place between the chart
  // event and the axes or series.
  void DrawWalls() override { Log.push_back("walls"); }
  std::vector<std::string> Log;
};

// A series that logs its drawing; its marks can be on top.
class TLogSeries : public TChartSeries {
 public:
  // The log is held by reference and must outlive the series. The three points give the series
  // something to draw, so that the pass does not treat it as empty.
  TLogSeries(std::vector<std::string>& ALog, std::string AName)
      : Log(ALog), Name(std::move(AName)) {
    for (int i = 0; i < 3; ++i) AddXY(i, i);
  }
  void DrawAllValues() override { Log.push_back(Name + " values"); }
  bool HasMarksToDraw() const override { return true; }
  bool MarksOnTop() const override { return OnTop; }
  void DrawMarks() override { Log.push_back(Name + " marks"); }
  bool DrawSeriesAscending() const override { return Ascending; }
  bool CanBeforeParallel() const override { return true; }
  // Runs on whichever thread the pass chooses. It stores that thread's id for the test to compare
  // later, and the counter shows whether a pass calls it more than once.
  void DoBeforeParallel() override {
    ++Precomputed;
    Thread = std::this_thread::get_id();
  }
  std::vector<std::string>& Log;
  std::string Name;
  bool OnTop = false;
  bool Ascending = true;
  int Precomputed = 0;
  std::thread::id Thread;
};

// Keeps the order and any duplicates. An entry shorter than the prefix is compared as it is and
// simply does not match.
std::vector<std::string> Only(const std::vector<std::string>& Log, const std::string& Prefix) {
  std::vector<std::string> out;
  for (const std::string& s : Log)
    if (s.compare(0, Prefix.size(), Prefix) == 0) out.push_back(s);
  return out;
}

TEST(AxisPass, EventsComeInTheirOrderWithAxesBehindAndInFront) {
  // Both cases are built from the same four blocks; only the axes and series blocks change places,
  // so the flag may move nothing else.
  struct TCase {
    bool Behind;
    std::vector<std::string> Expected;
  };
  const std::vector<std::string> start = {"tool BeforeDraw", "animation BeforeDraw",
                                          "OnBeforeDrawChart", "walls"};
  // With one series on its default axes only Bottom and Left are drawn. Without any series all
  // four standard axes appear, as the next test shows.
  const std::vector<std::string> axes = {"tool BeforeDrawAxes", "animation BeforeDrawAxes",
                                         "OnBeforeDrawAxes", "axis Bottom", "axis Left"};
  const std::vector<std::string> series = {"tool BeforeDrawSeries",
                                           "animation BeforeDrawSeries",
                                           "OnBeforeDrawSeries",
                                           "S values",
                                           "S marks",
                                           "tool AfterDrawSeries",
                                           "animation AfterDrawSeries"};
  const std::vector<std::string> end = {"tool AfterDraw", "animation AfterDraw", "OnAfterDraw"};
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const TCase cases[] = {{true, join({start, axes, series, end})},
                         {false, join({start, series, axes, end})}};
  for (const TCase& c : cases) {
    TPassPanel panel;
    TLogSeries s(panel.Log, "S");
    s.SetParentChart(&panel);
    panel.SetAxisBehind(c.Behind);
    // Drops whatever attaching the series and setting the flag may have logged, so the comparison
    // covers the one explicit pass.
    panel.Log.clear();
    panel.Draw();
    EXPECT_EQ(panel.Log, c.Expected) << c.Behind;
    // The series is declared after the panel and so is destroyed first; it leaves the chart while
    // both still exist.
    s.SetParentChart(nullptr);
  }
}

TEST(AxisPass, ChartWithoutSeriesDrawsAxesAndTitles) {
  TPassPanel panel;
  panel.Title->SetCaption("Speed");
  panel.Draw();
  EXPECT_EQ(Only(panel.Log, "axis"),
            (std::vector<std::string>{"axis Bottom", "axis Top", "axis Left", "axis Right"}));
  // The title took its room at the top of the chart rectangle.
  EXPECT_GT(panel.ChartRect.Top, panel.Title->ShapeBounds.Bottom);
  EXPECT_GT(panel.Title->GetWidth(), 0);
}

TEST(AxisPass, In2DTheBackWallNeverComesAfterTheSeries) {
  TPassPanel panel;
  panel.Draw();
  // Asked at two different depths, 0 and 50, so the answer is shown not to hang on one value.
  EXPECT_FALSE(panel.DrawBackWallAfter(0));
  EXPECT_FALSE(panel.DrawBackWallAfter(50));
  EXPECT_EQ(Only(panel.Log, "axis").front(), "axis Bottom");
}

TEST(AxisPass, APropertyChangedWhileDrawingStartsNoSecondPass) {
  TPassPanel panel;
  // The handler flips the flag instead of setting a fixed value, so each pass makes a real change
  // whatever the default is.
  panel.OnBeforeDrawSeries = [&](TObject*) { panel.SetClipPoints(!panel.GetClipPoints()); };
  auto* canvas = dynamic_cast<TPlotCanvas3D*>(panel.GetCanvas());
  ASSERT_NE(canvas, nullptr);
  const bool clip = panel.GetClipPoints();
  panel.Draw();
  EXPECT_NE(panel.GetClipPoints(), clip);
  // The change made in mid-pass left no request for another pass, and the line below checks that
  // automatic repainting is on again afterwards.
  EXPECT_FALSE(canvas->GetDirty());
  EXPECT_TRUE(panel.AutoRepaint);
  // Outside the pass the same change repaints.
  panel.OnBeforeDrawSeries = nullptr;
  // The handler flipped the flag once, so the remembered value differs from the current one and
  // the setter has something to change.
  panel.SetClipPoints(clip);
  EXPECT_TRUE(canvas->GetDirty());
}

TEST(AxisPass, SeriesDrawInTheFirstSeriesOrderAndMarksOnTopAfterAll) {
  struct TCase {
    bool Ascending;
    std::vector<std::string> Expected;
  };
  // A has its marks on top. Ascending, they wait until B is finished: A values, B values, B marks,
  // A marks. Descending, A comes last anyway, so its marks directly follow its values.
  const TCase cases[] = {{true, {"A values", "B values", "B marks", "A marks"}},
                         {false, {"B values", "B marks", "A values", "A marks"}}};
  for (const TCase& c : cases) {
    TPassPanel panel;
    panel.SetView3D(false);
    TLogSeries a(panel.Log, "A"), b(panel.Log, "B");
    a.OnTop = true;
    // Only A's answer varies while B keeps saying ascending, which shows that the first series
    // decides for the whole chart.
    a.Ascending = c.Ascending;
    a.SetParentChart(&panel);
    b.SetParentChart(&panel);
    panel.Draw();
    std::vector<std::string> drawing;
    for (const std::string& s : panel.Log)
      if (s[0] == 'A' || s[0] == 'B') drawing.push_back(s);
    EXPECT_EQ(drawing, c.Expected) << c.Ascending;
    // An inactive series stays attached to the chart but must leave no entry at all in the next
    // pass.
    b.SetActive(false);
    panel.Log.clear();
    panel.Draw();
    EXPECT_TRUE(Only(panel.Log, "B").empty());
    a.SetParentChart(nullptr);
    b.SetParentChart(nullptr);
  }
}

// A canvas that keeps entity names logs the entities the pass opens.
class TEntityCanvas : public TRecordingCanvas {
 public:
  TEntityCanvas() { SupportsID = true; }
  // Notes the name first, then lets the base open the entity and returns its block, so drawing
  // goes on as with the plain recording canvas.
  TVisualBlock* BeginEntity(const std::string& Text, TVisualBlock* Block,
                            TPlotTransform* Transform) override {
    Entities.push_back(Text);
    return TRecordingCanvas::BeginEntity(Text, Block, Transform);
  }
  std::vector<std::string> Entities;
};

// A series without a name is named by its place in the chart counted from
// one, as its marks and legend texts name it.
TEST(AxisPass, EntitiesOfUnnamedSeriesCountFromOne) {
  TPassPanel panel;
  panel.SetView3D(false);
  auto* canvas = new TEntityCanvas;
  panel.SetInternalCanvas(canvas);
  TLogSeries a(panel.Log, "A"), b(panel.Log, "B");
  a.OnTop = true;
  a.SetParentChart(&panel);
  b.SetParentChart(&panel);
  b.SetName("Motor");
  panel.Draw();
  std::vector<std::string> series;
  // Drops the entities of axes, walls and titles. The size check asks for at least one character
  // after "Series".
  for (const std::string& e : canvas->Entities)
    if (e == "Motor" || (e.size() > 6 && e.compare(0, 6, "Series") == 0)) series.push_back(e);
  // A is at index 0 and so is "Series1"; B would be the second but its own name wins. A's marks on
  // top open another entity after B, with "_Top" added to the name.
  EXPECT_EQ(series, (std::vector<std::string>{"Series1", "Motor", "Series1_Top"}));
  EXPECT_EQ(SeriesNameOrIndex(&a), "Series1");
  a.SetParentChart(nullptr);
  b.SetParentChart(nullptr);
}

TEST(AxisPass, PrecomputationRunsInlineUnlessThreadsAreAboveOne) {
  for (int threads : {0, 1, 2}) {
    TPassPanel panel;
    TLogSeries a(panel.Log, "A"), b(panel.Log, "B");
    a.SetParentChart(&panel);
    b.SetParentChart(&panel);
    panel.ParallelThreads = threads;
    panel.Draw();
    // Both ways of running must call each series exactly once. The counter is a plain integer read
    // after the pass, so the pass has to wait for its threads before it returns.
    EXPECT_EQ(a.Precomputed, 1) << threads;
    EXPECT_EQ(b.Precomputed, 1) << threads;
    // The test's own thread is alive all the time, so no worker can have the same id.
    const bool inline_ = a.Thread == std::this_thread::get_id();
    EXPECT_EQ(inline_, threads <= 1) << threads;
    a.SetParentChart(nullptr);
    b.SetParentChart(nullptr);
  }
}

TEST(AxisPass, ThreeDSizesAndDepthOrders) {
  TPassPanel panel;
  std::vector<std::string> log;
  TLogSeries a(log, "A"), b(log, "B"), c(log, "C");
  for (TLogSeries* s : {&a, &b, &c}) s->SetParentChart(&panel);
  panel.SetView3D(false);
  panel.Draw();
  // Without 3D there is no depth to share out: the sizes are zero and the series checked here have
  // depth order 0.
  EXPECT_EQ(panel.Width3D, 0);
  EXPECT_EQ(panel.FSeriesWidth3D, 0);
  EXPECT_EQ(a.GetZOrder(), 0);
  EXPECT_EQ(c.GetZOrder(), 0);

  panel.SetView3D(true);
  panel.GetView3DOptions()->SetOrthogonal(true);
  panel.Draw();
  // The first series sits at the back.
  EXPECT_EQ(panel.GetMaxZOrder(), 2);
  EXPECT_EQ(a.GetZOrder(), 2);
  EXPECT_EQ(b.GetZOrder(), 1);
  EXPECT_EQ(c.GetZOrder(), 0);
  const double ratio = panel.GetView3DOptions()->CalcOrthoRatio();
  EXPECT_GT(panel.FSeriesWidth3D, 0);
  // The height is rounded from the width already rounded to whole pixels, so the test has to
  // repeat the same steps in the same order.
  EXPECT_EQ(panel.FSeriesHeight3D, int(std::nearbyint(panel.FSeriesWidth3D * ratio)));
  EXPECT_EQ(panel.Width3D, 3 * panel.FSeriesWidth3D);
  EXPECT_EQ(panel.Height3D, 3 * panel.FSeriesHeight3D);
  for (TLogSeries* s : {&a, &b, &c}) s->SetParentChart(nullptr);
}

TEST(AxisPass, SeriesWidthIsAShareOfTheChartWidth) {
  TPassPanel panel;
  panel.SetView3D(true);
  panel.GetView3DOptions()->SetOrthogonal(true);
  panel.GetView3DOptions()->SetOrthoAngle(45);
  // The width and the highest depth order are set by hand and only the size calculation runs; a
  // whole pass would work out its own values.
  panel.ChartWidth = 400;
  panel.SetMaxZOrder(0);
  panel.CalcSize3DWalls();
  EXPECT_EQ(panel.FSeriesWidth3D, 6);  // 400 × 15 × 0.001
  panel.GetView3DOptions()->SetOrthogonal(false);
  panel.CalcSize3DWalls();
  EXPECT_EQ(panel.FSeriesWidth3D, 12);  // doubled when turned freely
}

TEST(AxisPass, InvertedRotationFollowsTheView) {
  struct TCase {
    bool View3D, Orthogonal;
    int Angle;
    bool Inverted;
  };
  // A flat chart is not inverted even at 100. In the orthogonal view 45 is not inverted and 100
  // is; turned freely, 179 is inverted and 345 is not.
  const TCase cases[] = {{false, false, 100, false},
                         {true, true, 45, false},
                         {true, true, 100, true},
                         {true, false, 179, true},
                         {true, false, 345, false}};
  for (const TCase& c : cases) {
    TPassPanel panel;
    panel.SetView3D(c.View3D);
    TView3DOptions* o = panel.GetView3DOptions();
    o->SetOrthogonal(c.Orthogonal);
    // Each view has its own angle, so the case's number goes to the one its view uses; the flat
    // case sets the rotation.
    if (c.Orthogonal)
      o->SetOrthoAngle(c.Angle);
    else
      o->SetRotation(c.Angle);
    panel.CalcInvertedRotation();
    EXPECT_EQ(panel.InvertedRotation, c.Inverted) << c.Angle;
  }
}

}  // namespace
