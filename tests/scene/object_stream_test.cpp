/*
 * Checks how node trees are written to and read from streams in binary and text form, and what
 * builds on that: cloning, creating objects by class name, resolving references, and variants that
 * carry handles to objects and events. Many tests build a tree, often with BuildFixture, write it
 * with BinaryOf or TextOf, read it back and compare bytes or fields. TextToBinary and BinaryToText
 * convert between the two forms without making any nodes, so the syntax can be tested by itself.
 * Expected strings spell the format out exactly, so a change in the writer's output shows up here.
 * Class registration and TTestNode::MadeHook are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Rtti.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "tests/scene/checks.h"
#include "tests/scene/object_fixture.h"

namespace {

// A form that uses every value tag the writer writes.
TTestForm* BuildFixture(TComponent* Owner) {
  // Children are created by class name, so the classes must be registered before a stream made
  // from this form is read.
  RegisterTestClasses();
  auto* form = new TTestForm(Owner);
  form->SetName("Form1");
  form->Width = 12.5f;
  form->Opacity = 0;  // no declared default: written even as 0
  form->Visible = false;
  form->Align = taClient;
  // Bits 0 and 2, that is crTopLeft and crBottomLeft.
  form->Corners = 5;
  form->Caption = "OK";
  form->Text = u"电调";
  // Too large for 32 bits, so it needs the 64-bit integer tag.
  form->Big = int64_t(1) << 40;
  // The tags 100, 300 and 70000 in this tree need one, two and four bytes, which covers the
  // smaller integer widths.
  form->SetTag(100);
  form->Cursor = -21;
  form->Color = 0xFF2B2B2B;
  form->Position->X = 12;
  form->Position->Y = 34;
  form->Fill->Color = "#FF2B2B2B";
  // A line with non-ASCII letters, a plain one and an empty one; the empty line has to survive as
  // an element.
  form->Items->Lines = {u"Grüße", u"plain", u""};
  // The zero byte inside shows that the data is kept by length and not ended at a null.
  form->Bitmap->Bytes = {0x89, 'P', 'N', 'G', 0, 255};
  form->SetExtra(nullptr);
  for (float offset : {0.0f, 0.25f}) {
    auto* point = static_cast<TTestPoint*>(form->Points->Add());
    point->Offset = offset;
    point->Color = "#FF000000";
  }
  form->SetResourceName("formstyle");
  form->Value = Variant::Date(45000.5);
  // The handler is set through its published name, since that name is what the stream stores.
  SetMethodProp(form, "OnClick", form, "ButtonClick");

  auto* button = new TTestNode(form);
  button->SetName("Button1");
  button->SetTag(300);
  // More than 255 characters do not fit a one-byte length, so this takes the long string tag.
  button->Caption = std::string(300, 'x');
  button->SetBindingName("value");
  button->Value = Variant::Null();
  form->AddObject(button);
  auto* control = new TTestControl(form);
  control->SetTag(70000);
  control->SetBuddy(button);
  button->AddObject(control);
  // The form's properties come before its children in the stream, so this reference names a node
  // the reader has not made yet and can only be resolved later. The control's reference to the
  // button points back to one already begun.
  form->SetBuddy(button);
  auto* transient = new TTestNode(form);
  transient->SetName("Transient");
  // Must be missing from everything written: readers of this form expect a single child.
  transient->SetStored(false);
  form->AddObject(transient);
  // The form belongs to Owner and the nodes belong to the form, so callers delete nothing
  // themselves.
  return form;
}

// The unique_ptr takes over the stream that MemoryFrom allocates; the same holds for the three
// helpers below.
std::string TextToBinary(const std::string& Text) {
  std::unique_ptr<TMemoryStream> in(MemoryFrom(Text));
  TMemoryStream out;
  ObjectTextToBinary(in.get(), &out);
  return StreamBytes(out);
}

std::string BinaryToText(const std::string& Bytes) {
  std::unique_ptr<TMemoryStream> in(MemoryFrom(Bytes));
  TMemoryStream out;
  ObjectBinaryToText(in.get(), &out);
  return StreamBytes(out);
}

void LoadBinary(TzrObject* Node, const std::string& Bytes) {
  std::unique_ptr<TMemoryStream> in(MemoryFrom(Bytes));
  Node->LoadFromBinStream(in.get());
}

void LoadText(TzrObject* Node, const std::string& Text) {
  std::unique_ptr<TMemoryStream> in(MemoryFrom(Text));
  Node->LoadFromStream(in.get());
}

}  // namespace

TEST(ObjectStream, BinaryTextBinaryRoundTripKeepsEveryByte) {
  TComponent owner;
  TTestForm* form = BuildFixture(&owner);
  // Equal bytes after the detour are possible only if the text keeps apart what the tags keep
  // apart, such as the kinds of value and the empty entries.
  const std::string binary = BinaryOf(form);
  const std::string text = BinaryToText(binary);
  EXPECT_EQ(TextToBinary(text), binary);
  // A float that 16 digits cannot carry exactly still gives a stable text.
  TTestNode tenth(nullptr);
  // The comparison runs from text to text, because 16 digits may drop low bits of the extended
  // value and the binary need not match.
  tenth.Width = 0.1f;
  const std::string tenthText = TextOf(&tenth);
  EXPECT_EQ(BinaryToText(TextToBinary(tenthText)), tenthText);
  TTestNode back(nullptr);
  LoadText(&back, tenthText);
  // The digits are still more than enough to find the same Single again.
  EXPECT_EQ(back.Width, 0.1f);
  // Values at the ends of the extended range round past them in 16 digits
  // and still read back, as the nearest value there is.
  for (long double edge :
       {std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::denorm_min()}) {
    uint8_t bytes[10];
    ExtendedToBytes(edge, bytes);
    // A stream made by hand: signature, class name with its length, empty object name, then
    // property "A" with the extended tag. That is 4 + 10 + 1 + 2 + 1 = 18 bytes, and the count is
    // needed because of the zero inside. The literal is split before the A, which would otherwise
    // be taken as part of the hex escape. The two zeros at the end close the property list and the
    // child list.
    const std::string edgeBinary = std::string(
                                       "TPF0\x09TTestNode\x00\x01"
                                       "A\x05",
                                       18) +
                                   std::string(reinterpret_cast<char*>(bytes), 10) +
                                   std::string(2, '\0');
    const std::string edgeText = BinaryToText(edgeBinary);
    EXPECT_EQ(BinaryToText(TextToBinary(edgeText)), edgeText);
  }
  // Tags the writer never writes survive the text form too.
  const std::string special =
      "object T: TTestNode\r\n  A = 0.500000000000000000s\r\n  B = 1.250000000000000000c\r\n"
      "  C = 45000.500000000000000000d\r\n  D = Null\r\n  E = nil\r\n  F = -5000000000\r\n"
      "  G = (\r\n    1\r\n    (\r\n      'x'))\r\n  H = []\r\n  I = {}\r\n  J = <>\r\n"
      "  K = <\r\n    item [2]\r\n      Offset = 1.000000000000000000\r\n"
      "      Object = 1\r\n    end>\r\n"
      "  L = INF\r\n  M = -INF\r\n  N = NAN\r\n"
      "  Fill.Gradient.StartPosition.Point = '(0,1)'\r\nend\r\n";
  // The suffixes s, c and d mark single, currency and date values. The names A to N are no
  // properties of TTestNode: the converter goes by syntax and asks no class. "Object = 1" inside
  // the item checks that the keyword still works as a property name there.
  const std::string specialBinary = TextToBinary(special);
  EXPECT_EQ(BinaryToText(specialBinary), special);
  // The pattern is the name's length, the name and the tag; the literals are split because the
  // letters A to F would extend the hex escape.
  EXPECT_TRUE(Contains(specialBinary, std::string("\x01"
                                                  "A\x0F",
                                                  3)));  // single tag
  EXPECT_TRUE(Contains(specialBinary, std::string("\x01"
                                                  "B\x10",
                                                  3)));  // currency tag
  EXPECT_TRUE(Contains(specialBinary, std::string("\x01"
                                                  "C\x11",
                                                  3)));  // date tag
  EXPECT_TRUE(Contains(specialBinary, std::string("\x01"
                                                  "D\x00",
                                                  3)));  // null
  // -5000000000 lies below the 32-bit range.
  EXPECT_TRUE(Contains(specialBinary, std::string("\x01"
                                                  "F\x13",
                                                  3)));  // int64
}

TEST(ObjectStream, ReadingBackGivesTheSameTree) {
  TComponent owner;
  TTestForm* form = BuildFixture(&owner);
  const std::string binary = BinaryOf(form);
  TComponent other;
  auto* copy = new TTestForm(&other);
  LoadBinary(copy, binary);
  // Comparing the bytes covers all stored properties at once; the field checks below would also
  // catch a value that both writes left out.
  EXPECT_EQ(BinaryOf(copy), binary);
  EXPECT_EQ(copy->GetName(), "Form1");
  EXPECT_EQ(copy->Text, u"电调");
  EXPECT_EQ(copy->Items->Lines, form->Items->Lines);
  EXPECT_EQ(copy->Bitmap->Bytes, form->Bitmap->Bytes);
  EXPECT_EQ(copy->Position->Y, 34);
  EXPECT_EQ(copy->Cursor, -21);
  EXPECT_EQ(copy->Color, 0xFF2B2B2Bu);
  EXPECT_EQ(copy->Value, Variant::Date(45000.5));
  EXPECT_EQ(copy->Points->Count(), 2);
  ASSERT_EQ(copy->GetChildrenCount(), 1);  // the transient child is not stored
  auto* button = static_cast<TTestNode*>(copy->GetChild(0));
  // The form's Buddy was read before the button existed, so this shows that references are settled
  // after the children are made.
  EXPECT_EQ(copy->GetBuddy(), button);  // reference resolved by name
  auto* control = static_cast<TTestNode*>(button->GetChild(0));
  EXPECT_EQ(control->GetBuddy(), button);
  EXPECT_EQ(control->ClassName(), "TTestControl");
  // The handler is the copy's own published method.
  ASSERT_TRUE(copy->OnClick);
  // The click must land in the copy's Clicked field, which a handler still bound to the original
  // form would leave null.
  copy->OnClick(button);
  EXPECT_EQ(copy->Clicked, button);
  // Loaded once each, loading marks gone.
  EXPECT_EQ(copy->LoadedCalls, 1);
  EXPECT_EQ(control->LoadedCalls, 1);
  EXPECT_FALSE(control->IsLoading());
  EXPECT_FALSE(copy->IsLoading());
}

TEST(ObjectStream, DefaultsAreNotWritten) {
  TComponent owner;
  TTestForm* form = BuildFixture(&owner);
  const std::string text = TextOf(form);
  EXPECT_TRUE(Contains(text, "object Form1: TTestForm\r\n"));
  EXPECT_TRUE(Contains(text, "  Opacity = 0.000000000000000000\r\n"));
  EXPECT_TRUE(Contains(text, "  Visible = False\r\n"));
  EXPECT_TRUE(Contains(text, "  Width = 12.500000000000000000\r\n"));
  // The identifier registered for -21 stands in place of the number.
  EXPECT_TRUE(Contains(text, "  Cursor = crHandPoint\r\n"));
  // 0xFF2B2B2B is 4281019179; less 4294967296 that gives -13948117.
  EXPECT_TRUE(Contains(text, "  Color = -13948117\r\n"));  // 32 bits, signed
  EXPECT_TRUE(Contains(text, "  Fill.Color = '#FF2B2B2B'\r\n"));
  EXPECT_TRUE(Contains(text, "  Position.Point = '(12,34)'\r\n"));
  EXPECT_TRUE(Contains(text, "  Extra = nil\r\n"));
  EXPECT_TRUE(Contains(text, "  Corners = [crTopLeft, crBottomLeft]\r\n"));
  EXPECT_TRUE(Contains(text, "  OnClick = ButtonClick\r\n"));
  // Characters outside ASCII become decimal codes in a wide string: U+7535 is 30005 and U+8C03 is
  // 35843.
  EXPECT_TRUE(Contains(text, "  Text = #30005#35843\r\n"));
  // 0.1 kept in a Single is the extended value of the nearest Single.
  TTestNode tenth(nullptr);
  tenth.Width = 0.1f;
  EXPECT_TRUE(Contains(TextOf(&tenth), "Width = 0.100000001490116100\r\n"));
  uint8_t nearest[10];
  ExtendedToBytes(static_cast<long double>(0.1f), nearest);
  // Seven bytes of prefix: the length, the five letters of the name and the extended tag, followed
  // by the ten bytes of the value.
  EXPECT_TRUE(Contains(BinaryOf(&tenth),
                       std::string("\x05Width\x05", 7) + std::string((char*)nearest, 10)));
  EXPECT_FALSE(Contains(text, "Transient"));
  // Order and parent follow from the layout of the stream, and the name stands in the object's
  // header, so none of them may appear as a property. The leading space in " Name =" keeps longer
  // names that end in "Name" from matching.
  EXPECT_FALSE(Contains(text, "Index ="));
  EXPECT_FALSE(Contains(text, "Parent ="));
  EXPECT_FALSE(Contains(text, " Name ="));

  TTestNode plain(nullptr);
  // A node without a name has only its class in the header. The position at the origin, the empty
  // lines and the empty bitmap write nothing, because their DefineProperties flags are false.
  const std::string bare = TextOf(&plain);
  // Width (declared default, 0), Visible (default True), Align, Caption: left out.
  EXPECT_EQ(
      bare,
      "object TTestNode\r\n  Opacity = 1.000000000000000000\r\n  Enabled = True\r\n"
      "  Text = ''\r\n  Fill.Color = '#FFFFFFFF'\r\n  Points = <>\r\n  Extra = nil\r\nend\r\n");
  // The empty text is written with the wide-string tag and count 0.
  EXPECT_TRUE(Contains(BinaryOf(&plain), std::string("\x04Text\x12\x00\x00\x00\x00", 10)));
}

TEST(ObjectStream, StringsTakeTheTagTheirContentCalls) {
  const struct {
    std::string text;
    TValueType tag;
  } cases[] = {
      {"OK", TValueType::String},
      {std::string(255, 'a'), TValueType::String},
      {std::string(300, 'a'), TValueType::LString},
      {"Grüße aus Köln", TValueType::UTF8String},
      {"电调", TValueType::WString},
      {"", TValueType::WString},
  };
  // 255 characters are the most a one-byte length can state. The German text takes 17 bytes in
  // UTF-8 against 28 in UTF-16, the Chinese one 6 against 4, and each gets the tag of its shorter
  // form.
  for (const auto& c : cases) {
    EXPECT_EQ(StringValueType(c.text), c.tag) << c.text;
    TTestNode node(nullptr);
    node.Caption = c.text;
    TTestNode back(nullptr);
    // Whatever tag was chosen, the same property has to take the value back unchanged.
    LoadBinary(&back, BinaryOf(&node));
    EXPECT_EQ(back.Caption, c.text);
  }
  // Long strings are cut into pieces of 64 in the text form, quotes and line
  // ends written as codes.
  TTestNode node(nullptr);
  // 76 characters in all: the first piece takes 64 of the y, the second the other six and the
  // tail, with the quote as #39 and the line end as #13#10.
  node.Caption = std::string(70, 'y') + "it's\r\n";
  const std::string text = TextOf(&node);
  EXPECT_TRUE(Contains(text, "Caption = \r\n    '" + std::string(64, 'y') +
                                 "' +\r\n    'yyyyyyit'#39's'#13#10\r\n"));
  TTestNode back(nullptr);
  LoadText(&back, text);
  EXPECT_EQ(back.Caption, node.Caption);
}

TEST(ObjectStream, ExtendedFloatsKeepTheirValue) {
  // -1e4000 is far outside the range of a double, so the value would be lost if the conversion
  // went through one.
  const long double values[] = {0, 1, -2.5L, 0.1L, 1e-300L, 3.4e38L, -1e4000L, 12345.678L};
  for (long double v : values) {
    uint8_t bytes[10];
    ExtendedToBytes(v, bytes);
    EXPECT_EQ(BytesToExtended(bytes), v);
  }
  uint8_t one[10];
  ExtendedToBytes(1, one);
  // Fixes the byte order for the value 1: sign and exponent come in the last two bytes.
  const uint8_t expected[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(std::memcmp(one, expected, 10), 0);
  EXPECT_EQ(StreamFloatText(50), "50.000000000000000000");
  EXPECT_EQ(StreamFloatText(-0.5L), "-0.500000000000000000");
  EXPECT_EQ(StreamFloatText(0.1f), "0.100000001490116100");
  // Below 0.001 fewer than 16 digits fit into 18 decimals: the exponent form
  // keeps them, so a tiny value does not come back as another one or as 0.
  EXPECT_EQ(StreamFloatText(0.001L), "0.001000000000000000");
  // The first digit of 0.001 stands at the third decimal, so exactly 16 digits fit up to the
  // eighteenth. That of 0.0005 stands at the fourth, which leaves room for 15 only, and the
  // exponent form takes over.
  EXPECT_EQ(StreamFloatText(0.0005L), "5.000000000000000e-04");
  EXPECT_EQ(StreamFloatText(-1e-20L), "-1.000000000000000e-20");
  EXPECT_EQ(StreamFloatText(1e-320L), "1.000000000000000e-320");
}

// A node with a float property of each width.
class TWidthsNode : public TzrObject {
 public:
  using TzrObject::TzrObject;
  static const TClassInfo* Class() {
    using T = TWidthsNode;
    // The class is not registered: it is loaded only into nodes that already exist, and these need
    // no lookup by name.
    static const TClassInfo* info = TClassDecl<T>("TWidthsNode", TzrObject::Class())
                                        .Prop("Extent", &T::GetExtent, &T::SetExtent)
                                        .Prop("Ratio", &T::GetRatio, &T::SetRatio)
                                        .Prop("Scale", &T::GetScale, &T::SetScale);
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  long double GetExtent() const { return Extent; }
  void SetExtent(long double V) { Extent = V; }
  double GetRatio() const { return Ratio; }
  void SetRatio(double V) { Ratio = V; }
  float GetScale() const { return Scale; }
  void SetScale(float V) { Scale = V; }
  long double Extent = 0;
  double Ratio = 0;
  float Scale = 0;
};

TEST(ObjectStream, FloatPropertiesKeepWhatTheirTypeHolds) {
  // 1e4000 fits an extended value, but neither a double, which ends near 1.8e308, nor a float.
  for (const long double value : {1e4000L, -1e4000L}) {
    TWidthsNode node(nullptr);
    node.Extent = value;
    const std::string binary = BinaryOf(&node);
    TWidthsNode back(nullptr);
    LoadBinary(&back, binary);
    EXPECT_EQ(back.Extent, value);
    EXPECT_EQ(BinaryOf(&back), binary);
    // The same value in the narrower properties: their largest values.
    const std::string text = "object Root: TWidthsNode\r\n  Ratio = " + StreamFloatText(value) +
                             "\r\n  Scale = " + StreamFloatText(value) + "\r\nend\r\n";
    // Ratio and Scale get a number they cannot hold and must stop at their largest finite value,
    // with the sign kept, instead of becoming infinite.
    TWidthsNode narrow(nullptr);
    LoadBinary(&narrow, TextToBinary(text));
    const int sign = value < 0 ? -1 : 1;
    EXPECT_EQ(narrow.Ratio, sign * std::numeric_limits<double>::max());
    EXPECT_EQ(narrow.Scale, sign * std::numeric_limits<float>::max());
  }
}

TEST(ObjectStream, UnknownPropertiesClassesAndWrongValuesAreSkipped) {
  RegisterTestClasses();
  const std::string text =
      "object Root: TTestNode\r\n"
      "  Gone = 5\r\n"                          // a property of an older version
      "  Fill.Gone = (\r\n    1\r\n    2)\r\n"  // unknown nested property, list value
      "  Visible = 'yes'\r\n"                   // wrong kind
      "  Align = taBottom\r\n"                  // no such member
      "  Fill.Color = '#FF2B2B2B'\r\n"
      "  object Old: TRemovedWidget\r\n"
      "    Width = 3.000000000000000000\r\n"
      "    object Inner: TTestNode\r\n    end\r\n"
      "  end\r\n"
      "  object Kept: TTestNode\r\n"
      "    Caption = 'kept'\r\n"
      "    Points = <\r\n      item\r\n        Unknown = 1\r\n        Offset = 0.5\r\n      "
      "end>\r\n"
      "  end\r\n"
      "end";
  TTestNode root(nullptr);
  LoadText(&root, text);
  // This entry follows four that were skipped, so it arrives only if the reader passes over
  // exactly the value of each one and stays in step.
  EXPECT_EQ(root.Fill->Color, "#FF2B2B2B");
  EXPECT_TRUE(root.Visible);
  EXPECT_EQ(root.Align, taNone);
  // "Old" has a class nobody registered and is dropped with everything inside it, even though
  // Inner's class is known; its sibling after it is still read.
  ASSERT_EQ(root.GetChildrenCount(), 1);
  auto* kept = static_cast<TTestNode*>(root.GetChild(0));
  EXPECT_EQ(kept->GetName(), "Kept");
  EXPECT_EQ(kept->Caption, "kept");
  // The unknown property costs the item nothing else: the offset behind it is still set.
  ASSERT_EQ(kept->Points->Count(), 1);
  EXPECT_EQ(static_cast<TTestPoint*>(kept->Points->GetItem(0))->Offset, 0.5f);
  EXPECT_EQ(root.FindComponent("Inner"), nullptr);

  // Without an error handler the first unknown property stops the read.
  std::unique_ptr<TMemoryStream> bin(MemoryFrom(TextToBinary(text)));
  TTestNode strict(nullptr);
  // A bare reader has no error handler attached, unlike the node's own load methods, which carry
  // on past such entries.
  TReader reader(bin.get());
  EXPECT_THROW(reader.ReadRootComponent(&strict), EPropertyError);
  // The loading mark has to be cleared even when the read ends in an exception.
  EXPECT_FALSE(strict.IsLoading());
}

TEST(ObjectStream, AClassThatCannotReadItsOwnDataLosesOnlyThatEntry) {
  TTestNode node(nullptr);
  // The first byte 0xEE makes the bitmap's read lambda ask for one byte too many, so writing works
  // and reading fails.
  node.Bitmap->Bytes = {0xEE, 1, 2};
  static_cast<TTestPoint*>(node.Points->Add())->Offset = 0.5f;  // written after the bitmap
  TTestNode back(nullptr);
  LoadBinary(&back, BinaryOf(&node));
  // The reader must find the end of the failed entry by itself to reach the points behind it.
  EXPECT_EQ(back.Points->Count(), 1);
}

TEST(ObjectStream, CollectionsReadEmptyAndWithItemOrders) {
  TTestNode node(nullptr);
  // This item has to disappear: reading a collection replaces its contents, even when the stream
  // holds none.
  node.Points->Add();
  LoadText(&node, "object TTestNode\r\n  Points = <>\r\nend");
  EXPECT_EQ(node.Points->Count(), 0);
  // The number in brackets is accepted but leaves no gap: the item marked 3 ends up at index 0.
  LoadText(&node,
           "object TTestNode\r\n  Points = <\r\n    item [3]\r\n      Offset = 0.5\r\n"
           "    end\r\n    item\r\n      Color = 'x'\r\n    end>\r\nend");
  ASSERT_EQ(node.Points->Count(), 2);
  EXPECT_EQ(static_cast<TTestPoint*>(node.Points->GetItem(0))->Offset, 0.5f);
  EXPECT_EQ(static_cast<TTestPoint*>(node.Points->GetItem(1))->Color, "x");
}

TEST(ObjectStream, ReadOnlyTagsConvertIntoTheProperties) {
  TMemoryStream bin;
  {
    // The inner block ends the writer before the stream is rewound, so that whatever it still
    // buffers reaches bin.
    TWriter w(&bin);
    w.Write("TPF0", 4);
    w.WriteStr("TTestNode");
    w.WriteStr("n");
    w.WriteStr("Opacity");
    // The value is tagged as a double here, while the node's own writer uses the extended tag for
    // its floats.
    w.WriteDouble(0.75);
    w.WriteStr("Width");
    w.WriteSingle(1.5f);
    w.WriteStr("Tag");
    // -129 is one below the range of a signed byte, so it needs the next wider tag.
    w.WriteInteger(-129);
    w.WriteStr("Big");
    w.WriteInteger(-(int64_t(1) << 40));
    w.WriteStr("Text");
    // A narrow string goes into a UTF-16 property and has to be converted on the way.
    w.WriteString("Grüße");
    // The first end mark closes the properties, the second the list of children.
    w.WriteListEnd();
    w.WriteListEnd();
  }
  bin.SetPosition(0);
  TTestNode node(nullptr);
  node.LoadFromBinStream(&bin);
  EXPECT_EQ(node.Opacity, 0.75);
  EXPECT_EQ(node.Width, 1.5f);
  EXPECT_EQ(node.GetTag(), -129);
  EXPECT_EQ(node.Big, -(int64_t(1) << 40));
  EXPECT_EQ(node.Text, u"Grüße");
  EXPECT_EQ(bin.GetPosition(), bin.GetSize());  // left after the data
}

TEST(ObjectStream, IntLoadKeepsTheReceiversNameAndEmptiesAllOthers) {
  TComponent owner;
  TTestForm* form = BuildFixture(&owner);
  TMemoryStream bin;
  form->SaveToBinStream(&bin);
  // The same stream serves both loads, so it is rewound before each.
  bin.SetPosition(0);
  TTestForm target(nullptr);
  target.SetName("Mine");
  // Unlike the plain load further down, this one ignores the name stored for the root.
  target.IntLoadFromBinStream(&bin);
  EXPECT_EQ(target.GetName(), "Mine");
  EXPECT_FALSE(target.IsDesigning());
  ASSERT_EQ(target.GetChildrenCount(), 1);
  EXPECT_EQ(target.GetChild(0)->GetName(), "");
  // Unnamed components cannot be referred to: the references stay unset.
  EXPECT_EQ(target.GetBuddy(), nullptr);

  // A stored root name already taken in the owner gets a free variant.
  auto* second = new TTestForm(&owner);
  bin.SetPosition(0);
  second->LoadFromBinStream(&bin);
  EXPECT_EQ(second->GetName(), "Form1_1");
}

TEST(ObjectStream, ClonesInARowAndClonesMadeWhileOneIsReadKeepTheirOwnData) {
  RegisterTestClasses();
  TComponent owner;
  // A node larger than the writer's buffer, and a small one.
  auto* large = new TTestNode(&owner);
  // 20 captions of 250 bytes make 5000 bytes, and each child has its own letter from a to t, so
  // pieces that get mixed up or repeated are noticed.
  for (int i = 0; i < 20; ++i) {
    auto* child = new TTestControl(&owner);
    child->Caption = std::string(250, char('a' + i));
    large->AddObject(child);
  }
  auto* small = new TTestNode(&owner);
  small->Caption = "small";
  // The sizes alternate so that a small clone made right after a large one would show any bytes
  // left over from it.
  for (TzrObject* source : {large, small, large, small}) {
    std::unique_ptr<TzrObject> clone(source->Clone(nullptr));
    ASSERT_TRUE(clone);
    // Clones lose their name, but these sources have none, so the bytes can be compared directly.
    EXPECT_EQ(BinaryOf(clone.get()), BinaryOf(source));
  }

  // Every node the reader makes clones the small node meanwhile.
  std::vector<std::string> inner;
  bool cloning = false;
  // The hook runs in the constructor of every node, including the one its own clone makes; the
  // flag stops that from going on forever.
  TTestNode::MadeHook = [&] {
    if (cloning) return;
    cloning = true;
    std::unique_ptr<TzrObject> clone(small->Clone(nullptr));
    inner.push_back(BinaryOf(clone.get()));
    cloning = false;
  };
  std::unique_ptr<TzrObject> clone(large->Clone(nullptr));
  // The hook is static and refers to local variables, so it must be cleared before they go out of
  // scope.
  TTestNode::MadeHook = nullptr;
  ASSERT_TRUE(clone);
  EXPECT_EQ(BinaryOf(clone.get()), BinaryOf(large));
  // One call for the large node itself and one for each of its 20 children.
  ASSERT_EQ(inner.size(), 21u);
  for (const std::string& bytes : inner) EXPECT_EQ(bytes, BinaryOf(small));
}

TEST(ObjectStream, CloneEqualsTheOriginalWithoutNameAndTransientChildren) {
  TComponent owner;
  TTestForm* form = BuildFixture(&owner);
  // The clone shares the owner with the original, which causes no name clash since the clone has
  // no name.
  TzrObject* clone = form->Clone(&owner);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->ClassName(), "TTestForm");
  EXPECT_EQ(clone->GetName(), "");
  EXPECT_EQ(form->GetName(), "Form1");
  EXPECT_EQ(clone->GetParent(), nullptr);
  // Only the button is copied; the child marked as not stored is missing.
  EXPECT_EQ(clone->GetChildrenCount(), 1);
  TMemoryStream a, b;
  clone->IntSaveToBinStream(&a);
  form->IntSaveToBinStream(&b);
  // Names of the children differ (the clone's are empty); all else is equal.
  TzrObject* copyOfClone = clone->Clone(nullptr);
  TMemoryStream c;
  copyOfClone->IntSaveToBinStream(&c);
  EXPECT_EQ(StreamBytes(c), StreamBytes(a));
  // This copy has no owner that would free it.
  delete copyOfClone;
  auto* cloned = static_cast<TTestForm*>(clone);
  EXPECT_EQ(cloned->Items->Lines, form->Items->Lines);
  EXPECT_EQ(cloned->Fill->Color, form->Fill->Color);
  EXPECT_EQ(cloned->GetResourceName(), "formstyle");
  EXPECT_EQ(static_cast<TTestNode*>(cloned->GetChild(0))->Caption, std::string(300, 'x'));
}

TEST(ObjectStream, CloneChildFromStreamTakesTheDesignsChildren) {
  RegisterTestClasses();
  TComponent owner;
  auto* host = new TTestNode(&owner);
  // This child is there to be replaced: the host ends with the two from the design, not three.
  host->AddObject(new TTestNode(&owner));
  std::unique_ptr<TMemoryStream> design(
      MemoryFrom("object TTestNode\r\n  object A: TTestNode\r\n  end\r\n  object B: TTestNode\r\n"
                 "    object C: TTestNode\r\n    end\r\n  end\r\nend"));
  // The root of the design only serves as a wrapper; its children A and B move into the host, and
  // C stays below B.
  host->CloneChildFromStream(design.get());
  ASSERT_EQ(host->GetChildrenCount(), 2);
  // The adopted nodes are marked as not stored at both levels, so saving the host would leave them
  // out like the transient child of the fixture.
  EXPECT_FALSE(host->GetChild(1)->GetStored());
  EXPECT_FALSE(host->GetChild(1)->GetChild(0)->GetStored());
  EXPECT_EQ(host->GetChild(0)->GetParent(), host);
}

TEST(ObjectStream, CreateObjectFromStreamsByRegisteredClass) {
  RegisterTestClasses();
  TComponent owner;
  std::unique_ptr<TMemoryStream> text(
      MemoryFrom("object Named: TTestNode\r\n  Caption = 'made'\r\nend"));
  TzrObject* made = CreateObjectFromStream(&owner, text.get());
  ASSERT_TRUE(made);
  EXPECT_EQ(static_cast<TTestNode*>(made)->Caption, "made");
  EXPECT_EQ(made->GetOwner(), &owner);
  // The name in the stream is dropped for an object created this way.
  EXPECT_EQ(made->GetName(), "");

  // A class that is not registered, a property without a value, an object without its end, and no
  // text at all.
  const char* failing[] = {
      "object X: TNoSuchClass\r\nend",
      "object X: TTestNode\r\n  Caption = \r\nend",
      "object X: TTestNode\r\n",
      "",
  };
  for (const char* f : failing) {
    std::unique_ptr<TMemoryStream> s(MemoryFrom(f));
    // Failure comes back as a null pointer here, not as an exception.
    EXPECT_EQ(CreateObjectFromStream(&owner, s.get()), nullptr) << f;
    s->SetPosition(0);
    // Loading into an existing node ignores the class name; only malformed text fails.
    EXPECT_EQ(LoadObjectFromStream(made, s.get()), f == failing[0] ? made : nullptr) << f;
  }
  // Binary: read from the current position, and the stream is put back first.
  TMemoryStream bin;
  // Two foreign bytes in front show that reading starts at the current position and not at the
  // beginning of the stream.
  bin.WriteBuffer("xx", 2);
  made->SaveToBinStream(&bin);
  bin.SetPosition(2);
  TzrObject* again = CreateObjectFromBinStream(nullptr, &bin);
  ASSERT_TRUE(again);
  EXPECT_EQ(static_cast<TTestNode*>(again)->Caption, "made");
  delete again;
}

TEST(ObjectStream, CorruptStreamsRaiseTheReadErrorAtEveryTruncation) {
  RegisterTestClasses();
  // A small tree that still holds a narrow and a wide string, binary data, a collection, a list
  // and a child, so the cuts below fall into each of these.
  TTestNode source(nullptr);
  source.SetName("S");
  source.Caption = "short";
  source.Text = u"电";
  source.Bitmap->Bytes = {1, 2, 3};
  static_cast<TTestPoint*>(source.Points->Add())->Offset = 1;
  auto* child = new TTestNode(&source);
  child->SetName("C");
  child->Items->Lines = {u"a"};
  source.AddObject(child);
  const std::string full = BinaryOf(&source);
  // Every proper prefix must fail, even the one that lacks just the last byte, since that byte
  // closes the list of children.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    TTestNode target(nullptr);
    EXPECT_THROW(LoadBinary(&target, full.substr(0, cut)), EReadError) << "cut at " << cut;
    EXPECT_FALSE(target.IsLoading());
    std::unique_ptr<TMemoryStream> s(MemoryFrom(full.substr(0, cut)));
    // The same data through the creating function gives null, because that function turns read
    // errors into a result.
    EXPECT_EQ(CreateObjectFromBinStream(nullptr, s.get()), nullptr);
  }
  const std::string text = BinaryToText(full);
  // Text is sampled at every seventh length instead of at each one.
  for (size_t cut = 0; cut + 1 < text.size(); cut += 7) {
    std::unique_ptr<TMemoryStream> s(MemoryFrom(text.substr(0, cut)));
    EXPECT_EQ(CreateObjectFromStream(nullptr, s.get()), nullptr) << "cut at " << cut;
  }

  // Lengths beyond the end, tags outside 0..21, and nesting beyond the limit.
  std::string longLength = full;
  // Nine bytes are searched for: the length 7, the word Caption and the short string tag. The tag
  // is therefore at offset 8 and the string's length at offset 9, which the edits below rely on.
  const size_t at = longLength.find(
      "\x07"
      "Caption\x06",
      0, 9);
  ASSERT_NE(at, std::string::npos);
  longLength[at + 8] = '\x0C';  // long string with a 4-byte length
  // The one-byte length gives way to four bytes that state 2147483647, far more than the stream
  // holds.
  longLength.replace(at + 9, 1, std::string("\xFF\xFF\xFF\x7F", 4));
  std::string badTag = full;
  badTag[at + 8] = '\x40';
  const std::string deep = std::string("TPF0\x09TTestNode\x00\x01X", 16) + std::string(300, '\x01');
  std::string deepObjects = "TPF0";
  // Twelve bytes per object: class name with its length, an empty name and the end of its
  // properties. The child list stays open, so each object lies inside the one before.
  for (int i = 0; i < 300; ++i) deepObjects += std::string("\x09TTestNode\x00\x00", 12);
  for (const std::string& bad : {longLength, badTag, deep, deepObjects, std::string("TPF1")}) {
    TTestNode target(nullptr);
    // The node reader and the text converter both walk the binary form, and each has to refuse the
    // same data.
    EXPECT_THROW(LoadBinary(&target, bad), EReadError);
    EXPECT_THROW(BinaryToText(bad), EReadError);
  }
  std::string nestedText;
  for (int i = 0; i < 300; ++i) nestedText += "object TTestNode\r\n";
  // The text parser has a nesting limit too and reports it with its own exception class.
  EXPECT_THROW(TextToBinary(nestedText), EParserError);
  EXPECT_THROW(TextToBinary("object A: TTestNode\r\n  X = (" + std::string(300, '(')),
               EParserError);
}

TEST(ObjectStream, MalformedTextNamesItsLine) {
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"object A: TTestNode\r\n  Caption = 'open\r\nend", "line 2"},
      {"object A: TTestNode\r\n  Width 1\r\nend", "line 2"},
      {"object A: TTestNode\r\n\r\n  Corners = [a,]\r\nend", "line 3"},
      {"object A: TTestNode\r\n  I = {0A1}\r\nend", "line 2"},
      {"thing A: TTestNode\r\nend", "line 1"},
      {"object A: TTestNode\r\nend\r\nextra", "line 3"},
      // The binary form ends a list at its first null tag.
      {"object T: TTestNode\r\n  I = (\r\n    1\r\n    Null\r\n    2)\r\nend", "line 4"},
      {"object T: TTestNode\r\n  I = (Null)\r\nend", "line 2"},
      // 240 bytes and more would read as the prefix of a record.
      {"object A: TTestNode\r\n  object B: T" + std::string(239, 'x') + "\r\n  end\r\nend",
       "line 2"},
  };
  for (const auto& c : cases) {
    try {
      TextToBinary(c.text);
      // Reached only when the conversion raised nothing, which is a failure as well.
      ADD_FAILURE() << c.text;
    } catch (const EParserError& e) {
      EXPECT_TRUE(Contains(e.what(), c.line)) << e.what();
    }
  }
}

TEST(ObjectStream, VariantsCarryLiveHandlesNotAddresses) {
  auto* node = new TTestNode(nullptr);
  const Variant v = ObjectToVariant(node);
  EXPECT_TRUE(VarIsObject(v));
  EXPECT_EQ(VariantToObject(v), node);
  EXPECT_EQ(ObjectToVariant(node), v);  // one handle per object
  delete node;
  // The variant outlives the node, and its handle then resolves to null instead of a stale
  // address.
  EXPECT_EQ(VariantToObject(v), nullptr);
  const char* others[] = {"zrobj",  "zrobj-1", "zrobj12abc", "zrobj99999999999",
                          "ZROBJ1", "zrobj0",  "hello",      "zrobj140737488355328"};
  // Handles without a number, with a sign, with trailing letters, in capitals, with zero or with
  // huge numbers, and plain text, all give null and raise nothing.
  for (const char* o : others) EXPECT_EQ(VariantToObject(Variant(o)), nullptr) << o;
  EXPECT_EQ(VariantToObject(Variant(5)), nullptr);
  TTestPosition notAComponent;
  // A value object that is no component gets Null instead of a handle.
  EXPECT_TRUE(ObjectToVariant(&notAComponent).IsNull());

  // Text that merely looks like an event handle yields an empty handler.
  EXPECT_FALSE(VariantToEvent(Variant("zrmet0000000100000001")));
  EXPECT_FALSE(VariantToEvent(Variant("text")));
}

TEST(ObjectStream, EventHandlesLiveAsLongAsTheirObject) {
  auto* form = new TTestNode(nullptr);
  auto token = std::make_shared<int>(0);  // counts the copies of the handler
  int calls = 0;
  TObject* sender = nullptr;
  const Variant e = EventToVariant(
      [token, &calls, &sender](TObject* S) {
        ++calls;
        sender = S;
      },
      form);
  EXPECT_TRUE(VarIsEvent(e));
  EXPECT_FALSE(VarIsEvent(ObjectToVariant(form)));
  TNotifyEvent back = VariantToEvent(e);
  ASSERT_TRUE(back);
  back(form);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, form);
  // Dropping the local copy leaves two holders of the token: the variable itself and the handler
  // kept behind the handle.
  back = nullptr;
  EXPECT_EQ(token.use_count(), 2);
  delete form;
  // The table's copy went with its object; the variant names nothing now.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_FALSE(VariantToEvent(e));

  TTestPosition notAComponent;
  // A handler needs a living component to belong to, so a plain value object or a null pointer
  // gives Null.
  EXPECT_TRUE(EventToVariant([](TObject*) {}, &notAComponent).IsNull());
  EXPECT_TRUE(EventToVariant([](TObject*) {}, nullptr).IsNull());
  TTestNode owner(nullptr);
  // An empty handler has a fixed form of its own, even with a valid owner.
  EXPECT_EQ(EventToVariant(TNotifyEvent(), &owner), Variant("zrmet0"));
}

TEST(ObjectStream, QualifiedReferencesResolveThroughTheGlobalComponents) {
  RegisterTestClasses();
  // The forms are owned by the application object, and that is where a qualified name is looked
  // up.
  TApplication app;
  auto* form2 = new TTestForm(&app);
  form2->SetName("Form2");
  auto* button = new TTestNode(form2);
  button->SetName("Button1");
  form2->AddObject(button);
  auto* form1 = new TTestForm(&app);
  form1->SetName("Form1");
  // The button belongs to another form, so its bare name would not be enough and the writer puts
  // the owner's name in front.
  form1->SetBuddy(button);
  const std::string text = TextOf(form1);
  EXPECT_TRUE(Contains(text, "  Buddy = Form2.Button1\r\n")) << text;
  // A form read without owner finds Form2 among the application's forms.
  TTestForm copy(nullptr);
  LoadText(&copy, text);
  EXPECT_EQ(copy.GetBuddy(), button);
  // An owner that is not there leaves the reference empty.
  TTestForm lost(nullptr);
  // A reference that cannot be resolved is no error: the load succeeds and the property stays
  // null.
  LoadText(&lost, "object Form3: TTestForm\r\n  Buddy = Form9.Button1\r\nend\r\n");
  EXPECT_EQ(lost.GetBuddy(), nullptr);
}

TEST(ObjectStream, TextFormReadsBackNonAsciiNames) {
  RegisterTestClasses();
  TTestNode root(nullptr);
  root.SetName("Rööt");
  auto* child = new TTestNode(&root);
  child->SetName("Kñ");
  root.AddObject(child);
  // The reference is stored by name, so the non-ASCII name has to match again when it is resolved
  // on loading.
  root.SetBuddy(child);
  const std::string text = TextOf(&root);
  EXPECT_TRUE(Contains(text, "object Rööt: TTestNode\r\n")) << text;
  EXPECT_TRUE(Contains(text, "  Buddy = Kñ\r\n")) << text;
  EXPECT_EQ(text.substr(text.size() - 5), "end\r\n");  // every line ends with CR LF
  EXPECT_EQ(BinaryToText(TextToBinary(text)), text);
  TTestNode back(nullptr);
  LoadText(&back, text);
  EXPECT_EQ(back.GetName(), "Rööt");
  ASSERT_EQ(back.GetChildrenCount(), 1);
  EXPECT_EQ(back.GetChild(0)->GetName(), "Kñ");
  EXPECT_EQ(back.GetBuddy(), back.GetChild(0));
}

// The text converter writes only what it can read back: a binary stream whose
// names or identifiers have no text form is refused, never turned into text
// that fails later.
TEST(ObjectStream, BinaryWithoutATextFormIsRefused) {
  // A short string is one length byte followed by the text.
  auto shortStr = [](const std::string& S) { return std::string(1, char(S.size())) + S; };
  auto root = [&](const std::string& Name, const std::string& Props) {
    // The two zeros end the properties and the children.
    return "TPF0" + shortStr("TTestNode") + shortStr(Name) + Props + std::string(2, '\0');
  };
  const std::string ident = std::string(1, '\x07');
  // In order: a space in a name, a leading digit, a class name of 240 bytes behind a prefix byte,
  // a property named like the keyword that closes an object, a space in a property name, an empty
  // identifier, a hyphen in a set member, and an identifier that text would read back as the null
  // value.
  const std::string cases[] = {
      root("a b", ""),
      root("1st", ""),
      "TPF0\xF1" + shortStr(std::string(240, 'T')) + shortStr("") + std::string(2, '\0'),
      root("", shortStr("end") + "\x02\x01"),
      root("", shortStr("Two Words") + "\x02\x01"),
      root("", shortStr("Align") + ident + shortStr("")),
      root("", shortStr("Corners") + "\x0B" + shortStr("a-b") + std::string(1, '\0')),
      root("", shortStr("I") + "\x01" + ident + shortStr("null") + std::string(1, '\0')),
  };
  for (const std::string& bad : cases) EXPECT_THROW(BinaryToText(bad), EReadError) << bad;
  // Their neighbours with a text form convert both ways.
  for (const std::string& good :
       {root("a_b", ""),
        root("", shortStr("I") + "\x01" + ident + shortStr("x") + std::string(1, '\0'))})
    EXPECT_EQ(TextToBinary(BinaryToText(good)), good);
}

TEST(ObjectStream, RegistryKeepsCategoriesSorted) {
  RegisterTestClasses();
  // The toolkit's own animations were registered under this category before, so the new entry has
  // to be sorted in among them.
  RegisterZRObjects("Animations", {TTestAnimation::Class()});
  const auto& list = ObjectList();
  // Neighbouring categories are compared without regard to case; equal ones may follow each other.
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_LE(strcasecmp(list[i - 1].first.c_str(), list[i].first.c_str()), 0);
  // The newest class of a category comes first among that category's.
  const auto first = std::find_if(list.begin(), list.end(), [](const auto& entry) {
    // The search is in capitals on purpose of matching without case, and it stops at the first
    // entry of the category.
    return strcasecmp(entry.first.c_str(), "ANIMATIONS") == 0;
  });
  ASSERT_NE(first, list.end());
  EXPECT_EQ(first->second, TTestAnimation::Class());
  // Looking up a class by name ignores case too.
  EXPECT_EQ(GetClass("ttestnode"), TTestNode::Class());
}
