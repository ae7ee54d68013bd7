// TzrTreeView: laying the visible items out, sorting the top level, the
// highlight copies and the style parts.

#include <algorithm>

#include "controls/zr_buttons.h"
#include "controls/zr_selection_copies.h"
#include "controls/zr_tree_view.h"
#include "scene/zr_strings_compare.h"

namespace {

// Horizontal step per level. A level 2 item starts at 38 and is also 38 narrower, so the right
// edges of all levels line up.
constexpr float Indent = 19;

TzrRect Pad(TzrVisualObject* V) { return V->GetPadding()->GetRect(); }

}  // namespace

// ---------------------------------------------------------------- layout

TzrRect TzrTreeView::GetContentBounds() {
  // Done before the early returns, so the indexes are refreshed even when no layout takes place.
  UpdateGlobalIndexes();
  if (FUpdating > 0 || !FContentLayout) return GetLocalRect();
  TzrRect r = FContentLayout->GetLocalRect();
  if (!FContent) return r;
  // Must precede the loop, which hands out vertical positions in item order.
  SortTopLevel();
  const float width = r.Right - r.Left;
  float y = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (TzrTreeViewItem* item = ItemByIndex(i)) LayoutItem(item, 0, y, width);
  // Sorting may have changed the order.
  UpdateGlobalIndexes();
  // Three rows of 19 without padding give Top + 57. With no rows the height is 1 rather than 0.
  r.Bottom = y == 0 ? r.Top + 1 : r.Top + y;
  // Comes last because the highlight is computed from the bounds and the global order just set.
  UpdateSelection();
  return r;
}

void TzrTreeView::LayoutItem(TzrTreeViewItem* AItem, float X, float& Y, float Width) {
  // X and Y are content coordinates, but bounds are relative to the parent, which for a nested
  // item is another item. Going through absolute coordinates covers both cases, and needs the
  // parent to be placed before its children.
  TzrPoint p = FContent->LocalToAbsolute({X, Y});
  TzrObject* parent = AItem->GetParent();
  if (parent && parent->GetIsVisual()) p = parent->GetVisual()->AbsoluteToLocal(p);
  const TzrRect pad = Pad(AItem);
  // With Width 200, level 1 and no padding the row is 181 wide. An FItemHeight of 0 keeps the
  // item's own height.
  AItem->SetBounds(p.X + pad.Left, p.Y + pad.Top,
                   Width - pad.Left - pad.Right - AItem->Level() * Indent,
                   FItemHeight != 0 ? FItemHeight : AItem->GetHeight());
  if (TzrCustomButton* button = AItem->GetButton()) button->SetVisible(AItem->GetCount() > 0);
  // Y is shared by the whole recursion, so the next row starts below this one and its shown
  // descendants. A collapsed subtree adds nothing.
  Y += AItem->GetHeight() + pad.Top + pad.Bottom;
  if (AItem->GetCount() == 0) return;
  if (!AItem->GetIsExpanded()) {
    HideChildren(AItem);
    return;
  }
  for (int i = 0; i < AItem->GetCount(); ++i) {
    TzrTreeViewItem* child = AItem->ItemByIndex(i);
    child->SetVisible(true);
    child->SetOpacity(1);
    LayoutItem(child, X + Indent, Y, Width);
  }
}

// Hides every level below but leaves the expanded flags alone, so opening the item again restores
// the nested levels as they were.
void TzrTreeView::HideChildren(TzrTreeViewItem* AItem) {
  for (int i = 0; i < AItem->GetCount(); ++i) {
    TzrTreeViewItem* child = AItem->ItemByIndex(i);
    child->SetVisible(false);
    child->SetOpacity(0);
    HideChildren(child);
  }
}

void TzrTreeView::SortTopLevel() {
  // Only the content's direct children are sorted; nested items keep their order.
  if (!FSorted || !FContent) return;
  FContent->Sort([this](TzrObject* A, TzrObject* B) {
    auto* a = dynamic_cast<TzrTreeViewItem*>(A);
    auto* b = dynamic_cast<TzrTreeViewItem*>(B);
    if (!a || !b) return 0;
    // OnCompare, when assigned, replaces the text comparison entirely.
    if (OnCompare) return OnCompare(a, b);
    return zrCompareText(a->GetText(), b->GetText(), false);
  });
}

// ---------------------------------------------------------------- scrolling

void TzrTreeView::VScrollChange(TObject* Sender) {
  // The inherited call goes first, so the highlight is computed from positions after the scroll.
  TzrScrollBox::VScrollChange(Sender);
  UpdateSelection();
}

void TzrTreeView::HScrollChange(TObject* Sender) {
  TzrScrollBox::HScrollChange(Sender);
  UpdateSelection();
}

// ---------------------------------------------------------------- highlight

void TzrTreeView::UpdateSelection() {
  if (!FSelection || IsDestroying()) return;
  TzrObject* parentObject = FSelection->GetParent();
  TzrVisualObject* parent =
      parentObject && parentObject->GetIsVisual() ? parentObject->GetVisual() : nullptr;
  std::vector<TzrRect> rects;
  for (int i = 0; i < FGlobalCount; ++i) {
    TzrTreeViewItem* item = FGlobalList[size_t(i)];
    if (!item->GetIsSelected()) continue;
    TzrPoint p = item->LocalToAbsolute({0, 0});
    if (parent) p = parent->AbsoluteToLocal(p);
    const TzrRect r = zrRect(p.X, p.Y, p.X + item->GetWidth(), p.Y + item->GetHeight());
    // Selected neighbours in the global order share one rectangle: with items 2, 3 and 5 selected,
    // 2 and 3 are joined and 5 gets its own.
    if (!rects.empty() && i > 0 && FGlobalList[size_t(i - 1)]->GetIsSelected())
      rects.back() = zrUnionRect(rects.back(), r);
    else
      rects.push_back(r);
  }
  // The last argument is false only when the tree hides its selection without focus and has no
  // focus.
  zrPlaceSelectionCopies(FSelection, this, FSelections, rects,
                         !(FHideSelectionUnfocused && !FIsFocused));
}

TzrVisualObject* TzrTreeView::GetSelection() const {
  return zrClassIs(FSelection, "TzrSelectionItem") ? FSelection : nullptr;
}

// ---------------------------------------------------------------- style

void TzrTreeView::ApplyStyle() {
  TzrScrollBox::ApplyStyle();
  TzrObject* selection = FindResource("selection");
  FSelection = selection && selection->GetIsVisual() ? selection->GetVisual() : nullptr;
  if (!FSelection) return;
  // The style's own part stays hidden as the pattern for the copies that UpdateSelection places.
  FSelection->SetVisible(false);
  UpdateSelection();
}

void TzrTreeView::FreeStyle() {
  TzrScrollBox::FreeStyle();
  // With this null UpdateSelection does nothing until the next ApplyStyle finds a new part.
  FSelection = nullptr;
  FSelections.clear();
}
