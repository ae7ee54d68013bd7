#include "platform/gdiplus/FontsMade.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace {

thread_local uint64_t DrawnWithoutFonts = 0;

// Asking for the scaled font makes it where Pango has not yet: the draw that
// follows would. A font Pango failed to make once stays failed.
bool FontMade(PangoFont* Font) {
  if (!Font || !PANGO_IS_CAIRO_FONT(Font)) return true;
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(Font));
  return scaled && cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
}

bool LayoutFontsMade(PangoLayout* Layout) {
  PangoLayoutIter* it = pango_layout_get_iter(Layout);
  bool made = true;
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    if (run && !FontMade(run->item->analysis.font)) made = false;
  } while (made && pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return made;
}

// Pango keeps a font it failed to make for as long as it keeps the font:
// the words stayed boxes after the memory came back, the box that says so
// among them. Its fonts are let go, so the next drawing makes them again.
void MakeFontsAgain() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(map));
}

bool Counted(bool Whole) {
  if (Whole) return true;
  ++DrawnWithoutFonts;
  MakeFontsAgain();
  return false;
}

}  // namespace

bool NoteLayoutDrawn(cairo_t* cr, PangoLayout* Layout) {
  return Counted(cairo_status(cr) == CAIRO_STATUS_SUCCESS && LayoutFontsMade(Layout));
}

bool NoteGlyphsDrawn(cairo_t* cr, PangoFont* Font) {
  return Counted(cairo_status(cr) == CAIRO_STATUS_SUCCESS && FontMade(Font));
}

uint64_t TextsDrawnWithoutFonts() { return DrawnWithoutFonts; }
