// Numbers as the user reads and types them follow the locale's separators;
// the invariant text underneath does not.

#include <gtest/gtest.h>

#include <clocale>

#include "platform/rtl/UserNumbers.h"
#include "tests/support/CommaLocale.h"

namespace {

struct TypedCase {
  const char* text;
  bool german;  // read under de_DE.UTF-8, else in the C locale
  bool accepted;
  double value;
};

TEST(UserNumbers, TypedNumbersAreTheNumbersMeantOrNone) {
  const TypedCase cases[] = {
      {"2,5", true, true, 2.5},     {"2.5", true, true, 2.5},    {" 2.5 ", true, true, 2.5},
      {"-1", true, true, -1},       {"1.234,5", true, false, 0}, {"2,5,", true, false, 0},
      {"1e3", true, true, 1000},    {"", true, false, 0},        {"-", true, false, 0},
      {"2.5", false, true, 2.5},    {"2,5", false, false, 0},    {"\t-0.25 ", false, true, -0.25},
      {"1,234.5", false, false, 0}, {"abc", false, false, 0},
  };
  for (const TypedCase& c : cases) {
    TCommaLocale german;
    ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale";
    if (!c.german) std::setlocale(LC_ALL, "C.UTF-8");
    double value = -99;
    EXPECT_EQ(TryUserStrToFloat(c.text, value), c.accepted) << '"' << c.text << '"' << c.german;
    EXPECT_DOUBLE_EQ(value, c.accepted ? c.value : -99) << '"' << c.text << '"';
  }
}

TEST(UserNumbers, WholeNumbersTakeNoSeparator) {
  TCommaLocale german;
  ASSERT_TRUE(german.Active());
  int64_t value = 7;
  EXPECT_TRUE(TryUserStrToInt(" 45 ", value));
  EXPECT_EQ(value, 45);
  EXPECT_TRUE(TryUserStrToInt("-3", value));
  EXPECT_EQ(value, -3);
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
    EXPECT_EQ(FormatFloatUser("#,##0.###", 500000), "500.000");
    EXPECT_EQ(FormatFloatUser("0.00", 2.8), "2,80");
    // The invariant text underneath keeps its separators.
    EXPECT_EQ(FloatToStr(4654.4), "4654.4");
  }
  EXPECT_EQ(FloatToUserStr(4654.4), "4654.4");
  EXPECT_EQ(FormatFloatUser("#,##0.###", 500000), "500,000");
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
  EXPECT_EQ(FormatFloatSeparated("#,##0.##", -1234567.25, "\u066B", "\u202F"),
            "-1\u202F234\u202F567\u066B25");
  EXPECT_EQ(FormatFloatSeparated("#,##0", 999, ",", "."), "999");
}

TEST(UserNumbers, DecimalsAmongWordsTakeTheLocaleSeparator) {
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
      EXPECT_EQ(ToUserDecimalText(c.invariant), c.german) << c.invariant;
      EXPECT_EQ(FromUserDecimalText(c.german), c.invariant) << c.german;
    }
    // Commas among words are no decimal separators.
    EXPECT_EQ(FromUserDecimalText("Low, 2,5V"), "Low, 2.5V");
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(ToUserDecimalText("3.0V"), "3.0V");
  EXPECT_EQ(FromUserDecimalText("2,5"), "2,5");
}

}  // namespace
