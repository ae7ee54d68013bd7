// Series fed by other series, functions over periods, moving windows and
// several sources, series sources, and detail series with their aggregates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/ChartException.h"
#include "chart/ChartSeries.h"
#include "chart/PlotFunction.h"
#include "chart/SeriesSources.h"
#include "tests/support/AxisPanelFixture.h"

namespace {

// Adds up the values it is given, so each result shows which points it read.
class TSumFunction : public TPlotFunction {
 public:
  double CalculateValue(const std::vector<double>& Values) override {
    double sum = 0;
    for (double v : Values) sum += v;
    return sum;
  }
};

// The same sum over windows that overlap, so one source point can count in several results.
class TMovingSum : public TPlotMovingFunction {
 public:
  double CalculateValue(const std::vector<double>& Values) override {
    double sum = 0;
    for (double v : Values) sum += v;
    return sum;
  }
};

// A source that loads three points while active.
class TThreePoints : public TPlotSeriesSource {
 public:
  void Load() override {
    // In lmClear a repeated load replaces the points; in lmAppend it adds three more to those
    // already there.
    if (GetLoadMode() == lmClear) GetSeries()->Clear();
    for (int i = 0; i < 3; ++i) GetSeries()->AddXY(i, i * 10);
  }
};

// Copies the first Count() entries and does not rely on the size of Value itself.
std::vector<double> Values(const TChartValueList* L) {
  return std::vector<double>(L->Value.begin(), L->Value.begin() + L->Count());
}

// Source points X = 0..4, Y = 1, 2, 4, 8, 16.
struct Chart {
  TTestAxisPanel panel;
  TChartSeries source;
  TChartSeries target;

  Chart() {
    // Starting the target as manual gives meaning to the later check that linking it to a source
    // turns the flag off.
    source.ManualData = target.ManualData = true;
    panel.AddSeries(&source);
    panel.AddSeries(&target);
    // Powers of two give each set of points its own sum: 12 can only be 4 + 8.
    for (int i = 0; i < 5; ++i) source.AddXY(i, 1 << i);
  }
  // The target goes first because it may depend on the source. Both leave the panel while it still
  // exists, as panel is declared first and destroyed last.
  ~Chart() {
    target.SetParentChart(nullptr);
    source.SetParentChart(nullptr);
  }
};

TEST(DataSource, DependentSeriesFollowsItsSourceByItsRecalcOptions) {
  Chart c;
  // Linking alone copies the five points; no refresh is asked for.
  c.target.SetDataSource(&c.source);
  EXPECT_EQ(c.target.GetDataSource(), &c.source);
  EXPECT_FALSE(c.target.ManualData);
  EXPECT_EQ(Values(c.target.YValues()), (std::vector<double>{1, 2, 4, 8, 16}));

  c.source.AddXY(5, 32);
  EXPECT_EQ(c.target.Count(), 6);
  c.source.Delete(0);
  EXPECT_EQ(Values(c.target.XValues()), (std::vector<double>{1, 2, 3, 4, 5}));

  // The options are a bit mask indexed by the enum. With just the delete bit set, the source grows
  // to 6 points while the target stays at 5.
  c.target.SetRecalcOptions(1u << rOnDelete);
  c.source.AddXY(6, 64);
  EXPECT_EQ(c.target.Count(), 5) << "not following inserts";
  c.target.SetRecalcOptions(AllRecalcOptions);
  // Clearing the source empties the target too, although it missed the last insert.
  c.source.Clear();
  EXPECT_EQ(c.target.Count(), 0);

  c.target.SetDataSource(nullptr);
  EXPECT_EQ(c.target.GetDataSource(), nullptr);
  // The link is held on both sides, so the source must forget the target as well.
  EXPECT_TRUE(c.source.LinkedSeries().empty());
}

TEST(DataSource, InvalidAndCircularSourcesRaiseAndLeaveTheList) {
  Chart c;
  c.target.SetDataSource(&c.source);
  try {
    c.source.SetDataSource(&c.target);
    FAIL() << "circular source accepted";
  } catch (const ChartException& e) {
    EXPECT_EQ(std::string(e.what()), "Circular Series dependences are not allowed");
  }
  // Either no list or an empty one is accepted: the refused source must not remain as an entry.
  EXPECT_FALSE(c.source.HasDataSources() && c.source.DataSources()->Count() > 0);

  TComponent stranger(nullptr);
  // The name is set because the error message quotes it.
  stranger.SetName("Stranger");
  try {
    c.target.SetDataSource(&stranger);
    FAIL() << "a plain component accepted";
  } catch (const ChartException& e) {
    EXPECT_EQ(std::string(e.what()), "No valid DataSource: Stranger");
  }
  // The one entry left is the original source; the refused component has not replaced it.
  EXPECT_EQ(c.target.DataSources()->Count(), 1);
  EXPECT_THROW(c.target.SetDataSource(&c.target), ChartException);
  EXPECT_EQ(c.target.InternalSetDataSource(&c.source, false), -1) << "listed already";
}

TEST(DataSource, WithoutAChartOnlySeriesAreAccepted) {
  TChartSeries a, b;
  a.AddXY(1, 5);
  b.SetDataSource(&a);
  EXPECT_EQ(b.GetDataSource(), &a);
  TComponent stranger(nullptr);
  try {
    b.SetDataSource(&stranger);
    FAIL() << "a plain component accepted";
  } catch (const ChartException& e) {
    // Without a chart a plain component gets a different message from the one given when a chart
    // refuses it.
    EXPECT_EQ(std::string(e.what()), "No ParentChart to validate DataSource");
  }
  EXPECT_EQ(b.GetDataSource(), &a);
}

TEST(DataSource, FreedSourceLeavesTheList) {
  Chart c;
  // Allocated on the heap so that it can be deleted while the target still lists it.
  auto* extra = new TChartSeries;
  c.target.SetDataSource(&c.source);
  c.target.DataSources()->Add(extra);
  EXPECT_EQ(c.target.DataSources()->Count(), 2);
  delete extra;
  EXPECT_EQ(c.target.DataSources()->Count(), 1);
}

TEST(PlotFunction, PeriodTable) {
  // Each row gives the period settings and the expected points. Pairs sum to 1 + 2 = 3 and 4 + 8 =
  // 12, and the fifth point has no partner. A range of 2 groups by X instead, so the point at X =
  // 4 opens a third range and is kept with its 16. The alignment moves X alone: the first pair
  // lands at 0, 0.5 or 1.
  const struct {
    const char* Name;
    double Period;
    TFunctionPeriodStyle Style;
    TFunctionPeriodAlign Align;
    std::vector<double> X, Y;
  } cases[] = {
      {"all points at the middle", 0, psNumPoints, paCenter, {2}, {31}},
      {"pairs, lone last point left out", 2, psNumPoints, paFirst, {0, 2}, {3, 12}},
      {"pairs placed at their centre", 2, psNumPoints, paCenter, {0.5, 2.5}, {3, 12}},
      {"pairs placed at their last", 2, psNumPoints, paLast, {1, 3}, {3, 12}},
      {"0.3 counts as one point", 0.3, psNumPoints, paFirst, {0, 1, 2, 3, 4}, {1, 2, 4, 8, 16}},
      {"0.4 counts as one point", 0.4, psNumPoints, paFirst, {0, 1, 2, 3, 4}, {1, 2, 4, 8, 16}},
      {"X ranges of 2", 2, psRange, paFirst, {0, 2, 4}, {3, 12, 16}},
  };
  for (const auto& k : cases) {
    Chart c;
    auto* f = new TSumFunction;
    f->SetPeriod(k.Period);
    f->SetPeriodStyle(k.Style);
    f->SetPeriodAlign(k.Align);
    // The function is fully set up before the source is attached, so linking computes the points
    // with the settings of this row.
    c.target.SetFunction(f);
    c.target.SetDataSource(&c.source);
    EXPECT_EQ(Values(c.target.XValues()), k.X) << k.Name;
    EXPECT_EQ(Values(c.target.YValues()), k.Y) << k.Name;
  }
}

TEST(PlotFunction, SettingsRecalculateAndNegativePeriodRaises) {
  Chart c;
  auto* f = new TSumFunction;
  c.target.SetFunction(f);
  c.target.SetDataSource(&c.source);
  // The default period takes all points together and yields one; a period of 1 below yields one
  // result per source point.
  EXPECT_EQ(c.target.Count(), 1);
  f->SetPeriod(1);
  EXPECT_EQ(c.target.Count(), 5);
  try {
    f->SetPeriod(-1);
    FAIL() << "negative period accepted";
  } catch (const ChartException& e) {
    EXPECT_EQ(std::string(e.what()), "Function Period should be >= 0");
  }
  // The refused value must not overwrite the period set before it.
  EXPECT_EQ(f->GetPeriod(), 1);
  // A function's series is computed again when its source changes.
  c.source.AddXY(5, 32);
  EXPECT_EQ(c.target.Count(), 6);
  EXPECT_EQ(c.target.YValues()->Last(), 32);
  // Changes between BeginUpdate and EndUpdate are gathered. The period of 0 takes effect at the
  // end, when the six points collapse into 1 + 2 + 4 + 8 + 16 + 32 = 63.
  f->BeginUpdate();
  f->SetPeriod(0);
  EXPECT_EQ(c.target.Count(), 6) << "held while updating";
  f->EndUpdate();
  EXPECT_EQ(Values(c.target.YValues()), (std::vector<double>{63}));
}

TEST(PlotFunction, MovingWindow) {
  // A window of 3 over five points fits three times: 1 + 2 + 4 = 7, 2 + 4 + 8 = 14 and 4 + 8 + 16
  // = 28. The alignment picks which X of the window carries the sum. A period of 0.4 counts as one
  // point, so the source comes through unchanged.
  const struct {
    double Period;
    TFunctionPeriodAlign Align;
    std::vector<double> X, Y;
  } cases[] = {
      {3, paLast, {2, 3, 4}, {7, 14, 28}},
      {3, paFirst, {0, 1, 2}, {7, 14, 28}},
      {3, paCenter, {1, 2, 3}, {7, 14, 28}},
      {0.4, paLast, {0, 1, 2, 3, 4}, {1, 2, 4, 8, 16}},
  };
  for (const auto& k : cases) {
    Chart c;
    auto* f = new TMovingSum;
    // The defaults are read before the row overrides them.
    EXPECT_EQ(f->GetPeriodAlign(), paLast);
    EXPECT_EQ(f->GetPeriod(), 1);
    f->SetPeriod(k.Period);
    f->SetPeriodAlign(k.Align);
    c.target.SetFunction(f);
    c.target.SetDataSource(&c.source);
    EXPECT_EQ(Values(c.target.XValues()), k.X) << k.Period << " " << k.Align;
    EXPECT_EQ(Values(c.target.YValues()), k.Y) << k.Period << " " << k.Align;
  }
}

TEST(PlotFunction, SeveralSourcesByIndexAndByValue) {
  Chart c;
  TChartSeries other;
  other.ManualData = true;
  c.panel.AddSeries(&other);
  other.AddXY(1, 100);
  other.AddXY(7, 200);
  auto* f = new TSumFunction;
  c.target.SetFunction(f);
  c.target.SetDataSource(&c.source);
  c.target.DataSources()->Add(&other);
  // By index: the longest source gives the X; short sources add nothing.
  EXPECT_EQ(Values(c.target.XValues()), (std::vector<double>{0, 1, 2, 3, 4}));
  // The X of the second source is ignored here: its 100 and 200 join the points at index 0 and 1,
  // giving 1 + 100 and 2 + 200.
  EXPECT_EQ(Values(c.target.YValues()), (std::vector<double>{101, 202, 4, 8, 16}));
  // By value: X held by every source gives a point, the others null points.
  f->SetCalcByValue(true);
  EXPECT_EQ(Values(c.target.XValues()), (std::vector<double>{0, 1, 2, 3, 4, 7}));
  // X = 1 is the one value both sources hold, so 2 + 100 is the one real result. X = 7 exists just
  // in the second source and becomes a null point at index 5.
  EXPECT_EQ(c.target.YValues()->GetValue(1), 102);
  EXPECT_FALSE(c.target.IsNull(1));
  EXPECT_TRUE(c.target.IsNull(0));
  EXPECT_TRUE(c.target.IsNull(5));
  // This series is not a member of Chart, so the destructor of Chart does not detach it.
  other.SetParentChart(nullptr);
}

TEST(PlotFunction, ReplacedFunctionIsFreedAndAFreedOneDetaches) {
  Chart c;
  auto* first = new TSumFunction;
  c.target.SetFunction(first);
  EXPECT_EQ(first->GetParentSeries(), &c.target);
  auto* second = new TSumFunction;
  // Attaching from the function's side replaces the earlier function too. first must not be used
  // after this line.
  second->SetParentSeries(&c.target);
  EXPECT_EQ(c.target.GetFunction(), second);
  // Deleting the attached function has to clear the pointer in the series, or the series would
  // keep a dangling one.
  delete second;
  EXPECT_EQ(c.target.GetFunction(), nullptr);
}

TEST(SeriesSource, LoadsWhenActiveAndClearsOnCloseUnlessAppending) {
  Chart c;
  TThreePoints loader;
  // Setting the series on the loader also makes the loader the data source of that series.
  loader.SetSeries(&c.target);
  EXPECT_EQ(c.target.GetDataSource(), &loader);
  loader.Open();
  EXPECT_EQ(c.target.Count(), 3);
  loader.Close();
  EXPECT_EQ(c.target.Count(), 0);

  loader.SetLoadMode(lmAppend);
  loader.Open();
  // Open loads three points and Refresh three more, which makes six.
  loader.Refresh();
  EXPECT_EQ(c.target.Count(), 6);
  loader.Close();
  EXPECT_EQ(c.target.Count(), 6) << "lmAppend keeps the points";
  EXPECT_TRUE(loader.HasSeries(&c.target));
  EXPECT_FALSE(loader.HasSeries(&c.source));

  // Unlinking from the loader's side must clear the data source on the series as well.
  loader.SetSeries(nullptr);
  EXPECT_EQ(c.target.GetDataSource(), nullptr);
}

TEST(SeriesDetail, AggregatesTable) {
  const struct {
    TDetailAggregate Aggregate;
    double Full, Empty;
  } cases[] = {{daSum, 12, 0}, {daCount, 3, 0}, {daAverage, 4, 0}, {daMin, 2, 0}, {daMax, 6, 0}};
  for (const auto& k : cases) {
    TChartSeries parent;
    parent.Detail()->SetAggregate(k.Aggregate);
    // Add returns the index of the new point, which is also the index of its detail.
    EXPECT_EQ(parent.Add(std::vector<double>{2, 4, 6}, "full", clDefault), 0);
    EXPECT_EQ(parent.Add(std::vector<double>{}, "empty", clDefault), 1);
    EXPECT_EQ(parent.YValues()->GetValue(0), k.Full) << k.Aggregate;
    EXPECT_EQ(parent.YValues()->GetValue(1), k.Empty) << k.Aggregate;
    EXPECT_EQ(parent.Detail()->Get(0)->GetTitle(), "full");
  }
}

TEST(SeriesDetail, ADetailChangeReachesItsPoint) {
  TChartSeries parent;
  parent.Add(std::vector<double>{2, 4, 6}, "a", clDefault);
  TChartSeries* detail = parent.Detail()->Get(0);
  EXPECT_EQ(detail->GetSeriesColor(), parent.GetValueColor(0));
  detail->Add(8.0);
  // The default aggregate is the sum, so the new value raises the point from 12 to 20.
  EXPECT_EQ(parent.YValues()->GetValue(0), 20);
  // Changing the aggregate recomputes existing points, with no new value needed.
  parent.Detail()->SetAggregate(daMax);
  EXPECT_EQ(parent.YValues()->GetValue(0), 8);
}

}  // namespace

namespace {

// A parent of four points "a" to "d", whose details hold 1, 2, 3 and 4.
void AddFourDetailedPoints(TChartSeries& parent) {
  const char* labels[] = {"a", "b", "c", "d"};
  // With one value per detail, each point starts equal to that value.
  for (int i = 0; i < 4; ++i) parent.Add(std::vector<double>{double(i + 1)}, labels[i], clDefault);
}

std::vector<std::string> DetailTitles(TChartSeries& parent) {
  std::vector<std::string> titles;
  for (int i = 0; i < parent.Detail()->Count(); ++i) titles.push_back(parent.Detail()->Get(i)->GetTitle());
  return titles;
}

TEST(SeriesDetail, DeletedPointsTakeTheirDetailsAlong) {
  TChartSeries one;
  AddFourDetailedPoints(one);
  one.Delete(1);
  EXPECT_EQ(DetailTitles(one), (std::vector<std::string>{"a", "c", "d"}));
  // After "b" is gone, detail 1 is the one titled "c": 3 + 10 = 13 must reach point 1. An index
  // remembered from before the deletion would hit point 2 instead.
  one.Detail()->Get(1)->Add(10.0);
  EXPECT_EQ(one.YValues()->GetValue(1), 13) << "the change reaches the point of its own detail";
  EXPECT_EQ(one.YValues()->GetValue(2), 4);

  TChartSeries run;
  AddFourDetailedPoints(run);
  // Removes two points from index 1 on, so "d" moves from 3 to 1 and its change gives 4 + 10 = 14.
  run.Delete(1, 2, false);
  EXPECT_EQ(DetailTitles(run), (std::vector<std::string>{"a", "d"}));
  run.Detail()->Get(1)->Add(10.0);
  EXPECT_EQ(run.YValues()->GetValue(1), 14);
  EXPECT_EQ(run.YValues()->GetValue(0), 1);

  run.Clear();
  EXPECT_EQ(run.Detail()->Count(), 0) << "a cleared series keeps no detail of its former points";
}

TEST(SeriesDetail, ACopiedPointBringsACopyOfItsDetail) {
  TChartSeries source;
  AddFourDetailedPoints(source);
  TChartSeries copy;
  copy.AddValues(&source);
  ASSERT_EQ(copy.Detail()->Count(), 4);
  TChartSeries* detail = copy.Detail()->Get(2);
  EXPECT_NE(detail, source.Detail()->Get(2));
  // The back reference must name the new owner; otherwise the value added below would change the
  // source's point and not the copy's.
  EXPECT_EQ(detail->ParentSeries, &copy);
  ASSERT_EQ(detail->Count(), 1);
  EXPECT_EQ(detail->YValues()->GetValue(0), 3);
  detail->Add(5.0);
  EXPECT_EQ(copy.YValues()->GetValue(2), 8);
  EXPECT_EQ(source.YValues()->GetValue(2), 3) << "the source's point is its own";
}

}  // namespace
