// Text: alignment against the measured extent, rotation, character extra.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform_gdi/dc_fixture.h"

namespace gdi_test {
namespace {

HFONT MakeFont(int height, int escapement = 0, int orientation = 0) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  const char16_t face[] = u"Arial";
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

TEST(GdiText, AlignmentPlacesTheInkInsideTheExtent) {
  struct Case {
    UINT Align;
    int Dx, Dy;  // extent box's left and top relative to the reference, in extents
  };
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 0, 0},
      {TA_RIGHT | TA_TOP, -2, 0},
      {TA_CENTER | TA_BOTTOM, -1, -2},
  };
  for (const Case& k : cases) {
    Canvas c(200, 100);
    c.Select(MakeFont(-20));
    SetBkMode(c.Dc, TRANSPARENT);
    SetTextAlign(c.Dc, k.Align);
    SIZE ext;
    ASSERT_TRUE(GetTextExtentPoint32W(c.Dc, u"Hello", 5, &ext));
    EXPECT_GT(ext.cx, 30);
    EXPECT_GE(ext.cy, 20);
    TextOutW(c.Dc, 100, 50, u"Hello", 5);
    Ink ink = c.InkBox();
    ASSERT_FALSE(ink.Empty());
    int left = 100 + k.Dx * ext.cx / 2, top = 50 + k.Dy * ext.cy / 2;
    SCOPED_TRACE(k.Align);
    EXPECT_GE(ink.Left, left - 1);
    EXPECT_LE(ink.Right, left + ext.cx);
    EXPECT_GE(ink.Top, top);
    EXPECT_LE(ink.Bottom, top + ext.cy);
    EXPECT_GT(ink.Right - ink.Left, ext.cx * 3 / 4);  // the ink fills most of the width
  }
}

TEST(GdiText, BaselineAlignmentPutsTheAscentAbove) {
  Canvas c(200, 100);
  c.Select(MakeFont(-20));
  SetBkMode(c.Dc, TRANSPARENT);
  SetTextAlign(c.Dc, TA_LEFT | TA_BASELINE);
  TextOutW(c.Dc, 10, 60, u"HH", 2);  // no descender
  Ink ink = c.InkBox();
  EXPECT_LE(ink.Bottom, 60);
  EXPECT_GE(ink.Bottom, 57);
  EXPECT_LT(ink.Top, 50);
}

TEST(GdiText, Escapement900RunsUpwards) {
  Canvas c(100, 200);
  c.Select(MakeFont(-20, 900, 900));
  SetBkMode(c.Dc, TRANSPARENT);
  SIZE ext;
  GetTextExtentPoint32W(c.Dc, u"Hello", 5, &ext);
  TextOutW(c.Dc, 30, 150, u"Hello", 5);
  Ink ink = c.InkBox();
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.Left, 30);
  EXPECT_LE(ink.Right, 30 + ext.cy);
  EXPECT_LE(ink.Bottom, 150);
  EXPECT_GE(ink.Top, 150 - ext.cx - 1);
  EXPECT_GT(ink.Bottom - ink.Top, ext.cx * 3 / 4);
}

TEST(GdiText, CharacterExtraWidensTheExtentByItsCount) {
  Canvas c(10, 10);
  c.Select(MakeFont(-16));
  SIZE plain, wide;
  GetTextExtentPoint32W(c.Dc, u"abcd", 4, &plain);
  SetTextCharacterExtra(c.Dc, 3);
  GetTextExtentPoint32W(c.Dc, u"abcd", 4, &wide);
  EXPECT_NEAR(wide.cx - plain.cx, 12, 1);
  EXPECT_EQ(wide.cy, plain.cy);
}

TEST(GdiText, OpaqueBackgroundFillsTheExtent) {
  Canvas c(100, 40);
  c.Select(MakeFont(-16));
  SetBkMode(c.Dc, OPAQUE);
  SetBkColor(c.Dc, kBlue);
  SIZE ext;
  GetTextExtentPoint32W(c.Dc, u"ab", 2, &ext);
  TextOutW(c.Dc, 5, 5, u"ab", 2);
  EXPECT_EQ(c.At(5, 5), kBlue);
  EXPECT_EQ(c.At(5 + ext.cx - 1, 5 + ext.cy - 1), kBlue);
  EXPECT_EQ(c.At(5 + ext.cx + 1, 5), kWhite);
}

TEST(GdiText, MappingScalesTheFont) {
  Canvas c(10, 10);
  c.Select(MakeFont(-10));
  SIZE one, two;
  GetTextExtentPoint32W(c.Dc, u"Chart", 5, &one);
  SetMapMode(c.Dc, MM_ANISOTROPIC);
  SetWindowExtEx(c.Dc, 1, 1, nullptr);
  SetViewportExtEx(c.Dc, 2, 2, nullptr);
  GetTextExtentPoint32W(c.Dc, u"Chart", 5, &two);  // logical units again
  EXPECT_NEAR(two.cx, one.cx, 2);
}

// Measuring keeps each font's layout; selecting another font must measure
// in that font, and going back must give the first extent again.
TEST(GdiText, ExtentFollowsTheSelectedFont) {
  Canvas c(10, 10);
  c.Select(MakeFont(-10));
  SIZE small, big, bold, again;
  GetTextExtentPoint32W(c.Dc, u"Chart", 5, &small);
  c.Select(MakeFont(-20));
  GetTextExtentPoint32W(c.Dc, u"Chart", 5, &big);
  EXPECT_NEAR(big.cx, 2 * small.cx, 2);
  EXPECT_GT(big.cy, small.cy * 3 / 2);
  LOGFONTW lf;
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  const char16_t face[] = u"Arial";
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  c.Select(CreateFontIndirectW(&lf));
  GetTextExtentPoint32W(c.Dc, u"Chart", 5, &bold);
  EXPECT_GT(bold.cx, big.cx);
  c.Select(MakeFont(-10));
  GetTextExtentPoint32W(c.Dc, u"Chart", 5, &again);
  EXPECT_EQ(again.cx, small.cx);
  EXPECT_EQ(again.cy, small.cy);
  GetTextExtentPoint32W(c.Dc, u"", 0, &again);
  EXPECT_EQ(again.cx, 0);
  EXPECT_EQ(again.cy, small.cy);
}

// A text is rasterised around itself (an unturned one only within its own
// box): descenders, turned characters and a turned base line still get all
// their ink, the same ink that the text's outlines filled through a path
// bracket cover.
TEST(GdiText, TurnedTextKeepsAllItsInk) {
  struct Case {
    int Escapement, Orientation;
  };
  const Case cases[] = {{0, 0}, {450, 450}, {0, 900}, {2700, 0}, {1800, 1800}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Escapement << " / " << k.Orientation);
    Canvas drawn(240, 240), filled(240, 240);
    for (Canvas* c : {&drawn, &filled}) {
      SetGraphicsMode(c->Dc, GM_ADVANCED);
      c->Select(MakeFont(-36, k.Escapement, k.Orientation));
      c->Select(CreateSolidBrush(kBlack));
      SetBkMode(c->Dc, TRANSPARENT);
    }
    TextOutW(drawn.Dc, 120, 120, u"Wjg", 3);
    BeginPath(filled.Dc);
    TextOutW(filled.Dc, 120, 120, u"Wjg", 3);
    EndPath(filled.Dc);
    FillPath(filled.Dc);
    const Ink a = drawn.InkBox(), b = filled.InkBox();
    ASSERT_FALSE(b.Empty());
    EXPECT_NEAR(a.Left, b.Left, 1);
    EXPECT_NEAR(a.Top, b.Top, 1);
    EXPECT_NEAR(a.Right, b.Right, 1);
    EXPECT_NEAR(a.Bottom, b.Bottom, 1);
  }
}

// The pixels of a text depend on nothing but its place: drawn across the
// edges of a small bitmap, or under a clip region, it gives the same pixels
// as on a large bitmap with the same clip moved along.
TEST(GdiText, TextPixelsFollowOnlyItsPlace) {
  Canvas large(300, 160), small(80, 40);
  const int dx = 150, dy = 70;  // where the small bitmap lies on the large one
  for (Canvas* c : {&large, &small}) {
    c->Select(MakeFont(-24));
    SetBkMode(c->Dc, TRANSPARENT);
    SetTextColor(c->Dc, kRed);
  }
  HRGN lens = CreateEllipticRgn(dx + 10, dy + 4, dx + 70, dy + 60);
  SelectClipRgn(large.Dc, lens);
  OffsetRgn(lens, -dx, -dy);
  SelectClipRgn(small.Dc, lens);
  DeleteObject(lens);
  TextOutW(large.Dc, dx - 30, dy - 8, u"Chart axes", 10);
  TextOutW(small.Dc, -30, -8, u"Chart axes", 10);
  ASSERT_GT(small.Count(), 20);
  for (int y = 0; y < small.H; ++y)
    for (int x = 0; x < small.W; ++x)
      ASSERT_EQ(small.At(x, y), large.At(x + dx, y + dy)) << x << ", " << y;
}

// Every pixel of a canvas, row by row.
std::vector<COLORREF> KeptTextPixels(const Canvas& c) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < c.H; ++y)
    for (int x = 0; x < c.W; ++x) pixels.push_back(c.At(x, y));
  return pixels;
}

// A text drawn again is drawn from the layout kept from its last drawing:
// after the same text was drawn in another way in between (with letter
// spacing, with its characters turned on their own, on a vector surface at
// another scale, into a path, or pushed out of the kept texts by 70
// others), it still gives the pixels of its first drawing.
TEST(GdiText, AKeptLayoutGivesThePixelsOfTheFirstDrawing) {
  auto drawOn = [](HDC dc, const char16_t* text) {
    SetTextAlign(dc, TA_CENTER | TA_TOP);  // placed by the measured width
    TextOutW(dc, 150, 4, reinterpret_cast<const WCHAR*>(text),
             int(std::char_traits<char16_t>::length(text)));
  };
  struct Case {
    const char16_t* Text;
    std::function<void(Canvas&)> Between;  // draws the text otherwise, on the canvas
  };
  const Case cases[] = {
      {u"Kept spacing 0.25",
       [&](Canvas& c) {
         const Ink plain = c.InkBox();
         c.Clear();
         SetTextCharacterExtra(c.Dc, 3);
         drawOn(c.Dc, u"Kept spacing 0.25");
         SetTextCharacterExtra(c.Dc, 0);
         // Three more pixels after each of the first 16 characters.
         EXPECT_GE(c.InkBox().Right - c.InkBox().Left, plain.Right - plain.Left + 16 * 3 - 2);
       }},
      {u"Kept turned 1,500",
       [&](Canvas& c) {
         SetGraphicsMode(c.Dc, GM_ADVANCED);  // the font's orientation turns each character
         drawOn(c.Dc, u"Kept turned 1,500");
         SetGraphicsMode(c.Dc, GM_COMPATIBLE);
       }},
      {u"Kept vector 1,500",
       [&](Canvas&) {
         cairo_surface_t* target = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
         HDC vector = CreateVectorDC(target, 300, 40, 72, 0.75);
         HFONT font = MakeFont(-17, 0, 900);
         HGDIOBJ old = SelectObject(vector, font);
         drawOn(vector, u"Kept vector 1,500");
         SelectObject(vector, old);
         DeleteObject(font);
         DeleteDC(vector);
         cairo_surface_destroy(target);
       }},
      {u"Kept path Wg",
       [&](Canvas& c) {
         BeginPath(c.Dc);
         drawOn(c.Dc, u"Kept path Wg");
         EndPath(c.Dc);
         AbortPath(c.Dc);
       }},
      {u"Kept 70 others",
       [&](Canvas& c) {
         for (int i = 0; i < 70; ++i) {
           const std::u16string other = u"Other " + std::u16string(1, char16_t(u'A' + i % 26)) +
                                        std::u16string(1, char16_t(u'a' + i / 26));
           drawOn(c.Dc, other.c_str());
         }
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.Text, k.Text + std::char_traits<char16_t>::length(k.Text)));
    Canvas c(300, 40);
    c.Select(MakeFont(-17, 0, 900));  // turned characters in the advanced mode only
    SetBkMode(c.Dc, TRANSPARENT);
    drawOn(c.Dc, k.Text);
    const std::vector<COLORREF> first = KeptTextPixels(c);
    ASSERT_GT(c.Count(), 40);
    k.Between(c);
    c.Clear();
    drawOn(c.Dc, k.Text);
    EXPECT_EQ(KeptTextPixels(c), first);
  }
}

// An unturned text drawn straight onto the bitmap gives the pixels of its
// coverage mask painted: the same text under a clip region that lets every
// pixel through (which the straight way does not take) or under a
// rectangle's polygon region instead of the rectangle, in colours of whole
// and of partial channels, on striped opaque pages and on a page whose
// fourth bytes are still 0, across the page's edges and on an opaque cell.
TEST(GdiText, TextStraightOntoTheBitmapMatchesItsPaintedMask) {
  struct Case {
    COLORREF Color;
    int X, Y;
    UINT Align;
    bool Opaque;
    bool Fresh;  // the page as made: black with the fourth bytes 0
    RECT Clip;   // empty: none
  };
  const RECT none{0, 0, 0, 0};
  const Case cases[] = {
      {RGB(0, 0, 0), 4, 6, TA_LEFT | TA_TOP, false, false, none},
      {RGB(255, 255, 255), 60, 2, TA_CENTER | TA_TOP, false, false, none},
      {RGB(255, 0, 0), -9, 30, TA_LEFT | TA_BASELINE, false, false, none},
      {RGB(0, 255, 255), 125, 38, TA_RIGHT | TA_BOTTOM, false, false, none},
      {RGB(20, 120, 220), 4, 6, TA_LEFT | TA_TOP, false, false, none},
      {RGB(0, 0, 255), 4, 6, TA_LEFT | TA_TOP, true, false, none},
      {RGB(255, 255, 255), 4, 6, TA_LEFT | TA_TOP, false, true, none},
      {RGB(0, 0, 0), 4, 6, TA_LEFT | TA_TOP, false, false, {10, 8, 70, 20}},
      {RGB(255, 0, 255), 30, 12, TA_LEFT | TA_TOP, false, false, {-5, 14, 200, 60}},
  };
  auto draw = [](const Case& k, bool straight) {
    Canvas c(120, 40);
    if (k.Fresh) {
      std::fill_n(static_cast<uint8_t*>(c.Bits), size_t(c.W) * size_t(c.H) * 4, uint8_t(0));
    } else {
      for (int x = 0; x < c.W; x += 8) {
        HBRUSH stripe = CreateSolidBrush(RGB(x * 2, 200 - x, 90 + x % 50));
        const RECT r{x, 0, x + 8, c.H};
        FillRect(c.Dc, &r, stripe);
        DeleteObject(stripe);
      }
    }
    const RECT& b = k.Clip;
    if (b.right != b.left) {
      if (straight) {
        IntersectClipRect(c.Dc, b.left, b.top, b.right, b.bottom);
      } else {
        SelectPolygonClip(c.Dc, b);
      }
    } else if (!straight) {
      HRGN all = CreateEllipticRgn(-400, -400, 520, 440);
      SelectClipRgn(c.Dc, all);
      DeleteObject(all);
    }
    c.Select(MakeFont(-15));
    SetTextColor(c.Dc, k.Color);
    SetBkMode(c.Dc, k.Opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(c.Dc, RGB(250, 230, 10));
    SetTextAlign(c.Dc, k.Align);
    TextOutW(c.Dc, k.X, k.Y, u"Rpm 12,500 gj", 13);
    const auto* p = static_cast<const uint8_t*>(c.Bits);
    return std::vector<uint8_t>(p, p + size_t(c.W) * size_t(c.H) * 4);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << std::hex << k.Color << std::dec << " at " << k.X
                                    << ", " << k.Y << (k.Fresh ? " fresh" : ""));
    const std::vector<uint8_t> straight = draw(k, true);
    EXPECT_EQ(straight, draw(k, false));
    const std::vector<uint8_t> background = [&] {
      Case blank = k;
      blank.Color = RGB(1, 2, 3);
      blank.X = 1000;
      return draw(blank, true);
    }();
    EXPECT_NE(straight, background) << "no text drawn";
  }
  // Under a lens the text keeps its unclipped pixels inside and leaves the
  // page alone outside.
  Canvas clipped(120, 40), whole(120, 40);
  HRGN lens = CreateEllipticRgn(8, -6, 70, 34);
  SelectClipRgn(clipped.Dc, lens);
  for (Canvas* c : {&clipped, &whole}) {
    c->Select(MakeFont(-15));
    SetBkMode(c->Dc, TRANSPARENT);
    TextOutW(c->Dc, 2, 8, u"Rpm 12,500 gj", 13);
  }
  int inside = 0;
  for (int y = 0; y < clipped.H; ++y)
    for (int x = 0; x < clipped.W; ++x) {
      const bool in = PtInRegion(lens, x, y);
      inside += in && whole.Painted(x, y);
      ASSERT_EQ(clipped.At(x, y), in ? whole.At(x, y) : kWhite) << x << ", " << y;
    }
  EXPECT_GT(inside, 30);
  DeleteObject(lens);
}

// Texts turned alone are rasterised on a kept canvas only around
// themselves, and give the pixels of a mask of the whole bitmap: those a
// vector surface's own page gets (where they are still made that way), for
// several turns, places across the edges, an opaque cell and a clip
// rectangle, drawn one after another so each window holds only its own text.
TEST(GdiText, TurnedTextsMatchTheWholePageMask) {
  struct Turned {
    int Escapement, X, Y;
  };
  const Turned texts[] = {{900, 14, 120}, {2700, 150, 10}, {450, 40, 100}, {1800, 150, 60},
                          {300, -20, 50}, {900, 155, 150}, {3150, 60, -12}};
  for (bool opaque : {false, true})
    for (bool clipped : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << (opaque ? "opaque" : "transparent") << (clipped ? ", clipped" : ""));
      Canvas page(160, 140);
      cairo_surface_t* target = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
      HDC vector = CreateVectorDC(target, 160, 140, 96, 1);
      std::vector<HGDIOBJ> fonts;
      for (HDC dc : {page.Dc, vector}) {
        if (clipped) IntersectClipRect(dc, 10, 6, 150, 126);
        SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
        SetBkColor(dc, RGB(200, 220, 255));
        SetTextColor(dc, RGB(140, 20, 60));
        SetTextAlign(dc, TA_CENTER | TA_TOP);
        for (const Turned& t : texts) {
          fonts.push_back(MakeFont(-13, t.Escapement, t.Escapement));
          SelectObject(dc, fonts.back());
          TextOutW(dc, t.X, t.Y, u"Speed [rpm] 1.5", 15);
        }
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      }
      SelectClipRgn(vector, nullptr);  // every pixel read back
      int differing = 0;
      for (int y = 0; y < page.H; ++y)
        for (int x = 0; x < page.W; ++x) differing += page.At(x, y) != GetPixel(vector, x, y);
      EXPECT_EQ(differing, 0);
      EXPECT_GT(page.Count(), 400);
      for (HGDIOBJ f : fonts) DeleteObject(f);
      DeleteDC(vector);
      cairo_surface_destroy(target);
    }
}

}  // namespace
}  // namespace gdi_test
