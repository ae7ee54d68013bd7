#pragma once
// The baseline of the controls' benchmarks: Cairo and Pango drawing the same
// shapes and texts directly, as a careful GTK program would. Like the scene
// it draws into one surface kept from pass to pass, and like the drawing
// layer it keeps the Pango layout of every text it has drawn, so that both
// sides lay a text out once and afterwards only render it again.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "scene/zr_geometry.h"

namespace bench {

class TRawDrawing {
 public:
  // A surface of Width by Height; texts in Family at PixelSize pixels.
  TRawDrawing(int Width, int Height, const char* Family, double PixelSize,
              cairo_format_t Format = CAIRO_FORMAT_ARGB32)
      : FSurface(cairo_image_surface_create(Format, Width, Height)),
        FCr(cairo_create(FSurface)),
        FFont(pango_font_description_from_string(Family)) {
    pango_font_description_set_absolute_size(FFont, PixelSize * PANGO_SCALE);
  }
  ~TRawDrawing() {
    for (auto& entry : FLayouts) g_object_unref(entry.second);
    pango_font_description_free(FFont);
    cairo_destroy(FCr);
    cairo_surface_destroy(FSurface);
  }
  TRawDrawing(const TRawDrawing&) = delete;
  TRawDrawing& operator=(const TRawDrawing&) = delete;

  cairo_t* Cr() const { return FCr; }

  // The source colour, from an ARGB value as the toolkit writes colours.
  void Color(TzrColor C) {
    cairo_set_source_rgba(FCr, ((C >> 16) & 0xFF) / 255.0, ((C >> 8) & 0xFF) / 255.0,
                          (C & 0xFF) / 255.0, (C >> 24) / 255.0);
  }

  void Fill(const TzrRect& R, TzrColor C) {
    cairo_rectangle(FCr, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    Color(C);
    cairo_fill(FCr);
  }

  // The outline of R with rounded corners, on the pixel centres of its
  // edges (where the toolkit's shapes draw their one-pixel stroke).
  void RoundPath(const TzrRect& R, double Radius) {
    const double x = R.Left + 0.5, y = R.Top + 0.5, w = R.Right - R.Left - 1,
                 h = R.Bottom - R.Top - 1;
    cairo_new_sub_path(FCr);
    cairo_arc(FCr, x + w - Radius, y + Radius, Radius, -G_PI / 2, 0);
    cairo_arc(FCr, x + w - Radius, y + h - Radius, Radius, 0, G_PI / 2);
    cairo_arc(FCr, x + Radius, y + h - Radius, Radius, G_PI / 2, G_PI);
    cairo_arc(FCr, x + Radius, y + Radius, Radius, G_PI, 3 * G_PI / 2);
    cairo_close_path(FCr);
  }

  // The current path filled, then outlined one pixel wide.
  void FillAndStroke(TzrColor StrokeColor) {
    cairo_fill_preserve(FCr);
    Color(StrokeColor);
    cairo_set_line_width(FCr, 1);
    cairo_stroke(FCr);
  }

  void RoundRect(const TzrRect& R, double Radius, TzrColor FillColor, TzrColor StrokeColor) {
    RoundPath(R, Radius);
    Color(FillColor);
    FillAndStroke(StrokeColor);
  }

  // A rounded rectangle filled by a vertical gradient from Top to Bottom,
  // outlined in StrokeColor.
  void GradientRoundRect(const TzrRect& R, double Radius, TzrColor Top, TzrColor Bottom,
                         TzrColor StrokeColor) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, R.Top, 0, R.Bottom);
    for (const auto& [offset, c] : {std::pair{0.0, Top}, std::pair{1.0, Bottom}})
      cairo_pattern_add_color_stop_rgb(gradient, offset, ((c >> 16) & 0xFF) / 255.0,
                                       ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    RoundPath(R, Radius);
    cairo_set_source(FCr, gradient);
    FillAndStroke(StrokeColor);
    cairo_pattern_destroy(gradient);
  }

  // A list's frame as the toolkit's list and grid styles draw it: a
  // rounded box two pixels inside the control.
  void ListBackground(int Width, int Height) {
    cairo_set_operator(FCr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(FCr);
    cairo_set_operator(FCr, CAIRO_OPERATOR_OVER);
    RoundRect(zrRect(2, 2, float(Width - 2), float(Height - 2)), 2, 0xFF404040, 0xFF303030);
  }

  // A vertical scroll bar in R as the toolkit's style draws it: its box,
  // the two buttons and the thumb, at Value of Total pixels of content.
  void VScrollBar(const TzrRect& R, double Value, double Total) {
    RoundRect(R, 0, 0xFF2E2E2E, 0xFF1E1E1E);
    Fill(zrRect(R.Left, R.Top, R.Right, R.Top + 18), 0xFF3C3C3C);
    Fill(zrRect(R.Left, R.Bottom - 18, R.Right, R.Bottom), 0xFF3C3C3C);
    const double track = R.Bottom - R.Top - 36;
    const double thumb = std::max(10.0, track * (R.Bottom - R.Top) / Total);
    const float top = float(R.Top + 18 + (track - thumb) * Value / Total);
    RoundRect(zrRect(R.Left, top, R.Right, top + float(thumb)), 0, 0xFF6A6A6A, 0xFF2A2A2A);
  }

  // The layout of Text, made the first time the text is asked for.
  PangoLayout* Layout(const std::string& Text) {
    auto found = FLayouts.find(Text);
    if (found != FLayouts.end()) return found->second;
    PangoLayout* layout = pango_cairo_create_layout(FCr);
    pango_layout_set_font_description(layout, FFont);
    pango_layout_set_text(layout, Text.c_str(), int(Text.size()));
    FLayouts.emplace(Text, layout);
    return layout;
  }

  // The text S with its top left corner at (X, Y).
  void Text(const std::string& S, double X, double Y, TzrColor C) {
    PangoLayout* layout = Layout(S);
    cairo_move_to(FCr, X, Y);
    Color(C);
    pango_cairo_show_layout(FCr, layout);
  }

  void Flush() { cairo_surface_flush(FSurface); }

 private:
  cairo_surface_t* FSurface;
  cairo_t* FCr;
  PangoFontDescription* FFont;
  std::unordered_map<std::string, PangoLayout*> FLayouts;
};

}  // namespace bench
