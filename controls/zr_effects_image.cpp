// The effects that replace or mirror the node's picture: blur, bevel and
// reflection.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/zr_blur.h"
#include "controls/zr_effects.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_colors.h"

namespace {

// Alpha has to be 0 to 255, as higher bits would be shifted out. The colour channels stay as they
// are, so the caller premultiplies afterwards.
TzrColor WithAlphaByte(TzrColor Color, uint32_t Alpha) {
  return (Color & 0x00FFFFFFu) | Alpha << 24;
}

}  // namespace

// ---------------------------------------------------------------- blur

TzrBlurEffect::TzrBlurEffect(TComponent* AOwner) : TzrEffect(AOwner) { DisablePaint = true; }

const TClassInfo* TzrBlurEffect::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrBlurEffect>("TzrBlurEffect", TzrEffect::Class())
          .Prop("Softness", &TzrBlurEffect::GetSoftness, &TzrBlurEffect::SetSoftness);
  return info;
}

// The margin is 6 units at the default Softness of 0.3, and GetOffset has to return the same
// number to keep the picture in place.
TzrRect TzrBlurEffect::GetRect(const TzrRect& ARect) {
  return zrInflatedRect(ARect, std::trunc(FSoftness * 20));
}

TzrPoint TzrBlurEffect::GetOffset() {
  const float m = std::trunc(FSoftness * 20);
  return {m, m};
}

void TzrBlurEffect::ProcessEffect(TzrCanvas*, TzrBitmap* Visual, float) {
  // Without softness the node's picture is shown as rendered.
  if (FSoftness <= 0) return;
  // The radius grows by 15 per unit of Softness and the margin by 20, so the margin is not the
  // smaller of the two: 4 against 6 at 0.3.
  Blur(nullptr, Visual, int(std::trunc(FSoftness * 15)));
}

void TzrBlurEffect::SetSoftness(float Value) {
  if (Value == FSoftness) return;
  FSoftness = std::clamp(Value, 0.0f, 9.0f);
  UpdateParentEffects();
}

// ---------------------------------------------------------------- bevel

TzrBevelEffect::TzrBevelEffect(TComponent* AOwner) : TzrEffect(AOwner) { DisablePaint = true; }

const TClassInfo* TzrBevelEffect::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrBevelEffect>("TzrBevelEffect", TzrEffect::Class())
          .Prop("Direction", &TzrBevelEffect::GetDirection, &TzrBevelEffect::SetDirection)
          .Prop("Size", &TzrBevelEffect::GetSize, &TzrBevelEffect::SetSize);
  return info;
}

// The margin of 5 matches the fixed GetOffset.
TzrRect TzrBevelEffect::GetRect(const TzrRect& ARect) { return zrInflatedRect(ARect, 5); }

void TzrBevelEffect::ProcessEffect(TzrCanvas*, TzrBitmap* Visual, float) {
  // A Size of 0 leaves the picture as rendered, so the node appears flat.
  if (FSize == 0) return;
  // The relief: the node's alpha, blurred.
  TzrBitmap relief(Visual->GetWidth(), Visual->GetHeight());
  // Copied as one block, which relies on the rows of both bitmaps lying back to back.
  std::copy_n(Visual->GetStartLine(), size_t(Visual->GetWidth()) * size_t(Visual->GetHeight()),
              relief.GetStartLine());
  // Only the copy is blurred; Visual keeps its sharp colours and alpha for the lighting below.
  Blur(nullptr, &relief, FSize);
  const double d = double(FDirection) * std::numbers::pi / 180;
  const double lx = std::cos(d), lz = std::sin(d);
  const double lightLength = std::sqrt(lx * lx + lz * lz);
  auto alpha = [&](int X, int Y) { return double(relief.GetPixels(X, Y) >> 24) / 255; };
  // Starts one short of the last row and column because each pixel reads its right and lower
  // neighbours. Those outermost pixels keep their colour.
  for (int y = Visual->GetHeight() - 2; y >= 0; --y) {
    TzrColor* row = Visual->GetScanline(y);
    for (int x = Visual->GetWidth() - 2; x >= 0; --x) {
      const uint32_t a = row[x] >> 24;
      if (a == 0) continue;
      const double p = alpha(x, y + 1), q = alpha(x + 1, y), w = alpha(x + 1, y + 1);
      // Surface normal (w - q, 1, w - p) against the light (lx, 0, lz).
      const double nx = w - q, nz = w - p;
      const double lengths = lightLength * std::sqrt(nx * nx + 1 + nz * nz);
      // The cosine of the angle between normal and light, from -1 to 1. Where the relief is flat,
      // nx and nz are 0, so k is 0 and the lightness stays. With nx 0.1, nz 0, Direction 0 and
      // Size 10, k is about 0.0995 and the lightness change about 0.4.
      const double k = lengths <= 1e-40 ? 1 : (lx * nx + lz * nz) / lengths;
      const TzrColor lit = zrChangeHSL(row[x], 0, 0, float(0.4 * k * FSize));
      row[x] = zrPremultyAlpha(zrOpacity(lit, float(a) / 255));
    }
  }
  // The pixels were written straight into the rows, so the bitmap has to be told that it changed.
  Visual->BitmapChanged();
}

void TzrBevelEffect::SetDirection(float Value) {
  if (Value == FDirection) return;
  FDirection = Value;
  UpdateParentEffects();
}

void TzrBevelEffect::SetSize(int Value) {
  if (Value == FSize) return;
  FSize = Value;
  UpdateParentEffects();
}

// ---------------------------------------------------------------- reflection

TzrReflectionEffect::TzrReflectionEffect(TComponent* AOwner) : TzrEffect(AOwner) {}

const TClassInfo* TzrReflectionEffect::Class() {
  using T = TzrReflectionEffect;
  // The Offset property goes through GetOffsetValue because GetOffset already means the node's
  // place in the bitmap.
  static const TClassInfo* info = TClassDecl<T>("TzrReflectionEffect", TzrEffect::Class())
                                      .Prop("Offset", &T::GetOffsetValue, &T::SetOffsetValue)
                                      .Prop("Opacity", &T::GetOpacity, &T::SetOpacity)
                                      .Prop("Length", &T::GetLength, &T::SetLength);
  return info;
}

TzrRect TzrReflectionEffect::GetRect(const TzrRect& ARect) {
  TzrRect r = zrInflatedRect(ARect, 2);
  // Moves down by the node's own height plus Offset: for a node from 0 to 40 with Offset 5, the
  // area runs from 43 to 87, margin included.
  zrOffsetRect(r, 0, (ARect.Bottom - ARect.Top) + float(FOffset));
  return r;
}

void TzrReflectionEffect::ProcessEffect(TzrCanvas*, TzrBitmap* Visual, float) {
  // Has to come before the fading, which counts its rows from the top of the flipped picture.
  Visual->FlipHorizontal();
  const int h = Visual->GetHeight(), w = Visual->GetWidth();
  // The number of rows that stay visible: 101 rows at a Length of 0.5 keep 50. If it comes out as
  // 0, every row is cleared below and the division by it is never reached.
  const int a = int(std::nearbyint(double(h - 1) * double(FLength)));
  for (int y = 0; y < h; ++y) {
    TzrColor* row = Visual->GetScanline(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t b = row[x] >> 24;
      if (y >= a) {
        row[x] = 0;
        continue;
      }
      if (b == 0) continue;
      // Opacity is stored as given; above 1 the alpha is held at 255.
      const double faded = double(FOpacity) * (double(a - y) / a) * b;
      // With Opacity 0.5, 50 visible rows and an alpha of 200, row 25 gets 0.5 * 25 / 50 * 200 =
      // 50.
      const uint32_t alpha = uint32_t(std::clamp(std::trunc(faded), 0.0, 255.0));
      row[x] = zrPremultyAlpha(WithAlphaByte(row[x], alpha));
    }
  }
  Visual->BitmapChanged();
}

void TzrReflectionEffect::SetOffsetValue(int Value) {
  if (Value == FOffset) return;
  FOffset = Value;
  UpdateParentEffects();
}

void TzrReflectionEffect::SetOpacity(float Value) {
  if (Value == FOpacity) return;
  FOpacity = Value;
  UpdateParentEffects();
}

void TzrReflectionEffect::SetLength(float Value) {
  if (Value == FLength) return;
  // At the lower limit a bitmap of 101 rows still keeps 10; at the upper one only the last row is
  // cleared.
  FLength = std::clamp(Value, 0.1f, 1.0f);
  UpdateParentEffects();
}
