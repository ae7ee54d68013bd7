// The labels of an axis: value, logarithmic, user, point, series-title
// and item labels with their ticks, the overlap test, label sizes and the
// room the axis takes from the chart rectangle.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/ChartAxisTitle.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/NumberText.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/CommaLocale.h"

namespace {

// Checks how a chart axis makes and places its labels and how much room it takes from the chart
// rectangle. The fixtures set the range and then place the axes, which gives the axis its pixel
// scale; CalcLabels then fills the axis's items and its Tick list, and LabelsOf or ValuesOf copies
// the items out for comparison. A test that changes the range or the rectangle afterwards places
// the axes again before it calculates. Series are locals or fixture members, so each one is
// detached from its panel before it is destroyed.
struct TLabel {
  double Value;
  std::string Text;
  int Pos;
  bool operator==(const TLabel&) const = default;
};

// Lets a failed comparison print the label's fields; it must stay in the namespace of TLabel for
// the test library to find it.
std::ostream& operator<<(std::ostream& os, const TLabel& L) {
  return os << "{" << L.Value << ", \"" << L.Text << "\", " << L.Pos << "}";
}

// Keeps the order in which the axis holds its items: descending for linear value labels, ascending
// for logarithmic ones. The copies stay valid when the next CalcLabels refills the items.
std::vector<TLabel> LabelsOf(TChartAxis* Axis) {
  std::vector<TLabel> result;
  for (int i = 0; i < Axis->GetItems()->Count(); ++i) {
    TAxisItem* item = Axis->GetItems()->Get(i);
    result.push_back({item->GetValue(), item->GetText(), item->FLabelPos});
  }
  return result;
}

std::vector<double> ValuesOf(TChartAxis* Axis) {
  std::vector<double> result;
  for (const TLabel& l : LabelsOf(Axis)) result.push_back(l.Value);
  return result;
}

// A panel whose bottom axis shows Min..Max with a fixed increment and
// value labels on a chart rectangle Width pixels wide.
struct TValueAxis {
  TTestAxisPanel Panel;
  TChartAxis* Axis;
  TValueAxis(double Min, double Max, double Increment, int Width = 560) {
    Axis = Panel.GetBottomAxis();
    Axis->SetLabelStyle(talValue);
    Axis->SetMinMax(Min, Max);
    Axis->SetDesiredIncrement(Increment);
    // Comes after the range is set, since the scale depends on both. With 0..100 on the default
    // 560 pixels one unit is 5.6 pixels.
    Panel.PlaceAxes(TRect{0, 0, Width, 300});
  }
  std::vector<double> Calc() {
    Axis->CalcLabels();
    return ValuesOf(Axis);
  }
};

TEST(AxisLabelPass, ValueLabelsRunFromTheMaximumDownEachAtItsPixel) {
  TValueAxis f(0, 100, 10);
  f.Axis->CalcLabels();
  EXPECT_EQ(f.Axis->ILabelIncrement, 10);
  const std::vector<TLabel> labels = LabelsOf(f.Axis);
  ASSERT_EQ(labels.size(), 11u);
  for (int i = 0; i <= 10; ++i) {
    // The first label is the maximum, 100, and the eleventh is 0. As the axis starts at value 0
    // and pixel 0, a position is just value times scale, with no offset.
    const double v = 100 - 10 * i;
    EXPECT_EQ(labels[size_t(i)],
              (TLabel{v, FormatFloat("#,##0.###", v), PlotRound(v * f.Axis->IAxisSizeRange)}));
  }
  // Ticks come with the labels.
  EXPECT_EQ(f.Axis->Tick.size(), 11u);
  EXPECT_EQ(f.Axis->Tick.front(), 560);
}

TEST(AxisLabelPass, IncrementDoublesWhileTheLabelsCannotFit) {
  TValueAxis wide(0, 100, 10, 560);
  // Ten steps on 60 pixels leave 6 pixels for each label, too few for the text.
  TValueAxis narrow(0, 100, 10, 60);
  wide.Calc();
  narrow.Calc();
  EXPECT_EQ(wide.Axis->ILabelIncrement, 10);
  EXPECT_GT(narrow.Axis->ILabelIncrement, 10);
  EXPECT_LT(narrow.Calc().size(), 11u);
}

TEST(AxisLabelPass, TooManyValueLabelsGiveNone) {
  // Labels that take no room keep the increment on a very long axis, so
  // 20000 labels would be needed.
  TValueAxis f(0, 1e6, 50);
  // Without this the increment would grow until the labels fit, and the limit on their number
  // would not be reached.
  f.Axis->GetLabels()->SetGridIgnoresLabelSize(true);
  f.Panel.PlaceAxes(TRect{0, 0, 400000, 300});
  f.Axis->CalcLabels();
  // Shows that the list is empty because of the number of labels, 1e6 / 50 = 20000, and not
  // because the increment changed.
  ASSERT_EQ(f.Axis->ILabelIncrement, 50);
  EXPECT_TRUE(LabelsOf(f.Axis).empty());
  EXPECT_TRUE(f.Axis->Tick.empty());
}

TEST(AxisLabelPass, SmallStepsKeepEveryLabel) {
  // A narrow range of large values steps by the plain increment.
  TValueAxis large(1e13, 1e13 + 100, 10, 4000);
  const std::vector<double> values = large.Calc();
  ASSERT_EQ(values.size(), 11u);
  // Exact comparison is fine here: whole numbers of this size are represented exactly in a double.
  EXPECT_EQ(values.front(), 1e13 + 100);
  EXPECT_EQ(values.back(), 1e13);

  // So does a date-time axis whose increment is no calendar step: 10 ms.
  const TDateTime t = EncodeDate(2026, 3, 7) + 0.5;
  // A date-time counts days, so 10 ms is 10 / 86400000 of a day. Sums of it are not exact in
  // binary, hence the tolerance of a thousandth of a step below.
  const double ms10 = 10.0 / 86400000;
  TValueAxis clock(t, t + 10 * ms10, ms10, 4000);
  clock.Axis->IAxisDateTime = true;
  const std::vector<double> times = clock.Calc();
  ASSERT_EQ(times.size(), 11u);
  for (size_t i = 0; i < times.size(); ++i)
    EXPECT_NEAR(times[i], t + double(10 - i) * ms10, ms10 / 1000) << i;
}

TEST(AxisLabelPass, MonthStepsFollowTheCalendar) {
  // An increment of 30 days is taken as one month. Plain steps of 30 days back from 1 January 2027
  // would reach 2 December, not the expected 1 December.
  TValueAxis f(EncodeDate(2026, 1, 1), EncodeDate(2027, 1, 1), 30, 4000);
  f.Axis->IAxisDateTime = true;
  std::vector<double> expected;
  // Month 13 stands for January 2027, the upper end; both ends get a label, which makes 13.
  for (int m = 13; m >= 1; --m)
    expected.push_back(EncodeDate(m == 13 ? 2027 : 2026, m == 13 ? 1 : m, 1));
  EXPECT_EQ(f.Calc(), expected);
}

TEST(AxisLabelPass, RoundFirstLabel) {
  TValueAxis f(3, 97, 10);
  // The first label is the highest multiple of 10 within the range, 90; the last is 10, because 0
  // lies below the minimum of 3.
  EXPECT_EQ(f.Calc(), (std::vector<double>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
  f.Axis->SetRoundFirstLabel(false);
  // Steps now start at the maximum itself and end at 7, since -3 would be out of range.
  EXPECT_EQ(f.Calc(), (std::vector<double>{97, 87, 77, 67, 57, 47, 37, 27, 17, 7}));
}

TEST(AxisLabelPass, EndLabelsOnlyWithLabelsOnAxis) {
  TValueAxis f(0, 100, 50);
  EXPECT_EQ(f.Calc(), (std::vector<double>{100, 50, 0}));
  f.Axis->GetLabels()->SetOnAxis(false);
  EXPECT_EQ(f.Calc(), (std::vector<double>{50}));
}

TEST(AxisLabelPass, UserLabelsFromTheNextLabelEvent) {
  TValueAxis f(0, 100, 50);
  int calls = 0;
  // A handler that leaves Stop alone is asked once, and the axis falls back to its own value
  // labels.
  f.Panel.OnGetNextAxisLabel = [&](TChartAxis*, int, double&, bool&) { ++calls; };
  EXPECT_EQ(f.Calc(), (std::vector<double>{100, 50, 0}));
  EXPECT_EQ(calls, 1);

  calls = 0;
  f.Panel.OnGetNextAxisLabel = [&](TChartAxis*, int Index, double& Value, bool& Stop) {
    ++calls;
    Stop = false;
    // Index counts from 0, so the sixth call gives 125. That is beyond the maximum of 100 and ends
    // the labels, which explains six calls for five labels.
    Value = 25.0 * Index;
  };
  EXPECT_EQ(f.Calc(), (std::vector<double>{0, 25, 50, 75, 100}));
  EXPECT_EQ(calls, 6);

  // An event that never stops and never leaves the range is cut off.
  calls = 0;
  f.Panel.OnGetNextAxisLabel = [&](TChartAxis*, int, double& Value, bool& Stop) {
    ++calls;
    Stop = false;
    Value = 50;
  };
  f.Calc();
  // Pins the exact cut-off, so a change to the limit in the axis must change this number too.
  EXPECT_EQ(calls, 2001);
}

TEST(AxisLabelPass, LogarithmicLabels) {
  TValueAxis f(1, 1000, 0);
  f.Axis->SetLogarithmic(true);
  f.Panel.PlaceAxes(TRect{0, 0, 560, 300});
  // Each power of ten gets a label, from the minimum upwards, unlike the descending linear labels.
  EXPECT_EQ(f.Calc(), (std::vector<double>{1, 10, 100, 1000}));

  // No power of ten lies between 2 and 9, so the labels go in steps of 0.1 instead: 7 / 0.1 = 70
  // steps and 71 labels.
  f.Axis->SetMinMax(2, 9);
  f.Panel.PlaceAxes(TRect{0, 0, 560, 300});
  const std::vector<double> values = f.Calc();
  ASSERT_EQ(values.size(), 71u);
  EXPECT_DOUBLE_EQ(values.front(), 2);
  EXPECT_DOUBLE_EQ(values[1], 2.1);
  EXPECT_DOUBLE_EQ(values.back(), 9);
}

// A series with text labels at the given X values.
struct TPointLabels {
  TTestAxisPanel Panel;
  TChartSeries Series;
  TChartAxis* Axis;
  TPointLabels(const std::vector<double>& Xs, const std::string& Text) {
    Series.SetParentChart(&Panel);
    for (double x : Xs) Series.AddXY(x, 1, Text);
    Axis = Panel.GetBottomAxis();
    // A range of 1000 on 1000 pixels makes one unit one pixel, so the X values given by a test are
    // also label positions.
    Axis->SetMinMax(0, 1000);
    Panel.PlaceAxes(TRect{0, 0, 1000, 300});
  }
  // Runs before the members are destroyed, so series and panel are both still alive when they
  // part.
  ~TPointLabels() { Series.SetParentChart(nullptr); }
  // Calculates anew on every call, so a setting changed between two calls shows in the second
  // count.
  int Count() {
    Axis->CalcLabels();
    return Axis->GetItems()->Count();
  }
};

TEST(AxisLabelPass, PointLabelsKeepSeparationFree) {
  const std::string text = "WWWW";
  TTestAxisPanel probe;
  // The canvas must hold the label font before the text is measured, or the expected distance
  // would belong to another font.
  probe.PrepareFont3D(probe.GetBottomAxis()->GetLabelsFont());
  const int w = probe.GetCanvas()->TextWidth(text);
  // The first label keeps half its width, the second half of its width
  // grown by 2 x 10 percent.
  const int needed = w / 2 + (w + int(w * 0.2)) / 2;
  {
    // For a width of 40 the needed distance is 20 + (40 + 8) / 2 = 44: at 43 pixels the second
    // label is dropped, at 44 it stays.
    TPointLabels f({100, 100.0 + needed - 1}, text);
    EXPECT_EQ(f.Axis->CalcLabelStyle(), talText);
    EXPECT_EQ(f.Count(), 1);
    // Without separation the second label needs only half its plain width, 20 + 20 = 40 in that
    // example, so 43 pixels are enough.
    f.Axis->SetLabelsSeparation(0);
    EXPECT_EQ(f.Count(), 2);
  }
  TPointLabels f({100, 100.0 + needed}, text);
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(LabelsOf(f.Axis)[1], (TLabel{100.0 + needed, text, 100 + needed}));
}

TEST(AxisLabelPass, TrimmedPointLabelsShortenUntilTheyFit) {
  const std::string text(20, 'W');
  TTestAxisPanel probe;
  probe.PrepareFont3D(probe.GetBottomAxis()->GetLabelsFont());
  const int w = probe.GetCanvas()->TextWidth(text);
  // Room for about half the second label.
  TPointLabels f({100, 100.0 + w / 2 + (w + int(w * 0.2)) / 4}, text);
  // For a width of 200 the points are 100 + 240 / 4 = 160 pixels apart, while the full text needs
  // 220, so the second label is dropped until trimming is on.
  EXPECT_EQ(f.Count(), 1);
  f.Axis->GetLabels()->GetAutomatic()->SetTrim(true);
  ASSERT_EQ(f.Count(), 2);
  const std::string shortened = f.Axis->GetItems()->Get(1)->GetText();
  EXPECT_FALSE(shortened.empty());
  // Only bounds are checked, because the number of letters that fit depends on the font.
  EXPECT_LT(shortened.size(), 20u);
}

TEST(AxisLabelPass, MarkLabelsShowTheMarksText) {
  TPointLabels f({100, 500}, "label");
  // The fixture gives every point the Y value 1, so the marks, and with them the labels, read "1".
  f.Series.GetMarks()->SetStyle(smsValue);
  f.Axis->SetLabelStyle(talMark);
  ASSERT_EQ(f.Count(), 2);
  // The marks show each point's value, so do the labels: not its label.
  EXPECT_EQ(LabelsOf(f.Axis)[0], (TLabel{100, "1", 100}));
  f.Series.OnGetMarkText = [](TChartSeries*, int Index, std::string& Text) {
    Text = "mark " + std::to_string(Index);
  };
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(LabelsOf(f.Axis)[1].Text, "mark 1");
}

// Labels overlap only labels of their own series: the first label of each
// series is taken.
TEST(AxisLabelPass, EachSeriesStartsWithoutAPreviousLabel) {
  TPointLabels f({100}, "WWWW");
  TChartSeries second;
  second.SetParentChart(&f.Panel);
  // Only 4 pixels from the first label, which would be too close within one series.
  second.AddXY(104, 1, "WWWW");
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(LabelsOf(f.Axis)[1], (TLabel{104, "WWWW", 104}));
  // The fixture detaches only its own series, so this one has to be detached here.
  second.SetParentChart(nullptr);
}

TEST(AxisLabelPass, DepthAxisShowsSeriesTitles) {
  TTestAxisPanel panel;
  TChartSeries a, b;
  a.SetTitle("Throttle");
  b.SetTitle("Current");
  for (TChartSeries* s : {&a, &b}) {
    s->SetParentChart(&panel);
    s->AddXY(1, 1);
  }
  panel.SetView3D(true);
  TChartAxis* depth = panel.GetDepthAxis();
  depth->SetVisible(true);
  // Resets the highest depth place before the two series take theirs. The range asserted below
  // leaves half a place free at both ends.
  panel.SetMaxZOrder(-1);
  a.CalcZOrder();
  b.CalcZOrder();
  panel.PlaceAxes(TRect{0, 0, 400, 300});
  ASSERT_DOUBLE_EQ(depth->IMinimum, -0.5);
  ASSERT_DOUBLE_EQ(depth->IMaximum, panel.GetMaxZOrder() + 0.5);
  depth->CalcLabels();
  const std::vector<TLabel> labels = LabelsOf(depth);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].Text, "Throttle");
  // The series whose place was calculated first has the higher depth value, and its label comes
  // first as the values descend.
  EXPECT_DOUBLE_EQ(labels[0].Value, 1);
  EXPECT_EQ(labels[1].Text, "Current");
  EXPECT_DOUBLE_EQ(labels[1].Value, 0);
  for (TChartSeries* s : {&a, &b}) s->SetParentChart(nullptr);
}

TEST(AxisLabelPass, ItemLabelsArePlacedNotMade) {
  TValueAxis f(0, 100, 10);
  TAxisItems* items = f.Axis->GetItems();
  // With Auto off, CalcLabels keeps the items added by the caller and only works out their
  // positions.
  items->SetAuto(false);
  items->Add(50, "half");
  items->Add(150, "outside");
  f.Axis->CalcLabels();
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Get(0)->FLabelPos, 280);
  // Value 50 lies at 50 * 5.6 = 280. The item at 150 stays in the list but gets no tick, being
  // outside 0..100.
  EXPECT_EQ(f.Axis->Tick, std::vector<int>{280});
}

TEST(AxisLabelPass, LabelSizes) {
  TValueAxis f(0, 100, 10);
  TCanvas3D* canvas = f.Panel.GetCanvas();
  f.Panel.PrepareFont3D(f.Axis->GetLabelsFont());
  const int h = canvas->TextHeight(std::string("W"));
  EXPECT_EQ(f.Axis->SizeLabels(), h);

  f.Axis->SetLabelsAlternate(true);
  // Zeroed after a change of layout so that no factor from the former layout enters the next
  // measurement.
  f.Axis->GetLabels()->IHeightFactor = 0;
  // Alternate labels stand on two rows, so the axis needs two text heights.
  EXPECT_EQ(f.Axis->SizeLabels(), 2 * h);
  f.Axis->SetLabelsAlternate(false);

  // Two words on two rows.
  f.Panel.OnGetAxisLabel = [](TChartAxis*, TChartSeries*, int, std::string& Text) {
    Text = "two words";
  };
  f.Axis->SetLabelsMultiLine(true);
  f.Axis->GetLabels()->IHeightFactor = 0;
  // The space becomes a line separator, which turns the text into two rows.
  EXPECT_EQ(f.Axis->LabelValue(5), std::string("two") + PlotLineSeparator + "words");
  EXPECT_EQ(f.Axis->SizeLabels(), 2 * h);
  f.Axis->SetLabelsMultiLine(false);
  // Removed so that the widths measured next come from the numbers again.
  f.Panel.OnGetAxisLabel = nullptr;

  // Upright labels across a horizontal axis: the text height plus the width.
  f.Axis->SetLabelsAngle(90);
  f.Axis->GetLabels()->IHeightFactor = 0;
  const int widest = f.Axis->MaxLabelsWidth();
  // "100" is the widest label of the range, and the width of one space is added to it.
  EXPECT_EQ(widest, canvas->TextWidth(std::string("100")) + canvas->TextWidth(std::string(" ")));
  EXPECT_EQ(f.Axis->SizeLabels(), h + widest);

  f.Axis->GetLabels()->SetSize(33);
  // A size set by hand replaces the measured one, even with the labels still turned.
  EXPECT_EQ(f.Axis->SizeLabels(), 33);
}

TEST(AxisLabelPass, EdgesAndPositionPercent) {
  TTestAxisPanel panel;
  const TRect r{0, 0, 400, 300};
  TChartAxis* left = panel.GetLeftAxis();
  TChartAxis* bottom = panel.GetBottomAxis();
  TChartAxis* right = panel.GetRightAxis();
  EXPECT_EQ(left->GetRectangleEdge(r), 0);
  EXPECT_EQ(bottom->GetRectangleEdge(r), 300);
  EXPECT_EQ(right->GetRectangleEdge(r), 400);
  // Inflating moves away from the chart: to a smaller coordinate on the left, to a larger one at
  // the bottom.
  EXPECT_EQ(left->InflateAxisPos(10, 4), 6);
  EXPECT_EQ(bottom->InflateAxisPos(10, 4), 14);

  TRect shrunk = r;
  bottom->InflateAxisRect(shrunk, 1000);
  // Taking 1000 pixels from a height of 300 stops at 1, so the rectangle never turns inside out.
  EXPECT_EQ(shrunk.Bottom, 1);
  shrunk = r;
  left->InflateAxisRect(shrunk, 30);
  EXPECT_EQ(shrunk.Left, 30);

  left->SetPositionPercent(10);
  // The position counts inwards from the axis's own edge: 10 percent of the width of 400 is 40, so
  // the left axis lands at 40 and the right one at 360.
  EXPECT_EQ(left->ApplyPosition(0, r), 40);
  right->SetPositionPercent(10);
  EXPECT_EQ(right->ApplyPosition(400, r), 360);
  bottom->SetPositionPercent(10);
  EXPECT_EQ(bottom->ApplyPosition(300, r), 270);
  left->SetPositionUnits(muPixels);
  // The same number 10 now means pixels, not percent.
  EXPECT_EQ(left->ApplyPosition(0, r), 10);
  // Half pixels go to the even neighbour.
  left->SetPositionPercent(2.5);
  EXPECT_EQ(left->ApplyPosition(0, r), 2);
  left->SetPositionPercent(3.5);
  EXPECT_EQ(left->ApplyPosition(0, r), 4);
}

TEST(AxisLabelPass, CalcRectTakesLabelsTicksAndTitleOffTheRectangle) {
  TValueAxis f(0, 100, 10);
  TChartAxis* axis = f.Axis;
  f.Panel.PrepareFont3D(axis->GetLabelsFont());
  const int h = f.Panel.GetCanvas()->TextHeight(std::string("W"));
  const int ticks = axis->SizeTickAxis(true);
  EXPECT_EQ(ticks, axis->GetAxis()->GetWidth() + 1 + axis->GetTickLength());

  TRect r{0, 0, 400, 300};
  axis->CalcRect(r, true);
  // With a text height of 20 and 6 pixels of ticks, the bottom moves from 300 to 274 and the
  // labels stand at 300 - 20 + 2 = 282.
  EXPECT_EQ(r.Bottom, 300 - h - ticks);
  EXPECT_EQ(axis->FPosLabels, 300 - h + PlotRound(h * 0.1));

  axis->GetAxisTitle()->SetCaption("RPM");
  // CalcRect shrinks the rectangle it is given, so each case starts from a fresh one.
  r = TRect{0, 0, 400, 300};
  axis->CalcRect(r, true);
  // The title takes the outermost strip, and labels and ticks move inwards: in the same example
  // the title is at 280 and the bottom at 254.
  EXPECT_EQ(axis->FPosTitle, 300 - h);
  EXPECT_EQ(r.Bottom, 300 - 2 * h - ticks);

  // An axis that does not resize the chart only places its lines.
  r = TRect{0, 0, 400, 300};
  axis->CalcRect(r, false);
  EXPECT_EQ(r.Bottom, 300);
  EXPECT_EQ(axis->FPosAxis, 300);
  // Labels and title now lie outside the rectangle, in the example at 306 and 326.
  EXPECT_EQ(axis->FPosLabels, 300 + ticks);
  EXPECT_EQ(axis->FPosTitle, 300 + ticks + h);
}

TEST(AxisLabelPass, NumberAndAngleTexts) {
  struct {
    const char* Format;
    double Value;
    const char* Text;
  } cases[] = {{"#,##0.###", 1234.5678, "1,234.568"},
               {"#,##0.###", -0.5, "-0.5"},
               {"#,##0.###", 1e6, "1,000,000"},
               {"0.00", 2, "2.00"}};
  for (auto c : cases)
    EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Text) << c.Format << " " << c.Value;

  EXPECT_EQ(TChartAxis::ToDegree(12.5f), "12\u00B030'");
  // The second argument replaces the sign by a letter: true gives S for a negative angle, false
  // gives E or W. Without it the sign stays in the number.
  EXPECT_EQ(TChartAxis::ToDegree(-12.5f, true), "12\u00B030' S");
  // Zero minutes are left out of the text.
  EXPECT_EQ(TChartAxis::ToDegree(3.0f, false), "3\u00B0 E");
  EXPECT_EQ(TChartAxis::ToDegree(std::numeric_limits<float>::infinity()), "+INF");
  // Whole degrees beyond an int's range.
  EXPECT_EQ(TChartAxis::ToDegree(3e9f), "3000000000\u00B0");
  EXPECT_EQ(TChartAxis::ToDegree(-3e9f, false), "3000000000\u00B0 W");
  // The whole part is 0 and cannot carry a sign, so the minus appears on the minutes.
  EXPECT_EQ(TChartAxis::ToDegree(-0.5f), "0\u00B0-30'");
}

// Value labels are numbers on screen: digit groups and the decimal mark
// follow the user's locale.
TEST(AxisLabelPass, ValueLabelsFollowTheLocale) {
  TValueAxis f(0, 2000000, 500000);
  {
    // Lives only in this block, so the two locale objects never exist at the same time.
    const TPointLocale point;
    EXPECT_EQ(f.Axis->LabelValue(1234.5678), "1,234.568");
    f.Calc();
    EXPECT_EQ(LabelsOf(f.Axis).front().Text, "2,000,000");
  }
  const TCommaLocale german;
  // Stops the test here if the comma locale did not take effect, as the texts below depend on it.
  ASSERT_TRUE(german.Active());
  EXPECT_EQ(f.Axis->LabelValue(1234.5678), "1.234,568");
  // The item texts are made by CalcLabels, so they must be calculated again to take on the new
  // separators.
  f.Calc();
  EXPECT_EQ(LabelsOf(f.Axis).front().Text, "2.000.000");
}

TEST(AxisLabelPass, DateTimeAxisUsesItsFormat) {
  const TDateTime t = EncodeDate(2026, 3, 7) + 0.5;
  TValueAxis f(t - 1, t, 0);
  f.Axis->SetDateTimeFormat("dd/mm");
  f.Axis->IAxisDateTime = true;
  // LabelValue formats a single value by itself, so no CalcLabels is needed. Day 7 of month 3 also
  // shows that the day comes first.
  EXPECT_EQ(f.Axis->LabelValue(t), "07/03");
}

}  // namespace
