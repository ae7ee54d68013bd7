// The line, point and area series' settings: fixed settings after copying,
// stacking shared across series, origins and ranges, per-point pointers,
// margins, smoothing and the published properties.

#include <gtest/gtest.h>

#include <memory>

#include "chart/SeriesMarks.h"
#include "chart/SmoothingFunction.h"
#include "platform/rtl/SysUtils.h"
#include "series_fixture.h"

namespace {

TEST(CustomSeries, PointSeriesKeepsItsFixedSettingsAfterAssign) {
  TSeriesChart f;
  auto& point = f.Add<TPointSeries>({1, 10});
  auto& line = f.Add<TLineSeries>({1, 10});
  EXPECT_TRUE(point.GetPointer()->GetVisible());
  EXPECT_FALSE(point.GetDrawLine());
  EXPECT_FALSE(point.GetClickableLine());
  // Stairs make the source differ from a fresh line. Its visible line and hidden pointer must
  // still not come across in Assign.
  line.SetStairs(true);
  point.Assign(&line);
  EXPECT_TRUE(point.GetPointer()->GetVisible());
  EXPECT_FALSE(point.GetDrawLine());
  EXPECT_FALSE(point.GetDrawArea());
  EXPECT_FALSE(point.GetClickableLine());

  // A line series copied from a point series hides its pointer again.
  point.SetClickTolerance(3);
  line.Assign(&point);
  EXPECT_FALSE(line.GetPointer()->GetVisible());
  EXPECT_TRUE(line.GetDrawLine());
  EXPECT_EQ(line.GetClickTolerance(), 3);
}

TEST(CustomSeries, AreaAssignFromANonSeriesIsAnInvalidCast) {
  TAreaSeries area;
  TPlotPen pen;
  // A pen is a valid argument for the compiler, so the mismatch only shows at run time, as an
  // exception.
  EXPECT_THROW(area.Assign(&pen), EInvalidCast);
}

TEST(CustomSeries, StackedReachesEverySeriesOfTheClass) {
  TSeriesChart f;
  auto& a = f.Add<TLineSeries>();
  auto& b = f.Add<TLineSeries>();
  auto& c = f.Add<TLineSeries>();
  auto& point = f.Add<TPointSeries>();
  // Stacking is set on the middle series, so the change has to travel both to the one before it
  // and to the one after. The point series is of another class and keeps its own setting.
  b.SetStacked(cssStack);
  EXPECT_EQ(a.GetStacked(), cssStack);
  EXPECT_EQ(b.GetStacked(), cssStack);
  EXPECT_EQ(c.GetStacked(), cssStack);
  EXPECT_EQ(point.GetStacked(), cssNone);

  auto& area = f.Add<TAreaSeries>();
  // MultiArea and Stacked are two views of one setting for areas: maStacked reads back as
  // cssStack, and a stacking with no area counterpart, such as cssOverlap, reads back as maNone.
  area.SetMultiArea(maStacked);
  EXPECT_EQ(area.GetStacked(), cssStack);
  EXPECT_EQ(area.GetMultiArea(), maStacked);
  area.SetStacked(cssOverlap);
  EXPECT_EQ(area.GetMultiArea(), maNone);
}

TEST(CustomSeries, StackedPositionsAndRanges) {
  TSeriesChart f;
  auto& a = f.Add<TAreaSeries>({1, 20, 2, 30});
  auto& b = f.Add<TAreaSeries>({1, 10, 2, 50});
  a.SetMultiArea(maStacked);
  // With false, PointOrigin adds up the series below, here a's 30. With true, it gives the whole
  // stack at that point, 30 + 50 = 80.
  EXPECT_DOUBLE_EQ(b.PointOrigin(1, false), 30);
  EXPECT_DOUBLE_EQ(b.PointOrigin(1, true), 80);
  // At point 0 the second area starts on a's 20 and ends at 20 + 10 = 30, so its origin and its
  // position are both stacked.
  EXPECT_EQ(b.CalcYPos(0), f.Panel.GetLeftAxis()->CalcYPosValue(30));
  EXPECT_EQ(b.GetOriginPos(0), f.Panel.GetLeftAxis()->CalcYPosValue(20));
  // The axis range has to hold the stacked top, so b reports 80 rather than its own 50, while a,
  // at the bottom, keeps 30.
  EXPECT_DOUBLE_EQ(b.MaxYValue(), 80);
  EXPECT_DOUBLE_EQ(a.MaxYValue(), 30);

  a.SetMultiArea(maStacked100);
  // At point 1 the total of 80 becomes 100 %, so a reaches 37.5 and b, the last in the stack, ends
  // exactly at 100.
  EXPECT_DOUBLE_EQ(b.MaxYValue(), 100);
  EXPECT_EQ(b.CalcYPos(1), f.Panel.GetLeftAxis()->CalcYPosValue(100));
  EXPECT_EQ(a.CalcYPos(1), f.Panel.GetLeftAxis()->CalcYPosValue(30 * 100.0 / 80));

  // Another stack group does not stack on the first.
  b.SetStackGroup(1);
  EXPECT_DOUBLE_EQ(b.PointOrigin(1, false), 0);
}

// In a 3D chart stacked series share one depth row inside the chart's depth,
// whichever way the depth axis runs; an unstacked series keeps a row of its
// own, and the first series in the list sits at the back.
TEST(CustomSeries, StackedSeriesShareOneDepthRowInsideTheChart) {
  for (const bool inverted : {false, true}) {
    for (const bool withPoints : {false, true}) {
      SCOPED_TRACE(std::string(inverted ? "inverted" : "normal") + " depth axis" +
                   (withPoints ? ", point series after" : ""));
      TSeriesChart f;
      f.Panel.SetView3D(true);
      f.Panel.GetView3DOptions()->SetOrthogonal(true);
      f.Panel.GetDepthAxis()->SetInverted(inverted);
      auto& a = f.Add<TLineSeries>({1, 10, 2, 20});
      auto& b = f.Add<TLineSeries>({1, 15, 2, 25});
      // The second line is already in the chart, so this one call stacks both.
      a.SetStacked(cssStack);
      TPointSeries* p = withPoints ? &f.Add<TPointSeries>({1, 30}) : nullptr;
      // The whole panel is drawn here because it hands out the depth rows and sets the chart's
      // depth. The fixture's own Draw handles one series only.
      f.Panel.Draw();
      EXPECT_EQ(a.GetZOrder(), b.GetZOrder());
      // Rows count from 0: the stacked pair takes one, and the point series, when present, adds a
      // second.
      EXPECT_EQ(f.Panel.GetMaxZOrder(), withPoints ? 1 : 0);
      const int rows = f.Panel.GetMaxZOrder() + 1;
      EXPECT_EQ(f.Panel.Width3D, rows * f.Panel.FSeriesWidth3D);
      for (TCustomSeries* s : {static_cast<TCustomSeries*>(&a), static_cast<TCustomSeries*>(&b),
                               static_cast<TCustomSeries*>(p)}) {
        // Without the point series the last entry of the list is null.
        if (s == nullptr) continue;
        EXPECT_GE(s->GetZOrder(), 0);
        EXPECT_LT(s->GetZOrder(), rows);
        EXPECT_GE(s->StartZ, 0);
        // A series with a row beyond the last would end deeper than the chart, which Width3D,
        // being rows times the depth of one series, does not allow.
        EXPECT_LE(s->EndZ, f.Panel.Width3D);
      }
      if (p) {
        EXPECT_NE(p->GetZOrder(), a.GetZOrder());
        // On a normal depth axis the highest row is at the back, so the first series gets row 1 of
        // 2. Inverting the axis turns the numbering round and it gets 0.
        EXPECT_EQ(a.GetZOrder(), inverted ? 0 : 1) << "the first series sits at the back";
      }
    }
  }
}

TEST(CustomSeries, Stack100OfZerosSitsAtTheAxisEnd) {
  TSeriesChart f;
  auto& a = f.Add<TLineSeries>({1, 0});
  auto& b = f.Add<TLineSeries>({1, 0});
  a.SetStacked(cssStack100);
  // A total of zero leaves no share to compute, 0 of 0, so both series go to the end position of
  // the axis instead of dividing by it.
  EXPECT_EQ(b.CalcYPos(0), f.Panel.GetLeftAxis()->IEndPos);
  EXPECT_EQ(a.CalcYPos(0), f.Panel.GetLeftAxis()->IEndPos);
}

TEST(CustomSeries, OriginFollowsAxisAndYOrigin) {
  TSeriesChart f;
  auto& area = f.Add<TAreaSeries>({1, 40, 2, 60});
  EXPECT_EQ(area.GetOriginPos(0), 130);  // bottom of the plot
  f.Panel.GetLeftAxis()->SetInverted(true);
  // The axes are placed again after each change of direction, so that the positions read below
  // follow it.
  f.Place(TRect{20, 10, 180, 130});
  EXPECT_EQ(area.GetOriginPos(0), 10);
  f.Panel.GetLeftAxis()->SetInverted(false);
  f.Place(TRect{20, 10, 180, 130});
  area.SetUseYOrigin(true);
  area.SetYOrigin(50);
  // Value 50 lies at 130 - 50 * 1.2 = 70.
  EXPECT_EQ(area.GetOriginPos(0), 70);
  area.SetYOrigin(-10);
  // The origin counts towards the range: an origin below the data pulls the minimum down to -10,
  // and the maximum stays with the data at 60.
  EXPECT_DOUBLE_EQ(area.MinYValue(), -10);
  EXPECT_DOUBLE_EQ(area.MaxYValue(), 60);

  auto& horiz = f.Add<THorizAreaSeries>({40, 1, 60, 2});
  EXPECT_EQ(horiz.GetOriginPos(0), 20);  // left of the plot
}

TEST(CustomSeries, PerPointPointersAreMadeFromTheSeriesPointer) {
  TSeriesChart f;
  auto& s = f.Add<TPointSeries>({0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7});
  TSeriesPointerItems* p = s.GetPointer();
  p->SetStyle(psDiamond);
  EXPECT_EQ(p->Count(), 0);
  // Get creates the entry it is asked for. Asking for index 5 makes the list six long, with only
  // that one filled, and the new pointer starts with the series' diamond style.
  TSeriesPointer* five = p->Get(5);
  EXPECT_EQ(p->Count(), 6);
  EXPECT_EQ(five->GetStyle(), psDiamond);
  // InternalGet creates nothing: for an empty entry it returns the series' own pointer, so looking
  // up a point's style does not grow the list.
  EXPECT_EQ(p->InternalGet(3), p);  // entries 0..4 stay empty
  EXPECT_EQ(p->InternalGet(5), five);

  p->Get(2)->SetStyle(psStar);
  p->Get(3)->SetStyle(psCross);
  // Deleting a point removes its pointer too and moves the later ones down: the cross goes from 3
  // to 2 and the pointer made for 5 is now at 4, still the same object.
  s.Delete(2);
  EXPECT_EQ(p->Count(), 5);
  EXPECT_EQ(p->InternalGet(2)->GetStyle(), psCross);
  EXPECT_EQ(p->InternalGet(4), five);

  // Putting null empties the entry but keeps its place, so the count stays 5 and the point falls
  // back to the series' pointer.
  p->Put(4, nullptr);
  EXPECT_EQ(p->InternalGet(4), p);
  p->Put(9, nullptr);  // beyond the list: nothing
  EXPECT_EQ(p->Count(), 5);
  // An index past the end is ignored here as well.
  p->Delete(7);
  EXPECT_EQ(p->Count(), 5);
  p->Clear();
  EXPECT_EQ(p->Count(), 0);
}

TEST(CustomSeries, MarginsForPointerAndPens) {
  TSeriesChart f;
  auto& line = f.Add<TLineSeries>({1, 10, 2, 20});
  // A 1-pixel pen needs no margin. The wider unstepped cases fit half the width rounded to even,
  // plus one: 1 + 1 = 2 for width 2, and 2 + 1 = 3 for width 5.
  const struct {
    int Width;
    bool Stairs;
    int Expected;
  } cases[] = {{1, false, 0}, {2, false, 2}, {5, false, 3}, {3, true, 3}};  // 2.5 rounds to 2
  for (const auto& c : cases) {
    line.GetLinePen()->SetWidth(c.Width);
    line.SetStairs(c.Stairs);
    // The margins are passed by reference, so they start at zero for each case and cannot carry
    // over the last one's result.
    int l = 0, r = 0, t = 0, b = 0;
    line.CalcHorizMargins(l, r);
    line.CalcVerticalMargins(t, b);
    EXPECT_EQ(l, c.Expected) << c.Width;
    EXPECT_EQ(b, c.Expected) << c.Width;
  }
  line.GetPointer()->SetVisible(true);
  // The line goes back to a pen that needs no margin of its own, so the 5 below comes from the
  // pointer alone.
  line.GetLinePen()->SetWidth(1);
  line.SetStairs(false);
  int l = 0, r = 0;
  line.CalcHorizMargins(l, r);
  EXPECT_EQ(l, 5);  // half size 4 and a 1-pixel pen
}

TEST(CustomSeries, MarksPlacementAndMargins) {
  TSeriesChart f;
  auto& line = f.Add<TLineSeries>({1, 10, 2, 20});
  TSeriesMarks* marks = line.GetMarks();
  marks->GetCallout()->SetDistance(2);
  int t = 0, b = 0;
  line.CalcVerticalMargins(t, b);
  EXPECT_EQ(t, 0);  // hidden marks need no room
  marks->SetVisible(true);
  line.CalcVerticalMargins(t, b);
  EXPECT_EQ(t, 10);  // length 8 and distance 2

  // A vertical series' box stands above its point at the series' front depth.
  line.StartZ = 5;
  TSeriesMarkPosition p;
  p.ArrowFrom = p.ArrowTo = TPoint{60, 80};
  p.LeftTop = TPoint{50, 70};
  p.Width = 20;
  p.Height = 10;
  // DrawMark changes the position it is given. The box and the arrow's box end rise by 10, callout
  // length plus distance, while the arrow's start rises by the distance of 2 only, from 80 to 78.
  line.DrawMark(0, "10", p);
  EXPECT_EQ(marks->GetZPosition(), 5);
  EXPECT_EQ(p.LeftTop.Y, 60);
  EXPECT_EQ(p.ArrowTo.Y, 70);
  EXPECT_EQ(p.ArrowFrom.Y, 78);

  // A horizontal series' box stands beside its point, away from the origin.
  auto& horiz = f.Add<THorizLineSeries>({5, 1, 6, 2});
  TSeriesMarks* hm = horiz.GetMarks();
  hm->SetVisible(true);
  hm->GetCallout()->SetDistance(2);
  const int origin = horiz.GetOriginPos(0);
  // The point is placed to the right of the origin, so the mark has to move further right.
  TSeriesMarkPosition h;
  h.ArrowFrom = h.ArrowTo = TPoint{origin + 40, 50};
  h.LeftTop = TPoint{origin + 30, 40};
  h.Width = 20;
  h.Height = 10;
  horiz.DrawMark(0, "5", h);
  // The first 10 is half the box's width, which puts its left edge on the point, and the second is
  // the callout's length and distance. Vertically the box is centred on the point, so its top goes
  // from 40 to 45.
  EXPECT_EQ(h.LeftTop.X, origin + 30 + 10 + 10);
  EXPECT_EQ(h.LeftTop.Y, 45);
  EXPECT_EQ(h.ArrowTo.X, origin + 50);
  EXPECT_EQ(h.ArrowFrom.X, origin + 42);
  int l = 0, r = 0;
  horiz.CalcHorizMargins(l, r);
  EXPECT_EQ(r, horiz.MaxMarkWidth());

  auto& area = f.Add<THorizAreaSeries>({5, 1, 6, 2});
  area.GetMarks()->GetCallout()->SetDistance(2);
  TSeriesMarkPosition a;
  // The arrow's start is given a y of 52, unlike its end at 50, so the result shows that the
  // horizontal area levels both ends.
  a.ArrowFrom = TPoint{100, 52};
  a.ArrowTo = TPoint{100, 50};
  a.LeftTop = TPoint{90, 40};
  a.Width = 20;
  a.Height = 10;
  area.DrawMark(0, "5", a);
  EXPECT_EQ(a.LeftTop, (TPoint{110, 45}));
  EXPECT_EQ(a.ArrowTo, (TPoint{110, 50}));
  EXPECT_EQ(a.ArrowFrom, (TPoint{102, 50}));

  // The "Marks" entry of each sub-gallery shows the marks.
  for (auto [index, make] :
       {std::pair<int, TChartSeries* (*)()>{6, []() -> TChartSeries* { return new TLineSeries; }},
        {2, []() -> TChartSeries* { return new TPointSeries; }},
        {2, []() -> TChartSeries* { return new TAreaSeries; }}}) {
    // Source and target are separate objects, so the visible marks can only come from
    // SetSubGallery.
    std::unique_ptr<TChartSeries> source(make()), target(make());
    std::vector<std::string> names;
    // A sub-gallery entry is known by its position in this list of names, so adding or moving an
    // entry changes the index that SetSubGallery must answer to.
    source->CreateSubGallery([&](const std::string& N) { names.push_back(N); });
    ASSERT_GT(names.size(), size_t(index));
    EXPECT_EQ(names[index], "Marks");
    source->SetSubGallery(target.get(), index);
    EXPECT_TRUE(target->GetMarks()->GetVisible()) << names[0];
  }
}

// A point series' marks stand on their points: no callout length, only the
// distance, above the point and in the margin.
TEST(CustomSeries, PointSeriesMarksStandOnTheirPoints) {
  TSeriesChart f;
  auto& point = f.Add<TPointSeries>({1, 10, 2, 20});
  TSeriesMarks* marks = point.GetMarks();
  marks->SetVisible(true);
  marks->GetCallout()->SetDistance(2);
  // The zero is this class' default and therefore is not stored. Setting 8 further down makes it
  // differ, and only then is it stored.
  EXPECT_EQ(marks->GetArrowLength(), 0);
  EXPECT_FALSE(marks->GetCallout()->IsLengthStored());
  // A visible pointer would add its own size to the margin and hide the 2 pixels of the marks.
  point.GetPointer()->SetVisible(false);  // its margins alone
  int t = 0, b = 0;
  point.CalcVerticalMargins(t, b);
  EXPECT_EQ(t, 2);
  TSeriesMarkPosition p;
  p.ArrowFrom = p.ArrowTo = TPoint{60, 80};
  p.LeftTop = TPoint{50, 70};
  p.Width = 20;
  p.Height = 10;
  point.DrawMark(0, "10", p);
  EXPECT_EQ(p.ArrowTo.Y, 78) << "the box's arrow end is the distance above the point";
  EXPECT_EQ(p.LeftTop.Y, 68);
  marks->GetCallout()->SetLength(8);
  EXPECT_TRUE(marks->GetCallout()->IsLengthStored());
}

TEST(CustomSeries, SmoothedLineDrawsACurveAndGivesThePointsBack) {
  TSeriesChart f;
  auto& line = f.Add<TLineSeries>({0, 10, 2, 80, 4, 30, 6, 60, 8, 20});
  line.SetSmoothed(true);
  // Smoothing takes effect here and not in the setter, so the test calls this after each change,
  // as the drawing pass does.
  line.DoBeforeDrawChart();
  ASSERT_NE(line.SmoothSeries(), nullptr);
  // While smoothed, the series itself holds the curve, and the five original points are kept in
  // the hidden series.
  EXPECT_EQ(line.SmoothSeries()->Count(), 5);
  EXPECT_EQ(line.Count(), 41);                          // eight steps per point
  // 5 points times 8 give 40 steps and so 41 points. They are spread over the 4 gaps between the
  // original points, 10 steps to a gap, so original point 1 is found at index 10.
  EXPECT_NEAR(line.YValues()->GetValue(10), 80, 1e-9);  // passes through point 1

  line.SetSmoothed(false);
  line.DoBeforeDrawChart();
  EXPECT_EQ(line.SmoothSeries(), nullptr);
  // The count is asserted before the value is read, as index 1 would otherwise lie on the curve
  // and not be the second original point.
  ASSERT_EQ(line.Count(), 5);
  EXPECT_DOUBLE_EQ(line.YValues()->GetValue(1), 80);
  EXPECT_EQ(line.GetFunction(), nullptr);

  // A series freed while smoothed frees its hidden copy cleanly.
  auto* other = new TLineSeries();
  other->AddArray(std::vector<double>{1, 5, 2, 8});
  other->SetSmoothed(true);
  other->DoBeforeDrawChart();
  EXPECT_NE(other->SmoothSeries(), nullptr);
  delete other;
}

TEST(CustomSeries, PublishedPropertiesAndGalleries) {
  const struct {
    const TClassInfo* Class;
    const char* Name;
    bool Published;
  } cases[] = {
      {TLineSeries::Class(), "LinePen", true},     {TLineSeries::Class(), "Stacked", true},
      {TLineSeries::Class(), "OutLine", true},     {TLineSeries::Class(), "AreaColor", false},
      {TAreaSeries::Class(), "MultiArea", true},   {TAreaSeries::Class(), "Stacked", false},
      {TAreaSeries::Class(), "LineHeight", false}, {TPointSeries::Class(), "Pointer", true},
      {TPointSeries::Class(), "Stairs", false},    {THorizLineSeries::Class(), "Stairs", true},
  };
  // The table pairs each class with names it shows and names it hides. An area publishes MultiArea
  // in place of Stacked, which is the same setting under another name.
  for (const auto& c : cases)
    EXPECT_EQ(c.Class->FindProperty(c.Name) != nullptr, c.Published)
        << c.Class->Name() << "." << c.Name;

  std::vector<std::string> names;
  TPointSeries point;
  point.CreateSubGallery([&](const std::string& N) { names.push_back(N); });
  // There is one gallery entry for each pointer style, so the list grows together with the styles.
  ASSERT_EQ(names.size(), 16u);
  EXPECT_EQ(names[15], "Arrow");
  TPointSeries target;
  // Choosing an entry sets the style and also a size of 8, on a series that is in no chart.
  point.SetSubGallery(&target, 9);
  EXPECT_EQ(target.GetPointer()->GetStyle(), psCircle);
  EXPECT_EQ(target.GetPointer()->GetHorizSize(), 8);
  TAreaSeries area, stacked;
  area.SetSubGallery(&stacked, 7);
  EXPECT_EQ(stacked.GetMultiArea(), maStacked100);
  EXPECT_EQ(SeriesHatchStyle(7), bsVertical);
}

// A gallery thumbnail: sample points, pointers sized by the chart's width,
// triangles for the second series only.
TEST(CustomSeries, PointSeriesPreparesForTheGallery) {
  // The two widths stand on either side of the limit: from 50 pixels the pointers get 6, and at 49
  // they get 4.
  for (const auto& [width, size] : {std::pair{50, 6}, std::pair{49, 4}}) {
    TSeriesChart f(width, 40);
    auto& first = f.Add<TPointSeries>();
    auto& second = f.Add<TPointSeries>();
    auto& third = f.Add<TPointSeries>();
    // All three series are in the chart before the first is prepared, because the triangle depends
    // on a series' place in the list.
    for (TPointSeries* s : {&first, &second, &third}) s->PrepareForGallery();
    EXPECT_EQ(first.Count(), 4) << width;
    EXPECT_FALSE(first.GetMarks()->GetVisible());
    for (TPointSeries* s : {&first, &second, &third}) {
      EXPECT_EQ(s->GetPointer()->GetHorizSize(), size) << width;
      EXPECT_EQ(s->GetPointer()->GetVertSize(), size) << width;
    }
    EXPECT_EQ(first.GetPointer()->GetStyle(), psRectangle);
    EXPECT_EQ(second.GetPointer()->GetStyle(), psTriangle);
    EXPECT_EQ(third.GetPointer()->GetStyle(), psRectangle);
  }
}

}  // namespace
