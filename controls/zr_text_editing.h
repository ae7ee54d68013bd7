#pragma once
// What the one-line text box and the memo share: stepping over whole
// characters of UTF-16 text, word starts, and the keys both editors have.
//
// A character outside the Basic Multilingual Plane (an emoji, a rare Chinese
// character) takes two UTF-16 units, a surrogate pair. A caret, a selection
// end or a deletion never lands between the two: every step moves over the
// pair as one character.
//
// The shared keys are Backspace, Delete, Home, End, Left, Right, Insert and
// the Ctrl letters A, C, V, X, Z. Each editor answers them through
// TzrEditKeyTarget; keys of its own (Enter, Up, Down, Page Up, Page Down),
// the character filter and typing stay with the editor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Types.h"

// ---- whole characters

// True when the gap P (0 .. length) lies between the two halves of a pair.
bool zrInsidePair(const std::u16string& Text, int P);
// The gap one character right of P (the length at the end).
int zrNextCharPos(const std::u16string& Text, int P);
// The gap one character left of P (0 at the start).
int zrPriorCharPos(const std::u16string& Text, int P);
// P clamped to the text and moved back before a pair it would split.
int zrCharStart(const std::u16string& Text, int P);
// P clamped to the text and moved past a pair it would split.
int zrCharEnd(const std::u16string& Text, int P);
// Text with each unpaired surrogate replaced by U+FFFD, so that it can be
// handed over as UTF-8.
std::u16string zrWholeCharacters(const std::u16string& Text);

// The first gap from From to To (both between whole characters) where Holds
// is true, found by halving: Holds must stay true from there on (a width that
// grows with the gap, say). To when it holds nowhere before To.
int zrFirstGapWhere(const std::u16string& Text, int From, int To,
                    const std::function<bool(int Gap)>& Holds);

// ---- word starts (only the space separates words)

// The start of the next word right of P; the text end after the last word.
int zrNextWordStart(const std::u16string& Text, int P);
// The start of the word left of P; 0 before the first word.
int zrPriorWordStart(const std::u16string& Text, int P);

// ---- the shared keys

enum TzrCaretMove {
  cmCharLeft,
  cmCharRight,
  cmWordLeft,
  cmWordRight,
  cmLineBegin,
  cmLineEnd,
  cmTextBegin,
  cmTextEnd
};

class TzrEditKeyTarget {
 public:
  virtual ~TzrEditKeyTarget() = default;
  // False when the user may not change the text.
  virtual bool AcceptsEdits() const = 0;
  // Whether a paste reaches the editor: where it takes edits, and where its
  // typing is another's business that takes a paste too.
  virtual bool AcceptsPaste() const { return AcceptsEdits(); }
  // Whether a cut or Delete removes the selection: where the editor takes
  // edits, and where its typing is another's business that deletes too.
  virtual bool AcceptsDelete() const { return AcceptsEdits(); }
  virtual bool HasSelection() const = 0;
  // Deletes the whole character after (Forward) or before the caret; the
  // selection is empty.
  virtual void DeleteCharacter(bool Forward) = 0;
  virtual void MoveCaret(TzrCaretMove Move) = 0;
  virtual void ClearSelection() = 0;
  // The selected text, unpaired surrogates and all.
  virtual std::u16string SelectedText() const = 0;
  // The clipboard's text taken where a paste reaches the editor.
  virtual void TakePaste(std::u16string Text) = 0;
  // The most characters a paste into the editor can keep: a longer text on
  // the clipboard is read no further, and its start goes to TakeLongPaste,
  // which takes it as it stands unless the editor refuses what is too long.
  virtual size_t PasteLimit() const { return std::u16string::npos; }
  virtual void TakeLongPaste(const std::u16string& Start) { TakePaste(Start); }
  // Copies the selected characters (an unpaired surrogate goes as U+FFFD);
  // a cut copies and clears the selection; a paste hands the clipboard's
  // text to TakePaste where AcceptsPaste.
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  virtual void SelectAll() = 0;
  // Whether the selection is the whole text (nothing left to select).
  virtual bool WholeTextSelected() const = 0;
  // An editor with an undo stack: whether it holds an edit, and undoing it.
  virtual bool CanUndo() const { return false; }
  virtual void UndoEdit() {}
  // After a paste from the keyboard.
  virtual void KeyPasted() {}
  // After Backspace or Delete removed a character (or found none).
  virtual void KeyDeleted() {}
};

inline constexpr uint16_t zrKeyBack = 8;
inline constexpr uint16_t zrKeyEnter = 13;
inline constexpr uint16_t zrKeyPageUp = 33;
inline constexpr uint16_t zrKeyPageDown = 34;
inline constexpr uint16_t zrKeyEnd = 35;
inline constexpr uint16_t zrKeyHome = 36;
inline constexpr uint16_t zrKeyLeft = 37;
inline constexpr uint16_t zrKeyUp = 38;
inline constexpr uint16_t zrKeyRight = 39;
inline constexpr uint16_t zrKeyDown = 40;
inline constexpr uint16_t zrKeyInsert = 45;
inline constexpr uint16_t zrKeyDelete = 46;

inline bool zrShiftAlone(TShiftState S) { return (S & (ssShift | ssAlt | ssCtrl)) == ssShift; }
inline bool zrCtrlAlone(TShiftState S) { return (S & (ssShift | ssAlt | ssCtrl)) == ssCtrl; }

// Backspace and Delete (with a selection: Shift alone cuts, as Ctrl+X does,
// so a read-only editor copies; otherwise the selection goes; without one, a
// whole character), Home and End (Ctrl: the whole text), Left and Right
// (Ctrl: word starts), Insert (Ctrl alone copies, Shift alone pastes). Other
// keys do nothing.
void zrEditKey(TzrEditKeyTarget& Target, uint16_t Key, TShiftState Shift);
// The Ctrl letters (the modifiers are Ctrl alone): A selects all, C copies,
// V pastes, X cuts, Z does nothing. A letter handled is cleared from KeyChar.
void zrEditCtrlLetter(TzrEditKeyTarget& Target, char16_t& KeyChar, TShiftState Shift);
// Whether the key is Ctrl+A, which selects the whole text.
inline bool zrSelectAllKey(char16_t KeyChar, TShiftState Shift) {
  return zrCtrlAlone(Shift) && (KeyChar == u'a' || KeyChar == u'A');
}
// ---- the primary selection (X's: what the user selected last, pasted by a
// middle click)

// Offers what the user selected as the primary selection. Selecting all of
// megabytes costs what shows: Selected is asked for the text, each unpaired
// surrogate then U+FFFD, only when another program asks for it, and gives
// what is selected at that moment, as GTK's text views do; nothing once
// Alive (the control's token) is gone. A selection that cannot be handed
// over changes nothing.
void zrOfferPrimary(std::weak_ptr<bool> Alive, std::function<std::u16string()> Selected);
// The primary selection's text for a middle click; empty where the desktop
// turned middle-click paste off (or there is no display).
std::u16string zrMiddleClickText();
// Its first MaxLength characters at most; Whole tells whether that is all.
std::u16string zrMiddleClickText(size_t MaxLength, bool& Whole);

// Home, End, Left and Right: the keys that extend a selection with Shift.
inline bool zrCaretKey(uint16_t Key) {
  return Key >= zrKeyEnd && Key <= zrKeyRight && Key != zrKeyUp;
}
