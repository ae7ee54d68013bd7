/*
 * Checks how colours are turned into text and read back. Writing has a single form, a hash and
 * eight upper-case digits with alpha first, while reading also takes colour names, decimal
 * integers and several hex prefixes. Text that cannot be read gives 0, which is also the value of
 * "#00000000", so a caller cannot tell the two apart. The name table is then walked row by row
 * through the same two functions.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "scene/zr_color_text.h"
#include "tests/support/TestColors.h"

namespace {

TEST(ColorTextTest, ToStrWritesAlphaFirstInUpperCase) {
  EXPECT_EQ("#FF2B2B2B", UTF16ToUTF8(zrColorToStr(0xFF2B2B2B)));
  EXPECT_EQ("#80FFFFFF", UTF16ToUTF8(zrColorToStr(0x80FFFFFF)));
  EXPECT_EQ("#00000000", UTF16ToUTF8(zrColorToStr(0)));
  EXPECT_EQ("#0000000A", UTF16ToUTF8(zrColorToStr(0x0A)));
  EXPECT_EQ("#FFFFFFFF", UTF16ToUTF8(zrColorToStr(0xFFFFFFFF)));  // never a name
}

TEST(ColorTextTest, HashTextsRoundTrip) {
  // The values cover zero, full, partly transparent and leading-zero colours, so lost padding or a
  // lost alpha byte would show.
  for (TzrColor C :
       {0x00000000u, 0x80FFFFFFu, 0xFF2B2B2Bu, 0x0A0B0C0Du, 0xFFFFFFFFu, 0x7F000001u}) {
    EXPECT_EQ(ColorHex(C), ColorHex(zrStrToColor(zrColorToStr(C))));
  }
}

struct ReadCase {
  const char* Text;
  TzrColor Expected;
};

TEST(ColorTextTest, ReadsHashNamesAndIntegers) {
  // Decimal text is read as a signed 32-bit number and its bits become the colour: -1 gives
  // 0xFFFFFFFF and -2147483648 gives 0x80000000. "Green" is 0xFF008000, and the full green is
  // called "lime".
  const ReadCase Cases[] = {
      {"#80ffffff", 0x80FFFFFF},
      {"#FF0000", 0x00FF0000},  // six digits: transparent red
      {"#FFFF0000", 0xFFFF0000},
      {"#1", 0x00000001},
      {"#000FFFFFFFF", 0xFFFFFFFF},  // leading zeros are not significant
      {"white", 0xFFFFFFFF},
      {"WHITE", 0xFFFFFFFF},
      {"wHiTe", 0xFFFFFFFF},
      {"Green", 0xFF008000},
      {"lime", 0xFF00FF00},
      {"lightgoldenrodyellow", 0xFFFAFAD2},
      {"255", 0x000000FF},
      {"  16", 0x00000010},
      {"-1", 0xFFFFFFFF},
      {"+7", 0x00000007},
      {"-2147483648", 0x80000000},
      {"2147483647", 0x7FFFFFFF},
      {"$FF00FF00", 0xFF00FF00},
      {"0x10", 0x10},
      {"0X1f", 0x1F},
      {"x10", 0x10},
      {"-$1", 0xFFFFFFFF},
  };
  for (const ReadCase& C : Cases) {
    EXPECT_EQ(ColorHex(C.Expected), ColorHex(zrStrToColor(UTF8ToUTF16(C.Text)))) << C.Text;
  }
}

TEST(ColorTextTest, UnreadableTextGivesZero) {
  // Both neighbours of the signed 32-bit range fail, as do nine hex digits, trailing letters or
  // blanks, and a prefix with no digits after it.
  const char* Cases[] = {
      "",      "#",    "#1FFFFFFFF",  // nine significant digits
      "#12G4", "# FF", "notacolor",  "transparent", "white ", "2147483648", "-2147483649",
      "12abc", "$",    "0x",         "$123456789",  "1.5",
  };
  for (const char* Text : Cases) {
    EXPECT_EQ(0u, zrStrToColor(UTF8ToUTF16(Text))) << "'" << Text << "'";
  }
  // A string holding one NUL character has length 1, so it is not the empty case above.
  EXPECT_EQ(0u, zrStrToColor(std::u16string(1, u'\0')));
}

TEST(ColorNamesTest, TableHoldsTheAlphabeticalOpaqueKeywords) {
  std::set<std::string> Seen;
  const char* Previous = "";
  for (const TzrColorIdent& Ident : zrColorIdents) {
    SCOPED_TRACE(Ident.Name);
    // Strictly less, ignoring case, so the rows must be sorted and no name may appear twice. The
    // first row is compared with the empty string.
    EXPECT_LT(strcasecmp(Previous, Ident.Name), 0);
    EXPECT_TRUE(Seen.insert(Ident.Name).second);
    Previous = Ident.Name;
    // Name and colour text read as the same opaque colour, which writes back
    // as the table's colour text.
    TzrColor C = zrStrToColor(UTF8ToUTF16(Ident.Name));
    EXPECT_EQ(C, zrStrToColor(UTF8ToUTF16(Ident.Value)));
    EXPECT_EQ(0xFFu, C >> 24);
    EXPECT_EQ(Ident.Value, UTF16ToUTF8(zrColorToStr(C)));
  }
  EXPECT_EQ(147u, Seen.size());
}

TEST(ColorNamesTest, TellingRows) {
  // Some colours have two names, such as Aqua and Cyan. Rebeccapurple is not in the table and
  // therefore reads as 0.
  const ReadCase Cases[] = {
      {"Black", 0xFF000000},       {"White", 0xFFFFFFFF},   {"Red", 0xFFFF0000},
      {"Lime", 0xFF00FF00},        {"Green", 0xFF008000},   {"Aqua", 0xFF00FFFF},
      {"Cyan", 0xFF00FFFF},        {"Fuchsia", 0xFFFF00FF}, {"Magenta", 0xFFFF00FF},
      {"Gray", 0xFF808080},        {"Grey", 0xFF808080},    {"Maroon", 0xFF800000},
      {"Purple", 0xFF800080},      {"Silver", 0xFFC0C0C0},  {"Rebeccapurple", 0},
      {"Yellowgreen", 0xFF9ACD32},
  };
  for (const ReadCase& C : Cases) {
    EXPECT_EQ(ColorHex(C.Expected), ColorHex(zrStrToColor(UTF8ToUTF16(C.Text)))) << C.Text;
  }
}

}  // namespace
