// The text box's state, editing, keys, mouse, clipboard and events.

#include "controls/zr_text_box.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Cursors.h"
#include "scene/zr_brush.h"
#include "scene/zr_classes.h"
#include "scene/zr_font.h"
#include "scene/zr_intf.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_stream.h"

namespace {

// A box whose filter takes the digits takes those of every script as them.
char16_t FilterDigit(const std::u16string& Filter, char16_t C) {
  const char16_t digit = AsciiDigitOf(C);
  return digit != C && Filter.find(digit) != std::u16string::npos ? digit : C;
}

}  // namespace

// ---------------------------------------------------------------- classes

const TClassInfo* TzrCustomTextBox::Class() {
  using T = TzrCustomTextBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrCustomTextBox", TzrControl::Class())
          .Prop("Cursor", &T::GetCursor, &T::SetCursor)
          .Default(crIBeam)
          .Idents(CursorIdents())
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("TabOrder", &T::GetTabOrderValue, &T::SetTabOrderValue)
          .Default(-1)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignNear)
          .Prop("Resource", &T::GetResource, &T::SetResource)
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly)
          .Default(false)
          .Event("OnChange", &T::OnChange)
          .Event("OnChangeTracking", &T::OnChangeTracking)
          .Event("OnTyping", &T::OnTyping);
  return info;
}

const TClassInfo* TzrTextBox::Class() {
  using T = TzrTextBox;
  static const TClassInfo* info = TClassDecl<T>("TzrTextBox", TzrCustomTextBox::Class())
                                      .Prop("Password", &T::GetPassword, &T::SetPassword)
                                      .Default(false)
                                      .Prop("Text", &T::GetText, &T::SetText);
  return info;
}

const TClassInfo* TzrRoundTextBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrRoundTextBox>("TzrRoundTextBox", TzrTextBox::Class());
  return info;
}

const TClassInfo* TzrHudTextBox::Class() {
  static const TClassInfo* info = TClassDecl<TzrHudTextBox>("TzrHudTextBox", TzrTextBox::Class());
  return info;
}

const TClassInfo* TzrHudRoundTextBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudRoundTextBox>("TzrHudRoundTextBox", TzrTextBox::Class());
  return info;
}

// ---------------------------------------------------------------- life

TzrCustomTextBox::TzrCustomTextBox(TComponent* AOwner)
    : TzrControl(AOwner),
      FFontFill(std::make_unique<TzrBrush>(zrBrushSolid, 0xFF000000)),
      FFont(std::make_unique<TzrFont>()),
      FSelectionFill(std::make_unique<TzrBrush>(zrBrushSolid, 0x802A8ADF)) {
  FFont->OnChanged = [this](TObject* Sender) { FontChanged(Sender); };
  FCanFocused = true;
  FCursor = crIBeam;
  FAutoCapture = true;
  SetBounds(0, 0, 100, 22);
}

TzrCustomTextBox::~TzrCustomTextBox() {
  Destroying();
  FFont->OnChanged = nullptr;
}

TPopupMenu* TzrCustomTextBox::GetContextMenu() { return FEditMenu.Menu(); }

// ---------------------------------------------------------------- text and events

void TzrCustomTextBox::SetText(const std::u16string& Value) {
  if (Value == FText) return;
  PutText(std::u16string(Value));
}

void TzrCustomTextBox::PutText(std::u16string&& Value) {
  if (Value == FText) return;
  FText = std::move(Value);
  // The caret stays where it stood, pulled back into a shorter text, and in
  // view: the text before it may have grown or shrunk, and the first character
  // shown may now be the second half of a pair.
  SetCaretPosition(std::min(FCaretPosition, int(FText.size())));
  if (!IsLoading() && OnChangeTracking) OnChangeTracking(this);
  FNeedChange = true;
  Repaint();
}

void TzrCustomTextBox::Change() {
  if (!FNeedChange) return;
  if (!GetBindingObjects().empty()) ToBindingObjects();
  if (OnChange) OnChange(this);
}

void TzrCustomTextBox::DoTyping() {
  if (OnTyping) OnTyping(this);
}

Variant TzrCustomTextBox::GetData() { return Variant(FText); }

void TzrCustomTextBox::SetData(const Variant& Value) {
  if (Value.IsNull()) {
    SetText(u"");
  } else if (VarIsEvent(Value)) {
    OnChange = VariantToEvent(Value);
  } else if (Value.VarType() == varDate) {
    SetText(UTF8ToUTF16(DateTimeToStr(Value.ToDouble())));
  } else {
    SetText(Value.ToWideString());
  }
}

void TzrCustomTextBox::SetPassword(bool Value) {
  if (FPassword == Value) return;
  FPassword = Value;
  Repaint();
}

void TzrCustomTextBox::SetTextAlign(TzrTextAlign Value) {
  if (FTextAlign == Value) return;
  FTextAlign = Value;
  Repaint();
}

void TzrCustomTextBox::SetFont(TzrFont* Value) { FFont->Assign(Value); }

void TzrCustomTextBox::FontChanged(TObject*) { Repaint(); }

// ---------------------------------------------------------------- selection

void TzrCustomTextBox::SelectionBounds(int& Start, int& End) const {
  const int length = int(FText.size());
  int from = FCaretPosition;
  if (FSelLength > 0) from = FSelStart;
  if (FSelLength < 0) from = FSelStart + FSelLength;
  const int to = from + std::abs(FSelLength);
  Start = zrCharStart(FText, std::clamp(from, 0, length));
  End = zrCharEnd(FText, std::clamp(to, Start, length));
}

int TzrCustomTextBox::GetSelStart() const {
  int start, end;
  SelectionBounds(start, end);
  return start;
}

int TzrCustomTextBox::GetSelLength() const {
  int start, end;
  SelectionBounds(start, end);
  return end - start;
}

std::u16string TzrCustomTextBox::GetSelText() const {
  int start, end;
  SelectionBounds(start, end);
  return FText.substr(size_t(start), size_t(end - start));
}

void TzrCustomTextBox::SetSelStart(int Value) {
  if (Value == FSelStart) return;
  SetSelLength(0);
  SetCaretPosition(Value);
  // Kept as given, where the caret stands before a character it would split:
  // readers widen the selection to whole characters.
  FSelStart = Value;
  Repaint();
}

void TzrCustomTextBox::SetSelLength(int Value) {
  if (Value == FSelLength) return;
  FSelLength = Value;
  Repaint();
}

void TzrCustomTextBox::SelectAll() {
  // The moving end stays at the caret, so a following Shift+Left gives up
  // the last character rather than reaching past the text.
  const int length = int(FText.size());
  FSelLength = 0;
  SetCaretPosition(length);
  FSelStart = length;
  FSelLength = -length;
  Repaint();
}

void TzrCustomTextBox::ClearSelection() {
  if (!AcceptsEdits()) {
    // A box whose typing its key handler does deletes as that handler
    // deletes a selection: Backspace.
    if (GetSelLength() > 0 && TypedByItsHandler()) {
      uint16_t key = zrKeyBack;
      char16_t keyChar = 0;
      OnKeyDown(this, key, keyChar, 0);
    }
    return;
  }
  int start, end;
  SelectionBounds(start, end);
  std::u16string text = FText;
  text.erase(size_t(start), size_t(end - start));
  FSelLength = 0;
  FCaretPosition = start;
  PutText(std::move(text));
  SetCaretPosition(start);
}

void TzrCustomTextBox::InsertText(std::u16string Text) {
  if (!AcceptsEdits()) return;
  int start, end;
  SelectionBounds(start, end);
  const size_t length = FText.size() - size_t(end - start) + Text.size();
  if (FMaxLength > 0 && length > size_t(FMaxLength)) {
    SetSelLength(0);
    return;
  }
  const int caret = start + int(Text.size());
  // A long paste mostly replaces all or goes in at the start: the new text
  // then keeps the pasted text's room instead of copying it.
  std::u16string text;
  if (start == 0) {
    text = std::move(Text);
  } else {
    text.reserve(length);
    text.append(FText, 0, size_t(start)).append(Text);
  }
  text.append(FText, size_t(end), std::u16string::npos);
  FSelLength = 0;
  PutText(std::move(text));
  SetCaretPosition(caret);
  SetSelLength(0);
}

// ---------------------------------------------------------------- clipboard

void TzrCustomTextBox::TakeText(std::u16string Text) {
  if (!AcceptsPaste()) return;
  const std::optional<std::u16string_view> line = OneLineInputPart(Text);
  if (!line) return;
  // The line is cut out of the text in place.
  const size_t first = size_t(line->data() - Text.data());
  Text.erase(first + line->size());
  Text.erase(0, first);
  std::u16string text = std::move(Text);
  // What typing would keep: the characters the filter refuses (the blanks
  // around a number copied among them) are left out.
  if (!FFilterChar.empty()) {
    for (char16_t& c : text) c = FilterDigit(FFilterChar, c);
    std::erase_if(text, [this](char16_t c) { return FFilterChar.find(c) == std::u16string::npos; });
  }
  if (text.empty()) return;
  if (OnInputText)
    OnInputText(this, text);
  else
    InsertText(std::move(text));
}

size_t TzrCustomTextBox::PasteLimit() const {
  return FMaxLength > 0 ? size_t(FMaxLength) + 1 : std::u16string::npos;
}

void TzrCustomTextBox::TakeLongPaste(const std::u16string&) {
  if (AcceptsEdits() && !OnInputText) SetSelLength(0);
}

bool TzrCustomTextBox::InputText(const std::u16string& Text) {
  if (!AcceptsPaste()) return false;
  TzrFreeWatch watch(this);
  TakeText(Text);
  if (!watch.Freed()) DoTyping();
  return true;
}

void TzrCustomTextBox::ShowComposition(const std::u16string& Text, int Cursor) {
  const std::u16string word = AcceptsPaste() && !FPassword ? Text : std::u16string();
  const int cursor = std::clamp(Cursor, 0, int(word.size()));
  if (word == FComposition && cursor == FCompositionCursor) return;
  FComposition = word;
  FCompositionCursor = cursor;
  UpdateFirstVisibleChar();
  if (FIsFocused && CaretShown()) PlaceSceneCaret();
  Repaint();
}

// ---------------------------------------------------------------- keys

void TzrCustomTextBox::DeleteCharacter(bool Forward) {
  std::u16string text = FText;
  const int caret = zrCharStart(text, FCaretPosition);
  if (Forward) {
    text.erase(size_t(caret), size_t(zrNextCharPos(text, caret) - caret));
  } else if (caret > 0) {
    const int start = zrPriorCharPos(text, caret);
    text.erase(size_t(start), size_t(caret - start));
    SetCaretPosition(start);
  }
  PutText(std::move(text));
}

// One line: its begin and end are the text's.
void TzrCustomTextBox::MoveCaret(TzrCaretMove Move) {
  switch (Move) {
    case cmCharLeft:
      SetCaretPosition(zrPriorCharPos(FText, FCaretPosition));
      return;
    case cmCharRight:
      SetCaretPosition(zrNextCharPos(FText, FCaretPosition));
      return;
    case cmWordLeft:
      SetCaretPosition(zrPriorWordStart(FText, FCaretPosition));
      return;
    case cmWordRight:
      SetCaretPosition(zrNextWordStart(FText, FCaretPosition));
      return;
    case cmLineBegin:
    case cmTextBegin:
      SetCaretPosition(0);
      return;
    case cmLineEnd:
    case cmTextEnd:
      SetCaretPosition(int(FText.size()));
      return;
  }
}

void TzrCustomTextBox::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);
  TzrControl::KeyDown(Key, KeyChar, Shift);
  if (watch.Freed()) return;
  const int oldCaret = FCaretPosition;
  const std::u16string oldSelection = GetSelText();
  const int oldSelStart = GetSelStart();
  const bool selectAll = zrSelectAllKey(KeyChar, Shift);
  FLastChar = KeyChar;
  FLastKey = Key;
  if (Key == zrKeyEnter)
    Change();
  else
    zrEditKey(*this, Key, Shift);
  if (watch.Freed()) return;
  // The Ctrl letters are commands, not typing: they go before the filter of
  // typed characters, so a number box selects, copies, cuts and pastes as
  // every box does (what it pastes passes the filter in TakeText).
  zrEditCtrlLetter(*this, KeyChar, Shift);
  if (watch.Freed()) return;
  KeyChar = FilterDigit(FFilterChar, KeyChar);
  if (KeyChar != 0 && !FFilterChar.empty() && FFilterChar.find(KeyChar) == std::u16string::npos)
    KeyChar = 0;
  if (zrCaretKey(Key)) {
    if (Shift & ssShift) {
      FSelStart = FCaretPosition;
      FSelLength -= FCaretPosition - oldCaret;
    } else {
      FSelLength = 0;
    }
    Repaint();
  }
  if (IsTypedTextChar(KeyChar) && AcceptsEdits()) {
    InsertText(std::u16string(1, KeyChar));
    DoTyping();
  }
  if (watch.Freed()) return;
  // A selection the keys made or changed (Shift with the caret keys), or
  // Ctrl+A, is the primary selection, as a dragged one is.
  if (GetSelLength() > 0 &&
      (selectAll || GetSelStart() != oldSelStart || GetSelText() != oldSelection))
    OfferSelection();
  if (TzrObject* style = GetResourceLink(); style && style->GetIsVisual())
    style->GetVisual()->UpdateEffects();
  UpdateCaretPosition();
}

// ---------------------------------------------------------------- mouse

void TzrCustomTextBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  const bool wasFocused = FIsFocused;
  TzrFreeWatch watch(this);
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (watch.Freed()) return;
  if (Button == mbMiddle) {
    PastePrimary(X);
    return;
  }
  if (Button != mbLeft) return;
  FLMouseSelecting = true;
  FMouseSelected = false;
  if (!wasFocused || (Shift & ssDouble)) return;
  FSelLength = 0;
  SetCaretPosition(GetCoordinatePosition(X));
  SetSelLength(0);
}

void TzrCustomTextBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);
  TzrControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (watch.Freed() || !FLMouseSelecting) return;
  const int oldCaret = FCaretPosition;
  int caret = GetCoordinatePosition(X);
  if (X > ContentRect().Right) caret = zrNextCharPos(FText, caret);
  SetCaretPosition(caret);
  FSelStart = FCaretPosition;
  FSelLength -= FCaretPosition - oldCaret;
  FMouseSelected = FMouseSelected || FCaretPosition != oldCaret;
  Repaint();
}

// A selection dragged out goes to the primary selection when the button is
// let go (the whole text a click into the box selects does not: a middle
// click would then paste the box's own text instead of another program's).
void TzrCustomTextBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  const bool dragged = FLMouseSelecting && FMouseSelected;
  FLMouseSelecting = false;
  FMouseSelected = false;
  if (dragged) OfferSelection();
  TzrControl::MouseUp(Button, Shift, X, Y);
}

void TzrCustomTextBox::DblClick() {
  TzrFreeWatch watch(this);
  TzrControl::DblClick();
  if (watch.Freed()) return;
  SelectAll();
  OfferSelection();
}

void TzrCustomTextBox::OfferSelection() {
  if (FPassword || GetSelLength() == 0) return;
  zrOfferPrimary(FAlive, [this] { return FPassword ? std::u16string() : GetSelText(); });
}

// The primary selection goes in at the place clicked, as typing there
// would take it; what is selected stays.
void TzrCustomTextBox::PastePrimary(float X) {
  if (!AcceptsPaste()) return;
  bool whole = true;
  std::u16string text = zrMiddleClickText(PasteLimit(), whole);
  if (text.empty()) return;
  FSelLength = 0;
  SetCaretPosition(GetCoordinatePosition(X));
  SetSelLength(0);
  TzrFreeWatch watch(this);
  if (whole)
    TakeText(std::move(text));
  else
    TakeLongPaste(text);
  if (!watch.Freed()) DoTyping();
}

void TzrCustomTextBox::ContextMenu(const TzrPoint& ScreenPosition) {
  TzrFreeWatch watch(this);
  TzrControl::ContextMenu(ScreenPosition);
  if (watch.Freed() || Designing() || GetPopup()) return;
  FEditMenu.Popup(ScreenPosition);
}

// ---------------------------------------------------------------- focus and style

void TzrCustomTextBox::EnterFocus() {
  TzrFreeWatch watch(this);
  TzrControl::EnterFocus();
  if (watch.Freed()) return;
  FNeedChange = false;
  if (CaretShown()) ShowCaretProc();
  IzoRurev* scene = GetScene();
  if (scene && scene->ShowKeyboardForControl(this))
    SetCaretPosition(int(FText.size()));
  else
    SelectAll();
}

void TzrCustomTextBox::KillFocus() {
  // A word still composed belongs to the input method, not to the text.
  ShowComposition(u"", 0);
  IzoRurev* scene = GetScene();
  if (!scene) {
    TzrControl::KillFocus();
    return;
  }
  scene->HideKeyboardForControl(this);
  HideCaret();
  TzrFreeWatch watch(this);
  TzrControl::KillFocus();
  if (!watch.Freed()) Change();
}

void TzrCustomTextBox::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  if (!FIsFocused) return;
  if (!CaretShown()) {
    HideCaret();
    return;
  }
  ShowCaretProc();
  PlaceSceneCaret();
}

void TzrCustomTextBox::ApplyStyle() {
  TzrControl::ApplyStyle();
  if (auto* content = dynamic_cast<TzrVisualObject*>(FindResource("content")))
    content->OnPaint = [this](TObject* Sender, TzrCanvas* Canvas, const TzrRect& R) {
      PaintText(Sender, Canvas, R);
    };
  if (auto* selection = dynamic_cast<TzrBrushObject*>(FindResource("selection")))
    FSelectionFill->Assign(selection->GetBrush());
  if (auto* foreground = dynamic_cast<TzrBrushObject*>(FindResource("foreground")))
    FFontFill->Assign(foreground->GetBrush());
}

void TzrCustomTextBox::FreeStyle() {
  if (auto* content = dynamic_cast<TzrVisualObject*>(FindResource("content")))
    content->OnPaint = nullptr;
  TzrControl::FreeStyle();
}
