/*
 * Checks the arithmetic on packed colours, which hold alpha in the top byte, then red, green and
 * blue. Table cases fix the exact rounding of premultiplying, opacity and byte-wise sums, and
 * loops then run conversions there and back over many values. The hue, saturation and lightness
 * tests use fractions from 0 to 1 for all three. Colours are mostly compared through ColorHex, so
 * that both sides go through the same formatting.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "scene/zr_colors.h"
#include "tests/support/TestColors.h"

namespace {

struct ConversionCase {
  TzrColor In, Expected;
};

TEST(ColorTest, PremultiplyEdgesAndRounding) {
  // In the first case alpha is 128: red 254 * 128 / 255 = 127.5 is cut to 0x7F, and green 128 *
  // 128 / 255 = 64.3 to 0x40.
  const ConversionCase Cases[] = {
      {0x80FE8000, 0x807F4000},                            // channels cut towards zero
      {0x00FFFFFF, 0x00000000},                            // alpha 0 clears every byte
      {0x00000000, 0x00000000}, {0xFF123456, 0xFF123456},  // opaque stays as it is
      {0x80FFFFFF, 0x80808080},                            // full channel becomes exactly alpha
      {0x01FFFFFF, 0x01010101},
  };
  for (const ConversionCase& C : Cases) {
    EXPECT_EQ(ColorHex(C.Expected), ColorHex(zrPremultyAlpha(C.In))) << ColorHex(C.In);
  }
}

TEST(ColorTest, UnpremultiplyEdgesAndRounding) {
  // Going back, 0x7F becomes 127 * 255 / 128 = 253 = 0xFD. In the last case 255 * 255 / 16 = 4064
  // = 0xFE0, of which the byte keeps 0xE0.
  const ConversionCase Cases[] = {
      {0x807F4000, 0x80FD7F00}, {0x80808080, 0x80FFFFFF},
      {0x00FFFFFF, 0x00000000},  // alpha 0 clears every byte
      {0xFF123456, 0xFF123456},  // opaque stays as it is
      {0x10FF0000, 0x10E00000},  // a channel above alpha keeps its low 8 bits
  };
  for (const ConversionCase& C : Cases) {
    EXPECT_EQ(ColorHex(C.Expected), ColorHex(zrUnpremultyAlpha(C.In))) << ColorHex(C.In);
  }
}

TEST(ColorTest, PremultiplyRoundTripLosesAtMostOneStep) {
  for (uint32_t A : {1u, 17u, 128u, 254u}) {
    // V stops at A because a premultiplied channel cannot be larger than its alpha.
    for (uint32_t V = 0; V <= A; ++V) {
      TzrColor Premultiplied = (A << 24) | (V << 16) | (V << 8) | V;
      TzrColor Back = zrPremultyAlpha(zrUnpremultyAlpha(Premultiplied));
      // The subtraction is unsigned, so a channel that came back larger would wrap to a huge
      // number and fail too. Red stands for all three, as they hold the same value.
      EXPECT_LE(((Premultiplied >> 16) & 0xFF) - ((Back >> 16) & 0xFF), 1u)
          << ColorHex(Premultiplied);
      EXPECT_EQ(A, Back >> 24);
    }
  }
}

TEST(ColorTest, OpacityScalesAlphaOnly) {
  // 255 * 0.5 = 127.5 is cut to 0x7F. An opacity above 1 acts like 1.
  EXPECT_EQ(ColorHex(0x7F000000), ColorHex(zrOpacity(0xFF000000, 0.5f)));
  EXPECT_EQ(ColorHex(0x40123456), ColorHex(zrOpacity(0x80123456, 0.5f)));
  EXPECT_EQ(ColorHex(0x80123456), ColorHex(zrOpacity(0x80123456, 1)));
  EXPECT_EQ(ColorHex(0x80123456), ColorHex(zrOpacity(0x80123456, 2)));
  EXPECT_EQ(ColorHex(0x00123456), ColorHex(zrOpacity(0x80123456, 0)));
  // Below the expected range the colour becomes transparent, alpha never wraps.
  EXPECT_EQ(ColorHex(0x00123456), ColorHex(zrOpacity(0x80123456, -0.5f)));
}

TEST(ColorTest, PackingAndByteArithmetic) {
  EXPECT_EQ(ColorHex(0x80112233), ColorHex(zrColor(0x11, 0x22, 0x33, 0x80)));
  EXPECT_EQ(ColorHex(0x11443322), ColorHex(zrRGBtoBGR(0x11223344)));
  // Each byte is added by itself and stops at 0xFF: alpha 0x80 + 0x90 and red 0xFF + 0x02 are both
  // capped, while 0x10 + 0x03 gives 0x13.
  EXPECT_EQ(ColorHex(0xFFFF1324), ColorHex(zrAppendColor(0x80FF1020, 0x90020304)));
  // Subtraction wraps inside its byte instead of stopping at 0: 1 - 2 gives 0xFF, and the bytes
  // above stay untouched.
  EXPECT_EQ(ColorHex(0x000000FF), ColorHex(zrSubtractColor(0x00000001, 0x00000002)));
  EXPECT_EQ(ColorHex(0xFFFF0001), ColorHex(zrSubtractColor(0x00010002, 0x01020001)));  // no borrow
  EXPECT_EQ(ColorHex(0x12345678), ColorHex(zrCorrectColor(0x12345678)));

  TzrColorRec Rec{0x11223344};
  EXPECT_EQ(0x11, Rec.A());
  EXPECT_EQ(0x22, Rec.R());
  EXPECT_EQ(0x44, Rec.B());
  // HiWord returns the lower 16 bits of the packed value, with green and blue, and LoWord the
  // upper 16, with alpha and red.
  EXPECT_EQ(0x3344, Rec.HiWord());
  EXPECT_EQ(0x1122, Rec.LoWord());
  Rec.SetG(0xAB);
  EXPECT_EQ(ColorHex(0x1122AB44), ColorHex(Rec.Color));
}

TEST(ColorTest, PlatformColoursBecomeOpaqueARGB) {
  EXPECT_EQ(ColorHex(0xFFFF0000), ColorHex(zrColorFromVCL(0x000000FF)));  // $00BBGGRR red
  EXPECT_EQ(ColorHex(0xFF563412), ColorHex(zrColorFromVCL(0x00123456)));
  // System colour indices are resolved through the fixed table.
  EXPECT_EQ(ColorHex(0xFFF0F0F0),
            ColorHex(zrColorFromVCL(static_cast<int32_t>(0xFF00000F))));  // face
  EXPECT_EQ(ColorHex(0xFFFFFFFF),
            ColorHex(zrColorFromVCL(static_cast<int32_t>(0xFF000005))));  // window
  // For this index only the opaque alpha is checked, not which colour comes out.
  EXPECT_EQ(0xFF000000u, zrColorFromVCL(static_cast<int32_t>(0xFF0000C8)) & 0xFF000000u);
}

struct HslCase {
  TzrColor Color;
  float H, S, L;
};

TEST(HslTest, KnownColours) {
  // Lightness is the mean of the largest and smallest channel: for 0xFFFF8080 that is (255 + 128)
  // / 2 / 255 = 383 / 510.
  const HslCase Cases[] = {
      {0xFFFF0000, 0, 1, 0.5f},
      {0xFF00FF00, 1.0f / 3, 1, 0.5f},
      {0xFF0000FF, 2.0f / 3, 1, 0.5f},
      {0xFFFF00FF, 5.0f / 6, 1, 0.5f},
      {0xFFFFFFFF, 0, 0, 1},
      {0xFF000000, 0, 0, 0},
      {0xFF808080, 0, 0, 128.0f / 255},
      {0x00FF0000, 0, 1, 0.5f},  // alpha ignored
      {0xFF800000, 0, 1, 128.0f / 510},
      {0xFFFF8080, 0, 1, 383.0f / 510},
  };
  for (const HslCase& C : Cases) {
    SCOPED_TRACE(ColorHex(C.Color));
    float H, S, L;
    zrRGBtoHSL(C.Color, H, S, L);
    EXPECT_NEAR(C.H, H, 1e-6);
    EXPECT_NEAR(C.S, S, 1e-6);
    EXPECT_NEAR(C.L, L, 1e-6);
    // The way back has no alpha to work from and returns an opaque colour, so the expected value
    // gets its alpha set to 0xFF.
    EXPECT_EQ(ColorHex(C.Color | 0xFF000000u), ColorHex(zrHSLtoRGB(C.H, C.S, C.L)));
  }
}

TEST(HslTest, EveryColourOfAGridRoundTrips) {
  // Steps of 15 and 5 both divide 255, so the grid includes the full value of each channel.
  for (uint32_t R = 0; R < 256; R += 15) {
    for (uint32_t G = 0; G < 256; G += 15) {
      for (uint32_t B = 0; B < 256; B += 5) {
        TzrColor C = 0xFF000000u | (R << 16) | (G << 8) | B;
        float H, S, L;
        zrRGBtoHSL(C, H, S, L);
        ASSERT_EQ(ColorHex(C), ColorHex(zrHSLtoRGB(H, S, L)));
      }
    }
  }
}

TEST(HslTest, ChangeClampsAndKeepsAlpha) {
  // The hue is clamped, not wrapped: red shifted below 0 stays red.
  EXPECT_EQ(ColorHex(0x80FF0000), ColorHex(zrChangeHSL(0x80FF0000, -0.1f, 0, 0)));
  EXPECT_EQ(ColorHex(0x80FFFFFF), ColorHex(zrChangeHSL(0x80FF0000, 0, 0, 1)));
  // Saturation 1 - 1 = 0 leaves a grey of lightness 0.5, and 127.5 is rounded up to 0x80 here,
  // unlike the cutting in zrOpacity.
  EXPECT_EQ(ColorHex(0x40808080), ColorHex(zrChangeHSL(0x40FF0000, 0, -1, 0)));
  EXPECT_EQ(ColorHex(0xFF00FF00), ColorHex(zrChangeHSL(0xFFFF0000, 1.0f / 3, 0, 0)));
}

}  // namespace
