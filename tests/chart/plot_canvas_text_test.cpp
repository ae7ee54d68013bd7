// Gradient fills in bands, text with effects and rotation, HTML text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "chart/PlotHtml.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// A colour holds red in its lowest byte, green in the next and blue in the third.
int RedOf(TColor C) { return C & 0xFF; }
int BlueOf(TColor C) { return (C >> 16) & 0xFF; }

TEST(PlotGradientFill, TopBottomBandsFromTheBottomEdge) {
  TRecordingCanvas c(20, 300);
  c.GradientFill(TRect{0, 0, 20, 300}, clRed, clBlue, gdTopBottom, 50, 0, 0);
  EXPECT_EQ(c.Pixel(5, 299), clRed);  // band 0 at the bottom
  EXPECT_EQ(c.Pixel(5, 0), clBlue);   // band 255 at the top
  // Band i covers 300(i+1) div 256 - 300 i div 256 rows from the bottom.
  for (int i : {0, 1, 100, 200, 255}) {
    // Whole-number division makes bands of one or two rows. Band 1 gives 300 - 2 = 298 and 300 - 1
    // = 299, a single row; band 255 gives 0 and 300 - 298 = 2, two rows. Checking the first and
    // the last row of a band catches an edge that is off by one.
    int y0 = 300 - (i + 1) * 300 / 256, y1 = 300 - i * 300 / 256;
    // The colour moves by one step per band: band 100 has red 155 and blue 100.
    TColor expected = TColor((255 - i * 255 / 255) | ((i * 255 / 255) << 16));
    EXPECT_EQ(c.Pixel(5, y0), expected) << "band " << i;
    EXPECT_EQ(c.Pixel(5, y1 - 1), expected) << "band " << i;
  }
}

TEST(PlotGradientFill, BalanceZeroBendsTheColourCurve) {
  TRecordingCanvas c(10, 256);
  c.GradientFill(TRect{0, 0, 10, 256}, clRed, clBlue, gdTopBottom, 0, 0, 0);
  for (int i : {0, 63, 200}) {
    // A height of 256 gives each band one row, counted from the bottom. Balance 0 takes the square
    // root of the share: band 63 has 64 / 256 = 0.25, whose root is 0.5, so it is already halfway
    // to blue.
    double share = std::pow((i + 1) / 256.0, 0.5);
    TColor p = c.Pixel(2, 255 - i);
    EXPECT_NEAR(BlueOf(p), 255 * share, 1) << "band " << i;
    EXPECT_NEAR(RedOf(p), 255 - 255 * share, 1) << "band " << i;
  }
}

TEST(PlotGradientFill, ThinFillsAndMiddleColour) {
  TRecordingCanvas one(10, 10);
  one.Fill(clWhite);
  // A fill one row high paints nothing and leaves the background as it was, while one of two rows
  // shows just the two end colours.
  one.GradientFill(TRect{0, 0, 10, 1}, clRed, clBlue, gdTopBottom, 50, 0, 0);
  EXPECT_EQ(one.Pixel(3, 0), clWhite);  // nothing drawn
  TRecordingCanvas two(10, 10);
  two.GradientFill(TRect{0, 0, 10, 2}, clRed, clBlue, gdTopBottom, 50, 0, 0);
  EXPECT_EQ(two.Pixel(3, 1), clRed);
  EXPECT_EQ(two.Pixel(3, 0), clBlue);

  // With a middle colour the fill is made of two halves, here of 50 rows each, so row 49 is the
  // last one of the upper half.
  TRecordingCanvas mid(10, 100);
  TPlotGradient g;
  g.SetStartColor(clRed);
  g.SetMidColor(clLime);
  g.SetEndColor(clBlue);
  g.SetDirection(gdTopBottom);
  mid.GradientFill(&g, TRect{0, 0, 10, 100});
  EXPECT_EQ(mid.Pixel(3, 0), clBlue);   // end colour at the top
  EXPECT_EQ(mid.Pixel(3, 49), clLime);  // middle in the middle
  EXPECT_EQ(mid.Pixel(3, 99), clRed);   // start colour at the bottom
}

TEST(PlotGradientFill, MonochromeTurnsColoursGrey) {
  TRecordingCanvas c(10, 50);
  c.SetMonochrome(true);
  TPlotGradient g;
  // Start and end are the same colour, so the result does not depend on the row. The grey is the
  // mean of the channels: 255 / 3 = 85, which is 0x55 in each byte.
  g.SetStartColor(clRed);
  g.SetEndColor(clRed);
  c.GradientFill(&g, TRect{0, 0, 10, 50});
  EXPECT_EQ(c.Pixel(4, 20), TColor(0x555555));
}

TEST(PlotGradientFill, EveryDirectionPutsTheStartColourWhereItBelongs) {
  // The names do not tell where the start colour goes: gdLeftRight has it at the right and
  // gdFromTopLeft at the bottom right corner. Each case names one pixel near either end, and the
  // limit of 200 leaves room for bands that do not reach their pure colour there.
  struct Case {
    TGradientDirection Direction;
    TPoint StartAt, EndAt;
  } cases[] = {
      {gdTopBottom, {20, 39}, {20, 0}},     {gdBottomTop, {20, 0}, {20, 39}},
      {gdLeftRight, {39, 20}, {0, 20}},     {gdRightLeft, {0, 20}, {39, 20}},
      {gdFromCenter, {20, 20}, {0, 0}},     {gdFromTopLeft, {39, 39}, {0, 0}},
      {gdFromBottomLeft, {39, 0}, {0, 39}}, {gdDiagonalUp, {0, 39}, {39, 0}},
      {gdDiagonalDown, {0, 0}, {39, 39}},   {gdRadial, {21, 21}, {0, 0}},
  };
  for (const Case& k : cases) {
    TRecordingCanvas c(40, 40);
    c.GradientFill(TRect{0, 0, 40, 40}, clRed, clBlue, k.Direction, 50, 0, 0);
    EXPECT_GT(RedOf(c.Pixel(k.StartAt.X, k.StartAt.Y)), 200) << "direction " << k.Direction;
    EXPECT_GT(BlueOf(c.Pixel(k.EndAt.X, k.EndAt.Y)), 200) << "direction " << k.Direction;
  }
}

// A gradient object (as panels and walls hand it over) with and without a
// middle colour: the exact colours at the two edges across the fill and at
// the seam of the two halves. gdLeftRight and gdTopBottom keep the start
// colour at the right and bottom edges; the reversed directions swap it.
TEST(PlotGradientFill, GradientObjectEdgeColoursPerDirection) {
  struct Case {
    TGradientDirection Direction;
    TColor Mid, AtLeftOrTop, AtRightOrBottom;
  } cases[] = {
      {gdLeftRight, clNone, clBlue, clRed}, {gdRightLeft, clNone, clRed, clBlue},
      {gdTopBottom, clNone, clBlue, clRed}, {gdBottomTop, clNone, clRed, clBlue},
      {gdLeftRight, clLime, clBlue, clRed}, {gdRightLeft, clLime, clRed, clBlue},
      {gdTopBottom, clLime, clBlue, clRed}, {gdBottomTop, clLime, clRed, clBlue},
  };
  for (const Case& k : cases) {
    TPlotGradient g;
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    g.SetMidColor(k.Mid);
    g.SetDirection(k.Direction);
    TRecordingCanvas c(40, 40);
    c.GradientFill(&g, TRect{0, 0, 40, 40});
    bool across = k.Direction == gdLeftRight || k.Direction == gdRightLeft;
    // Samples along the direction of the fill and stays at 20 on the other axis, so one set of
    // checks serves both orientations.
    auto at = [&](int along) { return across ? c.Pixel(along, 20) : c.Pixel(20, along); };
    SCOPED_TRACE(testing::Message() << "direction " << k.Direction << " mid " << k.Mid);
    EXPECT_EQ(at(0), k.AtLeftOrTop);
    EXPECT_EQ(at(39), k.AtRightOrBottom);
    // Without a middle colour the seam has no fixed colour to compare with.
    if (k.Mid == clNone) continue;
    // Pixels 19 and 20 lie on either side of the seam, and both must have exactly the middle
    // colour, or a step would show between the halves.
    EXPECT_EQ(at(19), k.Mid);
    EXPECT_EQ(at(20), k.Mid);
  }
}

// ---------------- text ----------------

TEST(PlotCanvasTextOut, RotationPast360WrapsAndOutlineDrawsTwice) {
  TRecordingCanvas c(120, 120);
  c.Fill(clWhite);
  c.GetFont()->SetSize(14);
  c.GetFont()->SetColor(clBlack);
  // 450 is 360 + 90, so this canvas has to match the next one, turned by 90.
  c.RotateLabel(60, 60, "TEXT", 450, false);
  TRecordingCanvas d(120, 120);
  d.Fill(clWhite);
  d.GetFont()->SetSize(14);
  d.GetFont()->SetColor(clBlack);
  d.RotateLabel(60, 60, "TEXT", 90, false);
  int same = 0, inked = 0;
  for (int y = 0; y < 120; y++)
    for (int x = 0; x < 120; x++) {
      bool a = c.Pixel(x, y) != clWhite, b = d.Pixel(x, y) != clWhite;
      inked += a;
      // Counts the pixels inked in both pictures. Equality with the inked count means that nothing
      // in the first picture is missing from the second; the lower limit of 20 keeps two empty
      // pictures from passing.
      same += a && b;
    }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(same, inked);
  // Turned by 90 degrees the text runs upwards from its origin.
  int above = 0;
  // The window ends two rows above the origin at (60,60), so ink found here belongs to text that
  // runs upwards.
  for (int y = 0; y < 58; y++)
    for (int x = 55; x < 85; x++) above += c.Pixel(x, y) != clWhite;
  EXPECT_GT(above, 10);

  TRecordingCanvas o(120, 60);
  o.Fill(clWhite);
  o.GetFont()->SetSize(20);
  o.GetFont()->SetColor(clBlue);
  o.GetFont()->GetOutLine()->SetVisible(true);
  o.GetFont()->GetOutLine()->SetColor(clRed);
  o.GetFont()->GetOutLine()->SetWidth(4);
  o.SetBackMode(cbmTransparent);
  o.TextOut(10, 10, std::string("H"));
  // The stroke in the pen's colour, the fill and the second output in the
  // font's colour, the latter moved by half the pen's width.
  int red = 0, blue = 0, lowestBlue = 0;
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 120; x++) {
      red += o.Pixel(x, y) == clRed;
      if (o.Pixel(x, y) == clBlue) {
        blue++;
        lowestBlue = std::max(lowestBlue, y);
      }
    }
  EXPECT_GT(red, 30);
  EXPECT_GT(blue, 10);
  // The same letter without an outline gives the lowest blue row to compare with. The outline's
  // width of 4 moves the second output by 4 / 2 = 2 rows.
  TRecordingCanvas p(120, 60);
  p.Fill(clWhite);
  p.GetFont()->SetSize(20);
  p.GetFont()->SetColor(clBlue);
  p.SetBackMode(cbmTransparent);
  p.TextOut(10, 10, std::string("H"));
  int plainLowest = 0;
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 120; x++)
      if (p.Pixel(x, y) == clBlue) plainLowest = std::max(plainLowest, y);
  EXPECT_EQ(lowestBlue, plainLowest + 2);
}

TEST(PlotCanvasTextOut, ShadowWithNegativeSizeMovesTheText) {
  TRecordingCanvas plain(100, 40);
  plain.Fill(clWhite);
  plain.GetFont()->SetSize(16);
  plain.TextOut(10, 5, std::string("I"));
  // Starts at the canvas width, so the first black pixel found replaces it, and a text that was
  // not drawn would leave 100.
  int plainLeft = 100;
  for (int x = 0; x < 100; x++)
    for (int y = 0; y < 40; y++)
      if (plain.Pixel(x, y) == clBlack) plainLeft = std::min(plainLeft, x);

  TRecordingCanvas shadowed(100, 40);
  shadowed.Fill(clWhite);
  shadowed.GetFont()->SetSize(16);
  TPlotShadow* s = shadowed.GetFont()->GetShadow();
  s->SetHorizSize(-2);
  s->SetVertSize(0);
  // Without smoothing and transparency the shadow is painted in pure clRed, which the exact
  // comparison below depends on.
  s->SetSmooth(false);
  s->SetTransparency(0);
  s->SetColor(clRed);
  shadowed.SetBackMode(cbmTransparent);  // an opaque text cell would cover the shadow
  shadowed.TextOut(10, 5, std::string("I"));
  int blackLeft = 100, redLeft = 100;
  for (int x = 0; x < 100; x++)
    for (int y = 0; y < 40; y++) {
      if (shadowed.Pixel(x, y) == clBlack) blackLeft = std::min(blackLeft, x);
      if (shadowed.Pixel(x, y) == clRed) redLeft = std::min(redLeft, x);
    }
  // A horizontal size of -2 puts the shadow to the left of the text. The pair keeps its left edge
  // at the given origin, so the text gives way by 2 pixels.
  EXPECT_EQ(blackLeft, plainLeft + 2);  // the text moved right
  EXPECT_EQ(redLeft, plainLeft);        // the shadow at the given origin
}

// ---------------- HTML ----------------

class HtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both stacks are global and outlive a call, so a tag left open by one test would change the
    // fonts of the next.
    HtmlTagStack.clear();
    HtmlFontStack.clear();
  }
  // Draws the text and returns what each TextOut call was given. The text starts after the second
  // comma and ends before the closing bracket: "TextOut(5,5,two)" gives "two". Commas inside the
  // text are kept, since the search stops at the second one. The canvas font is not reset between
  // calls.
  std::vector<std::string> Texts(const std::string& Html) {
    Canvas.ClearLog();
    HtmlTextOut(&Canvas, 5, 5, Html);
    std::vector<std::string> out;
    for (const std::string& c : Canvas.Calls("TextOut(")) {
      size_t second = c.find(',', c.find(',') + 1);
      out.push_back(c.substr(second + 1, c.size() - second - 2));
    }
    return out;
  }
  TRecordingCanvas Canvas{300, 200};
};

TEST_F(HtmlTest, TokensEntitiesAndUnknownTags) {
  // Entities are decoded once, so "&amp;lt;" becomes "&lt;" and no further. Unknown tags are drawn
  // as they stand, a tag without its end loses its "<", and "&nbsp;" is left as text.
  struct Case {
    std::string Html;
    std::vector<std::string> Drawn;
  } cases[] = {
      {"a &lt;b&gt;", {"a <b>"}},
      {"&amp;lt;", {"&lt;"}},
      {"<XYZ>", {"<XYZ>"}},
      {"x</>", {"x", "</"}},
      {"a<B", {"a", "B"}},
      {"one<BR>two", {"one", "two"}},
      {"&quot;q&quot; &nbsp;", {"\"q\" &nbsp;"}},
  };
  for (const Case& k : cases) EXPECT_EQ(Texts(k.Html), k.Drawn) << k.Html;
}

TEST_F(HtmlTest, BoldCarriesOverUntilClosed) {
  // Closing the tag must bring back exactly this style. The open tag afterwards leaves its bold in
  // the canvas font when the call returns.
  TFontStyles before = Canvas.GetFont()->GetStyle();
  Texts("<B>bold</B>");
  EXPECT_EQ(Canvas.GetFont()->GetStyle(), before);
  Texts("<B>open");
  EXPECT_TRUE(Canvas.GetFont()->GetStyle() & FontStyleBit(fsBold));
}

TEST_F(HtmlTest, BigRestoresTheSavedFont) {
  // Two styles are set at the start so that a restore of the size alone, or of one style, would be
  // noticed.
  Canvas.GetFont()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  int size = Canvas.GetFont()->GetSize();
  Texts("<BIG>x</BIG>");
  EXPECT_EQ(Canvas.GetFont()->GetSize(), size);
  EXPECT_EQ(Canvas.GetFont()->GetStyle(), FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  // The tag stays open on purpose, since closing it would bring back the earlier font before the
  // name can be read.
  Texts("<PRE>code");
  EXPECT_EQ(Canvas.GetFont()->GetName(), "COURIER NEW");
}

TEST_F(HtmlTest, ExtentOfLinesAndMeasuringPaintsNothing) {
  int h = Canvas.GetFontHeight();
  TSize one = HtmlTextExtent(&Canvas, "word");
  EXPECT_EQ(one.cx, int(std::nearbyint(Canvas.TextSize(std::string("word")).x)));
  EXPECT_EQ(one.cy, h);
  TSize two = HtmlTextExtent(&Canvas, "word<BR>");
  // The break opens a second line even though nothing follows it: two line heights and a gap of 2
  // pixels.
  EXPECT_EQ(two.cy, h + h + 2);
  Canvas.Fill(clWhite);
  Canvas.ClearLog();
  HtmlTextExtent(&Canvas, "text<HR><IMG SRC=x.png>");
  // A rule and an image would both paint when drawn, so they show that measuring leaves the device
  // alone.
  EXPECT_TRUE(Canvas.Log.empty());
  for (int y = 0; y < 200; y += 3)
    for (int x = 0; x < 300; x += 3) ASSERT_EQ(Canvas.Pixel(x, y), clWhite);
  int lines = 0;
  // Here a closing "\r" ends the second line and does not start a third, unlike the break tag
  // above, and no gap is added between lines.
  EXPECT_EQ(HtmlMultiLineTextHeight(&Canvas, "a\rb\r", lines), 2 * h);
  EXPECT_EQ(lines, 2);
}

TEST_F(HtmlTest, FontTagErrors) {
  EXPECT_THROW(
      {
        try {
          // The message is checked inside and the exception thrown on, because the surrounding
          // macro looks just at the type.
          Texts("<FONT FACE=Arial>x");
        } catch (const Exception& e) {
          EXPECT_EQ(std::string(e.what()), "Unknown field in FONT: FACE");
          throw;
        }
      },
      Exception);
  EXPECT_THROW(Texts("<FONT WEIGHT=HEAVY>x"), Exception);
  Texts("<FONT SIZE=+2 COLOR=RED>x");
  EXPECT_EQ(Canvas.GetFont()->GetColor(), clRed);
}

TEST_F(HtmlTest, FontSizesStayDrawable) {
  struct {
    const char* Html;
    float Size;
  } cases[] = {
      {"<FONT SIZE=12.5>x", 12.5f},
      {"<FONT SIZE=1e300>x", float(PlotMaxFontSize)},
      {"<FONT SIZE=2147483647>x", float(PlotMaxFontSize)},
      {"<FONT SIZE=-1e300>x", -float(PlotMaxFontSize)},
      {"<FONT SIZE=+1e300>x", float(PlotMaxFontSize)},
      {"<FONT SIZE=inf>x", float(PlotMaxFontSize)},
      {"<FONT SIZE=-INF>x", -float(PlotMaxFontSize)},
  };
  for (auto c : cases) {
    // An open FONT tag leaves its size behind, so each case starts from 8 again. Sizes too large
    // for the font, infinity included, end at the limit with their sign kept.
    Canvas.GetFont()->SetSizeFloat(8);
    EXPECT_EQ(Texts(c.Html), std::vector<std::string>{"x"}) << c.Html;
    EXPECT_EQ(Canvas.GetFont()->GetSizeFloat(), c.Size) << c.Html;
  }
  // A decimal-comma locale reads its own separator and leaves the point in force.
  {
    // The block ends this locale before the point locale below takes over. "+1,5" is relative to
    // the current size: 8 + 1.5 = 9.5.
    TCommaLocale comma;
    ASSERT_TRUE(comma.Active());
    for (const char* html : {"<FONT SIZE=9.5>x", "<FONT SIZE=9,5>x", "<FONT SIZE=+1,5>x"}) {
      Canvas.GetFont()->SetSizeFloat(8);
      Texts(html);
      EXPECT_EQ(Canvas.GetFont()->GetSizeFloat(), 9.5f) << html;
    }
  }
  // Words are no sizes, nor is a comma where the locale's separator is the point.
  TPointLocale point;
  for (const char* word : {"<FONT SIZE=nan>x", "<FONT SIZE=0x10>x", "<FONT SIZE=1,5>x"})
    EXPECT_THROW(Texts(word), EConvertError) << word;
}

TEST_F(HtmlTest, ColoursFromText) {
  // The text has red first, but the colour value keeps red in its lowest byte, so FF, 80, 00 turn
  // into 0x0080FF.
  EXPECT_EQ(HtmlColorFromText("#FF8000"), TColor(0x0080FF));
  EXPECT_EQ(HtmlColorFromText("\"lime\""), clLime);
  EXPECT_EQ(HtmlColorFromText("clBtnFace"), clBtnFace);
  EXPECT_EQ(HtmlColorFromText("cl3dlight"), cl3DLight) << "the names the chart's streams know";
  EXPECT_EQ(HtmlColorFromText("255"), 255);
  // An unknown name falls back to black, while a bad value after "#" throws.
  EXPECT_EQ(HtmlColorFromText("nonsense"), clBlack);
  // A short "#" value has no three pairs: refused instead of read past its end.
  EXPECT_THROW(HtmlColorFromText("#FF"), EConvertError);
  EXPECT_THROW(HtmlColorFromText("#GG0000"), EConvertError);
}

TEST_F(HtmlTest, ImagePlaceholderWithoutLoaders) {
  Canvas.Fill(clWhite);
  Canvas.ClearLog();
  HtmlTextOut(&Canvas, 10, 10, "<IMG SRC=pic.png>after");
  // The placeholder is a box of 40 by 40 at the current position. The text after it starts at X 10
  // again and so lies over it.
  EXPECT_THAT(Canvas.Calls("Rectangle"), ::testing::ElementsAre("Rectangle(10,10,50,50)"));
  EXPECT_EQ(Canvas.Pixel(10, 30), clRed);
  EXPECT_EQ(Canvas.Calls("TextOut(").at(0).substr(0, 14), "TextOut(10,10,");  // X did not move
  Canvas.ClearLog();
  // Without a source there is no placeholder either, even though a width is given.
  HtmlTextOut(&Canvas, 10, 10, "<IMG WIDTH=32>");
  EXPECT_TRUE(Canvas.Calls("Rectangle").empty());
}

}  // namespace

namespace {

TEST(PlotCanvasTextOut, RotatedTextTurnsAboutTheTextCentre) {
  auto draw = [](bool UseCentre, int X, int Y) {
    auto c = std::make_unique<TRecordingCanvas>(120, 120);
    c->Fill(clWhite);
    c->SetBackMode(cbmTransparent);
    c->GetFont()->SetSize(12);
    // With the centre switched on, the position is turned about ITextCenter along with the text;
    // switched off, the text turns about its own position.
    c->IUseTextCenter = UseCentre;
    c->ITextCenter = TPoint{50, 50};
    c->RotateLabel(X, Y, "Turn", 90, false);
    return c;
  };
  auto turned = draw(true, 70, 50);  // (20, 0) from the centre turns to (0, -20)
  auto placed = draw(false, 50, 30);
  int inked = 0;
  for (int y = 0; y < 120; y++)
    for (int x = 0; x < 120; x++) {
      // Stops at the first difference, as one misplaced text would otherwise report thousands of
      // pixels. The count of inked pixels then shows that the two equal pictures are not blank.
      ASSERT_EQ(turned->Pixel(x, y), placed->Pixel(x, y)) << x << "," << y;
      inked += turned->Pixel(x, y) != clWhite;
    }
  EXPECT_GT(inked, 20);
}

}  // namespace
