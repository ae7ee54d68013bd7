/*
 * Copies a rectangle of the X11 root window into a cairo image. zrReadScreenArea clips the request
 * to the root window, fetches the visible part as an XImage and hands it to CopyImage, which
 * converts it pixel by pixel through Channel. The caller owns the returned surface and must
 * destroy it.
 */
#include "scene/zr_screen_area.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// One colour channel of an X pixel, scaled to 8 bits.
uint32_t Channel(unsigned long Pixel, unsigned long Mask) {
  // A zero mask has no lowest set bit to shift by and would make the division below divide by
  // zero.
  if (!Mask) return 0;
  const int shift = std::countr_zero(Mask);
  const unsigned long most = Mask >> shift;
  // With the 5-bit mask 0xF800 the shift is 11 and most is 31, so 31 becomes 255 and 16 becomes
  // 131.
  return uint32_t(((Pixel & Mask) >> shift) * 255 / most);
}

// Copies the X image into the surface at (Left, Top), every pixel opaque.
void CopyImage(XImage* Image, cairo_surface_t* Surface, int Left, int Top) {
  cairo_surface_flush(Surface);
  unsigned char* data = cairo_image_surface_get_data(Surface);
  const int stride = cairo_image_surface_get_stride(Surface);
  for (int y = 0; y < Image->height; ++y) {
    // The stride counts bytes and is applied before the cast; Left counts pixels and is added
    // after it.
    auto* row = reinterpret_cast<uint32_t*>(data + (Top + y) * stride) + Left;
    for (int x = 0; x < Image->width; ++x) {
      const unsigned long pixel = XGetPixel(Image, x, y);
      row[x] = 0xFF000000u | Channel(pixel, Image->red_mask) << 16 |
               Channel(pixel, Image->green_mask) << 8 | Channel(pixel, Image->blue_mask);
    }
  }
  cairo_surface_mark_dirty(Surface);
}

}  // namespace

cairo_surface_t* zrReadScreenArea(int X, int Y, int W, int H) {
  GdkDisplay* display = gdk_display_get_default();
  if (W <= 0 || H <= 0 || !display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  GdkWindow* root = gdk_get_default_root_window();
  const int left = std::max(X, 0), top = std::max(Y, 0);
  const int right = std::min(X + W, gdk_window_get_width(root));
  const int bottom = std::min(Y + H, gdk_window_get_height(root));
  if (right <= left || bottom <= top) return nullptr;
  // A failed XGetImage raises an X error, which would end the program without the trap.
  gdk_x11_display_error_trap_push(display);
  XImage* image = XGetImage(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(root), left, top,
                            unsigned(right - left), unsigned(bottom - top), AllPlanes, ZPixmap);
  gdk_x11_display_error_trap_pop_ignored(display);
  if (!image) return nullptr;
  // A new image surface is cleared: what lies off the screen stays transparent.
  cairo_surface_t* area = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  // With X = -10, left is 0 and the copy starts at column 10.
  if (cairo_surface_status(area) == CAIRO_STATUS_SUCCESS) CopyImage(image, area, left - X, top - Y);
  XDestroyImage(image);
  if (cairo_surface_status(area) == CAIRO_STATUS_SUCCESS) return area;
  cairo_surface_destroy(area);
  return nullptr;
}
