// Rectangles filled and clipped by rows give the same pixels as the same
// areas rasterised as general shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/platform_gdi/dc_fixture.h"

namespace gdi_test {
namespace {

using namespace gdi;

// A device context on a bitmap of three or four bytes a pixel, filled with a
// grey ramp so that every mix reads a different target.
struct RectFillPage : BytePage {
  RectFillPage(int bpp, int w, int h)
      : BytePage(bpp, w, h, [](int i) { return uint8_t(90 + i % 131); }) {}
};

// How a figure's brush paints: a colour copied, a hatch, or a colour mixed
// by an exclusive or.
enum RectFillMix { kRectFillSolid, kRectFillHatch, kRectFillXor };

void RectFillSetMix(HDC dc, RectFillMix mix, std::vector<HGDIOBJ>& owned) {
  HBRUSH brush = mix == kRectFillHatch ? CreateHatchBrush(HS_DIAGCROSS, RGB(200, 30, 60))
                                       : CreateSolidBrush(RGB(20, 120, 220));
  owned.push_back(brush);
  SelectObject(dc, brush);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SetROP2(dc, mix == kRectFillXor ? R2_XORPEN : R2_COPYPEN);
}

// The pixels a page holds after filling (l, t, r, b) with the brush under a
// clip: the rectangle drawn as a rectangle or as a five-cornered polygon
// (a corner in the middle of its top side), the clip given as a rectangle
// or as a four-cornered polygon region.
struct RectFillCase {
  int Bpp;
  RectFillMix Mix;
  RECT Fill;
  RECT Clip;           // empty: no clip
  bool Round = false;  // the clip is the ellipse in Clip, alike on both sides
};

std::vector<uint8_t> RectFillDraw(const RectFillCase& k, bool fast) {
  RectFillPage page(k.Bpp, 40, 30);
  std::vector<HGDIOBJ> owned;
  const RECT& c = k.Clip;
  if (k.Round) {
    HRGN rgn = CreateEllipticRgn(c.left, c.top, c.right, c.bottom);
    SelectClipRgn(page.Dc, rgn);
    DeleteObject(rgn);
  } else if (c.right != c.left) {
    if (fast) {
      IntersectClipRect(page.Dc, c.left, c.top, c.right, c.bottom);
    } else {
      SelectPolygonClip(page.Dc, c);
    }
  }
  RectFillSetMix(page.Dc, k.Mix, owned);
  const RECT& f = k.Fill;
  if (fast) {
    // Without a pen the filled box leaves out the right and bottom edge.
    Rectangle(page.Dc, f.left, f.top, f.right + 1, f.bottom + 1);
  } else {
    const POINT corners[5] = {{f.left, f.top},
                              {(f.left + f.right) / 2, f.top},
                              {f.right, f.top},
                              {f.right, f.bottom},
                              {f.left, f.bottom}};
    Polygon(page.Dc, corners, 5);
  }
  for (HGDIOBJ o : owned) DeleteObject(o);
  return page.Bytes();
}

TEST(GdiRectFill, RectangleAndRectClipMatchTheGeneralShapes) {
  const RECT none{0, 0, 0, 0};
  const RectFillCase cases[] = {
      {24, kRectFillSolid, {3, 2, 31, 25}, none},
      {32, kRectFillSolid, {3, 2, 31, 25}, none},
      {24, kRectFillSolid, {-5, -4, 17, 50}, none},  // beyond the page
      {24, kRectFillSolid, {3, 2, 31, 25}, {7, 5, 20, 14}},
      {32, kRectFillSolid, {3, 2, 31, 25}, {-6, 9, 60, 40}},  // clip beyond the page
      {24, kRectFillSolid, {3, 2, 11, 9}, {9, 7, 30, 20}},    // overlapping a corner
      {24, kRectFillSolid, {3, 2, 11, 9}, {20, 20, 30, 28}},  // apart
      {24, kRectFillHatch, {1, 1, 38, 28}, {4, 3, 33, 27}},
      {32, kRectFillXor, {1, 1, 38, 28}, {4, 3, 33, 27}},
      {24, kRectFillXor, {6, 4, 12, 26}, none},
      {24, kRectFillSolid, {3, 2, 31, 25}, {5, 1, 36, 29}, true},
      {32, kRectFillSolid, {-3, 8, 50, 19}, {-8, 1, 30, 40}, true},
      {24, kRectFillHatch, {3, 2, 31, 25}, {5, 1, 36, 29}, true},
  };
  for (const RectFillCase& k : cases) {
    const std::vector<uint8_t> fast = RectFillDraw(k, true), general = RectFillDraw(k, false);
    EXPECT_EQ(fast, general) << k.Bpp << " bpp, mix " << k.Mix << ", fill " << k.Fill.left << ","
                             << k.Fill.top << " clip " << k.Clip.left << "," << k.Clip.top
                             << (k.Round ? " round" : "");
  }
}

// Shapes of every kind drawn under a rectangular clip, against the same
// clip made as a polygon region: outlines, ellipses and a rectangle fill.
std::vector<uint8_t> RectClipShapes(int bpp, const RECT& c, bool fast) {
  RectFillPage page(bpp, 48, 36);
  if (fast) {
    HRGN rgn = CreateRectRgn(c.left, c.top, c.right, c.bottom);
    SelectClipRgn(page.Dc, rgn);
    DeleteObject(rgn);
  } else {
    SelectPolygonClip(page.Dc, c);
  }
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(250, 40, 0));
  HPEN thin = CreatePen(PS_DOT, 1, RGB(0, 90, 0));
  HBRUSH brush = CreateSolidBrush(RGB(10, 10, 160));
  SelectObject(page.Dc, brush);
  SelectObject(page.Dc, pen);
  Ellipse(page.Dc, 2, 3, 40, 30);
  SelectObject(page.Dc, thin);
  MoveToEx(page.Dc, 0, 0, nullptr);
  LineTo(page.Dc, 47, 35);
  Rectangle(page.Dc, 5, 20, 44, 33);
  const RECT r{10, 1, 46, 12};
  FillRect(page.Dc, &r, brush);
  // A block copy from a second page honours the clip as well.
  RectFillPage other(bpp, 48, 36);
  BitBlt(page.Dc, 20, 14, 25, 20, other.Dc, 0, 0, SRCCOPY);
  SelectObject(page.Dc, GetStockObject(BLACK_PEN));
  SelectObject(page.Dc, GetStockObject(WHITE_BRUSH));
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(thin), HGDIOBJ(brush)}) DeleteObject(o);
  return page.Bytes();
}

TEST(GdiRectFill, RectClipMatchesAPolygonClip) {
  const RECT clips[] = {{6, 4, 30, 22}, {-10, 8, 20, 60}, {40, 30, 80, 90}, {100, 0, 120, 9}};
  for (int bpp : {24, 32}) {
    const std::vector<uint8_t> unclipped = RectClipShapes(bpp, {-1, -1, 49, 37}, true);
    for (const RECT& c : clips) {
      const std::vector<uint8_t> fast = RectClipShapes(bpp, c, true);
      EXPECT_EQ(fast, RectClipShapes(bpp, c, false))
          << bpp << " bpp, clip " << c.left << "," << c.top << "," << c.right << "," << c.bottom;
      if (c.left < 48 && c.top < 36) {
        EXPECT_NE(fast, unclipped) << "the clip cuts nothing";
      }
    }
  }
}

// Rectangle regions and clips combined with each other stay what the same
// areas made as polygons are.
TEST(GdiRectFill, RectRegionsCompareEqualToPolygonRegions) {
  const POINT corners[4] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
  HRGN rect = CreateRectRgn(2, 3, 12, 9), poly = CreatePolygonRgn(corners, 4, ALTERNATE);
  HRGN other = CreateRectRgn(8, 0, 20, 5), both = CreateRectRgn(0, 0, 0, 0),
       both2 = CreateRectRgn(0, 0, 0, 0);
  EXPECT_TRUE(EqualRgn(rect, poly));
  EXPECT_EQ(CombineRgn(both, rect, other, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(both2, poly, other, RGN_AND), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(both, both2));
  RECT box;
  GetRgnBox(both, &box);
  EXPECT_EQ(box.left, 8);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 12);
  EXPECT_EQ(box.bottom, 5);
  EXPECT_EQ(CombineRgn(both, rect, other, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(both2, poly, other, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(both, both2));
  EXPECT_FALSE(EqualRgn(both, rect));
  for (HRGN h : {rect, poly, other, both, both2}) DeleteObject(h);
}

// A solid pattern copy writes the brush colour to every pixel of the box
// that lies on the page and inside the clip region, and nothing else.
TEST(GdiRectFill, PatternCopyPaintsTheBoxInsideTheClip) {
  struct Case {
    int Bpp;
    RECT Box;  // x, y, width, height (negative: mirrored)
    bool Clipped;
  };
  const Case cases[] = {
      {24, {3, 2, 30, 20}, false},    {32, {3, 2, 30, 20}, true},  {24, {-6, 5, 80, 4}, true},
      {24, {35, 25, -20, -14}, true}, {32, {10, 40, 5, 5}, false},
  };
  const COLORREF color = RGB(12, 140, 230);
  for (const Case& k : cases) {
    RectFillPage page(k.Bpp, 40, 30);
    // Two rectangles joined: a clip region that is no rectangle.
    HRGN clip = CreateRectRgn(0, 0, 0, 0), a = CreateRectRgn(5, 4, 22, 16),
         b = CreateRectRgn(15, 10, 37, 27);
    CombineRgn(clip, a, b, RGN_OR);
    if (k.Clipped) SelectClipRgn(page.Dc, clip);
    HBRUSH brush = CreateSolidBrush(color);
    SelectObject(page.Dc, brush);
    std::vector<uint8_t> expected = page.Bytes();
    const RECT& r = k.Box;
    const int l = std::min(r.left, r.left + r.right), t = std::min(r.top, r.top + r.bottom);
    const int rr = std::max(r.left, r.left + r.right), bb = std::max(r.top, r.top + r.bottom);
    const int bytes = k.Bpp / 8;
    for (int y = std::max(0, t); y < std::min(page.H, bb); ++y)
      for (int x = std::max(0, l); x < std::min(page.W, rr); ++x) {
        if (k.Clipped && !PtInRegion(clip, x, y)) continue;
        uint8_t* p = &expected[size_t(y * page.Stride + x * bytes)];
        p[0] = GetBValue(color), p[1] = GetGValue(color), p[2] = GetRValue(color);
        if (bytes == 4) p[3] = 255;
      }
    PatBlt(page.Dc, r.left, r.top, r.right, r.bottom, PATCOPY);
    EXPECT_EQ(page.Bytes(), expected)
        << k.Bpp << " bpp, box " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    SelectObject(page.Dc, GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ o : {HGDIOBJ(brush), HGDIOBJ(clip), HGDIOBJ(a), HGDIOBJ(b)}) DeleteObject(o);
  }
}

// A plain copy from a page of four bytes a pixel onto one of three, rows of
// every length, against the same pixels or'ed onto black through the
// general walk of the raster operations.
TEST(GdiRectFill, CopyOntoThreeBytesMatchesTheGeneralWalk) {
  for (int w = 1; w <= 13; ++w)
    for (int sx : {0, 3}) {
      RectFillPage from(32, 40, 6);
      auto* p = static_cast<uint8_t*>(from.Bits);
      for (int i = 0; i < from.Stride * from.H; ++i) p[i] = uint8_t(i * 37 + 11);
      RectFillPage copied(24, 40, 6), ored(24, 40, 6);
      const RECT all{0, 0, 40, 6};
      FillRect(ored.Dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
      FillRect(copied.Dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
      BitBlt(copied.Dc, 2, 1, w, 4, from.Dc, sx, 0, SRCCOPY);
      BitBlt(ored.Dc, 2, 1, w, 4, from.Dc, sx, 0, SRCPAINT);
      EXPECT_EQ(copied.Bytes(), ored.Bytes()) << "width " << w << " from " << sx;
    }
}

}  // namespace
}  // namespace gdi_test
