#pragma once
// The copy of a buffered canvas's pixels to a device context, shared by the
// two canvases.

#include <cairo.h>

#include "scene/zr_geometry.h"

// Copies the whole pixels ARect covers (left and top truncated, right and
// bottom one pixel further) of Buffer to DC at X, Y, without blending, inside
// DC's clip. On an X11 drawable whose context only moves by whole pixels the
// pixels go to the server as they are (no shared memory to map and fault in
// on both sides); any other context gets a Cairo SOURCE fill. True when the
// pixels went to the X server as they are.
bool zrFlushBufferRect(cairo_surface_t* Buffer, int X, int Y, cairo_t* DC, const TzrRect& ARect);
