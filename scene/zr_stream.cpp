/*
 * Reads and writes component trees in the binary TPF0 form: a signature, then per component its
 * class name, its name, a list of properties and a list of children. The reader moves a cursor,
 * FPos, over bytes in memory, and tags tell it what value follows. A bad property or component
 * goes through HandleError and is skipped, while an EObjectStreamError ends the read. References
 * by name wait in FFixups until the tree is complete, and Loaded runs after that. The writer
 * produces the same records through a buffer and leaves out default values.
 */
#include "scene/zr_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_names.h"
#include "scene/zr_stream_text.h"

namespace {

[[noreturn]] void ReadError(const std::string& Message) { throw EObjectStreamError(Message); }

const char* const Signature = "TPF0";

const TIdentMap* IdentsOf(const TPropInfo* Prop) { return Prop->Idents; }

// A component's name is written as a short string and, in the text form, as
// an identifier: a name the writer could not write back is refused here, in
// a component's record as in a "Name" entry, so what is read is always
// written again. No name at all is allowed.
void CheckComponentName(const std::string& Name) {
  if (Name.empty()) return;
  // WriteShortString cuts at 255 bytes, so a longer name would come back changed.
  if (Name.size() > 255 || !IsTextFormIdent(Name))
    throw EPropertyError("'" + Name + "' is not a valid component name");
}

// Applies the name rule to a "Name" property of a component; a text property of another name, or
// of an object that is no component, passes unchecked.
void CheckStreamedComponentName(TObject* Instance, const TPropInfo* Prop, const std::string& Name) {
  if (zrSameName(Prop->Name, "Name") && dynamic_cast<TComponent*>(Instance))
    CheckComponentName(Name);
}

}  // namespace

const TIdentMap& CursorIdents() {
  static const TIdentMap map = {
      {0, "crDefault"},     {-1, "crNone"},       {-2, "crArrow"},    {-3, "crCross"},
      {-4, "crIBeam"},      {-5, "crSize"},       {-6, "crSizeNESW"}, {-7, "crSizeNS"},
      {-8, "crSizeNWSE"},   {-9, "crSizeWE"},     {-10, "crUpArrow"}, {-11, "crHourGlass"},
      {-12, "crDrag"},      {-13, "crNoDrop"},    {-14, "crHSplit"},  {-15, "crVSplit"},
      {-16, "crMultiDrag"}, {-17, "crSQLWait"},   {-18, "crNo"},      {-19, "crAppStart"},
      {-20, "crHelp"},      {-21, "crHandPoint"}, {-22, "crSizeAll"},
  };
  return map;
}

// ---------------------------------------------------------------- extended floats

void ExtendedToBytes(long double Value, uint8_t Bytes[10]) {
  // Builds the 80-bit format by arithmetic, so the result does not depend on how the host lays out
  // long double: eight mantissa bytes, low byte first, then 15 exponent bits and the sign. The
  // mantissa holds its leading one explicitly. Zero leaves both parts 0 but keeps its sign.
  uint64_t mantissa = 0;
  uint16_t exponent = 0;
  const bool negative = std::signbit(Value);
  const long double a = std::fabs(Value);
  if (std::isnan(a)) {
    exponent = 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(a)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (a != 0) {
    int e = 0;
    const long double m = std::frexp(a, &e);  // a = m * 2^e, m in [0.5, 1)
    // For 1.0, frexp gives m = 0.5 and e = 1, so biased is 16383 and the mantissa is 2^63; the
    // last three bytes are 80 FF 3F.
    int biased = e - 1 + 16383;
    long double scaled = std::ldexp(m, 64);  // in [2^63, 2^64)
    if (biased <= 0) {                       // subnormal: shift the mantissa down
      // Exponent field 0 has the same scale as field 1, hence the extra step down: at biased = 0
      // the mantissa is halved once.
      scaled = std::ldexp(scaled, biased - 1);
      biased = 0;
    }
    if (biased >= 0x7FFF) {
      exponent = 0x7FFF;
      mantissa = 0x8000000000000000ull;
    } else {
      exponent = uint16_t(biased);
      mantissa = uint64_t(scaled);
    }
  }
  for (int i = 0; i < 8; ++i) Bytes[i] = uint8_t(mantissa >> (8 * i));
  const uint16_t top = uint16_t(exponent | (negative ? 0x8000 : 0));
  Bytes[8] = uint8_t(top);
  Bytes[9] = uint8_t(top >> 8);
}

long double BytesToExtended(const uint8_t Bytes[10]) {
  uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= uint64_t(Bytes[i]) << (8 * i);
  const uint16_t top = uint16_t(Bytes[8] | (Bytes[9] << 8));
  const bool negative = (top & 0x8000) != 0;
  // The mantissa is taken as an integer, so the power of two loses the bias 16383 and another 63
  // for the bits behind the leading one. Mantissa 2^63 with exponent 16383 gives 2^63 * 2^-63 = 1.
  const int exponent = top & 0x7FFF;
  long double v;
  // Shifting left drops the explicit leading one: infinity has no other mantissa bit set, and
  // whatever remains makes the value a NaN.
  if (exponent == 0x7FFF)
    v = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  else if (exponent == 0)
    v = std::ldexp((long double)mantissa, 1 - 16383 - 63);
  else
    v = std::ldexp((long double)mantissa, exponent - 16383 - 63);
  return negative ? -v : v;
}

// Picks the tag a text is written with. ASCII takes one of the byte forms by length; other text
// takes UTF-8 only where that is shorter than UTF-16. Empty text goes out as a wide string of
// length 0.
TValueType StringValueType(const std::string& Utf8) {
  if (Utf8.empty()) return TValueType::WString;
  bool ascii = true;
  size_t units = 0;
  for (size_t i = 0; i < Utf8.size(); ++i) {
    const uint8_t c = uint8_t(Utf8[i]);
    if (c >= 0x80) ascii = false;
    // Continuation bytes (10xxxxxx) are not counted, so units becomes the length of the text in
    // UTF-16.
    if ((c & 0xC0) != 0x80) units += (c >= 0xF0) ? 2 : 1;  // 4-byte forms take a surrogate pair
  }
  if (ascii) return Utf8.size() <= 255 ? TValueType::String : TValueType::LString;
  // One "é" is 2 bytes against 1 unit, and 2 >= 2 selects WString; "aé" is 3 bytes against 2
  // units, and 3 < 4 selects UTF8String.
  return Utf8.size() >= 2 * units ? TValueType::WString : TValueType::UTF8String;
}

// ================================================================ reader

TReader::TReader(TStream* AStream) : FStream(AStream) {
  // Positions in the reader are relative to FStart, the place where the stream stood when the
  // reader was made. A stream already at or past its end gives no data, and the first read then
  // fails in Need.
  FStart = FStream->GetPosition();
  const int64_t size = FStream->GetSize();
  const int64_t rest = size > FStart ? size - FStart : 0;
  // A memory stream is read in place without a copy, so its memory must stay put and unchanged
  // while the reader lives.
  if (auto* memory = dynamic_cast<TCustomMemoryStream*>(FStream)) {
    FData = static_cast<const uint8_t*>(memory->Memory()) + FStart;
    FSize = size_t(rest);
    return;
  }
  // Other streams are read whole once, so that every length can be checked.
  FOwned.resize(size_t(rest));
  // Read may deliver less than was asked for, so the loop goes on until the buffer is full or
  // nothing more comes. Pieces of 1 MiB keep the count within int32_t.
  size_t got = 0;
  while (got < FOwned.size()) {
    const int32_t chunk = int32_t(std::min<size_t>(FOwned.size() - got, 1 << 20));
    const int32_t n = FStream->Read(FOwned.data() + got, chunk);
    if (n <= 0) break;
    got += size_t(n);
  }
  // Cuts the buffer to what really arrived, so that Need checks against real bytes and not against
  // the size the stream claimed.
  FOwned.resize(got);
  FData = FOwned.data();
  FSize = got;
}

TReader::~TReader() {
  // Leave the stream right after what was consumed.
  try {
    // A stream that is not in memory was read to its end by the constructor, so the position has
    // to be moved back. Failure is swallowed because an exception must not leave a destructor.
    FStream->SetPosition(FStart + int64_t(FPos));
  } catch (...) {
  }
}

void TReader::Need(size_t Count) {
  // FPos never passes FSize, so the subtraction cannot wrap, whereas FPos + Count could for a huge
  // Count taken from the data.
  if (Count > FSize - FPos) ReadError("Stream read error: the data ends early");
}

uint8_t TReader::ReadByte() {
  Need(1);
  return FData[FPos++];
}

void TReader::ReadBytes(void* Buffer, size_t Count) {
  Need(Count);
  // memcpy must not be given null pointers even for zero bytes, and an empty block may have one.
  if (Count) std::memcpy(Buffer, FData + FPos, Count);
  FPos += Count;
}

std::string TReader::ReadShortString() {
  const size_t n = ReadByte();
  Need(n);
  std::string s(reinterpret_cast<const char*>(FData + FPos), n);
  FPos += n;
  return s;
}

// Looks at the next tag without consuming it, so that callers can choose a read method which then
// reads the tag itself. A tag above MaxValueTag ends the read, because the length of its value is
// unknown.
TValueType TReader::NextValue() {
  Need(1);
  const uint8_t tag = FData[FPos];
  if (tag > MaxValueTag) ReadError("Invalid stream format: value tag " + std::to_string(tag));
  return TValueType(tag);
}

TValueType TReader::ReadValue() {
  const TValueType v = NextValue();
  ++FPos;
  return v;
}

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) {
    // Puts the cursor back on the tag: EPropertyError can be recovered from, and the value is then
    // still there to be read another way or skipped.
    --FPos;
    throw EPropertyError("Invalid property value");
  }
}

bool TReader::EndOfList() {
  // Also asked where a name (length byte) may follow: no tag check here.
  Need(1);
  // Tests for the end mark but leaves it in place; the loops that use this step over it with
  // ++FPos afterwards.
  return FData[FPos] == 0;
}

void TReader::ReadListBegin() { CheckValue(TValueType::List); }

void TReader::ReadListEnd() { CheckValue(TValueType::Null); }

// Bounds the recursion that nested lists and collections cause, so that deeply nested data gives
// an error and not a stack overflow. Whoever enters a level lowers FNesting again on leaving it.
void TReader::EnterNesting() {
  if (FNesting >= MaxStreamNesting) ReadError("Invalid stream format: nesting too deep");
  ++FNesting;
}

// Reads an integer of whatever width its tag names and widens it with its sign. Bytes are put
// together low byte first, independent of the host: FE FF under Int16 is 0xFFFE, which is -2.
int64_t TReader::ReadInt64() {
  switch (ReadValue()) {
    case TValueType::Int8: {
      int8_t v;
      ReadBytes(&v, 1);
      return v;
    }
    case TValueType::Int16: {
      uint8_t b[2];
      ReadBytes(b, 2);
      return int16_t(b[0] | (b[1] << 8));
    }
    case TValueType::Int32: {
      uint8_t b[4];
      ReadBytes(b, 4);
      return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                     (uint32_t(b[3]) << 24));
    }
    case TValueType::Int64: {
      uint8_t b[8];
      ReadBytes(b, 8);
      uint64_t v = 0;
      for (int i = 0; i < 8; ++i) v |= uint64_t(b[i]) << (8 * i);
      return int64_t(v);
    }
    default:
      // The tag has been consumed by now; stepping back leaves the value whole for the caller.
      --FPos;
      throw EPropertyError("Invalid property value: an integer was expected");
  }
}

int32_t TReader::ReadInteger() {
  // A value out of range is handed back completely, tag and bytes, since ReadInt64 has already
  // moved past it.
  const size_t start = FPos;
  const int64_t v = ReadInt64();
  if (v < INT32_MIN || v > INT32_MAX) {
    FPos = start;
    throw EPropertyError("Integer value out of range");
  }
  return int32_t(v);
}

// Accepts the floating-point tags and, through the default case, integers too, so a whole number
// stored as Int8 can fill a float property. Other tags fail inside ReadInt64, which leaves the
// cursor on the tag.
long double TReader::ReadFloat() {
  switch (NextValue()) {
    case TValueType::Extended: {
      ++FPos;
      uint8_t b[10];
      ReadBytes(b, 10);
      return BytesToExtended(b);
    }
    case TValueType::Single: {
      ++FPos;
      float f;
      ReadBytes(&f, 4);
      return f;
    }
    case TValueType::Double:
    case TValueType::Date: {
      ++FPos;
      double d;
      ReadBytes(&d, 8);
      return d;
    }
    case TValueType::Currency: {
      ++FPos;
      int64_t c;
      ReadBytes(&c, 8);
      // Currency is an integer count of ten-thousandths: 12500 stands for 1.25.
      return (long double)c / 10000;
    }
    default:
      return (long double)ReadInt64();
  }
}

// Returns UTF-8 whatever form the text was stored in. ReadWideString is its counterpart; the two
// call each other, but only for tags the other handles itself, so the calls cannot go round in
// circles.
std::string TReader::ReadString() {
  const TValueType tag = ReadValue();
  switch (tag) {
    case TValueType::String:
      return ReadShortString();
    case TValueType::LString:
    case TValueType::UTF8String: {
      uint32_t n;
      ReadBytes(&n, 4);
      // The length comes from the data, so it is checked before memory is taken for the text.
      Need(n);
      std::string s(reinterpret_cast<const char*>(FData + FPos), n);
      FPos += n;
      return s;
    }
    case TValueType::WString:
      // ReadWideString expects to find the tag, so it is put back first.
      --FPos;
      return UTF16ToUTF8(ReadWideString());
    default:
      --FPos;
      throw EPropertyError("Invalid property value: a text was expected");
  }
}

std::u16string TReader::ReadWideString() {
  if (NextValue() != TValueType::WString) return UTF8ToUTF16(ReadString());
  ++FPos;
  uint32_t n;
  ReadBytes(&n, 4);
  // Halving the remaining bytes avoids overflow in 2 * n: with 7 bytes left, 3 units pass and 4
  // are refused.
  if (n > (FSize - FPos) / 2) ReadError("Stream read error: the data ends early");
  std::u16string s(n, u'\0');
  for (uint32_t i = 0; i < n; ++i)
    s[i] = char16_t(FData[FPos + 2 * i] | (FData[FPos + 2 * i + 1] << 8));
  FPos += size_t(n) * 2;
  return s;
}

bool TReader::ReadBoolean() {
  const TValueType v = ReadValue();
  if (v == TValueType::True) return true;
  if (v == TValueType::False) return false;
  --FPos;
  throw EPropertyError("Invalid property value: a Boolean was expected");
}

// WriteIdent stores False, True, nil and Null as bare tags, so those tags are turned back into
// their words here. That lets an enumeration property take a Boolean through the same path as
// other names.
std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case TValueType::Ident:
      return ReadShortString();
    case TValueType::False:
      return "False";
    case TValueType::True:
      return "True";
    case TValueType::Nil:
      return "nil";
    case TValueType::Null:
      return "Null";
    default:
      --FPos;
      throw EPropertyError("Invalid property value: an identifier was expected");
  }
}

// Moves past one value of any kind without using it, which is how reading resumes after a property
// that failed. It must consume exactly what the value occupies, or the next name would be read
// from the middle of data. Lengths are checked before the cursor moves.
void TReader::SkipValue() {
  const TValueType tag = ReadValue();
  switch (tag) {
    case TValueType::Null:
    case TValueType::False:
    case TValueType::True:
    case TValueType::Nil:
      return;
    case TValueType::List:
      EnterNesting();
      while (!EndOfList()) SkipValue();
      ++FPos;
      --FNesting;
      return;
    case TValueType::Int8:
      return Need(1), void(FPos += 1);
    case TValueType::Int16:
      return Need(2), void(FPos += 2);
    case TValueType::Int32:
    case TValueType::Single:
      return Need(4), void(FPos += 4);
    case TValueType::Int64:
    case TValueType::Currency:
    case TValueType::Date:
    case TValueType::Double:
      return Need(8), void(FPos += 8);
    case TValueType::Extended:
      return Need(10), void(FPos += 10);
    case TValueType::String:
    case TValueType::Ident:
      ReadShortString();
      return;
    case TValueType::Binary:
    case TValueType::LString:
    case TValueType::UTF8String: {
      uint32_t n;
      ReadBytes(&n, 4);
      Need(n);
      FPos += n;
      return;
    }
    case TValueType::WString: {
      uint32_t n;
      ReadBytes(&n, 4);
      if (n > (FSize - FPos) / 2) ReadError("Stream read error: the data ends early");
      FPos += size_t(n) * 2;
      return;
    }
    case TValueType::Set:
      // A set is a run of member names closed by an empty one, whose zero length byte is consumed
      // here too.
      while (!ReadShortString().empty()) {
      }
      return;
    case TValueType::Collection:
      EnterNesting();
      while (!EndOfList()) {
        const TValueType v = NextValue();
        // An item may have an integer in front of its list; it is skipped like any other value.
        if (v == TValueType::Int8 || v == TValueType::Int16 || v == TValueType::Int32) SkipValue();
        if (ReadValue() != TValueType::List) ReadError("Invalid stream format: collection item");
        // Within an item, names and values alternate until the end mark, just as ReadProperties
        // reads them.
        while (!EndOfList()) {
          ReadShortString();
          SkipValue();
        }
        ++FPos;
      }
      ++FPos;
      --FNesting;
      return;
  }
}

void TReader::ReadSignature() {
  char sig[4];
  ReadBytes(sig, 4);
  if (std::memcmp(sig, Signature, 4) != 0) ReadError("Invalid stream format: no TPF0 signature");
}

void TReader::ReadPrefix(int& Flags, int& Position) {
  Flags = 0;
  Position = -1;
  Need(1);
  // A byte with the high half 0xF is a prefix; a lower one is already the length of the class name
  // and stays unread. So F1 gives Flags 1, and F2 followed by an Int8 of 3 gives Flags 2 and
  // Position 3.
  if ((FData[FPos] & 0xF0) != 0xF0) return;
  Flags = FData[FPos++] & 0x0F;
  if (Flags & 2) {
    const TValueType v = NextValue();
    if (v != TValueType::Int8 && v != TValueType::Int16 && v != TValueType::Int32)
      ReadError("Invalid stream format: child position");
    Position = int(ReadInt64());
  }
}

// Consumes the signature, the prefix and the class name. ReadRootComponent begins with the
// signature again, so it cannot carry on from where this stops.
std::string TReader::ReadRootClassName() {
  ReadSignature();
  int flags, position;
  ReadPrefix(flags, position);
  return ReadShortString();
}

// Must be called from inside a catch block: the bare throw passes on the exception being handled,
// and without one the program would terminate. A stream error is passed on in any case; other
// errors are dropped if OnError returns true, and the caller then carries on.
void TReader::HandleError(const std::exception& Error) {
  if (dynamic_cast<const EObjectStreamError*>(&Error)) throw;
  if (!OnError || !OnError(Error.what())) throw;
}

// Finds a name that no sibling under the same owner has: when "Form1" is taken, it tries
// "Form1_1", then "Form1_2". The root itself does not count as a clash, and without an owner the
// name is kept.
static std::string UniqueRootName(TComponent* Root, const std::string& Name) {
  TComponent* owner = Root->GetOwner();
  auto taken = [&](const std::string& n) {
    TComponent* c = owner ? owner->FindComponent(n) : nullptr;
    return c && c != Root;
  };
  if (Name.empty() || !taken(Name)) return Name;
  for (int i = 1;; ++i) {
    const std::string candidate = Name + "_" + std::to_string(i);
    if (!taken(candidate)) return candidate;
  }
}

// Loads a stream into a component that exists already. The order matters: the tree is read first,
// then references are set, since they may point forward in the stream, and finally Loaded is
// called, when a component can rely on its references.
void TReader::ReadRootComponent(TComponent* Root) {
  FRoot = Root;
  FLoaded.clear();
  FFixups.clear();
  try {
    ReadSignature();
    int flags, position;
    ReadPrefix(flags, position);
    ReadShortString();  // class name: the root exists already
    const std::string name = ReadShortString();
    if (!IgnoreNames) CheckComponentName(name);
    // A root that is being designed keeps the name it has.
    if (!Root->IsDesigning())
      Root->SetName(IgnoreNames ? std::string() : UniqueRootName(Root, name));
    Root->SetComponentState(Root->GetComponentState() | csLoading | csReading);
    FLoaded.push_back(Root);
    ReadData(Root, 0);
    // The reading mark goes before references are set, while the loading mark stays until Loaded.
    Root->SetComponentState(Root->GetComponentState() & ~csReading);
    FixupReferences();
  } catch (...) {
    // After a failure Loaded is not called, so the marks are taken off here; otherwise the
    // components would count as loading for good.
    for (TComponent* c : FLoaded)
      c->SetComponentState(c->GetComponentState() & ~(csLoading | csReading));
    throw;
  }
  // Loaded in read order; each clears its own loading mark.
  const std::vector<TComponent*> loaded = std::move(FLoaded);
  for (TComponent* c : loaded) c->Loaded();
}

// A component's body is two lists one after the other, its properties and its children, each with
// its own end mark. ReadProperties consumes the first mark and this method the second.
void TReader::ReadData(TComponent* Instance, int Depth) {
  ReadProperties(Instance, Instance);
  while (!EndOfList()) ReadComponent(Instance, Depth + 1);
  ++FPos;
}

void TReader::ReadProperties(TPersistent* Instance, TComponent* Owner) {
  while (!EndOfList()) ReadProperty(Instance, Owner);
  ++FPos;
}

// Passes over both lists of a component that could not be made. Its children are dropped with it,
// since they would have no parent.
void TReader::SkipComponentBody(int Depth) {
  while (!EndOfList()) {
    ReadShortString();
    SkipValue();
  }
  ++FPos;
  while (!EndOfList()) SkipComponent(Depth + 1);
  ++FPos;
}

void TReader::SkipComponent(int Depth) {
  if (Depth > MaxStreamNesting) ReadError("Invalid stream format: nesting too deep");
  int flags, position;
  ReadPrefix(flags, position);
  ReadShortString();
  ReadShortString();
  SkipComponentBody(Depth);
}

// Reads one child record. Finding or making the component happens inside the try block, before its
// body is touched, so on an error the cursor stands at the body and SkipComponentBody can take
// over. Errors in the body are dealt with per property or per child further down.
void TReader::ReadComponent(TComponent* Parent, int Depth) {
  if (Depth > MaxStreamNesting) ReadError("Invalid stream format: nesting too deep");
  const size_t recordStart = FPos;
  int flags, position;
  ReadPrefix(flags, position);
  const std::string className = ReadShortString();
  const std::string name = ReadShortString();
  TComponent* component = nullptr;
  try {
    if (!IgnoreNames) CheckComponentName(name);
    // Flag 1 marks a component that the root already has, so it is looked up by name and just gets
    // its properties changed.
    if (flags & 1) {
      component = FRoot->FindComponent(name);
      if (!component) throw EClassNotFound("Inherited component " + name + " not found");
    } else {
      const TClassInfo* cls = GetClass(className);
      // The root's own class (and its ancestors) need no registration.
      for (const TClassInfo* c = FRoot->ClassType(); !cls && c; c = c->Parent())
        if (zrSameName(c->Name(), className)) cls = c;
      if (!cls) throw EClassNotFound("Class " + className + " not found");
      // The root owns the component whatever the nesting; the place in the tree comes from
      // SetParentComponent below.
      TObject* made = cls->Create(FRoot);
      component = dynamic_cast<TComponent*>(made);
      if (!component) {
        // Nothing owns an object that is no component, so it is freed before the error is raised.
        delete made;
        throw EClassNotFound("Class " + className + " is no component");
      }
      component->SetName(IgnoreNames ? std::string() : name);
      component->SetParentComponent(Parent);
    }
  } catch (const std::exception& e) {
    FErrorPos = recordStart;
    HandleError(e);
    SkipComponentBody(Depth);
    return;
  }
  component->SetComponentState(component->GetComponentState() | csLoading | csReading);
  // Entered before its children are read, so parents come before children when Loaded is called.
  FLoaded.push_back(component);
  ReadData(component, Depth);
  component->SetComponentState(component->GetComponentState() & ~csReading);
}

// Offers a name that is no published property to the object's DefineProperties, which calls back
// DefineProperty or DefineBinaryProperty. FPropName carries the name there and is emptied by the
// one that accepts it, so an empty FPropName afterwards means the value was consumed.
bool TReader::ReadDefinedProperty(TObject* Instance, const std::string& Name) {
  FPropName = Name;
  if (auto* persistent = dynamic_cast<TPersistent*>(Instance)) persistent->DefineProperties(this);
  if (FPropName.empty()) return true;
  FPropName.clear();
  // The component base keeps its design-time position.
  auto* component = dynamic_cast<TComponent*>(Instance);
  if (component && (zrSameName(Name, "Left") || zrSameName(Name, "Top"))) {
    const int32_t v = ReadInteger();
    // Left sits in the low 16 bits and Top in the high 16: 10 and 20 give 0x0014000A. The half
    // that is not being set is kept by the mask.
    uint32_t info = uint32_t(component->GetDesignInfo());
    if (zrSameName(Name, "Left"))
      info = (info & 0xFFFF0000u) | (uint32_t(v) & 0xFFFFu);
    else
      info = (info & 0xFFFFu) | (uint32_t(v) << 16);
    component->SetDesignInfo(int32_t(info));
    return true;
  }
  return false;
}

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
  if (FPropName.empty() || !ReadData || !zrSameName(Name, FPropName)) return;
  // Cleared before the callback runs, so that a later declaration of the same name is not served
  // as well, and the caller sees the name as taken even if the callback reads further properties.
  FPropName.clear();
  ReadData(this);
}

// Does for raw data what DefineProperty does for tagged values. The callback gets a stream over
// just its own n bytes, and the cursor has passed them beforehand, so reading fewer does no harm
// to what follows.
void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FPropName.empty() || !ReadData || !zrSameName(Name, FPropName)) return;
  FPropName.clear();
  CheckValue(TValueType::Binary);
  uint32_t n;
  ReadBytes(&n, 4);
  Need(n);
  TResourceStream data(FData + FPos, n);
  FPos += n;
  ReadData(&data);
}

// Follows a dotted path to its last part: for "Font.Size" it fetches the object held by Font, then
// reads Size on that object. The start of the value is remembered, so after an error the value can
// be skipped whole, however much of it had been read.
void TReader::ReadProperty(TPersistent* Instance, TComponent* Owner) {
  const size_t entryStart = FPos;
  FEntryPos = entryStart;
  const std::string path = ReadShortString();
  const size_t valueStart = FPos;
  try {
    TObject* current = Instance;
    size_t start = 0;
    for (;;) {
      const size_t dot = path.find('.', start);
      const std::string segment = path.substr(start, dot == std::string::npos ? dot : dot - start);
      const TPropInfo* prop = GetPropInfo(current, segment);
      if (dot == std::string::npos) {
        if (prop) {
          ReadPropValue(current, prop, Owner);
        } else if (!ReadDefinedProperty(current, segment)) {
          throw EPropertyError("Property " + path + " does not exist");
        }
        return;
      }
      // Only a property that holds an object can be stepped through; a dot after a plain value
      // counts as an unknown property.
      if (!prop || prop->Kind != tkClass)
        throw EPropertyError("Property " + path + " does not exist");
      current = prop->GetObj(current);
      if (!current) throw EPropertyError("Property " + path + " leads to nil");
      start = dot + 1;
    }
  } catch (const std::exception& e) {
    // Once the data itself is broken, the place where the next entry starts is unknown, so there
    // is no skipping and going on.
    if (dynamic_cast<const EObjectStreamError*>(&e)) throw;
    FPos = valueStart;
    SkipValue();
    // Taken from the local copy, because entries nested in a collection have overwritten FEntryPos
    // by now.
    FErrorPos = entryStart;
    HandleError(e);
  }
}

// Chooses the read method by the kind of the property and not by the tag; the method called then
// checks that the tag fits. A mismatch raises EPropertyError, which ReadProperty turns into a
// skipped value.
void TReader::ReadPropValue(TObject* Instance, const TPropInfo* Prop, TComponent* Owner) {
  switch (Prop->Kind) {
    case tkInteger:
    case tkInt64:
      return ReadIntegerProp(Instance, Prop);
    case tkEnumeration:
      return Prop->SetEnum(Instance, ReadIdent());
    case tkSet: {
      CheckValue(TValueType::Set);
      std::vector<std::string> names;
      for (std::string n = ReadShortString(); !n.empty(); n = ReadShortString()) names.push_back(n);
      return Prop->SetSet(Instance, names);
    }
    case tkFloat:
      // The whole extended value: a property of a narrower type keeps what
      // its type holds.
      return Prop->SetFloat(Instance, ReadFloat());
    case tkString: {
      const std::string value = ReadString();
      // Checked before the setter runs, so a refused name leaves the component as it was.
      CheckStreamedComponentName(Instance, Prop, value);
      return Prop->SetStr(Instance, value);
    }
    case tkWString:
      return Prop->SetWStr(Instance, ReadWideString());
    case tkVariant:
      return Prop->SetValue(Instance, ReadVariant());
    case tkClass:
      return ReadObjectProp(Instance, Prop, Owner);
    case tkMethod:
      return ReadEventProp(Instance, Prop);
    default:
      throw EPropertyError("Property " + Prop->Name + " cannot be read");
  }
}

void TReader::ReadIntegerProp(TObject* Instance, const TPropInfo* Prop) {
  // Named constants such as cursors are stored as identifiers and translated through the
  // property's map; a name the map lacks is an error.
  if (NextValue() == TValueType::Ident) {
    const std::string ident = ReadIdent();
    if (const TIdentMap* map = IdentsOf(Prop))
      for (const TIdentMapEntry& e : *map)
        if (zrSameName(e.Name, ident)) return Prop->SetOrd(Instance, e.Value);
    throw EPropertyError("Invalid property value " + ident);
  }
  const int64_t v = ReadInt64();
  // The range spans signed and unsigned 32-bit values, so a colour may arrive as -16777216 or as
  // 4278190080, which are the same bits.
  if (Prop->Kind == tkInteger && (v < INT32_MIN || v > UINT32_MAX))
    throw EPropertyError("Integer value out of range");
  Prop->SetOrd(Instance, v);
}

// Here the tag alone decides the type of the result, as a variant property has none of its own.
// Floats are narrowed to double, dates stay dates, and tags not listed go to ReadString, which
// refuses what is no text.
Variant TReader::ReadVariant() {
  switch (NextValue()) {
    case TValueType::False:
    case TValueType::True:
      return Variant(ReadBoolean());
    case TValueType::Null:
      ++FPos;
      return Variant::Null();
    case TValueType::Int8:
    case TValueType::Int16:
    case TValueType::Int32:
    case TValueType::Int64:
      return Variant(ReadInt64());
    case TValueType::Extended:
    case TValueType::Single:
    case TValueType::Double:
    case TValueType::Currency:
      return Variant(double(ReadFloat()));
    case TValueType::Date:
      return Variant::Date(double(ReadFloat()));
    case TValueType::WString:
      return Variant(ReadWideString());
    default:
      return Variant(ReadString());
  }
}

// Handles the three forms an object value can take: nil, a collection, which is filled in place so
// that the object held by the property remains, and a component name. Such a name is kept with the
// entry's position, so that a failure found later can still point to it.
void TReader::ReadObjectProp(TObject* Instance, const TPropInfo* Prop, TComponent* Owner) {
  switch (NextValue()) {
    case TValueType::Nil:
      ++FPos;
      return Prop->SetObj(Instance, nullptr);
    case TValueType::Collection: {
      auto* collection = dynamic_cast<TCollection*>(Prop->GetObj(Instance));
      if (!collection) throw EPropertyError("Property " + Prop->Name + " holds no collection");
      return ReadCollection(collection, Owner);
    }
    case TValueType::Ident:
      // A component reference: resolved by name once the whole stream is read.
      FFixups.push_back({Owner, Instance, Prop, ReadIdent(), FEntryPos});
      return;
    default:
      throw EPropertyError("Invalid property value for " + Prop->Name);
  }
}

void TReader::ReadEventProp(TObject* Instance, const TPropInfo* Prop) {
  if (NextValue() == TValueType::Nil) {
    ++FPos;
    return Prop->SetEvent(Instance, std::any());
  }
  // Handlers are looked up by name among the methods of the root's class, whichever component the
  // event belongs to, and bound to the root.
  const std::string method = ReadIdent();
  const TMethodInfo* m = FRoot ? FRoot->ClassType()->FindMethod(method) : nullptr;
  if (!m) throw EPropertyError("Method " + method + " not found");
  Prop->SetMethod(Instance, TMethod{FRoot, m});
}

void TReader::ReadCollection(TCollection* Collection, TComponent* Owner) {
  CheckValue(TValueType::Collection);
  EnterNesting();
  Collection->BeginUpdate();
  try {
    // The stored items replace those the collection had; they are not added to them.
    Collection->Clear();
    while (!EndOfList()) {
      const TValueType v = NextValue();
      // The integer in front of an item is read and dropped; items keep the order of the stream.
      if (v == TValueType::Int8 || v == TValueType::Int16 || v == TValueType::Int32) ReadInt64();
      if (ReadValue() != TValueType::List) ReadError("Invalid stream format: collection item");
      TCollectionItem* item = Collection->Add();
      ReadProperties(item, Owner);
    }
    ++FPos;
  } catch (...) {
    Collection->EndUpdate();
    // The level is restored on failure as well, because ReadProperty may recover from the error
    // and go on with the next property.
    --FNesting;
    throw;
  }
  Collection->EndUpdate();
  --FNesting;
}

// A top-level component by name: the root itself, a component beside it
// (same owner) or one of the application's global components (its forms).
static TComponent* FindGlobalComponent(TComponent* Root, const std::string& Name) {
  if (Name.empty()) return nullptr;
  if (zrSameName(Root->GetName(), Name)) return Root;
  // Siblings of the root are tried before the application's components, so the nearer one wins
  // when both have the name.
  if (Root->GetOwner())
    if (TComponent* c = Root->GetOwner()->FindComponent(Name)) return c;
  return Application ? Application->FindComponent(Name) : nullptr;
}

// The component a reference names: one of the root's, or, qualified by the
// name of its owner ("Form2.Button1"), one of a global component's.
static TComponent* FindReference(TComponent* Root, const std::string& Name) {
  if (!Root || Name.empty()) return nullptr;
  if (zrSameName(Root->GetName(), Name)) return Root;
  // The full name is tried within the root first; only then is it split at its first dot into
  // owner and component.
  if (TComponent* c = Root->FindComponent(Name)) return c;
  const size_t dot = Name.find('.');
  if (dot == std::string::npos) return nullptr;
  TComponent* owner = FindGlobalComponent(Root, Name.substr(0, dot));
  return owner ? owner->FindComponent(Name.substr(dot + 1)) : nullptr;
}

// Sets the references collected while reading. They are worked off one by one, so with an OnError
// that accepts errors, a missing target does not keep the others from being set.
void TReader::FixupReferences() {
  const std::vector<TFixup> fixups = std::move(FFixups);
  for (const TFixup& f : fixups) {
    TComponent* target = FindReference(FRoot, f.Name);
    FErrorPos = f.Position;
    if (!target) {
      try {
        // Thrown and caught on the spot because HandleError needs an exception in flight to pass
        // on.
        throw EPropertyError("Component " + f.Name + " not found");
      } catch (const std::exception& e) {
        HandleError(e);
      }
      continue;
    }
    try {
      // The setter may refuse the target, for instance for its type; that is reported just like a
      // missing one.
      f.Prop->SetObj(f.Target, target);
    } catch (const std::exception& e) {
      HandleError(e);
    }
  }
}

// ================================================================ writer

namespace {

// Writes go to the stream in pieces of this size; a spare buffer that grew
// much beyond (a large binary value) gives its memory back.
constexpr size_t WriterBufferSize = 4096;
// That is 16384 bytes; up to this size the buffer keeps its memory for further use.
constexpr size_t WriterSpareLimit = 4 * WriterBufferSize;

}  // namespace

TWriter::TWriter(TStream* AStream) : FStream(AStream) {
  FBuffer->clear();
  FBuffer->reserve(WriterBufferSize);
}

// Sends off what is still buffered. An error is lost here, since a destructor must not throw, so a
// caller who needs to hear of a failed write depends on a flush made before this.
TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
  }
  FBuffer->clear();
  if (FBuffer->capacity() > WriterSpareLimit) FBuffer->shrink_to_fit();
}

void TWriter::FlushBuffer() {
  if (FBuffer->empty()) return;
  FStream->WriteBuffer(FBuffer->data(), int32_t(FBuffer->size()));
  FBuffer->clear();
}

void TWriter::Write(const void* Data, size_t Count) {
  const auto* p = static_cast<const uint8_t*>(Data);
  // Counts bytes as they are accepted, including those that still wait in the buffer.
  FWritten += Count;
  FBuffer->insert(FBuffer->end(), p, p + Count);
  if (FBuffer->size() >= WriterBufferSize) FlushBuffer();
}

void TWriter::WriteValue(TValueType Value) { WriteByte(uint8_t(Value)); }

void TWriter::WriteShortString(const std::string& Value) {
  // The length has to fit into one byte, so anything beyond 255 bytes is cut off.
  const size_t n = std::min<size_t>(Value.size(), 255);
  WriteByte(uint8_t(n));
  Write(Value.data(), n);
}

void TWriter::WritePropName(const std::string& Name) { WriteShortString(FPrefix + Name); }

// Takes the narrowest form that holds the value: 100 needs Int8, 200 no longer fits and becomes
// Int16 with the bytes C8 00. ReadInt64 widens it again, so the width does not matter to the
// reader.
void TWriter::WriteInteger(int64_t Value) {
  if (Value >= -128 && Value <= 127) {
    WriteValue(TValueType::Int8);
    WriteByte(uint8_t(int8_t(Value)));
  } else if (Value >= -32768 && Value <= 32767) {
    WriteValue(TValueType::Int16);
    const uint16_t v = uint16_t(int16_t(Value));
    WriteByte(uint8_t(v));
    WriteByte(uint8_t(v >> 8));
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteValue(TValueType::Int32);
    const uint32_t v = uint32_t(int32_t(Value));
    for (int i = 0; i < 4; ++i) WriteByte(uint8_t(v >> (8 * i)));
  } else {
    WriteValue(TValueType::Int64);
    const uint64_t v = uint64_t(Value);
    for (int i = 0; i < 8; ++i) WriteByte(uint8_t(v >> (8 * i)));
  }
}

void TWriter::WriteFloat(long double Value) {
  WriteValue(TValueType::Extended);
  uint8_t b[10];
  ExtendedToBytes(Value, b);
  Write(b, 10);
}

void TWriter::WriteSingle(float Value) {
  WriteValue(TValueType::Single);
  Write(&Value, 4);
}

void TWriter::WriteDouble(double Value) {
  WriteValue(TValueType::Double);
  Write(&Value, 8);
}

// Takes the amount already multiplied by 10000, the form in which ReadFloat expects it.
void TWriter::WriteCurrency(int64_t ValueTimes10000) {
  WriteValue(TValueType::Currency);
  Write(&ValueTimes10000, 8);
}

void TWriter::WriteDate(double Days) {
  WriteValue(TValueType::Date);
  Write(&Days, 8);
}

// Leaves the choice of form to StringValueType and passes text better kept as UTF-16 to
// WriteWideString. That method calls back only for the other forms, so the two cannot loop.
void TWriter::WriteString(const std::string& Value) {
  const TValueType tag = StringValueType(Value);
  if (tag == TValueType::WString) return WriteWideString(UTF8ToUTF16(Value));
  WriteValue(tag);
  if (tag == TValueType::String) return WriteShortString(Value);
  const uint32_t n = uint32_t(Value.size());
  Write(&n, 4);
  Write(Value.data(), n);
}

void TWriter::WriteWideString(const std::u16string& Value) {
  // Text that the UTF-8 tags would carry goes that way; the rest as UTF-16.
  const std::string utf8 = UTF16ToUTF8(Value);
  // The comparison guards text that would not survive the way to UTF-8 and back; it keeps its
  // exact units as UTF-16.
  if (StringValueType(utf8) != TValueType::WString && UTF8ToUTF16(utf8) == Value)
    return WriteString(utf8);
  WriteValue(TValueType::WString);
  const uint32_t n = uint32_t(Value.size());
  Write(&n, 4);
  for (char16_t c : Value) {
    WriteByte(uint8_t(c));
    WriteByte(uint8_t(c >> 8));
  }
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? TValueType::True : TValueType::False); }

// Stores the four reserved words as bare tags, in any letter case, which ReadIdent turns back into
// words.
void TWriter::WriteIdent(const std::string& Ident) {
  if (zrSameName(Ident, "False")) return WriteValue(TValueType::False);
  if (zrSameName(Ident, "True")) return WriteValue(TValueType::True);
  if (zrSameName(Ident, "Null")) return WriteValue(TValueType::Null);
  if (zrSameName(Ident, "nil")) return WriteValue(TValueType::Nil);
  WriteValue(TValueType::Ident);
  WriteShortString(Ident);
}

void TWriter::WriteBinary(const void* Data, size_t Count) {
  WriteValue(TValueType::Binary);
  const uint32_t n = uint32_t(Count);
  Write(&n, 4);
  Write(Data, Count);
}

// The writing side of a class's DefineProperties, which is shared with the reader; the read
// callback is ignored here. The name goes out with the current path, and the callback has to write
// exactly one value after it, since the reader expects a value behind a name.
void TWriter::DefineProperty(const std::string& Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  const std::string prefix = FPrefix;
  FPrefix.clear();  // values written by the class carry no path
  WriteData(this);
  FPrefix = prefix;
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  // The length stands before the bytes, so the data is gathered in memory first.
  TMemoryStream data;
  WriteData(&data);
  WritePropName(Name);
  WriteBinary(data.Memory(), size_t(data.GetSize()));
}

void TWriter::WriteRootComponent(TComponent* Root) {
  FRoot = Root;
  Write(Signature, 4);
  WriteComponent(Root);
  // Flushing here, and not just in the destructor, lets a write error reach the caller.
  FlushBuffer();
}

// Writes a component in the order in which ReadComponent and ReadData take it apart: class name,
// name, properties, end mark, children, end mark. No prefix byte is written, so reading makes such
// a component anew.
void TWriter::WriteComponent(TComponent* Component) {
  Component->SetComponentState(Component->GetComponentState() | csWriting);
  WriteShortString(Component->ClassName());
  WriteShortString(Component->GetName());
  WriteProperties(Component, "");
  WriteListEnd();
  std::vector<TComponent*> children;
  // GetChildren decides what belongs under this component as seen from the root; the children are
  // collected first and written after it has finished.
  Component->GetChildren([&](TComponent* Child) { children.push_back(Child); }, FRoot);
  for (TComponent* child : children) WriteComponent(child);
  WriteListEnd();
  Component->SetComponentState(Component->GetComponentState() & ~csWriting);
}

// Writes the published properties, then those the class defines itself. The path is handed on in
// two ways: as an argument to WriteProperty and in FPrefix for DefineProperty, which the class
// calls without knowing the path. FPrefix is put back at the end because calls nest.
void TWriter::WriteProperties(TPersistent* Instance, const std::string& Prefix) {
  for (const TPropInfo* prop : Instance->ClassType()->Properties())
    WriteProperty(Instance, prop, Prefix);
  const std::string saved = FPrefix;
  FPrefix = Prefix;
  Instance->DefineProperties(this);
  // An empty prefix means the component is written as itself and not as part of another object's
  // path.
  if (auto* component = dynamic_cast<TComponent*>(Instance); component && Prefix.empty()) {
    const uint32_t info = uint32_t(component->GetDesignInfo());
    // The cast restores the sign, so a low half of 0xFFFF is written as -1. A zero position is
    // left out.
    if (int16_t left = int16_t(info & 0xFFFF)) {
      WritePropName("Left");
      WriteInteger(left);
    }
    if (int16_t top = int16_t(info >> 16)) {
      WritePropName("Top");
      WriteInteger(top);
    }
  }
  FPrefix = saved;
}

// Builds a name that FindReference can resolve: plain for the root, its own components and those
// without an owner, otherwise with the owner's name in front, such as "Form2.Button1".
std::string TWriter::ReferenceName(TComponent* Component) const {
  if (Component == FRoot || Component->GetOwner() == FRoot || !Component->GetOwner())
    return Component->GetName();
  return Component->GetOwner()->GetName() + "." + Component->GetName();
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop,
                            const std::string& Prefix) {
  if (!Prop->IsStored(Instance)) return;
  // A read-only value could not be set on reading. Objects are let through, since their own
  // properties may be writable although the object cannot be replaced.
  if (Prop->Kind != tkClass && !Prop->IsWritable()) return;
  const std::string path = Prefix + Prop->Name;
  switch (Prop->Kind) {
    case tkInteger:
    case tkInt64:
    case tkEnumeration:
    case tkSet:
      return WriteOrdinalProp(Instance, Prop, path);
    case tkFloat: {
      const long double v = Prop->GetFloat(Instance);
      // For floats and texts, HasDefault makes zero or empty the value that is left out;
      // Prop->Default is compared for ordinals only.
      if (Prop->HasDefault && v == 0) return;
      WriteShortString(path);
      return WriteFloat(v);
    }
    case tkString: {
      const std::string v = Prop->GetStr(Instance);
      if (Prop->HasDefault && v.empty()) return;
      WriteShortString(path);
      return WriteString(v);
    }
    case tkWString: {
      const std::u16string v = Prop->GetWStr(Instance);
      if (Prop->HasDefault && v.empty()) return;
      WriteShortString(path);
      return WriteWideString(v);
    }
    case tkVariant:
      return WriteVariantProp(Instance, Prop, path);
    case tkClass:
      return WriteObjectProp(Instance, Prop, path);
    case tkMethod: {
      // Only handlers that are published methods of the root can be named.
      const TMethod m = Prop->GetMethod(Instance);
      if (!m.Code || !FRoot || m.Data != FRoot) return;
      // Looking the name up again makes sure that reading will find this very method and not
      // another one of the same name.
      if (FRoot->ClassType()->FindMethod(m.Code->Name()) != m.Code) return;
      WriteShortString(path);
      return WriteIdent(m.Code->Name());
    }
    default:
      return;
  }
}

void TWriter::WriteOrdinalProp(TPersistent* Instance, const TPropInfo* Prop,
                               const std::string& Path) {
  const int64_t v = Prop->GetOrd(Instance);
  if (Prop->HasDefault && v == Prop->Default) return;
  WriteShortString(Path);
  if (Prop->Kind == tkSet) {
    WriteValue(TValueType::Set);
    for (const std::string& member : Prop->GetSet(Instance)) WriteShortString(member);
    // The empty name that closes the set, at which ReadPropValue stops.
    return WriteByte(0);
  }
  if (Prop->Kind == tkEnumeration) {
    // Booleans are enumerations too, but go out as the bare True or False tag.
    if (Prop->EnumType == &BooleanInfo()) return WriteBoolean(v != 0);
    return WriteIdent(Prop->EnumType->NameOf(v));
  }
  if (const TIdentMap* map = IdentsOf(Prop))
    for (const TIdentMapEntry& e : *map)
      if (e.Value == v) return WriteIdent(e.Name);
  // 32-bit properties are stored as signed 32-bit values (an ARGB colour
  // 0xFF000000 as -16777216), as the stored forms keep them.
  WriteInteger(Prop->Kind == tkInteger ? int64_t(int32_t(uint32_t(v))) : v);
}

void TWriter::WriteVariantProp(TPersistent* Instance, const TPropInfo* Prop,
                               const std::string& Path) {
  const Variant v = Prop->GetValue(Instance);
  // An unassigned variant is left out entirely, whereas Null is a value of its own and is written.
  if (v.IsEmpty()) return;
  WriteShortString(Path);
  switch (v.VarType()) {
    case varNull:
      return WriteValue(TValueType::Null);
    case varBoolean:
      return WriteBoolean(v.ToBool());
    case varInt64:
      return WriteInteger(v.ToInt64());
    case varDouble:
      return WriteFloat(v.ToDouble());
    case varDate:
      return WriteDate(v.ToDouble());
    case varUString:
      return WriteWideString(v.ToWideString());
    default:
      return WriteString(v.ToString());
  }
}

// Writes an object according to what it is: a component as a reference by name, a collection with
// its items, any other persistent object as dotted entries such as "Font.Size". The component test
// comes first, so a component held by a property is never written out in full here.
void TWriter::WriteObjectProp(TPersistent* Instance, const TPropInfo* Prop,
                              const std::string& Path) {
  TObject* v = Prop->GetObj(Instance);
  if (!v) {
    // Unset references are left out; an owned object that is missing is written as nil.
    const TClassInfo* declared = Prop->ClassType();
    if (declared && declared->InheritsFrom(TComponent::Class())) return;
    if (!Prop->IsWritable()) return;
    WriteShortString(Path);
    return WriteValue(TValueType::Nil);
  }
  if (auto* component = dynamic_cast<TComponent*>(v)) {
    // A component without a name cannot be referred to, so the property is left out.
    if (component->GetName().empty()) return;
    WriteShortString(Path);
    return WriteIdent(ReferenceName(component));
  }
  if (auto* collection = dynamic_cast<TCollection*>(v)) {
    WriteShortString(Path);
    return WriteCollection(collection);
  }
  // Any other object is written as its own properties under the path.
  if (auto* persistent = dynamic_cast<TPersistent*>(v)) WriteProperties(persistent, Path + ".");
}

void TWriter::WriteCollection(TCollection* Collection) {
  WriteValue(TValueType::Collection);
  const std::string saved = FPrefix;
  for (int i = 0; i < Collection->Count(); ++i) {
    WriteListBegin();
    // Names inside an item start afresh without the collection's path, as the reader resolves them
    // against the item itself.
    WriteProperties(Collection->GetItem(i), "");
    WriteListEnd();
  }
  FPrefix = saved;
  WriteListEnd();
}
