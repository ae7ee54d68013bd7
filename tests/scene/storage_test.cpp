// Typed storage and the stream entries of string lists ("strings") and
// paths ("Path") inside object streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_path.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "scene/zr_strings.h"

namespace {

// Copies the whole buffer whatever the stream's position is, and leaves that position alone.
std::vector<uint8_t> BytesOf(TMemoryStream& stream) {
  const auto* p = static_cast<const uint8_t*>(stream.Memory());
  return {p, p + stream.GetSize()};
}

// Rewinds the caller's stream and then reads it, so a caller that wants to read the same stream
// again must set the position back to 0 first.
std::string TextOfBinary(TMemoryStream& binary) {
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(&binary, &text);
  const auto* p = static_cast<const char*>(text.Memory());
  return {p, p + text.GetSize()};
}

TEST(ZrStorage, ValuesKeepTheirTypes) {
  TzrStorage storage;
  // GetValues adds an entry when the name is not there yet, so a plain lookup can change the
  // count. Looking up "Unset" below is enough to make it the eighth item.
  storage.GetValues(u"Width").SetAsInteger(100);
  storage.GetValues(u"Caption").SetAsString(u"abc");
  storage.GetValues(u"Scale").SetAsFloat(0.1f);
  storage.GetValues(u"Visible").SetAsBool(true);
  storage.GetValues(u"Hidden").SetAsBool(false);
  storage.GetValues(u"名字").SetAsString(u"油门曲线");
  TMemoryStream& blob = storage.GetValues(u"Blob").GetAsStream();
  // The write leaves the blob's position behind its last byte; saving must still store all three
  // bytes.
  blob.WriteBuffer("\x01\x02\x03", 3);
  storage.GetValues(u"Unset");

  EXPECT_EQ(storage.GetValues(u"WIDTH").GetAsInteger(), 100);  // case ignored
  EXPECT_EQ(storage.GetValues(u"width").GetType(), TValueType::Int32);
  EXPECT_EQ(storage.GetCount(), 8);

  TMemoryStream stream;
  storage.SaveToStream(stream);
  stream.SetPosition(0);
  TzrStorage back;
  back.LoadFromStream(stream);

  EXPECT_EQ(back.GetCount(), 7);  // the item without a value is not stored
  EXPECT_EQ(back.GetName(0), u"Width");
  EXPECT_EQ(back.GetValues(u"Width").GetAsInteger(), 100);
  // The stream uses the smallest integer kind that holds the value, so an Int32 of 100 comes back
  // as Int8. Code that tests the type after loading must not expect the type that was set.
  EXPECT_EQ(back.GetValues(u"Width").GetType(), TValueType::Int8);
  EXPECT_EQ(back.GetValues(u"Caption").GetAsString(), u"abc");
  // The float is stored in the wider Extended kind, which holds it without loss, so an exact
  // comparison is right here.
  EXPECT_EQ(back.GetValues(u"Scale").GetAsFloat(), 0.1f);
  EXPECT_EQ(back.GetValues(u"Scale").GetType(), TValueType::Extended);
  EXPECT_TRUE(back.GetValues(u"Visible").GetAsBool());
  EXPECT_EQ(back.GetValues(u"Hidden").GetType(), TValueType::False);
  EXPECT_EQ(back.GetValues(u"名字").GetAsString(), u"油门曲线");
  TMemoryStream& bytes = back.GetValues(u"Blob").GetAsStream();
  EXPECT_EQ(BytesOf(bytes), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ZrStorage, StreamLayout) {
  TzrStorage storage;
  storage.GetValues(u"Width").SetAsInteger(100);
  storage.GetValues(u"Caption").SetAsString(u"abc");
  TMemoryStream stream;
  storage.SaveToStream(stream);
  const std::vector<uint8_t> expected = {'T', 'P', 'F', '0', 4,   'R', 'o', 'o', 't', 0,   5,
                                         'W', 'i', 'd', 't', 'h', 2,   100, 7,   'C', 'a', 'p',
                                         't', 'i', 'o', 'n', 6,   3,   'a', 'b', 'c', 0,   0};
  // The bytes are compared in full because the layout is a file format: a root object whose
  // properties are the stored items. That is what lets the general binary-to-text converter read
  // it below.
  EXPECT_EQ(BytesOf(stream), expected);
  const std::string text = TextOfBinary(stream);
  EXPECT_NE(text.find("object Root"), std::string::npos) << text;
  EXPECT_NE(text.find("Width = 100"), std::string::npos) << text;
  EXPECT_NE(text.find("Caption = 'abc'"), std::string::npos) << text;
}

TEST(ZrStorage, DamagedStreamsRaiseAndKeepWhatWasRead) {
  TzrStorage storage;
  storage.GetValues(u"A").SetAsInteger(1);
  storage.GetValues(u"B").SetAsString(u"long enough text");
  TMemoryStream stream;
  storage.SaveToStream(stream);
  std::vector<uint8_t> bytes = BytesOf(stream);
  // By the layout checked above, the last 8 bytes are the two closing zeros and 6 of the 16
  // characters of B's text. A is therefore complete, while the stream ends inside B.
  bytes.resize(bytes.size() - 8);

  TResourceStream cut(bytes.data(), bytes.size());
  TzrStorage back;
  EXPECT_THROW(back.LoadFromStream(cut), EReadError);
  // The value is what proves that A survived the exception, since GetValues would add a missing
  // name instead of failing.
  EXPECT_EQ(back.GetValues(u"A").GetAsInteger(), 1);

  // Differs from a real stream in its first bytes, so the load must fail on the signature before
  // any item is read.
  const uint8_t notAStream[] = {'X', 'Y', 'Z', '0', 0, 0, 0, 0};
  TResourceStream wrong(notAStream, sizeof notAStream);
  EXPECT_THROW(back.LoadFromStream(wrong), EReadError);
}

TEST(ZrStorage, UnknownValueKindsAreSkipped) {
  // An identifier and a 64-bit integer have no storage type.
  const uint8_t data[] = {'T', 'P', 'F', '0', 4, 'R', 'o', 'o', 't', 0, 1, 'x', 7, 2, 'i', 'd', 1,
                          'y', 19,  1,   0,   0, 0,   0,   0,   0,   0, 1, 'z', 2, 9, 0,   0};
  TResourceStream stream(data, sizeof data);
  TzrStorage storage;
  storage.LoadFromStream(stream);
  // Counted before the lookup of "z", which would add the name if it were missing. Finding z at
  // all shows that the reader steps over the exact length of both unknown values; otherwise it
  // would look for the next name in the wrong place.
  EXPECT_EQ(storage.GetCount(), 1);
  EXPECT_EQ(storage.GetValues(u"z").GetAsInteger(), 9);
}

TEST(ZrStorage, FilesHoldTheTextForm) {
  // The process id keeps test runs that share the temporary directory from using the same file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("zr_storage_" + std::to_string(::getpid()) + ".txt");
  TzrStorage storage;
  storage.GetValues(u"Width").SetAsInteger(100);
  storage.GetValues(u"Caption").SetAsString(u"abc");
  storage.SaveToFile(file.string());
  TzrStorage back;
  back.LoadFromFile(file.string());
  // Removed before the checks, so a failing one leaves no file behind, and the last check can use
  // the same name as a missing file.
  std::filesystem::remove(file);
  EXPECT_EQ(back.GetValues(u"Width").GetAsInteger(), 100);
  EXPECT_EQ(back.GetValues(u"Caption").GetAsString(), u"abc");
  EXPECT_THROW(back.LoadFromFile(file.string()), EFOpenError);
}

// A component holding a string list and a path as published object properties.
class THolder : public TComponent {
 public:
  explicit THolder(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }
  TzrWideStringList* GetItems() const { return FItems.get(); }
  // Copies the contents into the holder's own list. The holder keeps its object and does not take
  // over Value; SetData works the same way.
  void SetItems(TzrWideStringList* Value) { FItems->Assign(Value); }
  TzrPathData* GetData() const { return FData.get(); }
  void SetData(TzrPathData* Value) { FData->Assign(Value); }

 private:
  std::unique_ptr<TzrWideStringList> FItems = std::make_unique<TzrWideStringList>();
  std::unique_ptr<TzrPathData> FData = std::make_unique<TzrPathData>();
};

// The table is built on the first call and shared by all holders. The names given here become the
// prefixes in the stream, as in "Items.strings" and "Data.Path", so renaming one changes the
// stored format.
const TClassInfo* THolder::Class() {
  static const TClassInfo* info = TClassDecl<THolder>("THolder", TComponent::Class())
                                      .Prop("Items", &THolder::GetItems, &THolder::SetItems)
                                      .Prop("Data", &THolder::GetData, &THolder::SetData);
  return info;
}

TEST(ZrStreamEntries, StringsAndPathTravelInObjectStreams) {
  THolder holder;
  holder.GetItems()->SetCommaText(u"alpha,\"two words\",油门");
  holder.GetData()->SetPathString("M 1,0 L 1,1 L 0,0.5 L 1,0 Z");
  TMemoryStream stream;
  {
    // The inner block ends the writer's life before the stream is read.
    TWriter writer(&stream);
    writer.WriteRootComponent(&holder);
  }
  const std::string text = TextOfBinary(stream);
  EXPECT_NE(text.find("Items.strings = ("), std::string::npos) << text;
  EXPECT_NE(text.find("Data.Path = {"), std::string::npos) << text;
  // The path must be stored once, under "Data.Path", and not a second time as an ordinary property
  // of the path object.
  EXPECT_EQ(text.find("Data.Data"), std::string::npos) << text;

  THolder back;
  // Reading must replace this item; if it appended, the lists would differ below.
  back.GetItems()->Add(u"old");
  stream.SetPosition(0);
  TReader reader(&stream);
  reader.ReadRootComponent(&back);
  EXPECT_TRUE(back.GetItems()->Equals(*holder.GetItems()));
  EXPECT_EQ(back.GetData()->PathData, holder.GetData()->PathData);
}

TEST(ZrStreamEntries, EmptyValuesAreNotWrittenAndBadPathsAreSkipped) {
  THolder empty;
  TMemoryStream stream;
  {
    TWriter writer(&stream);
    writer.WriteRootComponent(&empty);
  }
  const std::string text = TextOfBinary(stream);
  EXPECT_EQ(text.find("strings"), std::string::npos) << text;
  EXPECT_EQ(text.find("Path"), std::string::npos) << text;

  const std::string bad =
      "object THolder\r\n  Data.Path = {0200000000000000}\r\n  Items.strings = (\r\n    'x')\r\n"
      "end\r\n";
  TResourceStream source(bad.data(), bad.size());
  TMemoryStream binary;
  ObjectTextToBinary(&source, &binary);
  binary.SetPosition(0);
  THolder back;
  // Gives the path one entry in advance. The rejected data must leave it in place, which the size
  // of 1 checks at the end.
  back.GetData()->MoveTo({7, 7});
  std::vector<std::string> errors;
  TReader reader(&binary);
  // Returning true lets the reader go on after the error. The strings stand behind the bad path in
  // the text, so reading them correctly shows that the reader resumed at the right place.
  reader.OnError = [&](const std::string& message) {
    errors.push_back(message);
    return true;
  };
  reader.ReadRootComponent(&back);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(back.GetData()->PathData.size(), 1u);
  EXPECT_EQ(back.GetItems()->GetTextStr(), u"x\r\n");
}

}  // namespace
