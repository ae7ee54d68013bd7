// The concrete filters: one table of filter, input pixels and expected
// pixels; hue / lightness / saturation round trips; the class list, editor
// entries, copies and the gradient rotation hook.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "chart/PlotFilters.h"
#include "chart/PlotGradient.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/StringList.h"

namespace {

// Channels are ints rather than bytes, so an expected value outside 0..255 would fail to match
// instead of wrapping. The defaulted equality also lets whole vectors of pixels be compared in one
// check.
struct Px {
  int r, g, b;
  bool operator==(const Px&) const = default;
};

// gtest finds this operator when a comparison fails, so the message shows the channels as numbers
// in red, green, blue order.
std::ostream& operator<<(std::ostream& os, const Px& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << ")";
}

Px G(int v) { return Px{v, v, v}; }

// Builds a 24-bit bitmap from pixels listed row by row from the top. The vector must hold at least
// w * h entries, since the index y * w + x is not checked.
std::unique_ptr<TBitmap> Make(int w, int h, const std::vector<Px>& pixels) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf24bit);
  b->SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b->GetScanLine(y) + x * 3;
      const Px& v = pixels[size_t(y * w + x)];
      // A 24-bit row stores blue first, so the red of Px goes into the third byte. Read reverses
      // the same order.
      p[0] = uint8_t(v.b);
      p[1] = uint8_t(v.g);
      p[2] = uint8_t(v.r);
    }
  return b;
}

// The step comes from the bitmap's own pixel format, so the result stays right if a filter leaves
// 32-bit rows behind; the fourth byte is then skipped. Size is read from the bitmap too, because
// some filters change it.
std::vector<Px> Read(TBitmap& b) {
  std::vector<Px> out;
  const int bytes = b.BitsPerPixel() / 8;
  for (int y = 0; y < b.GetHeight(); ++y)
    for (int x = 0; x < b.GetWidth(); ++x) {
      const uint8_t* p = b.GetScanLine(y) + x * bytes;
      out.push_back(Px{p[2], p[1], p[0]});
    }
  return out;
}

using Run = std::function<void(TBitmap*)>;

// Wraps a filter type and its settings into one callable. The filter is constructed inside the
// lambda, so every run starts from the defaults and then applies the setup; no state passes from
// one table row to another.
template <class F, class Setup>
Run With(Setup setup) {
  return [setup](TBitmap* b) {
    F f;
    setup(f);
    f.Apply(b);
  };
}

template <class F>
Run Plain() {
  return With<F>([](F&) {});
}

// One row of the table. The output size is separate from the input size because rotating by 90
// degrees and mirroring change it: a 4 x 2 input rotated by 90 is expected as 2 x 4.
struct Case {
  const char* name;
  Run run;
  int w, h;
  std::vector<Px> in;
  int ow, oh;
  std::vector<Px> out;
};

// Each colour has three different channels, so a filter that swaps red and blue or mixes up
// positions cannot pass by chance, as it could with greys.
const Px A{10, 20, 30}, B{40, 50, 60}, C{70, 80, 90}, D{100, 110, 120}, E{130, 140, 150};

std::vector<Case> Cases() {
  // Some expected numbers worked out: simple grey of 30, 60, 90 is 180 / 3 = 60. The mosaic of two
  // averages 10 and 20 to 15, then joins the odd column to the last block, 130 / 3 = 43 after
  // truncation. Equalize maps its interior minimum 50 to 0 and maximum 100 to 255, while the
  // border pixels stay as they were.
  return {
      {"invert twice restores",
       [](TBitmap* b) {
         TInvertFilter().Apply(b);
         TInvertFilter().Apply(b);
       },
       2,
       1,
       {A, B},
       2,
       1,
       {A, B}},
      {"invert", Plain<TInvertFilter>(), 2, 1, {A, G(255)}, 2, 1, {{245, 235, 225}, G(0)}},
      {"brightness 0 changes nothing",
       With<TBrightnessFilter>([](auto& f) { f.SetAmount(0); }),
       2,
       1,
       {A, G(250)},
       2,
       1,
       {A, G(250)}},
      {"brightness 100 percent is white",
       With<TBrightnessFilter>([](auto& f) { f.SetAmount(100); }),
       2,
       1,
       {A, G(0)},
       2,
       1,
       {G(255), G(255)}},
      {"brightness -20 steps",
       With<TBrightnessFilter>([](auto& f) {
         // With Percent off the amount is added to the channels directly: 10, 20, 30 less 20 gives
         // -10, 0, 10, and the negative red is clamped to 0.
         f.SetPercent(false);
         f.SetAmount(-20);
       }),
       1,
       1,
       {A},
       1,
       1,
       {{0, 0, 10}}},
      {"gray simple", Plain<TGrayScaleFilter>(), 1, 1, {{30, 60, 90}}, 1, 1, {G(60)}},
      {"gray eye",
       With<TGrayScaleFilter>([](auto& f) { f.SetMethod(gmEye); }),
       1,
       1,
       {{30, 60, 90}},
       1,
       1,
       {G(54)}},
      {"gray eye2",
       With<TGrayScaleFilter>([](auto& f) { f.SetMethod(gmEye2); }),
       1,
       1,
       {{30, 60, 90}},
       1,
       1,
       {G(54)}},
      {"gray light",
       With<TGrayScaleFilter>([](auto& f) { f.SetMethod(gmLight); }),
       1,
       1,
       {{30, 61, 91}},
       1,
       1,
       {G(60)}},
      {"contrast 50 percent truncates toward zero",
       With<TContrastFilter>([](auto& f) { f.SetAmount(50); }),
       2,
       1,
       {G(200), G(28)},
       2,
       1,
       {G(228), G(23)}},
      {"contrast 64 steps",
       With<TContrastFilter>([](auto& f) {
         // The same filter as the row above, but with the amount taken as steps: 200 moves up by
         // 18 to 218, and 0 is already at the floor and stays there.
         f.SetPercent(false);
         f.SetAmount(64);
       }),
       2,
       1,
       {G(200), G(0)},
       2,
       1,
       {G(218), G(0)}},
      {"gamma 70 percent keeps 0 and 255",
       Plain<TGammaCorrectionFilter>(),
       4,
       1,
       {G(0), G(1), G(128), G(255)},
       4,
       1,
       {G(0), G(0), G(95), G(255)}},
      {"gamma 200 steps keeps 0 and 255",
       With<TGammaCorrectionFilter>([](auto& f) {
         // As steps, 200 stands for a gamma of 200 / 255. The middle value follows from 255 * (128
         // / 255) ^ (255 / 200), about 105.9, which rounds to 106; the end points 0 and 255 are
         // fixed by any such power.
         f.SetPercent(false);
         f.SetAmount(200);
       }),
       3,
       1,
       {G(0), G(128), G(255)},
       3,
       1,
       {G(0), G(106), G(255)}},
      {"gamma 0 is the least gamma, not a division by zero",
       With<TGammaCorrectionFilter>([](auto& f) { f.SetAmount(0); }),
       3,
       1,
       {G(0), G(254), G(255)},
       3,
       1,
       {G(0), G(5), G(255)}},
      {"colour adds and clamps",
       With<TColorFilter>([](auto& f) {
         // Red 10 + 300 is clamped to 255 and blue 30 - 40 to 0. Green has no setting here and
         // keeps its 20.
         f.SetRed(300);
         f.SetBlue(-40);
       }),
       1,
       1,
       {A},
       1,
       1,
       {{255, 20, 0}}},
      {"sepia", Plain<TSepiaFilter>(), 1, 1, {G(100)}, 1, 1, {{135, 120, 94}}},
      {"colour replacer on every lightness",
       With<TColorReplaceFilter>([](auto& f) {
         f.SetMethod(cmLum);
         // Lightness runs from 0 to 240, not 255, so this upper bound takes in white as well as
         // black.
         f.SetToValue(240);
         // TColor keeps red in its lowest byte, so 0x0000FF is pure red and not blue.
         f.SetColor(TColor(0x0000FF));
       }),
       3,
       1,
       {G(0), A, G(255)},
       3,
       1,
       {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}}},
      {"colour replacer by hue keeps other hues",
       With<TColorReplaceFilter>([](auto& f) {
         // Pure green has hue 80 and falls between 70 and 90; pure red has hue 0 and is left
         // alone. Method is not set, so this row also depends on hue being the default.
         f.SetFromValue(70);
         f.SetToValue(90);
         f.SetColor(clBlack);
       }),
       2,
       1,
       {{255, 0, 0}, {0, 255, 0}},
       2,
       1,
       {{255, 0, 0}, G(0)}},
      {"hue turns red to green",
       With<THueLumSatFilter>([](auto& f) { f.SetHue(80); }),
       1,
       1,
       {{255, 0, 0}},
       1,
       1,
       {{0, 255, 0}}},
      {"flip of two rows", Plain<TFlipFilter>(), 1, 2, {A, B}, 1, 2, {B, A}},
      {"flip of four rows", Plain<TFlipFilter>(), 1, 4, {A, B, C, D}, 1, 4, {D, C, B, A}},
      {"flip of five rows keeps the middle",
       Plain<TFlipFilter>(),
       1,
       5,
       {A, B, C, D, E},
       1,
       5,
       {E, D, C, B, A}},
      {"flip of a region lower down",
       With<TFlipFilter>([](auto& f) {
         // A region's height counts the distance to its last row, not the number of rows: top 2
         // with height 1 covers rows 2 and 3, which is why C and D change places.
         f.GetRegion()->SetTop(2);
         f.GetRegion()->SetHeight(1);
       }),
       1,
       5,
       {A, B, C, D, E},
       1,
       5,
       {A, B, D, C, E}},
      {"reverse of three columns", Plain<TReverseFilter>(), 3, 1, {A, B, C}, 3, 1, {C, B, A}},
      {"mosaic blocks of two, the rest one block",
       With<TMosaicFilter>([](auto& f) { f.SetAmount(2); }),
       5,
       1,
       {G(10), G(20), G(30), G(40), G(60)},
       5,
       1,
       {G(15), G(15), G(43), G(43), G(43)}},
      {"equalize of a full range changes nothing",
       Plain<TEqualizeFilter>(),
       4,
       3,
       {A, A, A, A, A, G(0), G(255), A, A, A, A, A},
       4,
       3,
       {A, A, A, A, A, G(0), G(255), A, A, A, A, A}},
      {"equalize stretches the interior only",
       Plain<TEqualizeFilter>(),
       4,
       3,
       {A, A, A, A, A, G(50), G(100), A, A, A, A, A},
       4,
       3,
       {A, A, A, A, A, G(0), G(255), A, A, A, A, A}},
      {"bevel lightens top and left, darkens bottom and right",
       With<TBevelFilter>([](auto& f) { f.SetSize(1); }),
       3,
       3,
       std::vector<Px>(9, G(100)),
       3,
       3,
       {G(164), G(164), G(164), G(164), G(100), G(36), G(100), G(36), G(0)}},
      {"sobel counts the zero border of its grey copy",
       Plain<TSobelFilter>(),
       5,
       3,
       {A, A, A, A, A, G(0), G(0), G(90), G(90), G(90), A, A, A, A, A},
       5,
       3,
       {A, A, A, A, A, G(0), G(180), G(180), G(180), G(90), A, A, A, A, A}},
      {"rotate 90 turns 4 x 2 into 2 x 4",
       With<TRotateFilter>([](auto& f) { f.SetAngle(90); }),
       4,
       2,
       {A, B, C, D, E, G(1), G(2), G(3)},
       2,
       4,
       {E, A, G(1), B, G(2), C, G(3), D}},
      {"rotate 270",
       With<TRotateFilter>([](auto& f) { f.SetAngle(270); }),
       2,
       2,
       {A, B, C, D},
       2,
       2,
       {B, D, A, C}},
      {"rotate 180 flips and reverses",
       With<TRotateFilter>([](auto& f) { f.SetAngle(180); }),
       3,
       2,
       {A, B, C, D, E, G(0)},
       3,
       2,
       {G(0), E, D, C, B, A}},
      {"rotate of one row does nothing",
       With<TRotateFilter>([](auto& f) { f.SetAngle(90); }),
       3,
       1,
       {A, B, C},
       3,
       1,
       {A, B, C}},
      {"mirror down doubles the height",
       Plain<TMirrorFilter>(),
       2,
       2,
       {A, B, C, D},
       2,
       4,
       {A, B, C, D, C, D, A, B}},
      {"mirror left doubles the width",
       With<TMirrorFilter>([](auto& f) { f.SetDirection(mdLeft); }),
       2,
       1,
       {A, B},
       4,
       1,
       {B, A, A, B}},
      {"resize below one does nothing",
       With<TResizeFilter>([](auto& f) { f.SetWidth(5); }),
       2,
       1,
       {A, B},
       2,
       1,
       {A, B}},
  };
}

// Each row gets a fresh bitmap. The checks are EXPECT, not ASSERT, so one failing filter does not
// hide the rows after it, and the row's name is added to each message to tell them apart.
TEST(PlotFilters, TableOfPixels) {
  for (const Case& c : Cases()) {
    auto b = Make(c.w, c.h, c.in);
    c.run(b.get());
    EXPECT_EQ(b->GetWidth(), c.ow) << c.name;
    EXPECT_EQ(b->GetHeight(), c.oh) << c.name;
    EXPECT_EQ(Read(*b), c.out) << c.name;
  }
}

// One block of 3000 x 3000 white pixels: its channel sums pass 2^31.
TEST(PlotFilters, MosaicOfALargeWhiteBlockStaysWhite) {
  // The sum for one channel is 3000 * 3000 * 255 = 2,295,000,000, above the signed 32-bit maximum
  // of 2,147,483,647. A 32-bit signed sum would overflow and the average would no longer be 255.
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf24bit);
  b->SetSize(3000, 3000);
  for (int y = 0; y < 3000; ++y) std::fill_n(b->GetScanLine(y), 3000 * 3, uint8_t(255));
  TMosaicFilter f;
  f.SetPercent(true);
  // 100 percent makes the block as large as the picture, so all nine million pixels go into a
  // single average.
  f.SetAmount(100);
  f.Apply(b.get());
  // Nine samples at the corners, edges and middle stand for the whole picture, which spares
  // building a vector of nine million pixels.
  for (int y : {0, 1500, 2999})
    for (int x : {0, 1500, 2999}) {
      const uint8_t* p = b->GetScanLine(y) + x * 3;
      EXPECT_EQ((Px{p[2], p[1], p[0]}), G(255)) << x << "," << y;
    }
}

TEST(PlotFilters, RotateReducesTheAngleAndTurnsLikeNinety) {
  auto b = Make(4, 2, {A, B, C, D, E, G(1), G(2), G(3)});
  TRotateFilter r;
  r.SetAngle(450);
  r.Apply(b.get());
  // The angle is read back after Apply: 450 - 360 = 90. The width of 2 then shows that the sides
  // were exchanged as for a plain quarter turn.
  EXPECT_EQ(r.GetAngle(), 90);
  EXPECT_EQ(b->GetWidth(), 2);
  EXPECT_EQ(Read(*b)[1], A);  // the top-right pixel was the top-left one
}

TEST(PlotFilters, RotateByAnAngleGrowsAndFillsTheCorners) {
  auto b = Make(20, 10, std::vector<Px>(200, G(0)));
  TRotateFilter r;
  r.SetAngle(45);
  r.SetBackColor(clRed);
  r.Apply(b.get());
  EXPECT_EQ(b->GetWidth(), 21);  // |N(20 cos 45 + 10 sin 45)|
  // At 45 degrees sine and cosine are equal, so the height 20 sin 45 + 10 cos 45 is also 21.2 and
  // rounds to the same 21.
  EXPECT_EQ(b->GetHeight(), 21);
  auto px = Read(*b);
  EXPECT_EQ(px[0], (Px{255, 0, 0}));          // corner outside the picture
  EXPECT_EQ(px[size_t(10 * 21 + 10)], G(0));  // the centre came from the picture
  TRotateFilter same;
  same.SetAngle(30);
  // Without AutoSize the turned picture has to fit the old frame, so 6 x 4 must stay 6 x 4 even at
  // 30 degrees.
  same.SetAutoSize(false);
  auto c = Make(6, 4, std::vector<Px>(24, G(0)));
  same.Apply(c.get());
  EXPECT_EQ(c->GetWidth(), 6);
  EXPECT_EQ(c->GetHeight(), 4);
}

TEST(PlotFilters, ARegionBeyondTheBitmapTouchesNothing) {
  auto b = Make(2, 2, {A, B, C, D});
  TInvertFilter f;
  f.GetRegion()->SetLeft(5);  // width 0 runs "to the edge", which lies before it
  f.Apply(b.get());
  EXPECT_EQ(Read(*b), (std::vector<Px>{A, B, C, D}));
}

TEST(PlotFilters, RGBARowsForInvertAndGrayScaleKeepAlpha) {
  TBitmap b;
  b.SetPixelFormat(pf32bit);
  b.SetSize(1, 1);
  // This pointer is used again after both filters have run, so the test needs them to work in
  // place and not replace the pixel storage.
  uint8_t* p = b.GetScanLine(0);
  // The bytes named Red, Green, Blue, Alpha in 32-bit rows.
  p[0] = 30, p[1] = 60, p[2] = 90, p[3] = 7;
  TGrayScaleFilter grey;
  // The flag makes the filter read red from byte 0. These are the same 30, 60, 90 as in the
  // table's eye rows, so the expected grey is again 54.
  grey.RGBA = true;
  grey.SetMethod(gmEye2);
  grey.Apply(&b);
  EXPECT_EQ(p[0], 54);
  EXPECT_EQ(p[3], 7);
  TInvertFilter inv;
  inv.RGBA = true;
  inv.Apply(&b);
  // The invert works on the grey left by the first filter: 255 - 54 = 201. The alpha of 7 must
  // come through both steps.
  EXPECT_EQ(p[1], 201);
  EXPECT_EQ(p[3], 7);
}

TEST(PlotFilters, CropShowsTheRectangleEnlargedAndReadsNothingOutside) {
  // Columns of grey 0, 40, 80, 120; the rectangle starts at column 2 and
  // runs two columns past the right edge.
  std::vector<Px> in;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) in.push_back(G(40 * x));
  auto b = Make(4, 4, in);
  TCropFilter crop;
  // Left 2 and width 4 ask for columns 2 to 5, while the bitmap ends at column 3. Reading the two
  // missing columns would run past the row.
  crop.SetLeft(2);
  crop.SetWidth(4);
  crop.SetHeight(4);
  crop.Apply(b.get());
  // An ASSERT, because the indexes below only mean columns of the first row if the width is still
  // 4.
  ASSERT_EQ(b->GetWidth(), 4);
  auto out = Read(*b);
  EXPECT_EQ(out[0], G(80));   // the rectangle's first column at the left
  EXPECT_EQ(out[3], G(120));  // the last column and row keep the old picture
  EXPECT_EQ(out[2], G(255));  // beyond the bitmap: the blank of the copy
  auto untouched = Make(2, 1, {A, B});
  TCropFilter none;
  // With no width or height set the rectangle is empty, and the filter must leave the picture
  // alone.
  none.Apply(untouched.get());
  EXPECT_EQ(Read(*untouched), (std::vector<Px>{A, B}));
}

TEST(PlotFilters, ZoomEnlargesTheMiddleOfARegionOnly) {
  // Columns 1 .. 4 are the middle of the region of columns 0 .. 5.
  std::vector<Px> in;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) in.push_back(x >= 1 && x <= 4 ? G(200) : G(10 * x));
  auto b = Make(10, 10, in);
  TZoomFilter zoom;
  zoom.SetPercent(60);
  // Width 5 reaches column 5, by the same counting as in the flip of a region. Height stays 0,
  // which runs to the bottom edge.
  zoom.GetRegion()->SetWidth(5);
  zoom.Apply(b.get());
  auto out = Read(*b);
  // Column 0 held 0 before the zoom, so 200 here can only have come from the middle columns.
  EXPECT_EQ(out[0], G(200));  // the middle now fills the region
  EXPECT_EQ(out[8], G(80));   // outside the region nothing changed
  auto c = Make(10, 10, in);
  TZoomFilter whole;
  whole.SetPercent(60);
  whole.Apply(c.get());
  EXPECT_EQ(Read(*c)[0], G(200));  // the picture from column 3 on
}

TEST(PlotFilters, ResizeAndTileKeepToTheirSizes) {
  auto b = Make(4, 4, std::vector<Px>(16, A));
  TResizeFilter resize;
  resize.SetWidth(6);
  resize.SetHeight(3);
  resize.Apply(b.get());
  EXPECT_EQ(b->GetWidth(), 6);
  EXPECT_EQ(b->GetHeight(), 3);
  // Index 7 is row 1, column 1 of the new 6-wide picture. The source has one colour throughout, so
  // any blending during the resize must give that colour back.
  EXPECT_EQ(Read(*b)[7], A);

  std::vector<Px> in(36, G(0));
  // Only row 0 is light, so in each tile the top must come out light and the lower rows dark.
  for (int x = 0; x < 6; ++x) in[size_t(x)] = G(250);  // a white top row
  auto t = Make(6, 6, in);
  TTileFilter tile;
  tile.SetNumCols(2);
  tile.SetNumRows(0);  // becomes 1
  tile.Apply(t.get());
  EXPECT_EQ(tile.GetNumRows(), 1);
  auto out = Read(*t);
  // Tiles of 2 x 5 at columns 0 and 2; columns 4 and 5 keep the picture.
  EXPECT_GT(out[0].r, 150);
  EXPECT_GT(out[2].r, 150);
  // Row 2 of the first tile. Bounds are used instead of exact values because shrinking may blend
  // neighbouring rows.
  EXPECT_LT(out[size_t(2 * 6)].r, 100);
  EXPECT_EQ(out[size_t(2 * 6 + 5)], G(0));
}

// Hue, lightness and saturation all use a 0..240 scale: red 0, green 80 and blue 160 lie a third
// of the circle apart, and yellow falls halfway between red and green at 40. Greys have no hue of
// their own and are reported with 160 and saturation 0.
TEST(HLS, PrimariesAndGreysRoundTrip) {
  struct {
    TColor color;
    int h, l, s;
  } rows[] = {{TColor(0x0000FF), 0, 120, 240},
              {TColor(0x00FF00), 80, 120, 240},
              {TColor(0xFF0000), 160, 120, 240},
              {clBlack, 160, 0, 0},
              {clWhite, 160, 240, 0},
              {TColor(0x00FFFF), 40, 120, 240}};
  for (const auto& r : rows) {
    uint16_t h, l, s;
    ColorToHLS(r.color, h, l, s);
    EXPECT_EQ((std::vector<int>{h, l, s}), (std::vector<int>{r.h, r.l, r.s})) << r.color;
    EXPECT_EQ(HLSToColor(h, l, s), r.color) << r.color;
    // Cleared first, so an Alpha of 255 below proves that HLSToRGB sets it.
    TRGBA rgba{};
    HLSToRGB(h, l, s, rgba);
    EXPECT_EQ(rgba.Alpha, 255);
    // The cast keeps the lowest byte of the colour, which is its red.
    EXPECT_EQ(rgba.Red, uint8_t(r.color));
  }
}

// Plays both the editor and its scroll bar and writes each request down as text. Since both roles
// share one list, a test can check which controls a filter asks for, in what order, and whether a
// range is changed later.
struct EditorRecorder : TFilterEditorCreator, TFilterScrollBar {
  TFilterScrollBar* AddScroll(const std::string& Prop, int Min, int Max) override {
    Made.push_back("scroll " + Prop + " " + std::to_string(Min) + ".." + std::to_string(Max));
    // Handing itself back as the scroll bar means that a later SetMinMax from the filter lands in
    // the same list.
    return this;
  }
  void AddInteger(const std::string& Prop, const std::string& Caption, int Min, int Max) override {
    Made.push_back("integer " + Prop + " " + Caption + " " + std::to_string(Min) + ".." +
                   std::to_string(Max));
  }
  void AddCheckBox(const std::string& Prop, const std::string& Caption,
                   const TNotifyEvent& OnChange) override {
    Made.push_back("check " + Prop + " " + Caption);
    // Keeps the last handler that is not empty, so a check box added without one does not erase
    // it.
    if (OnChange) Check = OnChange;
  }
  void AddChoice(const std::string& Prop) override { Made.push_back("choice " + Prop); }
  void AddColor(const std::string& Prop, const std::string& Caption) override {
    Made.push_back("color " + Prop + " " + Caption);
  }
  void SetMinMax(int Min, int Max) override {
    Made.push_back("range " + std::to_string(Min) + ".." + std::to_string(Max));
  }
  std::vector<std::string> Made;
  TNotifyEvent Check;
};

TEST(PlotFilters, EditorEntries) {
  struct {
    TPlotFilter* filter;
    std::vector<std::string> made;
  } rows[] = {
      {new TCropFilter,
       {"integer Width Width 0..10000", "integer Height Height 0..10000",
        "integer Left Left 0..10000", "integer Top Top 0..10000", "check Smooth Smooth"}},
      {new TMosaicFilter, {"scroll Amount 0..255", "check Percent Percent"}},
      {new TContrastFilter, {"scroll Amount -100..100", "check Percent Percent"}},
      {new TColorReplaceFilter,
       {"choice Method", "scroll FromValue 0..255", "scroll ToValue 0..255", "color Color Color"}},
      {new TRotateFilter,
       {"scroll Angle 0..360", "color BackColor Back", "check AutoSize Autosize"}},
      {new TTileFilter, {"integer NumCols Columns 1..1000", "integer NumRows Rows 1..1000"}},
      {new TSepiaFilter, {}},
  };
  // The table holds raw pointers. Each one is taken over at the start of its pass and freed at the
  // end, after the name has been read for the message.
  for (auto& row : rows) {
    std::unique_ptr<TPlotFilter> owned(row.filter);
    EditorRecorder r;
    row.filter->CreateEditor(&r, nullptr);
    EXPECT_EQ(r.Made, row.made) << row.filter->ClassName();
  }
  // The Percent check box resets the scroll bar's range.
  TBrightnessFilter bright;
  EditorRecorder r;
  // No change handler is passed in, so the handler recorded for Percent is one the filter supplies
  // itself.
  bright.CreateEditor(&r, nullptr);
  // Percent is switched off before the handler is called by hand, because the new range depends on
  // it: -255..255 for steps.
  bright.SetPercent(false);
  ASSERT_TRUE(r.Check);
  r.Check(&bright);
  EXPECT_EQ(r.Made.back(), "range -255..255");
}

TEST(PlotFilters, DefaultsDescriptionsGalleryAndCopies) {
  TGammaCorrectionFilter gamma;
  TMosaicFilter mosaic;
  // The base class gives no title of its own, so its description falls back to the class name; the
  // filters checked below supply a readable one.
  TAmountFilter amount;
  EXPECT_EQ(gamma.GetAmount(), 70);
  EXPECT_TRUE(gamma.IOnlyPositive);
  EXPECT_EQ(mosaic.GetAmount(), 8);
  EXPECT_FALSE(mosaic.GetPercent());
  EXPECT_EQ(amount.Description(), "TAmountFilter");
  EXPECT_EQ(TSoftenFilter().Description(), "Antialias");
  EXPECT_EQ(THueLumSatFilter().Description(), "Hue,Lum,Sat");
  EXPECT_FALSE(TMirrorFilter().AllowRegion);
  EXPECT_TRUE(TTileFilter().AllowRegion);

  // Called by name, as the gallery does.
  TZoomFilter zoom;
  const TMethodInfo* prepare = zoom.ClassType()->FindMethod("PrepareForGallery");
  // Stops the test here if the method was not published under this name; the next line would
  // otherwise use a null pointer.
  ASSERT_NE(prepare, nullptr);
  // Bind returns a std::any. The cast must name the exact function type stored in it, or it throws
  // std::bad_any_cast.
  std::any_cast<std::function<void()>>(prepare->Bind(&zoom))();
  EXPECT_EQ(zoom.GetPercent(), 60);

  // The copy is made from values that were set explicitly, covering both the filter's own
  // properties and the inherited Enabled.
  TRotateFilter rotate;
  rotate.SetAngle(30);
  rotate.SetAutoSize(false);
  rotate.SetBackColor(clRed);
  rotate.SetEnabled(false);
  TRotateFilter copy;
  copy.Assign(&rotate);
  EXPECT_EQ(copy.GetAngle(), 30);
  EXPECT_FALSE(copy.GetAutoSize());
  EXPECT_EQ(copy.GetBackColor(), clRed);
  EXPECT_FALSE(copy.GetEnabled());
  TCropFilter crop;
  crop.SetLeft(4);
  crop.SetWidth(9);
  TCropFilter crop2;
  crop2.Assign(&crop);
  EXPECT_EQ(crop2.GetLeft(), 4);
  EXPECT_EQ(crop2.GetWidth(), 9);  // the resize part comes along
}

// Puts the filter classes back in the order the chart's start-up registered
// them, so that tests run later in the same process (the filter gallery) see
// the list as the program has it.
void RestoreFilterOrder(const std::vector<std::string>& Names) {
  // The names are resolved before anything is unregistered, because GetClass returns null for a
  // class that has been taken off. For the same reason every name must be registered when this is
  // called.
  std::vector<const TClassInfo*> classes;
  for (const std::string& name : Names) classes.push_back(GetClass(name));
  for (const TClassInfo* c : classes) PlotUnRegisterFilters({c});
  // Registering appends to the end of the list, so going through the classes in the given order
  // rebuilds that order.
  for (const TClassInfo* c : classes) PlotRegisterFilters({c});
}

TEST(PlotFilters, ClassListInRegistrationOrderWithoutDuplicates) {
  ASSERT_NE(PlotFilterClasses, nullptr);  // the chart's start-up ran
  ASSERT_EQ(PlotFilterClasses->GetCount(), 25);
  // The order is saved before the list is changed, since re-registering the bevel filter below
  // moves it to the end.
  std::vector<std::string> startOrder;
  for (int i = 0; i < PlotFilterClasses->GetCount(); ++i)
    startOrder.push_back(PlotFilterClasses->Get(i));
  EXPECT_EQ(PlotFilterClasses->Get(0), "TInvertFilter");
  EXPECT_EQ(PlotFilterClasses->Get(10), "TBlurFilter");
  EXPECT_EQ(PlotFilterClasses->Get(24), "TSepiaFilter");
  EXPECT_EQ(GetClass("TBevelFilter"), TBevelFilter::Class());
  // Registering a class that is already listed must change nothing, so the count stays at 25.
  PlotRegisterFilters({TBevelFilter::Class()});
  EXPECT_EQ(PlotFilterClasses->GetCount(), 25);
  PlotUnRegisterFilters({TBevelFilter::Class()});
  EXPECT_EQ(PlotFilterClasses->IndexOf("TBevelFilter"), -1);
  // Unregistering removes the class from lookup by name as well as from the list.
  EXPECT_EQ(GetClass("TBevelFilter"), nullptr);
  PlotRegisterFilters({TBevelFilter::Class()});
  EXPECT_EQ(PlotFilterClasses->Get(24), "TBevelFilter");
  // A stream can name the filter and a list makes it.
  TFilterItems list;
  EXPECT_EQ(list.Add(GetClass("TSobelFilter"))->ClassName(), "TSobelFilter");
  RestoreFilterOrder(startOrder);
  EXPECT_EQ(PlotFilterClasses->Get(24), "TSepiaFilter");
}

TEST(PlotFilters, GrayScaleShortcut) {
  auto b = Make(1, 1, {{30, 60, 90}});
  PlotGrayScale(b.get(), false, 0);
  EXPECT_EQ(Read(*b)[0], G(60));
  auto c = Make(1, 1, {{30, 60, 90}});
  // The second argument asks for the inverted result. Method 1 gives the grey 54 for this pixel,
  // and 255 - 54 = 201.
  PlotGrayScale(c.get(), true, 1);
  EXPECT_EQ(Read(*c)[0], G(255 - 54));
}

TEST(PlotFilters, GradientHookRotatesBelowTheLimitOnly) {
  // The gradient code reaches the rotation through this function pointer, so the test first checks
  // that it is connected before calling through it.
  ASSERT_EQ(PlotGradientRotate, &PlotRotateGradientBitmap);
  TPlotGradient gradient;
  gradient.SetAngle(90);
  // The two widths sit on either side of the limit: with a height of 4096, a width of 4095 is
  // still turned and 4096 is not.
  for (int w : {4095, 4096}) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(w, 4096);
    // Only this byte is written. The 255 expected further down relies on a newly sized bitmap
    // being white.
    b.GetScanLine(0)[0] = 0;  // a dark blue byte at the top-left corner
    PlotGradientRotate(&gradient, &b);
    if (w == 4095) {
      EXPECT_EQ(b.GetWidth(), 4096);
      EXPECT_EQ(b.GetHeight(), 4095);
      // The turned bitmap is 4096 wide, so column 4095 is its last; a clockwise quarter turn
      // carries the top-left pixel there.
      EXPECT_EQ(b.GetScanLine(0)[3 * 4095], 0);  // now at the top-right
    } else {
      // Above the limit the dark byte must still be at the left and the top-right must still be
      // blank, which shows that the bitmap was not turned.
      EXPECT_EQ(b.GetScanLine(0)[0], 0);
      EXPECT_EQ(b.GetScanLine(0)[3 * 4095], 255);
    }
  }
}

}  // namespace
