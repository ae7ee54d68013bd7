// A buffer's copy to an X11 drawable: the pixels read back from the X server
// against what Cairo's own fill leaves on a drawable set up
// the same way.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas/zr_canvas_buffer.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

namespace {

// A pixmap on the X server as a Cairo surface.
class TPixmap {
 public:
  TPixmap(Display* Dpy, int W, int H, int Depth) : FDpy(Dpy), FW(W), FH(H) {
    XVisualInfo info;
    if (!XMatchVisualInfo(Dpy, DefaultScreen(Dpy), Depth, TrueColor, &info)) return;
    FPixmap = XCreatePixmap(Dpy, DefaultRootWindow(Dpy), unsigned(W), unsigned(H), unsigned(Depth));
    FSurface = cairo_xlib_surface_create(Dpy, FPixmap, info.visual, W, H);
  }
  ~TPixmap() {
    if (FSurface) cairo_surface_destroy(FSurface);
    if (FPixmap) XFreePixmap(FDpy, FPixmap);
  }
  cairo_surface_t* Surface() const { return FSurface; }
  // The pixmap's pixels as the server holds them.
  std::vector<uint32_t> Pixels() const {
    cairo_surface_flush(FSurface);
    XImage* image = XGetImage(FDpy, FPixmap, 0, 0, unsigned(FW), unsigned(FH), AllPlanes, ZPixmap);
    std::vector<uint32_t> pixels;
    if (!image) return pixels;
    for (int y = 0; y < FH; ++y)
      for (int x = 0; x < FW; ++x) pixels.push_back(uint32_t(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return pixels;
  }

 private:
  Display* FDpy;
  int FW, FH;
  Pixmap FPixmap = 0;
  cairo_surface_t* FSurface = nullptr;
};

// Premultiplied pixels of every alpha, opaque and clear ones among them.
cairo_surface_t* PatternBuffer(int W, int H) {
  cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(buffer));
  uint32_t seed = 12345;
  for (int i = 0; i < W * H; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t a = (i % 7 == 0) ? 255 : (i % 11 == 0) ? 0 : (seed >> 24);
    const uint32_t r = a * ((seed >> 16) & 255) / 255, g = a * ((seed >> 8) & 255) / 255,
                   b = a * (seed & 255) / 255;
    px[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  cairo_surface_mark_dirty(buffer);
  return buffer;
}

// Sets the context up as a window's paint would (moves, clips, groups).
using TSetUp = std::function<void(cairo_t*)>;
// Ends what the set-up began (a group) after the copy.
using TFinish = std::function<void(cairo_t*)>;

struct TFlushCase {
  std::string Name;
  TSetUp SetUp;
  int X, Y;
  TzrRect Rect;
  TFinish Finish;
  // Whether the pixels can go to the server as they are.
  bool Direct;
};

// Cairo's own copy of the whole pixels the rectangle covers: a SOURCE fill.
void CairoFill(cairo_surface_t* Buffer, int X, int Y, cairo_t* Cr, const TzrRect& R) {
  const int x0 = int(R.Left), y0 = int(R.Top), x1 = int(R.Right) + 1, y1 = int(R.Bottom) + 1;
  cairo_save(Cr);
  cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(Cr, Buffer, X, Y);
  cairo_rectangle(Cr, X + x0, Y + y0, x1 - x0, y1 - y0);
  cairo_fill(Cr);
  cairo_restore(Cr);
}

// A grey fill, the set-up, the copy (the buffer's or Cairo's) and the
// finish; whether the buffer's copy put the pixels as they are.
bool FlushOnto(cairo_surface_t* Target, cairo_surface_t* Buffer, const TFlushCase& C,
               bool ByCairo) {
  cairo_t* cr = cairo_create(Target);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  C.SetUp(cr);
  bool direct = false;
  if (ByCairo)
    CairoFill(Buffer, C.X, C.Y, cr, C.Rect);
  else
    direct = zrFlushBufferRect(Buffer, C.X, C.Y, cr, C.Rect);
  if (C.Finish) C.Finish(cr);
  cairo_destroy(cr);
  return direct;
}

std::vector<TFlushCase> FlushCases() {
  const auto none = [](cairo_t*) {};
  const auto popGroup = [](cairo_t* cr) {
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  };
  return {
      {"plain", none, 5, 7, zrRect(3.5f, 2.2f, 40.7f, 30.1f), nullptr, true},
      {"whole buffer", none, 0, 0, zrRect(0, 0, 59, 44), nullptr, true},
      {"two clip rectangles",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 20, 20);
         cairo_rectangle(cr, 30, 25, 25, 10);
         cairo_clip(cr);
       },
       2, 3, zrRect(0, 0, 59, 44), nullptr, true},
      {"moved by whole pixels", [](cairo_t* cr) { cairo_translate(cr, 10, 4); }, 1, 2,
       zrRect(5, 5, 50, 40), nullptr, true},
      {"device offset",
       [](cairo_t* cr) { cairo_surface_set_device_offset(cairo_get_target(cr), -3, 6); }, 0, 0,
       zrRect(0, 0, 59, 44), nullptr, true},
      {"in a group",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 8, 8, 50, 30);
         cairo_clip(cr);
         cairo_push_group(cr);
       },
       4, 4, zrRect(0, 0, 59, 44), popGroup, true},
      {"moved by half a pixel", [](cairo_t* cr) { cairo_translate(cr, 0.5, 0); }, 0, 0,
       zrRect(0, 0, 40, 40), nullptr, false},
      {"scaled", [](cairo_t* cr) { cairo_scale(cr, 2, 1.5); }, 0, 0, zrRect(0, 0, 30, 20),
       nullptr, false},
      {"clip on half pixels",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 4.5, 4.5, 20, 20);
         cairo_clip(cr);
       },
       0, 0, zrRect(0, 0, 59, 44), nullptr, false},
      {"beyond the buffer", none, 10, 10, zrRect(20, 20, 70, 60), nullptr, false},
      {"beyond the buffer outside the clip",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 80, 65);
         cairo_clip(cr);
       },
       20, 20, zrRect(0, 0, 70, 50), nullptr, true},
  };
}

// On a pixmap of each depth a window can have, the copy leaves the pixels
// Cairo's own fill leaves on a pixmap set up the same way, whether the pixels
// went to the server as they are or through Cairo.
TEST(CanvasBufferFlush, AnXDrawableGetsThePixelsCairosFillGivesIt) {
  // Open for the rest of the process, as a program's display is: closing it
  // leaves blocks of Cairo's display data behind.
  static Display* const dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "the tests run on an X display";
  const int w = 90, h = 70;
  cairo_surface_t* buffer = PatternBuffer(60, 45);
  for (int depth : {24, 32}) {
    for (const TFlushCase& c : FlushCases()) {
      TPixmap flushed(dpy, w, h, depth), filled(dpy, w, h, depth);
      if (!flushed.Surface()) {
        ASSERT_EQ(depth, 32) << "no 24-bit visual";
        continue;  // a server without an ARGB visual
      }
      EXPECT_EQ(FlushOnto(flushed.Surface(), buffer, c, false), c.Direct)
          << depth << " bits, " << c.Name;
      FlushOnto(filled.Surface(), buffer, c, true);
      const std::vector<uint32_t> got = flushed.Pixels(), expected = filled.Pixels();
      ASSERT_EQ(got.size(), size_t(w * h)) << c.Name;
      ASSERT_EQ(expected.size(), got.size()) << c.Name;
      int wrong = 0;
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && wrong++ < 3)
          ADD_FAILURE() << depth << " bits, " << c.Name << ": pixel " << i % w << "," << i / w
                        << " is " << std::hex << got[i] << ", Cairo's fill gives " << expected[i];
      EXPECT_EQ(wrong, 0) << depth << " bits, " << c.Name;
    }
  }
  cairo_surface_destroy(buffer);
}

}  // namespace
