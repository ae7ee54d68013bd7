// Key editing of the gear calculator's boxes.

#include "app/GearCalculatorKeys.h"

#include <algorithm>

#include "app/GearCalculator.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/UserNumbers.h"

namespace {

// The digit a key code stands for, or -1.
int KeyDigit(uint16_t key) {
  if (key >= 48 && key <= 57) return key - 48;
  if (key >= 96 && key <= 105) return key - 96;
  return -1;
}

// The selection held within the text.
void ClampSelection(TCalcEdit& edit) {
  const int size = static_cast<int>(edit.Text.size());
  edit.SelStart = std::clamp(edit.SelStart, 0, size);
  edit.SelLength = std::clamp(edit.SelLength, 0, size - edit.SelStart);
}

// The character typed at the caret in place of the selection.
void InsertAtCaret(TCalcEdit& edit, char c) {
  ClampSelection(edit);
  edit.Text.replace(edit.SelStart, edit.SelLength, 1, c);
  edit.SelStart += 1;
  edit.SelLength = 0;
}

// Separators and signs: a box that takes none shows them as typed rather
// than drop them, which would join "2,5" into 25 or "-1" into 1.
bool IsNumberMark(char16_t c) { return c == u'.' || c == u',' || c == u'-' || c == u'+'; }

// A digit key or backspace applied to the text; the caret where it ends up.
void ApplyEditKey(TCalcEdit& edit, uint16_t key) {
  ClampSelection(edit);
  const int digit = KeyDigit(key);
  if (digit >= 0) {
    // "0" stands for the empty text: the digit takes its place, wherever
    // the caret is.
    if (edit.Text == "0") edit.SelStart = 0, edit.SelLength = 1;
    edit.Text.replace(edit.SelStart, edit.SelLength, 1, static_cast<char>('0' + digit));
    edit.SelStart += 1;
  } else if (key == kCalcKeyBack) {
    if (edit.SelLength > 0)
      edit.Text.erase(edit.SelStart, edit.SelLength);
    else if (!edit.Text.empty())
      edit.Text.pop_back();
  }
  edit.SelLength = 0;
}

// A digit text as the whole number it holds, at most 300000.
std::string WholeNumberText(const std::string& digits) {
  int64_t value = 0;
  if (!TryUserStrToInt(digits, value) || value > kCalcMaxValue) return IntToStr(kCalcMaxValue);
  return IntToStr(value);
}

// Left, Right, Home and End move the caret within the first `end`
// characters (a selection collapses to its start or end); false, with the
// edit unchanged, for any other key.
bool MoveCaret(TCalcEdit& edit, uint16_t key, int end) {
  ClampSelection(edit);
  const int from = edit.SelStart, to = edit.SelStart + edit.SelLength;
  int caret = 0;
  switch (key) {
    case kCalcKeyLeft:
      caret = edit.SelLength > 0 ? from : from - 1;
      break;
    case kCalcKeyRight:
      caret = edit.SelLength > 0 ? to : to + 1;
      break;
    case kCalcKeyHome:
      caret = 0;
      break;
    case kCalcKeyEnd:
      caret = end;
      break;
    default:
      return false;
  }
  edit.SelStart = std::clamp(caret, 0, end);
  edit.SelLength = 0;
  return true;
}

}  // namespace

TCalcEdit CalcDigitBoxKey(const TCalcEdit& edit, uint16_t key, char16_t keyChar) {
  TCalcEdit out = edit;
  if (IsNumberMark(keyChar))
    InsertAtCaret(out, char(keyChar));
  else
    ApplyEditKey(out, key);
  if (out.Text.empty()) out.Text = "0";
  if (IsUserDigitText(out.Text)) out.Text = WholeNumberText(out.Text);
  ClampSelection(out);
  return out;
}

TCalcEdit CalcVoltageBoxKey(const TCalcEdit& edit, uint16_t key, char16_t keyChar) {
  TCalcEdit out = edit;
  if (out.Text == "Other")
    out.Text = "0";
  else if (out.Text.find('V') != std::string::npos)
    out.Text.pop_back();
  if (keyChar != u'.' && IsNumberMark(keyChar))
    InsertAtCaret(out, char(keyChar));
  else
    ApplyEditKey(out, key);
  if (keyChar == u'.' && out.Text.find('.') == std::string::npos) out.Text += '.';
  if (out.Text.empty()) out.Text = "0";
  double value = 0;
  if (keyChar != u'.' && TryStrToFloat(out.Text, value)) out.Text = FloatToStr(value);
  out.Text += 'V';
  out.SelStart = static_cast<int>(out.Text.size());
  out.SelLength = 0;
  return out;
}

bool CalcBoxKey(int box, int entry, TCalcEdit& edit, uint16_t key, char16_t keyChar) {
  const bool digits = box >= 1 && box <= 6;
  if (!digits && (box < 7 || box > 9 || entry != kOtherBatteryEntry)) return false;
  // The caret keys stay in front of a voltage's unit.
  const int size = static_cast<int>(edit.Text.size());
  const bool unit = !digits && !edit.Text.empty() && edit.Text.back() == 'V';
  if (MoveCaret(edit, key, unit ? size - 1 : size)) return true;
  // A key that types nothing the box takes (a letter) leaves the text and
  // the selection as they were.
  if (KeyDigit(key) < 0 && key != kCalcKeyBack && !IsNumberMark(keyChar)) return false;
  edit = digits ? CalcDigitBoxKey(edit, key, keyChar) : CalcVoltageBoxKey(edit, key, keyChar);
  return true;
}

bool CalcInputHoldsNumber(int box, const std::string& text) {
  if (box >= 1 && box <= 6) return IsUserDigitText(text);
  if (box < 7 || box > 9) return false;
  const bool unit = !text.empty() && (text.back() == 'V' || text.back() == 'v');
  const std::string number = unit ? text.substr(0, text.size() - 1) : text;
  const size_t point = number.find('.');
  const std::string whole = number.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
  return IsUserDigitText(whole) && (fraction.empty() || IsUserDigitText(fraction));
}
