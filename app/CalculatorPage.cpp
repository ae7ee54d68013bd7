// The gear calculator's page: its handlers copy the boxes' texts into the
// calculation core (GearCalculator.h, GearCalculatorKeys.h) and its texts and
// colours back.

#include "app/GearCalculator.h"
#include "app/GearCalculatorKeys.h"
#include "app/LangCommon.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_brush.h"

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

// The calculator box number (1-19) of a sender, 0 for any other.
int CalcBoxNumber(TObject* sender, TzrCustomTextBox* const (&boxes)[19]) {
  for (int k = 0; k < 19; ++k)
    if (boxes[k] && boxes[k] == sender) return k + 1;
  return 0;
}

}  // namespace

TzrCustomTextBox* TfrmInterface::CalcBox(int number) const {
  if (number == 16) return calcTextBox16 ? calcTextBox16->GetTextBox() : nullptr;
  if (number == 17) return calcTextBox17 ? calcTextBox17->GetTextBox() : nullptr;
  return number >= 1 && number <= 19 ? calcTextBox[number - 1] : nullptr;
}

void TfrmInterface::RecalculateGearCalculator() {
  TGearFields fields;
  for (int n = 1; n <= kGearFieldCount; ++n) fields.Box(n) = CalcBoxText(n);
  const TGearResult result = RecalculateGear(fields);
  if (!result.InputsRead) return;
  // A governor range found is named in the language in force.
  if (result.GovernorRow >= 0) fields.Box(16) = LangText(fields.Box(16));
  for (int n = 1; n <= kGearFieldCount; ++n) SetCalcBoxText(n, fields.Box(n));
  for (int k = 0; k < kBatteryColumns; ++k) {
    TzrCustomTextBox* reach = CalcBox(13 + k);
    if (!reach) continue;
    reach->GetFontFill()->SetColor(ColorText(fields.ReachColor[k]));
    reach->Repaint();
  }
}

void TfrmInterface::SetCalcBoxText(int number, const std::string& text) {
  if (TzrCustomTextBox* box = CalcBox(number))
    box->SetText(UTF8ToUTF16(CalcShownText(number, text)));
}

std::string TfrmInterface::GovernorRangeKey(const std::string& text) const {
  for (const char* key : {"Governor_High", "Governor_Low"}) {
    const TLangPair* pair = FindLangMessage(key);
    if (text == key) return key;
    if (!FLangIni || !pair) continue;
    const std::string base = key;
    if (text == FLangIni->ReadString(LangCommonSection, "chs" + base, pair->Chinese) ||
        text == FLangIni->ReadString(LangCommonSection, "eng" + base, pair->English))
      return key;
  }
  return text;
}

// Only the range's name changes: the other fields keep what the user left
// in them until the page is shown and computed again.
void TfrmInterface::ShowGovernorRange() {
  if (!calcTextBox16) return;
  const std::string shown = UTF16ToUTF8(calcTextBox16->GetTextBox()->GetText());
  const std::string key = GovernorRangeKey(shown);
  if (key == "Governor_High" || key == "Governor_Low")
    calcTextBox16->GetTextBox()->SetText(UTF8ToUTF16(LangText(key)));
}

void TfrmInterface::calcChange(TObject* Sender) {
  // A focused box loses its focus when the window frees it, after some of
  // the boxes this would read are gone.
  if (IsDestroying()) return;
  const int number = CalcBoxNumber(Sender, calcTextBox);
  if (number >= 1 && number <= 9) {
    std::string text = CalcBoxText(number);
    // A text that holds no number the box takes ("2,5" in a whole-number
    // box) is refused: the box gets back the number it held before it was
    // typed into.
    std::string& held = FCalcHeldText[number - 1];
    if (!CalcInputHoldsNumber(number, text) && !held.empty()) text = held;
    held.clear();
    SetCalcBoxText(number, CalcChangeText(number, text));
  }
  RecalculateGearCalculator();
}

void TfrmInterface::calcTextBoxChange(TObject* Sender) {
  auto* combo = dynamic_cast<TzrComboTextBox*>(Sender);
  if (!combo) return;
  combo->SetReadOnly(true);
  const int number = CalcBoxNumber(Sender, calcTextBox);
  SetCalcBoxText(number, BatteryEntryText(combo->GetItemIndex(), CalcBoxText(number)));
  RecalculateGearCalculator();
}

// The entry chosen in a battery box's list; typed voltages are taken only
// under "Other". A box that is no list takes them always.
int TfrmInterface::CalcBatteryEntry(int number) const {
  auto* combo = dynamic_cast<TzrComboTextBox*>(static_cast<TObject*>(CalcBox(number)));
  return combo ? combo->GetItemIndex() : kOtherBatteryEntry;
}

void TfrmInterface::calcTextBoxKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar,
                                       TShiftState Shift) {
  // The box's own commands (Ctrl+C, Ctrl+V, Shift+Insert, Shift+Delete ...)
  // and the modifier keys pressed for them edit nothing here: Shift pressed
  // before Insert keeps the selection the paste replaces. A cut deletes
  // through this handler again, as Backspace.
  const bool cut = Key == zrKeyDelete && (Shift & ssShift);
  if ((Shift & (ssCtrl | ssAlt)) || Key == zrKeyInsert || cut || IsModifierKey(Key)) return;
  const int number = CalcBoxNumber(Sender, calcTextBox);
  if (number < 1 || number > 9) return;
  TzrCustomTextBox* box = CalcBox(number);
  TCalcEdit edit{CalcBoxText(number), box->GetSelStart(), box->GetSelLength()};
  // The user's decimal separator typed is the decimal point of the text.
  const char16_t point = DecimalKey(KeyChar);
  const std::string before = edit.Text;
  if (!CalcBoxKey(number, number >= 7 ? CalcBatteryEntry(number) : -1, edit, Key, point)) return;
  std::string& held = FCalcHeldText[number - 1];
  if (held.empty() && CalcInputHoldsNumber(number, before)) held = before;
  SetCalcBoxText(number, edit.Text);
  const bool atEnd = edit.SelStart >= static_cast<int>(edit.Text.size());
  box->SetSelStart(atEnd ? static_cast<int>(box->GetText().size()) : edit.SelStart);
  box->SetSelLength(edit.SelLength);
  Key = 0;
  KeyChar = 0;
  RecalculateGearCalculator();
}

// A paste is typed as its keys would be; a number copied with blanks around
// it is the number (a blank typed would end the selection it replaces).
void TfrmInterface::calcTextBoxInput(TObject* Sender, const std::u16string& Text) {
  const size_t first = Text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return;
  const std::u16string number = Text.substr(first, Text.find_last_not_of(u' ') + 1 - first);
  for (const char16_t c : number) {
    uint16_t key = c >= u'0' && c <= u'9' ? uint16_t(c) : 0;
    char16_t keyChar = key ? 0 : c;
    calcTextBoxKeyDown(Sender, key, keyChar, 0);
  }
}

void TfrmInterface::test1Click(TObject* Sender) { (void)Sender; }

void TfrmInterface::BindCalculatorHandlers() {
  for (int n = 1; n <= 9; ++n) {
    TzrCustomTextBox* box = calcTextBox[n - 1];
    // Read-only to the box's own typing: the key handler types into it.
    box->SetReadOnly(true);
    box->SetTypedByHandler(true);
    if (n <= 6) box->OnChange = [this](TObject* s) { calcChange(s); };
    if (n >= 7) box->OnChange = [this](TObject* s) { calcTextBoxChange(s); };
    box->OnKillFocus = [this](TObject* s) { calcChange(s); };
    box->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
      calcTextBoxKeyDown(s, k, c, sh);
    };
    box->OnInputText = [this](TObject* s, const std::u16string& t) { calcTextBoxInput(s, t); };
  }
  if (test1) test1->OnClick = [this](TObject* s) { test1Click(s); };
}
