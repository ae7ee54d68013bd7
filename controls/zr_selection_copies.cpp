/*
 * Grows the pool of clones to the number of rectangles and never shrinks it, then pairs clone k
 * with rectangle k and hides those beyond the last one.
 */
#include "controls/zr_selection_copies.h"

#include "scene/zr_visual.h"

void zrPlaceSelectionCopies(TzrVisualObject* Selection, TComponent* Owner,
                            std::vector<TzrVisualObject*>& Copies,
                            const std::vector<TzrRect>& Rects, bool Show) {
  while (Copies.size() < Rects.size()) {
    TzrObject* copy = Selection->Clone(Owner);
    copy->SetResourceName("");
    copy->SetParent(Selection->GetParent());
    copy->SetStored(false);
    Copies.push_back(copy->GetVisual());
  }
  for (size_t k = 0; k < Copies.size(); ++k) {
    TzrVisualObject* copy = Copies[k];
    if (k >= Rects.size()) {
      copy->SetVisible(false);
      continue;
    }
    copy->SetVisible(Show);
    // A hidden copy keeps its old bounds until a later call shows it.
    if (!Show) continue;
    const TzrRect& r = Rects[k];
    copy->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
}
