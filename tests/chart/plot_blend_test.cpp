// Blending a saved background back: 0, 50 and 100 percent on the device
// and the per-pixel paths, a mask, and a destination smaller than the
// background; writes tests/reference/chart_blend.png.

#include <gtest/gtest.h>

#include <filesystem>

#include "chart/PlotBlend.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/chart/filled_bitmap.h"
#include "tests/support/GalleryPng.h"

namespace {

int RedAt(TBitmap& b, int x, int y) { return int(b.GetCanvas()->GetPixels(x, y) & 0xFF); }

struct PathGuard {
  explicit PathGuard(bool perPixel) { PlotBlendPerPixel = perPixel; }
  ~PathGuard() { PlotBlendPerPixel = false; }
};

TEST(PlotBlendBitmaps, PercentOfTheDestinationRemainsOnBothPaths) {
  struct Case {
    double percent;
    int red;
  } cases[] = {{0, 0}, {50, 100}, {100, 200}};
  for (bool perPixel : {false, true})
    for (const Case& c : cases) {
      PathGuard guard(perPixel);
      auto bg = FilledBitmap(pf24bit, 4, 4, TColor(0));     // background black
      auto dst = FilledBitmap(pf32bit, 4, 4, TColor(200));  // shape red 200
      PlotBlendBitmaps(bg.get(), dst.get(), TPoint{0, 0}, nullptr, c.percent);
      EXPECT_NEAR(RedAt(*dst, 2, 2), c.red, 2) << perPixel << " " << c.percent;
    }
}

TEST(PlotBlendBitmaps, MaskWeighsEachChannel) {
  auto bg = FilledBitmap(pf24bit, 2, 1, TColor(0xFFFFFF));
  auto dst = FilledBitmap(pf24bit, 2, 1, TColor(0));
  auto mask = FilledBitmap(pf24bit, 2, 1, TColor(0x000080));  // red weighs 128, the others 0
  PlotBlendBitmaps(bg.get(), dst.get(), TPoint{0, 0}, mask.get(), 0);
  TColor c = dst->GetCanvas()->GetPixels(1, 0);
  EXPECT_EQ(int(c & 0xFF), 127);
  EXPECT_EQ(int((c >> 8) & 0xFF), 0);
  EXPECT_EQ(int((c >> 16) & 0xFF), 0);
}

TEST(PlotBlendBitmaps, OnlyTheOverlapIsBlended) {
  for (bool perPixel : {false, true}) {
    PathGuard guard(perPixel);
    auto bg = FilledBitmap(pf24bit, 10, 10, TColor(0));
    auto dst = FilledBitmap(pf24bit, 6, 6, TColor(200));
    PlotBlendBitmaps(bg.get(), dst.get(), TPoint{3, 4}, nullptr, 0);
    EXPECT_EQ(RedAt(*dst, 2, 5), 200) << perPixel;  // left of the point
    EXPECT_EQ(RedAt(*dst, 3, 3), 200) << perPixel;  // above it
    EXPECT_EQ(RedAt(*dst, 3, 4), 0) << perPixel;
    EXPECT_EQ(RedAt(*dst, 5, 5), 0) << perPixel;
    // Entirely outside: nothing happens.
    PlotBlendBitmaps(bg.get(), dst.get(), TPoint{6, 0}, nullptr, 0);
    EXPECT_EQ(RedAt(*dst, 5, 0), 200) << perPixel;
  }
}

TEST(ChartBlendGallery, WritesTheSheet) {
  auto sheet = FilledBitmap(pf32bit, 330, 80, clWhite);
  TCanvas* s = sheet->GetCanvas();
  s->GetBrush()->SetColor(clSilver);
  for (int x = 0; x < 330; x += 20) s->FillRect(Rect(x, 0, x + 10, 80));
  int x = 10;
  for (double percent : {0.0, 25.0, 50.0, 75.0, 100.0}) {
    // Save the background, draw the shape, then mix the background back.
    auto saved = FilledBitmap(pf24bit, 50, 50, clWhite);
    saved->GetCanvas()->CopyRect(Rect(0, 0, 50, 50), s, Rect(x, 15, x + 50, 65));
    s->GetBrush()->SetColor(clRed);
    s->GetPen()->SetColor(clMaroon);
    s->Ellipse(x, 15, x + 50, 65);
    PlotBlendBitmaps(saved.get(), sheet.get(), TPoint{x, 15}, nullptr, percent);
    x += 62;
  }
  EXPECT_EQ(RedAt(*sheet, 25, 40), 0xC0);  // percent 0: the background back (silver stripe)
  ExpectSheetMatchesReference(*sheet, "chart_blend");
}

}  // namespace
