#include <gtest/gtest.h>

#include "app/GearCalculator.h"
#include "app/GearCalculatorKeys.h"
#include "tests/support/CommaLocale.h"

namespace {

constexpr uint16_t kKeyA = 65, kKeyPeriod = 190;

std::string Describe(const TCalcEdit& e) {
  return '"' + e.Text + "\" @" + std::to_string(e.SelStart) + '+' + std::to_string(e.SelLength);
}

TEST(CalcDigitBoxKey, Cases) {
  const struct {
    TCalcEdit before;
    uint16_t key;
    TCalcEdit after;
  } cases[] = {
      {{"0", 1, 0}, '5', {"5", 1, 0}},     // "05" is rewritten as "5"
      {{"23", 2, 0}, 103, {"237", 3, 0}},  // numeric pad 7
      {{"2300", 0, 4}, '1', {"1", 1, 0}},
      {{"2300", 1, 0}, '5', {"25300", 2, 0}},
      {{"2300", 1, 2}, '9', {"290", 2, 0}},
      {{"2300", 4, 0}, kCalcKeyBack, {"230", 3, 0}},
      {{"2300", 1, 0}, kCalcKeyBack, {"230", 1, 0}},  // the last character goes
      {{"2300", 1, 2}, kCalcKeyBack, {"20", 1, 0}},
      {{"5", 1, 0}, kCalcKeyBack, {"0", 1, 0}},
      {{"30000", 5, 0}, '1', {"300000", 6, 0}},
      {{"30000", 5, 0}, '9', {"300000", 6, 0}},
      {{"300000", 6, 0}, '5', {"300000", 6, 0}},
      {{"0", 0, 0}, '5', {"5", 1, 0}},  // the digit replaces the "0", wherever the caret
      {{"0", 0, 0}, '0', {"0", 1, 0}},
      {{"12", 1, 0}, kKeyA, {"12", 1, 0}},
      {{"007", 3, 0}, kKeyA, {"7", 1, 0}},
      {{"", 0, 0}, kKeyA, {"0", 0, 0}},
      {{"abc", 3, 0}, '5', {"abc5", 4, 0}},  // not a number: edited, not rewritten
      {{"12", 9, 4}, '3', {"123", 3, 0}},    // a selection beyond the text is held to it
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(CalcDigitBoxKey(c.before, c.key)), Describe(c.after))
        << Describe(c.before) << " key " << c.key;
}

// A separator typed into a whole-number box goes in as typed: the text then
// holds no number, so "2,5" is never read as 25.
TEST(CalcDigitBoxKey, SeparatorsGoInAsTypedAndHoldNoNumber) {
  const struct {
    TCalcEdit before;
    char16_t keyChar;
    TCalcEdit after;
  } cases[] = {
      {{"2", 1, 0}, u',', {"2,", 2, 0}},   {{"2", 1, 0}, u'.', {"2.", 2, 0}},
      {{"2300", 0, 4}, u',', {",", 1, 0}}, {{"25", 1, 0}, u'.', {"2.5", 2, 0}},
      {{"2300", 0, 4}, u'-', {"-", 1, 0}},  // nor a sign: "-1" is never 1
  };
  for (const auto& c : cases) {
    const TCalcEdit after = CalcDigitBoxKey(c.before, 0, c.keyChar);
    EXPECT_EQ(Describe(after), Describe(c.after)) << Describe(c.before);
    EXPECT_FALSE(CalcInputHoldsNumber(1, after.Text)) << after.Text;
  }
  TCalcEdit typed{"2", 1, 0};
  typed = CalcDigitBoxKey(typed, 0, u',');
  typed = CalcDigitBoxKey(typed, '5');
  EXPECT_EQ(typed.Text, "2,5");
}

TEST(CalcInputHoldsNumber, WholeNumbersAndVoltages) {
  const struct {
    int box;
    const char* text;
    bool number;
  } cases[] = {
      {1, "2300", true},   {4, "2,5", false}, {6, "2.5", false},  {3, "", false},
      {7, "3.7V", true},   {8, "3V", true},   {9, "3,7V", false}, {7, "3.7", true},
      {7, "Other", false}, {7, "V", false},   {7, "3.V", true},   {7, "-1V", false},
      {10, "12", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalcInputHoldsNumber(c.box, c.text), c.number) << c.box << " " << c.text;
}

// The boxes show the user's decimal separator; the calculation and the
// language file keep ".". Box 16 names the governor range as it stands.
TEST(CalcShownText, BoxesShowTheUsersDecimalSeparator) {
  TCommaLocale german;
  ASSERT_TRUE(german.Active());
  EXPECT_EQ(CalcShownText(7, "3.7V"), "3,7V");
  EXPECT_EQ(CalcFieldText(9, "3,7V"), "3.7V");
  EXPECT_EQ(CalcShownText(1, "2300"), "2300");
  EXPECT_EQ(CalcShownText(18, "21993.75"), "21993,75");
  EXPECT_EQ(CalcShownText(16, "Governor.High"), "Governor.High");
  // A separator typed into a whole-number box is its "." underneath, which
  // the box does not take.
  EXPECT_EQ(CalcFieldText(1, "2,5"), "2.5");
  EXPECT_FALSE(CalcInputHoldsNumber(1, CalcFieldText(1, "2,5")));
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(CalcShownText(8, "3.7V"), "3.7V");
  EXPECT_EQ(CalcFieldText(8, "3,7V"), "3,7V");  // "," in English is no decimal mark
}

TEST(CalcVoltageBoxKey, Cases) {
  const struct {
    TCalcEdit before;
    uint16_t key;
    char16_t keyChar;
    const char* after;
  } cases[] = {
      {{"3V", 2, 0}, kKeyPeriod, u'.', "3.V"},
      {{"3.V", 3, 0}, '7', u'7', "3.7V"},
      {{"3.V", 3, 0}, kKeyPeriod, u'.', "3.V"},  // one point only
      {{"0V", 2, 0}, '5', u'5', "5V"},
      {{"0V", 0, 0}, '5', u'5', "5V"},  // the caret before the "0"
      {{"Other", 5, 0}, '4', u'4', "4V"},
      {{"3.7V", 4, 0}, kCalcKeyBack, 8, "3V"},  // "3." reads as 3
      {{"0V", 2, 0}, kCalcKeyBack, 8, "0V"},
      {{"1.2V", 0, 4}, 100, u'4', "4V"},  // the selection replaced
      {{"12.50V", 6, 0}, kKeyA, u'a', "12.5V"},
      {{"3V", 2, 0}, 188, u',', "3,V"},  // "," is no decimal mark here: it stays
  };
  for (const auto& c : cases) {
    const TCalcEdit after = CalcVoltageBoxKey(c.before, c.key, c.keyChar);
    EXPECT_EQ(after.Text, c.after) << Describe(c.before);
    EXPECT_EQ(after.SelStart, int(after.Text.size())) << Describe(c.before);
    EXPECT_EQ(after.SelLength, 0) << Describe(c.before);
  }
}

TEST(CalcBoxKey, DigitBoxesAlwaysBatteryBoxesOnlyForOther) {
  const struct {
    int box, entry;
    TCalcEdit edit;
    bool handled;
    const char* after;
  } cases[] = {
      {1, -1, {"23", 2, 0}, true, "235"},    {6, -1, {"0", 1, 0}, true, "5"},
      {7, 4, {"3V", 1, 0}, true, "35V"},     {9, 4, {"0V", 1, 0}, true, "5V"},
      {8, 0, {"3.7V", 3, 0}, false, "3.7V"},  // LiPo chosen: the box takes no typing
      {10, -1, {"1", 1, 0}, false, "1"},     {0, -1, {"1", 1, 0}, false, "1"},
  };
  for (const auto& c : cases) {
    TCalcEdit edit = c.edit;
    EXPECT_EQ(CalcBoxKey(c.box, c.entry, edit, '5', u'5'), c.handled) << c.box;
    EXPECT_EQ(edit.Text, c.after) << c.box;
  }
}

// A letter typed (its key) or pasted (its character) over a selection
// leaves the text and the selection as they were, so digits that follow
// still replace the selection.
TEST(CalcBoxKey, ALetterLeavesTheTextAndTheSelection) {
  const struct {
    int box, entry;
    uint16_t key;
    char16_t keyChar;
  } cases[] = {{1, -1, kKeyA, 0},
               {1, -1, 0, u'a'},
               {7, kOtherBatteryEntry, kKeyA, 0},
               {7, kOtherBatteryEntry, 0, u'a'}};
  for (const auto& c : cases) {
    TCalcEdit edit{c.box == 1 ? "16" : "3.7V", 0, 2};
    const TCalcEdit before = edit;
    EXPECT_FALSE(CalcBoxKey(c.box, c.entry, edit, c.key, c.keyChar)) << c.box;
    EXPECT_EQ(Describe(edit), Describe(before)) << c.box << " key " << c.key;
  }
  TCalcEdit edit{"16", 0, 2};
  for (const char16_t c : std::u16string(u"ab3c4")) {
    const bool digit = c >= u'0' && c <= u'9';
    CalcBoxKey(1, -1, edit, digit ? uint16_t(c) : 0, digit ? 0 : c);
  }
  EXPECT_EQ(edit.Text, "34");
}

// "Other" chosen: the text becomes "0V"; typing 3, ".", 7 and leaving the box
// keeps "3.7V".
TEST(CalcVoltageBoxKey, TypingAVoltageAfterOther) {
  TGearFields f;
  const char* inputs[] = {"2300", "153", "16", "4", "740", "12", "Other", "3.6V", "2.7V"};
  for (int n = 1; n <= 9; ++n) f.Box(n) = inputs[n - 1];
  RecalculateGear(f);
  ASSERT_EQ(f.Box(7), "0V");
  TCalcEdit e{f.Box(7), 2, 0};
  e = CalcVoltageBoxKey(e, '3', u'3');
  EXPECT_EQ(e.Text, "3V");
  e = CalcVoltageBoxKey(e, kKeyPeriod, u'.');
  EXPECT_EQ(e.Text, "3.V");
  e = CalcVoltageBoxKey(e, '7', u'7');
  EXPECT_EQ(e.Text, "3.7V");
  f.Box(7) = CellVoltageText(e.Text);
  EXPECT_EQ(f.Box(7), "3.7V");
  RecalculateGear(f);
  EXPECT_EQ(f.Box(10), "44.4V");
}

}  // namespace
