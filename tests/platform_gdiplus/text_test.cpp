/*
 * Checks the path from a font name to inked pixels: finding an installed family, laying out text
 * through Pango, measuring it, drawing it, turning it into outlines, and keeping finished layouts
 * for reuse. Most tests compare two measurements or two drawings with each other, so they depend
 * little on exact glyph shapes. Measure and Ink do the common work of the earlier tests;
 * TextDrawing and Differing do it for the tests of repeated drawing. The expected names and sizes
 * need the DejaVu and Noto CJK fonts to be installed.
 */
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/gdiplus/GdiPlusCairo.h"
#include "platform/gdiplus/GdiPlusTextLayout.h"
#include "tests/platform_gdiplus/pixels.h"

using namespace Gdiplus;
using gdiplus_test::Near;
using gdiplus_test::Surface;

namespace {

// Measures a whole string; the length of -1 means up to the terminating zero. By default the text
// stays on one line, and a rectangle of zero size sets no limit, so the result is the text's
// natural size. The line count is written when the caller passes a place for it.
RectF Measure(Graphics& g, const char16_t* text, const Font& font, const RectF& rect,
              INT flags = StringFormatFlagsNoWrap, StringAlignment align = StringAlignmentNear,
              INT* lines = nullptr) {
  StringFormat format(flags);
  format.SetAlignment(align);
  RectF box;
  g.MeasureString(text, -1, &font, rect, &format, &box, nullptr, lines);
  return box;
}

// Inked pixels (alpha above half) inside the rectangle.
int Ink(Surface& s, int x0, int y0, int x1, int y1) {
  // The right and bottom limits are not included, so neighbouring rectangles never count a pixel
  // twice.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((s.At(x, y) >> 24) > 128) ++n;
  return n;
}

}  // namespace

TEST(GdiPlusFont, FamiliesResolveToInstalledStandIns) {
  struct Case {
    const char* name;
    const char* installed;  // empty: not available
  } cases[] = {{"Tahoma", "DejaVu Sans"},
               {"tahoma", "DejaVu Sans"},
               {"DejaVu Serif", "DejaVu Serif"},
               {"Microsoft YaHei", "Noto Sans CJK SC"},
               {"Noto Sans CJK SC", "Noto Sans CJK SC"},
               {"No Such Family", ""}};
  for (const Case& c : cases) {
    FontFamily f{std::string(c.name)};
    EXPECT_EQ(f.InstalledName(), c.installed) << c.name;
    // The first character of an empty string is the terminating zero, so this reads as "a name was
    // given".
    EXPECT_EQ(f.IsAvailable(), *c.installed != 0) << c.name;
    if (!f.IsAvailable()) {
      EXPECT_EQ(f.GetLastStatus(), FontFamilyNotFound);
    }
  }
  EXPECT_TRUE(FontFamily::GenericSansSerif()->IsAvailable());
  // With a collection passed in, the search is confined to it. DejaVu Sans is installed on the
  // system and yet must not be found in an empty collection.
  PrivateFontCollection empty;
  EXPECT_FALSE(FontFamily(std::string("DejaVu Sans"), &empty).IsAvailable());
}

TEST(GdiPlusFont, StylesThatTheFamilyHas) {
  FontFamily sans{std::string("DejaVu Sans")};
  FontFamily cjk{std::string("Noto Sans CJK SC")};
  EXPECT_TRUE(sans.IsStyleAvailable(FontStyleRegular));
  EXPECT_TRUE(sans.IsStyleAvailable(FontStyleBoldItalic));
  // An underline is drawn as a line and needs no face in the family, unlike the italic that the
  // CJK family lacks below.
  EXPECT_TRUE(sans.IsStyleAvailable(FontStyleUnderline));
  EXPECT_TRUE(cjk.IsStyleAvailable(FontStyleBold));
  EXPECT_FALSE(cjk.IsStyleAvailable(FontStyleItalic));
}

TEST(GdiPlusText, PointsAtNinetySixDpiEqualPixelsTimesThreeQuarters) {
  Surface s(10, 10);
  Font px(std::string("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
  // 15 points * 96 / 72 = 20 pixels, the size of the other font, so both measurements must agree.
  Font pt(std::string("DejaVu Sans"), 15, FontStyleRegular, UnitPoint);
  RectF a = Measure(s.G, u"Hello", px, RectF(0, 0, 0, 0));
  RectF b = Measure(s.G, u"Hello", pt, RectF(0, 0, 0, 0));
  EXPECT_NEAR(a.Width, b.Width, 0.01);
  EXPECT_NEAR(a.Height, b.Height, 0.01);
  EXPECT_GT(a.Height, 18);
  EXPECT_LT(a.Height, 30);
}

TEST(GdiPlusText, MeasureAlignsOnAnUnboundedLayout) {
  Surface s(10, 10);
  Font font(std::string("DejaVu Sans"), 16, FontStyleRegular, UnitPixel);
  // With a width of 0 the x of the rectangle serves as an anchor: the text starts at 50, is
  // centred on 50 or ends at 50, depending on the alignment.
  RectF near = Measure(s.G, u"Width", font, RectF(50, 0, 0, 20));
  RectF centre = Measure(s.G, u"Width", font, RectF(50, 0, 0, 20), StringFormatFlagsNoWrap,
                         StringAlignmentCenter);
  RectF far = Measure(s.G, u"Width", font, RectF(50, 0, 0, 20), StringFormatFlagsNoWrap,
                      StringAlignmentFar);
  EXPECT_NEAR(near.X, 50, 0.01);
  EXPECT_NEAR(centre.X + centre.Width / 2, 50, 0.01);
  EXPECT_NEAR(far.X + far.Width, 50, 0.01);
  EXPECT_LT(Measure(s.G, u"iii", font, RectF()).Width, Measure(s.G, u"WWW", font, RectF()).Width);
  // trailing blanks count only when asked for
  RectF without = Measure(s.G, u"ab   ", font, RectF());
  RectF with = Measure(s.G, u"ab   ", font, RectF(),
                       StringFormatFlagsNoWrap | StringFormatFlagsMeasureTrailingSpaces);
  // Without the flag, the three blanks must leave the width just as it is for "ab" alone.
  EXPECT_NEAR(without.Width, Measure(s.G, u"ab", font, RectF()).Width, 0.01);
  EXPECT_GT(with.Width, without.Width + 10);
}

TEST(GdiPlusText, WrappingAtTheRectangleWidth) {
  Surface s(10, 10);
  Font font(std::string("DejaVu Sans"), 16, FontStyleRegular, UnitPixel);
  const char16_t* text = u"several words that do not fit on one short line";
  INT wrapped = 0, single = 0;
  // Flags of 0 allow wrapping, so the width of 100 breaks the text. The second call keeps the same
  // rectangle but forbids wrapping, and its single line serves as the measure of height.
  RectF a = Measure(s.G, text, font, RectF(0, 0, 100, 1000), 0, StringAlignmentNear, &wrapped);
  RectF b = Measure(s.G, text, font, RectF(0, 0, 100, 1000), StringFormatFlagsNoWrap,
                    StringAlignmentNear, &single);
  EXPECT_GT(wrapped, 3);
  EXPECT_EQ(single, 1);
  EXPECT_LE(a.Width, 100);
  EXPECT_GT(a.Height, 3 * b.Height);
}

// A name broken between characters is drawn with its own characters alone:
// every glyph of every line stands for one character of the name, and no
// hyphen is added at a break.
TEST(GdiPlusText, AWordBrokenAcrossLinesGainsNoHyphen) {
  Surface s(10, 10);
  // Sixty letters with no space offer no break between words. They are far wider than 80 pixels,
  // so the layout has to break inside the word.
  const std::u16string name(60, u'a');
  StringFormat format(0);
  TextLayout layout(s.G.Context(), name.c_str(), -1, FontFamily(std::string("DejaVu Sans")),
                    FontStyleRegular, 16, RectF(0, 0, 80, 1000), &format);
  // If the name did not break over several lines, the glyph count below would prove nothing about
  // hyphens.
  ASSERT_GT(layout.LineCount(), 3);
  int glyphs = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout.Layout());
  do {
    // Pango gives a null run at the end of each line, so it has to be checked before use.
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    if (run) glyphs += run->glyphs->num_glyphs;
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  // An added hyphen would be one glyph more than the name has characters.
  EXPECT_EQ(int(name.size()), glyphs);
}

TEST(GdiPlusText, CharacterRangesMatchTheMeasuredBounds) {
  Surface s(10, 10);
  Font font(std::string("DejaVu Sans"), 16, FontStyleRegular, UnitPixel);
  StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsMeasureTrailingSpaces);
  format.SetAlignment(StringAlignmentCenter);
  format.SetLineAlignment(StringAlignmentCenter);
  const char16_t* text = u"Range test";
  // Each pair is a start and a length: the whole text of 10 characters, and the 4 characters of
  // "test" from index 6.
  CharacterRange ranges[] = {{0, 10}, {6, 4}};
  format.SetMeasurableCharacterRanges(2, ranges);
  Region regions[2];
  RectF layout(0, 0, 200, 40);
  // Yields one region for each range set on the format, in the same order, so the array needs room
  // for both.
  ASSERT_EQ(s.G.MeasureCharacterRanges(text, -1, &font, layout, &format, 2, regions), Ok);
  RectF whole, tail, box;
  regions[0].GetBounds(&whole);
  regions[1].GetBounds(&tail);
  s.G.MeasureString(text, -1, &font, layout, &format, &box);
  // The range over the whole text must agree with MeasureString, or a selection drawn from ranges
  // would not line up with the text.
  EXPECT_NEAR(whole.X, box.X, 0.01);
  EXPECT_NEAR(whole.Width, box.Width, 0.01);
  // Centred in a layout 40 high, the line has its middle at 20.
  EXPECT_NEAR(whole.Y + whole.Height / 2, 20, 0.5);
  // The second range ends with the text, so both regions share their right edge, while its left
  // edge lies well into the line.
  EXPECT_NEAR(tail.GetRight(), whole.GetRight(), 0.01);
  EXPECT_GT(tail.X, whole.X + whole.Width / 3);
}

TEST(GdiPlusText, DrawnLatinTextStaysInItsBoxInTheBrushColour) {
  Surface s(200, 40);
  Font font(std::string("Tahoma"), 20, FontStyleRegular, UnitPixel);
  SolidBrush blue(Color(0xFF0000FF));
  RectF rect(10, 5, 180, 30);
  StringFormat format(StringFormatFlagsNoWrap);
  ASSERT_EQ(s.G.DrawString(u"Hello, World", -1, &font, rect, &format, &blue), Ok);
  RectF box;
  s.G.MeasureString(u"Hello, World", -1, &font, rect, &format, &box);
  // The box is widened to whole pixels: the casts round its left and top down, and the added 1
  // takes in a partly covered last column and row.
  int inside = Ink(s, int(box.X), int(box.Y), int(box.GetRight()) + 1, int(box.GetBottom()) + 1);
  EXPECT_GT(inside, 150);
  // The count over the whole surface equals the count in the box, so no ink lies outside it.
  EXPECT_EQ(Ink(s, 0, 0, 200, 40), inside);
  // Forcing the alpha to full compares the colour alone, since an antialiased stem may be partly
  // transparent.
  EXPECT_TRUE(Near(s.At(12, 14) | 0xFF000000, 0xFF0000FF));  // the H's left stem
  // the box clips unless asked not to
  Surface c(200, 40);
  // This box ends at x = 40, in the middle of the text. From column 41 on nothing may be inked.
  c.G.DrawString(u"Hello, World", -1, &font, RectF(10, 5, 30, 30), &format, &blue);
  EXPECT_EQ(Ink(c, 41, 0, 200, 40), 0);
}

TEST(GdiPlusText, ChineseGlyphsComeFromTheCjkFamilyAndRender) {
  Surface s(120, 60);
  Font font(std::string("Tahoma"), 40, FontStyleRegular, UnitPixel);
  FontFamily family;
  font.GetFamily(&family);
  {
    TextLayout layout(s.G.Context(), u"\u4E2D\u6587", -1, family, FontStyleRegular, 40,
                      RectF(0, 0, 0, 0), nullptr);
    // A character that no font can supply would be counted here and drawn as a placeholder.
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.Layout()), 0);
    PangoLayoutIter* it = pango_layout_get_iter(layout.Layout());
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    ASSERT_NE(run, nullptr);
    // The description is a new object that the caller must free, and so is the iterator; the run
    // itself belongs to the layout.
    PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
    EXPECT_EQ(std::string(pango_font_description_get_family(used)), kCjkFamilyName);
    pango_font_description_free(used);
    pango_layout_iter_free(it);
  }
  RectF box = Measure(s.G, u"\u4E2D\u6587", font, RectF());
  EXPECT_NEAR(box.Width, 80, 2);  // two full-width glyphs of one em each
  SolidBrush black(Color(0xFF000000));
  StringFormat format(StringFormatFlagsNoWrap);
  s.G.DrawString(u"\u4E2D", -1, &font, RectF(0, 0, 40, 60), &format, &black);
  // the middle stroke of the character runs down its centre column
  int column = 0;
  // Column 20 is the middle of the 40-pixel cell. A long vertical stroke inks more than 25 of its
  // 60 rows, which a few crossing strokes would not.
  for (int y = 0; y < 60; ++y)
    if ((s.At(20, y) >> 24) > 128) ++column;
  EXPECT_GT(column, 25);
  // and it is not a box: the corners of its cell stay empty
  EXPECT_EQ(Ink(s, 0, 0, 4, 4), 0);
  EXPECT_EQ(Ink(s, 36, 52, 40, 60), 0);
}

TEST(GdiPlusText, StylesChangeTheInk) {
  Font regular(std::string("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
  Font bold(std::string("DejaVu Sans"), 20, FontStyleBold, UnitPixel);
  Font underline(std::string("DejaVu Sans"), 20, FontStyleUnderline, UnitPixel);
  SolidBrush black(Color(0xFF000000));
  StringFormat format(StringFormatFlagsNoWrap);
  // Draws on a new surface each time, so ink from one font cannot add to the count of another. The
  // two limits select the rows to count.
  auto inkOf = [&](const Font& f, int y0, int y1) {
    Surface s(100, 40);
    s.G.DrawString(u"ace", -1, &f, RectF(0, 0, 100, 40), &format, &black);
    return Ink(s, 0, y0, 100, y1);
  };
  // Bold must give more than a quarter more ink. The multiplication comes before the division so
  // that whole numbers lose little.
  EXPECT_GT(inkOf(bold, 0, 40), inkOf(regular, 0, 40) * 5 / 4);
  // Rows 18 to 23 also hold parts of the letters, so the regular font is counted over the same
  // rows and the underline has to add more than 20 pixels to that.
  EXPECT_GT(inkOf(underline, 18, 24), inkOf(regular, 18, 24) + 20);  // the line below the baseline
}

TEST(GdiPlusText, AddStringGivesClosedOutlines) {
  GraphicsPath path;
  FontFamily family{std::string("DejaVu Sans")};
  ASSERT_EQ(path.AddString(u"O", -1, &family, FontStyleRegular, 100, RectF(0, 0, 0, 0), nullptr),
            Ok);
  int closes = 0, curves = 0;
  for (uint8_t t : path.Types()) {
    // The closing flag is set on the last point of a figure, so counting flags counts closed
    // contours.
    if (t & PathPointTypeCloseSubpath) ++closes;
    if ((t & PathPointTypePathTypeMask) == PathPointTypeBezier) ++curves;
  }
  EXPECT_EQ(closes, 2);  // outer and inner contour
  // A curve segment stores three points, two controls and an end, so a remainder would mean a
  // broken segment.
  EXPECT_EQ(curves % 3, 0);
  EXPECT_GT(curves, 0);
  RectF b;
  path.GetBounds(&b);
  // the ring is filled, its hole is not
  EXPECT_TRUE(path.IsVisible(b.X + 3, b.Y + b.Height / 2));
  // The hole shows that the inner contour works against the outer one under the path's fill mode.
  EXPECT_FALSE(path.IsVisible(b.X + b.Width / 2, b.Y + b.Height / 2));
  // At an em size of 100 a capital letter is less than 100 high, so these limits catch a wrong
  // scale.
  EXPECT_GT(b.Height, 60);
  EXPECT_LT(b.Height, 100);
}

TEST(GdiPlusText, EllipsisTrimmingShortensALineToTheWidth) {
  Surface s(10, 10);
  Font font(std::string("DejaVu Sans"), 16, FontStyleRegular, UnitPixel);
  StringFormat format(StringFormatFlagsNoWrap);
  const char16_t* text = u"a line far too long for its little box";
  RectF full;
  // Measured before trimming is set: an unwrapped line may run past its box, hence a width over
  // 200 in a box of 80.
  s.G.MeasureString(text, -1, &font, RectF(0, 0, 80, 20), &format, &full);
  format.SetTrimming(StringTrimmingEllipsisCharacter);
  RectF trimmed;
  INT lines = 0;
  s.G.MeasureString(text, -1, &font, RectF(0, 0, 80, 20), &format, &trimmed, nullptr, &lines);
  EXPECT_GT(full.Width, 200);
  // The half pixel allows for rounding. The lower limit of 40 makes sure that trimming keeps a
  // good part of the text and does not leave little but the ellipsis.
  EXPECT_LE(trimmed.Width, 80.5);
  EXPECT_GT(trimmed.Width, 40);
  EXPECT_EQ(lines, 1);
}

namespace {

// One drawing of a text, with everything that changes its pixels.
struct TextDrawing {
  std::u16string Text = u"Item 4207 wide";
  std::string Family = "DejaVu Sans";
  REAL Size = 16;
  INT Style = FontStyleRegular;
  // Chosen so that the largest drawing still fits: at scale 1.5 the box ends at (228, 57) on the
  // 240 x 80 surface.
  RectF Box = RectF(2, 2, 150, 36);
  INT Flags = StringFormatFlagsNoWrap;
  StringAlignment Align = StringAlignmentNear;
  REAL Scale = 1;
  TextRenderingHint Hint = TextRenderingHintAntiAlias;

  std::vector<ARGB> Draw() const {
    // Every call makes its own surface, font and format. Whatever one drawing could pass on to the
    // next must therefore be held outside them, as kept layouts are.
    Surface s(240, 80);
    Font font(Family, Size, Style, UnitPixel);
    StringFormat format(Flags);
    format.SetAlignment(Align);
    // Trimming is on for every drawing, so a narrower box changes the text itself and not just
    // where it is clipped.
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    s.G.SetTextRenderingHint(Hint);
    s.G.ScaleTransform(Scale, Scale);
    SolidBrush black(Color(0xFF000000));
    s.G.DrawString(Text.c_str(), INT(Text.size()), &font, Box, &format, &black);
    std::vector<ARGB> pixels;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 240; ++x) pixels.push_back(s.At(x, y));
    return pixels;
  }
  // Drawn by a thread that has laid out nothing yet.
  std::vector<ARGB> DrawFresh() const {
    std::vector<ARGB> pixels;
    // The thread is joined before the function goes on, so the local vector it fills through the
    // reference outlives it and is complete when returned.
    std::thread([&] { pixels = Draw(); }).join();
    return pixels;
  }
};

// The number of pixels that differ.
int Differing(const std::vector<ARGB>& a, const std::vector<ARGB>& b) {
  int n = 0;
  // Both drawings come from surfaces of the same size, so in practice the two limits are equal and
  // every pixel is compared.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) ++n;
  return n;
}

}  // namespace

// A text drawn again after a change of its font, box, alignment, matrix or
// hint shows the change, exactly as a thread that never drew it shows it.
TEST(GdiPlusText, ATextDrawnAgainAfterAChangeShowsTheChange) {
  // Each case changes what its name says and leaves the rest as in the base. The first alters a
  // single digit, so a kept layout must be matched by its full text and not by its length. "lower
  // box" also wraps, because the height matters once there are several lines.
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(TextDrawing&);
  } cases[] = {
      {"text", [](TextDrawing& d) { d.Text = u"Item 4208 wide"; }},
      {"family", [](TextDrawing& d) { d.Family = "DejaVu Serif"; }},
      {"size", [](TextDrawing& d) { d.Size = 18; }},
      {"bold", [](TextDrawing& d) { d.Style = FontStyleBold; }},
      {"underline", [](TextDrawing& d) { d.Style = FontStyleUnderline; }},
      {"narrower box", [](TextDrawing& d) { d.Box.Width = 60; }},
      {"wrapping", [](TextDrawing& d) { d.Box.Width = 60, d.Flags = 0; }},
      {"lower box", [](TextDrawing& d) { d.Box.Width = 60, d.Flags = 0, d.Box.Height = 16; }},
      {"centred", [](TextDrawing& d) { d.Align = StringAlignmentCenter; }},
      {"right to left", [](TextDrawing& d) { d.Flags |= StringFormatFlagsDirectionRightToLeft; }},
      {"scaled", [](TextDrawing& d) { d.Scale = 1.5f; }},
      {"single bit", [](TextDrawing& d) { d.Hint = TextRenderingHintSingleBitPerPixel; }},
  };
  const TextDrawing base;
  const std::vector<ARGB> before = base.Draw();
  for (const Case& c : cases) {
    TextDrawing changed = base;
    c.change(changed);
    base.Draw();  // the unchanged text is the one laid out last
    const std::vector<ARGB> after = changed.Draw();
    // The first check shows that the change reached the pixels at all, and the second that the
    // result equals one made with no earlier layouts to draw on.
    EXPECT_GT(Differing(after, before), 0) << c.what;
    EXPECT_EQ(Differing(after, changed.DrawFresh()), 0) << c.what;
    // Drawing the changed text must not have altered what is kept for the unchanged one.
    EXPECT_EQ(Differing(base.Draw(), before), 0) << c.what;
  }
}

TEST(GdiPlusText, TheLaidOutTextsKeptAreBounded) {
  // Runs in a thread of its own, so layouts kept by earlier tests do not enter the count.
  std::thread([] {
    Surface s(10, 10);
    Font font(std::string("DejaVu Sans"), 16, FontStyleRegular, UnitPixel);
    const RectF first = Measure(s.G, u"Item 0", font, RectF());
    // Lays out 1000 different texts, far more than may be kept, so older ones have to be dropped
    // along the way. "Item 0" is the first and is long gone by the end.
    for (int i = 0; i < 1000; ++i) {
      std::u16string text = u"Item ";
      // The digits are plain ASCII, so each can be widened to a UTF-16 unit by itself.
      for (char digit : std::to_string(i)) text += char16_t(digit);
      Measure(s.G, text.c_str(), font, RectF());
    }
    const size_t kept = CachedTextLayoutCount();
    // The lower limit shows that layouts are really kept, and the upper one that their number
    // stops growing at 256.
    EXPECT_GT(kept, 100u);
    EXPECT_LE(kept, 256u);
    // a long text is laid out, measured and let go
    const std::u16string longText(5000, u'x');
    EXPECT_GT(Measure(s.G, longText.c_str(), font, RectF()).Width, 1000);
    EXPECT_EQ(CachedTextLayoutCount(), kept);
    // the first text, long gone from the kept ones, measures as before
    const RectF again = Measure(s.G, u"Item 0", font, RectF());
    // Exact equality is right here: laying out the same text again must repeat the same
    // calculation, with no rounding allowance.
    EXPECT_EQ(again.Width, first.Width);
    EXPECT_EQ(again.Height, first.Height);
  }).join();
}
