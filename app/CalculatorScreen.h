#pragma once
// The gear and battery calculator page: the boxes calcTextBox1 .. 19, their
// key handling (GearCalculatorKeys.h) and the outputs recomputed from them
// (GearCalculator.h), and the texts the language file keeps of them. The
// page reaches the window only through TCalculatorHost; the window's
// handlers of its boxes (calcChange, calcTextBoxChange, calcTextBoxKeyDown)
// call it.

#include <cstdint>
#include <string>

#include "platform/vcl/Types.h"

class TComponent;
class TMemIniFile;
class TObject;
class TzrCompoundTextBox;
class TzrCustomTextBox;
struct TCalcEdit;

// What the calculator page needs of the window.
class TCalculatorHost {
 public:
  virtual ~TCalculatorHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force;
  // a plain key of that section, with its default from the key catalogue.
  virtual std::string LangText(const std::string& Base) const = 0;
  virtual std::string ReadCommonText(const std::string& key) const = 0;
  // The language file, null while none is open.
  virtual const TMemIniFile* LanguageFile() const = 0;
};

class TCalculatorScreen {
 public:
  explicit TCalculatorScreen(TCalculatorHost& host);
  TCalculatorScreen(const TCalculatorScreen&) = delete;
  TCalculatorScreen& operator=(const TCalculatorScreen&) = delete;

  // The page's boxes of the main window's form; raises when one is missing
  // or of another class. The input boxes 1-9 are made read-only to their own
  // typing (the key handler types into them) and a paste into them is typed
  // as its keys.
  void FindComponents(const TComponent& form);

  // The boxes whose texts the language file keeps ("cacl1" .. "cacl19");
  // boxes 16 and 17 are compound boxes.
  TzrCustomTextBox* calcTextBox[19] = {};
  TzrCompoundTextBox* calcTextBox16 = nullptr;
  TzrCompoundTextBox* calcTextBox17 = nullptr;
  // The box n (1-19): the inner text box of the compound boxes.
  TzrCustomTextBox* CalcBox(int number) const;
  // Box n's text as the calculation and the language file hold it, with "."
  // where the box shows the user's decimal separator; SetCalcBoxText shows
  // such a text in box n.
  std::string CalcBoxText(int number) const;
  void SetCalcBoxText(int number, const std::string& text);

  // Recomputes every output from the boxes' texts.
  void Recalculate();
  // An input box changed or was left (boxes 1-9): a text that holds no
  // number the box takes gets back the number it held; then Recalculate.
  void InputChange(TObject* Sender);
  // A battery type was chosen in a battery box's list (boxes 7-9).
  void BatteryChange(TObject* Sender);
  // A key in an input box (1-9): the box's text edited as the key types.
  void InputKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar, TShiftState Shift);
  // Text pasted into boxes 1-9 (or from an input method), typed as their
  // keys type it (each digit as its digit key, any other character as
  // itself), with one recalculation after the last.
  void InputText(TObject* Sender, const std::u16string& Text);

  // The boxes' texts from the language file ("cacl" n), on the first run.
  void ShowStoredFields();
  // The governor range's name again in the language in force; the other
  // boxes keep what the user left in them.
  void ShowGovernorRange();
  // What the language file keeps of box n: the governor range by its key,
  // whatever the language shown; for an input box still holding a text it
  // refuses, the number it held.
  std::string StoredText(int number) const;
  // The language key ("Governor_High", "Governor_Low") of a governor range
  // named in either language or by its key; any other text as it is.
  std::string GovernorRangeKey(const std::string& text) const;

 private:
  // The entry chosen in a battery box's list.
  int BatteryEntry(int number) const;
  // Input box number's text and selection, as its keys edit them.
  TCalcEdit BoxEdit(int number) const;
  bool TypeKey(int number, TCalcEdit& edit, uint16_t Key, char16_t KeyChar);
  // The edited text shown in box number with its selection.
  void ShowEdit(int number, const TCalcEdit& edit);

  TCalculatorHost& FHost;
  // The number each input box (1-9) held before it was typed into, until it
  // is left: a text that holds none then is put back to it.
  std::string FHeldText[9];
};
