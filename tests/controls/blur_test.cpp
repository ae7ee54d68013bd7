// The stack blur against a plain triangular filter written tap by tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/zr_blur.h"
#include "scene/zr_bitmap.h"

namespace {

// The filter as defined: weights r + 1 - |i|, edge values repeated, the sum
// divided by (r + 1)^2 and truncated; rows first, then columns.
std::vector<TzrColor> Reference(const TzrBitmap& Source, int64_t R) {
  const int w = Source.GetWidth(), h = Source.GetHeight();
  const int64_t div = (R + 1) * (R + 1);
  auto pass = [&](const std::vector<TzrColor>& in, bool rows) {
    std::vector<TzrColor> out(in.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        TzrColor result = 0;
        for (int c = 0; c < 32; c += 8) {
          int64_t sum = 0;
          for (int64_t i = -R; i <= R; ++i) {
            const int64_t sx = rows ? std::clamp<int64_t>(x + i, 0, w - 1) : x;
            const int64_t sy = rows ? y : std::clamp<int64_t>(y + i, 0, h - 1);
            sum += (R + 1 - (i < 0 ? -i : i)) * ((in[size_t(sx + sy * w)] >> c) & 0xFF);
          }
          result |= TzrColor(sum / div) << c;
        }
        out[size_t(x + y * w)] = result;
      }
    return out;
  };
  std::vector<TzrColor> bits(Source.GetStartLine(), Source.GetStartLine() + w * h);
  return pass(pass(bits, true), false);
}

// The same filter summed per source index: a clamped index gathers the
// weights of every tap beyond the edge (a triangle number), so the cost does
// not grow with the radius. Sums of 128 bits hold any radius.
std::vector<TzrColor> WeightReference(const TzrBitmap& Source, int64_t R) {
  using TBig = __int128;
  const int w = Source.GetWidth(), h = Source.GetHeight();
  const TBig div = TBig(R + 1) * (R + 1);
  const auto triangle = [](TBig M) { return M <= 0 ? TBig(0) : M * (M + 1) / 2; };
  // The weight source index K of a line of N gives output X.
  const auto weight = [&](int N, int K, int X) -> TBig {
    if (N == 1) return div;
    if (K == 0) return triangle(R + 1 - X);
    if (K == N - 1) return triangle(R + 1 - (N - 1 - X));
    const int64_t d = K > X ? K - X : X - K;
    return d > R ? TBig(0) : TBig(R + 1 - d);
  };
  auto pass = [&](const std::vector<TzrColor>& in, bool rows) {
    std::vector<TzrColor> out(in.size());
    const int n = rows ? w : h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        TzrColor result = 0;
        for (int c = 0; c < 32; c += 8) {
          TBig sum = 0;
          for (int k = 0; k < n; ++k) {
            const TzrColor v = rows ? in[size_t(k + y * w)] : in[size_t(x + k * w)];
            sum += weight(n, k, rows ? x : y) * ((v >> c) & 0xFF);
          }
          result |= TzrColor(sum / div) << c;
        }
        out[size_t(x + y * w)] = result;
      }
    return out;
  };
  std::vector<TzrColor> bits(Source.GetStartLine(), Source.GetStartLine() + w * h);
  return pass(pass(bits, true), false);
}

std::vector<TzrColor> Bits(const TzrBitmap& B) {
  return {B.GetStartLine(), B.GetStartLine() + B.GetWidth() * B.GetHeight()};
}

std::unique_ptr<TzrBitmap> Dot(int W, int H, int X, int Y) {
  auto b = std::make_unique<TzrBitmap>(W, H);
  b->Clear(0);
  b->GetScanline(Y)[X] = 0xFFFFFFFF;
  return b;
}

TEST(Blur, RadiusBelowOneLeavesTheBitmap) {
  for (int r : {0, -3}) {
    auto b = Dot(5, 5, 2, 2);
    Blur(nullptr, b.get(), r);
    EXPECT_EQ(Bits(*b), Bits(*Dot(5, 5, 2, 2))) << r;
  }
}

TEST(Blur, RadiusOneSpreadsAWhitePixelOneTwoOne) {
  // One row: the column pass over a single row changes nothing, so this is
  // the row pass alone.
  auto row = Dot(5, 1, 2, 0);
  Blur(nullptr, row.get(), 1);
  EXPECT_EQ(Bits(*row), (std::vector<TzrColor>{0, 0x3F3F3F3F, 0x7F7F7F7F, 0x3F3F3F3F, 0}));

  auto dot = Dot(5, 5, 2, 2);
  TzrBitmap& b = *dot;
  Blur(nullptr, &b, 1);
  EXPECT_EQ(b.GetPixels(2, 2), 0x3F3F3F3Fu);
  for (auto [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}})
    EXPECT_EQ(b.GetPixels(x, y), 0x1F1F1F1Fu);
  for (auto [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}})
    EXPECT_EQ(b.GetPixels(x, y), 0x0F0F0F0Fu);
  EXPECT_EQ(b.GetPixels(0, 2), 0u);
}

TEST(Blur, UniformBitmapStaysUniformToItsBorders) {
  for (int r : {1, 3, 40}) {
    TzrBitmap b(7, 5);
    b.Clear(0x80402010);
    const TzrColor premultiplied = b.GetPixels(0, 0);
    Blur(nullptr, &b, r);
    for (TzrColor c : Bits(b)) ASSERT_EQ(c, premultiplied) << "radius " << r;
  }
}

TEST(Blur, MatchesTheTriangularFilterAtAnyRadius) {
  // Radii below, near and far beyond the bitmap's sides (the last two would
  // need a gigabyte table or overflow 32-bit sums in a table-driven filter).
  TzrBitmap source(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const uint32_t a = uint32_t((x * 37 + y * 91) % 256);
      source.GetScanline(y)[x] = a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | (a / 5);
    }
  for (int r : {1, 2, 4, 5, 8, 9, 1500, 100000}) {
    TzrBitmap b(9, 6);
    std::copy_n(source.GetStartLine(), 54, b.GetStartLine());
    Blur(nullptr, &b, r);
    EXPECT_EQ(Bits(b), Reference(source, r)) << "radius " << r;
  }
}

// Radii whose sums pass 64 bits average the image as any other radius does
// (they had given a wholly transparent picture); the small radii show the
// per-index reference agrees with the tap-by-tap one.
TEST(Blur, HugeRadiiAverageTheImage) {
  TzrBitmap source(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const uint32_t a = uint32_t((x * 37 + y * 91) % 256);
      source.GetScanline(y)[x] = a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | (a / 5);
    }
  for (int r : {1, 4, 1500}) EXPECT_EQ(WeightReference(source, r), Reference(source, r)) << r;
  for (int r : {1 << 26, (1 << 26) + 1, 1 << 28, INT_MAX}) {
    TzrBitmap b(9, 6);
    std::copy_n(source.GetStartLine(), 54, b.GetStartLine());
    Blur(nullptr, &b, r);
    const std::vector<TzrColor> expected = WeightReference(source, r);
    EXPECT_EQ(Bits(b), expected) << "radius " << r;
    EXPECT_NE(expected[0] >> 24, 0u) << "radius " << r << ": an average, not transparent";
  }
  TzrBitmap uniform(7, 5);
  uniform.Clear(0x80402010);
  const TzrColor premultiplied = uniform.GetPixels(0, 0);
  Blur(nullptr, &uniform, 1 << 28);
  for (TzrColor c : Bits(uniform)) ASSERT_EQ(c, premultiplied);
}

TEST(Blur, SinglePixelAndSingleLineBitmaps) {
  for (auto [w, h] : {std::pair{1, 1}, {1, 7}, {7, 1}}) {
    TzrBitmap b(w, h);
    for (int i = 0; i < w * h; ++i) b.GetStartLine()[i] = i % 2 ? 0xFFFFFFFF : 0;
    TzrBitmap source(w, h);
    std::copy_n(b.GetStartLine(), w * h, source.GetStartLine());
    Blur(nullptr, &b, 3);
    EXPECT_EQ(Bits(b), Reference(source, 3)) << w << " x " << h;
  }
}

}  // namespace
