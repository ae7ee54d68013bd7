#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

TEST(Utf, RoundTripsChineseAndSurrogates) {
  const std::string text = "电调 ESC \xF0\x9F\x98\x80";
  const std::u16string wide = UTF8ToUTF16(text);
  EXPECT_EQ(wide.size(), 9u);  // 2 + 1 + 3 + 1 + surrogate pair
  EXPECT_EQ(UTF16ToUTF8(wide), text);
}

TEST(Utf, InvalidInputBecomesReplacementCharacter) {
  const struct {
    std::string input;
    std::u16string expected;
  } cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},          // truncated sequence
      {"\xC0\xAF", u"\uFFFD"},      // overlong form
      {"\xED\xA0\x80", u"\uFFFD"},  // encoded surrogate
      // As many units as bytes, and a pair from four bytes at the very end.
      {"\xFF\xFE\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98"
       "a\xF0\x9F\x98\x80",
       u"\uFFFDa\U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(UTF8ToUTF16(c.input), c.expected);
  EXPECT_EQ(UTF16ToUTF8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(Utf, ByteOffsetsOfEveryUnitAndTheEnd) {
  // a (1 byte), 电 (3), a surrogate pair (4, both units at its start), a lone
  // surrogate (U+FFFD, 3).
  std::vector<int> byteOf;
  const std::string utf8 = UTF16ToUTF8(u"a电\U0001F600\xDC00", &byteOf);
  EXPECT_EQ(utf8, "a\xE7\x94\xB5\xF0\x9F\x98\x80\xEF\xBF\xBD");
  EXPECT_EQ(byteOf, (std::vector<int>{0, 1, 4, 4, 8, 11}));
  byteOf.clear();
  EXPECT_EQ(UTF16ToUTF8(u"", &byteOf), "");
  EXPECT_EQ(byteOf, (std::vector<int>{0}));
}

// What the program's callers hand the conversion: embedded NULs are kept
// (callers of C strings cut at them), half pairs become U+FFFD and are
// found by UnpairedSurrogateAt, wide values that are no characters become
// U+FFFD.
TEST(Utf, NulsHalfPairsAndWideValues) {
  EXPECT_EQ(UTF8ToUTF16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  EXPECT_EQ(UTF16ToUTF8(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
  const struct {
    std::u16string Text;
    size_t Unpaired;
  } cases[] = {
      {u"plain", std::u16string::npos},
      {u"\U0001F600 pair", std::u16string::npos},
      {{u'a', char16_t(0xD800)}, 1},
      {{char16_t(0xDC00), u'a'}, 0},
      {{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}, 0},
      {{u'x', char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDE00)}, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnpairedSurrogateAt(c.Text), c.Unpaired) << UTF16ToUTF8(c.Text);
    EXPECT_EQ(UTF8ToUTF16(UTF16ToUTF8(c.Text)).find(u'\uFFFD'), c.Unpaired);
  }
  EXPECT_EQ(UTF32ToUTF16(U"a\U0001F600"), u"a\U0001F600");
  EXPECT_EQ(UTF32ToUTF16(std::u32string{char32_t(0xD800), char32_t(0x110000), U'b'}),
            u"\uFFFD\uFFFDb");
}
