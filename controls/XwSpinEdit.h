#pragma once
// A number field with step buttons at its side. The value is kept as the
// edit's text, parsed and formatted by ValueType, held inside optional
// limits, and stepped by Increment from the buttons, the up and down arrow
// keys and the mouse wheel; OnChange fires only when the value changed.

#include <cmath>
#include <functional>
#include <memory>

#include "controls/XwExMask.h"
#include "controls/XwSpinButton.h"
#include "platform/rtl/StringList.h"

// The unit's name qualifies the value type, since the object streams have a
// TValueType of their own.
namespace XwSpin {
enum TValueType { vtInteger, vtFloat, vtHex, vtString };
}
using XwSpin::vtFloat;
using XwSpin::vtHex;
using XwSpin::vtInteger;
using XwSpin::vtString;
enum TXwCheckOption { coCheckOnChange, coCheckOnExit, coCropBeyondLimit };
using TXwCheckOptions = uint8_t;
constexpr TXwCheckOptions CheckOptionBit(TXwCheckOption o) { return TXwCheckOptions(1u << o); }
constexpr TXwCheckOptions AllCheckOptions = 0x7;
enum TSpinButtonKind { bkStandard, bkDiagonal, bkClassic };

// The private message an up-down button posts to its edit; WParam 1 for the
// next (up) button, 0 for the previous.
constexpr unsigned CM_XW_UPDOWNCLICK = 0x8486;
// The width of the up-down button: the vertical scroll bar's, at most 15.
int UpDownWidth();

enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// The plain up-down button of bkStandard: a vertical pair of arrows over a
// position from -1 to 1 that rests at 0. A press moves the position one
// step; the thumb-position notification that follows turns a position above
// 0 into a click of the next (up) button and one below 0 into a click of the
// previous button, and puts the position back to 0. Its width stays the
// up-down width.
class TXwUpDown : public TXwSpinButton {
 public:
  explicit TXwUpDown(TComponent* AOwner);
  ~TXwUpDown() override;
  std::string ClassName() const override { return "TXwUpDown"; }

  int GetMin() const { return -1; }
  int GetMax() const { return 1; }
  int GetPosition() const { return FPosition; }
  // The thumb-position notification with the position the control moved to
  // (kept within -1 ... 1); ignored while one is being handled.
  void ThumbPosition(int Position);
  void SetBounds(int left, int top, int width, int height) override;

  TUDClickEvent OnClick;

 private:
  int FPosition = 0;
  bool FScrolling = false;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The values of a vtString field; streamed as a list of strings.
class TXwSpinItems : public TStringList {
 public:
  void DefineProperties(TFiler* Filer) override;
};

class TXwCustomSpinEdit : public TXwExCustomMaskEdit {
 public:
  explicit TXwCustomSpinEdit(TComponent* AOwner);
  ~TXwCustomSpinEdit() override;
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
  std::string ClassName() const override { return "TXwCustomSpinEdit"; }

  // The value the text holds; GetValue answers MinValue (rounded for the
  // whole-number types) when the text holds none.
  virtual long double GetValue() = 0;
  virtual void SetValue(long double value) = 0;
  // The number the text holds, as the user typed or pasted it with the
  // locale's separators (UserNumbers.h); false, value untouched, when the
  // text holds none: a whole-number field takes no separator, and digit
  // groups are read only where the field writes them.
  virtual bool TryGetValue(long double& value) = 0;
  int64_t GetAsInteger() { return int64_t(std::trunc(GetValue())); }
  void SetAsInteger(int64_t value) { SetValue(static_cast<long double>(value)); }

  XwSpin::TValueType GetValueType() const { return FValueType; }
  virtual void SetValueType(XwSpin::TValueType value);
  long double GetMinValue() const { return FMinValue; }
  void SetMinValue(long double value);
  long double GetMaxValue() const { return FMaxValue; }
  void SetMaxValue(long double value);
  bool GetCheckMinValue() const { return FCheckMinValue; }
  void SetCheckMinValue(bool value);
  bool GetCheckMaxValue() const { return FCheckMaxValue; }
  void SetCheckMaxValue(bool value);
  TXwCheckOptions GetCheckOptions() const { return FCheckOptions; }
  void SetCheckOptions(TXwCheckOptions value) { FCheckOptions = value; }
  long double GetIncrement() const { return FIncrement; }
  void SetIncrement(long double value) { FIncrement = value; }
  int GetDecimal() const { return FDecimal; }
  void SetDecimal(int value);
  const std::string& GetDisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& value);
  bool GetThousands() const { return FThousands; }
  void SetThousands(bool value);
  bool GetArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool value);
  bool GetEditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool value) { FEditorEnabled = value; }
  bool GetShowButton() const { return FShowButton; }
  void SetShowButton(bool value);
  TSpinButtonKind GetButtonKind() const { return FButtonKind; }
  void SetButtonKind(TSpinButtonKind value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TStrings* GetItems() { return FItems.get(); }
  void SetItems(TStrings* value);
  // Whether the edit reads right to left (its widget's text direction, else
  // the default one): the button then sits at the left and the text leaves
  // room for it there.
  bool UseRightToLeftReading();

  // The value inside the limits that are checked.
  long double ClampValue(long double x) const;
  // ClampValue of x; with raise set, a value outside a checked limit raises
  // ERangeError "Value must be between <min> and <max>".
  long double CheckRange(long double x, bool raise) const;

  // The step button, the window that holds it, or the up-down, whichever
  // the button kind made (nullptr otherwise).
  TXwSpinButton* Button() const { return FButton; }
  TWinControl* ButtonWindow() const { return FBtnWindow; }
  TXwUpDown* UpDown() const { return FUpDown; }
  // The edit's text area: its right (or left) margin leaves room for the button.
  TRect EditRect() const { return FEditRect; }

  virtual void UpClick(TObject* Sender);
  virtual void DownClick(TObject* Sender);

  TNotifyEvent OnTopClick;
  TNotifyEvent OnBottomClick;

  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(TMessage& message) override;

 protected:
  virtual void ReformatText();
  virtual std::string DefaultDisplayFormat() const { return ",0.##"; }
  // What typing may enter: "+", "-" and the digits; in a real field the
  // locale's decimal separator and "." while the text beside the selection
  // (what stays once the key replaces it) holds no separator, and "E" and
  // "e" while it holds no exponent; in a hex field the hex
  // letters. Control characters always; with EditorEnabled off nothing but
  // them, backspace excepted. Anything else beeps and types nothing.
  virtual bool IsValidChar(char16_t c);
  // The same for a text that holds a decimal separator (separated) or an
  // exponent mark already, or not.
  bool AcceptsChar(char16_t c, bool separated, bool exponent) const;
  std::u16string AcceptedChars(bool separated, bool exponent) const;
  void Change() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  // Pasted or dropped text keeps what typing would keep: without the blanks
  // at its ends, each character taken as a key typed in its place would be
  // beside the text that stays ("." as the decimal separator, a second
  // separator or exponent left out), the characters typing refuses left out
  // with the error beep. Nothing changes when nothing is left.
  bool AcceptText(std::u16string& text, const std::u16string& staying) override;
  bool DoMouseWheel(TShiftState shift, int delta) override;
  void FocusSet(intptr_t previous) override;
  void FocusKilled(intptr_t next) override;
  void EnabledChanged() override;
  void FontChanged() override;
  void BoundsChanged() override;
  GtkWidget* CreateWidget() override;

  void RecreateButton();
  void ResizeButton();
  void SetEditRect();
  void ApplyEditRect(GtkWidget* entry);
  // The reading order changed: the button moves and the text follows.
  void ReadingOrderChanged();
  static void OnDirectionChanged(GtkWidget* holder, int previous, void* self);
  int MinHeight();
  // Whether the text holds the decimal separator, and where (-1: not).
  int SeparatorPos() const;
  // The text without the digit-group marks the field wrote itself.
  std::string WithoutOwnGroupMarks(const std::string& text) const;
  // The text as a number: plain, or where the field shows digit groups with
  // its own group marks left out, or with groups at their places.
  bool ReadFloat(const std::string& text, double& value) const;
  bool ReadWhole(const std::string& text, int64_t& value) const;
  // The value the text holds, else the one the field held when it took the
  // focus: a text that holds no number is refused when the field is left.
  long double HeldValue();
  // Whether the decimal separator stands in the text at position pos.
  bool DecimalSeparatorAt(const std::u16string& text, int pos) const;
  bool IsCheckMinValueStored() const;
  bool IsCheckMaxValueStored() const;
  bool IsIncrementStored() const { return FIncrement != 1; }
  bool IsDisplayFormatStored() const { return FDisplayFormat != DefaultDisplayFormat(); }

  XwSpin::TValueType FValueType = vtInteger;
  long double FMinValue = 0, FMaxValue = 0;
  bool FCheckMinValue = false, FCheckMaxValue = false;
  TXwCheckOptions FCheckOptions = AllCheckOptions;
  long double FIncrement = 1;
  int FDecimal = 2;
  std::string FDisplayFormat;
  bool FThousands = false;
  // The text SetValue last wrote, whose digit groups are the field's own.
  std::string FShownText;
  bool FArrowKeys = true;
  bool FEditorEnabled = true;
  bool FShowButton = true;
  TSpinButtonKind FButtonKind = bkDiagonal;
  TAlignment FAlignment = taLeftJustify;
  std::unique_ptr<TXwSpinItems> FItems;

  long double FOldValue = 0;
  long double FFocusValue = 0;
  bool FChanging = false;
  bool FIsNegative = false;
  bool FFocused = false;
  // The key down was the numeric pad's decimal key, whose character follows.
  bool FDecimalKey = false;
  bool FLCheckMinValue = true, FLCheckMaxValue = true;
  TXwSpinButton* FButton = nullptr;
  TWinControl* FBtnWindow = nullptr;
  TXwUpDown* FUpDown = nullptr;
  TRect FEditRect{};
  bool FDestroying = false;
};

class TXwSpinEdit : public TXwCustomSpinEdit {
 public:
  explicit TXwSpinEdit(TComponent* AOwner);
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
  std::string ClassName() const override { return "TXwSpinEdit"; }

  long double GetValue() override;
  void SetValue(long double value) override;
  bool TryGetValue(long double& value) override;
};

// Registers the spin edit and spin button for form streams.
void RegisterXwSpinClasses();
