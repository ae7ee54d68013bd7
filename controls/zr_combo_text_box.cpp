// TzrComboTextBox, TzrComboTrackBar, TzrTextBoxClearBtn and their HUD
// variants.

#include "controls/zr_combo_text_box.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_keys.h"
#include "controls/zr_number_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_position.h"
#include "scene/zr_stream.h"
#include "scene/zr_strings.h"
#include "scene/zr_strings_compare.h"
#include "scene/zr_text_forms.h"

namespace {

// A popup of a text box: placed at the box, closing on outside clicks, not
// streamed, a locked child of the box.
TzrPopup* NewPopup(TzrVisualObject* Box) {
  auto* popup = new TzrPopup(Box);
  popup->SetPlacementTarget(Box);
  popup->SetStaysOpen(false);
  popup->SetStored(false);
  // Owner and parent start out the same. The combo text box leaves its popup here, while
  // TzrComboTrackBar::ChangeParent later moves its popup under the box's own parent.
  popup->SetParent(Box);
  popup->SetLocked(true);
  return popup;
}

// Tells the arrow area from the text: both MouseDown overrides toggle their drop-down only when
// this is true, so a press inside the content just edits.
bool OutsideContent(TzrCustomTextBox* Box, float X, float Y) {
  return !zrPtInRect({X, Y}, Box->ContentRect());
}

}  // namespace

// ---------------------------------------------------------------- combo text box

const TClassInfo* TzrComboTextBox::Class() {
  using T = TzrComboTextBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrComboTextBox", TzrCustomTextBox::Class())
          .Prop("Cursor", &T::GetCursor, &T::SetCursor)
          .Default(0)
          .Idents(CursorIdents())
          .Prop("DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount)
          .Default(8)
          .Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight)
          .Prop("ItemIndex", &T::GetItemIndex, &T::SetItemIndex)
          .Prop("Items", &T::GetItems, &T::SetItems)
          .Prop("ListBoxResource", &T::GetListBoxResource, &T::SetListBoxResource)
          .Prop("Text", &T::GetText, &T::SetText);
  return info;
}

TzrComboTextBox::TzrComboTextBox(TComponent* AOwner)
    : TzrCustomTextBox(AOwner), FItems(std::make_unique<TzrWideStringList>()) {
  SetCursor(0);
  // Items is the master copy and the list entries are derived from it, so every edit of the
  // strings ends in RebuildList.
  FItems->OnChange = [this](TObject*) { RebuildList(); };
  FPopup = NewPopup(this);
  FPopup->OnClosePopup = [this](TObject*) { PopupClosed(); };
  FListBox = new TzrComboListBox(this);
  FListBox->SetParent(FPopup);
  // Makes Enter or a release in the list commit through this box's SetItemIndex, which copies the
  // text across.
  FListBox->SetComboBox(this);
  FListBox->SetItemHeight(FItemHeight);
  FListBox->SetStored(false);
  FListBox->SetAlign(vaClient);
  FListBox->SetShowCheckboxes(false);
  OnTyping = [this](TObject*) { TypingHandler(); };
}

TzrComboTextBox::~TzrComboTextBox() {
  // Sets the state that RebuildList tests through IsDestroying, so no entries are generated from
  // here on.
  Destroying();
  FItems->OnChange = nullptr;
  if (FPopup) {
    // Unhooked before the close below; otherwise closing would run PopupClosed and bring back the
    // caret of a box that is going away.
    FPopup->OnClosePopup = nullptr;
    FPopup->SetIsOpen(false);
  }
}

void TzrComboTextBox::Notification(TComponent* AComponent, TOperation Operation) {
  TzrCustomTextBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The popup and the list can be freed before the box. Clearing the pointers here is what makes
  // the null tests in the other methods work.
  if (AComponent == FPopup) FPopup = nullptr;
  if (AComponent == FListBox) FListBox = nullptr;
}

int TzrComboTextBox::GetItemIndex() const { return FListBox ? FListBox->GetItemIndex() : -1; }

int TzrComboTextBox::GetCount() const { return FListBox ? FListBox->GetCount() : 0; }

TzrWideStrings* TzrComboTextBox::GetItems() const { return FItems.get(); }

void TzrComboTextBox::SetItems(TzrWideStrings* Value) { FItems->Assign(Value); }

void TzrComboTextBox::SetItemHeight(float Value) {
  // Entries already generated keep the height they were given; the new one reaches them through
  // the list, which lays out its rows by its own ItemHeight when that is set.
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  if (FListBox) FListBox->SetItemHeight(Value);
}

std::string TzrComboTextBox::GetListBoxResource() const {
  return FListBox ? FListBox->GetResource() : std::string();
}

void TzrComboTextBox::SetListBoxResource(const std::string& Value) {
  if (FListBox) FListBox->SetResource(Value);
}

void TzrComboTextBox::RebuildList() {
  // Items can change before the constructor has made the list, or while the box is being freed;
  // neither case has a list to fill.
  if (IsDestroying() || !FListBox) return;
  BeginUpdate();
  const int index = FListBox->GetItemIndex();
  // The index is dropped before Clear, so the list never holds the number of an entry that is
  // gone, and the field setter keeps this silent.
  FListBox->SetItemIndexField(-1);
  FListBox->Clear();
  for (int i = 0; i < FItems->GetCount(); ++i) {
    // The box owns the entry while the list is its parent. Entries are not stored because they can
    // be made again from Items.
    auto* entry = new TzrListBoxItem(this);
    entry->SetAutoTranslate(GetAutoTranslate());
    entry->SetParent(FListBox);
    entry->SetHeight(FItemHeight);
    entry->SetStored(false);
    entry->SetLocked(true);
    entry->SetText(FItems->Get(i));
  }
  EndUpdate();
  const int count = FListBox->GetCount();
  // With index 4 and the strings cut to three, 4 < 3 fails and the index becomes 2; with no
  // strings left it becomes -1. An index of -1 stays -1. The text is not touched.
  FListBox->SetItemIndexField(index < count ? index : count - 1);
  FListBox->Realign();
}

void TzrComboTextBox::SetItemIndex(int Index) {
  if (!FListBox) return;
  // The list, SetText and OnChange can each run foreign code that frees this box, so the watch is
  // asked again after each of them before a member is used.
  TzrFreeWatch watch(this);
  FListBox->SetItemIndex(Index);
  if (watch.Freed()) return;
  // The index is read back from the list instead of trusting the argument, and checked against
  // Items because the text is fetched from there. With -1 the method ends here and the old text
  // stays.
  const int chosen = FListBox->GetItemIndex();
  if (chosen < 0 || chosen >= FItems->GetCount()) return;
  SetText(FItems->Get(chosen));
  if (watch.Freed()) return;
  // This method reports the change itself a few lines down, so no pending change may stay marked
  // for a later commit.
  FNeedChange = false;
  SelectAll();
  if (!GetBindingObjects().empty()) ToBindingObjects();
  // A copy: the handler may free the box, and its own event with it.
  if (const TNotifyEvent handler = OnChange) handler(this);
  if (watch.Freed()) return;
  UpdateEffects();
  Repaint();
}

void TzrComboTextBox::DropDown() {
  if (!FPopup || !FListBox) return;
  // The same call opens and closes, which lets MouseDown use it for each press on the arrow area.
  if (FPopup->GetIsOpen()) {
    FPopup->ClosePopup();
    return;
  }
  // The caret is only hidden while the list is open; PopupClosed shows it again if the box has the
  // focus.
  if (GetShowCaret()) HideCaret();
  FPopup->SetPlacement(FPlacement);
  FPopup->SetWidth(GetWidth());
  // Rows of the list's item height within its frame; without an item height
  // (0 or less) each row is as high as the box less 4.
  const int rows = std::min(FDropDownCount, FListBox->GetCount());
  // With an item height of 0, a box 22 high, 12 entries and DropDownCount 8, the popup is 8 * (22
  // - 4) = 144 high. The default item height of 19 takes the DropDownHeight branch instead.
  FPopup->SetHeight(FListBox->GetItemHeight() > 0 ? FListBox->DropDownHeight(FDropDownCount)
                                                   : rows * (GetHeight() - 4));
  FListBox->NeedResource();
  FListBox->ApplyResource();
  // The list is watched rather than the box: the box owns it, so freeing either one trips the
  // watch. Freed() has to be tested first, since the other tests read members of the box.
  TzrFreeWatch watch(FListBox);
  FPopup->Popup();
  if (watch.Freed() || !FPopup || !FPopup->GetIsOpen()) return;
  FListBox->SetFocus();
  FListBox->UpdateSelection();
}

void TzrComboTextBox::PopupClosed() {
  // Without the focus test, a list closed by a click on another control would leave a caret
  // blinking in this box.
  if (CaretShown() && GetIsFocused()) ShowCaretProc();
}

void TzrComboTextBox::Realign() {
  TzrCustomTextBox::Realign();
  // The flag stops recursion should a width change below realign the box again. The pointers are
  // tested because a realign can come before the parts are made or after one is freed.
  if (FRealigning || !FPopup || !FListBox) return;
  FRealigning = true;
  FPopup->SetWidth(GetWidth());
  FListBox->SetWidth(GetWidth());
  FRealigning = false;
}

void TzrComboTextBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrCustomTextBox::MouseDown(Button, Shift, X, Y);
  // The inherited handler may free the box, so the watch comes first in the condition and
  // OutsideContent reads the box only while it exists.
  if (!watch.Freed() && Button == mbLeft && OutsideContent(this, X, Y)) DropDown();
}

void TzrComboTextBox::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  // Key and KeyChar are references that the inherited handler may clear once it has used them; the
  // tests below need the values as they were typed.
  const uint16_t key = Key;
  const char16_t typed = KeyChar;
  TzrFreeWatch watch(this);
  TzrCustomTextBox::KeyDown(Key, KeyChar, Shift);
  if (watch.Freed() || GetCount() == 0) return;
  // A letter typed picks the entry it begins; a Ctrl letter is a command.
  if (GetReadOnly() && typed != 0 && !(Shift & (ssCtrl | ssAlt))) {
    // In a read-only box the character is used up even when no item matches. The search starts at
    // the first item each time, so with "Bar" and "Bat" typing b or B picks "Bar" on every press.
    KeyChar = 0;
    const char16_t wanted = zrFoldCase(typed);
    for (int i = 0; i < FItems->GetCount(); ++i) {
      const std::u16string text = FItems->Get(i);
      if (!text.empty() && zrFoldCase(text[0]) == wanted) {
        SetItemIndex(i);
        return;
      }
    }
    return;
  }
  const int index = GetItemIndex();
  // The key is consumed at the ends of the list too, where the index stays. From -1, Down gives 0
  // because -1 is below count - 1, while Up does nothing.
  if (key == VkUp) {
    Key = 0;
    if (index > 0) SetItemIndex(index - 1);
  } else if (key == VkDown) {
    Key = 0;
    if (index < GetCount() - 1) SetItemIndex(index + 1);
  }
}

const TClassInfo* TzrHudComboTextBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudComboTextBox>("TzrHudComboTextBox", TzrComboTextBox::Class());
  return info;
}

TzrHudComboTextBox::TzrHudComboTextBox(TComponent* AOwner) : TzrComboTextBox(AOwner) {
  SetResource("hudcombotextboxstyle");
  SetListBoxResource("hudcombolistboxstyle");
}

// ---------------------------------------------------------------- combo track bar

const TClassInfo* TzrComboTrackBar::Class() {
  using T = TzrComboTrackBar;
  // Stored(false) belongs to Text, the property just before it: the text is derived from Value, so
  // only the number needs to be streamed.
  static const TClassInfo* info = TClassDecl<T>("TzrComboTrackBar", TzrCustomTextBox::Class())
                                      .Prop("Min", &T::GetMin, &T::SetMin)
                                      .Prop("Max", &T::GetMax, &T::SetMax)
                                      .Prop("Value", &T::GetValue, &T::SetValue)
                                      .Prop("Frequency", &T::GetFrequency, &T::SetFrequency)
                                      .Prop("Text", &T::GetText, &T::SetText)
                                      .Stored(false);
  return info;
}

TzrComboTrackBar::TzrComboTrackBar(TComponent* AOwner) : TzrCustomTextBox(AOwner) {
  // Point and comma both pass, as do signs in odd places; whether the whole text is a number is
  // decided later, when Change parses it.
  FFilterChar = u"0123456789.,-+";
  SetText(u"0");
  SetWidth(100);
  SetHeight(22);
  SetResource("combotextboxstyle");
  FPopup = NewPopup(this);
  FPopup->SetResource("combopopupstyle");
  FPopup->GetMargins()->SetRect({5, 2, 5, 2});
  FPopup->OnClosePopup = [this](TObject*) { PopupClosed(); };
  FTrackBar = new TzrTrackBar(this);
  FTrackBar->SetParent(FPopup);
  FTrackBar->SetStored(false);
  FTrackBar->SetDisableFocusEffect(true);
  FTrackBar->SetAlign(vaVertCenter);
  // Hooked up last, so nothing set on the bar above is reported as a change.
  FTrackBar->OnChange = [this](TObject*) { DoTrackChange(); };
}

// An open popup closes while the box is whole, without calling back.
TzrComboTrackBar::~TzrComboTrackBar() {
  Destroying();
  if (!FPopup) return;
  FPopup->OnClosePopup = nullptr;
  FPopup->SetIsOpen(false);
}

void TzrComboTrackBar::Notification(TComponent* AComponent, TOperation Operation) {
  TzrCustomTextBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPopup) FPopup = nullptr;
  if (AComponent == FTrackBar) FTrackBar = nullptr;
}

// Range, value and step live in the track bar alone. Once the bar is gone the getters answer 0 and
// the setters do nothing.
float TzrComboTrackBar::GetMin() const { return FTrackBar ? FTrackBar->GetMin() : 0; }
void TzrComboTrackBar::SetMin(float Value) {
  if (FTrackBar) FTrackBar->SetMin(Value);
}
float TzrComboTrackBar::GetMax() const { return FTrackBar ? FTrackBar->GetMax() : 0; }
void TzrComboTrackBar::SetMax(float Value) {
  if (FTrackBar) FTrackBar->SetMax(Value);
}
float TzrComboTrackBar::GetValue() const { return FTrackBar ? FTrackBar->GetValue() : 0; }
void TzrComboTrackBar::SetValue(float Value) {
  // Only the bar is set here; the text follows when the bar's OnChange runs DoTrackChange.
  if (FTrackBar) FTrackBar->SetValue(Value);
}
float TzrComboTrackBar::GetFrequency() const { return FTrackBar ? FTrackBar->GetFrequency() : 0; }
void TzrComboTrackBar::SetFrequency(float Value) {
  if (FTrackBar) FTrackBar->SetFrequency(Value);
}

void TzrComboTrackBar::DropDown() {
  if (!FPopup || !FTrackBar) return;
  if (FPopup->GetIsOpen()) {
    FPopup->ClosePopup();
    return;
  }
  if (GetShowCaret()) HideCaret();
  FPopup->SetPlacement(FPlacement);
  // A box 60 wide still gets a popup of 100 so that the bar stays usable; a box 140 wide gets 140.
  FPopup->SetWidth(std::max(GetWidth(), 100.0f));
  FPopup->SetHeight(30);
  FTrackBar->NeedResource();
  FTrackBar->ApplyResource();
  // Must stay the last step: opening may run foreign code, and no watch guards the members after
  // it.
  FPopup->Popup();
}

void TzrComboTrackBar::PopupClosed() {
  if (CaretShown() && GetIsFocused()) ShowCaretProc();
}

// The value's text is the same in every locale: three decimals after a
// point, or the whole number.
void TzrComboTrackBar::DoTrackChange() {
  if (!FTrackBar) return;
  const float value = FTrackBar->GetValue();
  TzrFreeWatch watch(this);
  SetText(zrFloatToStr(value));
  if (watch.Freed()) return;
  SelectAll();
  // A copy: the handler may free the box, and its own event with it.
  if (const TNotifyEvent handler = OnChange) handler(this);
}

void TzrComboTrackBar::Change() {
  TzrFreeWatch watch(this);
  float value = 0;
  if (FTrackBar) {
    // A number goes to the bar, whose OnChange may then rewrite the text through DoTrackChange.
    // For "abc" with the bar at 5 the parse fails, the bar keeps 5 and the text is set back from
    // it.
    if (zrParseValueText(FText, zrValueFloat, value))
      FTrackBar->SetValue(value);
    else
      SetText(zrGeneralValueText(FTrackBar->GetValue(), zrValueFloat));
  }
  // Both branches above can end in handlers that free the box, so this comes before the repaint
  // and the inherited commit.
  if (watch.Freed()) return;
  Repaint();
  TzrCustomTextBox::Change();
}

void TzrComboTrackBar::ChangeParent() {
  TzrCustomTextBox::ChangeParent();
  // The parent can change before the constructor has made the popup, and again during destruction,
  // when the popup must not be moved.
  if (!FPopup || IsDestroying()) return;
  TzrFreeWatch watch(FPopup);
  if (FPopup->GetIsOpen()) FPopup->SetIsOpen(false);
  if (watch.Freed() || !FPopup) return;
  // Only the parent changes; the box remains the owner and the placement target, so the popup
  // still opens at the box.
  FPopup->SetParent(GetParent());
}

void TzrComboTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrCustomTextBox::MouseDown(Button, Shift, X, Y);
  if (!watch.Freed() && Button == mbLeft && OutsideContent(this, X, Y)) DropDown();
}

const TClassInfo* TzrHudComboTrackBar::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudComboTrackBar>("TzrHudComboTrackBar", TzrComboTrackBar::Class());
  return info;
}

TzrHudComboTrackBar::TzrHudComboTrackBar(TComponent* AOwner) : TzrComboTrackBar(AOwner) {
  SetResource("hudcombotextboxstyle");
  if (TzrPopup* popup = GetPopup()) popup->SetResource("hudcombopopupstyle");
  if (TzrTrackBar* bar = GetTrackBar()) bar->SetResource("hudtrackbarstyle");
}

// ---------------------------------------------------------------- clear button

const TClassInfo* TzrTextBoxClearBtn::Class() {
  using T = TzrTextBoxClearBtn;
  static const TClassInfo* info = TClassDecl<T>("TzrTextBoxClearBtn", TzrCustomTextBox::Class())
                                      .Prop("Password", &T::GetPassword, &T::SetPassword)
                                      .Default(false)
                                      .Prop("Text", &T::GetText, &T::SetText);
  return info;
}

void TzrTextBoxClearBtn::ApplyStyle() {
  TzrCustomTextBox::ApplyStyle();
  // The button exists only after the inherited call has built the style. A style without that
  // part, or with another kind of object there, gives null, and the box works without a button.
  FClearBtn = dynamic_cast<TzrCustomButton*>(FindResource("clearbutton"));
  if (FClearBtn) FClearBtn->OnClick = [this](TObject*) { DoClearBtnClick(); };
}

void TzrTextBoxClearBtn::FreeStyle() {
  // Cleared before the inherited call releases the style objects, so GetClearBtn never returns a
  // freed button.
  FClearBtn = nullptr;
  TzrCustomTextBox::FreeStyle();
}

void TzrTextBoxClearBtn::DoClearBtnClick() {
  TzrFreeWatch watch(this);
  SetFocus();
  if (watch.Freed()) return;
  SetText(u"");
  // Commits the empty text at once instead of waiting for Enter or a loss of focus. Focusing and
  // SetText may both free the box, hence the two tests.
  if (!watch.Freed()) Change();
}
