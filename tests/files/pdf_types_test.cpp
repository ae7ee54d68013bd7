// The PDF object model: written forms, ownership and the text rules.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "files/PdfTypes.h"
#include "tests/files/pdf_test_util.h"

namespace {

// Pins down the exact bytes the PDF object model writes and the rules by which its containers hold
// objects. The table pairs a maker function with an expected body, and one loop runs it through
// Written. The tests after it build dictionaries, arrays and streams by hand, with TTestXref
// numbering objects from 1; a number turns an object into an indirect one, which is then written
// as a reference. The last part tests the helpers for text, numbers and dates directly.
struct BodyCase {
  const char* Label;
  // A plain function pointer, which lambdas without captures convert to. Each call makes a new
  // object.
  std::unique_ptr<TPdfObject> (*Make)();
  std::string Expected;
};

std::unique_ptr<TPdfObject> DictionaryWithInternal() {
  auto dict = std::make_unique<TPdfDictionary>(nullptr);
  dict->AddNumberItem(u"A", 1);
  // An internal element is held like the others but left out of the written form, so A is followed
  // directly by B.
  dict->AddInternalItem(u"_Hidden", new TPdfNumber(2));
  dict->AddItem(u"B", new TPdfBoolean(false));
  return dict;
}

const BodyCase kBodies[] = {
    {"empty array",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfArray>(nullptr); }, "[]"},
    {"empty dictionary",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfDictionary>(nullptr); },
     "<<\r\n>>"},
    {"internal element unwritten", DictionaryWithInternal, "<<\r\n/A 1\r\n/B false\r\n>>"},
    {"number array",
     []() -> std::unique_ptr<TPdfObject> {
       // CreateNumArray returns a raw pointer that the caller has to free, hence the wrapping.
       return std::unique_ptr<TPdfObject>(TPdfArray::CreateNumArray(nullptr, {0, 0, 596, -842}));
     },
     "[0 0 596 -842 ]"},
    {"null", []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfNull>(); }, "null"},
    {"name with blank",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfName>(u"A B"); }, "/A#20B"},
    {"name with slash",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfName>(u"a/b"); }, "/a#2Fb"},
    {"name e acute",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfName>(u"\u00E9"); }, "/#E9"},
    {"name chinese",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfName>(u"\u4E2D"); },
     "/#4E2D"},
    {"name delimiters",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfName>(u"#%()<>[]{}~"); },
     "/#23#25#28#29#3C#3E#5B#5D#7B#7D~"},
    {"string escapes",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfString>(u"a(b)\\c"); },
     "(a\\(b\\)\\\\c)"},
    {"string controls",
     []() -> std::unique_ptr<TPdfObject> {
       // Each control character gets its own letter escape rather than its raw byte.
       return std::make_unique<TPdfString>(u"1\n2\r3\t4\b5\f");
     },
     "(1\\n2\\r3\\t4\\b5\\f)"},
    {"string outside the BMP",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfString>(u"A\U0001F600"); },
     "<FEFF0041D83DDE00>"},
    {"string in Latin-1",
     []() -> std::unique_ptr<TPdfObject> {
       // These characters have the same code in Latin-1 and Windows-1252, so the string stays
       // literal with one byte for each.
       return std::make_unique<TPdfString>(u"Caf\u00E9 \u00FC\u00A1");
     },
     "(Caf\xE9 \xFC\xA1)"},
    {"string outside Windows-1252",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfString>(u"\u00E9\u4E2D"); },
     "<FEFF00E94E2D>"},
    // Windows-1252 has these, but readers take 0x80 and 0x93 as a bullet and
    // a dash, and 0xA0 as the euro sign.
    {"string of Windows-1252 read otherwise",
     []() -> std::unique_ptr<TPdfObject> {
       return std::make_unique<TPdfString>(u"\u20AC\u201C\u00A0");
     },
     "<FEFF20AC201C00A0>"},
    {"text plain",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfText>(u"Title (1)"); },
     "(Title \\(1\\))"},
    {"text outside the BMP",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfText>(u"A\U0001F600"); },
     "<FEFF0041D83DDE00>"},
    {"text in Latin-1",
     []() -> std::unique_ptr<TPdfObject> {
       return std::make_unique<TPdfText>(u"Caf\u00E9 \u00FC");
     },
     "(Caf\xE9 \xFC)"},
    {"text with a euro sign",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfText>(u"5 \u20AC"); },
     "<FEFF0035002020AC>"},
    {"text outside Windows-1252",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfText>(u"\u6D4B(\u8BD5)"); },
     "<FEFF6D4B00288BD50029>"},
    {"real whole", []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfReal>(10.0); },
     "10"},
    {"real fraction",
     []() -> std::unique_ptr<TPdfObject> { return std::make_unique<TPdfReal>(0.75); }, "0.75"},
};

TEST(PdfObjectTest, BodiesOfEveryKind) {
  for (const BodyCase& c : kBodies) {
    auto object = c.Make();
    EXPECT_EQ(c.Expected, Written(*object)) << c.Label;
  }
}

TEST(PdfObjectTest, IndirectObjectsWriteReferencesAndNumberedValues) {
  TTestXref xref;
  // The table owns the object from AddObject on, so the test does not free it.
  auto* number = new TPdfNumber(7);
  xref.AddObject(number);
  EXPECT_EQ(otIndirectObject, number->ObjectType());
  // Once numbered, the object writes its reference through WriteToStream, and its body comes from
  // WriteValueToStream.
  EXPECT_EQ("1 0 R", Written(*number));
  TMemoryStream stream;
  number->WriteValueToStream(stream);
  EXPECT_EQ("1 0 obj\r\n7\r\nendobj\r\n", StreamBytes(stream));

  TPdfNumber direct(3);
  // Caught by hand because the message is checked as well; FAIL reports a call that raises
  // nothing.
  try {
    direct.WriteValueToStream(stream);
    FAIL() << "a direct object has no numbered form";
  } catch (const EPdfInvalidOperation& e) {
    EXPECT_STREQ("internal error wrong object type", e.what());
  }
  // Number 0 stands for no number, so the object stays direct.
  direct.SetObjectNumber(0);
  EXPECT_EQ(otDirectObject, direct.ObjectType());
}

TEST(PdfObjectTest, DictionaryReplacesKeysAndResolvesPlaceholders) {
  TTestXref xref;
  auto* target = new TPdfName(u"Target");
  xref.AddObject(target);
  TPdfDictionary dict(&xref);
  dict.AddNumberItem(u"A", 1);
  dict.AddNumberItem(u"B", 2);
  // The target already belongs to the table, so the dictionary keeps a placeholder. It is written
  // as 1 0 R, and ValueByName resolves it to the target itself.
  dict.AddItem(u"Ref", target);
  dict.AddNumberItem(u"A", 3);  // replaces and moves to the end
  EXPECT_EQ("<<\r\n/B 2\r\n/Ref 1 0 R\r\n/A 3\r\n>>", Written(dict));
  EXPECT_EQ(target, dict.ValueByName(u"Ref"));
  EXPECT_EQ(target, dict.PdfNameByName(u"Ref"));
  EXPECT_EQ(nullptr, dict.PdfNumberByName(u"Ref")) << "another kind is not taken for a number";
  EXPECT_EQ(nullptr, dict.ValueByName(u"a")) << "keys match exactly";
  // Removing an absent key does nothing. After B is gone, Ref and A remain.
  dict.RemoveItem(u"missing");
  dict.RemoveItem(u"B");
  EXPECT_EQ(2, dict.ItemCount());

  TPdfDictionary orphan(nullptr);
  // The placeholder can be added without a manager, but there is nobody to look its number up.
  orphan.AddItem(u"Ref", target);
  EXPECT_EQ(nullptr, orphan.ValueByName(u"Ref")) << "no manager resolves nothing";

  try {
    dict.AddItem(u"Empty", nullptr);
    FAIL();
  } catch (const EPdfInvalidValue& e) {
    EXPECT_STREQ("internal error. wrong object.", e.what());
  }
  EXPECT_EQ(2, dict.ItemCount()) << "a refused value leaves the old elements";
  // Without a Type element the answer is an empty text, not an error.
  EXPECT_EQ(u"", DictionaryType(&dict));
  dict.AddNameItem(u"Type", u"Page");
  EXPECT_EQ(u"Page", DictionaryType(&dict));
}

TEST(PdfObjectTest, DictionaryRefusesADirectValueItHolds) {
  // Taken again it would be freed with the element it replaces, or owned
  // twice; either way writing or freeing the dictionary would touch freed
  // memory.
  TPdfDictionary dict(nullptr);
  auto* value = new TPdfNumber(1);
  dict.AddItem(u"A", value);
  dict.AddNumberItem(u"B", 2);
  // Both repeated calls are ignored. Had this one replaced the element, A would have moved behind
  // B in the text below.
  dict.AddItem(u"A", value);
  dict.AddItem(u"C", value);
  EXPECT_EQ("<<\r\n/A 1\r\n/B 2\r\n>>", Written(dict));
  EXPECT_EQ(value, dict.ValueByName(u"A"));
  EXPECT_EQ(nullptr, dict.ValueByName(u"C"));
}

TEST(PdfObjectTest, ArrayAddsDirectObjectsOnceAndIndirectOnesAsPlaceholders) {
  TTestXref xref;
  TPdfArray array(&xref);
  auto* direct = new TPdfName(u"X");
  array.AddItem(direct);
  // A direct object is owned by the array, so a second add is dropped. An indirect one gets a new
  // placeholder each time, which gives 1 0 R twice.
  array.AddItem(direct);
  auto* indirect = new TPdfName(u"Y");
  xref.AddObject(indirect);
  array.AddItem(indirect);
  array.AddItem(indirect);
  EXPECT_EQ("[/X 1 0 R 1 0 R ]", Written(array));
  // Items and FindName look through the placeholder and return the object it refers to.
  EXPECT_EQ(indirect, array.Items(1));
  EXPECT_EQ(indirect, array.FindName(u"Y"));
  EXPECT_EQ(nullptr, array.FindName(u"y"));
  EXPECT_THROW(array.AddItem(nullptr), EPdfInvalidValue);
  // The result tells whether the name was found, so the second call gives false.
  EXPECT_TRUE(array.RemoveName(u"X"));
  EXPECT_FALSE(array.RemoveName(u"X"));
  EXPECT_EQ("[1 0 R 1 0 R ]", Written(array));
}

TEST(PdfObjectTest, StreamDropsFlateDecodeAndCountsItsBytes) {
  TTestXref xref;
  TPdfStream stream(&xref);
  // The stream comes with a Filter array of its own, which is filled here and not replaced.
  TPdfArray* filter = stream.Attributes()->PdfArrayByName(u"Filter");
  ASSERT_NE(nullptr, filter);
  filter->AddItem(new TPdfName(u"FlateDecode"));
  filter->AddItem(new TPdfName(u"DCTDecode"));
  // Three, seven and three bytes with their line ends, which makes the 13 of Length. The line
  // break before endstream is not counted.
  const std::string data = "BT\n(x) Tj\nET\n";
  stream.Stream()->WriteBuffer(data.data(), static_cast<int32_t>(data.size()));
  // The bytes are written uncompressed, so FlateDecode must not be named as a filter; DCTDecode
  // stays.
  EXPECT_EQ("<<\r\n/Length 13\r\n/Filter [/DCTDecode ]\r\n>>\r\nstream\r\n" + data + "\nendstream",
            Written(stream));

  TPdfBinary binary;
  binary.Stream()->WriteBuffer("\x00\xFF", 2);
  // The length is given because the first byte is zero and would end a plain C string.
  EXPECT_EQ(std::string("\x00\xFF", 2), Written(binary));
}

TEST(PdfTextTest, CodePagesAndEscapesAfterEncoding) {
  // 乗 is 0x81 0x5C in GBK: its second byte must be escaped, not taken as an escape.
  EXPECT_EQ("\xD6\xD0\x81\x5C", EncodeText(u"\u4E2D\u4E57", TPdfEncoding::GBK));
  // The trail byte 0x5C is doubled, as escaping runs on the encoded bytes and not on the
  // characters.
  EXPECT_EQ("(\xD6\xD0\x81\\\\)", LiteralString(u"\u4E2D\u4E57", TPdfEncoding::GBK));
  // ソ is 0x83 0x5C in Shift-JIS.
  EXPECT_EQ("(\x83\\\\A)", LiteralString(u"\u30BDA", TPdfEncoding::ShiftJIS));
  // The euro sign has the code 0x80 in Windows-1252; the Chinese character has none and becomes a
  // question mark.
  EXPECT_EQ("(\x80?)", LiteralString(u"\u20AC\u4E2D", TPdfEncoding::Win1252));
  // The literal is split because the b would otherwise be read as another digit of the hex escape.
  EXPECT_EQ("a?b", EncodeText(u"a\xD800"
                              u"b",
                              TPdfEncoding::GBK))
      << "a lone surrogate";

  // Wide here means beyond the BMP, so ordinary Chinese characters do not count.
  EXPECT_FALSE(HasWideChars(u"\u4E2D\u6587"));
  EXPECT_TRUE(HasWideChars(u"\U0001F600"));
  // HexOfCodes gives the A two digits, while HexOfUtf16 pads it to four.
  EXPECT_EQ("414E2D", HexOfCodes(u"A\u4E2D"));
  EXPECT_EQ("00414E2D", HexOfUtf16(u"A\u4E2D"));
}

TEST(PdfTextTest, FormatRealRoundsHalvesAwayFromZero) {
  // Two decimals at most, with trailing zeros dropped: 10 stays 10. A value that rounds to zero
  // loses its sign, so -0.001 gives 0. Floats bring extra digits when widened to double, and
  // rounding has to remove them.
  const std::pair<double, const char*> cases[] = {
      {12.345, "12.35"},
      {10, "10"},
      {0.85, "0.85"},
      {-1.234, "-1.23"},
      {-1.235, "-1.24"},
      {-0.001, "0"},
      {0.004999, "0"},
      {596, "596"},
      {12.345f, "12.35"},
      {-0.85f, "-0.85"},
      {1234567.891, "1234567.89"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(expected, FormatReal(value)) << value;
}

TEST_F(CommaLocaleTest, NumbersKeepThePointUnderACommaLocale) {
  // The fixture has put a decimal comma in force, under which the C library's own formatting would
  // give 2,5. PDF numbers need the point.
  TPdfReal real(2.5);
  EXPECT_EQ("2.5", Written(real));
  EXPECT_EQ("0.85", FormatReal(0.85));
}

TEST(PdfTextTest, DatesOfSixteenCharacters) {
  // The D, the colon and 14 digits make the sixteen characters.
  const TDateTime date = EncodePdfDateTime(2026, 12, 8, 22, 45, 0);
  EXPECT_EQ("D:20261208224500", FormatPdfDate(date));
  EXPECT_DOUBLE_EQ(date, ParsePdfDate("D:20261208224500"));
  // A leap day one second before the next minute: the way through a fraction of a day and back
  // must not lose that second.
  EXPECT_EQ("D:20240229000059", FormatPdfDate(ParsePdfDate("D:20240229000059")));
  // The year keeps four digits; a date beyond the calendar gives its first
  // or last second, NaN day 0.
  EXPECT_EQ("D:09990102030405", FormatPdfDate(EncodePdfDateTime(999, 1, 2, 3, 4, 5)));
  const double inf = std::numeric_limits<double>::infinity();
  // Day 2958465 is the last of the year 9999. Its fraction lies less than a millisecond before
  // midnight and must give 23:59:59, not roll over into a fifth year digit.
  const struct {
    double Value;
    const char* Text;
  } beyond[] = {{1e300, "D:99991231000000"},
                {inf, "D:99991231000000"},
                {2958465.99999999, "D:99991231235959"},
                {-1e300, "D:00010101000000"},
                {-inf, "D:00010101000000"},
                {std::nan(""), "D:18991230000000"}};
  for (const auto& b : beyond) EXPECT_EQ(b.Text, FormatPdfDate(b.Value)) << b.Value;
  // In turn one character short, one too many, a letter for a digit, month 13 and 30 February.
  for (const char* bad : {"D:2026120822450", "D:20261208224500Z", "D:2026120822450x",
                          "D:20261308224500", "D:20260230000000"})
    EXPECT_THROW(ParsePdfDate(bad), EConvertError) << bad;
}

}  // namespace
