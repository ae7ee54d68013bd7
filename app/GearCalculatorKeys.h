#pragma once
// Typing in the gear calculator's boxes. The boxes are read-only for ordinary
// typing; their key handler edits the text itself through these functions, so
// boxes 1-6 only ever hold whole numbers up to 300000 and the battery boxes a
// voltage followed by "V".

#include <cstdint>
#include <string>

// A box's text and selection; with nothing selected SelStart is the caret.
struct TCalcEdit {
  std::string Text;
  int SelStart = 0;
  int SelLength = 0;
};

constexpr uint16_t kCalcKeyBack = 8;
constexpr uint16_t kCalcKeyEnd = 35;
constexpr uint16_t kCalcKeyHome = 36;
constexpr uint16_t kCalcKeyLeft = 37;
constexpr uint16_t kCalcKeyRight = 39;

// Boxes 1-6: a digit key (48-57, or 96-105 on the numeric pad) replaces the
// selection or goes in at the caret, and replaces a text "0" whole (the empty
// text shows as "0", so the digit typed next stands alone); backspace deletes
// the selection, or without one the last character. After any key an empty
// text becomes "0", a number above 300000 "300000", and leading zeros go. The
// caret follows the typed digit, stays at the start of a deleted selection,
// and otherwise stays where it was (held within the text). A text that is not
// a number (from an edited language file) is edited but not rewritten.
// The key characters ".", ",", "-" and "+" go in at the caret like a digit:
// a whole number takes no separator nor sign, and dropping one would make
// "2,5" read 25 and "-1" read 1; the text then holds no number until it is
// mended (CalcInputHoldsNumber).
TCalcEdit CalcDigitBoxKey(const TCalcEdit& edit, uint16_t key, char16_t keyChar = 0);

// Battery boxes 7-9 while "Other" is chosen: the text without its "V" is
// edited (a text "Other" counts as "0"): digits as above (a digit typed into
// "0" stands alone), the key character "." appends a point when there is
// none, ",", "-" and "+" go in at the caret, backspace as above. An empty text becomes
// "0"; unless the key character was "." the text is rewritten as its number
// ("05" gives "5", "3." gives "3"); then "V" follows and the caret goes to the
// end. The texts here are the invariant ones: the page makes the user's
// decimal separator "." (CalcFieldText).
TCalcEdit CalcVoltageBoxKey(const TCalcEdit& edit, uint16_t key, char16_t keyChar);

// The entry of a battery box's list that lets the user type a voltage.
constexpr int kOtherBatteryEntry = 4;

// calcTextBoxKeyDown for box n (1-9) whose list shows entry `entry` (battery
// boxes only): boxes 1-6 always, the battery boxes while "Other" is chosen.
// Left, Right, Home and End move the caret (a voltage's caret stays in front
// of its "V"); digit keys, backspace and the key characters ".", ",", "-" and
// "+" edit as above. False, with the text and the selection unchanged, for
// any other key (a letter typed or pasted) and where the box takes no typing.
bool CalcBoxKey(int box, int entry, TCalcEdit& edit, uint16_t key, char16_t keyChar);

// Whether the text of box n (1-9) holds a number the box takes: a whole
// number in boxes 1-6, a voltage ("3.7V", "3.V", or "3.7" without its unit;
// no sign) in 7-9.
bool CalcInputHoldsNumber(int box, const std::string& text);
