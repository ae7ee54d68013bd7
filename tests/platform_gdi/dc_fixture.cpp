/*
 * Gives the drawing tests an in-memory bitmap selected into its own device context, so a test
 * draws through Dc and then reads the raw pixels through Bits. Near, InkBox and Count all rest on
 * At, which reads the bitmap memory directly. BytePage does the same for a chosen depth, but hands
 * out whole rows of bytes, padding included.
 */
#include "tests/platform_gdi/dc_fixture.h"

#include <cairo.h>

#include <filesystem>

#include "tests/support/ReferencePicture.h"

namespace gdi_test {

Canvas::Canvas(int w, int h) : W(w), H(h) {
  Dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi;
  bi.bmiHeader.biWidth = w;
  // A negative height puts the top row first in memory, which the offset in At relies on.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biBitCount = 32;
  Bmp = CreateDIBSection(Dc, &bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
  SelectObject(Dc, Bmp);
  Clear();
}

Canvas::~Canvas() {
  // The context goes first, so the bitmap and the owned objects are no longer selected when they
  // are deleted.
  DeleteDC(Dc);
  for (HGDIOBJ o : Owned) DeleteObject(o);
  DeleteObject(Bmp);
}

void Canvas::Select(HGDIOBJ o) {
  SelectObject(Dc, o);
  Owned.push_back(o);
}

void Canvas::Clear(COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  RECT r{0, 0, W, H};
  FillRect(Dc, &r, b);
  DeleteObject(b);
}

COLORREF Canvas::At(int x, int y) const {
  // Rows have no padding at four bytes a pixel: with W 40, (3, 2) starts at byte 332. Bytes run
  // blue, green, red. Nothing checks the range, so callers keep x and y inside.
  const uint8_t* p = static_cast<const uint8_t*>(Bits) + (size_t(y) * size_t(W) + size_t(x)) * 4;
  return RGB(p[2], p[1], p[0]);
}

bool Canvas::Near(int x, int y) const {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (x + dx >= 0 && y + dy >= 0 && x + dx < W && y + dy < H && Painted(x + dx, y + dy))
        return true;
  return false;
}

Ink Canvas::InkBox() const {
  Ink ink;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (Painted(x, y)) {
        ink.Left = std::min(ink.Left, x), ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y), ink.Bottom = std::max(ink.Bottom, y);
      }
  return ink;
}

int Canvas::Count() const {
  int n = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) n += Painted(x, y);
  return n;
}

void Canvas::ExpectMatchesReference(const std::string& name) const {
  cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(Bits),
                                                           CAIRO_FORMAT_ARGB32, W, H, W * 4);
  reftest::ExpectMatchesReference(name, s);
  cairo_surface_destroy(s);
}

BytePage::BytePage(int bpp, int w, int h, const std::function<uint8_t(int)>& Fill) : W(w), H(h) {
  Dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biBitCount = WORD(bpp);
  Bmp = CreateDIBSection(Dc, &bi, DIB_RGB_COLORS, &Bits, nullptr, 0);
  SelectObject(Dc, Bmp);
  // Rows are padded to four bytes: 13 pixels of 24 bits take 39 bytes and give a stride of 40.
  Stride = ((w * bpp + 31) / 32) * 4;
  auto* p = static_cast<uint8_t*>(Bits);
  for (int i = 0; i < Stride * h; ++i) p[i] = Fill(i);
}

BytePage::~BytePage() {
  DeleteDC(Dc);
  DeleteObject(Bmp);
}

std::vector<uint8_t> BytePage::Bytes() const {
  auto* p = static_cast<const uint8_t*>(Bits);
  return std::vector<uint8_t>(p, p + Stride * H);
}

void SelectPolygonClip(HDC Dc, const RECT& R) {
  const POINT corners[4] = {
      {R.left, R.top}, {R.right, R.top}, {R.right, R.bottom}, {R.left, R.bottom}};
  HRGN rgn = CreatePolygonRgn(corners, 4, WINDING);
  SelectClipRgn(Dc, rgn);
  DeleteObject(rgn);
}

}  // namespace gdi_test
