#pragma once
// A font that cannot be made leaves its text as empty boxes, or draws
// nothing at all: FreeType opens the font's file when Cairo makes the font,
// and that fails where the memory or the open files run short (a large CJK
// font maps some twenty megabytes). Pango then keeps the failed font and
// says so once on standard error; the picture itself shows no sign. Each
// drawing layer checks the fonts of a text it has drawn, and the Cairo
// context it drew on, and counts the texts drawn without them on the
// drawing thread. Whoever keeps what is drawn (a picture saved in a file)
// reads that count around the drawing and refuses the picture when it grew.
// Pango's fonts are then let go, so that the next drawing, once the memory
// or the files are back, makes them again instead of keeping the boxes.

#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>

// Whether every font of Layout's runs could be made and cr holds no error
// after drawing it; a text that could not be drawn whole is counted.
bool LayoutDrawnWhole(cairo_t* cr, PangoLayout* Layout);
// The same for a glyph run drawn in Font.
bool GlyphsDrawnWhole(cairo_t* cr, PangoFont* Font);

// How many texts this thread has drawn without their fonts so far.
uint64_t TextsDrawnWithoutFonts();
