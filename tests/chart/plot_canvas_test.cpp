// The chart canvas: hand-over of pens, brushes and fonts, text measuring,
// arcs, arrows, convexity, frames, blending, corners and paths.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "chart/PlotBlend.h"
#include "chart/PlotCorners.h"
#include "chart/PlotPath.h"
#include "chart/PlotUnitRoutines.h"
#include "tests/support/RecordingCanvas.h"

using ::testing::ElementsAre;

namespace {

// The source holds clRed as colour and clNone as back colour. The one-argument form crosses them
// over: the back colour becomes the brush colour and the colour becomes the back colour. With a
// second argument that argument is the brush colour, while the back colour still comes from the
// source's colour. AssignBrushColor takes both from its arguments and neither from the source.
TEST(PlotCanvasBrush, ShortFormsHandTheSourceColourToTheBackColour) {
  TRecordingCanvas c;
  TPlotBrush src;
  src.SetColor(clRed);
  src.SetBackColor(clNone);
  c.ClearLog();
  c.AssignBrush(&src);
  EXPECT_EQ(c.GetBrush()->GetColor(), clNone);
  EXPECT_EQ(c.GetBrush()->GetBackColor(), clRed);
  EXPECT_EQ(c.Count("SetBackMode"), 0u);  // solid brush, back colour no longer clNone
  c.AssignBrush(&src, clBlue);
  EXPECT_EQ(c.GetBrush()->GetColor(), clBlue);
  EXPECT_EQ(c.GetBrush()->GetBackColor(), clRed);
  c.AssignBrushColor(&src, clLime, clYellow);
  EXPECT_EQ(c.GetBrush()->GetColor(), clLime);
  EXPECT_EQ(c.GetBrush()->GetBackColor(), clYellow);
}

// The canvas takes a brush whose gradient it had not made yet: a later
// change to that gradient, or to its sub-gradient, is handed to the device.
TEST(PlotCanvasBrush, ChangesToTheTakenGradientReachTheDevice) {
  TRecordingCanvas c;
  TPlotBrush src;
  // Asking the source for its sub-gradient makes both objects there, so the hand-over below has to
  // make the pair in the canvas's own brush and connect them to it.
  src.GetGradient()->GetSub()->SetTransparency(20);
  c.AssignBrush(&src, clRed, clNone);
  struct {
    const char* Part;
    std::function<void()> Change;
  } cases[] = {
      {"gradient", [&] { c.GetBrush()->GetGradient()->SetAngle(45); }},
      {"sub-gradient", [&] { c.GetBrush()->GetGradient()->GetSub()->SetAngle(45); }},
  };
  for (auto& k : cases) {
    // The hand-over itself may log a back mode call, so the log is emptied just before each change
    // and the count of one belongs to that change alone.
    c.ClearLog();
    k.Change();
    EXPECT_EQ(c.Count("SetBackMode"), 1u) << k.Part;
  }
}

TEST(PlotCanvasBrush, HatchedBrushSetsOpaqueModeAndBackColour) {
  TRecordingCanvas c;
  TPlotBrush src;
  src.SetStyle(bsCross);
  src.SetColor(clRed);
  c.ClearLog();
  c.AssignBrushColor(&src, clRed, clBlue);
  // The prefix matches both calls, so the list also fixes their order, mode before colour, and
  // rules out a third one.
  EXPECT_THAT(c.Calls("SetBack"),
              ElementsAre("SetBackMode(" + std::to_string(cbmOpaque) + ")",
                          "SetBackColor(" + std::to_string(clBlue) + ")"));
}

TEST(PlotCanvasBrush, MonochromeMakesWhiteBrushBlackPenBlackFont) {
  TRecordingCanvas c;
  // Monochrome is switched on before the hand-overs, because the replacement of clRed is checked
  // on what each Assign call leaves in the canvas.
  c.SetMonochrome(true);
  TPlotBrush brush;
  brush.SetColor(clRed);
  c.AssignBrushColor(&brush, clRed, clNone);
  EXPECT_EQ(c.GetBrush()->GetColor(), clWhite);
  TPlotPen pen;
  pen.SetColor(clRed);
  c.AssignVisiblePen(&pen);
  EXPECT_EQ(c.GetPen()->GetColor(), clBlack);
  TPlotFont font;
  font.SetColor(clRed);
  c.AssignFont(&font);
  EXPECT_EQ(c.GetFont()->GetColor(), clBlack);
}

TEST(PlotCanvasFont, ZoomAppliesOnlyWhenNot100) {
  TRecordingCanvas c;
  TPlotFont font;
  c.SetZoomText(true);
  c.SetFontZoom(150);
  // 10 at a zoom of 150 gives 10 * 150 / 100 = 15. The second hand-over starts from the given 10
  // again, not from the 15 now in the canvas font, so zooms do not pile up.
  c.AssignFontSize(&font, 10);
  EXPECT_FLOAT_EQ(c.GetFont()->GetSizeFloat(), 15);
  c.SetFontZoom(100);
  c.AssignFontSize(&font, 10);
  EXPECT_FLOAT_EQ(c.GetFont()->GetSizeFloat(), 10);
}

TEST(PlotCanvasText, ShadowWidensTheMeasuredText) {
  TRecordingCanvas c;
  int plain = c.TextWidth(std::string("Hello"));
  // This has to be asked before the next line, where GetShadow makes the shadow object on first
  // use.
  EXPECT_FALSE(c.GetFont()->HasShadow());  // measuring made no shadow
  c.GetFont()->GetShadow()->SetHorizSize(-3);
  c.GetFont()->GetShadow()->SetVisible(true);
  // The size of the shadow counts without its sign: -3 throws the shadow to the left and still
  // adds 3 to the width, for narrow and for wide strings.
  EXPECT_EQ(c.TextWidth(std::string("Hello")), plain + 3);
  EXPECT_EQ(c.TextWidth(std::u16string(u"Hello")), plain + 3);
}

TEST(PlotCanvasArc, AnglesInEitherOrderGiveTheSameDeviceArc) {
  TRecordingCanvas c;
  // The box has its centre at (50,25). Angles run counter-clockwise on the screen, so 90 degrees
  // is the top point (50,0) and 270 the bottom point (50,50). The smaller angle gives the start
  // point whichever argument holds it.
  c.Arc(0, 0, 100, 50, 270.0f, 90.0f);
  c.Arc(0, 0, 100, 50, 90.0f, 270.0f);
  EXPECT_THAT(c.Calls("Arc"), ElementsAre("Arc(0,0,100,50,50,0,50,50)", "Arc(0,0,100,50,50,0,50,50)"));
  float s = 0, e = 0;
  // The way back, from points to angles: around the centre (50,50), the point (100,50) lies at 0
  // degrees and (50,0), above the centre because Y grows downwards, at 90.
  TPlotCanvas::CalcArcAngles(0, 0, 100, 100, 100, 50, 50, 0, s, e);
  EXPECT_NEAR(s, 0, 1e-4);
  EXPECT_NEAR(e, 90, 1e-4);
}

TEST(PlotCanvasArrow, SevenPointsAlongTheShaft) {
  // The head is 20 wide and 30 long, so its base lies at 100 - 30 = 70 and its corners at 10 to
  // either side. The shaft is 50 percent of the head's width, 10, which puts its edges at 5 and
  // -5. The tip is element 4, between the head corners 3 and 5.
  TPointArray p = TPlotCanvas::GetArrowPoints(50, {0, 0}, {100, 0}, 20, 30);
  EXPECT_EQ(p, (TPointArray{{0, 5}, {0, -5}, {70, -5}, {70, -10}, {100, 0}, {70, 10}, {70, 5}}));
  // Start and end at the same point give no direction to build along, and the result is an empty
  // array.
  EXPECT_TRUE(TPlotCanvas::GetArrowPoints(50, {4, 4}, {4, 4}, 20, 30).empty());
  // Pointing up the screen, the head lies below the tip.
  TPointArray up = TPlotCanvas::GetArrowPoints(50, {0, 100}, {0, 0}, 20, 30);
  EXPECT_EQ(up[4], (TPoint{0, 0}));
  EXPECT_EQ(up[3].Y, 30);
  EXPECT_EQ(up[5].Y, 30);
  // The sign is left open here, since which side comes first depends on the direction of the
  // arrow.
  EXPECT_EQ(std::abs(up[3].X), 10);
}

TEST(PlotCanvasPolygon, Convexity) {
  // Points on one line and lists of fewer than three points do not count as convex. A square
  // counts in both winding orders, and the fourth shape fails because (4,5) dents its left side.
  struct Case {
    TPointArray Points;
    bool Convex;
  } cases[] = {
      {{{0, 0}, {5, 5}, {10, 10}}, false},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
      {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
      {{{0, 0}, {10, 5}, {0, 10}, {4, 5}}, false},
      {{{0, 0}, {1, 1}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TPlotCanvas::IsConvexPolygon(c.Points), c.Convex);
  EXPECT_TRUE(TPlotCanvas::IsConvexPolygon(TPointFloatArray{{0, 0}, {1, 0}, {1, 1}}));
}

TEST(PlotCanvasFrame, Frame3DShrinksByTheWidth) {
  TRecordingCanvas c;
  TRect r{0, 0, 10, 10};
  c.ClearLog();
  c.Frame3D(r, clWhite, clGray, 2);
  // Each of the two rings moves the rectangle in by one pixel on all sides, and the caller's
  // rectangle is changed in place: 0 + 2 = 2 and 10 - 2 = 8.
  EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
  // Each ring is two strokes, left and top in the first colour, then right and bottom in the
  // second. A GDI polyline leaves out its end point, so the bottom stroke runs to -1 in order to
  // paint column 0 too.
  EXPECT_THAT(c.Calls("Polyline"),
              ElementsAre("Polyline(0,9,0,0,9,0)", "Polyline(9,0,9,9,-1,9)",
                          "Polyline(1,8,1,1,8,1)", "Polyline(8,1,8,8,0,8)"));
  EXPECT_EQ(c.Pixel(0, 5), clWhite);
  EXPECT_EQ(c.Pixel(9, 5), clGray);
}

TEST(PlotCanvasBlend, NestedLevelsCombineAndRestore) {
  TRecordingCanvas c;
  TPlotBlend* outer = c.BeginBlending(TRect{0, 0, 10, 10}, 50);
  EXPECT_EQ(c.Transparency, 50);
  TPlotBlend* inner = c.BeginBlending(TRect{0, 0, 10, 10}, 50);
  // The inner level lets half of the remaining half through: 100 - 50 * 50 / 100 = 75. Levels end
  // in reverse order, each putting back the value found at its start.
  EXPECT_EQ(c.Transparency, 75);
  c.EndBlending(inner);
  EXPECT_EQ(c.Transparency, 50);
  c.EndBlending(outer);
  EXPECT_EQ(c.Transparency, 0);
}

TEST(PlotCanvasBlend, ShapeMixesWithTheBackgroundByTransparency) {
  for (bool perPixel : {false, true}) {
    // This switch is global, so both ways of blending run through the same checks, and it is put
    // back after the loops for the tests that follow.
    PlotBlendPerPixel = perPixel;
    for (int t : {0, 50, 100}) {
      TRecordingCanvas c(40, 40);
      c.Fill(clWhite);
      // Without an outline the sampled pixel and the whole shape depend on the brush alone.
      c.GetPen()->SetStyle(psClear);
      c.GetBrush()->SetColor(clBlack);
      TPlotBlend* blend = c.BeginBlending(TRect{5, 5, 30, 30}, TPlotTransparency(t));
      c.Rectangle(5, 5, 31, 31);
      c.EndBlending(blend);
      int grey = c.Pixel(15, 15) & 0xFF;
      // Black over white leaves the background's share: 0, 127 and 255 for transparencies 0, 50
      // and 100. The margin of 2 allows for rounding in either way of blending.
      EXPECT_NEAR(grey, 255 * t / 100, 2) << "transparency " << t << " per pixel " << perPixel;
      EXPECT_EQ(c.Pixel(35, 35), clWhite);
    }
  }
  PlotBlendPerPixel = false;
}

// Negative edges move to 0 and edges past the canvas to its size of 40. A rectangle without width,
// from 7 to 7, is widened to one column. The blends point at the canvas, which is declared first
// and therefore destroyed last.
TEST(PlotCanvasBlend, RectangleIsClampedToTheCanvas) {
  TRecordingCanvas c(40, 40);
  TPlotBlend left(&c, TRect{-10, -5, 20, 10});
  EXPECT_EQ(left.GetRect(), (TRect{0, 0, 20, 10}));
  TPlotBlend thin(&c, TRect{7, 3, 7, 9});
  EXPECT_EQ(thin.GetRect(), (TRect{7, 3, 8, 9}));
  TPlotBlend past(&c, TRect{30, 30, 60, 60});
  EXPECT_EQ(past.GetRect(), (TRect{30, 30, 40, 40}));
}

// ---------------- corners and paths ----------------

// A path that logs its operations, with whole-number arguments, instead of drawing.
class TWholeNumberLogPath : public TPlotBasePath {
 public:
  // The log is borrowed, so its owner must outlive the path.
  explicit TWholeNumberLogPath(std::vector<std::string>* ALog) : Log(ALog) {}
  void ArcTo(float X, float Y, float W, float H, float S, float Sweep) override {
    Add("ArcTo", {X, Y, W, H, S, Sweep});
  }
  void Close() override { Log->push_back("Close"); }
  void Curve(std::span<const TPoint>, float, bool) override {}
  void Draw(TPlotCanvas*) override {}
  void GetPoints(TPathPointTypes&, TPointFloatArray&, TRectF&) override {}
  void LineTo(float X, float Y) override { Add("LineTo", {X, Y}); }
  void MoveTo(float X, float Y) override { Add("MoveTo", {X, Y}); }
  void TextOut(float, float, const std::string&) override {}

 private:
  void Add(const std::string& Name, std::initializer_list<float> V) {
    std::string s = Name + "(";
    bool first = true;
    for (float f : V) {
      // The conversion cuts off fractions, so a coordinate of 6.5 would be logged as 6.
      s += (first ? "" : ",") + std::to_string(int(f));
      first = false;
    }
    Log->push_back(s + ")");
  }
  std::vector<std::string>* Log;
};

class TPathLogCanvas : public TRecordingCanvas {
 public:
  using TRecordingCanvas::CreatePath;
  // The caller owns the returned path, while the log stays with the canvas. The points and types
  // are ignored, because the tests look at the operations that follow.
  TPlotBasePath* CreatePath(const TPointFloatArray*, const TPathPointTypes*) override {
    return new TWholeNumberLogPath(&PathLog);
  }
  std::vector<std::string> PathLog;
};

TEST(PlotCorners, PathOperationsPerCornerStyle) {
  // In a rectangle of 40 by 20 a size of 8 puts the first arc at 40 - 8 = 32. An odd size is
  // rounded down to an even one, 7 to 6, and a size of 0 still gives arcs of 1. Square corners
  // ignore the size.
  struct Case {
    TPlotCornerStyle Style;
    int X;
    std::vector<std::string> Ops;
  } cases[] = {
      {cosNone, 8,
       {"MoveTo(40,0)", "LineTo(40,20)", "LineTo(0,20)", "LineTo(0,0)", "Close"}},
      {cosRound, 8,
       {"ArcTo(32,0,8,8,270,90)", "ArcTo(32,12,8,8,0,90)", "ArcTo(0,12,8,8,90,90)",
        "ArcTo(0,0,8,8,180,90)", "Close"}},
      {cosRound, 7,
       {"ArcTo(34,0,6,6,270,90)", "ArcTo(34,14,6,6,0,90)", "ArcTo(0,14,6,6,90,90)",
        "ArcTo(0,0,6,6,180,90)", "Close"}},
      {cosRound, 0,
       {"ArcTo(39,0,1,1,270,90)", "ArcTo(39,19,1,1,0,90)", "ArcTo(0,19,1,1,90,90)",
        "ArcTo(0,0,1,1,180,90)", "Close"}},
  };
  for (const Case& c : cases) {
    TPathLogCanvas canvas;
    TPlotCorners corners;
    for (TPlotCorner* k : {corners.GetLeftBottom(), corners.GetLeftTop(),
                           corners.GetRightBottom(), corners.GetRightTop()})
      k->SetStyle(c.Style);
    // A fresh canvas for each case means a fresh log, so the whole list can be compared.
    std::unique_ptr<TPlotBasePath> path(corners.GetPath(&canvas, TRect{0, 0, 40, 20}, c.X, c.X));
    EXPECT_EQ(canvas.PathLog, c.Ops) << "style " << c.Style << " size " << c.X;
  }
  TPathLogCanvas narrow;
  TPlotCorners corners;
  std::unique_ptr<TPlotBasePath> path(corners.GetPath(&narrow, TRect{0, 0, 4, 20}, 10, 10));
  // The arc is narrowed to the rectangle's width of 4 and starts at 4 - 4 = 0, while the height of
  // 10 fits into 20 and stays.
  EXPECT_EQ(narrow.PathLog.front(), "ArcTo(0,0,4,10,270,90)");
}

TEST(PlotPathDraw, PictureBrushFillsInsideAndOnlyStrokesTheOutline) {
  TRecordingCanvas c(60, 60);
  c.Fill(clWhite);
  TBitmap picture;
  picture.SetSize(4, 4);
  picture.GetCanvas()->GetBrush()->SetColor(clLime);
  picture.GetCanvas()->FillRect(TRect{0, 0, 4, 4});
  // The brush gets both a picture and a colour, so the pixel in the middle tells which of the two
  // fills the path.
  c.GetBrush()->GetImage()->SetGraphic(&picture);
  c.GetBrush()->SetColor(clRed);
  c.GetPen()->SetColor(clBlue);
  std::unique_ptr<TPlotBasePath> path(c.CreatePath());
  path->MoveTo(10.0f, 10.0f);
  path->LineTo(50.0f, 10.0f);
  path->LineTo(50.0f, 50.0f);
  path->LineTo(10.0f, 50.0f);
  path->Close();
  path->Draw(&c);
  EXPECT_EQ(c.Pixel(30, 30), clLime);   // the picture, not the red brush
  EXPECT_EQ(c.Pixel(30, 10), clBlue);   // the outline
  EXPECT_EQ(c.Pixel(5, 5), clWhite);    // nothing outside
}

TEST(PlotUnitRoutines, PointAtDistanceBackTowardsTheStart) {
  // The distance is measured from the second point back to the first: 10 - 4 = 6. In the next line
  // the second point is the origin, so the result lies at 4, not at 6.
  EXPECT_EQ(PointAtDistance(TPoint{0, 0}, TPoint{10, 0}, 4), (TPoint{6, 0}));
  EXPECT_EQ(PointAtDistance(TPoint{0, 10}, TPoint{0, 0}, 4), (TPoint{0, 4}));
  EXPECT_EQ(PointAtDistance(TPoint{0, 0}, TPoint{0, 10}, 4), (TPoint{0, 6}));
  EXPECT_DOUBLE_EQ(PlotDistance(3, 4), 5);
}

}  // namespace
