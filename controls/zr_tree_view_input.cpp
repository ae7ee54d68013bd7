// TzrTreeView: hit tests, keys, mouse selection and re-parenting by drag
// and drop.

#include <memory>

#include "controls/zr_keys.h"
#include "controls/zr_tree_view.h"
#include "scene/zr_bitmap.h"

// ---------------------------------------------------------------- hit test

TzrTreeViewItem* TzrTreeView::ItemAtAbsolute(const TzrPoint& P) {
  // Depth-first search in item order: a row is tested before its children, and a collapsed item's
  // children are not searched. The first match wins.
  const TzrRect own = GetUpdateRect();
  for (int i = 0; i < GetCount(); ++i) {
    TzrTreeViewItem* item = ItemByIndex(i);
    if (!item || !item->GetVisible()) continue;
    // An item whose update rectangle does not meet the tree's own is passed over before its
    // children are looked at.
    if (!zrIntersectRect(item->GetUpdateRect(), own)) continue;
    if (item->PointInObject(P.X, P.Y)) return item;
    if (item->GetIsExpanded() && item->GetCount() > 0)
      if (TzrTreeViewItem* hit = item->ItemByPoint(P.X, P.Y)) return hit;
  }
  return nullptr;
}

TzrTreeViewItem* TzrTreeView::ItemByPoint(float X, float Y) {
  // The search compares absolute coordinates, the form in which DragOver and DragDrop hand their
  // point on, so a local mouse position is converted first.
  return ItemAtAbsolute(LocalToAbsolute({X, Y}));
}

// ---------------------------------------------------------------- keys

void TzrTreeView::SelectGlobal(int Idx) {
  if (TzrTreeViewItem* item = ItemByGlobalIndex(Idx)) SetSelected(item);
}

// FSelected must not be null here; KeyDown checks that first. The result says whether the key
// belongs to the tree, not whether anything moved: with 5 items, End selects index 4, and Down at
// index 4 selects nothing but still returns true.
bool TzrTreeView::NavigationKey(uint16_t Key) {
  const int at = FSelected->GetGlobalIndex();
  switch (Key) {
    case VkHome:
      SelectGlobal(0);
      return true;
    case VkEnd:
      SelectGlobal(FGlobalCount - 1);
      return true;
    case VkUp:
      if (at > 0) SelectGlobal(at - 1);
      return true;
    case VkDown:
      if (at < FGlobalCount - 1) SelectGlobal(at + 1);
      return true;
    case VkAdd:
      FSelected->SetIsExpanded(true);
      return true;
    case VkSubtract:
      FSelected->SetIsExpanded(false);
      return true;
    default:
      return false;
  }
}

void TzrTreeView::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the tree
  TzrScrollBox::KeyDown(Key, KeyChar, Shift);
  // Key is read only after the inherited handler has run, so NavigationKey sees any change made to
  // it there.
  if (watch.Freed() || GetCount() == 0 || !FSelected) return;
  // Zeroing Key marks it as handled, so that later handlers do not act on it again.
  if (NavigationKey(Key)) Key = 0;
}

// ---------------------------------------------------------------- mouse

void TzrTreeView::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // handlers may free the tree
  TzrScrollBox::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft) return;
  FMouseSelecting = true;
  TzrTreeViewItem* item = ItemByPoint(X, Y);
  if (!item) return;
  if (FMultiSelect) {
    // Ctrl toggles this item alone without calling SetSelected. Shift selects the range from
    // FSelected, and a plain click deselects every other item; both then make the item current.
    if (Shift & ssCtrl) {
      item->SetIsSelected(!item->GetIsSelected());
    } else {
      if (Shift & ssShift)
        SelectRange(FSelected, item);
      else
        for (int i = 0; i < FGlobalCount; ++i)
          FGlobalList[size_t(i)]->SetIsSelected(FGlobalList[size_t(i)] == item);
      if (!watch.Freed()) SetSelected(item);
    }
    if (!watch.Freed()) FFirstSelect = item;
    return;
  }
  // With single selection the first press only selects. A drag starts from a press on the item
  // that is already current.
  if (item != FSelected) {
    SetSelected(item);
  } else if (FAllowDrag && GetScene()) {
    // The bitmap is owned here and is freed when this block ends, after BeginVCLDrag has returned.
    std::unique_ptr<TzrBitmap> image = MakeScreenshot();
    GetScene()->BeginVCLDrag(item, image.get());
  }
}

void TzrTreeView::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // handlers may free the tree
  TzrScrollBox::MouseUp(Button, Shift, X, Y);
  if (watch.Freed()) return;
  FMouseSelecting = false;
  FFirstSelect = nullptr;
}

// ---------------------------------------------------------------- drag and drop

void TzrTreeView::DragOver(const TzrDragObject& Data, const TzrPoint& Point, bool& Accept) {
  TzrScrollBox::DragOver(Data, Point, Accept);
  TzrTreeViewItem* item = ItemAtAbsolute(Point);
  // Leave and enter are sent only when the item under the pointer changes; FDragItem remembers
  // which one was told last.
  if (item != FDragItem) {
    if (FDragItem) FDragItem->DragLeave();
    FDragItem = item;
    if (item) item->DragEnter(Data, Point);
  }
  // This replaces whatever the inherited handler put into Accept.
  Accept = item != nullptr && item != FSelected;
  // An item cannot go under itself or under one of its own descendants.
  auto* source = dynamic_cast<TzrTreeViewItem*>(Data.Source);
  if (source && item && (item == source || source->IsAncestorOf(item))) Accept = false;
}

void TzrTreeView::DragDrop(const TzrDragObject& Data, const TzrPoint& Point) {
  TzrFreeWatch watch(this);  // OnDragDrop may free the tree
  TzrScrollBox::DragDrop(Data, Point);
  if (watch.Freed()) return;
  // The mark is removed before the source is examined, so a drop of something other than a tree
  // item clears it too.
  if (FDragItem) {
    FDragItem->DragLeave();
    FDragItem = nullptr;
  }
  auto* source = dynamic_cast<TzrTreeViewItem*>(Data.Source);
  if (!source) return;
  TzrTreeViewItem* item = ItemAtAbsolute(Point);
  // The check is repeated because Accept from DragOver is not available here. Over blank space
  // item is null, IsAncestorOf returns false and the drop goes on.
  if (item == source || source->IsAncestorOf(item)) return;
  // Runs before the move, while source still has its old parent; item is null for a drop outside
  // the items.
  if (OnDragChange) OnDragChange(source, item, true);
  if (watch.Freed()) return;
  // Leaving its parent deselects the item and drops it as the current one;
  // a move keeps it current.
  const bool wasCurrent = source == FSelected;
  if (item) {
    item->SetIsExpanded(true);
    source->SetParent(item);
  } else {
    source->SetParent(this);
  }
  if (wasCurrent) {
    FSelected = source;
    source->SetIsSelected(true);
  }
  Realign();
}
