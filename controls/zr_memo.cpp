// The memo's class, text and events, clipboard, keys, mouse, focus and
// style.

#include "controls/zr_memo.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_scroll_bar.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Cursors.h"
#include "scene/zr_brush.h"
#include "scene/zr_classes.h"
#include "scene/zr_font.h"
#include "scene/zr_intf.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_stream.h"

namespace {

// KeyDown types this pair for Enter, whether it arrives as a key or as a character.
const std::u16string CRLF{TzrMemoText::CR, TzrMemoText::LF};

const TEnumInfo& CharCaseInfo() {
  static const TEnumInfo info("TEditCharCase", {"zrecNormal", "zrecUpperCase", "zrecLowerCase"});
  return info;
}

}  // namespace

// ---------------------------------------------------------------- classes

const TClassInfo* TzrMemo::Class() {
  using T = TzrMemo;
  // The defaults given for Cursor and CanFocused repeat what the constructor sets. Change them
  // together, or a new memo would differ from its declared defaults.
  static const TClassInfo* info =
      TClassDecl<T>("TzrMemo", TzrScrollBox::Class())
          .Prop("Cursor", &T::GetCursor, &T::SetCursor)
          .Default(crIBeam)
          .Idents(CursorIdents())
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("TabOrder", &T::GetTabOrderValue, &T::SetTabOrderValue)
          .Default(-1)
          .Prop("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect)
          .Default(true)
          .Enum("CharCase", &T::GetCharCaseProp, &T::SetCharCaseProp, CharCaseInfo())
          .Default(zrecNormal)
          .Prop("HideSelection", &T::GetHideSelection, &T::SetHideSelection)
          .Default(true)
          .Prop("MaxLength", &T::GetMaxLengthProp, &T::SetMaxLengthProp)
          .Default(0)
          .Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly)
          .Default(false)
          .Event("OnChange", &T::OnChange)
          .Event("OnChangeTracking", &T::OnChangeTracking)
          .Prop("WordWrap", &T::GetWordWrapProp, &T::SetWordWrapProp)
          .Default(false)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Prop("Text", &T::GetTextProp, &T::SetTextProp)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignNear)
          .Prop("Resource", &T::GetResource, &T::SetResource);
  return info;
}

const TClassInfo* TzrHudMemo::Class() {
  static const TClassInfo* info = TClassDecl<TzrHudMemo>("TzrHudMemo", TzrMemo::Class());
  return info;
}

// ---------------------------------------------------------------- life

TzrMemo::TzrMemo(TComponent* AOwner)
    : TzrScrollBox(AOwner),
      FFont(std::make_unique<TzrFont>()),
      FFontFill(std::make_unique<TzrBrush>(zrBrushSolid, 0xFF000000)),
      FSelectionFill(std::make_unique<TzrBrush>(zrBrushSolid, 0x802A8ADF)) {
  FFont->OnChanged = [this](TObject*) { FontChanged(); };
  FCanFocused = true;
  FCursor = crIBeam;
  FAutoCapture = true;
  SetWidth(100);
}

TzrMemo::~TzrMemo() {
  Destroying();
  // The handler holds this, and FFont is destroyed only after this body ends. Detaching it keeps a
  // late font change from calling into a memo that is going away.
  FFont->OnChanged = nullptr;
}

TPopupMenu* TzrMemo::GetContextMenu() { return FEditMenu.Menu(); }

// ---------------------------------------------------------------- text and events

void TzrMemo::SetText(const std::u16string& Value) {
  TzrMemoText::SetText(Value);
  Repaint();
}

void TzrMemo::Change() {
  // OnChange comes only when FNeedChange is set. EnterFocus clears the flag and KillFocus calls
  // here, so an edit is reported on leaving the memo; PasteText calls here at once.
  if (!FNeedChange) return;
  // Bound objects are given the new text before OnChange runs, so the handler finds them up to
  // date.
  if (!GetBindingObjects().empty()) ToBindingObjects();
  if (OnChange) OnChange(this);
}

void TzrMemo::ChangeTracking() {
  Repaint();
  if (OnChangeTracking) OnChangeTracking(this);
}

void TzrMemo::TextRealign() {
  Realign();
  Repaint();
}

Variant TzrMemo::GetData() { return Variant(FText); }

void TzrMemo::SetData(const Variant& Value) {
  // The value decides what is set: null empties the text, an event replaces OnChange, and anything
  // else is converted to text.
  if (Value.IsNull())
    SetText(u"");
  else if (VarIsEvent(Value))
    OnChange = VariantToEvent(Value);
  else
    SetText(Value.ToWideString());
}

void TzrMemo::SetTextAlign(TzrTextAlign Value) {
  if (FTextAlign == Value) return;
  FTextAlign = Value;
  Repaint();
}

void TzrMemo::SetFont(TzrFont* Value) { FFont->Assign(Value); }

void TzrMemo::FontChanged() {
  // What was kept for the old font goes before the lines are broken again. The caret and selection
  // are held as text offsets meanwhile, because a line and column pair may name another character
  // once the lines have changed.
  FKeptPieces.clear();
  StorePositions();
  UpdateLines();
  RestorePositions();
  TextRealign();
}

// ---------------------------------------------------------------- selection and clipboard

void TzrMemo::GoToTextBegin() {
  // The inherited call moves the caret position only; the line after it brings the caret node and
  // the view along.
  TzrMemoText::GoToTextBegin();
  UpdateCaretPosition(true);
}

void TzrMemo::SelectAll() {
  // The moving end stays with the caret, so a following Shift+Left gives up
  // the last character.
  GoToTextEnd();
  FSelStart = {0, 0};
  FSelEnd = FCaretPosition;
  FSelected = true;
  // The caret node moves along; the view stays where it is.
  UpdateCaretPosition(false);
}

void TzrMemo::SelectWord() {
  FSelStart = GetPrivWordBeging(FCaretPosition);
  FSelEnd = GetNextWordBeging(FCaretPosition);
  FSelected = true;
  // The caret goes to the moving end of the selection, as in SelectAll, so Shift with a caret key
  // carries on from there.
  PlaceCaretAt(FSelEnd, true);
}

void TzrMemo::ClearSelection() {
  if (!AcceptsEdits() || !FSelected) return;
  DeleteFrom(GetSelBeg(), GetSelLength(), doMoveCaret | doCanUndo);
}

bool TzrMemo::InputText(const std::u16string& Text) {
  // False tells the caller that the text was refused and nothing changed.
  if (!AcceptsEdits()) return false;
  TypeText(Text);
  UpdateCaretPosition(true);
  return true;
}

void TzrMemo::PasteText(const std::u16string& Text) {
  if (!AcceptsEdits()) return;
  if (GetSelLength() > 0) {
    const TCaretPosition begin = GetSelBeg();
    // The start is kept as an offset into the text, since the deletion can remove lines and leave
    // the old line and column pointing elsewhere. It is turned back into a position only once the
    // deletion is done. The insertion is flagged as paired with that deletion for undo.
    const int start = PosToTextPos(begin);
    DeleteFrom(begin, GetSelLength(), doMoveCaret | doCanUndo);
    InsertAfter(TextPosToPos(start), Text, ioMoveCaret | ioCanUndo | ioUnDoPairedWithPriv);
  } else {
    FSelected = false;
    InsertAfter(FCaretPosition, Text, ioMoveCaret | ioCanUndo);
  }
  Change();
}

void TzrMemo::StorePositions() {
  // An offset of -1 stands for no selection, and RestorePositions then leaves the selection's ends
  // alone.
  FSavedCaret = PosToTextPos(FCaretPosition);
  FSavedSelStart = FSelected ? PosToTextPos(FSelStart) : -1;
  FSavedSelEnd = FSelected ? PosToTextPos(FSelEnd) : -1;
}

void TzrMemo::RestorePositions() {
  if (FSavedSelStart >= 0) {
    FSelStart = TextPosToPos(FSavedSelStart);
    FSelEnd = TextPosToPos(FSavedSelEnd);
  }
  // The caret is placed after the selection's ends have been restored.
  if (FSavedCaret >= 0) PlaceCaretAt(TextPosToPos(FSavedCaret), true);
  FSavedSelStart = -1;
}

// ---------------------------------------------------------------- keys

void TzrMemo::TypeText(const std::u16string& S) {
  // The paired flag is added only when a selection was deleted first; plain typing must not be
  // tied to whatever edit came before it.
  unsigned paired = 0;
  if (GetSelLength() > 0) {
    DeleteFrom(GetSelBeg(), GetSelLength(), doMoveCaret | doCanUndo);
    paired = ioUnDoPairedWithPriv;
  }
  FSelected = false;
  InsertAfter(FCaretPosition, S, ioMoveCaret | ioCanUndo | paired);
  // Brings the two ends together, so that no stale range is left behind the inserted text.
  FSelEnd = FSelStart;
}

void TzrMemo::DeleteCharacter(bool Forward) {
  FSelected = false;
  if (Forward) {
    DeleteFrom(FCaretPosition, 1, doMoveCaret | doCanUndo);
    return;
  }
  // At the start of the text there is nothing before the caret to delete.
  if (PosToTextPos(FCaretPosition) == 0) return;
  DeleteFrom(GetPositionShift(FCaretPosition, -1), 1, doMoveCaret | doCanUndo);
}

void TzrMemo::MoveCaret(TzrCaretMove Move) {
  // Only the caret is moved here. KeyDown then extends or drops the selection by comparing with
  // the caret from before the key, and brings the caret into view at its end.
  switch (Move) {
    case cmCharLeft:
      MoveCaretLeft();
      return;
    case cmCharRight:
      MoveCaretRight();
      return;
    case cmWordLeft:
      SetCaretPosition(GetPrivWordBeging(FCaretPosition));
      return;
    case cmWordRight:
      SetCaretPosition(GetNextWordBeging(FCaretPosition));
      return;
    case cmLineBegin:
      GoToLineBegin();
      return;
    case cmLineEnd:
      GotoLineEnd();
      return;
    case cmTextBegin:
      // Named with its class on purpose: the memo's own GoToTextBegin would also update the caret
      // node, which KeyDown does once for all keys.
      TzrMemoText::GoToTextBegin();
      return;
    case cmTextEnd:
      GoToTextEnd();
      return;
  }
}

void TzrMemo::VerticalKey(uint16_t Key) {
  if (Key == zrKeyPageUp) MoveCaretPageUp();
  if (Key == zrKeyPageDown) MoveCaretPageDown();
  if (Key == zrKeyUp) MoveCaretUp();
  if (Key == zrKeyDown) MoveCaretDown();
}

void TzrMemo::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);
  TzrScrollBox::KeyDown(Key, KeyChar, Shift);
  if (watch.Freed()) return;
  // Kept because it becomes the fixed end of a selection that this key starts with Shift.
  const TCaretPosition oldCaret = FCaretPosition;
  // The selection's ends, not a copy of its text: a selection may hold
  // millions of characters.
  const int oldSelStart = PosToTextPos(GetSelBeg());
  const int oldSelLength = GetSelLength();
  // Asked before the key is handled, because KeyChar may be 0 by the time the answer is used.
  const bool selectAll = zrSelectAllKey(KeyChar, Shift);
  if (Key == zrKeyEnter && AcceptsEdits()) {
    TypeText(CRLF);
    // Cleared so that zrEditKey and VerticalKey do not act on Enter again.
    Key = 0;
  }
  zrEditKey(*this, Key, Shift);
  VerticalKey(Key);
  if (watch.Freed()) return;
  zrEditCtrlLetter(*this, KeyChar, Shift);
  if ((IsTypedTextChar(KeyChar) || KeyChar == zrKeyEnter) && AcceptsEdits()) {
    TypeText(KeyChar == zrKeyEnter ? CRLF : std::u16string(1, KeyChar));
    KeyChar = 0;
  }
  // The test takes the key codes from zrKeyPageUp to zrKeyDown as one unbroken range of caret
  // keys. They have already moved the caret by now.
  if (Key >= zrKeyPageUp && Key <= zrKeyDown) {
    if (Shift & ssShift) {
      // Without a selection the old caret is set as its fixed end first; the next call then
      // stretches it to the new caret. With a selection the fixed end stays where it was.
      if (!FSelected) SelectAtPos(oldCaret);
      SelectAtPos(FCaretPosition);
    } else {
      FSelected = false;
    }
    Repaint();
  }
  // A selection the keys made or changed (Shift with the caret keys), or
  // Ctrl+A, is the primary selection, as a dragged one is.
  if (GetSelLength() > 0 &&
      (selectAll || PosToTextPos(GetSelBeg()) != oldSelStart || GetSelLength() != oldSelLength))
    OfferSelection();
  UpdateCaretPosition(true);
}

// ---------------------------------------------------------------- mouse

void TzrMemo::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrScrollBox::MouseDown(Button, Shift, X, Y);
  if (watch.Freed()) return;
  const TzrRect r = ContentRect();
  if (Button == mbMiddle && zrPtInRect({X, Y}, r)) PastePrimary({X, Y});
  if (Button != mbLeft || !zrPtInRect({X, Y}, r)) return;
  if (Shift & ssDouble) {
    // The first press put the caret in the word: the second selects it.
    FLMouseSelecting = false;
    SelectWord();
    OfferSelection();
    return;
  }
  FLMouseSelecting = true;
  // A press alone is no selection. This flag turns true once the caret has moved, so a plain click
  // does not replace the primary selection.
  FMouseSelected = false;
  SetCaretPosition(GetPointPosition({X, Y}));
  // The old selection is dropped first, so that SelectAtPos starts a new one at the place pressed
  // instead of stretching the old one.
  FSelected = false;
  SelectAtPos(FCaretPosition);
  Repaint();
}

void TzrMemo::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);
  TzrScrollBox::MouseMove(Shift, X, Y, Dx, Dy);
  if (watch.Freed()) return;
  FOldMPt = {X, Y};
  if (!FLMouseSelecting) return;
  const TzrRect r = ContentRect();
  // A pointer outside the text counts as being on its nearest edge: with r.Left at 2, an X of -15
  // becomes 2, and the drag goes on selecting.
  X = std::clamp(X, r.Left, r.Right);
  Y = std::clamp(Y, r.Top, r.Bottom);
  const TCaretPosition oldCaret = FCaretPosition;
  SetCaretPosition(GetPointPosition({X, Y}));
  SelectAtPos(FCaretPosition);
  // Once set, it stays set until the button goes up, even if the caret returns to where it
  // started; OfferSelection then ignores an empty range.
  FMouseSelected = FMouseSelected || FCaretPosition != oldCaret;
  Repaint();
}

// A selection dragged out goes to the primary selection when the button is
// let go, as in every X program.
void TzrMemo::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  // Read before the two flags are reset. All work on the memo's own state comes before the base
  // class is called, so no watch is needed for handlers that free the memo there.
  const bool dragged = FLMouseSelecting && FMouseSelected;
  FLMouseSelecting = false;
  FMouseSelected = false;
  if (GetSelLength() == 0) FSelected = false;
  if (dragged) OfferSelection();
  TzrScrollBox::MouseUp(Button, Shift, X, Y);
}

void TzrMemo::OfferSelection() {
  if (GetSelLength() == 0) return;
  // The text is handed over as a function, not as a copy, so a large selection is gathered only
  // when the function is called. FAlive goes with it because the function holds this.
  zrOfferPrimary(FAlive, [this] { return GetSelText(); });
}

// The primary selection goes in at the place clicked, line breaks and all,
// as a paste there would take it; what is selected stays.
void TzrMemo::PastePrimary(TzrPoint At) {
  if (!AcceptsEdits()) return;
  const std::u16string text = zrMiddleClickText();
  if (text.empty()) return;
  // Without this PasteText would replace the selected text instead of inserting at the place
  // clicked.
  FSelected = false;
  SetCaretPosition(GetPointPosition(At));
  PasteText(text);
  UpdateCaretPosition(true);
}

// Four pixels more per notch than the scroll box alone, part of the step so
// that an animated scroll keeps them.
float TzrMemo::WheelStep(const TzrScrollBar* Bar) const {
  const float step = TzrScrollBox::WheelStep(Bar);
  return Bar == FVScrollBar ? step + 4 : step;
}

void TzrMemo::ContextMenu(const TzrPoint& ScreenPosition) {
  TzrFreeWatch watch(this);
  TzrScrollBox::ContextMenu(ScreenPosition);
  if (watch.Freed() || Designing()) return;
  FEditMenu.Popup(ScreenPosition);
}

// ---------------------------------------------------------------- focus and style

void TzrMemo::EnterFocus() {
  TzrFreeWatch watch(this);
  TzrScrollBox::EnterFocus();
  if (watch.Freed()) return;
  // Changes made before the memo got the focus are not reported when it is left.
  FNeedChange = false;
  UpdateCaretPosition(false);
  // A read-only memo (a message area) takes no typing: it shows no caret.
  if (AcceptsEdits()) ShowCaretProc();
  IzoRurev* scene = GetScene();
  // When a keyboard is shown for the memo, the caret goes to the end and nothing is selected, so
  // typing continues the text. Otherwise the caret starts at the beginning, and SelectAll takes it
  // to the end if FAutoSelect is set.
  if (scene && scene->ShowKeyboardForControl(this)) {
    GoToTextEnd();
  } else {
    TzrMemoText::GoToTextBegin();
    if (FAutoSelect) SelectAll();
  }
  UpdateCaretPosition(false);
}

void TzrMemo::KillFocus() {
  // A word still composed belongs to the input method, not to the text.
  ShowComposition(u"", 0);
  IzoRurev* scene = GetScene();
  if (scene) scene->HideKeyboardForControl(this);
  TzrFreeWatch watch(this);
  TzrScrollBox::KillFocus();
  if (watch.Freed()) return;
  HideCaret();
  Repaint();
  // Comes last, because OnChange may free the memo and nothing is touched after it.
  Change();
}

void TzrMemo::ApplyStyle() {
  TzrScrollBox::ApplyStyle();
  // A style without a "content" part is accepted; there is then nothing for PaintLines to be
  // attached to.
  if (auto* content = dynamic_cast<TzrVisualObject*>(FindResource("content")))
    content->OnPaint = [this](TObject* Sender, TzrCanvas* Canvas, const TzrRect& R) {
      PaintLines(Sender, Canvas, R);
    };
  if (auto* selection = dynamic_cast<TzrBrushObject*>(FindResource("selection")))
    FSelectionFill->Assign(selection->GetBrush());
  if (auto* foreground = dynamic_cast<TzrBrushObject*>(FindResource("foreground")))
    FFontFill->Assign(foreground->GetBrush());
  // The memo now has a canvas and a content width: break the text again.
  StorePositions();
  UpdateLines();
  RestorePositions();
  Realign();
}

void TzrMemo::FreeStyle() {
  // Done before the base class releases the style, while the part can still be found; the handler
  // holds this and must not stay on it.
  if (auto* content = dynamic_cast<TzrVisualObject*>(FindResource("content")))
    content->OnPaint = nullptr;
  TzrScrollBox::FreeStyle();
}
