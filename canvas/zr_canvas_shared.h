#pragma once
// What the two canvases (the GDI+-shaped and the Direct2D-shaped one) share
// in turning the toolkit's brushes and shapes into drawing calls.

#include "scene/zr_brush.h"

// The control points of a quarter ellipse lie 0.5522847498 radii from its
// ends, that is 0.4477152502 radii from the corner point.
inline constexpr float kQuarterEllipseCorner = 0.4477152502f;

// A named brush (style zrBrushResource) is resolved into the canvas's own
// brush for good, on first use.
void ResolveBrushResource(TzrBrush& ABrush);
