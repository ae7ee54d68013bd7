// Fonts and text: LOGFONT through Pango, alignment, rotation, extents.

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdiplus/FontsMade.h"
#include "platform/gdiplus/GdiPlusFont.h"
#include "platform/rtl/SysUtils.h"

namespace gdi {

using namespace detail;

namespace {

std::string FaceName(const LOGFONTW& lf) {
  std::u16string name;
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) name += lf.lfFaceName[i];
  return UTF16ToUTF8(name);
}

PangoFontDescription* Describe(const LOGFONTW& lf, double emPixels) {
  int style = (lf.lfWeight >= 600 ? Gdiplus::FontStyleBold : 0) |
              (lf.lfItalic ? Gdiplus::FontStyleItalic : 0);
  Gdiplus::FontFamily family(FaceName(lf));
  return Gdiplus::CreateFontDescription(family, style, emPixels);
}

struct Metrics {
  double Ascent = 0, Descent = 0;
};

Metrics MetricsOf(PangoFontDescription* d) {
  PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoFontMetrics* m = pango_context_get_metrics(ctx, d, nullptr);
  Metrics r{double(pango_font_metrics_get_ascent(m)) / PANGO_SCALE,
            double(pango_font_metrics_get_descent(m)) / PANGO_SCALE};
  pango_font_metrics_unref(m);
  g_object_unref(ctx);
  return r;
}

// The em size in device pixels: a negative height is the em, a positive
// one the cell (ascent and descent), 0 the default.
double EmPixels(const DC& dc, const LOGFONTW& lf) {
  double scale = std::fabs(dc.ScaleY());
  if (lf.lfHeight < 0) return -lf.lfHeight * scale;
  if (lf.lfHeight == 0) return 12 * scale;
  PangoFontDescription* d = Describe(lf, 100);
  Metrics m = MetricsOf(d);
  pango_font_description_free(d);
  double cell = m.Ascent + m.Descent;
  return cell > 0 ? lf.lfHeight * scale * 100 / cell : lf.lfHeight * scale;
}

// A text's layout kept for drawing, with its width on the unturned device.
struct DrawnText {
  PangoLayout* L = nullptr;
  double Spacing = std::nan("");  // the letter spacing it was laid out with
  double Width = 0;
  uint64_t Used = 0;
  // The Cairo matrix (without its offset) of the image surface's context
  // it was last brought up to date with, and its Pango context's change
  // count right after: while both still hold, it is laid out for that
  // context.
  cairo_matrix_t Matrix{};
  guint Serial = 0;
  DrawnText() = default;
  DrawnText(const DrawnText&) = delete;
  DrawnText& operator=(const DrawnText&) = delete;
  ~DrawnText() {
    if (L) g_object_unref(L);
  }
};

// What a font costs to set up once: its Pango description (the family
// looked up), its metrics and a layout kept for measuring. Entries are kept
// per thread, since Pango's default font map is per thread, and keyed by
// the whole logical font and the device scale, so selecting another font
// finds (or makes) another entry and a changed font is never measured with
// a stale one.
struct FontEntry {
  LOGFONTW Log{};
  double ScaleY = 0;
  PangoFontDescription* Description = nullptr;
  double Ascent = 0, Height = 0;
  cairo_surface_t* Canvas = nullptr;
  cairo_t* Cr = nullptr;
  PangoLayout* Measure = nullptr;
  // The letter spacing the measuring layout's attributes were made for, in
  // device pixels (NaN before the first measurement).
  double MeasureSpacing = std::nan("");
  // Widths measured at that spacing, by text: the same labels are measured
  // again on every redraw.
  std::unordered_map<std::string, double> Widths;
  // The layouts of the texts drawn, by text, kept while their letter
  // spacing stays the same: the same labels are drawn again on every
  // redraw and are then not laid out again. Each has a Pango context of its
  // own, so a text drawn turned or on another surface unsettles no other.
  std::unordered_map<std::string, std::unique_ptr<DrawnText>> Drawn;
  uint64_t Clock = 0;  // counts the look-ups, for the least recently used
  FontEntry() = default;
  FontEntry(const FontEntry&) = delete;
  FontEntry& operator=(const FontEntry&) = delete;
  ~FontEntry() {
    if (Measure) g_object_unref(Measure);
    if (Cr) cairo_destroy(Cr);
    if (Canvas) cairo_surface_destroy(Canvas);
    if (Description) pango_font_description_free(Description);
  }
};

// The font options every text layout uses: unhinted metrics, and no
// antialiasing for non-antialiased fonts.
void SetFontOptions(PangoLayout* layout, const LOGFONTW& lf) {
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(
      fo, lf.lfQuality == NONANTIALIASED_QUALITY ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  pango_layout_context_changed(layout);
  cairo_font_options_destroy(fo);
}

std::unique_ptr<FontEntry> MakeFontEntry(const DC& dc, const LOGFONTW& lf) {
  auto e = std::make_unique<FontEntry>();
  e->Log = lf;
  e->ScaleY = dc.ScaleY();
  e->Description = Describe(lf, EmPixels(dc, lf));
  Metrics m = MetricsOf(e->Description);
  e->Ascent = std::ceil(m.Ascent);
  e->Height = e->Ascent + std::ceil(m.Descent);
  e->Canvas = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  e->Cr = cairo_create(e->Canvas);
  e->Measure = pango_cairo_create_layout(e->Cr);
  SetFontOptions(e->Measure, lf);
  pango_layout_set_font_description(e->Measure, e->Description);
  return e;
}

// The entry of the DC's selected font; the most recently used entries are
// kept at the front, and the least recently used one goes beyond 16 fonts.
FontEntry& FontOf(const DC& dc) {
  constexpr size_t kKept = 16;
  thread_local std::vector<std::unique_ptr<FontEntry>> entries;
  const LOGFONTW& lf = dc.S.CurFont->Log;
  const double scaleY = dc.ScaleY();
  auto same = [&](const std::unique_ptr<FontEntry>& e) {
    return e->ScaleY == scaleY && std::memcmp(&e->Log, &lf, sizeof lf) == 0;
  };
  auto it = std::find_if(entries.begin(), entries.end(), same);
  if (it == entries.end()) {
    if (entries.size() >= kKept) entries.pop_back();
    entries.insert(entries.begin(), MakeFontEntry(dc, lf));
  } else if (it != entries.begin()) {
    std::rotate(entries.begin(), it, it + 1);
  }
  return *entries.front();
}

// Underline, strike-out and the extra space between characters.
void SetTextAttributes(PangoLayout* layout, const DC& dc) {
  const LOGFONTW& lf = dc.S.CurFont->Log;
  PangoAttrList* attrs = pango_attr_list_new();
  if (lf.lfUnderline)
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (dc.S.CharExtra)
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(
                                      int(dc.S.CharExtra * std::fabs(dc.ScaleX()) * PANGO_SCALE)));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
}

// The text's width in device pixels on a layout holding it.
double LayoutWidth(PangoLayout* layout, const DC& dc, bool empty) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  // The extra space follows every character, the last one included.
  return std::round(double(logical.width) / PANGO_SCALE +
                    (empty ? 0 : dc.S.CharExtra * std::fabs(dc.ScaleX())));
}

// Brings a kept layout's Pango context up to date with the Cairo context it
// is measured or drawn on. Pango counts every update as a change and lays
// the text out again after it, so the update is left out when the layout
// was last brought up to date with an image surface's context of the same
// matrix (image surfaces all give the same font options; the offset plays
// no part in the layout) and nothing changed its context since.
void FitDrawnText(DrawnText& t, cairo_t* cr) {
  PangoContext* context = pango_layout_get_context(t.L);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  m.x0 = m.y0 = 0;
  if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) {
    pango_cairo_update_context(cr, context);
    t.Serial = pango_context_get_serial(context) - 1;  // never left out next time
    return;
  }
  if (t.Serial == pango_context_get_serial(context) && std::memcmp(&m, &t.Matrix, sizeof m) == 0)
    return;
  pango_cairo_update_context(cr, context);
  t.Matrix = m;
  t.Serial = pango_context_get_serial(context);
}

// The font's kept layout of a text at the DC's letter spacing, its width
// measured on the unturned device. With unturned set it is brought back to
// the unturned device (laid out again only if it was last drawn otherwise);
// a text drawn turned alone keeps the layout it was last drawn with. A text
// not kept takes the least recently used entry's layout once the font keeps
// kKeptDrawn texts.
DrawnText& DrawnTextOf(const DC& dc, FontEntry& font, const std::string& utf8, bool unturned) {
  constexpr size_t kKeptDrawn = 64;
  auto it = font.Drawn.find(utf8);
  if (it == font.Drawn.end()) {
    std::unique_ptr<DrawnText> t;
    if (font.Drawn.size() >= kKeptDrawn) {
      auto oldest = std::min_element(
          font.Drawn.begin(), font.Drawn.end(),
          [](const auto& a, const auto& b) { return a.second->Used < b.second->Used; });
      t = std::move(oldest->second);
      font.Drawn.erase(oldest);
      t->Spacing = std::nan("");
    } else {
      t = std::make_unique<DrawnText>();
      t->L = pango_cairo_create_layout(font.Cr);
      SetFontOptions(t->L, font.Log);
      pango_layout_set_font_description(t->L, font.Description);
    }
    pango_layout_set_text(t->L, utf8.c_str(), int(utf8.size()));
    it = font.Drawn.emplace(utf8, std::move(t)).first;
  }
  DrawnText& t = *it->second;
  t.Used = ++font.Clock;
  const double spacing = dc.S.CharExtra * std::fabs(dc.ScaleX());
  if (unturned || !(spacing == t.Spacing)) FitDrawnText(t, font.Cr);
  if (!(spacing == t.Spacing)) {
    SetTextAttributes(t.L, dc);
    t.Spacing = spacing;
    t.Width = LayoutWidth(t.L, dc, utf8.empty());
  }
  return t;
}

// A layout of the text in the DC's font, with its device metrics, for
// drawing (it is updated to the cairo context it is shown on). It is the
// font's kept layout of the text, held for as long as the text is drawn; it
// starts on the unturned device unless the text is drawn turned alone.
struct Layout {
  Layout(const DC& dc, const std::u16string& text, bool unturned) : Text(UTF16ToUTF8(text)) {
    FontEntry& font = FontOf(dc);
    Drawn = &DrawnTextOf(dc, font, Text, unturned);
    L = Drawn->L;
    g_object_ref(L);
    Ascent = font.Ascent;
    Height = font.Height;
    Width = Drawn->Width;
  }
  ~Layout() { g_object_unref(L); }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  // The left edge of the character at the byte offset.
  double XOf(int byteIndex) const {
    PangoRectangle r;
    pango_layout_index_to_pos(L, byteIndex, &r);
    return double(r.x) / PANGO_SCALE;
  }
  DrawnText* Drawn;
  PangoLayout* L;
  double Ascent = 0, Height = 0, Width = 0;
  std::string Text;
};

std::u16string TextOf(const WCHAR* text, int length) {
  if (!text || length <= 0) return std::u16string();
  return std::u16string(text, size_t(length));
}

// The width in device pixels of a non-empty text in the DC's font, measured
// on the font's kept layout: no family look-up, no new layout, and a text
// measured before at the same spacing is not laid out again.
double MeasuredWidth(const DC& dc, FontEntry& font, const std::string& utf8) {
  constexpr size_t kKeptWidths = 1024;
  // Underline and strike-out come with the font; only the extra space
  // between characters can change, so the attributes are made again only
  // then.
  const double spacing = dc.S.CharExtra * std::fabs(dc.ScaleX());
  if (!(spacing == font.MeasureSpacing)) {
    SetTextAttributes(font.Measure, dc);
    font.MeasureSpacing = spacing;
    font.Widths.clear();
  }
  auto known = font.Widths.find(utf8);
  if (known != font.Widths.end()) return known->second;
  pango_layout_set_text(font.Measure, utf8.c_str(), int(utf8.size()));
  const double width = LayoutWidth(font.Measure, dc, false);
  if (font.Widths.size() >= kKeptWidths) font.Widths.clear();
  font.Widths.emplace(utf8, width);
  return width;
}

// Where the text's top left lies relative to the reference point, in the
// text's own (unrotated) frame.
void AlignOffset(UINT align, const Layout& lay, double& ox, double& oy) {
  UINT h = align & TA_CENTER, v = align & TA_BASELINE;
  ox = h == TA_CENTER ? -lay.Width / 2 : h == TA_RIGHT ? -lay.Width : 0;
  oy = v == TA_BASELINE ? -lay.Ascent : v == TA_BOTTOM ? -lay.Height : 0;
}

}  // namespace

BOOL GetTextExtentPoint32W(HDC h, const WCHAR* text, int length, SIZE* size) {
  auto dc = DCOf(h);
  if (!dc || !size || length < 0) return FALSE;
  FontEntry& font = FontOf(*dc);
  const double width = length ? MeasuredWidth(*dc, font, UTF16ToUTF8(TextOf(text, length))) : 0;
  size->cx = LONG(std::lround(width / std::fabs(dc->ScaleX())));
  size->cy = LONG(std::lround(font.Height / std::fabs(dc->ScaleY())));
  return TRUE;
}

BOOL GetTextMetricsW(HDC h, TEXTMETRICW* tm) {
  auto dc = DCOf(h);
  if (!dc || !tm) return FALSE;
  FontEntry& font = FontOf(*dc);
  const double width = MeasuredWidth(*dc, font, "x");
  double sy = std::fabs(dc->ScaleY());
  *tm = TEXTMETRICW{};
  tm->tmAscent = LONG(std::lround(font.Ascent / sy));
  tm->tmHeight = LONG(std::lround(font.Height / sy));
  tm->tmDescent = tm->tmHeight - tm->tmAscent;
  tm->tmAveCharWidth = LONG(std::lround(width / std::fabs(dc->ScaleX())));
  tm->tmMaxCharWidth = tm->tmAveCharWidth * 2;
  tm->tmWeight = dc->S.CurFont->Log.lfWeight;
  return TRUE;
}

namespace {

// Inside a path bracket the text adds its glyph outlines to the path, in
// device pixels, placed and turned as drawing would place them.
void RecordTextPath(DC& dc, Layout& lay, double rx, double ry, double ox, double oy,
                    double baseline, double glyphs) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, rx, ry);
  cairo_rotate(cr, -baseline);
  auto outline = [&](PangoLayout* L) {
    pango_cairo_update_context(cr, pango_layout_get_context(L));
    pango_layout_context_changed(L);
    pango_cairo_layout_path(cr, L);
    (void)NoteLayoutDrawn(cr, L);
  };
  if (std::fabs(glyphs - baseline) < 1e-9) {
    cairo_move_to(cr, ox, oy);
    outline(lay.L);
  } else {
    const char* text8 = lay.Text.c_str();
    for (const char* p = text8; *p; p = g_utf8_next_char(p)) {
      const char* next = g_utf8_next_char(p);
      cairo_save(cr);
      cairo_translate(cr, ox + lay.XOf(int(p - text8)), oy + lay.Ascent);
      cairo_rotate(cr, baseline - glyphs);
      PangoLayout* one = pango_layout_copy(lay.L);
      pango_layout_set_text(one, p, int(next - p));
      cairo_move_to(cr, 0, -lay.Ascent);
      outline(one);
      g_object_unref(one);
      cairo_restore(cr);
    }
  }
  cairo_identity_matrix(cr);  // the copy in device pixels
  cairo_path_t* path = cairo_copy_path(cr);
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        dc.CurPath.push_back({PathOp::Move, {d[1].point.x}, {d[1].point.y}});
        break;
      case CAIRO_PATH_LINE_TO:
        dc.CurPath.push_back({PathOp::Line, {d[1].point.x}, {d[1].point.y}});
        break;
      case CAIRO_PATH_CURVE_TO:
        dc.CurPath.push_back({PathOp::Curve,
                              {d[1].point.x, d[2].point.x, d[3].point.x},
                              {d[1].point.y, d[2].point.y, d[3].point.y}});
        break;
      case CAIRO_PATH_CLOSE_PATH:
        dc.CurPath.push_back({PathOp::Close, {0}, {0}});
        break;
    }
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Narrows the drawing box (x, y, w, h) to the device pixels an unturned
// text's glyphs can touch, so that it rasterises only its own
// neighbourhood: the union of its layout's ink and logical boxes, grown by
// a margin for antialiasing and hinting. Moving the mask's origin by whole
// pixels moves an unturned text's glyph positions exactly; turned texts are
// left on the whole box, since there the rounding of the turned positions
// depends on the origin. False when nothing of the text lies in the box.
bool NarrowToText(const Layout& lay, double rx, double ry, double ox, double oy, int& x, int& y,
                  int& w, int& h) {
  constexpr double kMargin = 3;
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(lay.L, &ink, &logical);
  const double l = std::min({0.0, double(ink.x), double(logical.x)});
  const double t = std::min({0.0, double(ink.y), double(logical.y)});
  const double r =
      std::max({lay.Width, double(ink.x + ink.width), double(logical.x + logical.width)});
  const double b =
      std::max({lay.Height, double(ink.y + ink.height), double(logical.y + logical.height)});
  return NarrowBoxTo(rx + ox + l - kMargin, ry + oy + t - kMargin, rx + ox + r + kMargin,
                     ry + oy + b + kMargin, x, y, w, h);
}

}  // namespace

namespace {

// The device pixels a turned text's glyphs can touch, within the box (x,
// y, w, h): the union of its layout's ink and logical boxes, grown by a
// margin for antialiasing and hinting, turned with the base line;
// characters turned on their own reach at most the box's diagonal from
// their points on the base line. The text is still rasterised on the whole
// box (the rounding of turned positions depends on the mask's origin); only
// the part inside the box is painted. False when nothing of the text lies in the box.
bool TurnedTextBox(const Layout& lay, double rx, double ry, double ox, double oy, double baseline,
                   bool glyphsTurnEach, int& x, int& y, int& w, int& h) {
  constexpr double kMargin = 3;
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(lay.L, &ink, &logical);
  double l = std::min({0.0, double(ink.x), double(logical.x)});
  double t = std::min({0.0, double(ink.y), double(logical.y)});
  double r = std::max({lay.Width, double(ink.x + ink.width), double(logical.x + logical.width)});
  double b = std::max({lay.Height, double(ink.y + ink.height), double(logical.y + logical.height)});
  l += ox - kMargin, t += oy - kMargin, r += ox + kMargin, b += oy + kMargin;
  if (glyphsTurnEach) {
    const double reach = std::hypot(r - l, b - t);
    const double line = oy + lay.Ascent;
    t = line - reach, b = line + reach, l -= reach, r += reach;
  }
  const double c = std::cos(-baseline), sn = std::sin(-baseline);
  double dl = 1e300, dt = 1e300, dr = -1e300, db = -1e300;
  for (double cx : {l, r})
    for (double cy : {t, b}) {
      const double px = rx + cx * c - cy * sn, py = ry + cx * sn + cy * c;
      dl = std::min(dl, px), dr = std::max(dr, px);
      dt = std::min(dt, py), db = std::max(db, py);
    }
  return NarrowBoxTo(dl - 1, dt - 1, dr + 1, db + 1, x, y, w, h);
}

}  // namespace

namespace {

// An A8 canvas for a text turned alone, standing for a mask of the drawing
// box (x, y, w, h) with the box's origin, as the general way rasterises it.
// Its pixels are kept from one text to the next on each thread (up to
// kKeptPixels), so a turned axis title neither makes nor clears a mask as
// large as the bitmap: only the window its glyphs can touch is cleared,
// clipped to and read.
struct TurnedTextCanvas {
  static constexpr int64_t kKeptPixels = int64_t(1) << 22;
  static bool Fits(int w, int h) { return int64_t(w) * int64_t(h) <= kKeptPixels; }
  TurnedTextCanvas(int x, int y, int w, int h) : X(x), Y(y) {
    struct Kept {
      ~Kept() {
        if (Surface) cairo_surface_destroy(Surface);
      }
      cairo_surface_t* Surface = nullptr;
    };
    thread_local Kept kept;
    cairo_surface_t*& k = kept.Surface;
    if (!k || cairo_image_surface_get_width(k) < w || cairo_image_surface_get_height(k) < h) {
      const int keptW = k ? std::max(w, cairo_image_surface_get_width(k)) : w;
      const int keptH = k ? std::max(h, cairo_image_surface_get_height(k)) : h;
      if (k) cairo_surface_destroy(k);
      k = Fits(keptW, keptH) ? cairo_image_surface_create(CAIRO_FORMAT_A8, keptW, keptH) : nullptr;
    }
    Surface = k ? cairo_surface_reference(k) : cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    Cr = cairo_create(Surface);
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(Cr, -X, -Y);
  }
  ~TurnedTextCanvas() {
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  TurnedTextCanvas(const TurnedTextCanvas&) = delete;
  TurnedTextCanvas& operator=(const TurnedTextCanvas&) = delete;
  // Clears the window (device pixels within the box) and clips to it.
  void Window(int x, int y, int w, int h) {
    WX = x, WY = y, WW = w, WH = h;
    cairo_surface_flush(Surface);
    uint8_t* data = cairo_image_surface_get_data(Surface);
    const int stride = cairo_image_surface_get_stride(Surface);
    for (int row = y - Y; row < y - Y + h; ++row)
      std::memset(data + size_t(row) * size_t(stride) + size_t(x - X), 0, size_t(w));
    cairo_surface_mark_dirty(Surface);
    cairo_rectangle(Cr, x, y, w, h);
    cairo_clip(Cr);
  }
  // The window's coverage.
  Mask Take() {
    cairo_surface_flush(Surface);
    Mask m;
    m.X = WX, m.Y = WY, m.W = WW, m.H = WH;
    m.A.resize(size_t(WW) * size_t(WH));
    const uint8_t* data = cairo_image_surface_get_data(Surface);
    const int stride = cairo_image_surface_get_stride(Surface);
    for (int row = 0; row < WH; ++row)
      std::copy_n(data + size_t(row + WY - Y) * size_t(stride) + size_t(WX - X), WW,
                  &m.A[size_t(row) * size_t(WW)]);
    return m;
  }
  cairo_surface_t* Surface;
  cairo_t* Cr;
  int X, Y;
  int WX = 0, WY = 0, WW = 0, WH = 0;
};

// Whether an unturned text's glyphs can be drawn with Cairo straight onto
// the DC's bitmap within the box (x, y, w, h) and give the pixels that
// painting their coverage mask gives: no surface to hand them on to, a
// bitmap of four bytes a pixel in Cairo's own row layout, no clip region
// beyond the box, a text colour of whole channels (0 or 255: there Cairo's
// mixing rounds as the painting does) and every pixel of the box opaque
// (as the painting leaves the pixels it touches).
bool GlyphsStraightOntoBitmap(const DC& dc, int x, int y, int w, int h) {
  const Bitmap& b = *dc.S.CurBitmap;
  if (dc.Vector || b.Bpp != 32 ||
      b.Stride != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, b.Width))
    return false;
  if (dc.S.HasClip && !dc.S.Clip.Full) return false;
  const COLORREF c = dc.S.TextColor;
  for (int channel : {GetRValue(c), GetGValue(c), GetBValue(c)})
    if (channel != 0 && channel != 255) return false;
  for (int row = y; row < y + h; ++row) {
    const uint8_t* p = b.Bits.data() + size_t(row) * size_t(b.Stride) + size_t(x) * 4;
    for (int i = 0; i < w; ++i)
      if (p[i * 4 + 3] != 255) return false;
  }
  return true;
}

}  // namespace

BOOL TextOutW(HDC h, int x, int y, const WCHAR* text, int length) {
  auto dc = DCOf(h);
  if (!dc || length < 0 || (length > 0 && !text)) return FALSE;
  std::u16string s = TextOf(text, length);
  const LOGFONTW& lf = dc->S.CurFont->Log;
  bool updateCP = dc->S.TextAlign & TA_UPDATECP;
  double rx = dc->DX(updateCP ? dc->S.CurX : x), ry = dc->DY(updateCP ? dc->S.CurY : y);
  // Escapement turns the base line; in the advanced mode the characters
  // turn by their orientation, otherwise with the base line.
  double baseline = lf.lfEscapement * std::numbers::pi / 1800;
  double glyphs =
      dc->S.GraphicsMode == GM_ADVANCED ? lf.lfOrientation * std::numbers::pi / 1800 : baseline;
  const bool glyphsTurnEach = std::fabs(glyphs - baseline) >= 1e-9;
  const bool unturned = lf.lfEscapement == 0 && !glyphsTurnEach;
  // A text turned alone on the bitmap reads its layout only as drawn turned.
  Layout lay(*dc, s, unturned || glyphsTurnEach || dc->InPath);
  double ox, oy;
  AlignOffset(dc->S.TextAlign, lay, ox, oy);
  if (dc->InPath) {
    RecordTextPath(*dc, lay, rx, ry, ox, oy, baseline, glyphs);
    if (updateCP) dc->S.CurX += lay.Width / std::fabs(dc->ScaleX()) * std::cos(baseline);
    return TRUE;
  }
  int bx, by, bw, bh;
  if (!DrawBox(*dc, bx, by, bw, bh)) return TRUE;
  if (unturned && !NarrowToText(lay, rx, ry, ox, oy, bx, by, bw, bh)) {
    if (updateCP) dc->S.CurX += lay.Width / std::fabs(dc->ScaleX()) * std::cos(baseline);
    return TRUE;
  }
  int rop = dc->S.Rop2;
  dc->S.Rop2 = R2_COPYPEN;  // text ignores the mix mode
  if (dc->S.BkMode == OPAQUE) {
    // The cell behind the text, turned with the base line.
    const double c = std::cos(-baseline), sn = std::sin(-baseline);
    Path cell;
    const double xs[4] = {ox, ox + lay.Width, ox + lay.Width, ox};
    const double ys[4] = {oy, oy, oy + lay.Height, oy + lay.Height};
    for (int i = 0; i < 4; ++i)
      cell.push_back({i ? PathOp::Line : PathOp::Move,
                      {rx + xs[i] * c - ys[i] * sn},
                      {ry + xs[i] * sn + ys[i] * c}});
    cell.push_back({PathOp::Close, {0}, {0}});
    Source bk;
    bk.Color = dc->S.BkColor;
    Outline o;
    o.P = &cell;
    PaintOutline(*dc, FillMask(*dc, cell, WINDING), bk, o);
  }
  auto glyphsOn = [&](cairo_t* cr) {
    cairo_translate(cr, rx, ry);
    cairo_rotate(cr, -baseline);
    if (!glyphsTurnEach) {
      cairo_move_to(cr, ox, oy);
      // Laid out again only for another matrix or surface.
      FitDrawnText(*lay.Drawn, cr);
      pango_cairo_show_layout(cr, lay.L);
      (void)NoteLayoutDrawn(cr, lay.L);
      return;
    }
    // Each character at its place on the base line, turned on its own.
    const char* text8 = lay.Text.c_str();
    for (const char* p = text8; *p; p = g_utf8_next_char(p)) {
      const char* next = g_utf8_next_char(p);
      double cx = ox + lay.XOf(int(p - text8));
      cairo_save(cr);
      cairo_translate(cr, cx, oy + lay.Ascent);
      cairo_rotate(cr, baseline - glyphs);
      PangoLayout* one = pango_layout_copy(lay.L);
      pango_layout_set_text(one, p, int(next - p));
      cairo_move_to(cr, 0, -lay.Ascent);
      pango_cairo_update_context(cr, pango_layout_get_context(one));
      pango_layout_context_changed(one);
      pango_cairo_show_layout(cr, one);
      (void)NoteLayoutDrawn(cr, one);
      g_object_unref(one);
      cairo_restore(cr);
    }
  };
  if (unturned && GlyphsStraightOntoBitmap(*dc, bx, by, bw, bh)) {
    Bitmap& b = *dc->S.CurBitmap;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        b.Bits.data(), CAIRO_FORMAT_RGB24, b.Width, b.Height, b.Stride);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // as on the mask
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_clip(cr);
    const COLORREF c = dc->S.TextColor;
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    glyphsOn(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    dc->S.Rop2 = rop;
    if (updateCP) dc->S.CurX += lay.Width / std::fabs(dc->ScaleX()) * std::cos(baseline);
    return TRUE;
  }
  Source ink;
  ink.Color = dc->S.TextColor;
  if (!unturned && !glyphsTurnEach && !dc->Vector && TurnedTextCanvas::Fits(bw, bh)) {
    // Turned alone on the bitmap: rasterised as on a mask of the whole box
    // (the same origin, so the same turned positions) on a canvas kept for
    // it, only where its glyphs can touch.
    TurnedTextCanvas canvas(bx, by, bw, bh);
    cairo_save(canvas.Cr);
    cairo_translate(canvas.Cr, rx, ry);
    cairo_rotate(canvas.Cr, -baseline);
    FitDrawnText(*lay.Drawn, canvas.Cr);  // laid out as drawn, for its extents
    cairo_restore(canvas.Cr);
    int kx = bx, ky = by, kw = bw, kh = bh;
    Mask glyphMask;
    if (TurnedTextBox(lay, rx, ry, ox, oy, baseline, false, kx, ky, kw, kh)) {
      canvas.Window(kx, ky, kw, kh);
      glyphsOn(canvas.Cr);
      glyphMask = canvas.Take();
    }
    Paint(*dc, glyphMask, ink);
    dc->S.Rop2 = rop;
    if (updateCP) dc->S.CurX += lay.Width / std::fabs(dc->ScaleX()) * std::cos(baseline);
    return TRUE;
  }
  MaskCanvas mc(bx, by, bw, bh);
  glyphsOn(mc.Cr);
  int kx = bx, ky = by, kw = bw, kh = bh;
  if (!unturned && !TurnedTextBox(lay, rx, ry, ox, oy, baseline, glyphsTurnEach, kx, ky, kw, kh))
    kw = kh = 0;
  if (dc->Vector) dc->Vector->Held = true;  // the surface gets the glyphs themselves
  Paint(*dc, mc.Take(kx, ky, kw, kh), ink);
  if (dc->Vector) {
    dc->Vector->Held = false;
    cairo_t* cr = dc->Vector->Cr;
    cairo_save(cr);
    ClipToDC(*dc, cr);
    COLORREF c = dc->S.TextColor;
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    glyphsOn(cr);
    cairo_restore(cr);
  }
  dc->S.Rop2 = rop;
  if (updateCP) dc->S.CurX += lay.Width / std::fabs(dc->ScaleX()) * std::cos(baseline);
  return TRUE;
}

}  // namespace gdi
