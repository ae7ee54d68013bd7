// Chart titles: lines and text kept in step, the place a title takes at
// the top or bottom of the chart rectangle and the room it leaves, hit
// tests and copying.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/ChartTitle.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// A 200 × 150 panel drawing on a recording canvas, its chart rectangle
// 10 pixels inside.
struct TTitleFixture {
  // The canvas is given its bitmap before anything draws. Reset comes last, so the chart rectangle
  // is the 10-pixel inset whatever the earlier calls made of it.
  TTitleFixture() {
    Canvas = new TRecordingCanvas(200, 150);
    Panel.SetInternalCanvas(Canvas);
    Canvas->InitWindow(Canvas->Bitmap.GetCanvas(), nullptr, clWhite, false, TRect{0, 0, 200, 150});
    Panel.SetBounds(0, 0, 200, 150);
    Reset();
  }
  // The width and height are kept apart from the rectangle and must be worked out again after it
  // is set; titles change both.
  void Reset() {
    Panel.ChartRect = TRect{10, 10, 190, 140};
    Panel.ReCalcWidthHeight();
  }
  // The distance a title keeps from the panel's side: the border plus two percent of the panel
  // width of 200, which is 4 pixels.
  int Margin() { return Panel.BorderSize() + int(std::nearbyint(200 * 0.02)); }
  TTestAxisPanel Panel;
  TRecordingCanvas* Canvas = nullptr;
};

TEST(ChartTitle, LinesAndTextFollowEachOther) {
  TChartTitle t;
  TStringList lines;
  lines.Add("A");
  lines.Add("B");
  t.SetTextLines(&lines);
  EXPECT_EQ(t.GetText(), "A\r\nB");
  // The caption is only the first line, while the text joins all lines with a carriage return and
  // line feed.
  EXPECT_EQ(t.GetCaption(), "A");
  t.SetText("X\r\nY\r\nZ");
  EXPECT_EQ(t.GetTextLines()->Count(), 3);
  EXPECT_EQ(t.GetTextLines()->Get(0), "X");
  EXPECT_EQ(t.GetTextLines()->Get(2), "Z");
  // Setting the caption replaces all three lines and not just the first.
  t.SetCaption("One");
  EXPECT_EQ(t.GetTextLines()->Count(), 1);
  EXPECT_EQ(t.GetText(), "One");
  t.Clear();
  EXPECT_EQ(t.GetTextLines()->Count(), 0);
  EXPECT_EQ(t.GetText(), "");
  EXPECT_EQ(t.GetCaption(), "");
}

TEST(ChartTitle, NoLinesOrInvisibleTakesNoRoom) {
  TTitleFixture f;
  TChartTitle t(&f.Panel);
  // A new title has no lines, so drawing it must leave the rectangle as it was; the second half
  // checks the same for a title with text that is hidden.
  t.DrawTitle();
  EXPECT_EQ(f.Panel.ChartRect, (TRect{10, 10, 190, 140}));
  t.SetCaption("Hidden");
  t.SetVisible(false);
  t.DrawTitle();
  EXPECT_EQ(f.Panel.ChartRect, (TRect{10, 10, 190, 140}));
  EXPECT_FALSE(t.ShouldDraw());
}

TEST(ChartTitle, TopTitlePlacesItselfByAlignmentAndTakesItsRoom) {
  struct TCase {
    TAlignment Align;
    const char* Text;
  };
  const TCase cases[] = {{taLeftJustify, "RPM"},
                         {taRightJustify, "RPM"},
                         {taCenter, "RPM"},
                         {taCenter, "A title far wider than the whole chart rectangle is"}};
  for (const TCase& c : cases) {
    TTitleFixture f;
    TChartTitle t(&f.Panel);
    t.SetCaption(c.Text);
    t.SetAlignment(c.Align);
    t.DrawTitle();
    // The width is read after drawing, since the title measures its text in that step.
    const int w = t.GetWidth(), m = f.Margin();
    // Centred on the panel's middle at 100: a title 40 wide starts at 80. One wider than the panel
    // would start at a negative place, so the margin is the lower limit.
    int left = std::max(m, 100 - w / 2);
    if (c.Align == taLeftJustify) left = m;
    if (c.Align == taRightJustify) left = 200 - w - m;
    EXPECT_EQ(t.ShapeBounds.Left, left) << c.Text;
    EXPECT_EQ(t.ShapeBounds.Top, 10);
    // The chart begins 5 pixels below the title, and its height shrinks by the same amount, its
    // bottom staying at 140.
    EXPECT_EQ(f.Panel.ChartRect.Top, t.ShapeBounds.Bottom + 5);
    EXPECT_EQ(f.Panel.ChartHeight, 140 - f.Panel.ChartRect.Top);
  }
}

TEST(ChartTitle, TitleWithoutAdjustFrameSpansThePanel) {
  TTitleFixture f;
  TChartTitle t(&f.Panel);
  t.SetCaption("RPM");
  t.SetAdjustFrame(false);
  t.DrawTitle();
  EXPECT_EQ(t.ShapeBounds.Left, f.Margin());
  // The box ignores the text's width and runs from margin to margin; with a border of 0 that is
  // 200 - 8 = 192.
  EXPECT_EQ(t.GetWidth(), 200 - 2 * f.Margin());
}

TEST(ChartTitle, FootTitleWithAThickFrameSitsAboveTheBottomEdge) {
  TTitleFixture f;
  TChartFootTitle t(&f.Panel);
  t.SetCaption("Time");
  t.SetTransparent(false);
  t.GetFrame()->SetVisible(true);
  // A pen wider than one pixel draws on both sides of its line, so the foot has to keep clear of
  // the bottom edge at 140 and of the chart above it.
  t.GetFrame()->SetWidth(3);
  t.DrawTitle();
  EXPECT_EQ(t.ShapeBounds.Bottom, 139);
  EXPECT_EQ(f.Panel.ChartRect.Bottom, t.ShapeBounds.Top - 6);
  EXPECT_EQ(t.GetFont()->GetColor(), TColor(0x0000FF));
}

TEST(ChartTitle, CustomPositionTakesNoRoom) {
  TTitleFixture f;
  TChartTitle t(&f.Panel);
  t.SetCaption("Here");
  t.SetLeft(50);
  t.SetTop(60);
  // Setting left or top is enough to switch to the custom position; without it the checks below
  // would mean nothing.
  ASSERT_TRUE(t.GetCustomPosition());
  t.DrawTitle();
  EXPECT_EQ(t.ShapeBounds.Left, 50);
  EXPECT_EQ(t.ShapeBounds.Top, 60);
  EXPECT_EQ(f.Panel.ChartRect, (TRect{10, 10, 190, 140}));
}

TEST(ChartTitle, ClickedIncludesTheRightAndBottomEdges) {
  TChartTitle t;
  t.SetCaption("T");
  // The bounds are set by hand, so the hit test is checked without a canvas or a drawing pass.
  t.ShapeBounds = TRect{10, 20, 60, 40};
  EXPECT_TRUE(t.Clicked(60, 40));
  EXPECT_TRUE(t.Clicked(TPoint{10, 20}));
  EXPECT_FALSE(t.Clicked(61, 30));
  EXPECT_FALSE(t.Clicked(30, 41));
  // The same bounds no longer count once the title is hidden, even for a point well inside.
  t.SetVisible(false);
  EXPECT_FALSE(t.Clicked(30, 30));
}

TEST(ChartTitle, AssignCopiesFrameLinesAndMargin) {
  TChartTitle a, b;
  // The line break in the caption splits it, so the copy has to bring over two lines and not one.
  a.SetCaption("Copied\r\nTwice");
  a.SetAdjustFrame(false);
  a.SetVertMargin(9);
  b.Assign(&a);
  EXPECT_FALSE(b.GetAdjustFrame());
  EXPECT_EQ(b.GetVertMargin(), 9);
  EXPECT_EQ(b.GetTextLines()->Count(), 2);
  EXPECT_EQ(b.GetText(), "Copied\r\nTwice");
}

// A title takes a gradient with a sub-gradient from another: a later change
// to the copied sub-gradient repaints the chart.
TEST(ChartTitle, AChangeToTheCopiedSubGradientRepaintsTheChart) {
  TTestAxisPanel panel;
  TChartTitle title(&panel);
  TPlotGradient source;
  source.GetSub()->SetTransparency(20);
  title.GetGradient()->Assign(&source);
  // Counted after the copy, so a repaint caused by the copying itself cannot satisfy the check.
  const int before = panel.Repaints;
  title.GetGradient()->GetSub()->SetVisible(true);
  EXPECT_GT(panel.Repaints, before);
}

}  // namespace
