#pragma once
// The highlight of the selected rows of a list or tree: copies of the
// control's selection object, one per run of adjacent selected rows, made
// beside the original as they are needed and hidden when not.

#include <vector>

#include "scene/zr_geometry.h"

class TComponent;
class TzrVisualObject;

// Lays Copies over Rects (in the selection's parent's coordinates), making
// more copies of Selection, owned by Owner, when there are more runs than
// copies; copies left over are hidden. A copy is neither stored with the form
// nor looked up by the style's resource name. Show false hides them all.
void zrPlaceSelectionCopies(TzrVisualObject* Selection, TComponent* Owner,
                            std::vector<TzrVisualObject*>& Copies,
                            const std::vector<TzrRect>& Rects, bool Show);
