// Series marks: which points get a box, where the boxes go, overlaps, user
// positions, tails, connectors, clicks, the texts of marks and legend rows,
// and the per-point stores when points are deleted.

#include <gtest/gtest.h>

#include <string>

#include "chart/PlotWidgets.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "scene/zr_stream.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// Counts the legend symbols it is asked to draw.
class TLegendPanel : public TTestAxisPanel {
 public:
  void DrawLegendShape(const TRect&, TGraphic*) override { ++Symbols; }
  int Symbols = 0;
};

// A series whose overlapping marks never move.
class TStuckSeries : public TChartSeries {
 public:
  // A zero shift tells the marks code that the box has nowhere to go, which is how the overlap
  // test reaches the case of a dropped mark.
  TPoint MarkOverlap(int, const TRect&, const TRect&) const override { return TPoint{0, 0}; }
};

// A chart rectangle 400 x 140 with the series' points on it.
struct TMarksChart {
  // Sets up canvas, series, points and axes so that a test can call DrawMarks at once. Values
  // repeat every seven points from 100 to 106, so point 8 has the value 101. Marks start hidden,
  // hence the last step.
  explicit TMarksChart(TChartSeries& S, int Points) : Series(S) {
    Canvas = new TRecordingCanvas(480, 240);
    Panel.SetInternalCanvas(Canvas);
    Canvas->InitWindow(Canvas->Bitmap.GetCanvas(), nullptr, clWhite, false, TRect{0, 0, 480, 240});
    Series.SetParentChart(&Panel);
    for (int i = 0; i < Points; ++i) Series.AddXY(i, 100 + i % 7);
    Panel.PlaceAxes(TRect{40, 20, 440, 160});
    Series.GetMarks()->SetVisible(true);
  }
  // The tests declare the series before this chart, so the series outlives the panel. It is
  // detached here while the panel still exists, since members are destroyed only after this body
  // has run.
  ~TMarksChart() { Series.SetParentChart(nullptr); }
  // Lists in rising order the points that have a stored box. The store can hold empty slots for
  // points whose mark was not drawn, so its count alone would not do.
  std::vector<int> Placed() const {
    std::vector<int> v;
    TSeriesMarksPositions* p = Series.GetMarks()->GetPositions();
    for (int i = 0; i < p->Count(); ++i)
      if (p->Get(i)) v.push_back(i);
    return v;
  }
  TChartSeries& Series;
  TLegendPanel Panel;
  TRecordingCanvas* Canvas = nullptr;
};

// Makes a box whose connector has no length: both ends stand at the middle of the bottom edge.
// Box(10, 10, 40, 20) puts them at (30, 30).
TSeriesMarkPosition Box(int L, int T, int W, int H) {
  TSeriesMarkPosition p;
  p.LeftTop = TPoint{L, T};
  p.ArrowTo = TPoint{L + W / 2, T + H};
  p.ArrowFrom = p.ArrowTo;
  p.Width = W;
  p.Height = H;
  return p;
}

TEST(SeriesMarks, ConstructedHiddenWithTheirLook) {
  TChartSeries s;
  TSeriesMarks* m = s.GetMarks();
  EXPECT_FALSE(m->GetVisible());
  EXPECT_EQ(m->GetStyle(), smsLabelOrValue);
  EXPECT_EQ(m->GetColor(), TColor(0xE1FFFF));
  EXPECT_EQ(m->GetRoundSize(), 4);
  EXPECT_EQ(m->GetShapeStyle(), fosRoundRectangle);
  EXPECT_EQ(m->GetTextAlign(), taCenter);
  EXPECT_TRUE(m->GetAutoPosition());
  EXPECT_EQ(m->GetArrowLength(), 8);
  EXPECT_FALSE(m->GetCallout()->GetVisible());
  // The default style would give a text for a point, but hidden marks leave nothing to draw.
  EXPECT_FALSE(s.HasMarksToDraw());
}

TEST(SeriesMarks, ManyPointsDrawEveryFifthMark) {
  TChartSeries s;
  TMarksChart f(s, 1000);
  // The range must be worked out first, because the next line reads both visible indexes.
  s.CalcFirstLastVisibleIndex();
  ASSERT_EQ(s.FLastVisibleIndex - s.FFirstVisibleIndex + 1, 1000);
  EXPECT_EQ(s.GetMarks()->CalcEvery(), 5);
  s.DrawMarks();
  std::vector<int> placed = f.Placed();
  // One box in five of 1000 points gives 200, at 0, 5 and so on up to 995. Skipped points must
  // have no stored box at all.
  ASSERT_EQ(placed.size(), 200u);
  for (int i : placed) EXPECT_EQ(i % 5, 0) << i;

  // With the visible range no longer calculated, the interval set by hand is taken as it is, even
  // for 1000 points.
  s.CalcVisiblePoints = false;
  s.GetMarks()->SetDrawEvery(3);
  EXPECT_EQ(s.GetMarks()->CalcEvery(), 3);
}

TEST(SeriesMarks, BoxStandsCentredOnItsPoint) {
  TChartSeries s;
  TMarksChart f(s, 3);
  s.CalcFirstLastVisibleIndex();
  s.DrawMarks();
  TSeriesMarkPosition* p = s.GetMarks()->GetPositions()->Get(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ArrowFrom, (TPoint{s.CalcXPos(1), s.CalcYPos(1)}));
  EXPECT_EQ(p->LeftTop.X, s.CalcXPos(1) - p->Width / 2);
  // The extra 1 makes the last row of the box the point's own row: a box 20 high on a point at y =
  // 100 starts at 81 and covers rows 81 to 100.
  EXPECT_EQ(p->LeftTop.Y, s.CalcYPos(1) - p->Height + 1);
  EXPECT_GT(p->Width, 0);
  EXPECT_GT(f.Canvas->Count("TextOut("), 0u);
}

// A shown symbol widens the box by the box's height less 4; a symbol pen 2
// or more wide adds its width to both sides, shown or hidden.
TEST(SeriesMarks, ASymbolPenWidensTheBoxWhetherShownOrHidden) {
  TChartSeries s;
  TMarksChart f(s, 3);
  TSeriesMarks* marks = s.GetMarks();
  // Measured before the symbol is first asked for, so it is the size of the text box alone,
  // against which every case below is compared.
  TSeriesMarkPosition plain;
  s.CalculateMarkPosition(marks, "10", 100, 100, plain);
  TSeriesMarksSymbol* symbol = marks->GetSymbol();
  symbol->SetVisible(true);
  symbol->SetTransparent(false);
  const struct {
    bool Shown;
    int Width, Grow;
  } cases[] = {{true, 3, 3}, {false, 3, 3}, {false, 2, 2}, {true, 1, 0}};
  for (const auto& c : cases) {
    symbol->GetPen()->SetVisible(c.Shown);
    symbol->GetPen()->SetWidth(c.Width);
    TSeriesMarkPosition p;
    s.CalculateMarkPosition(marks, "10", 100, 100, p);
    // For a plain box of 30 x 16 and a pen 3 wide, the width is 30 + 16 - 4 + 3 = 45 and the
    // height 16 + 3 = 19. A pen 1 wide adds nothing.
    EXPECT_EQ(p.Width, plain.Width + plain.Height - 4 + c.Grow) << c.Shown << " " << c.Width;
    EXPECT_EQ(p.Height, plain.Height + c.Grow) << c.Shown << " " << c.Width;
  }
}

TEST(SeriesMarks, PointItemTextReplacesTheStyle) {
  TChartSeries s;
  s.AddXY(0, 10);
  s.AddXY(1, 20);
  s.AddXY(2, 30);
  s.GetMarks()->GetItem(1)->GetTextLines()->SetText("A");
  EXPECT_EQ(s.GetMarkText(1), "A");
  EXPECT_EQ(s.GetMarkText(0), "10");
  EXPECT_EQ(s.GetMarkText(2), "30");
  // The line break at the end of an item's text is dropped, so it does not show up as an empty
  // second line.
  s.GetMarks()->GetItem(2)->SetText("B\r\n");
  EXPECT_EQ(s.GetMarkText(2), "B");
  // Clearing the lines gives the point back to the marks' style, which writes the value 20 as the
  // point has no label.
  s.GetMarks()->GetItem(1)->SetTextLines(nullptr);
  EXPECT_EQ(s.GetMarkText(1), "20");
}

// The boxes share rows 10 to 20. A free mark goes down 10 pixels until its top meets the other's
// bottom at 20; a stuck one keeps its top at 10 and AntiOverlap returns false, meaning it is not
// to be drawn.
TEST(SeriesMarks, OverlappingMarkMovesClearOrIsDropped) {
  struct Case {
    const char* name;
    bool stuck;
    bool drawn;
    int top;
  } cases[] = {{"moves below the other", false, true, 20}, {"cannot move", true, false, 10}};
  for (const Case& c : cases) {
    TChartSeries plain;
    TStuckSeries stuck;
    TChartSeries& s = c.stuck ? static_cast<TChartSeries&>(stuck) : plain;
    s.AddXY(0, 1);
    s.AddXY(1, 1);
    TSeriesMarks* m = s.GetMarks();
    // Shadow and frame are hidden so that the expected tops follow from the box sizes alone.
    m->GetShadow()->SetVisible(false);
    m->GetPen()->SetVisible(false);
    *m->GetPositions()->Ensure(0) = Box(0, 0, 40, 20);
    TSeriesMarkPosition p = Box(10, 10, 40, 20);
    EXPECT_EQ(m->AntiOverlap(0, 1, p), c.drawn) << c.name;
    EXPECT_EQ(p.LeftTop.Y, c.top) << c.name;
    // The connector's start belongs to the point, so it stays at 10 + 20 = 30 whether or not the
    // box moves.
    EXPECT_EQ(p.ArrowFrom.Y, 30) << c.name;
  }
}

TEST(SeriesMarks, CustomPositionKeepsTheBox) {
  TChartSeries s;
  TSeriesMarks* m = s.GetMarks();
  for (bool fix : {false, true}) {
    TSeriesMarkPosition user = Box(5, 5, 30, 12);
    user.ArrowFrom = TPoint{1, 1};
    user.ArrowFix = fix;
    // The test never sets Custom itself, yet the stored position must report it after Put.
    // UsePosition then takes over the stored corner but leaves the flag off in the position being
    // drawn.
    m->GetPositions()->Put(0, user);
    TSeriesMarkPosition now = Box(100, 100, 30, 12);
    now.ArrowFrom = TPoint{115, 112};
    m->UsePosition(0, now);
    EXPECT_EQ(now.LeftTop, (TPoint{5, 5}));
    EXPECT_FALSE(now.Custom);
    // ArrowFix keeps the connector's start at the freshly calculated point (115, 112); without it
    // the stored start (1, 1) is used as well.
    EXPECT_EQ(now.ArrowFrom, fix ? (TPoint{115, 112}) : (TPoint{1, 1}));
    EXPECT_TRUE(m->GetPositions()->Get(0)->Custom);
  }
  m->ResetPositions();
  EXPECT_FALSE(m->GetPositions()->ExistCustom());
}

TEST(SeriesMarks, TailFacesThePoint) {
  TChartSeries s;
  TMarksTail* t = s.GetMarks()->GetTail();
  const TRect box{10, 50, 50, 70};
  // Mark below its point: the tail sits on the top edge, centred.
  std::vector<TPoint> p = t->GetPoints(box, TPoint{30, 20}, TPoint{30, 50});
  EXPECT_EQ(t->GetEdge(), tteTop);
  // Four corners and three tail points. Here p[4] to p[6] are the tail, 8 pixels wide at its foot
  // and with its tip 8 above the edge, 50 - 8 = 42.
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[5], (TPoint{30, 42}));
  EXPECT_EQ(p[4], (TPoint{34, 50}));
  EXPECT_EQ(p[6], (TPoint{26, 50}));
  // Mark above its point: bottom edge.
  p = t->GetPoints(box, TPoint{30, 90}, TPoint{30, 70});
  EXPECT_EQ(t->GetEdge(), tteBottom);
  // The tip's index depends on the edge: 5 on the top, 3 on the bottom and 4 on the right.
  EXPECT_EQ(p[3], (TPoint{30, 78}));
  // Placed by hand: far end of the right edge.
  t->SetAutoAlign(false);
  t->SetEdge(tteRight);
  t->SetAlign(ttaFar);
  p = t->GetPoints(box, TPoint{30, 90}, TPoint{30, 70});
  EXPECT_EQ(p[4], (TPoint{58, 66}));
}

TEST(SeriesMarks, ClickedOnlyOnDrawnMarks) {
  TChartSeries s;
  TSeriesMarks* m = s.GetMarks();
  s.CalcVisiblePoints = false;
  m->SetDrawEvery(3);
  // Box i covers x from 10 * i to 10 * i + 25, so neighbours overlap and a click can hit boxes
  // whose marks are not drawn.
  for (int i = 0; i < 10; ++i) *m->GetPositions()->Ensure(i) = Box(i * 10, 0, 25, 10);
  EXPECT_EQ(m->Clicked(42, 5), 3);  // boxes 2, 3 and 4 lie there; 3 is drawn
  EXPECT_EQ(s.IClickedPart, scpMark);
  // Boxes 8 and 9 both cover x = 95, but only 9 is a multiple of 3.
  EXPECT_EQ(m->Clicked(95, 5), 9);
  EXPECT_EQ(m->Clicked(57, 5), -1);  // boxes 4 and 5 only
}

TEST(SeriesMarks, CalloutLengthAndDistanceLiftTheBox) {
  TChartSeries s;
  TMarksCallout* c = s.GetMarks()->GetCallout();
  c->SetLength(8);
  c->SetDistance(2);
  // The box's bottom and the point are at y = 60. The box rises by 8 + 2 = 10, and the connector
  // starts 2 pixels above the point, so it runs from 58 to 50, its full length of 8.
  TSeriesMarkPosition p = Box(10, 50, 20, 10);
  s.GetMarks()->ApplyArrowLength(&p);
  EXPECT_EQ(p.LeftTop.Y, 40);
  EXPECT_EQ(p.ArrowTo.Y, 50);
  EXPECT_EQ(p.ArrowFrom.Y, 58);
  // 8 is the default length, so setting it leaves nothing to write to a stream.
  EXPECT_FALSE(c->IsLengthStored());
}

TEST(SeriesMarks, SolidHeadDrawsNoPointerSquare) {
  struct Case {
    TArrowHeadStyle head;
    bool visible;
    size_t squares;
  } cases[] = {{ahNone, true, 1}, {ahNone, false, 0}, {ahSolid, true, 0}, {ahLine, true, 0}};
  for (const Case& k : cases) {
    TChartSeries s;
    TMarksChart f(s, 2);
    TMarksCallout* c = s.GetMarks()->GetCallout();
    c->SetVisible(k.visible);
    c->SetArrowHead(k.head);
    // Setting up the chart may have logged calls already, and only those of Draw are to be
    // counted.
    f.Canvas->ClearLog();
    c->Draw(clRed, TPoint{100, 100}, TPoint{0, 0}, TPoint{100, 60}, 0, true);
    EXPECT_EQ(f.Canvas->Count("Rectangle("), k.squares) << k.head;
    if (k.head == ahNone) {
      // Checked for the hidden callout too: hiding it takes away the square but not the connector.
      EXPECT_EQ(f.Canvas->Count("LineTo("), 2u);
    }
  }
}

TEST(SeriesMarks, CalloutPointEndIsThePointersShape) {
  TChartSeries s;
  TMarksChart f(s, 2);
  TMarksCallout* c = s.GetMarks()->GetCallout();
  // The callout is itself a series pointer, so its point end takes the pointer's styles: psCircle
  // gives one ellipse instead of the rectangle.
  TSeriesPointer* pointer = c;
  EXPECT_FALSE(pointer->GetDraw3D());
  EXPECT_TRUE(pointer->GetInflateMargins());
  EXPECT_EQ(pointer->GetStyle(), psRectangle);
  EXPECT_EQ(pointer->GetBrush()->GetColor(), TColor(0));
  c->SetVisible(true);
  c->SetStyle(psCircle);
  f.Canvas->ClearLog();
  c->Draw(clRed, TPoint{100, 100}, TPoint{0, 0}, TPoint{100, 60}, 0, false);
  EXPECT_EQ(f.Canvas->Count("Rectangle("), 0u);
  EXPECT_EQ(f.Canvas->Count("Ellipse("), 1u);
}

TEST(SeriesMarks, StreamWithTheirPointBoxCount) {
  // The class has to be found by its name.
  EXPECT_EQ(PlotGetClass("TSeriesMarks"), TSeriesMarks::Class());
  TChartSeries source;
  source.AddXY(0, 1);
  source.AddXY(1, 2);
  TSeriesMarks* m = source.GetMarks();
  m->SetVisible(true);
  m->SetStyle(smsValue);
  m->SetDrawEvery(2);
  m->GetItem(1)->GetTextLines()->SetText("A");
  m->GetItem(1)->SetColor(clWhite);  // the class default, but not the marks' colour
  m->SetTextAlign(taLeftJustify);
  m->SetRoundSize(9);
  m->GetCallout()->SetLength(12);
  m->GetTail()->SetVisible(true);
  TMemoryStream binary;
  {
    TWriter w(&binary);
    w.WriteRootComponent(&source);
  }
  // Writing left the position at the end of the data, and reading has to begin at the start.
  binary.SetPosition(0);
  TChartSeries copy;
  {
    TReader r(&binary);
    r.ReadRootComponent(&copy);
  }
  TSeriesMarks* c = copy.GetMarks();
  EXPECT_TRUE(c->GetVisible());
  EXPECT_EQ(c->GetStyle(), smsValue);
  EXPECT_EQ(c->GetDrawEvery(), 2);
  EXPECT_EQ(c->GetTextAlign(), taLeftJustify);
  EXPECT_EQ(c->GetRoundSize(), 9);
  ASSERT_TRUE(c->HasCallout());
  EXPECT_EQ(c->GetArrowLength(), 12);
  ASSERT_TRUE(c->HasTail());
  EXPECT_TRUE(c->GetTail()->GetVisible());
  // The source never asked for a symbol, so reading must not create one either.
  EXPECT_FALSE(c->HasSymbol());
  // Only item 1 was set, but the items are kept by point index, so slot 0 counts as well.
  ASSERT_EQ(c->GetItems()->Count(), 2);
  EXPECT_EQ(c->GetItem(1)->GetText(), "A");
  EXPECT_EQ(c->GetItem(1)->GetColor(), clWhite);
  // Item 0 was given no colour and shows that of the marks, while item 1 must keep its white
  // although that equals the class default.
  EXPECT_EQ(c->GetItem(0)->GetColor(), TColor(0xE1FFFF));
  copy.Clear();  // boxes read from a stream stay
  EXPECT_EQ(c->GetItems()->Count(), 2);
}

// ---------------- texts ----------------

TEST(SeriesMarkTexts, Percentages) {
  const TPointLocale point;
  TChartSeries s;
  s.AddXY(0, 100);
  s.AddXY(1, 300);
  EXPECT_EQ(s.MarkPercent(0, false), "25 %");
  EXPECT_EQ(s.MarkPercent(0, true), "25 % of 400");
  s.GetMarks()->SetMultiLine(true);
  // In multi-line marks a carriage return stands where the space would be.
  EXPECT_EQ(s.MarkPercent(1, true), "75 %\rof 400");
  TChartSeries zeros;
  zeros.AddXY(0, 0);
  zeros.AddXY(1, 0);
  // All values are zero, so the total is too; the share is given as 100 % instead of being divided
  // by zero.
  EXPECT_EQ(zeros.MarkPercent(1, false), "100 %");
}

// The total is 0 + 50 + 1234.5 = 1284.5, so point 1 has 50 / 1284.5, or 3.89 %. An empty label
// leaves no stray separator: smsLabelValue gives just the value for point 2.
TEST(SeriesMarkTexts, Styles) {
  const TPointLocale point;
  TChartSeries s;
  s.AddXY(1, 0, "");
  s.AddXY(2, 50, "B");
  s.AddXY(3, 1234.5, "");
  struct Case {
    TSeriesMarksStyle style;
    bool multi;
    int index;
    std::string text;
  } cases[] = {
      {smsValue, false, 2, "1,234.5"},
      {smsLabel, false, 1, "B"},
      {smsLabelValue, false, 2, "1,234.5"},
      {smsLabelValue, true, 1, "B\r50"},
      {smsLabelOrValue, false, 1, "B"},
      {smsLabelOrValue, false, 0, "0"},
      {smsPercentRelative, false, 0, "100 %"},
      {smsPercentRelative, false, 1, "0 %"},
      {smsXValue, false, 1, "2"},
      {smsXY, false, 2, "3 1,234.5"},
      {smsPointIndex, false, 2, "2"},
      {smsLabelPercent, false, 1, "B 3.89 %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.GetMarkTextStyle(c.multi, c.index, c.style), c.text) << c.style << " " << c.index;
  // Relative percentages are taken from the first point: 50 of 200 is 25 %. Above, the first value
  // is 0, which gives 100 % for that point itself and 0 % for the next.
  TChartSeries r;
  r.AddXY(0, 200);
  r.AddXY(1, 50);
  EXPECT_EQ(r.GetMarkTextStyle(false, 1, smsPercentRelative), "25 %");
}

TEST(SeriesMarkTexts, EventHasTheLastWord) {
  TChartSeries s;
  s.AddXY(0, 7);
  // The handler gets the finished text by reference, so it can wrap or replace it.
  s.OnGetMarkText = [](TChartSeries*, int, std::string& t) { t = "<" + t + ">"; };
  EXPECT_EQ(s.GetMarkText(0), "<7>");
}

TEST(SeriesMarkTexts, LegendStrings) {
  const TPointLocale point;
  TChartSeries s;
  s.AddXY(5, 12, "Label");
  s.AddXY(6, 36, "");
  // The columns of a legend row are joined by the character with code 6. A point without a label
  // drops both the column and the separator, as the row "36" shows.
  const std::string sep(1, char(6));
  EXPECT_EQ(s.LegendString(0, ltsRightValue), "Label" + sep + "12");
  EXPECT_EQ(s.LegendString(1, ltsRightValue), "36");
  EXPECT_EQ(s.LegendString(0, ltsLeftValue), "12" + sep + "Label");
  EXPECT_EQ(s.LegendString(0, ltsPlain), "Label");
  EXPECT_EQ(s.LegendString(0, ltsPercent), "25 %");
  EXPECT_EQ(s.LegendString(0, ltsXAndValueAndText), "5" + sep + "12" + sep + "Label");
}

// Under a German locale marks and legend rows write their numbers as a
// German reader reads them: digit groups by ".", a decimal comma.
TEST(SeriesMarkTexts, NumbersFollowTheLocale) {
  const TCommaLocale german;
  // Stops the test at once if the German locale could not be set, since the texts below would then
  // all fail for the wrong reason.
  ASSERT_TRUE(german.Active());
  TChartSeries s;
  s.AddXY(1, 0, "");
  s.AddXY(2, 50, "B");
  s.AddXY(3, 1234.5, "");
  const std::string sep(1, char(6));
  EXPECT_EQ(s.GetMarkTextStyle(false, 2, smsValue), "1.234,5");
  EXPECT_EQ(s.GetMarkTextStyle(false, 2, smsXY), "3 1.234,5");
  EXPECT_EQ(s.GetMarkTextStyle(false, 1, smsLabelPercent), "B 3,89 %");
  // The total is written by the locale's rules as well as the percentage.
  EXPECT_EQ(s.MarkPercent(1, true), "3,89 % of 1.284,5");
  EXPECT_EQ(s.LegendString(2, ltsRightValue), "1.234,5");
  EXPECT_EQ(s.LegendString(1, ltsRightPercent), "B" + sep + "3,89 %");
}

TEST(SeriesMarkTexts, NamesAndTitles) {
  TTestAxisPanel panel;
  TChartSeries a, b;
  a.SetParentChart(&panel);
  b.SetParentChart(&panel);
  // Series without a name are numbered from 1 by their place in the chart.
  EXPECT_EQ(SeriesNameOrIndex(&a), "Series1");
  EXPECT_EQ(SeriesNameOrIndex(&b), "Series2");
  EXPECT_EQ(SeriesTitleOrName(&a, false), "Series1");
  b.SetTitle("RPM\r\nof motor");
  // Asked for a single line, the title has its line break turned into one space; otherwise it is
  // returned unchanged.
  EXPECT_EQ(SeriesTitleOrName(&b, true), "RPM of motor");
  EXPECT_EQ(SeriesTitleOrName(&b, false), "RPM\r\nof motor");
  TStringList items;
  FillSeriesItems(&items, {&a, &b}, true);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Get(1), "RPM of motor");
  a.SetParentChart(nullptr);
  b.SetParentChart(nullptr);
}

TEST(SeriesMarkTexts, NullLegendRowDrawsNoSymbol) {
  TChartSeries s;
  TMarksChart f(s, 2);
  // The chart already has points 0 and 1, so the null point is number 2.
  s.AddNull();
  s.DrawLegend(2, TRect{0, 0, 10, 10});
  EXPECT_EQ(f.Panel.Symbols, 0);
  s.DrawLegend(1, TRect{0, 0, 10, 10});
  // An index of -1 names no point, so there is no null to check and the symbol is drawn. With the
  // row of point 1 that makes two.
  s.DrawLegend(-1, TRect{0, 0, 10, 10});
  EXPECT_EQ(f.Panel.Symbols, 2);
}

}  // namespace
