// TzrComboListBox and TzrComboBox: the drop-down list and the combo box
// that paints its current entry and opens the list in a popup.

#include "controls/zr_combo_box.h"

#include <algorithm>

#include "controls/zr_combo_text_box.h"
#include "controls/zr_keys.h"
#include "controls/zr_panels.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_strings_compare.h"

namespace {

// Decides what AddObject hands on to the drop-down list; the second kind is recognised by its
// class name.
bool IsListEntry(TzrObject* AObject) {
  return dynamic_cast<TzrListBoxItem*>(AObject) || zrClassIs(AObject, "TzrSelectionItem");
}

}  // namespace

// ---------------------------------------------------------------- drop-down list

const TClassInfo* TzrComboListBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrComboListBox>("TzrComboListBox", TzrListBox::Class());
  return info;
}

TzrComboListBox::TzrComboListBox(TComponent* AOwner) : TzrListBox(AOwner) {
  FHideSelectionUnfocused = false;
}

// Adds up the first Rows entries, or all of them if there are fewer. With three entries 19 high,
// no padding and no common item height, eight rows give 4 + 3 * 19 = 61. Zero rows give the frame
// alone, which ShowEmptyLine relies on.
float TzrComboListBox::DropDownHeight(int Rows) {
  // The list style's background sits 2 pixels inside the list on each side.
  constexpr float Frame = 4;
  float height = Frame;
  for (int i = 0; i < std::min(Rows, GetCount()); ++i) {
    TzrListBoxItem* entry = ItemByIndex(i);
    if (!entry) continue;
    const TzrRect pad = entry->GetPadding()->GetRect();
    // A positive FItemHeight overrides the entry's own height, but the entry's padding is added
    // either way.
    height += (FItemHeight > 0 ? FItemHeight : entry->GetHeight()) + pad.Top + pad.Bottom;
  }
  return height;
}

// Gives the popup only while it is open, so keys and clicks commit nothing when the list is not
// dropped down.
TzrPopup* TzrComboListBox::OpenPopup() const {
  auto* popup = dynamic_cast<TzrPopup*>(FParent);
  return popup && popup->GetIsOpen() ? popup : nullptr;
}

// Index is passed by value for a reason: closing the popup runs PopupClosed, which puts the list's
// selection back to the one it was opened with. The choice is therefore committed after the
// closing, from the copy. Closing may also free the list, hence the check before FComboBox is
// read.
void TzrComboListBox::CloseAndCommit(int Index) {
  TzrFreeWatch watch(this);
  if (TzrPopup* popup = OpenPopup()) popup->ClosePopup();
  if (watch.Freed()) return;
  if (auto* combo = dynamic_cast<TzrComboBox*>(FComboBox))
    combo->SetItemIndex(Index);
  else if (auto* box = dynamic_cast<TzrComboTextBox*>(FComboBox))
    box->SetItemIndex(Index);
}

void TzrComboListBox::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);
  // Read before the base class runs, since Key is a reference and the base class may change it.
  const bool enter = Key == VkReturn;
  TzrListBox::KeyDown(Key, KeyChar, Shift);
  if (watch.Freed() || !FComboBox || !enter || !OpenPopup()) return;
  CloseAndCommit(FItemIndex);
}

void TzrComboListBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrListBox::MouseUp(Button, Shift, X, Y);
  if (watch.Freed()) return;
  TzrPopup* popup = OpenPopup();
  if (!popup) return;
  // A release outside the list, or inside it but on no entry, yields no item; the popup then
  // closes without a commit and the earlier selection returns.
  TzrListBoxItem* item = zrPtInRect({X, Y}, GetLocalRect()) ? ItemByPoint(X, Y) : nullptr;
  if (item && FComboBox) {
    CloseAndCommit(item->GetIndex());
    return;
  }
  popup->ClosePopup();
}

void TzrComboListBox::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Goes to TComponent directly, past the list box's own version. The entries inside FContent are
  // left out here because TzrComboBox::GetChildren reports them as children of the combo box.
  TComponent::GetChildren(Proc, Root);
  for (int i = 0; i < GetChildrenCount(); ++i) {
    TzrObject* child = GetChild(i);
    if (child != FContent && child->GetStored()) Proc(child);
  }
}

// ---------------------------------------------------------------- combo box

const TClassInfo* TzrComboBox::Class() {
  using T = TzrComboBox;
  // The declared default of CanFocused matches what the constructor sets; the two have to change
  // together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrComboBox", TzrControl::Class())
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("ItemIndex", &T::GetItemIndex, &T::SetItemIndex)
          .Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight)
          .Prop("DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount)
          .Default(8)
          .Enum("Placement", &T::GetPlacement, &T::SetPlacement, zrPlacementInfo())
          .Default(zrPlacementBottom)
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("ListBoxResource", &T::GetListBoxResource, &T::SetListBoxResource)
          .Event("OnChange", &T::OnChange);
  return info;
}

// The popup and the list are owned by the box but marked as not stored, so GetChildren does not
// report the list and only the entries are passed on. The list must be a direct child of the
// popup, because OpenPopup looks for the popup in the list's parent.
TzrComboBox::TzrComboBox(TComponent* AOwner) : TzrControl(AOwner) {
  FCanFocused = true;
  FPopup = new TzrPopup(this);
  FPopup->SetPlacementTarget(this);
  FPopup->SetStaysOpen(false);
  FPopup->SetStored(false);
  FPopup->SetParent(this);
  FPopup->SetLocked(true);
  FListBox = new TzrComboListBox(this);
  FListBox->SetParent(FPopup);
  FListBox->SetComboBox(this);
  FListBox->SetStored(false);
  FListBox->SetAlign(vaClient);
  FListBox->SetShowCheckboxes(false);
  FPopup->OnClosePopup = [this](TObject*) { PopupClosed(); };
  SetWidth(100);
  SetHeight(22);
}

TzrComboBox::~TzrComboBox() {
  Destroying();
  // The popup closes (and gives the list back) before the parts go.
  if (!FPopup) return;
  // The handler goes first, so that closing the popup cannot call PopupClosed on a box that is
  // being destroyed.
  FPopup->OnClosePopup = nullptr;
  FPopup->SetIsOpen(false);
}

// Undoes browsing that was not committed. If the list opens at entry 2, the arrow keys move it to
// 5 and the popup is dismissed, the list returns to 2. After a commit of 5 it also returns to 2
// for a moment, and SetItemIndex then sets 5.
void TzrComboBox::PopupClosed() {
  if (FListBox && FListBox->GetItemIndex() != FOpenIndex) FListBox->SetItemIndex(FOpenIndex);
  Repaint();
}

// The parts can be freed before the box. Clearing the pointers here is what makes the null checks
// in the other methods work.
void TzrComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TzrControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPopup) FPopup = nullptr;
  if (AComponent == FListBox) FListBox = nullptr;
  if (AComponent == FEmptyLine) FEmptyLine = nullptr;
}

// Every committed change passes through here: list, mouse wheel, keys and callers. The value is
// not compared with the old one, so OnChange also fires when the same entry is chosen again.
void TzrComboBox::SetItemIndex(int Value) {
  if (!FListBox) return;
  TzrFreeWatch watch(this);
  // Updated along with the list, so that a later PopupClosed does not roll this choice back.
  FOpenIndex = Value;
  FListBox->SetItemIndex(Value);
  if (watch.Freed()) return;
  if (!GetBindingObjects().empty()) ToBindingObjects();
  // A copy: the handler may free the box, and its own event with it.
  if (const TNotifyEvent handler = OnChange) handler(this);
  if (watch.Freed()) return;
  UpdateEffects();
  Repaint();
}

void TzrComboBox::Clear() {
  if (FListBox) FListBox->Clear();
}

void TzrComboBox::SetItemHeight(float Value) {
  if (FListBox) FListBox->SetItemHeight(Value);
}

std::string TzrComboBox::GetListBoxResource() const {
  return FListBox ? FListBox->GetResource() : std::string();
}

void TzrComboBox::SetListBoxResource(const std::string& Value) {
  if (FListBox) FListBox->SetResource(Value);
}

// Works as a toggle: a call while the popup is open closes it, and PopupClosed then restores the
// selection.
void TzrComboBox::DropDown() {
  if (!FPopup || !FListBox) return;
  if (FPopup->GetIsOpen()) {
    FPopup->ClosePopup();
    return;
  }
  FPopup->SetPlacement(FPlacement);
  FPopup->SetWidth(GetWidth());
  // Has to run before the height is set, as it returns the extra height of the line shown in place
  // of entries, or 0.
  const float emptyLine = ShowEmptyLine();
  FPopup->SetHeight(FListBox->DropDownHeight(FDropDownCount) + emptyLine);
  FOpenIndex = FListBox->GetItemIndex();
  TzrFreeWatch watch(FListBox);
  FPopup->Popup();
  // The watch is tested first: the box owns the list, so if the list is gone the box may be too,
  // and FPopup must not be read.
  if (!watch.Freed() && FPopup && FPopup->GetIsOpen()) FListBox->SetFocus();
}

// Shows FEmptyText in an otherwise empty drop-down and returns the height it takes up. The line is
// created on first need, then hidden and reused. It is a child of the popup and not of the list,
// so it is not an entry and cannot be selected.
float TzrComboBox::ShowEmptyLine() {
  const bool show = FListBox->GetCount() == 0 && !FEmptyText.empty();
  if (!show) {
    if (FEmptyLine) FEmptyLine->SetVisible(false);
    return 0;
  }
  if (!FEmptyLine) {
    FEmptyLine = new TzrListBoxItem(this);
    FEmptyLine->SetStored(false);
    // Over the list, inside its frame, so that it shows on the list's own
    // background as an entry would.
    FEmptyLine->SetParent(FPopup);
    FEmptyLine->SetHitTest(true);  // entries leave clicks to their list; this line takes its own
    FEmptyLine->OnClick = [this](TObject*) {
      if (FPopup) FPopup->ClosePopup();
    };
  }
  // Half of the bare frame, 4 / 2 = 2, is the inset on one side. With a box 100 wide and a padding
  // of 3 left and right, the line starts at 5 and is 100 - 4 - 6 = 90 wide.
  const float frame = FListBox->DropDownHeight(0) / 2;
  const TzrRect pad = FEmptyLine->GetPadding()->GetRect();
  FEmptyLine->SetText(FEmptyText);
  FEmptyLine->SetVisible(true);
  FEmptyLine->GetPosition()->SetPoint({frame + pad.Left, frame + pad.Top});
  FEmptyLine->SetWidth(GetWidth() - 2 * frame - pad.Left - pad.Right);
  return FEmptyLine->GetHeight() + pad.Top + pad.Bottom;
}

// ---------------------------------------------------------------- children

void TzrComboBox::AddObject(TzrObject* AObject) {
  // Entries added to the box end up in the list, so callers and zrComboAddText can use the box
  // itself as parent. Anything else, including the popup made in the constructor, becomes an
  // ordinary child.
  if (FListBox && AObject != FListBox && IsListEntry(AObject)) {
    FListBox->AddObject(AObject);
    return;
  }
  TzrControl::AddObject(AObject);
}

// The counterpart of AddObject: stored entries are reported as if they were direct children of the
// box, and adding them to a box again sends them back to the list.
void TzrComboBox::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TzrControl::GetChildren(Proc, Root);
  TzrObject* content = FListBox ? FListBox->GetContent() : nullptr;
  if (!content) return;
  for (int i = 0; i < content->GetChildrenCount(); ++i)
    if (content->GetChild(i)->GetStored()) Proc(content->GetChild(i));
}

// ---------------------------------------------------------------- style and painting

void TzrComboBox::ApplyStyle() {
  TzrControl::ApplyStyle();
  FContentPart = dynamic_cast<TzrContent*>(FindResource("Content"));
  // A style without this part is accepted; the current entry is then not painted in the box.
  if (!FContentPart) return;
  FContentPart->OnPaint = [this](TObject* Sender, TzrCanvas* Canvas, const TzrRect& R) {
    DoContentPaint(Sender, Canvas, R);
  };
  if (TzrListBoxItem* entry = GetSelected()) entry->SetWidth(FContentPart->GetWidth());
}

void TzrComboBox::FreeStyle() {
  // The handler captures this box, so it is taken off while the part still exists, before the base
  // class frees the style.
  if (FContentPart) FContentPart->OnPaint = nullptr;
  FContentPart = nullptr;
  TzrControl::FreeStyle();
}

// The entry is painted as it looks in the list (its style, images and
// text), in this box's scene and at the size of the painted rectangle; its
// own size and scene are put back.
void TzrComboBox::DoContentPaint(TObject* Sender, TzrCanvas* Canvas, const TzrRect& ARect) {
  TzrListBoxItem* entry = GetSelected();
  auto* part = dynamic_cast<TzrVisualObject*>(Sender);
  if (!entry || !part || !Canvas) return;
  // An entry whose list has not been shown may still lack its style. It is loaded before the size
  // is saved below, so the size put back later is the one the styled entry has.
  if (entry->GetNeedResource()) entry->ApplyResource();
  const float width = entry->GetWidth(), height = entry->GetHeight();
  IzoRurev* ownScene = entry->GetScene();
  entry->SetNewScene(GetScene());
  // The entry's own parts are laid out for the rectangle while it paints
  // there (an entry not yet laid out by the list is still at its first
  // size), and for its place in the list again afterwards.
  entry->SetSizeWithoutChange(zrRectWidth(ARect), zrRectHeight(ARect));
  entry->Realign();
  entry->PaintTo(Canvas, ARect, part);
  entry->SetSizeWithoutChange(width, height);
  entry->Realign();
  entry->SetNewScene(ownScene);
}

void TzrComboBox::Realign() {
  TzrControl::Realign();
  // Resizing the popup can lead back into this method; the flag ends that recursion. The popup is
  // also missing while the base constructor runs and after it has been freed.
  if (FRealigning || !FPopup) return;
  FRealigning = true;
  FPopup->SetWidth(GetWidth());
  FRealigning = false;
}

// ---------------------------------------------------------------- mouse and keys

void TzrComboBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (!watch.Freed() && Button == mbLeft) DropDown();
}

void TzrComboBox::MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  TzrFreeWatch watch(this);
  TzrControl::MouseWheel(Shift, WheelDelta, Handled);
  if (watch.Freed()) return;
  const int index = GetItemIndex();
  // A negative delta moves down the list and a positive one up, stopping at the ends without
  // wrapping. With nothing selected (-1), rolling down picks entry 0 and rolling up does nothing.
  if (WheelDelta < 0 && index < GetCount() - 1)
    SetItemIndex(index + 1);
  else if (WheelDelta > 0 && index > 0)
    SetItemIndex(index - 1);
  // Set even when the selection is already at an end, so the wheel does not go on to scroll
  // something behind the box.
  Handled = true;
}

// Returns whether the key is one of the box's own, not whether the selection moved: Left on the
// first entry changes nothing but still counts as used. KeyDown calls it only with at least one
// entry, so count - 1 is a valid index.
bool TzrComboBox::NavigationKey(uint16_t Key, TShiftState Shift) {
  const int count = GetCount();
  const int index = GetItemIndex();
  switch (Key) {
    case VkHome:
      SetItemIndex(0);
      return true;
    case VkEnd:
      SetItemIndex(count - 1);
      return true;
    case VkLeft:
      if (index > 0) SetItemIndex(index - 1);
      return true;
    case VkUp:
      if (index > 0) SetItemIndex(index - 1);
      // With nothing selected, Up picks the first entry, whereas Left leaves the selection empty.
      if (GetItemIndex() < 0) SetItemIndex(0);
      return true;
    case VkRight:
      if (index < count - 1) SetItemIndex(index + 1);
      return true;
    case VkDown:
      if (Shift & ssAlt) {
        DropDown();
        return true;
      }
      if (index < count - 1) SetItemIndex(index + 1);
      if (GetItemIndex() > count - 1) SetItemIndex(count - 1);
      return true;
    default:
      return false;
  }
}

void TzrComboBox::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);
  TzrControl::KeyDown(Key, KeyChar, Shift);
  // An empty box leaves keys and characters unconsumed, for others to handle.
  if (watch.Freed() || GetCount() == 0) return;
  if (KeyChar != 0) {
    const char16_t wanted = zrFoldCase(KeyChar);
    KeyChar = 0;
    // The search starts at the first entry each time, so with "Blue" and "Black" in that order,
    // typing b picks "Blue" however often it is repeated. The character is consumed even if no
    // entry matches.
    for (int i = 0; i < GetCount(); ++i) {
      TzrListBoxItem* entry = FListBox->ItemByIndex(i);
      if (entry && !entry->GetText().empty() && zrFoldCase(entry->GetText()[0]) == wanted) {
        SetItemIndex(i);
        return;
      }
    }
    return;
  }
  const uint16_t key = Key;
  Key = 0;
  // Key was cleared as used; a key that is not for navigation is put back so that it can still be
  // handled elsewhere.
  if (!NavigationKey(key, Shift)) Key = key;
}

// ---------------------------------------------------------------- HUD combo box

const TClassInfo* TzrHudComboBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudComboBox>("TzrHudComboBox", TzrComboBox::Class());
  return info;
}

TzrHudComboBox::TzrHudComboBox(TComponent* AOwner) : TzrComboBox(AOwner) {
  // The base constructor has already made the list, so only its style has to be replaced here.
  FListBox->SetResource("hudcombolistboxstyle");
}

// ---------------------------------------------------------------- helpers

TzrListBoxItem* zrComboAddText(TzrComboBox* Combo, const std::u16string& Text) {
  if (!Combo) return nullptr;
  auto* entry = new TzrListBoxItem(Combo);
  entry->SetText(Text);
  entry->SetHeight(19);
  // The parent is set last, so the entry already has its text and height when AddObject passes it
  // to the list.
  entry->SetParent(Combo);
  return entry;
}

// A missing box, no selection and an entry without text all give an empty string; callers that
// must tell them apart need GetSelected.
std::u16string zrComboText(const TzrComboBox* Combo) {
  TzrListBoxItem* entry = Combo ? Combo->GetSelected() : nullptr;
  return entry ? entry->GetText() : std::u16string();
}
