#pragma once
// The pixels the screen shows in a rectangle, for a transparent popup on a
// screen that does not composite: the popup blends its buffer over them.

#include <cairo.h>

// An ARGB32 image of W x H with the screen's pixels from (X, Y) in root-window
// coordinates, opaque where the rectangle lies on the screen and transparent
// where it does not; null when it misses the screen, the display is not X11
// or X refuses the read. Only the rectangle is read from the X server.
cairo_surface_t* zrReadScreenArea(int X, int Y, int W, int H);
