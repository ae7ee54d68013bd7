// Pixel rules of lines, shapes, pens, brushes and raster operations.

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform_gdi/dc_fixture.h"

namespace gdi_test {
namespace {

struct Probe {
  int X, Y;
  bool Painted;
};

// Checks go on after a mismatch, so one run reports each wrong probe with its place; what names
// the figure.
void ExpectProbes(const Canvas& c, std::initializer_list<Probe> probes, const char* what) {
  for (const Probe& p : probes)
    EXPECT_EQ(c.Painted(p.X, p.Y), p.Painted) << what << " at (" << p.X << ", " << p.Y << ")";
}

// A line covers its start and stops short of its end: from x = 2 to 10 it paints 2 to 9. The
// current position still moves to the end, so a following line starts there and paints that pixel.
TEST(GdiLines, LineToLeavesOutItsEndPixelAndMovesThePosition) {
  Canvas c(32, 32);
  MoveToEx(c.Dc, 2, 5, nullptr);
  EXPECT_TRUE(LineTo(c.Dc, 10, 5));
  ExpectProbes(c, {{2, 5, true}, {9, 5, true}, {10, 5, false}, {1, 5, false}}, "horizontal");
  MoveToEx(c.Dc, 20, 20, nullptr);
  LineTo(c.Dc, 20, 12);  // upwards
  ExpectProbes(c, {{20, 20, true}, {20, 13, true}, {20, 12, false}}, "vertical");
  POINT p;
  GetCurrentPositionEx(c.Dc, &p);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 12);
}

// A polyline draws its own points only, whatever polylines came before it,
// inside a path bracket too.
TEST(GdiLines, APolylineDrawsOnlyItsOwnPoints) {
  std::vector<POINT> zigzag;
  // Two hundred points make a polyline far longer than the three-point one below, so points kept
  // from it would show in the later counts.
  for (int i = 0; i < 200; ++i) zigzag.push_back({i % 30, (i * 7) % 30});
  Canvas wide(32, 32);
  Polyline(wide.Dc, zigzag.data(), int(zigzag.size()));
  EXPECT_GT(wide.Count(), 100);
  const POINT step[] = {{2, 5}, {10, 5}, {10, 9}};
  Canvas c(32, 32);
  EXPECT_TRUE(Polyline(c.Dc, step, 3));
  EXPECT_EQ(c.Count(), 12);  // 8 across and 4 down, the last point left out
  Canvas to(32, 32);
  // The long polyline runs again right before PolylineTo, so that call too is tested against
  // leftovers.
  Polyline(wide.Dc, zigzag.data(), int(zigzag.size()));
  MoveToEx(to.Dc, 2, 20, nullptr);
  EXPECT_TRUE(PolylineTo(to.Dc, step, 1));
  EXPECT_EQ(to.Count(), 15);  // from (2, 20) up to (2, 5), left out
  Canvas path(32, 32);
  BeginPath(path.Dc);
  Polyline(path.Dc, step, 2);
  // This draws on another context while the bracket on path is open. The recorded path must still
  // hold just its own two lines, at y 5 and y 25.
  Polyline(wide.Dc, zigzag.data(), int(zigzag.size()));
  const POINT low[] = {{2, 25}, {10, 25}};
  Polyline(path.Dc, low, 2);
  EndPath(path.Dc);
  StrokePath(path.Dc);
  EXPECT_TRUE(path.Painted(5, 5));
  EXPECT_TRUE(path.Painted(5, 25));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (y != 5 && y != 25) {
        ASSERT_FALSE(path.Painted(x, y)) << x << ", " << y;
      }
}

// The box (2, 2, 10, 8) covers x 2 to 9 and y 2 to 7, with the black outline on the outermost of
// these pixels and the brush inside it.
TEST(GdiShapes, RectanglesAndEllipsesLeaveOutTheirRightAndBottomEdge) {
  Canvas c(40, 40);
  c.Select(CreateSolidBrush(kRed));
  Rectangle(c.Dc, 2, 2, 10, 8);
  EXPECT_EQ(c.At(2, 2), kBlack);
  EXPECT_EQ(c.At(9, 7), kBlack);
  EXPECT_EQ(c.At(5, 5), kRed);
  EXPECT_EQ(c.At(10, 5), kWhite);
  EXPECT_EQ(c.At(5, 8), kWhite);

  // The box spans 20 to 30 in both directions, an odd size, so the middle is the pixel (25, 25)
  // and the curve touches each side at 25.
  Ellipse(c.Dc, 20, 20, 31, 31);
  EXPECT_EQ(c.At(20, 25), kBlack);
  EXPECT_EQ(c.At(30, 25), kBlack);
  EXPECT_EQ(c.At(25, 30), kBlack);
  EXPECT_EQ(c.At(31, 25), kWhite);
  EXPECT_EQ(c.At(25, 31), kWhite);
  EXPECT_EQ(c.At(25, 25), kRed);
  EXPECT_EQ(c.At(20, 20), kWhite);  // outside the curve in the corner

  // Without a pen the filled box is one pixel smaller.
  c.Clear();
  SelectObject(c.Dc, GetStockObject(NULL_PEN));
  Rectangle(c.Dc, 2, 2, 10, 8);
  EXPECT_EQ(c.At(8, 6), kRed);
  EXPECT_EQ(c.At(9, 6), kWhite);
  EXPECT_EQ(c.At(8, 7), kWhite);
}

// The fill of an ellipse stays inside its outline at every size: no filled
// pixel touches the background, and each lies between outline pixels in its
// row and its column.
TEST(GdiShapes, AnEllipsesFillNeverLeavesItsOutline) {
  Canvas c(40, 40);
  c.Select(CreateSolidBrush(kRed));
  int leaks = 0;
  for (int w = 4; w <= 30; ++w)
    for (int h : {4, 5, 9, 16, 23, 30, w}) {
      c.Clear();
      // The largest shape ends before (33, 34) on a canvas of 40, so the neighbours read below for
      // a pixel of its fill lie inside the bitmap.
      Ellipse(c.Dc, 3, 4, 3 + w, 4 + h);
      for (int y = 0; y < c.H; ++y)
        for (int x = 0; x < c.W; ++x) {
          if (c.At(x, y) != kRed) continue;
          // A red pixel next to a white one means that the outline has a hole there or that the
          // fill has crossed it.
          const bool touches = c.At(x - 1, y) == kWhite || c.At(x + 1, y) == kWhite ||
                               c.At(x, y - 1) == kWhite || c.At(x, y + 1) == kWhite;
          bool left = false, right = false, up = false, down = false;
          // The second condition looks further: black must appear somewhere on both sides in the
          // row, and in the next loop above and below in the column. This also catches fill lying
          // beyond the outline.
          for (int i = 0; i < c.W; ++i) {
            left |= i < x && c.At(i, y) == kBlack;
            right |= i > x && c.At(i, y) == kBlack;
          }
          for (int j = 0; j < c.H; ++j) {
            up |= j < y && c.At(x, j) == kBlack;
            down |= j > y && c.At(x, j) == kBlack;
          }
          if (touches || !(left && right && up && down)) {
            ++leaks;
            ADD_FAILURE() << w << " x " << h << ": fill at (" << x << ", " << y << ")";
          }
        }
      // Stops a badly broken shape from flooding the log. The test comes after a whole ellipse, so
      // the count may pass 20 first.
      if (leaks > 20) return;
    }
}

TEST(GdiPens, FivePixelDashesAndCaps) {
  struct Case {
    DWORD Cap;
    bool BeforeStart;  // pixel 2 left of the start
  };
  const Case cases[] = {{PS_ENDCAP_FLAT, false}, {PS_ENDCAP_ROUND, true}, {PS_ENDCAP_SQUARE, true}};
  for (const Case& k : cases) {
    Canvas c(90, 40);
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    c.Select(ExtCreatePen(PS_GEOMETRIC | PS_DASH | k.Cap, 5, &lb, 0, nullptr));
    MoveToEx(c.Dc, 10, 20, nullptr);
    LineTo(c.Dc, 80, 20);
    SCOPED_TRACE(k.Cap);
    // The line starts at x = 10 and is five wide, so a round or square cap reaches 2.5 pixels
    // further left and covers x = 8; a flat one ends at the start.
    EXPECT_EQ(c.Painted(8, 20), k.BeforeStart);
    EXPECT_TRUE(c.Painted(12, 20));  // first dash: 15 pixels
    EXPECT_TRUE(c.Painted(12, 18));  // five pixels across, centred on the line
    EXPECT_TRUE(c.Painted(12, 22));
    EXPECT_FALSE(c.Painted(12, 23));
    EXPECT_FALSE(c.Painted(12, 17));
    // Dash and gap are three and one pen widths long: pixels 10 to 24, then 25 to 29, with the
    // next dash from 30. Round and square caps stick out by half a width from both sides and close
    // the gap, so it can be probed with flat caps only.
    if (k.Cap == PS_ENDCAP_FLAT) {
      EXPECT_FALSE(c.Painted(27, 20));  // the gap of 5 after 15
      EXPECT_TRUE(c.Painted(32, 20));   // the second dash
    }
  }
}

TEST(GdiPens, UserStyleOfZeroAndThreeDrawsDotsThreeApart) {
  Canvas c(40, 10);
  LOGBRUSH lb{BS_SOLID, kBlack, 0};
  const DWORD style[] = {0, 3};
  c.Select(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &lb, 2, style));
  MoveToEx(c.Dc, 5, 4, nullptr);
  LineTo(c.Dc, 30, 4);
  // Dots fall on 5, 8, 11 and so on to 26. The probes after the loop show that they are one pixel
  // high.
  for (int x = 5; x < 29; ++x) EXPECT_EQ(c.Painted(x, 4), (x - 5) % 3 == 0) << x;
  EXPECT_FALSE(c.Painted(5, 3));
  EXPECT_FALSE(c.Painted(5, 5));
}

TEST(GdiPens, CosmeticStylesSetTheirCells) {
  struct Case {
    int Style;
    std::vector<bool> Start;  // the first pixels of the line
  };
  const Case cases[] = {
      {PS_DOT, {1, 1, 1, 0, 0, 0, 1}},
      {PS_ALTERNATE, {1, 0, 1, 0, 1, 0}},
      {PS_SOLID, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& k : cases) {
    Canvas c(40, 4);
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    // PS_ALTERNATE works only for cosmetic pens made by ExtCreatePen; the other styles come from
    // CreatePen.
    HPEN pen = k.Style == PS_ALTERNATE
                   ? ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr)
                   : CreatePen(k.Style, 1, kBlack);
    c.Select(pen);
    MoveToEx(c.Dc, 0, 1, nullptr);
    LineTo(c.Dc, 39, 1);
    for (size_t i = 0; i < k.Start.size(); ++i)
      EXPECT_EQ(c.Painted(int(i), 1), k.Start[i]) << "style " << k.Style << " pixel " << i;
  }
}

TEST(GdiBrushes, HatchesOnOpaqueAndTransparentBackground) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas c(16, 16);
    c.Select(CreateHatchBrush(HS_CROSS, kRed));
    SelectObject(c.Dc, GetStockObject(NULL_PEN));
    SetBkColor(c.Dc, kBlue);
    SetBkMode(c.Dc, mode);
    // Without a pen the box loses one pixel on the right and bottom, so 17 is needed to cover all
    // 16.
    Rectangle(c.Dc, 0, 0, 17, 17);
    // The lines of the cross lie on column 7 and row 7, and (3, 3) is in a gap. The gap takes the
    // background colour in opaque mode and keeps the white bitmap in transparent mode.
    EXPECT_EQ(c.At(7, 3), kRed);
    EXPECT_EQ(c.At(3, 7), kRed);
    EXPECT_EQ(c.At(3, 3), mode == OPAQUE ? kBlue : kWhite);
  }
}

TEST(GdiBrushes, DcBrushAndPenFollowTheirColours) {
  Canvas c(20, 20);
  SelectObject(c.Dc, GetStockObject(DC_BRUSH));
  SelectObject(c.Dc, GetStockObject(DC_PEN));
  // The call returns the colour it replaces, and a new context starts with white.
  EXPECT_EQ(SetDCBrushColor(c.Dc, kRed), kWhite);
  SetDCPenColor(c.Dc, kBlue);
  Rectangle(c.Dc, 0, 0, 10, 10);
  EXPECT_EQ(c.At(0, 0), kBlue);
  EXPECT_EQ(c.At(5, 5), kRed);
  // The stock brush is not selected again: the colour is looked up when drawing, so a change takes
  // effect at once.
  SetDCBrushColor(c.Dc, kBlack);
  Rectangle(c.Dc, 10, 10, 20, 20);
  EXPECT_EQ(c.At(15, 15), kBlack);
}

TEST(GdiRop2, EveryOperationMixesPenAndTarget) {
  const COLORREF pen = RGB(0xF0, 0xCC, 0x0F), dst = RGB(0xAA, 0x55, 0x3C);
  // The same two colours with red in the high byte, so each result can be written as plain bit
  // arithmetic. The exclusive or, for example, is 0x5A9933: F0 with AA gives 5A, CC with 55 gives
  // 99, and 0F with 3C gives 33.
  const uint32_t P = 0xF0CC0F, D = 0xAA553C;  // as bytes R, G, B
  struct Case {
    int Rop;
    uint32_t Result;
  };
  const Case cases[] = {
      {R2_BLACK, 0},
      {R2_NOTMERGEPEN, ~(P | D)},
      {R2_MASKNOTPEN, ~P & D},
      {R2_NOTCOPYPEN, ~P},
      {R2_MASKPENNOT, P & ~D},
      {R2_NOT, ~D},
      {R2_XORPEN, P ^ D},
      {R2_NOTMASKPEN, ~(P & D)},
      {R2_MASKPEN, P & D},
      {R2_NOTXORPEN, ~(P ^ D)},
      {R2_NOP, D},
      {R2_MERGENOTPEN, ~P | D},
      {R2_COPYPEN, P},
      {R2_MERGEPENNOT, P | ~D},
      {R2_MERGEPEN, P | D},
      {R2_WHITE, 0xFFFFFF},
  };
  for (const Case& k : cases) {
    Canvas c(4, 4);
    c.Select(CreatePen(PS_SOLID, 1, pen));
    // The target pixel is set while the context still has its default operation, so dst arrives
    // unmixed.
    SetPixel(c.Dc, 1, 1, dst);
    SetROP2(c.Dc, k.Rop);
    MoveToEx(c.Dc, 1, 1, nullptr);
    // The end is left out, so this line paints the single pixel (1, 1).
    LineTo(c.Dc, 2, 1);
    // Inverting a 32-bit value also sets its top byte, which is no part of the colour and is
    // masked off.
    uint32_t r = k.Result & 0xFFFFFF;
    EXPECT_EQ(c.At(1, 1), RGB(r >> 16, r >> 8, r)) << "rop " << k.Rop;
  }
}

// Mixing the same colour in twice by an exclusive or restores the target: red 10 becomes 245 and
// then 10 again. That holds only if the second pass mixes exactly the same pixels in the same way
// as the first, also where the zigzag crosses itself.
TEST(GdiRop2, AnXorFigureDrawnTwiceLeavesNoTrace) {
  Canvas c(40, 40);
  c.Clear(RGB(10, 200, 30));
  SetROP2(c.Dc, R2_XORPEN);
  LOGBRUSH lb{BS_SOLID, kRed, 0};
  c.Select(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, &lb, 0, nullptr));
  const POINT zigzag[] = {{2, 2}, {30, 30}, {30, 2}, {2, 30}};  // crosses itself
  for (int i = 0; i < 2; ++i) {
    Polyline(c.Dc, zigzag, 4);
    MoveToEx(c.Dc, 0, 35, nullptr);
    LineTo(c.Dc, 39, 35);
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(c.At(x, y), RGB(10, 200, 30)) << x << ", " << y;
}

TEST(GdiArcs, ArcToFollowsTheDirectionAndEndsAtTheArcEnd) {
  for (int dir : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
    Canvas c(64, 64);
    SetArcDirection(c.Dc, dir);
    MoveToEx(c.Dc, 0, 0, nullptr);
    // From three o'clock to twelve o'clock of the circle in (10, 10, 50, 50).
    EXPECT_TRUE(ArcTo(c.Dc, 10, 10, 50, 50, 60, 30, 30, 0));
    POINT p;
    GetCurrentPositionEx(c.Dc, &p);
    // One pixel of tolerance leaves room for rounding the point where the radial meets the curve.
    EXPECT_NEAR(p.x, 30, 1);
    EXPECT_NEAR(p.y, 10, 1);
    // Counter-clockwise runs through the upper right quarter, clockwise the
    // long way round through the lower left.
    EXPECT_EQ(c.Near(43, 16), dir == AD_COUNTERCLOCKWISE) << dir;
    // The circle has its centre at (30, 30) and radius 20, so its diagonal points lie near (44,
    // 16) and (16, 44). Near allows for a neighbouring pixel.
    EXPECT_EQ(c.Near(16, 43), dir == AD_CLOCKWISE) << dir;
    // That line runs from (0, 0) to (50, 30) and so passes through (25, 15).
    EXPECT_TRUE(c.Near(25, 15));  // the line from the old position to the arc's start
  }
}

TEST(GdiArcs, PieIsFilledWithTheBrush) {
  Canvas c(64, 64);
  c.Select(CreateSolidBrush(kRed));
  // The probes lie eight pixels diagonally from the centre (30, 30), one inside the quarter and
  // one in the opposite quarter.
  Pie(c.Dc, 10, 10, 50, 50, 60, 30, 30, 0);  // the upper right quarter
  EXPECT_EQ(c.At(38, 22), kRed);
  EXPECT_EQ(c.At(22, 38), kWhite);
}

TEST(GdiMapping, AnisotropicTwoToOne) {
  Canvas c(64, 64);
  SetMapMode(c.Dc, MM_ANISOTROPIC);
  SetWindowExtEx(c.Dc, 1, 1, nullptr);
  // A window of 1 by 1 shown on a viewport of 2 by 1 doubles x and leaves y alone, so (10, 5)
  // becomes (20, 5).
  SetViewportExtEx(c.Dc, 2, 1, nullptr);
  POINT p{10, 5};
  LPtoDP(c.Dc, &p, 1);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 5);
  c.Select(CreateSolidBrush(kRed));
  SelectObject(c.Dc, GetStockObject(NULL_PEN));
  Rectangle(c.Dc, 2, 2, 12, 12);          // device (4, 2) to (24, 12), one smaller without pen
  EXPECT_EQ(GetPixel(c.Dc, 2, 2), kRed);  // logical probes go through the mapping too
  SetMapMode(c.Dc, MM_TEXT);
  EXPECT_EQ(c.At(4, 2), kRed);
  // At takes device pixels. The box ends before x = 24, and one less without a pen, so 22 is the
  // last painted column.
  EXPECT_EQ(c.At(22, 10), kRed);
  EXPECT_EQ(c.At(23, 10), kWhite);
  EXPECT_EQ(c.At(3, 2), kWhite);
}

TEST(GdiBlocks, StretchBltReadsNothingOutsideTheSource) {
  Canvas src(2, 2), dst(300, 300);
  SetPixel(src.Dc, 0, 0, kRed);
  SetPixel(src.Dc, 1, 1, kBlue);
  // Each source pixel grows to 150 by 150, so probes near the corners must show its unmixed
  // colour, even right at the edge of the source.
  EXPECT_TRUE(StretchBlt(dst.Dc, 0, 0, 300, 300, src.Dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.At(10, 10), kRed);
  EXPECT_EQ(dst.At(290, 290), kBlue);
  EXPECT_EQ(dst.At(290, 10), kWhite);
  // Black occurs nowhere in the source, so it marks pixels that the next copy leaves alone.
  dst.Clear(kBlack);
  // A source rectangle reaching past the bitmap: only the inside is copied.
  StretchBlt(dst.Dc, 0, 0, 40, 40, src.Dc, 0, 0, 4, 4, SRCCOPY);
  // Four source pixels spread over 40 make ten each: (5, 5) comes from source pixel 0, and (30,
  // 30) would come from source pixel 3, which the 2 by 2 bitmap does not have.
  EXPECT_EQ(dst.At(5, 5), kRed);
  EXPECT_EQ(dst.At(30, 30), kBlack);
}

// A one-to-one copy leaves the clipped pixels and those past the source's
// edge as they were, and makes every copied pixel opaque.
TEST(GdiBlocks, ACopyFollowsTheClipAndTheSourceEdge) {
  Canvas src(4, 4), dst(10, 10);
  src.Clear(kRed);
  dst.Clear(kBlue);
  ExcludeClipRect(dst.Dc, 2, 2, 3, 3);
  // The copy asks for six pixels a side where the source has four, so only 1 to 4 are written,
  // except for the excluded pixel (2, 2).
  EXPECT_TRUE(BitBlt(dst.Dc, 1, 1, 6, 6, src.Dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), kRed);
  EXPECT_EQ(dst.At(4, 4), kRed);
  EXPECT_EQ(dst.At(2, 2), kBlue);  // clipped
  EXPECT_EQ(dst.At(5, 5), kBlue);  // past the source
  EXPECT_EQ(dst.At(0, 0), kBlue);
  // The fourth byte of pixel (1, 1), at offset 47 in a bitmap ten pixels wide. At ignores this
  // byte, so it is read directly.
  EXPECT_EQ(static_cast<const uint8_t*>(dst.Bits)[(1 * 10 + 1) * 4 + 3], 255);
}

TEST(GdiBlocks, BitBltAlphaBlendAndPatBlt) {
  Canvas src(4, 4), dst(8, 8);
  src.Clear(kRed);
  dst.Clear(kBlue);
  EXPECT_TRUE(BitBlt(dst.Dc, 1, 1, 2, 2, src.Dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), kRed);
  EXPECT_EQ(dst.At(3, 3), kBlue);
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  EXPECT_TRUE(AlphaBlend(dst.Dc, 4, 4, 2, 2, src.Dc, 0, 0, 2, 2, half));
  // An alpha of 128 out of 255 keeps 128 of the red and leaves 127 of the blue beneath.
  EXPECT_EQ(dst.At(4, 4), RGB(128, 0, 127));
  // The source box starts at 3 and is two wide, so it reaches 5 in a bitmap of 4; the blend is
  // refused as a whole, unlike a plain copy, which is cut at the edge.
  EXPECT_FALSE(AlphaBlend(dst.Dc, 0, 0, 2, 2, src.Dc, 3, 3, 2, 2, half));  // source outside
  // Inverts the target without using a brush: blue turns into yellow.
  EXPECT_TRUE(PatBlt(dst.Dc, 0, 0, 1, 8, DSTINVERT));
  EXPECT_EQ(dst.At(0, 5), RGB(255, 255, 0));
  EXPECT_FALSE(PatBlt(dst.Dc, 0, 0, 1, 8, SRCCOPY));  // needs a source
}

// Calls with a handle that names no object, or one of the wrong kind, must return their own
// failure value and leave the bitmap untouched, which the last probe confirms.
TEST(GdiHandles, ABadHandleDoesNothingAndFails) {
  HDC bad = reinterpret_cast<HDC>(uintptr_t(0x7777));
  EXPECT_FALSE(LineTo(bad, 1, 1));
  EXPECT_FALSE(Rectangle(bad, 0, 0, 2, 2));
  EXPECT_EQ(SelectObject(bad, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetROP2(bad, R2_XORPEN), 0);
  EXPECT_FALSE(DeleteObject(bad));
  EXPECT_FALSE(TextOutW(bad, 0, 0, u"x", 1));
  Canvas c(4, 4);
  HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_EQ(SelectObject(c.Dc, bad), nullptr);
  EXPECT_EQ(CombineRgn(brush, brush, brush, RGN_OR), RGN_ERROR);  // a brush is no region
  EXPECT_EQ(FillRect(c.Dc, nullptr, brush), 0);
  DeleteObject(brush);
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(c.Dc, &r, brush), 0);  // deleted
  EXPECT_EQ(c.At(1, 1), kWhite);
}

// Objects made after others were deleted get handles of their own: the
// handle of a deleted object stays dead and never reaches a newer object.
TEST(GdiHandles, ADeletedHandleNeverReachesALaterObject) {
  std::vector<HBRUSH> deleted;
  for (int i = 0; i < 3; ++i) deleted.push_back(CreateSolidBrush(kRed));
  for (HBRUSH b : deleted) EXPECT_TRUE(DeleteObject(b));
  // More objects are made than were deleted, and of several kinds, so a recycled handle would show
  // up either as an equal value or as a live type.
  std::vector<HGDIOBJ> later = {CreateSolidBrush(kBlue), CreatePen(PS_SOLID, 1, kBlue),
                                CreateSolidBrush(kBlack), CreateRectRgn(0, 0, 2, 2)};
  Canvas c(4, 4);
  const RECT r{0, 0, 4, 4};
  for (HBRUSH b : deleted) {
    for (HGDIOBJ o : later) EXPECT_NE(HGDIOBJ(b), o);
    EXPECT_EQ(GetObjectType(b), 0u);
    EXPECT_EQ(FillRect(c.Dc, &r, b), 0);
    EXPECT_FALSE(DeleteObject(b));
  }
  EXPECT_EQ(c.At(1, 1), kWhite);
  EXPECT_EQ(GetObjectType(later[0]), DWORD(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(later[1]), DWORD(OBJ_PEN));
  EXPECT_EQ(GetObjectType(later[3]), DWORD(OBJ_REGION));
  for (HGDIOBJ o : later) EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiHandles, SelectObjectGivesBackThePreviousObject) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 4);
  HGDIOBJ first = SelectObject(dc, bmp);
  EXPECT_EQ(GetObjectType(first), DWORD(OBJ_BITMAP));  // the context's own 1 x 1 bitmap
  // Putting the first bitmap back returns the one it replaces, so bmp is no longer selected when
  // it is deleted at the end.
  EXPECT_EQ(SelectObject(dc, first), bmp);
  HPEN pen = CreatePen(PS_DASH, 1, kRed);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  // The pen is still selected here and must survive: the context takes only its own default bitmap
  // with it, and created objects stay with the caller.
  DeleteDC(dc);
  EXPECT_EQ(GetObjectType(first), 0u);  // went with the context
  EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  DeleteObject(pen);
  DeleteObject(bmp);
}

TEST(GdiHandles, ADeletedSelectedObjectKeepsDrawingUntilReplaced) {
  Canvas c(8, 8);
  HBRUSH brush = CreateSolidBrush(kRed);
  // Selected directly and not through Canvas::Select, which would delete the brush a second time
  // in the destructor.
  SelectObject(c.Dc, brush);
  EXPECT_TRUE(DeleteObject(brush));
  Rectangle(c.Dc, 0, 0, 8, 8);
  EXPECT_EQ(c.At(3, 3), kRed);
  // The handle is dead at once, even though the context goes on drawing with the brush.
  EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST(GdiDevice, CapsFollowTheSelectedBitmap) {
  Canvas c(30, 20);
  EXPECT_EQ(GetDeviceCaps(c.Dc, HORZRES), 30);
  EXPECT_EQ(GetDeviceCaps(c.Dc, VERTRES), 20);
  // Depth may be reported as bits a pixel or split into planes, so only the product is checked.
  EXPECT_EQ(GetDeviceCaps(c.Dc, BITSPIXEL) * GetDeviceCaps(c.Dc, PLANES), 32);
  EXPECT_EQ(GetDeviceCaps(c.Dc, LOGPIXELSY), 96);
}

}  // namespace
}  // namespace gdi_test
