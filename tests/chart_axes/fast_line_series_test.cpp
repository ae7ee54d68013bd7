// The fast line series: which lines it draws for repeated pixels, pixel
// columns, nulls and stairs, one segment per added point without a repaint,
// the one-polyline mode, margins and clicks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/FastLineSeries.h"
#include "chart/LineSeries.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// Axes 0 … 400 on a chart rectangle 400 x 400 from the canvas' corner, so a
// point given in pixels lands on those pixels.
struct TFastChart {
  // The ranges are set before the axes are placed, so one unit is one pixel when the points are
  // added.
  TFastChart() {
    Canvas = new TRecordingCanvas(420, 420);
    Panel.SetInternalCanvas(Canvas);
    Canvas->InitWindow(Canvas->Bitmap.GetCanvas(), nullptr, clWhite, false, TRect{0, 0, 420, 420});
    Panel.SetView3D(false);
    Series.SetParentChart(&Panel);
    Panel.GetBottomAxis()->SetMinMax(0, 400);
    Panel.GetLeftAxis()->SetMinMax(0, 400);
    Panel.PlaceAxes(TRect{0, 0, 400, 400});
  }
  // Takes the series off the chart while both members still exist.
  ~TFastChart() { Series.SetParentChart(nullptr); }
  // Adds a point at pixel (X, Y).
  void Add(int X, int Y) { Series.AddXY(X, At(Y)); }
  // Turns a pixel row into a value by trying each whole value against the axis' own mapping, so it
  // holds whatever the rounding. Rows count downwards: row 5 is value 395. A row that no value
  // reaches gives -1.
  double At(int Y) const {
    const TChartAxis* a = Panel.GetLeftAxis();
    for (int v = 0; v <= 400; ++v)
      if (a->CalcYPosValue(v) == Y) return v;
    return -1;
  }
  // The LineTo calls of one whole pass.
  std::vector<std::string> Pass() {
    // The tests draw the series without a chart pass, so the preparation that a pass would run
    // comes first. The log is cleared after it and holds the drawing alone.
    Series.DoBeforeParallel();
    Canvas->ClearLog();
    Series.DrawAllValues();
    return Canvas->Calls("LineTo(");
  }
  TTestAxisPanel Panel;
  TFastLineSeries Series;
  TRecordingCanvas* Canvas = nullptr;
};

using Lines = std::vector<std::string>;

TEST(FastLineSeries, PixelColumns) {
  struct Case {
    const char* name;
    TDrawAllPointsStyle style;
    Lines lines;
  } cases[] = {
      {"daMinMax", daMinMax, {"LineTo(10,5)", "LineTo(10,12)", "LineTo(10,20)", "LineTo(11,8)"}},
      {"daFirst", daFirst, {"LineTo(10,5)", "LineTo(11,8)"}},
  };
  for (const Case& c : cases) {
    TFastChart f;
    f.Series.SetDrawAllPoints(false);
    f.Series.SetDrawAllPointsStyle(c.style);
    for (auto [x, y] : {std::pair{9, 10}, {10, 5}, {10, 20}, {10, 12}, {11, 8}}) f.Add(x, y);
    int x, y;
    // Makes sure that the point really lies on the pixel it was given, since the expected lines
    // rest on that.
    f.Series.CalcPosition(2, x, y);
    ASSERT_EQ(x, 10);
    ASSERT_EQ(y, 20);
    EXPECT_EQ(f.Pass(), c.lines) << c.name;
  }
}

TEST(FastLineSeries, LastColumnIsStroked) {
  TFastChart f;
  f.Series.SetDrawAllPoints(false);
  f.Series.SetDrawAllPointsStyle(daMinMax);
  // No point follows in another column, so the stroke of column 10 has to be finished by the end
  // of the pass and not by a change of column.
  for (auto [x, y] : {std::pair{9, 10}, {10, 5}, {10, 20}, {10, 12}}) f.Add(x, y);
  EXPECT_EQ(f.Pass(), (Lines{"LineTo(10,5)", "LineTo(10,12)", "LineTo(10,20)"}));
}

TEST(FastLineSeries, RepeatedPixelIsJoinedOnce) {
  TFastChart f;
  f.Series.SetTreatNulls(tnDontPaint);
  // The second (8,8) adds no line of its own, and the line to (9,9) still follows.
  for (auto [x, y] : {std::pair{5, 5}, {8, 8}, {8, 8}, {9, 9}}) f.Add(x, y);
  EXPECT_EQ(f.Pass(), (Lines{"LineTo(8,8)", "LineTo(9,9)"}));
}

TEST(FastLineSeries, NullPoints) {
  struct Case {
    TTreatNullsStyle treat;
    Lines lines;
  } cases[] = {
      {tnDontPaint, {"LineTo(20,20)", "LineTo(50,50)"}},
      {tnIgnore, {"LineTo(20,20)", "LineTo(30,30)", "LineTo(40,40)", "LineTo(50,50)"}},
  };
  for (const Case& c : cases) {
    TFastChart f;
    f.Add(10, 10);
    f.Add(20, 20);
    // The null point keeps its place at (30,30), so the case that ignores nulls can draw through
    // it.
    f.Series.AddNullXY(30, f.At(30));
    f.Add(40, 40);
    f.Add(50, 50);
    f.Series.SetTreatNulls(c.treat);
    EXPECT_EQ(f.Pass(), c.lines) << c.treat;
    if (c.treat == tnDontPaint) {
      Lines moves = f.Canvas->Calls("MoveTo(");
      // The gap is made by moving the pen to the first point after the null; otherwise the next
      // line would start at (20,20).
      EXPECT_NE(std::find(moves.begin(), moves.end(), "MoveTo(40,40)"), moves.end());
    }
  }
}

TEST(FastLineSeries, AddingWithoutAutoRepaintDrawsOneSegment) {
  TFastChart f;
  f.Add(10, 10);
  f.Add(20, 30);
  // Draws the first two points, so the later segments have a drawn end to go on from.
  f.Pass();
  f.Series.SetAutoRepaint(false);
  const int repaints = f.Panel.Repaints;
  const std::pair<int, int> more[] = {{30, 25}, {40, 60}, {50, 15}};
  std::pair<int, int> from{20, 30};
  for (auto [x, y] : more) {
    f.Canvas->ClearLog();
    f.Add(x, y);
    // Each new point gives exactly one move to the point before it and one line to itself. The
    // earlier segments are not drawn again.
    EXPECT_EQ(f.Canvas->Calls("LineTo("),
              Lines{"LineTo(" + std::to_string(x) + "," + std::to_string(y) + ")"});
    EXPECT_EQ(f.Canvas->Calls("MoveTo("), Lines{"MoveTo(" + std::to_string(from.first) + "," +
                                                std::to_string(from.second) + ")"});
    from = {x, y};
  }
  EXPECT_EQ(f.Panel.Repaints, repaints);
}

TEST(FastLineSeries, PolylineOnlyWithoutStairs) {
  for (bool stairs : {false, true}) {
    TFastChart f;
    f.Series.SetDrawStyle(flAll);
    f.Series.SetStairs(stairs);
    for (int i = 0; i < 5; ++i) f.Add(10 + 10 * i, 100 - 7 * i);
    EXPECT_EQ(f.Series.ShouldDrawAsPolyline(), !stairs);
    Lines lines = f.Pass();
    EXPECT_EQ(f.Canvas->Count("Polyline("), stairs ? 0u : 1u);
    // Five points have four gaps, and a stair takes two lines for each, which makes eight. The
    // polyline takes one call for all the points and no single lines.
    EXPECT_EQ(lines.size(), stairs ? 8u : 0u);
    if (!stairs) {
      EXPECT_EQ(f.Series.Points().size(), 5u);
    }
    if (stairs) {
      // The step goes sideways first: from (10,100) to column 20 at the old row, and only then to
      // the next point's row 93.
      EXPECT_EQ(lines[0], "LineTo(20,100)");
    }
  }
}

TEST(FastLineSeries, PenWidthWidensHorizontalMargins) {
  for (auto [width, extra] : {std::pair{1, 1}, {4, 3}}) {
    TFastLineSeries s;
    s.GetLinePen()->SetWidth(width);
    // Both margins start at zero, so the results are exactly what the pen adds.
    int l = 0, r = 0;
    s.CalcHorizMargins(l, r);
    EXPECT_EQ(l, extra);
    EXPECT_EQ(r, extra);
  }
}

TEST(FastLineSeries, IsALineSeriesWhosePenColoursTheSeries) {
  TFastLineSeries s;
  TCustomLineSeries* line = &s;
  // The line pen and the series pen are one object, so a change through either name is seen by
  // both.
  EXPECT_EQ(line->GetLinePen(), s.GetPen());
  EXPECT_TRUE(TFastLineSeries::Class()->InheritsFrom(TCustomLineSeries::Class()));
  TPlotPen red;
  red.SetColor(clRed);
  red.SetWidth(3);
  s.SetLinePen(&red);
  EXPECT_EQ(s.GetLinePen()->GetWidth(), 3);
  EXPECT_EQ(s.GetSeriesColor(), clRed);
  // Also when the pen is set through the series base.
  TPlotPen blue;
  blue.SetColor(clBlue);
  // The call goes through the base type, and the series colour must still follow the pen.
  static_cast<TChartSeries*>(&s)->SetPen(&blue);
  EXPECT_EQ(s.GetSeriesColor(), clBlue);
}

// Taking another series' look leaves the line drawn, in the series colour.
TEST(FastLineSeries, AssignFormattingShowsThePenInTheAutomaticColour) {
  TLineSeries source;
  source.SetSeriesColor(clGreen);
  source.GetPen()->SetColor(clRed);
  source.GetPen()->SetWidth(2);
  // The source's pen is hidden and red. The copy takes its width but must be visible, with the
  // default colour, so that the green series colour shows.
  source.GetPen()->SetVisible(false);
  TFastLineSeries s;
  s.AssignFormatting(&source);
  EXPECT_TRUE(s.GetPen()->GetVisible());
  EXPECT_EQ(s.GetPen()->GetColor(), clDefault);
  EXPECT_EQ(s.GetPen()->GetWidth(), 2);
  EXPECT_EQ(s.GetSeriesColor(), clGreen);
}

TEST(FastLineSeries, ClickedFindsTheSegment) {
  TFastChart f;
  for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {50, 90}}) f.Add(x, y);
  // No pass has run, so the range of visible points that the hit test searches has to be worked
  // out first.
  f.Series.CalcFirstLastVisibleIndex();
  // A hit on a point returns its index, and a hit near a segment the index of the point it starts
  // from: (30,11) is one pixel off the first segment and gives 0. (30,40) is 20 pixels from the
  // nearest line and gives -1.
  EXPECT_EQ(f.Series.Clicked(50, 90), 2);
  EXPECT_EQ(f.Series.Clicked(30, 11), 0);
  EXPECT_EQ(f.Series.Clicked(51, 60), 1);
  EXPECT_EQ(f.Series.Clicked(30, 40), -1);
}

}  // namespace
