/*
 * Replaces a resource brush by its resource's brush, if there is one.
 */
#include "canvas/zr_canvas_shared.h"

void ResolveBrushResource(TzrBrush& ABrush) {
  if (ABrush.GetStyle() != zrBrushResource) return;
  if (TzrBrush* shared = ABrush.GetResource()->GetBrush()) ABrush.Assign(shared);
}
