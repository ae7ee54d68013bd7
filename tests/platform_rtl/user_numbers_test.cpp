// Numbers as the user reads and types them follow the locale's separators;
// the invariant text underneath does not.

#include <gtest/gtest.h>

#include <clocale>

#include "platform/rtl/UserNumbers.h"
#include "tests/support/CommaLocale.h"

namespace {

// One row of the tables for plain and for grouped input. A refused row's value of 0 is not
// compared: the loops expect the -99 set beforehand, so a refusal must leave the caller's variable
// alone.
struct TypedCase {
  const char* text;
  bool german;  // read under de_DE.UTF-8, else in the C locale
  bool accepted;
  double value;
};

TEST(UserNumbers, TypedNumbersAreTheNumbersMeantOrNone) {
  // Under German the plain reader takes a comma or a point as the decimal separator, so "2,5" and
  // "2.5" both give 2.5. Text with two separators is refused: "1.234,5" is not read as 1234.5
  // here.
  const TypedCase cases[] = {
      {"2,5", true, true, 2.5},     {"2.5", true, true, 2.5},    {" 2.5 ", true, true, 2.5},
      {"-1", true, true, -1},       {"1.234,5", true, false, 0}, {"2,5,", true, false, 0},
      {"1e3", true, true, 1000},    {"", true, false, 0},        {"-", true, false, 0},
      {"2.5", false, true, 2.5},    {"2,5", false, false, 0},    {"\t-0.25 ", false, true, -0.25},
      {"1,234.5", false, false, 0}, {"abc", false, false, 0},
  };
  for (const TypedCase& c : cases) {
    // Made anew for each row; a row of the C locale then overrides it, so no row depends on the
    // locale of the one before.
    TCommaLocale german;
    ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale";
    if (!c.german) std::setlocale(LC_ALL, "C.UTF-8");
    double value = -99;
    EXPECT_EQ(TryUserStrToFloat(c.text, value), c.accepted) << '"' << c.text << '"' << c.german;
    EXPECT_DOUBLE_EQ(value, c.accepted ? c.value : -99) << '"' << c.text << '"';
  }
}

// A field that shows digit groups reads them back at their places only.
TEST(UserNumbers, GroupsAreReadOnlyAtTheirPlaces) {
  // A group mark needs three digits behind it and one to three in front of the first, not a lone
  // 0. "2.5" has one digit after its point and so reads as the decimal 2.5, while "1.23,4",
  // "0.234,5" and "1234.567,5" are refused. "1,234e2" is 1234 times 100.
  const TypedCase cases[] = {
      {"1.234,5", true, true, 1234.5},      {"2.5", true, true, 2.5},
      {"12.345.678", true, true, 12345678}, {"1.23,4", true, false, 0},
      {"0.234,5", true, false, 0},          {"1234.567,5", true, false, 0},
      {" -1,234.5 ", false, true, -1234.5}, {"2,5", false, false, 0},
      {"1,2345", false, false, 0},          {",234", false, false, 0},
      {"1,234e2", false, true, 123400},     {"1,234,", false, false, 0},
  };
  for (const TypedCase& c : cases) {
    TCommaLocale german;
    ASSERT_TRUE(german.Active());
    if (!c.german) std::setlocale(LC_ALL, "C.UTF-8");
    double value = -99;
    EXPECT_EQ(TryUserGroupedStrToFloat(c.text, value), c.accepted) << c.text << c.german;
    EXPECT_DOUBLE_EQ(value, c.accepted ? c.value : -99) << c.text;
  }
  TCommaLocale german;
  // After "12.345" has set this to 12345, both refusals must leave it so. The grouped float reader
  // takes "2.5", the integer reader does not.
  int64_t whole = 7;
  EXPECT_TRUE(TryUserGroupedStrToInt("12.345", whole));
  EXPECT_EQ(whole, 12345);
  EXPECT_FALSE(TryUserGroupedStrToInt("2.5", whole));
  EXPECT_FALSE(TryUserGroupedStrToInt("1.234,5", whole));
  EXPECT_EQ(whole, 12345);
}

TEST(UserNumbers, WholeNumbersTakeNoSeparator) {
  TCommaLocale german;
  ASSERT_TRUE(german.Active());
  int64_t value = 7;
  EXPECT_TRUE(TryUserStrToInt(" 45 ", value));
  EXPECT_EQ(value, 45);
  EXPECT_TRUE(TryUserStrToInt("-3", value));
  EXPECT_EQ(value, -3);
  // "1.000" is refused although it is a well-formed group, since this reader takes no groups. The
  // last text, twenty nines, is beyond the int64_t maximum of about 9.2e18.
  for (const char* refused : {"4,5", "4.5", "1.000", "", "+", "$FF", "99999999999999999999"}) {
    value = 7;
    EXPECT_FALSE(TryUserStrToInt(refused, value)) << refused;
    EXPECT_EQ(value, 7) << refused;
  }
}

TEST(UserNumbers, ShownNumbersCarryTheLocaleSeparators) {
  {
    TCommaLocale german;
    ASSERT_TRUE(german.Active());
    EXPECT_EQ(FloatToUserStr(4654.4), "4654,4");
    EXPECT_EQ(FloatToUserStrF(1, TFloatFormat::ffFixed, 15, 2), "1,00");
    // The format's comma and point mark places and are not copied: here the point shown is the
    // group mark, and the optional decimals are dropped because there are none.
    EXPECT_EQ(FormatFloatUser("#,##0.###", 500000), "500.000");
    EXPECT_EQ(FormatFloatUser("0.00", 2.8), "2,80");
    // The invariant text underneath keeps its separators.
    EXPECT_EQ(FloatToStr(4654.4), "4654.4");
  }
  EXPECT_EQ(FloatToUserStr(4654.4), "4654.4");
  EXPECT_EQ(FormatFloatUser("#,##0.###", 500000), "500,000");
}

// Under en_IN digits are grouped as the locale groups them, three and then
// twos ("2,56,000"), both where numbers are shown and where a field that
// shows groups reads them back; the invariant text keeps its threes.
TEST(UserNumbers, DigitsAreGroupedAsTheLocaleGroupsThem) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "en_IN.UTF-8"), nullptr) << "no en_IN.UTF-8 locale";
  const struct {
    // Each row is converted both ways. Only well-formed groups change: "1,2345" has four digits
    // behind its comma and "0.123,456" has its comma among the decimals, so both stay.
    const char *invariant, *shown;
  } texts[] = {{"256,000", "2,56,000"},
               {"-12,345,678.25", "-1,23,45,678.25"},
               {"999", "999"},
               {"1,000", "1,000"},
               {"RPM 512,000 / 1,234,567", "RPM 5,12,000 / 12,34,567"},
               {"1,2345", "1,2345"},
               {"0.123,456", "0.123,456"}};
  for (const auto& t : texts) {
    EXPECT_EQ(ToUserNumberText(t.invariant), t.shown) << t.invariant;
    EXPECT_EQ(FromUserNumberText(t.shown), t.invariant) << t.shown;
  }
  EXPECT_EQ(FormatFloatUser("#,##0", 256000), "2,56,000");
  EXPECT_EQ(FormatFloatUser("#,##0.###", -10000000.5), "-1,00,00,000.5");
  EXPECT_EQ(FloatToUserStrF(12345678.5, TFloatFormat::ffNumber, 15, 1), "1,23,45,678.5");
  EXPECT_EQ(FormatFloat("#,##0", 256000), "256,000");
  EXPECT_EQ(FloatToStrF(256000, TFloatFormat::ffNumber, 15, 0), "256,000");
  const struct {
    const char* text;
    bool accepted;
    double value;
  } read[] = {{"2,56,000", true, 256000}, {"12,34,567.5", true, 1234567.5},
              {"1,000", true, 1000},      {"256,000", false, 0},
              {"2,5,000", false, 0},      {"02,56,000", false, 0}};
  for (const auto& r : read) {
    double value = -99;
    EXPECT_EQ(TryUserGroupedStrToFloat(r.text, value), r.accepted) << r.text;
    EXPECT_DOUBLE_EQ(value, r.accepted ? r.value : -99) << r.text;
  }
  // No guard object restores the locale here. The checks since the switch are EXPECTs, which do
  // not leave the test when they fail, so this line is still reached.
  std::setlocale(LC_ALL, saved.c_str());
}

// Quoted text of a format is shown as it stands; only the number takes the
// user's separators, which may be longer than one byte.
TEST(UserNumbers, FormatsPutSeparatorsIntoTheNumberOnly) {
  {
    TCommaLocale german;
    ASSERT_TRUE(german.Active());
    EXPECT_EQ(FormatFloatUser("#,##0.0 \"m.s, ok\"", 1234.5), "1.234,5 m.s, ok");
    EXPECT_EQ(FormatFloatUser("'v1.0: '0.00", 2.5), "v1.0: 2,50");
  }
  // The decimal separator is passed before the group separator; in UTF-8 they take two and three
  // bytes here.
  EXPECT_EQ(FormatFloatSeparated("#,##0.##", -1234567.25, "\u066B", "\u202F"),
            "-1\u202F234\u202F567\u066B25");
  EXPECT_EQ(FormatFloatSeparated("#,##0", 999, ",", "."), "999");
}

TEST(UserNumbers, DecimalsAmongWordsTakeTheLocaleSeparator) {
  // A point is exchanged only with a digit on both sides: "1.2.3" changes twice, while "1. step",
  // "v.2" and ".5" stay.
  const struct {
    const char *invariant, *german;
  } cases[] = {
      {"3.0V(*)", "3,0V(*)"}, {"0.5 s", "0,5 s"},     {"5.0", "5,0"},
      {"Off", "Off"},         {"1. step", "1. step"}, {"v.2", "v.2"},
      {"a.b", "a.b"},         {"1.2.3", "1,2,3"},     {".5", ".5"},
  };
  {
    TCommaLocale german;
    ASSERT_TRUE(german.Active());
    for (const auto& c : cases) {
      EXPECT_EQ(ToUserNumbersAmongWords(c.invariant), c.german) << c.invariant;
      EXPECT_EQ(FromUserNumbersAmongWords(c.german), c.invariant) << c.german;
    }
    // Commas among words are no decimal separators.
    EXPECT_EQ(FromUserNumbersAmongWords("Low, 2,5V"), "Low, 2.5V");
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(ToUserNumbersAmongWords("3.0V"), "3.0V");
  EXPECT_EQ(FromUserNumbersAmongWords("2,5"), "2,5");
}

}  // namespace
