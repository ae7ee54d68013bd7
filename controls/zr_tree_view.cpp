// TzrTreeView: published properties, items, global indices and the
// selection model.

#include "controls/zr_tree_view.h"

#include <algorithm>

#include "controls/zr_scroll_bar.h"
#include "platform/rtl/RttiDecl.h"

const TClassInfo* TzrTreeView::Class() {
  using T = TzrTreeView;
  // The defaults repeat the starting state: CanFocused comes from the constructor, while
  // AllowDrag, HideSelectionUnfocused, MultiSelect, ShowCheckboxes and Sorted come from the field
  // initialisers. Change each pair together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrTreeView", TzrScrollBox::Class())
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("AllowDrag", &T::GetAllowDrag, &T::SetAllowDrag)
          .Default(false)
          .Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight)
          .Prop("HideSelectionUnfocused", &T::GetHideSelectionUnfocused,
                &T::SetHideSelectionUnfocused)
          .Default(true)
          .Prop("MultiSelect", &T::GetMultiSelect, &T::SetMultiSelect)
          .Default(false)
          .Prop("ShowCheckboxes", &T::GetShowCheckboxes, &T::SetShowCheckboxes)
          .Default(false)
          .Prop("Sorted", &T::GetSorted, &T::SetSorted)
          .Default(false)
          .Event("OnChange", &T::OnChange)
          .Event("OnChangeCheck", &T::OnChangeCheck)
          .Event("OnCompare", &T::OnCompare)
          .Event("OnDragChange", &T::OnDragChange);
  return info;
}

TzrTreeView::TzrTreeView(TComponent* AOwner) : TzrScrollBox(AOwner) {
  FGlobalList.reserve(100);
  // The tree places its items itself.
  if (FContent) FContent->SetDisableDefaultAlign(true);
  FCanFocused = true;
  FAutoCapture = true;
  SetWidth(100);
  SetHeight(100);
}

TzrTreeView::~TzrTreeView() {
  // Marks the tree as going away first, so that ItemsChanged returns early instead of renumbering
  // items during teardown. The pointers dropped below are references; nothing is deleted here.
  Destroying();
  FSelections.clear();
  FGlobalList.clear();
  FGlobalCount = 0;
  FSelected = FFirstSelect = FDragItem = nullptr;
}

// ---------------------------------------------------------------- items

int TzrTreeView::GetCount() const { return FContent ? FContent->GetChildrenCount() : 0; }

TzrTreeViewItem* TzrTreeView::ItemByIndex(int Idx) const {
  if (Idx < 0 || Idx >= GetCount()) return nullptr;
  // The content can also hold selection highlights, so a valid index may give nil, and GetCount
  // may exceed the number of items. Callers have to test the result.
  return dynamic_cast<TzrTreeViewItem*>(FContent->GetChild(Idx));
}

TzrTreeViewItem* TzrTreeView::ItemByGlobalIndex(int Idx) const {
  if (Idx < 0 || Idx >= int(FGlobalList.size())) return nullptr;
  return FGlobalList[size_t(Idx)];
}

TzrRect TzrTreeView::GetItemRect(TzrTreeViewItem* Item) {
  if (!Item || !FContent) return zrRect(0, 0, 0, 0);
  // Goes through absolute coordinates because an item may be nested at any depth below the
  // content.
  const TzrPoint p = FContent->AbsoluteToLocal(Item->LocalToAbsolute({0, 0}));
  return zrRect(p.X, p.Y, p.X + Item->GetWidth(), p.Y + Item->GetHeight());
}

void TzrTreeView::NumberItem(TzrTreeViewItem* AItem) {
  // The size before the push is the item's position, which keeps FGlobalList[i] and global index i
  // in step. If A is expanded with A1 and A2 and B follows, they get 0, 1, 2 and 3; with A
  // collapsed, B gets 1. Items below a collapsed one are not visited and keep their old number.
  AItem->SetGlobalIndex(int(FGlobalList.size()));
  FGlobalList.push_back(AItem);
  if (!AItem->GetIsExpanded()) return;
  for (int i = 0; i < AItem->GetCount(); ++i) NumberItem(AItem->ItemByIndex(i));
}

void TzrTreeView::UpdateGlobalIndexes() {
  FGlobalList.clear();
  for (int i = 0; i < GetCount(); ++i)
    if (TzrTreeViewItem* item = ItemByIndex(i)) NumberItem(item);
  // The selection loops index FGlobalList up to this count, so it must be renewed whenever the
  // list changes.
  FGlobalCount = int(FGlobalList.size());
}

void TzrTreeView::ItemsChanged() {
  // Between BeginUpdate and EndUpdate the numbers may be out of date; a batch of changes is not
  // renumbered item by item.
  if (FUpdating > 0 || IsDestroying()) return;
  UpdateGlobalIndexes();
  Realign();
}

void TzrTreeView::ForgetItem(TzrTreeViewItem* AItem) {
  // Descendants count as gone too, because they leave together with their ancestor. A nil
  // reference never matches.
  auto gone = [AItem](const TzrTreeViewItem* p) {
    return p && (p == AItem || AItem->IsAncestorOf(p));
  };
  if (gone(FSelected)) FSelected = nullptr;
  if (gone(FFirstSelect)) FFirstSelect = nullptr;
  if (gone(FDragItem)) FDragItem = nullptr;
  // Closes the gap in the list but does not renumber the items behind it; their indices are right
  // again only after UpdateGlobalIndexes.
  std::erase_if(FGlobalList, gone);
  FGlobalCount = int(FGlobalList.size());
}

void TzrTreeView::ExpandAll() {
  BeginUpdate();
  for (int i = 0; i < GetCount(); ++i)
    if (TzrTreeViewItem* item = ItemByIndex(i)) item->SetIsExpanded(true);
  EndUpdate();
}

void TzrTreeView::CollapseAll() {
  BeginUpdate();
  for (int i = 0; i < GetCount(); ++i)
    if (TzrTreeViewItem* item = ItemByIndex(i)) item->SetIsExpanded(false);
  EndUpdate();
}

void TzrTreeView::Clear() {
  BeginUpdate();
  // Runs backwards because each deletion shortens the child list; lower indices stay valid.
  // Children that are not tree items come back as nil and are left in place.
  for (int i = GetCount() - 1; i >= 0; --i) delete ItemByIndex(i);
  FScrollDesign = {0, 0};
  FSelected = nullptr;
  EndUpdate();
  // ItemsChanged did nothing during the update, so the list is rebuilt here before UpdateSelection
  // works from it.
  UpdateGlobalIndexes();
  UpdateSelection();
}

void TzrTreeView::AddObject(TzrObject* AObject) {
  // Items and selection highlights belong in the scrolled content. Without a content they go to
  // the inherited method like everything else.
  if (FContent &&
      (dynamic_cast<TzrTreeViewItem*>(AObject) || zrClassIs(AObject, "TzrSelectionItem"))) {
    FContent->AddObject(AObject);
    return;
  }
  TzrScrollBox::AddObject(AObject);
}

void TzrTreeView::ContentAddObject(TzrObject* AObject) {
  // Highlights added to the content are ignored, so placing them does not set off another
  // renumbering and layout.
  if (dynamic_cast<TzrTreeViewItem*>(AObject)) ItemsChanged();
}

void TzrTreeView::ContentBeforeRemoveObject(TzrObject* AObject) {
  auto* item = dynamic_cast<TzrTreeViewItem*>(AObject);
  if (!item) return;
  // The item is deselected and forgotten before it leaves; ContentRemoveObject then renumbers what
  // remains.
  item->SetIsSelected(false);
  ForgetItem(item);
}

void TzrTreeView::ContentRemoveObject(TzrObject* AObject) {
  if (dynamic_cast<TzrTreeViewItem*>(AObject)) ItemsChanged();
}

// ---------------------------------------------------------------- selection

void TzrTreeView::SetSelected(TzrTreeViewItem* Item) {
  if (Item == FSelected) return;
  // With MultiSelect the former current item stays selected, and only the current reference moves
  // on.
  if (!FMultiSelect && FSelected) FSelected->SetIsSelected(false);
  // Set before the calls below, so that a nested request for the same item returns at the first
  // test.
  FSelected = Item;
  if (Item) {
    // Ancestors are expanded before scrolling, since an item inside a collapsed one is hidden and
    // has no proper place to scroll to. The walk goes up to the root and skips objects that are
    // not items.
    for (TzrObject* p = Item->GetParent(); p; p = p->GetParent())
      if (auto* parent = dynamic_cast<TzrTreeViewItem*>(p)) parent->SetIsExpanded(true);
    ScrollIntoView(Item);
    Item->SetIsSelected(true);
  }
  if (OnChange) OnChange(this);
}

void TzrTreeView::ScrollIntoView(TzrTreeViewItem* AItem) {
  if (!FContent || !FContentLayout || !FVScrollBar) return;
  const TzrPoint p = FContentLayout->AbsoluteToLocal(AItem->LocalToAbsolute({0, 0}));
  const TzrRect pad = AItem->GetPadding()->GetRect();
  // Here p is measured from the top of the visible area. An item 30 above it gives -30, which
  // moves a bar at 100 back to 70.
  if (p.Y < 0) {
    FVScrollBar->SetValue(FVScrollBar->GetValue() + p.Y);
    return;
  }
  // The part of the item below the visible area: at 190 with height 20, no padding and a view 200
  // high, it is 10, and the bar moves on by just that much.
  const float excess =
      p.Y + pad.Top + pad.Bottom + AItem->GetHeight() - FContentLayout->GetHeight();
  if (excess > 0) FVScrollBar->SetValue(FVScrollBar->GetValue() + excess);
}

void TzrTreeView::SelectRange(TzrTreeViewItem* Item1, TzrTreeViewItem* Item2) {
  if (!Item1 || !Item2) return;
  const int a = std::min(Item1->GetGlobalIndex(), Item2->GetGlobalIndex());
  const int b = std::max(Item1->GetGlobalIndex(), Item2->GetGlobalIndex());
  // Also deselects visible items outside the range, so a new range replaces the old one. Either
  // argument may come first, thanks to the min and max above.
  for (int i = 0; i < FGlobalCount; ++i) FGlobalList[size_t(i)]->SetIsSelected(i >= a && i <= b);
}

void TzrTreeView::SelectEvery(bool Value) {
  // Walks the numbered items only; those below a collapsed item are not reached by this loop.
  for (int i = 0; i < FGlobalCount; ++i) FGlobalList[size_t(i)]->SetIsSelected(Value);
}

void TzrTreeView::ClearSelection() { SelectEvery(false); }

void TzrTreeView::SelectAll() { SelectEvery(true); }

// ---------------------------------------------------------------- properties

void TzrTreeView::SetAllowDrag(bool Value) {
  FAllowDrag = Value;
  if (Value) SetDragDisableHighlight(true);
}

void TzrTreeView::SetItemHeight(float Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  Realign();
}

void TzrTreeView::SetShowCheckboxes(bool Value) {
  FShowCheckboxes = Value;
  // The top level is enough, because UpdateCheckVisible passes the change on to descendants.
  for (int i = 0; i < GetCount(); ++i)
    if (TzrTreeViewItem* item = ItemByIndex(i)) item->UpdateCheckVisible();
}

void TzrTreeView::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  // The order is not changed here; sorting is part of the layout that follows.
  Realign();
}

// ---------------------------------------------------------------- focus

void TzrTreeView::EnterFocus() {
  TzrScrollBox::EnterFocus();
  // Highlights can depend on the focus through HideSelectionUnfocused, so they are renewed after
  // the inherited method has run.
  if (FSelected) UpdateSelection();
}

void TzrTreeView::KillFocus() {
  TzrScrollBox::KillFocus();
  if (FSelected) UpdateSelection();
}
