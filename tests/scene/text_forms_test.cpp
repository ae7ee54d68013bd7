/*
 * Checks the conversions between floats, points, rectangles, tokens and their text. One table of
 * floats and expected texts is run under the locale the process starts with and again under a
 * locale whose decimal separator is a comma, so a formatter that follows the process locale fails
 * the second run. The point and rectangle cases build on the number forms, and the token cases fix
 * which characters a scan consumes and where it leaves the rest.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "scene/zr_text_forms.h"

namespace {

struct FloatTextCase {
  float Value;
  const char* Text;
};

// Negative zero loses its sign. 0.0004f is not whole, so it keeps its three decimals as "0.000"
// rather than becoming "0". 1E10f lies beyond the 32-bit integers, so the form for whole numbers
// must not pass through one.
const FloatTextCase kFloatTexts[] = {
    {1.5f, "1.500"},         {2, "2"},          {-0.25f, "-0.250"},
    {0.0004f, "0.000"},      {0, "0"},          {-0.0f, "0"},
    {0.1f, "0.100"},         {-7, "-7"},        {1E10f, "10000000000"},
    {123.4567f, "123.457"},  {20.5f, "20.500"}, {65535, "65535"},
    {-1234.5f, "-1234.500"},
};

TEST(FloatTextTest, WholeNumbersWithoutPointOthersWithThreeDecimals) {
  for (const FloatTextCase& C : kFloatTexts) {
    EXPECT_EQ(C.Text, UTF16ToUTF8(zrFloatToStr(C.Value))) << C.Value;
  }
}

struct ParseCase {
  const char* Text;
  float Expected;
};

// Results are compared exactly, not within a tolerance. 1e-400 underflows to zero without an
// error, while 16777217 is 2^24 + 1, which a float cannot hold, and rounds to 16777216.
TEST(FloatTextTest, ReadsDecimalNumbers) {
  const ParseCase Cases[] = {
      {"1.5", 1.5f},      {"-2", -2},    {"+3", 3},
      {".5", 0.5f},       {"5.", 5},     {"1e3", 1000},
      {"1.5E-2", 0.015f}, {"-0", 0},     {"2.5e+1", 25},
      {"0.1", 0.1f},      {"1e-400", 0}, {"16777217", 16777216},  // rounded to float
  };
  for (const ParseCase& C : Cases) {
    EXPECT_EQ(C.Expected, zrStrToFloat(UTF8ToUTF16(C.Text))) << C.Text;
  }
}

// The whole text must be a number, so blanks at either end are refused. -1e39 would fit a double
// but is beyond the float range and throws, unlike a value too small. The last entry is a digit
// outside ASCII.
TEST(FloatTextTest, RejectsOtherText) {
  const char* Cases[] = {"",     "abc",   "1,5", " 1", "1 ", "1e",    "e5",    "inf", "nan",
                         "0x10", "1.2.3", "--1", "+",  ".",  "1e400", "-1e39", "1e+", "١"};
  for (const char* Text : Cases) {
    EXPECT_THROW(zrStrToFloat(UTF8ToUTF16(Text)), EConvertError) << "'" << Text << "'";
  }
}

// Writing three decimals moves a value by at most half of the last one, which is the tolerance
// here.
TEST(FloatTextTest, TextRoundTripsToThreeDecimals) {
  for (float F : {0.125f, -3.75f, 1000.001f, 12345.678f, 7.0f}) {
    EXPECT_NEAR(F, zrStrToFloat(zrFloatToStr(F)), 0.0005f) << F;
  }
}

// A process locale with "," as its decimal separator, for the C library and
// for the C++ streams. Uses an installed locale when there is one, else
// compiles one into a temporary folder.
class CommaLocaleTest : public ::testing::Test {
 protected:
  // The current locale name is copied into a string because later setlocale calls may overwrite
  // the buffer it points to.
  void SetUp() override {
    FSavedC = std::setlocale(LC_ALL, nullptr);
    std::string Name = SelectCommaLocale();
    if (Name.empty()) GTEST_SKIP() << "no locale with a decimal comma available";
    // Sets the C library's locale to the same name.
    std::locale::global(std::locale(Name));
  }

  // Runs even when SetUp skips the test, so a locale left in force by the search for a comma does
  // not reach other tests.
  void TearDown() override {
    std::setlocale(LC_ALL, FSavedC.c_str());
    std::locale::global(std::locale::classic());
  }

  static bool HasDecimalComma() { return std::string(std::localeconv()->decimal_point) == ","; }

  // The name of a locale with a decimal comma, or empty.
  static std::string SelectCommaLocale() {
    // A locale can be installed and still use a point, so the separator is checked after each
    // switch. The name returned is the one then in force.
    for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, Name) && HasDecimalComma()) return Name;
    }
    std::string Folder = ::testing::TempDir() + "geom_locales";
    std::string Target = Folder + "/de_DE.UTF-8";
    // A folder left by an earlier run is used again without compiling. If the command fails, the
    // empty name makes SetUp skip the test.
    std::string Command = "test -d '" + Target + "' || { mkdir -p '" + Folder +
                          "' && localedef -i de_DE -f UTF-8 '" + Target + "' >/dev/null 2>&1; }";
    if (std::system(Command.c_str()) != 0) return "";
    // Must be set before the next setlocale call, which looks for the compiled locale in this
    // folder.
    setenv("LOCPATH", Folder.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") && HasDecimalComma()) return "de_DE.UTF-8";
    return "";
  }

  std::string FSavedC;
};

TEST_F(CommaLocaleTest, NumberTextKeepsThePoint) {
  char Probe[32];
  std::snprintf(Probe, sizeof Probe, "%.1f", 1.5);
  ASSERT_STREQ("1,5", Probe);  // the locale is really in force
  std::ostringstream Stream;
  Stream << 1.5;
  ASSERT_EQ("1,5", Stream.str());

  for (const FloatTextCase& C : kFloatTexts) {
    EXPECT_EQ(C.Text, UTF16ToUTF8(zrFloatToStr(C.Value))) << C.Value;
  }
  EXPECT_EQ(1.5f, zrStrToFloat(u"1.5"));
  EXPECT_EQ(0.015f, zrStrToFloat(u"1.5e-2"));
  EXPECT_THROW(zrStrToFloat(u"1,5"), EConvertError);
  // The comma still separates the fields and the point still marks the decimals; with a decimal
  // comma the list could not be read back.
  EXPECT_EQ("(10,20.500)", zrPointToString({10, 20.5f}));
  EXPECT_EQ((TzrRect{1.5f, 2, 3.25f, 4}), zrStringToRect("(1.5,2,3.25,4)"));
}

TEST(PointTextTest, WritesParenthesisedLists) {
  EXPECT_EQ("(10,20.500)", zrPointToString({10, 20.5f}));
  EXPECT_EQ("(0,0,100,20.500)", zrRectToString({0, 0, 100, 20.5f}));
  EXPECT_EQ("(-1.250,0,3,-4)", zrRectToString({-1.25f, 0, 3, -4}));
}

struct RectTextCase {
  const char* Text;
  TzrRect Expected;
};

// Text after the fourth field is ignored, but a missing or unreadable field gives the zero
// rectangle instead of a partly filled one.
TEST(PointTextTest, ReadsRectsAsAWholeOrNotAtAll) {
  const RectTextCase Cases[] = {
      {"(1,2,3,4)", {1, 2, 3, 4}},
      {"( 1 , 2 , 3 , 4 )", {1, 2, 3, 4}},
      {"(0,0,100,20.500)", {0, 0, 100, 20.5f}},
      {"(1,2,3,4) and more", {1, 2, 3, 4}},
      {"(1,2,3,4,5)", {1, 2, 3, 4}},
      {"1,2,3,4", {0, 0, 0, 0}},    // first token is discarded
      {"(1,2,x,4)", {0, 0, 0, 0}},  // one bad field spoils all
      {"(1,2,3)", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const RectTextCase& C : Cases) {
    EXPECT_EQ(C.Expected, zrStringToRect(C.Text)) << C.Text;
  }
}

// A semicolon does not separate fields, so "(1;2)" gives the zero point, as does a missing second
// field.
TEST(PointTextTest, ReadsPoints) {
  EXPECT_EQ((TzrPoint{1.5f, -2}), zrStringToPoint("(1.5,-2)"));
  EXPECT_EQ((TzrPoint{10, 20.5f}), zrStringToPoint(zrPointToString({10, 20.5f})));
  EXPECT_EQ((TzrPoint{0, 0}), zrStringToPoint("(1;2)"));
  EXPECT_EQ((TzrPoint{0, 0}), zrStringToPoint("(1)"));
}

// Rest is what remains in the string after the call, which removes the token and the separator
// behind it.
struct TokenCase {
  const char* S;
  const char* Separators;
  const char* Stop;
  const char* Token;
  const char* Rest;
};

// Blanks around token and rest are dropped: "  ab  ,  cd " gives "ab" and leaves "cd". Any one
// character of Separators ends a token, so "a;b,c" is cut at the semicolon.
TEST(TokenTest, EightBitTokens) {
  const TokenCase Cases[] = {
      {"abc,def", ",", "", "abc", "def"},
      {",abc", ",", "", "", "abc"},      // a leading separator gives an empty token
      {"ab(cd", ",", "(", "ab", "(cd"},  // the stop character stays
      {"(cd", ",", "(", "", "(cd"},
      {"  ab  ,  cd ", ",", "", "ab", "cd"},
      {"abc", ",", "", "abc", ""},
      {"", ",", "", "", ""},
      {"a;b,c", ",;", "", "a", "b,c"},
  };
  for (const TokenCase& C : Cases) {
    std::string S = C.S;
    EXPECT_EQ(C.Token, zrGetToken(S, C.Separators, C.Stop)) << "'" << C.S << "'";
    EXPECT_EQ(C.Rest, S) << "'" << C.S << "'";
  }
}

// Pos counts from 1. Reading "M" skips the two leading blanks and the one behind it, so Pos goes
// from 1 to 5, the "1" of "10".
TEST(TokenTest, WideTokensStepOverSeparatorsButNotStops) {
  const std::u16string S = u"  M 10,20 L(5)";
  int Pos = 1;
  EXPECT_EQ(u"M", zrWideGetToken(Pos, S, u" ,", u"("));
  EXPECT_EQ(5, Pos);
  EXPECT_EQ(u"10", zrWideGetToken(Pos, S, u" ,", u"("));
  EXPECT_EQ(u"20", zrWideGetToken(Pos, S, u" ,", u"("));
  EXPECT_EQ(u"L", zrWideGetToken(Pos, S, u" ,", u"("));
  EXPECT_EQ(12, Pos);  // on the stop character
  EXPECT_EQ(u"", zrWideGetToken(Pos, S, u" ,", u"("));
  EXPECT_EQ(12, Pos);  // not consumed
  // The caller has to step over a stop character itself, or each further call returns an empty
  // token at the same place. The closing parenthesis is not in the stop list and so stays in the
  // token.
  ++Pos;
  EXPECT_EQ(u"5)", zrWideGetToken(Pos, S, u" ,", u"("));
  EXPECT_EQ(static_cast<int>(S.size()) + 1, Pos);
  EXPECT_EQ(u"", zrWideGetToken(Pos, S, u" ,", u"("));
  Pos = 100;  // beyond the text
  EXPECT_EQ(u"", zrWideGetToken(Pos, S, u" ,", u"("));
}

}  // namespace
