// Marks of a pie: placed outside the slice along its middle angle or inside
// it, empty slices, legs, rotation, and tails that face the slice.

#include <gtest/gtest.h>

#include <numbers>

#include "chart/Callout.h"
#include "chart/ChartSeriesTypes.h"
#include "pie_fixture.h"

namespace {

// Paints small pies and reads back the mark positions that the paint stored, then checks them
// against the circle's centre and radii. Tests that need the circle as it was during drawing
// capture it in the PaintPies callback, before the restore step runs. The rules for text angle and
// tail edge are checked without any chart, by calling their functions with tables of angles. The
// three slice colours leave red free, so a test can give it to the arrow and look for it on the
// canvas.
TPieSeries& MarkedPie(TSeriesChart& F, std::initializer_list<double> Values) {
  auto& p = PlainPie(F, Values, {clBlue, clGreen, clNavy});
  p.GetMarks()->SetVisible(true);
  return p;
}

// Positions are filled in by painting, so call this after PaintPies. The result is null for a
// slice that got no mark.
TSeriesMarkPosition* MarkAt(TPieSeries& P, int Index) {
  return P.GetMarks()->GetPositions()->Get(Index);
}

TEST(PieMarks, SingleFullSliceHasItsMarkAtTheRight) {
  TSeriesChart f(300, 200);
  auto& p = MarkedPie(f, {5});
  int cx = 0, cy = 0, rx = 0;
  PaintPies(f, [&](TPieSeries& s) {
    cx = s.GetCircleXCenter();
    cy = s.GetCircleYCenter();
    rx = s.GetXRadius();
  });
  TSeriesMarkPosition* m = MarkAt(p, 0);
  ASSERT_NE(m, nullptr);
  // The lone slice runs from 0 to 360 degrees, so its plain middle would be 180, on the left. The
  // mark is expected at angle 0 instead.
  EXPECT_EQ(m->ArrowFrom, Point(cx + rx, cy));
  EXPECT_EQ(m->ArrowTo, Point(cx + rx + 8, cy));
  EXPECT_EQ(m->LeftTop.X, cx + rx + 8);
}

TEST(PieMarks, ZeroSliceHasAMarkOnlyWhenAskedFor) {
  for (bool empty : {false, true}) {
    // A new chart for each pass, so no mark position is left over from the one before.
    TSeriesChart f(300, 200);
    auto& p = MarkedPie(f, {1, 0, 1});
    p.GetPieMarks()->SetEmptySlice(empty);
    PaintPies(f);
    EXPECT_NE(MarkAt(p, 0), nullptr);
    EXPECT_EQ(MarkAt(p, 1) != nullptr, empty);
  }
}

TEST(PieMarks, InsideSliceCentresTheMarkAndHidesTheArrowMeanwhile) {
  for (bool inside : {false, true}) {
    TSeriesChart f(300, 200);
    auto& p = MarkedPie(f, {1, 1});
    // No slice is red, so any red pixel must come from the arrow.
    p.GetMarks()->GetArrow()->SetColor(clRed);
    p.GetPieMarks()->SetInsideSlice(inside);
    int cx = 0, cy = 0, ry = 0;
    PaintPies(f, [&](TPieSeries& s) {
      cx = s.GetCircleXCenter();
      cy = s.GetCircleYCenter();
      ry = s.GetYRadius();
    });
    // The setting reads as visible after both passes, although with the mark inside the slice no
    // arrow pixel was drawn: it is hidden only while painting.
    EXPECT_TRUE(p.GetMarks()->GetArrow()->GetVisible());
    EXPECT_EQ(f.CountColor(clRed) > 0, !inside);
    TSeriesMarkPosition* m = MarkAt(p, 0);  // the slice from 0 to 180 degrees
    ASSERT_NE(m, nullptr);
    if (!inside) continue;
    EXPECT_EQ(m->LeftTop.X + m->Width / 2, cx);
    // The middle of this slice is 90 degrees, straight up, and the mark sits at half the radius:
    // same X as the centre, ry / 2 above it.
    EXPECT_EQ(m->LeftTop.Y + m->Height / 2, cy - ry / 2);
  }
}

TEST(PieMarks, LegBendsTheArrowBeforeTheMark) {
  TSeriesChart f(400, 300);
  auto& p = MarkedPie(f, {1, 3});  // the first slice's middle at 45 degrees
  p.GetMarks()->GetCallout()->SetLength(30);
  p.GetPieMarks()->SetLegSize(10);
  PaintPies(f);
  TSeriesMarkPosition* m = MarkAt(p, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->HasMid);
  // The leg is the arrow's last stretch: it runs level for 10 pixels from the bend to the mark's
  // left edge.
  EXPECT_EQ(m->MidPoint.Y, m->ArrowTo.Y);
  EXPECT_EQ(m->ArrowTo.X - m->MidPoint.X, 10);
  EXPECT_EQ(m->LeftTop.X, m->ArrowTo.X);

  p.GetPieMarks()->SetLegSize(0);
  // Painting the same chart again must also clear the bend that the first paint stored.
  PaintPies(f);
  EXPECT_FALSE(MarkAt(p, 0)->HasMid);
}

TEST(PieMarks, RotatedTextIsNeverUpsideDown) {
  struct Case {
    double Angle;
    int Rotation;
    TRotateStyle Style;
    int Expected;
  };
  // Text that would read upside down is turned by 180 degrees: radial text at 180 becomes 360 and
  // at 90 becomes 270, while 45 stays. The rotation is added to the angle first, so 45 and 30 give
  // 75.
  const Case cases[] = {
      {std::numbers::pi, 0, rsRadial, 360},        {0, 0, rsRadial, 0},
      {std::numbers::pi / 4, 0, rsRadial, 45},     {std::numbers::pi / 2, 0, rsRadial, 270},
      {3 * std::numbers::pi / 2, 0, rsRadial, 90}, {0, 0, rsTangencial, 270},
      {std::numbers::pi / 4, 30, rsRadial, 75},    {std::numbers::pi / 2, 0, rsTangencial, 360},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PieMarkTextAngle(c.Angle, c.Rotation, c.Style), c.Expected)
        << c.Angle << " " << c.Rotation << " " << int(c.Style);
}

TEST(PieMarks, TailEdgeAndEndFollowTheQuadrant) {
  struct Case {
    double Degrees;
    TTailEdge Edge;
    TTailAlign Align;
    TPoint End;  // of a callout from (100, 100) with margin 2
  };
  // Each quadrant has two angles, one on either side of its diagonal, because the facing edge
  // changes there: 20 degrees gives the left edge and 60 the bottom one.
  const Case cases[] = {
      {20, tteLeft, ttaFar, {102, 98}},    {60, tteBottom, ttaNear, {102, 98}},
      {100, tteBottom, ttaFar, {98, 98}},  {150, tteRight, ttaFar, {98, 98}},
      {200, tteRight, ttaNear, {98, 102}}, {250, tteTop, ttaFar, {98, 102}},
      {300, tteTop, ttaNear, {102, 102}},  {330, tteLeft, ttaNear, {102, 102}},
  };
  for (const Case& c : cases) {
    // The alignment is passed in to be overwritten. It starts as ttaCenter, which no case expects,
    // so an untouched value would fail.
    TTailAlign align = ttaCenter;
    const TTailEdge edge = PieMarkQuadrant(align, c.Degrees * std::numbers::pi / 180, 0);
    EXPECT_EQ(edge, c.Edge) << c.Degrees;
    EXPECT_EQ(align, c.Align) << c.Degrees;
    // The end moves by the margin on both axes, away from the pie. Screen Y grows downwards, so at
    // 20 degrees (100, 100) becomes (102, 98).
    EXPECT_EQ(PieTailEnd(100, 100, 2, edge, align), c.End) << c.Degrees;
  }
  TTailAlign align = ttaCenter;
  EXPECT_EQ(PieMarkQuadrant(align, std::numbers::pi / 3, 360), tteBottom);  // 420 degrees is 60
}

TEST(PieMarks, AutomaticTailKeepsTheLastEdgeAndGivesTheAlignmentBack) {
  TSeriesChart f(400, 300);
  auto& p = MarkedPie(f, {1, 1});
  p.SetRotationAngle(150);  // the last slice's middle at 270 + 150 = 60 degrees
  TMarksTail* tail = p.GetMarks()->GetTail();
  tail->SetVisible(true);
  tail->SetAlign(ttaCenter);
  PaintPies(f);
  EXPECT_EQ(tail->GetEdge(), tteBottom);
  // At 60 degrees the automatic choice is ttaNear, as in the table above, so finding ttaCenter
  // again shows that the alignment was put back after the paint. The edge is not put back.
  EXPECT_EQ(tail->GetAlign(), ttaCenter);
  EXPECT_TRUE(tail->GetCustomPoint());
  EXPECT_FALSE(p.FAutoMarkPointer);
}

}  // namespace
