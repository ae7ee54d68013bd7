#pragma once
// A device context on a white 32-bit bitmap, with pixel probes.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace gdi_test {

using namespace gdi;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Ink {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;  // right, bottom inclusive
  bool Empty() const { return Right < 0; }
};

class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  // The pixel in the bitmap, whatever the clip region and mapping.
  COLORREF At(int x, int y) const;
  bool Painted(int x, int y) const { return At(x, y) != kWhite; }
  // Whether any pixel within one of (x, y) is painted.
  bool Near(int x, int y) const;
  // The box of every pixel that is not white.
  Ink InkBox() const;
  int Count() const;
  void Clear(COLORREF c = kWhite);
  // Compares the bitmap with the reference picture name.
  void ExpectMatchesReference(const std::string& name) const;
  void Select(HGDIOBJ o);  // selected and deleted at the end
  HDC Dc = nullptr;
  HBITMAP Bmp = nullptr;
  void* Bits = nullptr;
  int W, H;

 private:
  std::vector<HGDIOBJ> Owned;
};

// A device context on a bitmap of three or four bytes a pixel whose bytes, the
// fourth included, are set by Fill (the byte's index from the top row).
struct BytePage {
  BytePage(int bpp, int w, int h, const std::function<uint8_t(int)>& Fill);
  ~BytePage();
  BytePage(const BytePage&) = delete;
  BytePage& operator=(const BytePage&) = delete;
  std::vector<uint8_t> Bytes() const;
  HDC Dc = nullptr;
  HBITMAP Bmp = nullptr;
  void* Bits = nullptr;
  int W, H, Stride = 0;
};

// Clips Dc to the rectangle made as a polygon region, which the drawing layer
// handles as any region, never by its rectangle fast paths.
void SelectPolygonClip(HDC Dc, const RECT& R);

}  // namespace gdi_test
