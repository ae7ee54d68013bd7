// TzrListBox: keys, mouse selection, the item's click through the list and
// reordering by drag and drop.

#include <memory>

#include "controls/zr_keys.h"
#include "controls/zr_listbox.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_strings_compare.h"

namespace {}  // namespace

// ---------------------------------------------------------------- keys

int TzrListBox::IndexByCharacter(char16_t KeyChar) const {
  // Both characters are folded before they are compared, so 'b' finds "Bravo". The scan starts at
  // item 0 on each call, so typing the same letter again gives the same item rather than the next
  // one. Items with empty text are passed over before their first character is read, and no match
  // gives -1.
  const char16_t wanted = zrFoldCase(KeyChar);
  for (int i = 0; i < GetCount(); ++i) {
    TzrListBoxItem* item = ItemByIndex(i);
    if (item && !item->GetText().empty() && zrFoldCase(item->GetText()[0]) == wanted) return i;
  }
  return -1;
}

bool TzrListBox::NavigationKey(uint16_t Key) {
  // The result says whether the key belongs to the list, not whether the index moved: Left on the
  // first item still returns true, and KeyDown then clears the key.
  const int count = GetCount();
  switch (Key) {
    case VkHome:
      SetItemIndex(0);
      return true;
    case VkEnd:
      SetItemIndex(count - FColumns);
      return true;
    case VkLeft:
      if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
      return true;
    case VkRight:
      if (FItemIndex < count - 1) SetItemIndex(FItemIndex + 1);
      return true;
    case VkUp:
      if (FItemIndex > 0) {
        // A step up may pass the first item: from index 2 with 4 columns it asks for -2, and an
        // index left below zero is pulled back to 0.
        SetItemIndex(FItemIndex - FColumns);
        if (FItemIndex < 0) SetItemIndex(0);
      }
      return true;
    case VkDown:
      if (FItemIndex < count - 1) SetItemIndex(FItemIndex + FColumns);
      if (FItemIndex > count - 1) SetItemIndex(count - 1);
      return true;
    default:
      return false;
  }
}

void TzrListBox::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the list
  TzrScrollBox::KeyDown(Key, KeyChar, Shift);
  // An empty list uses up nothing: Key and KeyChar stay as the base class left them.
  if (watch.Freed() || GetCount() == 0) return;
  if (Key == VkReturn || Key == VkSpace) {
    // Enter and Space act on the current item as a click on it does.
    Key = 0;
    TzrListBoxItem* item = GetSelected();
    // The handler runs last, because nothing after it checks whether the list still exists.
    if (item && item->OnClick) item->OnClick(item);
    return;
  }
  if (KeyChar != 0) {
    // A character is used up even when no item starts with it, and it does not go on to
    // NavigationKey.
    const int index = IndexByCharacter(KeyChar);
    KeyChar = 0;
    if (index >= 0) SetItemIndex(index);
    return;
  }
  if (NavigationKey(Key)) Key = 0;
}

// ---------------------------------------------------------------- mouse

void TzrListBox::MultiSelectPress(TzrListBoxItem* AItem, TShiftState Shift) {
  // Ctrl is tested first, so Ctrl+Shift toggles one item instead of selecting a range.
  if (Shift & ssCtrl) {
    AItem->SetIsSelected(!AItem->GetIsSelected());
  } else if (Shift & ssShift) {
    // The range is made before the index moves, while GetSelected still gives the old current
    // item.
    SelectRange(GetSelected(), AItem);
    SetItemIndex(AItem->GetIndex());
  } else {
    for (int i = 0; i < GetCount(); ++i)
      if (TzrListBoxItem* item = ItemByIndex(i)) item->SetIsSelected(item == AItem);
    SetItemIndex(AItem->GetIndex());
  }
  // The pressed item becomes the fixed end of the range that MouseMove selects; MouseUp clears it.
  FFirstSelect = AItem;
}

void TzrListBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // handlers may free the list
  TzrScrollBox::MouseDown(Button, Shift, X, Y);
  // With FMouseTracking on, a press selects nothing and FMouseSelecting is not set here; MouseUp
  // picks the item, provided the content did not move.
  if (watch.Freed() || Button != mbLeft || FMouseTracking) return;
  FMouseSelecting = true;
  TzrListBoxItem* item = ItemByPoint(X, Y);
  if (!item) return;
  // An item can be freed while its list lives on, so both are watched and both are checked before
  // the item's handlers are read.
  TzrFreeWatch itemWatch(item);
  if (FMultiSelect) {
    MultiSelectPress(item, Shift);
  } else if (item->GetIndex() != FItemIndex) {
    SetItemIndex(item->GetIndex());
  } else if (FAllowDrag && GetScene()) {
    // In single selection the first press only makes an item current; a drag starts from a press
    // on the item that is already current.
    std::unique_ptr<TzrBitmap> image = MakeScreenshot();
    GetScene()->BeginVCLDrag(item, image.get());
  }
  if (watch.Freed() || itemWatch.Freed()) return;
  // The shift state must match exactly: a double press with Ctrl held runs OnClick.
  const bool dbl = Shift == (ssLeft | ssDouble);
  // A copy of the handler is called, so a handler that frees its own item does not destroy the
  // function being run.
  const TNotifyEvent handler = dbl ? item->OnDblClick : item->OnClick;
  if (handler) handler(item);
}

void TzrListBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);  // handlers may free the list
  TzrScrollBox::MouseMove(Shift, X, Y, Dx, Dy);
  if (watch.Freed() || !(Shift & ssLeft) || !FMouseSelecting) return;
  TzrListBoxItem* item = ItemByPoint(X, Y);
  // Skipping the current item keeps a Ctrl drag from toggling the same item at each small move of
  // the mouse.
  if (!item || item->GetIndex() == FItemIndex) return;
  if (FMultiSelect) {
    if (Shift & ssCtrl)
      item->SetIsSelected(!item->GetIsSelected());
    else
      SelectRange(FFirstSelect, item);
  }
  SetItemIndex(item->GetIndex());
}

void TzrListBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // handlers may free the list
  TzrScrollBox::MouseUp(Button, Shift, X, Y);
  if (watch.Freed()) return;
  FFirstSelect = nullptr;
  if (FMouseTracking && FLastDelta.X == 0 && FLastDelta.Y == 0)
    if (TzrListBoxItem* item = ItemByPoint(X, Y)) SetItemIndex(item->GetIndex());
  if (!watch.Freed()) FMouseSelecting = false;
}

// ---------------------------------------------------------------- drag and drop

void TzrListBox::DragOver(const TzrDragObject& Data, const TzrPoint& Point, bool& Accept) {
  TzrScrollBox::DragOver(Data, Point, Accept);
  // The list reorders its own items: files or text dragged from another
  // program, or any other node, are refused.
  auto* source = dynamic_cast<TzrListBoxItem*>(Data.Source);
  if (!source || source->ListBox() != this) {
    Accept = false;
    return;
  }
  const TzrPoint p = AbsoluteToLocal(Point);
  TzrListBoxItem* item = ItemByPoint(p.X, p.Y);
  if (item == FDragItem) {
    Accept = true;
  } else {
    // The marks change hands only when the item under the pointer changes, so each item gets one
    // DragEnter and one DragLeave per pass.
    if (FDragItem) FDragItem->DragLeave();
    FDragItem = item;
    if (item) item->DragEnter(Data, Point);
    Accept = item != nullptr;
  }
  // The current item is no target, and MouseDown starts a drag from the current item, so this also
  // refuses a drop of an item on itself.
  if (FDragItem && FDragItem == GetSelected()) Accept = false;
}

void TzrListBox::DragDrop(const TzrDragObject& Data, const TzrPoint& Point) {
  TzrFreeWatch watch(this);  // OnDragDrop may free the list
  TzrScrollBox::DragDrop(Data, Point);
  if (watch.Freed()) return;
  if (FDragItem) {
    FDragItem->DragLeave();
    FDragItem = nullptr;
  }
  const TzrPoint p = AbsoluteToLocal(Point);
  TzrListBoxItem* item = ItemByPoint(p.X, p.Y);
  if (!item) return;
  auto* source = dynamic_cast<TzrListBoxItem*>(Data.Source);
  if (!source || source->ListBox() != this) return;
  // OnDragChange is called before the swap, while both items still have their old places.
  if (OnDragChange) OnDragChange(source, item, true);
  if (!watch.Freed()) Exchange(source, item);
}
