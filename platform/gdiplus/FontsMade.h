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

// Notes a drawing of Layout on cr: when a font of its runs could not be made
// or cr holds an error after it, the text is counted as drawn without its
// fonts and Pango's fonts are let go. Answers whether it was drawn whole.
bool NoteLayoutDrawn(cairo_t* cr, PangoLayout* Layout);
// The same for a glyph run drawn in Font.
bool NoteGlyphsDrawn(cairo_t* cr, PangoFont* Font);

// How many texts this thread has drawn without their fonts so far.
uint64_t TextsDrawnWithoutFonts();
