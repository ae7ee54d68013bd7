#pragma once
// Shared by the canvas tests: the drawing layer started once for the test
// program, canvases with an identity matrix, and pixel checks with a
// tolerance.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "canvas/zr_canvas_gdiplus.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_colors.h"
#include "tests/platform_gdiplus/color_near.h"

namespace canvas_test {

using color_test::Hex;
using color_test::Near;

// A buffered canvas with the identity matrix, cleared to transparent.
inline std::unique_ptr<TzrCanvasGdiPlus> NewCanvas(int W, int H) {
  auto c = std::make_unique<TzrCanvasGdiPlus>(W, H);
  c->SetMatrix(IdentityMatrix);
  c->Clear(0);
  return c;
}

// The straight (not premultiplied) colour of a buffer pixel.
inline TzrColor Pixel(const TzrCanvas& C, int X, int Y) {
  return zrUnpremultyAlpha(C.GetBufferBits()[X + Y * C.GetWidth()]);
}

// The raw stored value of a buffer pixel.
inline TzrColor Raw(const TzrCanvas& C, int X, int Y) {
  return C.GetBufferBits()[X + Y * C.GetWidth()];
}

inline uint8_t Alpha(TzrColor C) { return uint8_t(C >> 24); }

// W x H: blue, with a red block in the top-left quarter and one translucent
// pixel at the bottom right when Translucent.
inline void FillPattern(TzrBitmap& B, int W, int H, bool Translucent = false) {
  B.SetSize(W, H);
  B.Clear(0xFF0000FF);
  B.ClearRect(zrRect(0, 0, W / 2.0f, H / 2.0f), 0xFFFF0000);
  if (Translucent) B.ClearRect(zrRect(W - 1, H - 1, W, H), 0x80008000);
}

// A gradient fill of the given colour points, from Start to Stop (relative
// to the filled shape; by default left to right).
inline void SetGradient(TzrBrush& B, std::initializer_list<std::pair<TzrColor, float>> Points,
                        TzrPoint Start = {0, 0}, TzrPoint Stop = {1, 0}) {
  B.SetStyle(zrBrushGradient);
  TzrGradient& g = *B.GetGradient();
  g.GetPoints()->Clear();
  for (const auto& p : Points) g.GetPoints()->AddPoint(p.first, p.second);
  g.GetStartPosition()->SetPoint(Start);
  g.GetStopPosition()->SetPoint(Stop);
}

}  // namespace canvas_test
