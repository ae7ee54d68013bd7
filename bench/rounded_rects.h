#pragma once
// The baseline the drawing layers' benchmarks compare against: 10,000
// rounded rectangles filled with Cairo directly.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "scene/zr_geometry.h"

namespace rounded_rects {

constexpr int kCount = 10000;
constexpr float kRadius = 6;
// Control points of a quarter ellipse lie 0.5522847498 radii from its ends.
constexpr float kKappa = 0.4477152502f;

inline std::vector<TzrRect> Rects() {
  std::vector<TzrRect> rects;
  for (int i = 0; i < kCount; ++i) {
    float x = float((i * 37) % 760), y = float((i * 53) % 570);
    rects.push_back(zrRect(x, y, x + 40, y + 30));
  }
  return rects;
}

inline void AddRounded(cairo_t* cr, const TzrRect& r) {
  float k = kRadius * kKappa;
  cairo_move_to(cr, r.Left, r.Top + kRadius);
  cairo_curve_to(cr, r.Left, r.Top + k, r.Left + k, r.Top, r.Left + kRadius, r.Top);
  cairo_line_to(cr, r.Right - kRadius, r.Top);
  cairo_curve_to(cr, r.Right - k, r.Top, r.Right, r.Top + k, r.Right, r.Top + kRadius);
  cairo_line_to(cr, r.Right, r.Bottom - kRadius);
  cairo_curve_to(cr, r.Right, r.Bottom - k, r.Right - k, r.Bottom, r.Right - kRadius, r.Bottom);
  cairo_line_to(cr, r.Left + kRadius, r.Bottom);
  cairo_curve_to(cr, r.Left + k, r.Bottom, r.Left, r.Bottom - k, r.Left, r.Bottom - kRadius);
  cairo_close_path(cr);
}

// The rectangles filled with Cairo directly on a surface kept from pass to
// pass.
class TCairoRects {
 public:
  TCairoRects()
      : FRects(Rects()),
        FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600)),
        FCr(cairo_create(FSurface)) {}
  ~TCairoRects() {
    cairo_destroy(FCr);
    cairo_surface_destroy(FSurface);
  }
  void Run() {
    for (const TzrRect& r : FRects) {
      cairo_new_path(FCr);
      AddRounded(FCr, r);
      cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_set_source_rgba(FCr, 0.2, 0.4, 0.8, 0.8);
      cairo_fill(FCr);
    }
    cairo_surface_flush(FSurface);
  }

 private:
  std::vector<TzrRect> FRects;
  cairo_surface_t* FSurface;
  cairo_t* FCr;
};

// Fill, one pass of the 10,000 rectangles drawn by the layer under test,
// timed against Cairo drawing them, interleaved.
inline void ReportAgainstCairo(benchmark::State& State, const std::string& What,
                               const std::function<void()>& Fill) {
  TCairoRects cairo;
  ReportRatio(
      State, What + ", 10,000 rounded rectangles", "Cairo filling the same", Fill,
      [&] { cairo.Run(); }, 21);
}

}  // namespace rounded_rects
