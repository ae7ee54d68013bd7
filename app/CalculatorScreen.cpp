// The gear calculator's page: its handlers copy the boxes' texts into the
// calculation core (GearCalculator.h, GearCalculatorKeys.h) and its texts and
// colours back.

#include "app/CalculatorScreen.h"

#include <cstdio>

#include "app/GearCalculator.h"
#include "app/GearCalculatorKeys.h"
#include "controls/SceneForms.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_text_box.h"
#include "lang/LangCommon.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_brush.h"
#include "scene/zr_strings.h"

namespace {

std::string ColorText(uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%08X", argb);
  return text;
}

// A typed character as the calculation reads it: the user's decimal
// separator is its ".".
char16_t DecimalKey(char16_t KeyChar) {
  const std::u16string decimal = UTF8ToUTF16(UserDecimalSeparator());
  return decimal.size() == 1 && KeyChar == decimal[0] ? u'.' : KeyChar;
}

// Shift, Ctrl or Alt pressed alone.
bool IsModifierKey(uint16_t Key) { return Key >= 16 && Key <= 18; }

// The most characters an input box takes from a paste: a number up to
// 300000 or a voltage, with room for a few blanks and decimals. A longer
// paste is read no further and refused whole.
constexpr int kInputBoxPasteLength = 24;

// The calculator box number (1-19) of a sender, 0 for any other.
int CalcBoxNumber(TObject* sender, TzrCustomTextBox* const (&boxes)[19]) {
  for (int k = 0; k < 19; ++k)
    if (boxes[k] && boxes[k] == sender) return k + 1;
  return 0;
}

}  // namespace

TCalculatorScreen::TCalculatorScreen(TCalculatorHost& host) : FHost(host) {}

void TCalculatorScreen::FindComponents(const TComponent& form) {
  for (int k = 0; k < 19; ++k)
    if (k + 1 != 16 && k + 1 != 17)
      FindSceneComponent(&form, "calcTextBox" + std::to_string(k + 1), calcTextBox[k]);
  FindSceneComponent(&form, "calcTextBox16", calcTextBox16);
  FindSceneComponent(&form, "calcTextBox17", calcTextBox17);
  for (int n = 1; n <= 9; ++n) {
    TzrCustomTextBox* box = calcTextBox[n - 1];
    box->SetReadOnly(true);
    box->SetTypedByHandler(true);
    box->SetMaxLength(kInputBoxPasteLength);
    box->OnInputText = [this](TObject* s, const std::u16string& t) { InputText(s, t); };
  }
}

TzrCustomTextBox* TCalculatorScreen::CalcBox(int number) const {
  if (number == 16) return calcTextBox16 ? calcTextBox16->GetTextBox() : nullptr;
  if (number == 17) return calcTextBox17 ? calcTextBox17->GetTextBox() : nullptr;
  return number >= 1 && number <= 19 ? calcTextBox[number - 1] : nullptr;
}

// The text as the calculation and the language file hold it: with "." where
// the box shows the user's decimal separator.
std::string TCalculatorScreen::CalcBoxText(int number) const {
  if (number == 16) return UTF16ToUTF8(calcTextBox16->GetTextBox()->GetText());
  if (number == 17) return CalcFieldText(17, UTF16ToUTF8(calcTextBox17->GetTextBox()->GetText()));
  const TzrCustomTextBox* box = number >= 1 && number <= 19 ? calcTextBox[number - 1] : nullptr;
  return box ? CalcFieldText(number, UTF16ToUTF8(box->GetText())) : std::string();
}

void TCalculatorScreen::SetCalcBoxText(int number, const std::string& text) {
  if (TzrCustomTextBox* box = CalcBox(number))
    box->SetText(UTF8ToUTF16(CalcShownText(number, text)));
}

void TCalculatorScreen::Recalculate() {
  TGearFields fields;
  for (int n = 1; n <= kGearFieldCount; ++n) fields.Box(n) = CalcBoxText(n);
  const TGearResult result = RecalculateGear(fields);
  if (!result.InputsRead) return;
  // A governor range found is named in the language in force.
  if (result.GovernorRow >= 0) fields.Box(16) = FHost.LangText(fields.Box(16));
  for (int n = 1; n <= kGearFieldCount; ++n) SetCalcBoxText(n, fields.Box(n));
  for (int k = 0; k < kBatteryColumns; ++k) {
    TzrCustomTextBox* reach = CalcBox(13 + k);
    if (!reach) continue;
    reach->GetFontFill()->SetColor(ColorText(fields.ReachColor[k]));
    reach->Repaint();
  }
}

void TCalculatorScreen::InputChange(TObject* Sender) {
  const int number = CalcBoxNumber(Sender, calcTextBox);
  if (number >= 1 && number <= 9) {
    std::string text = CalcBoxText(number);
    // A text that holds no number the box takes ("2,5" in a whole-number
    // box) is refused: the box gets back the number it held before it was
    // typed into.
    std::string& held = FHeldText[number - 1];
    if (!CalcInputHoldsNumber(number, text) && !held.empty()) text = held;
    held.clear();
    SetCalcBoxText(number, CalcChangeText(number, text));
  }
  Recalculate();
}

void TCalculatorScreen::BatteryChange(TObject* Sender) {
  auto* combo = dynamic_cast<TzrComboTextBox*>(Sender);
  if (!combo) return;
  combo->SetReadOnly(true);
  const int number = CalcBoxNumber(Sender, calcTextBox);
  SetCalcBoxText(number, BatteryEntryText(combo->GetItemIndex(), CalcBoxText(number)));
  Recalculate();
}

// Typed voltages are taken only under "Other"; a box that is no list takes
// them always.
int TCalculatorScreen::BatteryEntry(int number) const {
  auto* combo = dynamic_cast<TzrComboTextBox*>(static_cast<TObject*>(CalcBox(number)));
  return combo ? combo->GetItemIndex() : kOtherBatteryEntry;
}

void TCalculatorScreen::InputKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar,
                                     TShiftState Shift) {
  // The box's own commands (Ctrl+C, Ctrl+V, Shift+Insert, Shift+Delete ...)
  // and the modifier keys pressed for them edit nothing here: Shift pressed
  // before Insert keeps the selection the paste replaces. A cut deletes
  // through this handler again, as Backspace.
  const bool cut = Key == zrKeyDelete && (Shift & ssShift);
  if ((Shift & (ssCtrl | ssAlt)) || Key == zrKeyInsert || cut || IsModifierKey(Key)) return;
  const int number = CalcBoxNumber(Sender, calcTextBox);
  if (number < 1 || number > 9) return;
  TCalcEdit edit = BoxEdit(number);
  if (!TypeKey(number, edit, Key, KeyChar)) return;
  ShowEdit(number, edit);
  Key = 0;
  KeyChar = 0;
  Recalculate();
}

// A paste is typed as its keys would be; a number copied with blanks around
// it is the number (a blank typed would end the selection it replaces). The
// keys edit the box's text in turn; the box shows the outcome and the
// outputs are worked out once, as after the last key.
void TCalculatorScreen::InputText(TObject* Sender, const std::u16string& Text) {
  const int number = CalcBoxNumber(Sender, calcTextBox);
  if (number < 1 || number > 9) return;
  const size_t first = Text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return;
  const std::u16string keys = Text.substr(first, Text.find_last_not_of(u' ') + 1 - first);
  TCalcEdit edit = BoxEdit(number);
  bool typed = false;
  for (const char16_t c : keys) {
    const bool digit = c >= u'0' && c <= u'9';
    typed = TypeKey(number, edit, digit ? uint16_t(c) : 0, digit ? 0 : c) || typed;
  }
  if (!typed) return;
  ShowEdit(number, edit);
  Recalculate();
}

TCalcEdit TCalculatorScreen::BoxEdit(int number) const {
  const TzrCustomTextBox* box = CalcBox(number);
  return {CalcBoxText(number), box->GetSelStart(), box->GetSelLength()};
}

// Key (or the typed KeyChar when Key is 0) edits the text of input box
// number; false when the box takes no such key. A caret left at the end
// stays at the end of the text the box shows.
bool TCalculatorScreen::TypeKey(int number, TCalcEdit& edit, uint16_t Key, char16_t KeyChar) {
  // A digit of another script typed is that digit's key.
  if (const char16_t digit = AsciiDigitOf(KeyChar); Key == 0 && digit != KeyChar) {
    Key = digit;
    KeyChar = 0;
  }
  // The user's decimal separator typed is the decimal point of the text.
  const char16_t point = DecimalKey(KeyChar);
  const std::string before = edit.Text;
  if (!CalcBoxKey(number, number >= 7 ? BatteryEntry(number) : -1, edit, Key, point)) return false;
  std::string& held = FHeldText[number - 1];
  if (held.empty() && CalcInputHoldsNumber(number, before)) held = before;
  if (edit.SelStart >= static_cast<int>(edit.Text.size()))
    edit.SelStart = static_cast<int>(UTF8ToUTF16(CalcShownText(number, edit.Text)).size());
  return true;
}

void TCalculatorScreen::ShowEdit(int number, const TCalcEdit& edit) {
  TzrCustomTextBox* box = CalcBox(number);
  SetCalcBoxText(number, edit.Text);
  box->SetSelStart(edit.SelStart);
  box->SetSelLength(edit.SelLength);
}

void TCalculatorScreen::ShowStoredFields() {
  for (int k = 1; k <= 19; ++k) {
    const std::u16string text =
        UTF8ToUTF16(CalcShownText(k, FHost.ReadCommonText("cacl" + std::to_string(k))));
    if (k == 16)
      calcTextBox16->SetText(text);
    else if (k == 17)
      calcTextBox17->SetText(text);
    else
      calcTextBox[k - 1]->SetText(text);
  }
  // The battery lists name cell voltages: numbers on screen.
  for (int k = 7; k <= 9; ++k) {
    auto* list = dynamic_cast<TzrComboTextBox*>(static_cast<TObject*>(calcTextBox[k - 1]));
    TzrWideStrings* entries = list ? list->GetItems() : nullptr;
    for (int i = 0; entries && i < entries->GetCount(); ++i)
      entries->Put(i, UTF8ToUTF16(ToUserNumbersAmongWords(UTF16ToUTF8(entries->Get(i)))));
  }
}

void TCalculatorScreen::ShowGovernorRange() {
  if (!calcTextBox16) return;
  const std::string shown = UTF16ToUTF8(calcTextBox16->GetTextBox()->GetText());
  const std::string key = GovernorRangeKey(shown);
  if (key == "Governor_High" || key == "Governor_Low")
    calcTextBox16->GetTextBox()->SetText(UTF8ToUTF16(FHost.LangText(key)));
}

std::string TCalculatorScreen::StoredText(int number) const {
  std::string text = number == 16 ? GovernorRangeKey(CalcBoxText(number)) : CalcBoxText(number);
  const bool input = number >= 1 && number <= 9;
  if (input && !CalcInputHoldsNumber(number, text) && !FHeldText[number - 1].empty())
    text = FHeldText[number - 1];
  return text;
}

std::string TCalculatorScreen::GovernorRangeKey(const std::string& text) const {
  const TMemIniFile* langIni = FHost.LanguageFile();
  for (const char* key : {"Governor_High", "Governor_Low"}) {
    const TLangPair* pair = FindLangMessage(key);
    if (text == key) return key;
    if (!langIni || !pair) continue;
    const std::string base = key;
    if (text == LangFileText(langIni, true, base, pair->Chinese) ||
        text == LangFileText(langIni, false, base, pair->English))
      return key;
  }
  return text;
}
