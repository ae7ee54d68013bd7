// TzrListBoxItem: selection and check state, the style's check box, focus
// inside an item and the end of a drag.

#include "controls/zr_checks.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_font.h"

// Keeps an item's selected and checked flags in step with its list and with the check box of its
// style. A selection change is reported to the list, which in single selection follows it with its
// index. Check changes come from two sides: code pushes them through SetIsChecked into the box,
// while a click comes back through CheckChange, which tells them apart by comparing the two
// values. The box exists only between ApplyStyle and FreeStyle; the flag on the item outlives it.
const TClassInfo* TzrListBoxItem::Class() {
  using T = TzrListBoxItem;
  static const TClassInfo* info =
      TClassDecl<T>("TzrListBoxItem", TzrTextControl::Class())
          .Prop("IsChecked", &T::GetIsChecked, &T::SetIsChecked)
          .Default(false)
          .Prop("IsSelected", &T::GetIsSelected, &T::SetIsSelected)
          .Default(false)
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Prop("Text", &T::GetText, &T::SetText)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignNear)
          .Prop("WordWrap", &T::GetWordWrap, &T::SetWordWrap)
          .Default(false);
  return info;
}

TzrListBoxItem::TzrListBoxItem(TComponent* AOwner) : TzrTextControl(AOwner) {
  GetPosition()->SetPoint({5000, 5000});
  SetTextAlign(zrTextAlignNear);
  SetAutoTranslate(true);
  SetWidth(19);
  SetHeight(19);
  // The item takes no hits itself: the mouse goes to the list, which finds the item by its point.
  FHitTest = false;
}

TzrListBoxItem::~TzrListBoxItem() {
  Destroying();
  // Leaves the list while still an item, so that the list's removal rules
  // (index shift, deselection) see what is going.
  if (FParent) {
    if (FScene) FScene->Notification(this, opRemove);
    FParent->RemoveObject(this);
  }
}

TzrListBox* TzrListBoxItem::ListBox() const { return zrAncestorOf<TzrListBox>(this); }

void TzrListBoxItem::SetIsSelected(bool Value) {
  // An unchanged value ends here, so the call GetContentBounds makes at each layout starts no
  // animation and no new round through the list.
  if (FIsSelected == Value) return;
  FIsSelected = Value;
  if (FParent)
    if (auto* owner = dynamic_cast<TzrListBox*>(FParent->GetParent()); owner && owner->IsItem(this))
      owner->SelectedChanged(this);
  StartTriggerAnimation(this, "IsSelected");
  TzrListBox* list = ListBox();
  if (!list) return;
  if (!list->GetMultiSelect()) {
    // In single selection the index decides: selecting moves it here, deselecting the current item
    // sets it to -1, and deselecting another item only redraws the highlight.
    const int index = GetIndex();
    if (Value) {
      list->SetItemIndex(index);
      return;
    }
    if (index == list->GetItemIndex()) {
      list->SetItemIndex(-1);
      return;
    }
  }
  list->UpdateSelection();
}

void TzrListBoxItem::SetIsChecked(bool Value) {
  // The flag is written before the box, so that CheckChange finds the two equal and does not
  // report a click.
  FIsChecked = Value;
  if (FCheck) FCheck->SetIsChecked(Value);
}

void TzrListBoxItem::UpdateCheckVisible() {
  if (!FCheck) return;
  TzrListBox* list = ListBox();
  FCheck->SetVisible(list && list->GetShowCheckboxes());
}

void TzrListBoxItem::CheckChange(TObject*) {
  // A change pushed by SetIsChecked is no click: nothing more to do.
  if (!FCheck || FCheck->GetIsChecked() == FIsChecked) return;
  FIsChecked = FCheck->GetIsChecked();
  TzrListBox* list = ListBox();
  if (!list) return;
  TzrFreeWatch watch(list);  // the list's handlers may free it
  list->SetFocus();
  if (watch.Freed()) return;
  list->SetItemIndex(GetIndex());
  if (!watch.Freed() && list->OnChangeCheck) list->OnChangeCheck(this);
}

void TzrListBoxItem::ApplyStyle() {
  TzrTextControl::ApplyStyle();
  FCheck = dynamic_cast<TzrCheckBox*>(FindResource("check"));
  if (FCheck) {
    // The box gets its value before its OnChange is attached, so restoring the state under a new
    // style is not taken for a change.
    FCheck->SetIsChecked(FIsChecked);
    FCheck->OnChange = [this](TObject* Sender) { CheckChange(Sender); };
    UpdateCheckVisible();
  }
  StartTriggerAnimation(this, "IsSelected");
}

void TzrListBoxItem::FreeStyle() {
  TzrTextControl::FreeStyle();
  FCheck = nullptr;
}

void TzrListBoxItem::Paint() { zrDrawDesignOutline(this); }

bool TzrListBoxItem::EnterFocusChildren(TzrVisualObject* AObject) {
  const bool stop = TzrTextControl::EnterFocusChildren(AObject);
  TzrListBox* list = ListBox();
  if (!list || AObject == this) return stop;
  // The old selection is cleared before this item is selected; the other order would clear this
  // item too.
  if (list->GetMultiSelect()) list->ClearSelection();
  SetIsSelected(true);
  list->SetItemIndex(GetIndex());
  return stop;
}

void TzrListBoxItem::DragEnd() {
  TzrTextControl::DragEnd();
  DragLeave();
  if (TzrListBox* list = ListBox()) list->ClearDragItem();
}
