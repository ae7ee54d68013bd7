/*
 * Turns the text of a GTK entry into a bounded value that can be typed or stepped, and writes it
 * back formatted. The text itself holds the value: TXwSpinEdit reads it in TryGetValue and writes
 * it in SetValue, and TXwCustomSpinEdit builds stepping, limits, key filtering and focus handling
 * on these two. Buttons, arrow keys and wheel all end in UpClick or DownClick, which set FChanging
 * so that Change reports a step once, after the text is final. Layout runs from ResizeButton to
 * SetEditRect to ApplyEditRect, in that order, because the text area depends on the button's
 * width.
 */
#include "controls/XwSpinEdit.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/XwUtils.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Freeing.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/DialogControls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TextFit.h"
#include "scene/zr_stream.h"

// Comes out as 15, the smaller of the two widths. The up-down, the button's host and the text area
// all use it, so they stay in step.
int UpDownWidth() {
  const int scrollBarWidth = 17;
  return std::min(scrollBarWidth, 15);
}

// ---------------- TXwUpDown ----------------

TXwUpDown::TXwUpDown(TComponent* AOwner) : TXwSpinButton(AOwner) {
  SetButtonStyle(sbsClassic);
  FWidth = UpDownWidth();
  // FPosition is back at 0 between clicks, so the two halves ask for position 1 and -1.
  OnTopClick = [this](TObject*) { ThumbPosition(FPosition + 1); };
  OnBottomClick = [this](TObject*) { ThumbPosition(FPosition - 1); };
}

// Clearing the shared flag tells a ThumbPosition call that is still running that its object is
// gone.
TXwUpDown::~TXwUpDown() {
  OnClick = nullptr;
  *FAlive = false;
}

// Treats the position as a pulse and not as a stored value: a click on top moves it from 0 to 1,
// reports btNext and puts it back to 0. A position that the limits clamp to 0 reports nothing.
void TXwUpDown::ThumbPosition(int Position) {
  // A click raised from inside the handler is dropped, so the handler is not entered twice.
  if (FScrolling) return;
  FPosition = std::clamp(Position, GetMin(), GetMax());
  if (FPosition == 0) return;
  const TUDBtnType button = FPosition > 0 ? btNext : btPrev;
  // This local share keeps the flag readable after the control has been freed; no member may be
  // touched until it has been checked.
  const std::shared_ptr<bool> alive = FAlive;
  FScrolling = true;
  try {
    // A copy: the handler may free the control, and its own event with it.
    if (const TUDClickEvent handler = OnClick) handler(this, button);
  } catch (...) {
    if (*alive) FScrolling = false, FPosition = 0;
    throw;
  }
  if (!*alive) return;
  FScrolling = false;
  FPosition = 0;
}

void TXwUpDown::SetBounds(int left, int top, int width, int height) {
  (void)width;
  // The width asked for is ignored: an up-down is as wide as UpDownWidth says.
  TXwSpinButton::SetBounds(left, top, UpDownWidth(), height);
}

// ---------------- TXwSpinItems ----------------

void TXwSpinItems::DefineProperties(TFiler* Filer) {
  auto read = [this](TReader* Reader) {
    Reader->ReadListBegin();
    // Ends the bracket also when a damaged stream stops the read.
    struct TBracket {
      TStrings* List;
      ~TBracket() { List->EndUpdate(); }
    };
    // Holds back the list's change notices until the whole list is in; the bracket ends the update
    // on every way out.
    BeginUpdate();
    TBracket bracket{this};
    Clear();
    while (!Reader->EndOfList()) Add(UTF16ToUTF8(Reader->ReadWideString()));
    Reader->ReadListEnd();
  };
  auto write = [this](TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < Count(); ++i) Writer->WriteWideString(UTF8ToUTF16(Get(i)));
    Writer->WriteListEnd();
  };
  // An empty list is not written at all. The items are held as UTF-8 and streamed as UTF-16, so
  // both directions convert.
  Filer->DefineProperty("Strings", read, write, Count() > 0);
}

// ---------------- TXwCustomSpinEdit ----------------

namespace {

const TEnumInfo& ValueTypeInfo() {
  static const TEnumInfo info("TValueType", {"vtInteger", "vtFloat", "vtHex", "vtString"});
  return info;
}
const TEnumInfo& CheckOptionInfo() {
  static const TEnumInfo info("TXwCheckOption",
                              {"coCheckOnChange", "coCheckOnExit", "coCropBeyondLimit"});
  return info;
}
const TEnumInfo& ButtonKindInfo() {
  static const TEnumInfo info("TSpinButtonKind", {"bkStandard", "bkDiagonal", "bkClassic"});
  return info;
}
// The room a 3-D border takes on each side of the edit.
constexpr int BorderWidth = 2;

std::u16string Wide(const std::string& s) { return UTF8ToUTF16(s); }

}  // namespace

const TClassInfo* TXwCustomSpinEdit::Class() {
  using T = TXwCustomSpinEdit;
  // The check flags, the increment and the display format have a Stored test in place of a fixed
  // default. The Value property is declared by the descendant, which also implements it.
  static const TClassInfo* info =
      TClassDecl<T>("TXwCustomSpinEdit", TControl::Class())
          .Enum("ValueType", &T::GetValueType, &T::SetValueType, ValueTypeInfo())
          .Default(vtInteger)
          .Prop("MinValue", &T::GetMinValue, &T::SetMinValue)
          .Default(0)
          .Prop("MaxValue", &T::GetMaxValue, &T::SetMaxValue)
          .Default(0)
          .Prop("CheckMinValue", &T::GetCheckMinValue, &T::SetCheckMinValue)
          .Stored(&T::IsCheckMinValueStored)
          .Prop("CheckMaxValue", &T::GetCheckMaxValue, &T::SetCheckMaxValue)
          .Stored(&T::IsCheckMaxValueStored)
          .Set("CheckOptions", &T::GetCheckOptions, &T::SetCheckOptions, CheckOptionInfo())
          .Default(AllCheckOptions)
          .Prop("Increment", &T::GetIncrement, &T::SetIncrement)
          .Stored(&T::IsIncrementStored)
          .Prop("Decimal", &T::GetDecimal, &T::SetDecimal)
          .Default(2)
          .Prop("DisplayFormat", &T::GetDisplayFormat, &T::SetDisplayFormat)
          .Stored(&T::IsDisplayFormatStored)
          .Prop("Thousands", &T::GetThousands, &T::SetThousands)
          .Default(0)
          .Prop("ArrowKeys", &T::GetArrowKeys, &T::SetArrowKeys)
          .Default(1)
          .Prop("EditorEnabled", &T::GetEditorEnabled, &T::SetEditorEnabled)
          .Default(1)
          .Prop("ShowButton", &T::GetShowButton, &T::SetShowButton)
          .Default(1)
          .Enum("ButtonKind", &T::GetButtonKind, &T::SetButtonKind, ButtonKindInfo())
          .Default(bkDiagonal)
          .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, AlignmentInfo())
          .Default(taLeftJustify)
          .Prop("Items", &T::GetItems, &T::SetItems)
          .Event("OnChange", &T::OnChange)
          .Event("OnTopClick", &T::OnTopClick)
          .Event("OnBottomClick", &T::OnBottomClick);
  return info;
}

TXwCustomSpinEdit::TXwCustomSpinEdit(TComponent* AOwner)
    : TXwExCustomMaskEdit(AOwner), FItems(std::make_unique<TXwSpinItems>()) {
  RecreateButton();
}

TXwCustomSpinEdit::~TXwCustomSpinEdit() {
  Destroying();
  // FDestroying makes RecreateButton return at once and FChanging does the same for Change, so
  // nothing is rebuilt or reported during teardown. The button controls were made without an
  // owner, which is why they are deleted here.
  FDestroying = true;
  FChanging = true;
  delete FButton;
  delete FBtnWindow;
  delete FUpDown;
}

void TXwCustomSpinEdit::Loaded() {
  TXwExCustomMaskEdit::Loaded();
  // Setting a check flag during the load switched off its derivation from the limits; from here on
  // the limits may drive the flags again.
  FLCheckMinValue = true;
  FLCheckMaxValue = true;
  // The loaded value becomes the one Change compares with, so it is not reported as an edit. It is
  // also what HeldValue falls back to until the field gets the focus.
  FOldValue = GetValue();
  FFocusValue = FOldValue;
}

// ---- limits ----

long double TXwCustomSpinEdit::ClampValue(long double x) const {
  // A limit counts only while its check flag is on. Both tests look at x, so with crossed limits
  // the upper one wins: for a minimum of 10, a maximum of 5 and x = 7 the result is 5.
  long double y = x;
  if (FCheckMinValue && x < FMinValue) y = FMinValue;
  if (FCheckMaxValue && x > FMaxValue) y = FMaxValue;
  return y;
}

long double TXwCustomSpinEdit::CheckRange(long double x, bool raise) const {
  // Raises only if asked to and if clamping would alter x; otherwise the caller gets the clamped
  // value.
  const long double y = ClampValue(x);
  if ((FCheckMinValue || FCheckMaxValue) && raise && x != y)
    throw ERangeError(
        Format("Value must be between %0:g and %1:g", {double(FMinValue), double(FMaxValue)}));
  return y;
}

void TXwCustomSpinEdit::SetCheckMinValue(bool value) {
  // A limit other than 0 is always checked: with a MinValue of 5, passing false leaves the flag
  // on. Only a limit of 0 can be switched off.
  FCheckMinValue = value || FMinValue != 0;
  if (IsLoading()) FLCheckMinValue = false;
  // Writes the current value again, so that the limit takes effect on the text at once.
  SetValue(GetValue());
}

void TXwCustomSpinEdit::SetCheckMaxValue(bool value) {
  // Same rule as for the minimum: the flag can be off only while MaxValue is 0.
  FCheckMaxValue = value || FMaxValue != 0;
  if (IsLoading()) FLCheckMaxValue = false;
  SetValue(GetValue());
}

void TXwCustomSpinEdit::SetMinValue(long double value) {
  if (value == FMinValue) return;
  const bool derived = FMinValue == 0 && FCheckMinValue == (FMaxValue != 0);
  const bool wasZero = FMinValue == 0;
  FMinValue = value;
  // The flags are reconsidered only when the limit moves to or from 0; going from 5 to 8 leaves
  // them alone. A flag already set during loading is kept as well.
  if (wasZero != (value == 0) && FLCheckMinValue) {
    const bool check = FMinValue != 0 || FMaxValue != 0;
    SetCheckMinValue(check);
    if (!derived && FLCheckMaxValue) SetCheckMaxValue(check);
  }
  SetValue(GetValue());
}

void TXwCustomSpinEdit::SetMaxValue(long double value) {
  if (value == FMaxValue) return;
  const bool derived = FMaxValue == 0 && FCheckMaxValue == (FMinValue != 0);
  const bool wasZero = FMaxValue == 0;
  FMaxValue = value;
  // As for the minimum, only a move to or from 0 reaches the flags, and not after the load has set
  // this one.
  if (wasZero != (value == 0) && FLCheckMaxValue) {
    const bool check = FMinValue != 0 || FMaxValue != 0;
    SetCheckMaxValue(check);
    if (!derived && FLCheckMinValue) SetCheckMinValue(check);
  }
  SetValue(GetValue());
}

// A check flag is derived while its limit is 0 and the flag says whether the
// other limit is set, which is what setting the limits makes of it.
bool TXwCustomSpinEdit::IsCheckMinValueStored() const {
  // With a MinValue of 0 and a MaxValue of 100, a flag that is on needs no storing, while one that
  // is off does.
  return !(FMinValue == 0 && FCheckMinValue == (FMaxValue != 0));
}

bool TXwCustomSpinEdit::IsCheckMaxValueStored() const {
  return !(FMaxValue == 0 && FCheckMaxValue == (FMinValue != 0));
}

// ---- value type and format ----

void TXwCustomSpinEdit::SetValueType(XwSpin::TValueType value) {
  FValueType = value;
  SetValue(GetValue());
  if (value == vtInteger || value == vtHex) {
    // Whole-number types need a whole step of at least 1 in size: an increment of 0.4 rounds to 0
    // and so becomes 1, since a step of 0 would leave the buttons without effect.
    FIncrement = std::nearbyint(FIncrement);
    if (FIncrement == 0) FIncrement = 1;
  }
  // Hex text is written without group marks, and SetThousands refuses them for this type too.
  if (value == vtHex) FThousands = false;
}

void TXwCustomSpinEdit::SetDecimal(int value) {
  if (value == FDecimal) return;
  FDecimal = value;
  // The text is the only store of the value, so digits cut off by a smaller Decimal do not return
  // when it grows again.
  SetValue(GetValue());
}

void TXwCustomSpinEdit::SetDisplayFormat(const std::string& value) {
  if (value == FDisplayFormat) return;
  FDisplayFormat = value;
  Invalidate();
}

void TXwCustomSpinEdit::SetThousands(bool value) {
  if (FValueType == vtHex) value = false;
  if (value == FThousands) return;
  FThousands = value;
  SetValue(GetValue());
}

void TXwCustomSpinEdit::SetItems(TStrings* value) {
  FItems->Assign(value);
  // For vtString the value is an index into the items, so 0 picks the first one.
  SetValue(0);
  // An empty list has no first item: the text is emptied.
  SetText(FItems->Count() > 0 ? FItems->Get(0) : std::string());
}

void TXwCustomSpinEdit::ReformatText() {
  // While the field has the focus, a float with a display format is shown as a plain number that
  // can be edited. With Decimal at 2 the format is "0.00", and 1234.5 reads 1234.50 without group
  // marks.
  if (FValueType != vtFloat || FDisplayFormat.empty() || !FFocused) return;
  const bool modified = GetModified();
  const std::string format = FDecimal == 0 ? "0" : "0." + std::string(size_t(FDecimal), '0');
  SetText(FormatFloatUser(format, GetValue()));
  SetModified(modified);
}

// A group mark is the field's own where it stands in the part that the text
// still shares, at its start or its end, with the text the field last wrote:
// a digit typed or deleted among the groups leaves them there. Marks typed
// or pasted are no groups ("2,5" in English is no 25).
std::string TXwCustomSpinEdit::WithoutOwnGroupMarks(const std::string& text) const {
  // If "1,234" was shown and a 5 is typed at its end, the shared start covers all five old
  // characters, the mark falls inside it and the result is 12345. If "2" was shown and the text is
  // now "2,5", the mark lies outside both shared parts and stays.
  const std::string group = UserThousandSeparator();
  // With one sign for both uses, taking out group marks would also take out the decimal separator.
  if (group == UserDecimalSeparator()) return text;
  const size_t limit = std::min(text.size(), FShownText.size());
  size_t prefix = 0, suffix = 0;
  while (prefix < limit && text[prefix] == FShownText[prefix]) ++prefix;
  // The end may only claim what the start has left over, so no character of the shorter text is
  // counted in both parts.
  while (suffix < limit - prefix &&
         text[text.size() - 1 - suffix] == FShownText[FShownText.size() - 1 - suffix])
    ++suffix;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // A mark may take several bytes, so it has to fit wholly inside the shared start. In the
    // shared end its first byte is enough, as that part runs to the end of the text.
    const bool own = i + group.size() <= prefix || i >= text.size() - suffix;
    if (own && text.compare(i, group.size(), group) == 0) {
      i += group.size();
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool TXwCustomSpinEdit::ReadFloat(const std::string& text, double& value) const {
  // A display format can put group marks in the text even when Thousands is off, so both must be
  // absent for the plain reading.
  if (!FThousands && FDisplayFormat.empty()) return TryUserStrToFloat(text, value);
  // The field's own marks are removed first; only if that gives no number is the untouched text
  // tried as a grouped one.
  return TryUserStrToFloat(WithoutOwnGroupMarks(text), value) ||
         TryUserGroupedStrToFloat(text, value);
}

bool TXwCustomSpinEdit::ReadWhole(const std::string& text, int64_t& value) const {
  // The display format plays no part here, because SetValue applies it to vtFloat alone.
  if (!FThousands) return TryUserStrToInt(text, value);
  return TryUserStrToInt(WithoutOwnGroupMarks(text), value) || TryUserGroupedStrToInt(text, value);
}

int TXwCustomSpinEdit::SeparatorPos() const {
  const size_t at = Wide(GetText()).find(DecimalSeparator());
  return at == std::u16string::npos ? -1 : int(at);
}

bool TXwCustomSpinEdit::DecimalSeparatorAt(const std::u16string& text, int pos) const {
  const std::u16string decimal = DecimalSeparator();
  // Positions before the start or too near the end simply give false, so KeyDown can pass the
  // caret less the separator's length without a check.
  return pos >= 0 && size_t(pos) + decimal.size() <= text.size() &&
         text.compare(size_t(pos), decimal.size(), decimal) == 0;
}

long double TXwCustomSpinEdit::HeldValue() {
  long double value = 0;
  // Text that holds no number, such as an emptied field, counts as the value held when the focus
  // came in. FocusSet asks here too, so unreadable text at that moment keeps the earlier value.
  return TryGetValue(value) ? value : FFocusValue;
}

// ---- stepping ----

void TXwCustomSpinEdit::UpClick(TObject*) {
  if (GetReadOnly()) {
    DoBeepOnError();
    return;
  }
  // Holds Change back while SetValue rewrites the text; it is called once below, when the result
  // is known. The flag has to be cleared on failure too, or later edits would go unreported.
  FChanging = true;
  const std::string old = GetText();
  try {
    SetValue(GetValue() + FIncrement);
  } catch (...) {
    FChanging = false;
    throw;
  }
  FChanging = false;
  // At a checked limit the text stays the same and no change is reported. Letter case is ignored,
  // so a hex "ff" rewritten as "FF" is no edit.
  if (AsciiLowerCase(GetText()) != AsciiLowerCase(old)) {
    SetModified(true);
    Change();
  }
  // Fires after each step that did not fail, also when a limit kept the value where it was.
  if (OnTopClick) OnTopClick(this);
}

void TXwCustomSpinEdit::DownClick(TObject*) {
  if (GetReadOnly()) {
    DoBeepOnError();
    return;
  }
  // Same sequence as in UpClick, with the increment subtracted. For vtString this goes towards the
  // first item, where SetValue's clamping holds it.
  FChanging = true;
  const std::string old = GetText();
  try {
    SetValue(GetValue() - FIncrement);
  } catch (...) {
    FChanging = false;
    throw;
  }
  FChanging = false;
  if (AsciiLowerCase(GetText()) != AsciiLowerCase(old)) {
    SetModified(true);
    Change();
  }
  if (OnBottomClick) OnBottomClick(this);
}

void TXwCustomSpinEdit::Change() {
  // FChanging also stops recursion, since SetValue below rewrites the text that this method reacts
  // to.
  if (FChanging || !HandleAllocated() || IsLoading()) return;
  FChanging = true;
  FIsNegative = false;
  const int position = GetSelStart();
  const std::u16string oldText = Wide(GetText());
  // Lets SetValue keep a minus sign that formatting would drop while a negative number is still
  // being typed.
  FIsNegative = !oldText.empty() && oldText[0] == u'-';
  if (!(GetComponentState() & csDesigning) && (FCheckOptions & CheckOptionBit(coCheckOnChange))) {
    try {
      // Out of range ends the same way with or without coCropBeyondLimit: the error is caught
      // here, and the clamped value goes into the text. The refusal that reaches the user comes
      // from FocusKilled.
      CheckRange(GetValue(), !(FCheckOptions & CheckOptionBit(coCropBeyondLimit)));
      SetValue(ClampValue(GetValue()));
    } catch (...) {
      SetValue(ClampValue(GetValue()));
    }
  }
  FChanging = false;
  FIsNegative = false;
  // Rewriting the text may have moved the caret, so it goes back to where the typing left it.
  SetSelStart(position);
  // A text that holds no number (yet) changes no value.
  long double value = 0;
  // Edits that leave the number alone, such as a further zero after the decimals, are not passed
  // on.
  if (!TryGetValue(value) || value == FOldValue) return;
  // Moves the caret by the group marks gained or lost before it. Typing 4 after "123" leaves it at
  // 4; the text becomes "1,234" with one mark more before that point, so it goes to 5, behind the
  // 4.
  if (FThousands && GetSelStart() == position) {
    const std::u16string sep = ThousandSeparator();
    const std::u16string newText = Wide(GetText());
    auto before = [&](const std::u16string& t) {
      const size_t n = std::min(t.size(), size_t(std::max(0, position)));
      int count = 0;
      for (size_t at = t.find(sep); !sep.empty() && at != std::u16string::npos && at < n;
           at = t.find(sep, at + sep.size()))
        ++count;
      return count;
    };
    SetSelStart(position + before(newText) - before(oldText));
  }
  TXwExCustomMaskEdit::Change();
  FOldValue = value;
}

// ---- keys, characters, wheel ----

void TXwCustomSpinEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // KeyPress sees only a character, so the numeric pad's decimal key has to be remembered here.
  FDecimalKey = key == VK_DECIMAL;
  TXwExCustomMaskEdit::KeyDown(key, shift);
  // Tested after the inherited call, which gets the key by reference and may have changed it.
  if (FArrowKeys && (key == VK_UP || key == VK_DOWN)) {
    if (key == VK_UP) {
      UpClick(this);
    } else {
      DownClick(this);
    }
    // Marks the key as used, so that the arrow does nothing more.
    key = 0;
    return;
  }
  // The decimal separator of a real number is stepped over, never deleted.
  if (FValueType != vtFloat) return;
  const std::u16string text = Wide(GetText());
  const int pos = GetSelStart();
  // In "1.50" Delete at caret 1 becomes a move to 2, and Backspace at caret 2 a move to 1.
  if (key == VK_DELETE && DecimalSeparatorAt(text, pos)) key = VK_RIGHT;
  if (key == VK_BACK && DecimalSeparatorAt(text, pos - int(DecimalSeparator().size())))
    key = VK_LEFT;
}

std::u16string TXwCustomSpinEdit::AcceptedChars(bool separated, bool exponent) const {
  std::u16string accepted = u"+-0123456789";
  if (FValueType == vtFloat && !separated) {
    accepted += DecimalSeparator();
    // The full stop is welcome beside the locale's own separator, unless it is the group mark in
    // use.
    if (!(FThousands && ThousandSeparator() == u".")) accepted += u".";
  }
  if (FValueType == vtFloat && !exponent) accepted += u"Ee";
  if (FValueType == vtHex) accepted += u"ABCDEFabcdef";
  return accepted;
}

bool TXwCustomSpinEdit::AcceptsChar(char16_t c, bool separated, bool exponent) const {
  // Control characters below 32 pass this first test, so editing and dialog keys are not taken for
  // bad input.
  bool valid = c < 32 || AcceptedChars(separated, exponent).find(c) != std::u16string::npos;
  // With the editor off, only control characters other than Backspace (8) remain, so the text
  // cannot be altered by typing.
  if (!FEditorEnabled && valid) valid = c < 32 && c != 8;
  return valid;
}

// Whether a text holds an exponent mark.
static bool HoldsExponent(const std::u16string& text) {
  return text.find_first_of(u"Ee") != std::u16string::npos;
}

bool TXwCustomSpinEdit::IsValidChar(char16_t c) {
  // Only the text that will remain is judged: if the selection covers the old separator, a new one
  // may be typed over it.
  const std::u16string staying = TextBesideSelection();
  return AcceptsChar(c, staying.find(DecimalSeparator()) != std::u16string::npos,
                     HoldsExponent(staying));
}

void TXwCustomSpinEdit::KeyPress(char16_t& key) {
  // "." is the decimal separator in every locale, and so is what the numeric
  // pad's decimal key types ("," on a German layout); a separator of more
  // than one UTF-16 unit cannot stand for a typed key.
  const std::u16string decimal = DecimalSeparator();
  // The flag is taken and cleared in one step, so it affects this character only and not a later
  // one.
  const bool padDecimal = std::exchange(FDecimalKey, false) && key >= 32;
  key = AsciiDigitOf(key);
  if ((key == u'.' || padDecimal) && decimal.size() == 1 &&
      !(FThousands && ThousandSeparator() == u"."))
    key = decimal[0];
  if (decimal.size() == 1 && key == decimal[0] && FValueType == vtFloat) {
    // A separator that stays beside the selection: the caret goes behind it.
    const int at = SeparatorPos();
    // In "12.50" the separator typed at caret 2 moves the caret to 3 and adds nothing.
    if (at >= 0 && TextBesideSelection().find(decimal) != std::u16string::npos) {
      key = 0;
      SetSelStart(at + 1);
      return;
    }
  }
  if (!IsValidChar(key)) {
    key = 0;
    DoBeepOnError();
    return;
  }
  TXwExCustomMaskEdit::KeyPress(key);
  // Enter and Escape belong to the form (its default and cancel buttons);
  // Enter types nothing here.
  if (key != VK_RETURN && key != VK_ESCAPE) return;
  // Saved first, because Enter is cleared before the form is told about it. Escape keeps its code.
  const uint16_t dialogKey = key;
  if (key == VK_RETURN) key = 0;
  FormDialogKey(GetParentForm(), dialogKey);
}

bool TXwCustomSpinEdit::AcceptText(std::u16string& text, const std::u16string& staying) {
  // The inherited test comes first and its refusal is final.
  if (!TXwExCustomMaskEdit::AcceptText(text, staying)) return false;
  // A number copied with blanks around it is the number.
  text.erase(0, text.find_first_not_of(u' '));
  // Text made of blanks alone is empty by now, and the last line then refuses it.
  text.erase(text.find_last_not_of(u' ') + 1);
  const std::u16string& beside = staying;
  const std::u16string decimal = DecimalSeparator();
  // These two flags start from the text that stays and are updated with each character taken.
  // Pasting "1.2.3" into an empty float field with a full stop as separator is therefore refused
  // at the second one.
  bool separated = beside.find(decimal) != std::u16string::npos;
  bool exponent = FValueType == vtFloat && HoldsExponent(beside);
  std::u16string kept;
  for (char16_t c : text) {
    c = AsciiDigitOf(c);
    if (c == u'.' && decimal.size() == 1 && !(FThousands && ThousandSeparator() == u"."))
      c = decimal[0];
    if (!AcceptsChar(c, separated, exponent)) {
      // A text the field cannot take whole changes nothing.
      DoBeepOnError();
      return false;
    }
    kept += c;
    separated = separated || (FValueType == vtFloat && decimal.size() == 1 && c == decimal[0]);
    exponent = exponent || (FValueType == vtFloat && (c == u'E' || c == u'e'));
  }
  text = kept;
  return !text.empty();
}

bool TXwCustomSpinEdit::DoMouseWheel(TShiftState shift, int delta) {
  (void)shift;
  // Each wheel event is one step, whatever the size of delta; a delta of 0 counts as down.
  if (delta > 0) {
    UpClick(this);
  } else {
    DownClick(this);
  }
  return true;
}

// ---- focus ----

void TXwCustomSpinEdit::FocusSet(intptr_t previous) {
  TXwExCustomMaskEdit::FocusSet(previous);
  // Recorded before the text is touched, so HeldValue can return to it if the user leaves
  // something unreadable.
  FFocusValue = HeldValue();
  // Must be set before ReformatText, which does nothing in a field without the focus.
  FFocused = true;
  ReformatText();
  // When the focus came by a mouse press, the selection is left to the click.
  if (GetAutoSelect() && !LeftButtonHeld()) SelectAll();
}

void TXwCustomSpinEdit::FocusKilled(intptr_t next) {
  const TXwCheckOptions both = CheckOptionBit(coCheckOnExit) | CheckOptionBit(coCropBeyondLimit);
  // With both options on, the value is cropped before the inherited call, so code that it runs
  // already finds it within the limits.
  if ((FCheckOptions & both) == both) SetValue(ClampValue(HeldValue()));
  TXwExCustomMaskEdit::FocusKilled(next);
  // Cleared before the final SetValue, so that a float is written in its display format again and
  // not in the plain editing form.
  FFocused = false;
  if (GetComponentState() & csDesigning) return;
  if (!(FCheckOptions & CheckOptionBit(coCheckOnExit))) return;
  try {
    const long double held = HeldValue();
    // With a checked maximum of 100 and "250" in the field, this raises unless coCropBeyondLimit
    // is set; with that option the text becomes 100.
    CheckRange(held, !(FCheckOptions & CheckOptionBit(coCropBeyondLimit)));
    SetValue(ClampValue(held));
  } catch (...) {
    // The focus comes back for a correction, unless the box's window is
    // being freed: the refusal is then reported after the free.
    if (FreeInProgress()) throw;
    FFocused = true;
    SelectAll();
    if (CanFocus()) SetFocus();
    throw;
  }
}

// ---- messages ----

void TXwCustomSpinEdit::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
      // Swallows the message, so cut, paste and clear cannot get round a field closed to typing.
      if (!FEditorEnabled || GetReadOnly()) return;
      break;
    case CM_XW_UPDOWNCLICK:
      // The standard up-down reports its clicks through this message. The focus is taken before
      // the step, so FocusSet records the value as it was.
      if (GetTabStop() && CanFocus() && !Focused()) SetFocus();
      if (message.WParam) {
        UpClick(this);
      } else {
        DownClick(this);
      }
      return;
    default:
      break;
  }
  TXwExCustomMaskEdit::WndProc(message);
}

void TXwCustomSpinEdit::EnabledChanged() {
  TXwExCustomMaskEdit::EnabledChanged();
  // The buttons are controls of their own and do not follow the edit's enabled state unless told.
  if (FUpDown != nullptr) {
    FUpDown->SetEnabled(GetEnabled());
    ResizeButton();
  }
  if (FButton != nullptr) FButton->SetEnabled(GetEnabled());
}

void TXwCustomSpinEdit::FontChanged() {
  TXwExCustomMaskEdit::FontChanged();
  // The text's share of the height depends on the font, so the entry's style has to be worked out
  // again by SetEditRect.
  ResizeButton();
  SetEditRect();
}

// ---- the button ----

void TXwCustomSpinEdit::SetShowButton(bool value) {
  if (value == FShowButton) return;
  FShowButton = value;
  RecreateButton();
}

void TXwCustomSpinEdit::SetButtonKind(TSpinButtonKind value) {
  if (value == FButtonKind) return;
  FButtonKind = value;
  RecreateButton();
}

void TXwCustomSpinEdit::SetArrowKeys(bool value) {
  FArrowKeys = value;
  ResizeButton();
}

void TXwCustomSpinEdit::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  // Without a widget the field alone is enough, as CreateWidget applies the same mapping.
  if (!HandleAllocated()) return;
  const float x = value == taLeftJustify ? 0.0f : value == taRightJustify ? 1.0f : 0.5f;
  gtk_entry_set_alignment(GTK_ENTRY(Entry()), x);
}

void TXwCustomSpinEdit::RecreateButton() {
  if (FDestroying) return;
  delete FButton;
  delete FBtnWindow;
  delete FUpDown;
  // ResizeButton and SetEditRect test these pointers to find out which kind of button exists.
  FButton = nullptr, FBtnWindow = nullptr, FUpDown = nullptr;
  if (!FShowButton) {
    // Without a host there is nothing to place, but SetEditRect must still run to give the
    // button's room back to the text.
    ResizeButton();
    SetEditRect();
    return;
  }
  if (FButtonKind == bkStandard) {
    FUpDown = new TXwUpDown(nullptr);
    FUpDown->OnClick = [this](TObject*, TUDBtnType button) {
      // Sent as a message, so the click passes through WndProc, which sees to the focus and then
      // picks the step.
      Perform(CM_XW_UPDOWNCLICK, button == btNext ? 1 : 0);
    };
    FUpDown->SetFocusControl(this);
    FBtnWindow = new TWinControl(nullptr);
    FBtnWindow->SetParent(this);
    FUpDown->SetParent(FBtnWindow);
  } else {
    // The spin button is windowless and needs a windowed parent; this host sits inside the edit
    // and carries it.
    FBtnWindow = new TWinControl(nullptr);
    FBtnWindow->SetParent(this);
    FButton = new TXwSpinButton(nullptr);
    FButton->SetButtonStyle(FButtonKind == bkClassic ? sbsClassic : sbsDefault);
    FButton->SetFocusControl(this);
    FButton->OnTopClick = [this](TObject* sender) { UpClick(sender); };
    FButton->OnBottomClick = [this](TObject* sender) { DownClick(sender); };
    FButton->SetParent(FBtnWindow);
  }
  ResizeButton();
  SetEditRect();
}

bool TXwCustomSpinEdit::UseRightToLeftReading() {
  // Before the widget exists GTK's default direction decides, so the first layout can already be
  // the right one.
  const GtkTextDirection direction =
      HandleAllocated() ? gtk_widget_get_direction(Handle()) : gtk_widget_get_default_direction();
  return direction == GTK_TEXT_DIR_RTL;
}

void TXwCustomSpinEdit::ReadingOrderChanged() {
  ResizeButton();
  SetEditRect();
}

void TXwCustomSpinEdit::ResizeButton() {
  if (FBtnWindow == nullptr) return;
  const int w = FWidth - 2 * BorderWidth, h = FHeight - 2 * BorderWidth;
  const int u = UpDownWidth();
  const bool rightToLeft = UseRightToLeftReading();
  if (FUpDown != nullptr) {
    // In an edit 121 wide and 21 high, w is 117 and h is 17. The 15 pixel host starts at 104 and
    // ends at 119, just inside the border.
    FBtnWindow->SetBounds(BorderWidth + (rightToLeft ? 0 : w - u), BorderWidth, u, h);
    FUpDown->SetBounds(0, 0, u, h);
    return;
  }
  if (rightToLeft) {
    // Inside the 3-D border the host spans (-1, -1) to (H - 4, H - 4) of the
    // client area, with the button at (1, 1) in it; a child window is cut
    // off at the client area, so the visible host is its client part.
    const int side = FHeight - 4;
    FBtnWindow->SetBounds(BorderWidth, BorderWidth, side, side);
    FButton->SetBounds(0, 0, side, side);
    return;
  }
  // Inside the 3-D border the host reaches the client area's right edge and
  // starts a pixel above it, with the button at (1, 1) in it: the visible
  // host is its client part, a pixel's strip left of a button as high as
  // the client area (a square for the diagonal kind).
  const bool classic = FButtonKind == bkClassic;
  // With the same 121 by 21 edit the diagonal host is 18 wide from 101 to 119, and its button 17
  // by 17. The classic host is 15 wide with a button of 14.
  const int width = classic ? u : h + 1;
  FBtnWindow->SetBounds(BorderWidth + w - width, BorderWidth, width, h);
  FButton->SetBounds(1, 0, width - 1, h);
}

void TXwCustomSpinEdit::SetEditRect() {
  int buttonWidth = 0;
  // The host's real width is used, which is why ResizeButton has to run first.
  if (FShowButton && FBtnWindow != nullptr)
    buttonWidth = FBtnWindow->GetWidth();
  else if (FShowButton)
    buttonWidth = UpDownWidth();
  const int clientWidth = FWidth - 2 * BorderWidth, clientHeight = FHeight - 2 * BorderWidth;
  // The button sits at the left in this reading order, so the left edge is at least 1.
  // ApplyEditRect tells the two layouts apart by that.
  if (UseRightToLeftReading())
    FEditRect = TRect{buttonWidth + 1, 0, clientWidth - 1, clientHeight + 1};
  else
    FEditRect = TRect{0, 0, clientWidth - buttonWidth - 2, clientHeight + 1};
  if (HandleAllocated()) ApplyEditRect(Entry());
}

// GTK has no formatting rectangle: the entry's right padding keeps the text
// clear of the button. The field keeps the height the form gives it, also
// with the desktop's large text: its text takes the share of the window's
// text size that fits inside its frame (TextFit.h).
void TXwCustomSpinEdit::ApplyEditRect(GtkWidget* entry) {
  const bool rightToLeft = FEditRect.Left > 0;
  // Works the button's width back out of the rectangle. For a width of 121 and an 18 pixel host,
  // Right is 97 and 121 - 4 - 2 - 97 gives 18 again, so the padding on that side is 22px.
  const int buttonWidth =
      rightToLeft ? FEditRect.Left - 1 : FWidth - 2 * BorderWidth - 2 - FEditRect.Right;
  GtkStyleContext* style = gtk_widget_get_style_context(entry);
  auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(entry), "xw-css"));
  if (provider == nullptr) {
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The entry owns the provider from here on and releases it when it goes. Later calls find it
    // again and do not add a second one.
    g_object_set_data_full(G_OBJECT(entry), "xw-css", provider, g_object_unref);
  }
  const std::string margin = std::to_string(buttonWidth + 4) + "px";
  GtkBorder frame{};
  gtk_style_context_get_border(style, gtk_widget_get_state_flags(entry), &frame);
  GtkWidget* holder = gtk_widget_get_parent(entry);
  // Only the height between the top and bottom borders is there for the text. The percentage is
  // written as a font size only when it is below 100.
  const int text = FittingTextPercent(holder ? holder : entry, FHeight - frame.top - frame.bottom);
  const std::string css =
      "entry { min-height: 0; padding-top: 0; padding-bottom: 0; padding-left: " +
      (rightToLeft ? margin : std::string("4px")) +
      "; padding-right: " + (rightToLeft ? std::string("4px") : margin) +
      (text < 100 ? "; font-size: " + std::to_string(text) + "%" : std::string()) + "; }";
  // Loaded only when it changed: loading restyles the entry.
  auto* loaded = static_cast<std::string*>(g_object_get_data(G_OBJECT(entry), "xw-css-text"));
  if (loaded && *loaded == css) return;
  // Stored before the load, so a call arriving while the entry is restyled finds its text recorded
  // and returns. The entry frees the old string.
  g_object_set_data_full(G_OBJECT(entry), "xw-css-text", new std::string(css),
                         [](gpointer text) { delete static_cast<std::string*>(text); });
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

GtkWidget* TXwCustomSpinEdit::CreateWidget() {
  GtkWidget* entry = TXwExCustomMaskEdit::CreateWidget();
  GtkWidget* holder = gtk_fixed_new();
  // A GtkFixed has no window of its own unless it is asked for.
  gtk_widget_set_has_window(holder, TRUE);
  // The entry takes the control's size, however narrow.
  gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
  gtk_widget_set_size_request(entry, FWidth, FHeight);
  gtk_fixed_put(GTK_FIXED(holder), entry, 0, 0);
  const float x = FAlignment == taLeftJustify ? 0.0f : FAlignment == taRightJustify ? 1.0f : 0.5f;
  gtk_entry_set_alignment(GTK_ENTRY(entry), x);
  // GTK does not hand a widget's own direction on to its children, so it is copied to the entry
  // here and in OnDirectionChanged.
  gtk_widget_set_direction(entry, gtk_widget_get_direction(holder));
  g_signal_connect(holder, "direction-changed", G_CALLBACK(Guarded<OnDirectionChanged>()), this);
  // The window's font or the screen's resolution changed: the text fits anew.
  g_signal_connect(holder, "style-updated", G_CALLBACK((Guarded<[](GtkWidget*, void* self) {
                     auto* edit = static_cast<TXwCustomSpinEdit*>(self);
                     // The signal can arrive before the handle is set; the call at the end of
                     // CreateWidget covers that time.
                     if (edit->HandleAllocated()) edit->ApplyEditRect(edit->Entry());
                   }>())),
                   this);
  // SetEditRect skips the styling while there is no handle, so the rectangle worked out earlier is
  // applied here.
  ApplyEditRect(entry);
  return holder;
}

void TXwCustomSpinEdit::OnDirectionChanged(GtkWidget* holder, int, void* self) {
  auto* edit = static_cast<TXwCustomSpinEdit*>(self);
  gtk_widget_set_direction(edit->Entry(), gtk_widget_get_direction(holder));
  // The entry has the new direction by now, so the button changes sides and the padding follows
  // it.
  edit->ReadingOrderChanged();
}

int TXwCustomSpinEdit::MinHeight() {
  // Measures on a 1 by 1 bitmap, so the height is known before any widget exists. A font 15 pixels
  // high gives 15 + 4 + 1 = 20.
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.GetCanvas()->SetFont(GetFont());
  const int fontHeight = measure.GetCanvas()->TextHeight(u"0");
  const int borderHeight = 1;
  return fontHeight + 4 * borderHeight + 1;
}

void TXwCustomSpinEdit::SetBounds(int left, int top, int width, int height) {
  // Heights too small for the font are raised and not refused, so the control may end up taller
  // than asked.
  height = std::max(height, MinHeight());
  TXwExCustomMaskEdit::SetBounds(left, top, width, height);
}

void TXwCustomSpinEdit::BoundsChanged() {
  TXwExCustomMaskEdit::BoundsChanged();
  // The holder does not resize its child, so the entry is given the new size itself.
  if (HandleAllocated()) gtk_widget_set_size_request(Entry(), FWidth, FHeight);
  ResizeButton();
  SetEditRect();
}

// ---------------- TXwSpinEdit ----------------

const TClassInfo* TXwSpinEdit::Class() {
  using T = TXwSpinEdit;
  static const TClassInfo* info = TClassDecl<T>("TXwSpinEdit", TXwCustomSpinEdit::Class())
                                      .Prop("Value", &T::GetValue, &T::SetValue)
                                      .Default(0);
  return info;
}

TXwSpinEdit::TXwSpinEdit(TComponent* AOwner) : TXwCustomSpinEdit(AOwner) { SetText("0"); }

long double TXwSpinEdit::GetValue() {
  long double value = 0;
  if (TryGetValue(value)) return value;
  // Unreadable text counts as the minimum, rounded for the whole-number types, and as the first
  // item for vtString. Callers that must tell the two cases apart use TryGetValue.
  if (FValueType == vtFloat) return FMinValue;
  return FValueType == vtString ? 0 : std::nearbyint(FMinValue);
}

bool TXwSpinEdit::TryGetValue(long double& value) {
  // On failure value is left as the caller set it.
  const std::string text = GetText();
  switch (FValueType) {
    case vtInteger: {
      int64_t v = 0;
      if (!ReadWhole(text, v)) return false;
      value = static_cast<long double>(v);
      return true;
    }
    case vtHex: {
      int64_t v = 0;
      // The dollar sign marks hex for the parser: "1F" is read as "$1F" and gives 31.
      if (!TryStrToInt64("$" + text, v)) return false;
      value = static_cast<long double>(v);
      return true;
    }
    case vtFloat: {
      double v = 0;
      if (!ReadFloat(text, v)) return false;
      value = v;
      return true;
    }
    case vtString: {
      const int index = FItems->IndexOf(text);
      if (index < 0) return false;
      value = index;
      return true;
    }
  }
  return false;
}

void TXwSpinEdit::SetValue(long double value) {
  const bool modified = GetModified();
  // Every value written passes the limits here, whichever way it came.
  const long double x = ClampValue(value);
  std::string text;
  switch (FValueType) {
    case vtFloat:
      if (!FDisplayFormat.empty()) {
        text = FormatFloatUser(FDisplayFormat, x);
      } else {
        text = FloatToUserStrF(x, FThousands ? TFloatFormat::ffNumber : TFloatFormat::ffFixed, 15,
                               FDecimal);
      }
      break;
    case vtInteger:
      text = FloatToUserStrF(x, FThousands ? TFloatFormat::ffNumber : TFloatFormat::ffFixed, 15, 0);
      break;
    case vtHex:
      text = IntToHex(Round(x), 1);
      break;
    case vtString: {
      const int count = FItems->Count();
      if (count == 0) break;  // no items: the text is empty
      // Keeps the index inside the list: with three items 5 gives the last one, -1 the first, and
      // 1.9 is cut to 1.
      const long double index = std::clamp(x, 0.0L, static_cast<long double>(count - 1));
      text = FItems->Get(int(std::trunc(index)));
      break;
    }
  }
  // While "-0" is typed in an integer field with a minimum of -10, the value is 0 and formats as
  // "0"; the sign is put back because -10 <= 0. With a minimum above 0 it would be dropped.
  if (FIsNegative && !text.empty() && text[0] != '-' && FMinValue <= -value) text = "-" + text;
  // Set before the text, so a reading made during SetText already knows the group marks as the
  // field's own.
  FShownText = text;
  SetText(text);
  // Setting a value does not count as a user's edit; the stepping methods set the flag themselves.
  SetModified(modified);
  ReformatText();
}

void RegisterXwSpinClasses() {
  // TXwUpDown is not registered, as RecreateButton makes it directly.
  RegisterClass(TXwSpinEdit::Class());
  RegisterClass(TXwSpinButton::Class());
}
