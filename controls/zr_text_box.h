#pragma once
// TzrCustomTextBox: the scene's single-line text editor. It keeps one line of
// UTF-16 text, a caret, a signed selection, a horizontal scroll position
// counted in characters (the first visible character), an optional password
// display, a filter of typed characters, a maximum length, the clipboard
// commands, a built-in context menu and three events: OnChangeTracking at
// every text change, OnTyping after the user typed or deleted, and OnChange
// at Enter and focus loss once the text changed since the box got focus.
//
// Positions are UTF-16 units: a caret position p (0 .. length) is the gap
// after p characters. The selection is FSelStart, its moving end (where the
// caret is), and a signed FSelLength reaching back to where the selection
// began. Code may store any values through SetSelStart and SetSelLength;
// everything that reads the selection (typing, deleting, copying, painting,
// GetSelStart/GetSelLength/GetSelText) clamps it to the text.
//
// The text is painted by the style's "content" part (its OnPaint is bound to
// the box); "foreground" and "selection" brushes give the text and highlight
// colours. TzrTextBox publishes Password and Text; the round and HUD boxes
// differ only by the style their class name picks.
//
// The first visible character (zr_text_box_paint.cpp with the measuring,
// hit testing, caret placement and painting) moves right just far enough to
// keep the caret at the right edge, and left only when the caret passes it:
// back to the first character when the text up to the caret fits.
//
// A word an input method composes shows at the caret, underlined, as a GTK
// entry shows it: the box measures, scrolls and paints its shown line (the
// text with the word inside) and puts its caret at the method's cursor in the
// word; the text itself changes only when the method commits.

#include <functional>
#include <memory>
#include <string>

#include "controls/zr_edit_menu.h"
#include "controls/zr_text_editing.h"
#include "scene/zr_canvas.h"
#include "scene/zr_control.h"
#include "scene/zr_intf.h"

class TzrBrush;
class TzrFont;
class TPopupMenu;

// Text a box hands on to the one that types into it (TzrCustomTextBox::OnInputText).
using TzrTextEvent = std::function<void(TObject* Sender, const std::u16string& Text)>;

class TzrCustomTextBox : public TzrControl, public TzrEditKeyTarget, public IzrTextInput {
 public:
  explicit TzrCustomTextBox(TComponent* AOwner);
  ~TzrCustomTextBox() override;
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }

  // ---- text and events
  const std::u16string& GetText() const { return FText; }
  // An equal text does nothing; otherwise stores it, keeps the caret in it
  // (pulled back into a shorter one) and in view, fires OnChangeTracking (not while loading) and marks a change.
  virtual void SetText(const std::u16string& Value);
  // With a change since focus: pushes the value to bound controls, then
  // fires OnChange. Each call after one edit fires again.
  virtual void Change();
  bool GetNeedChange() const { return FNeedChange; }

  // ---- caret and selection
  int GetCaretPosition() const { return FCaretPosition; }
  // Clamps to the text (before a character it would split), scrolls it
  // into view, places the scene's caret.
  void SetCaretPosition(int Value);
  // The selection clamped to the text and widened to whole characters.
  int GetSelStart() const;
  int GetSelLength() const;
  std::u16string GetSelText() const;
  // Collapses the selection and puts the caret at Value.
  void SetSelStart(int Value);
  // Stores Value as given (0 collapses); readers clamp it.
  void SetSelLength(int Value);
  // Selects the whole text with the caret, the moving end, at its end.
  void SelectAll() override;
  // Deletes the selected characters (not when read-only).
  void ClearSelection() override;
  // Replaces the selection by Text (not when read-only); a result longer
  // than MaxLength only collapses the selection.
  void InsertText(std::u16string Text);
  std::u16string SelectedText() const override { return GetSelText(); }
  void TakePaste(std::u16string Text) override { TakeText(std::move(Text)); }
  // A box with a MaxLength reads a paste up to it and a line end after it; a
  // longer one is refused as an insertion beyond MaxLength is (the selection
  // collapses where the box itself would insert it).
  size_t PasteLimit() const override;
  void TakeLongPaste(const std::u16string& Start) override;
  // Text that arrives whole (a paste, an input method's text), taken as
  // typing could enter it: the line breaks and control characters at its
  // ends dropped (OneLineInputText), nothing changed when one stands inside;
  // in a box with a filter the characters it refuses are left out, as typing
  // leaves them out. The rest replaces the selection, or goes to OnInputText
  // where that is set; nothing changes when nothing is left.
  void TakeText(std::u16string Text);
  // The scene's input-method text: TakeText in a box that takes a paste;
  // false in any other, whose keys then get the characters.
  bool InputText(const std::u16string& Text) override;
  // The word an input method composes, shown at the caret in a box that
  // takes a paste (not a password's); an empty one ends the showing.
  void ShowComposition(const std::u16string& Text, int Cursor) override;
  const std::u16string& GetComposition() const { return FComposition; }
  // False in a read-only box and in boxes whose text only shows a value.
  bool AcceptsEdits() const override { return !FReadOnly; }
  bool AcceptsPaste() const override { return AcceptsEdits() || bool(OnInputText); }
  bool AcceptsDelete() const override { return AcceptsEdits() || TypedByItsHandler(); }

  // ---- measuring (zr_text_box_paint.cpp)
  // The style's "content" rectangle in box coordinates, else the local one.
  TzrRect ContentRect();
  // The line the box shows: the text, with a word being composed inside it
  // at the caret; and the caret's gap in it (within the word, where the
  // input method's cursor is).
  const std::u16string& ShownLine() const;
  int ShownCaret() const;
  // X of the caret gap Position of the shown line in box coordinates.
  float GetCharX(int Position);
  // The caret gap of the shown line nearest to X (box coordinates).
  int GetCoordinatePosition(float X);
  // Width of Text in the box's font (password: dots).
  float TextWidth(const std::u16string& Text);
  float GetPasswordCharWidth() const;
  int GetFirstVisibleChar() const { return FFirstVisibleChar; }

  // ---- settings
  bool GetReadOnly() const { return FReadOnly; }
  // A box that becomes read-only while it has the focus hides its caret,
  // and shows it again when it takes typing once more.
  void SetReadOnly(bool Value);
  bool GetPassword() const { return FPassword; }
  void SetPassword(bool Value);
  TzrTextAlign GetTextAlign() const { return FTextAlign; }
  void SetTextAlign(TzrTextAlign Value);
  TzrFont* GetFont() const { return FFont.get(); }
  // Copies the given font into the box's own.
  void SetFont(TzrFont* Value);
  int GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value; }
  bool GetShowCaret() const { return FShowCaret; }
  void SetShowCaret(bool Value) { FShowCaret = Value; }
  // The caret shows only where typing goes: ShowCaret on and a box that
  // takes edits, or one read-only to its own typing whose OnKeyDown handler
  // types into it (TypedByHandler). A box that cannot be typed into shows
  // none, as its keys do nothing to its text.
  bool CaretShown() const { return FShowCaret && (AcceptsEdits() || FTypedByHandler); }
  // Read-only to its own typing, with a key handler that types into it.
  bool TypedByItsHandler() const { return FReadOnly && FTypedByHandler && bool(OnKeyDown); }
  void SetTypedByHandler(bool Value) { FTypedByHandler = Value; }
  const std::u16string& GetFilterChar() const { return FFilterChar; }
  void SetFilterChar(const std::u16string& Value) { FFilterChar = Value; }
  TzrBrush* GetFontFill() const { return FFontFill.get(); }
  TzrBrush* GetSelectionFill() const { return FSelectionFill.get(); }
  // The built-in context menu: Cut, Copy, Paste, Delete, Select All; made
  // when first asked for (most text boxes never show it).
  TPopupMenu* GetContextMenu();

  virtual void FontChanged(TObject* Sender);

  // ---- overrides
  // The text; SetData: Null empties it, a date-time shows its text, an event
  // handle becomes OnChange, anything else its text.
  Variant GetData() override;
  void SetData(const Variant& Value) override;
  void DblClick() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
  void ContextMenu(const TzrPoint& ScreenPosition) override;
  void EnterFocus() override;
  void KillFocus() override;
  void ApplyStyle() override;
  void FreeStyle() override;

  TNotifyEvent OnChange, OnChangeTracking, OnTyping;
  // A box whose typing its OnKeyDown does (a read-only box edited by its
  // owner) gets pasted text here, to type it as its keys would.
  TzrTextEvent OnInputText;

 protected:
  // Caret to the end or the selection's start after a selection was
  // replaced, and the scene's caret placed again.
  void UpdateCaretPosition() { SetCaretPosition(FCaretPosition); }
  void DoTyping();
  // The shared keys' hooks.
  bool HasSelection() const override { return GetSelLength() > 0; }
  bool WholeTextSelected() const override { return GetSelText() == FText; }
  void DeleteCharacter(bool Forward) override;
  void MoveCaret(TzrCaretMove Move) override;
  void KeyPasted() override { DoTyping(); }
  void KeyDeleted() override { DoTyping(); }
  // The selected text onto the primary selection, as the user's selection
  // is in X programs (not a password's).
  void OfferSelection();
  // Paints the text, dots and highlight into the "content" part.
  void PaintText(TObject* Sender, TzrCanvas* Canvas, const TzrRect& ARect);
  // The underline of the word being composed and the selection's highlight
  // (PaintText).
  void PaintComposition(TzrCanvas* Canvas, const TzrRect& ARect, const TzrRect& TextArea);
  void PaintSelection(TzrCanvas* Canvas);

  std::u16string FText;
  bool FNeedChange = false;
  std::u16string FFilterChar;

 private:
  // SetText of a text the box may keep as it is (an edit's result).
  void PutText(std::u16string&& Value);
  // The selection as [Start, End) clamped to the text.
  void SelectionBounds(int& Start, int& End) const;
  // A middle click at X: the primary selection taken as a paste there.
  void PastePrimary(float X);
  // Scrolling and the caret node (zr_text_box_paint.cpp).
  void UpdateFirstVisibleChar();
  void PlaceSceneCaret();
  float CaretHeight() const;
  float VisibleWidth(int From, int To);
  float AlignmentShift(float Room);
  float FittingLineWidth(float Room);
  int FirstFitting(int K, float Room);
  int LastReached(int From, float Room);
  TzrCanvas* MeasureCanvas();

  std::unique_ptr<TzrBrush> FFontFill;
  std::unique_ptr<TzrFont> FFont;
  TzrTextAlign FTextAlign = zrTextAlignNear;
  bool FReadOnly = false;
  int FSelStart = 0;
  int FSelLength = 0;
  int FCaretPosition = 0;
  int FMaxLength = 0;
  int FFirstVisibleChar = 1;
  bool FLMouseSelecting = false;
  bool FMouseSelected = false;  // the drag moved the selection's end
  bool FPassword = false;
  // Gone with the box: the primary selection it offered then gives nothing.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  TzrEditMenu FEditMenu{this, *this, false};
  std::unique_ptr<TzrBrush> FSelectionFill;
  bool FShowCaret = true;
  bool FTypedByHandler = false;
  std::u16string FComposition;
  int FCompositionCursor = 0;
  mutable std::u16string FShownLine;
  uint16_t FLastKey = 0;
  char16_t FLastChar = 0;
};

class TzrTextBox : public TzrCustomTextBox {
 public:
  using TzrCustomTextBox::TzrCustomTextBox;
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
};

class TzrRoundTextBox : public TzrTextBox {
 public:
  using TzrTextBox::TzrTextBox;
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
};

class TzrHudTextBox : public TzrTextBox {
 public:
  using TzrTextBox::TzrTextBox;
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
};

class TzrHudRoundTextBox : public TzrTextBox {
 public:
  using TzrTextBox::TzrTextBox;
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
};
