// TzrListBox: published properties, items, the current item and the
// selection model; TzrHorzListBox; the program's combo box.

#include "controls/zr_listbox.h"

#include "platform/rtl/RttiDecl.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_brush.h"
#include "scene/zr_strings_compare.h"

const TEnumInfo& zrListStyleInfo() {
  static const TEnumInfo info("TzrListStyle", {"zrListVertical", "zrListHorizontal"});
  return info;
}

const TClassInfo* TzrListBox::Class() {
  using T = TzrListBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrListBox", TzrScrollBox::Class())
          .Prop("AllowDrag", &T::GetAllowDrag, &T::SetAllowDrag)
          .Default(false)
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("Background", &T::GetBackground, &T::SetBackground)
          .Default(false)
          .Prop("AlternatingRowBackground", &T::GetAlternatingRowBackground,
                &T::SetAlternatingRowBackground)
          .Default(false)
          .Prop("Columns", &T::GetColumns, &T::SetColumns)
          .Default(1)
          .Prop("HideSelectionUnfocused", &T::GetHideSelectionUnfocused,
                &T::SetHideSelectionUnfocused)
          .Default(true)
          .Prop("ItemIndex", &T::GetItemIndex, &T::SetItemIndex)
          .Default(-1)
          .Prop("ItemWidth", &T::GetItemWidth, &T::SetItemWidth)
          .Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight)
          .Enum("ListStyle", &T::GetListStyle, &T::SetListStyle, zrListStyleInfo())
          .Default(zrListVertical)
          .Prop("MultiSelect", &T::GetMultiSelect, &T::SetMultiSelect)
          .Default(false)
          .Prop("Sorted", &T::GetSorted, &T::SetSorted)
          .Default(false)
          .Prop("ShowCheckboxes", &T::GetShowCheckboxes, &T::SetShowCheckboxes)
          .Default(false)
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Event("OnChange", &T::OnChange)
          .Event("OnChangeCheck", &T::OnChangeCheck)
          .Event("OnCompare", &T::OnCompare)
          .Event("OnDragChange", &T::OnDragChange);
  return info;
}

TzrListBox::TzrListBox(TComponent* AOwner)
    : TzrScrollBox(AOwner), FOddFill(std::make_unique<TzrBrush>(zrBrushSolid, 0x20000000)) {
  FOddFill->SetSolidColor(0x20000000);
  // The list places its items itself.
  if (FContent) FContent->SetDisableDefaultAlign(true);
  FCanFocused = true;
  FAutoCapture = true;
  SetWidth(100);
  SetHeight(100);
}

// The members dropped here are plain pointers, so clearing them frees neither the highlight copies
// nor the items.
TzrListBox::~TzrListBox() {
  Destroying();
  FSelections.clear();
  FFirstSelect = FDragItem = nullptr;
}

// ---------------------------------------------------------------- items

bool TzrListBox::IsItem(TzrObject* AObject) const {
  return AObject && FContent && AObject->GetParent() == FContent &&
         dynamic_cast<TzrListBoxItem*>(AObject);
}

// Counts the content's children of whatever class, so ItemByIndex can give null even for an index
// in range, and loops have to test for it.
int TzrListBox::GetCount() const { return FContent ? FContent->GetChildrenCount() : 0; }

TzrListBoxItem* TzrListBox::ItemByIndex(int Idx) const {
  if (Idx < 0 || Idx >= GetCount()) return nullptr;
  return dynamic_cast<TzrListBoxItem*>(FContent->GetChild(Idx));
}

TzrListBoxItem* TzrListBox::ItemByPoint(float X, float Y) {
  const TzrPoint p = LocalToAbsolute({X, Y});
  for (int i = 0; i < GetCount(); ++i) {
    TzrListBoxItem* item = ItemByIndex(i);
    if (item && item->PointInObject(p.X, p.Y)) return item;
  }
  return nullptr;
}

void TzrListBox::Clear() {
  BeginUpdate();
  // Running backwards keeps the lower indexes valid as items go. A child that is no item comes
  // back as null, which delete ignores, so it stays.
  for (int i = GetCount() - 1; i >= 0; --i) delete ItemByIndex(i);
  FScrollDesign = {0, 0};
  EndUpdate();
}

// Both indexes are read before the swap. With ItemIndex 2, exchanging items 2 and 5 moves it to 5;
// with ItemIndex 5 it moves to 2; any other value stays. A null or an item of another list leaves
// everything untouched.
void TzrListBox::Exchange(TzrListBoxItem* Item1, TzrListBoxItem* Item2) {
  if (!IsItem(Item1) || !IsItem(Item2)) return;
  const int i1 = Item1->GetIndex(), i2 = Item2->GetIndex();
  if (i1 == FItemIndex)
    FItemIndex = i2;
  else if (i2 == FItemIndex)
    FItemIndex = i1;
  FRowsInOrder = false;
  FContent->Exchange(Item1, Item2);
}

void TzrListBox::SortItems() {
  if (!FSorted || !FContent) return;
  FRowsInOrder = false;
  // The comparison captures nothing and finds the list through the item. OnCompare, when set,
  // replaces the text comparison entirely; a pair with a non-item in it counts as equal.
  FContent->Sort([](TzrObject* A, TzrObject* B) {
    auto* a = dynamic_cast<TzrListBoxItem*>(A);
    auto* b = dynamic_cast<TzrListBoxItem*>(B);
    if (!a || !b) return 0;
    TzrListBox* list = a->ListBox();
    if (list && list->OnCompare) return list->OnCompare(a, b);
    return zrCompareText(a->GetText(), b->GetText(), false);
  });
}

void TzrListBox::AddBackgroundBitmap(const std::string& AFileName) {
  FBackgroundBitmap = std::make_unique<TzrBitmap>();
  FBackgroundBitmap->LoadFromFile(AFileName);
}

// Items and selection parts go to the scroll content, whose children GetCount and ItemByIndex work
// on; other objects take the scroll box's own route.
void TzrListBox::AddObject(TzrObject* AObject) {
  if (FContent &&
      (dynamic_cast<TzrListBoxItem*>(AObject) || zrClassIs(AObject, "TzrSelectionItem"))) {
    FContent->AddObject(AObject);
    return;
  }
  TzrScrollBox::AddObject(AObject);
}

// Mirrors ContentRemoveObject: what is counted or entered here must be taken back there. An item
// can arrive already selected, so it joins FSelectedItems at once. While an update is open, no
// Realign is asked for per item.
void TzrListBox::ContentAddObject(TzrObject* AObject) {
  FRowsInOrder = false;
  auto* item = dynamic_cast<TzrListBoxItem*>(AObject);
  if (!item && AObject->GetIsVisual()) ++FOtherContentChildren;
  if (item && item->GetIsSelected()) FSelectedItems.insert(item);
  if (item && FUpdating == 0) Realign();
}

// Runs while the item still has its index. With ItemIndex 5, removing item 2 gives 4, so the same
// item stays current; removing item 5 or a later one leaves the number as it is.
void TzrListBox::ContentBeforeRemoveObject(TzrObject* AObject) {
  auto* item = dynamic_cast<TzrListBoxItem*>(AObject);
  if (!item) return;
  if (item->GetIndex() < FItemIndex) {
    --FItemIndex;
    UpdateSelection();
  }
  item->SetIsSelected(false);
}

void TzrListBox::ContentRemoveObject(TzrObject* AObject) {
  FRowsInOrder = false;
  auto* item = dynamic_cast<TzrListBoxItem*>(AObject);
  if (!item && AObject->GetIsVisual()) --FOtherContentChildren;
  if (item) FSelectedItems.erase(item);
  // The range anchor and the dragged item are forgotten when they leave, or these pointers could
  // dangle once the item is freed.
  if (AObject == FFirstSelect) FFirstSelect = nullptr;
  if (AObject == FDragItem) FDragItem = nullptr;
  if (dynamic_cast<TzrListBoxItem*>(AObject) && FUpdating == 0) Realign();
}

// ---------------------------------------------------------------- selection

void TzrListBox::SelectedChanged(TzrListBoxItem* AItem) {
  if (AItem->GetIsSelected())
    FSelectedItems.insert(AItem);
  else
    FSelectedItems.erase(AItem);
}

void TzrListBox::SetItemIndex(int Idx) {
  if (Idx == FItemIndex) return;
  const int old = FItemIndex;
  // The index moves first: the old item, no longer current, only drops its
  // highlight.
  FItemIndex = Idx;
  if (!FMultiSelect)
    if (TzrListBoxItem* item = ItemByIndex(old)) item->SetIsSelected(false);
  // Idx is stored unchecked: -1 or a number past the end gives a null item, so nothing is selected
  // or scrolled to, and OnChange receives null.
  TzrListBoxItem* item = ItemByIndex(Idx);
  if (item) {
    ScrollIntoView(item);
    item->SetIsSelected(true);
  }
  if (FUpdating == 0) {
    TzrFreeWatch watch(this);  // OnChange may free the list
    ToBindingObjects();
    if (OnChange && !watch.Freed()) OnChange(item);
    // Once the list is freed no member may be touched, so UpdateSelection is skipped.
    if (watch.Freed()) return;
  }
  UpdateSelection();
}

// The order of the two items does not matter: indexes 6 and 2 select 2 to 6, both ends included,
// and items outside are deselected. A null argument changes nothing.
void TzrListBox::SelectRange(TzrListBoxItem* Item1, TzrListBoxItem* Item2) {
  if (!Item1 || !Item2) return;
  const int a = std::min(Item1->GetIndex(), Item2->GetIndex());
  const int b = std::max(Item1->GetIndex(), Item2->GetIndex());
  for (int i = 0; i < GetCount(); ++i)
    if (TzrListBoxItem* item = ItemByIndex(i)) item->SetIsSelected(i >= a && i <= b);
}

void TzrListBox::SelectEvery(bool Value) {
  for (int i = 0; i < GetCount(); ++i)
    if (TzrListBoxItem* item = ItemByIndex(i)) item->SetIsSelected(Value);
}

void TzrListBox::ClearSelection() { SelectEvery(false); }

void TzrListBox::SelectAll() { SelectEvery(true); }

// ---------------------------------------------------------------- data

Variant TzrListBox::GetData() {
  // With no current item the result is a Variant holding an empty string.
  TzrListBoxItem* item = GetSelected();
  return item ? Variant(item->GetText()) : Variant(std::u16string());
}

// Changes the current item's text instead of looking for an item with that text; with no current
// item the value is dropped.
void TzrListBox::SetData(const Variant& Value) {
  if (TzrListBoxItem* item = GetSelected()) item->SetText(Value.ToWideString());
}

// ---------------------------------------------------------------- properties

void TzrListBox::SetAllowDrag(bool Value) {
  FAllowDrag = Value;
  // Switching AllowDrag off again does not undo this.
  if (Value) SetDragDisableHighlight(true);
}

void TzrListBox::SetBackground(bool Value) {
  FBackground = Value;
  Repaint();
}

void TzrListBox::SetAlternatingRowBackground(bool Value) {
  FAlternatingRowBackground = Value;
  Repaint();
}

void TzrListBox::SetColumns(int Value) {
  // Zero and negative values become 1, so the layout has at least one column.
  FColumns = std::max(1, Value);
  Realign();
}

void TzrListBox::SetItemWidth(float Value) {
  if (FItemWidth == Value) return;
  FItemWidth = Value;
  Realign();
}

void TzrListBox::SetItemHeight(float Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  Realign();
}

void TzrListBox::SetListStyle(TzrListStyle Value) {
  if (FListStyle == Value) return;
  FListStyle = Value;
  Realign();
}

// Switching it on sorts at once. Switching it off also calls SortItems, which then returns at its
// first test, so the items keep their present order.
void TzrListBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  SortItems();
  Realign();
}

void TzrListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  // Deselects the current item along with the others, so no multiple selection survives into
  // single mode.
  if (!Value) ClearSelection();
}

void TzrListBox::SetShowCheckboxes(bool Value) {
  // Stored before the loop because the items go by the list's setting in UpdateCheckVisible.
  FShowCheckboxes = Value;
  if (!FContent) return;
  std::vector<TzrObject*> all;
  FContent->AddObjectsToList(all);
  for (TzrObject* object : all)
    if (auto* item = dynamic_cast<TzrListBoxItem*>(object)) item->UpdateCheckVisible();
}

// ---------------------------------------------------------------- focus

void TzrListBox::EnterFocus() {
  TzrScrollBox::EnterFocus();
  if (FHideSelectionUnfocused && GetSelected()) UpdateSelection();
}

void TzrListBox::KillFocus() {
  TzrScrollBox::KillFocus();
  if (FHideSelectionUnfocused && GetSelected()) UpdateSelection();
}

// ---------------------------------------------------------------- horizontal list

const TClassInfo* TzrHorzListBox::Class() {
  using H = TzrHorzListBox;
  // ListStyle is declared again so that its default matches what the constructor sets.
  static const TClassInfo* info =
      TClassDecl<H>("TzrHorzListBox", TzrListBox::Class())
          .Enum("ListStyle", &H::GetListStyle, &H::SetListStyle, zrListStyleInfo())
          .Default(zrListHorizontal);
  return info;
}

TzrHorzListBox::TzrHorzListBox(TComponent* AOwner) : TzrListBox(AOwner) {
  SetResourceLater("listboxstyle");
  // Written straight to the field, so no Realign runs during construction as it would through
  // SetListStyle.
  FListStyle = zrListHorizontal;
}
