// One-pixel pens copied straight onto the bitmap give the pixels that the
// general walk of the raster operations paints for the same figures.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/platform_gdi/dc_fixture.h"

namespace gdi_test {
namespace {

using namespace gdi;

// A device context on a bitmap of three or four bytes a pixel, filled with
// a ramp (every byte, the fourth included) or black.
struct PenPixelsPage : BytePage {
  PenPixelsPage(int bpp, int w, int h, bool ramp)
      : BytePage(bpp, w, h, [ramp](int i) { return ramp ? uint8_t(70 + i % 151) : uint8_t(0); }) {}
};

// Lines along the axes and slanted, reaching beyond the page, a polyline,
// outlines of a rectangle and an ellipse, an arc and a curve.
void PenPixelsFigures(HDC dc) {
  MoveToEx(dc, 2, 3, nullptr);
  LineTo(dc, 45, 3);
  LineTo(dc, 45, 30);
  LineTo(dc, 4, 34);
  MoveToEx(dc, -8, 20, nullptr);
  LineTo(dc, 60, 12);
  MoveToEx(dc, 30, -5, nullptr);
  LineTo(dc, 30, 50);
  const POINT zigzag[5] = {{3, 28}, {9, 8}, {15, 28}, {21, 8}, {27, 28}};
  Polyline(dc, zigzag, 5);
  Rectangle(dc, 6, 6, 40, 26);
  Ellipse(dc, 10, 4, 46, 33);
  Arc(dc, -10, 10, 20, 40, 20, 25, -10, 25);
  const POINT curve[4] = {{2, 33}, {12, -10}, {35, 50}, {47, 2}};
  PolyBezier(dc, curve, 4);
}

// The page after the figures drawn with a one-pixel pen of the style and
// colour under a clip (0 none, 1 a rectangle, 2 an ellipse), copied or
// mixed by the operation.
std::vector<uint8_t> PenPixelsDraw(int bpp, bool ramp, int style, COLORREF color, int clip,
                                   int rop) {
  PenPixelsPage page(bpp, 48, 36, ramp);
  if (clip == 1) IntersectClipRect(page.Dc, 5, 4, 37, 29);
  if (clip == 2) {
    HRGN lens = CreateEllipticRgn(3, 1, 44, 33);
    SelectClipRgn(page.Dc, lens);
    DeleteObject(lens);
  }
  LOGBRUSH lb{BS_SOLID, color, 0};
  HPEN pen = ExtCreatePen(PS_COSMETIC | DWORD(style), 1, &lb, 0, nullptr);
  HGDIOBJ old = SelectObject(page.Dc, pen);
  SelectObject(page.Dc, GetStockObject(NULL_BRUSH));
  SetROP2(page.Dc, rop);
  PenPixelsFigures(page.Dc);
  SelectObject(page.Dc, old);
  DeleteObject(pen);
  return page.Bytes();
}

TEST(GdiCosmeticPen, CopiedPixelsMatchTheGeneralWalk) {
  // Where the pen's colour mixed into the page by the operation is the
  // pen's colour again: white or'ed, black and'ed, any colour or'ed onto
  // black.
  struct Mix {
    bool Ramp;
    COLORREF Color;
    int Rop;
  };
  const Mix mixes[] = {{true, RGB(255, 255, 255), R2_MERGEPEN},
                       {true, RGB(0, 0, 0), R2_MASKPEN},
                       {false, RGB(200, 40, 120), R2_MERGEPEN}};
  for (int bpp : {24, 32})
    for (const Mix& m : mixes)
      for (int style : {PS_SOLID, PS_DOT, PS_DASHDOT, PS_ALTERNATE})
        for (int clip : {0, 1, 2}) {
          const std::vector<uint8_t> copied =
              PenPixelsDraw(bpp, m.Ramp, style, m.Color, clip, R2_COPYPEN);
          EXPECT_EQ(copied, PenPixelsDraw(bpp, m.Ramp, style, m.Color, clip, m.Rop))
              << bpp << " bpp, colour " << m.Color << ", style " << style << ", clip " << clip;
        }
}

}  // namespace
}  // namespace gdi_test
