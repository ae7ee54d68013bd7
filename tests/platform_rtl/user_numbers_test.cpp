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

}  // namespace
