#include "canvas/zr_canvas_buffer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

bool Whole(double V) { return V == std::floor(V); }

// Whether the drawable's pixels are 32-bit words holding red, green and blue
// as the buffer's do, so that its bytes go to the server unchanged.
bool BufferLayoutFits(cairo_surface_t* Target) {
  const int depth = cairo_xlib_surface_get_depth(Target);
  if (depth != 24 && depth != 32) return false;
  Display* display = cairo_xlib_surface_get_display(Target);
  Screen* screen = cairo_xlib_surface_get_screen(Target);
  XVisualInfo info;
  if (!XMatchVisualInfo(display, XScreenNumberOfScreen(screen), depth, TrueColor, &info))
    return false;
  return info.red_mask == 0xFF0000 && info.green_mask == 0xFF00 && info.blue_mask == 0xFF;
}

// A rectangle of whole pixels, right and bottom exclusive.
struct TPixelBox {
  int Left, Top, Right, Bottom;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

TPixelBox Intersect(const TPixelBox& A, const TPixelBox& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

// Whether the context shows its user space on the target one to one, moved
// by whole pixels (DX, DY: the target's pixel of user point 0, 0).
bool WholePixelView(cairo_t* DC, cairo_surface_t* Target, int& DX, int& DY) {
  cairo_matrix_t m;
  cairo_get_matrix(DC, &m);
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(Target, &ox, &oy);
  cairo_surface_get_device_scale(Target, &sx, &sy);
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || sx != 1 || sy != 1) return false;
  if (!Whole(m.x0) || !Whole(m.y0) || !Whole(ox) || !Whole(oy)) return false;
  DX = int(m.x0 + ox);
  DY = int(m.y0 + oy);
  return true;
}

// The parts of Copy (user space) inside each of the context's clip
// rectangles. False where the clip is not a set of whole-pixel rectangles
// or a part leaves Source: Cairo's fill clears what lies beyond its source.
bool CopiedBoxes(cairo_t* DC, const TPixelBox& Copy, const TPixelBox& Source,
                 std::vector<TPixelBox>& Boxes) {
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(DC);
  bool fits = clip->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; fits && i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clip->rectangles[i];
    fits = Whole(r.x) && Whole(r.y) && Whole(r.width) && Whole(r.height);
    if (!fits) break;
    const TPixelBox part = Intersect(
        Copy, {int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height)});
    if (part.Empty()) continue;
    fits = part.Left >= Source.Left && part.Top >= Source.Top && part.Right <= Source.Right &&
           part.Bottom <= Source.Bottom;
    Boxes.push_back(part);
  }
  cairo_rectangle_list_destroy(clip);
  return fits;
}

// The buffer's pixels, as the X server takes them.
XImage BufferImage(cairo_surface_t* Buffer, int Depth) {
  XImage image{};
  image.width = cairo_image_surface_get_width(Buffer);
  image.height = cairo_image_surface_get_height(Buffer);
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(cairo_image_surface_get_data(Buffer));
  // the buffer's words as this machine keeps them
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = LSBFirst;
  image.bitmap_pad = 32;
  image.depth = Depth;
  image.bytes_per_line = cairo_image_surface_get_stride(Buffer);
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0xFF00;
  image.blue_mask = 0xFF;
  XInitImage(&image);
  return image;
}

// Puts the buffer's pixels X0..X1, Y0..Y1 to DC's X11 drawable at X, Y,
// inside DC's clip; false, having done nothing, where the context is not a
// whole-pixel view of such a drawable.
bool PutToDrawable(cairo_surface_t* Buffer, int X, int Y, cairo_t* DC, int X0, int Y0, int X1,
                   int Y1) {
  cairo_surface_t* target = cairo_get_group_target(DC);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB) return false;
  if (cairo_image_surface_get_format(Buffer) != CAIRO_FORMAT_ARGB32) return false;
  int dx = 0, dy = 0;
  if (!WholePixelView(DC, target, dx, dy) || !BufferLayoutFits(target)) return false;
  const TPixelBox source{X, Y, X + cairo_image_surface_get_width(Buffer),
                         Y + cairo_image_surface_get_height(Buffer)};
  std::vector<TPixelBox> boxes;
  if (!CopiedBoxes(DC, {X + X0, Y + Y0, X + X1, Y + Y1}, source, boxes)) return false;
  XImage image = BufferImage(Buffer, cairo_xlib_surface_get_depth(target));
  // What Cairo still holds for the drawable goes out first.
  cairo_surface_flush(target);
  Display* display = cairo_xlib_surface_get_display(target);
  const Drawable drawable = cairo_xlib_surface_get_drawable(target);
  GC gc = XCreateGC(display, drawable, 0, nullptr);
  for (const TPixelBox& b : boxes)
    XPutImage(display, drawable, gc, &image, b.Left - X, b.Top - Y, b.Left + dx, b.Top + dy,
              unsigned(b.Right - b.Left), unsigned(b.Bottom - b.Top));
  XFreeGC(display, gc);
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace

bool zrFlushBufferRect(cairo_surface_t* Buffer, int X, int Y, cairo_t* DC, const TzrRect& ARect) {
  if (!Buffer || !DC) return false;
  const int x0 = int(std::trunc(ARect.Left)), y0 = int(std::trunc(ARect.Top));
  const int x1 = int(std::trunc(ARect.Right)) + 1, y1 = int(std::trunc(ARect.Bottom)) + 1;
  if (x1 <= x0 || y1 <= y0) return false;
  cairo_surface_mark_dirty(Buffer);  // pixels may have been written directly
  if (PutToDrawable(Buffer, X, Y, DC, x0, y0, x1, y1)) return true;
  cairo_save(DC);
  cairo_set_operator(DC, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(DC, Buffer, X, Y);
  cairo_rectangle(DC, X + x0, Y + y0, x1 - x0, y1 - y0);
  cairo_fill(DC);
  cairo_restore(DC);
  return false;
}
