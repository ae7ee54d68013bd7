// The PDF writer's object kinds and their written forms.

#include "files/PdfTypes.h"

#include <algorithm>

#include "platform/rtl/NumberText.h"

namespace {

// Writes PDF objects as bytes and keeps the containers that link them. WriteToStream puts out
// either a reference or the body, which each kind supplies through WriteBody, while
// WriteValueToStream puts out the numbered object itself. Arrays and dictionaries own their direct
// values, but hold an indirect object only as a placeholder with its number, which lookups resolve
// through the object manager. An object therefore needs its number before it is put in a
// container.
void WriteNumberRef(TStream& AStream, int32_t Number, int32_t Generation) {
  WriteText(IntToStr(Number) + " " + IntToStr(Generation) + " R", AStream);
}

// Gives null for a null object as well as for another kind, so an unresolved lookup passes
// straight through.
template <class T>
T* As(TPdfObject* AObject) {
  return dynamic_cast<T*>(AObject);
}

}  // namespace

// ---------------------------------------------------------------- TPdfObject

void TPdfObject::SetObjectNumber(int32_t Value) {
  FObjectNumber = Value;
  FObjectType = Value > 0 ? otIndirectObject : otDirectObject;
}

// Placeholders take the reference branch too, so number 5 is written as "5 0 R" whether the object
// or its placeholder is asked.
void TPdfObject::WriteToStream(TStream& AStream) {
  if (FObjectType == otDirectObject) {
    WriteBody(AStream);
    return;
  }
  WriteNumberRef(AStream, FObjectNumber, FGenerationNumber);
}

void TPdfObject::WriteValueToStream(TStream& AStream) {
  if (FObjectType != otIndirectObject)
    throw EPdfInvalidOperation("internal error wrong object type");
  WriteText(IntToStr(FObjectNumber) + " " + IntToStr(FGenerationNumber) + " obj\r\n", AStream);
  // Calls WriteBody directly, because WriteToStream would write only a reference for an indirect
  // object.
  WriteBody(AStream);
  WriteText("\r\nendobj\r\n", AStream);
}

void TPdfNull::WriteBody(TStream& AStream) { WriteText("null", AStream); }

void TPdfBoolean::WriteBody(TStream& AStream) { WriteText(FValue ? "true" : "false", AStream); }

void TPdfNumber::WriteBody(TStream& AStream) { WriteText(IntToStr(FValue), AStream); }

void TPdfReal::WriteBody(TStream& AStream) { WriteText(FloatToStr(FValue), AStream); }

namespace {

// Readers take a string that starts with the byte-order mark as UTF-16BE and
// any other as PDFDocEncoding, which matches Windows-1252 for every
// character a literal string here holds.
void WriteTextString(const std::u16string& Value, TStream& AStream) {
  // The euro sign, for one, does not fit the literal form and goes out as hexadecimal UTF-16 after
  // the mark.
  if (FitsLiteralTextString(Value))
    WriteText(LiteralString(Value, TPdfEncoding::Win1252), AStream);
  else
    WriteText("<FEFF" + HexOfUtf16(Value) + ">", AStream);
}

}  // namespace

void TPdfString::WriteBody(TStream& AStream) { WriteTextString(FValue, AStream); }

void TPdfText::WriteBody(TStream& AStream) { WriteTextString(FValue, AStream); }

void TPdfName::WriteBody(TStream& AStream) { WriteText("/" + EncodeName(FValue), AStream); }

// Sets the fields directly, as SetObjectNumber would mark it as the indirect object itself and
// lookups would no longer resolve it.
TPdfVirtualObject::TPdfVirtualObject(int32_t AObjectId) {
  FObjectNumber = AObjectId;
  FObjectType = otVirtualObject;
}

// ---------------------------------------------------------------- TPdfArray

TPdfArray* TPdfArray::CreateNumArray(TPdfObjectMgr* AObjectMgr,
                                     const std::vector<int32_t>& AArray) {
  auto* result = new TPdfArray(AObjectMgr);
  // Equal numbers are all kept, because AddItem compares addresses, not values. The caller owns
  // the array until it is put in a container or registered.
  for (int32_t value : AArray) result->AddItem(new TPdfNumber(value));
  return result;
}

void TPdfArray::AddItem(TPdfObject* AItem) {
  if (!AItem) throw EPdfInvalidValue("internal error. wrong object.");
  // Guards against two owners of one direct object, which would free it twice. A placeholder has
  // an address of its own, so an indirect object is not recognised here.
  for (const auto& item : FArray)
    if (item.get() == AItem) return;
  if (AItem->ObjectType() == otDirectObject)
    FArray.emplace_back(AItem);
  else
    FArray.push_back(std::make_unique<TPdfVirtualObject>(AItem->ObjectNumber()));
}

// An index out of range throws from at(). The result is null when a placeholder cannot be
// resolved, so callers have to allow for that.
TPdfObject* TPdfArray::Items(int Index) const {
  TPdfObject* item = FArray.at(Index).get();
  if (item->ObjectType() != otVirtualObject) return item;
  return FObjectMgr ? FObjectMgr->GetObject(item->ObjectNumber()) : nullptr;
}

TPdfName* TPdfArray::FindName(const std::u16string& AName) const {
  for (int i = 0; i < ItemCount(); ++i) {
    auto* name = As<TPdfName>(Items(i));
    if (name && name->Value() == AName) return name;
  }
  return nullptr;
}

bool TPdfArray::RemoveName(const std::u16string& AName) {
  TPdfName* name = FindName(AName);
  if (!name) return false;
  // An indirect name stays with the object table; only its placeholder goes.
  auto it = std::find_if(FArray.begin(), FArray.end(), [&](const auto& item) {
    return item.get() == name ||
           (item->ObjectType() == otVirtualObject && item->ObjectNumber() == name->ObjectNumber());
  });
  // The search above succeeds because FindName took the name from this array. Erasing frees a
  // direct name, so the pointer must not be used afterwards.
  FArray.erase(it);
  return true;
}

// Each item is followed by a space, the last one too: {0, -141} becomes "[0 -141 ]".
void TPdfArray::WriteBody(TStream& AStream) {
  WriteText("[", AStream);
  for (const auto& item : FArray) {
    item->WriteToStream(AStream);
    WriteText(" ", AStream);
  }
  WriteText("]", AStream);
}

// ---------------------------------------------------------------- TPdfDictionary

TPdfDictionaryElement::TPdfDictionaryElement(const std::u16string& AKey, TPdfObject* AValue,
                                             bool AIsInternal)
    : FKey(std::make_unique<TPdfName>(AKey)), FValue(AValue), FIsInternal(AIsInternal) {
  if (!AValue) throw EPdfInvalidValue("internal error. wrong object.");
}

void TPdfDictionary::Append(const std::u16string& AKey, TPdfObject* AValue, bool AIsInternal) {
  // A direct value the dictionary holds already would be owned twice (and
  // freed with the element it replaces): it is refused, as an array refuses
  // an item it holds.
  if (AValue && AValue->ObjectType() == otDirectObject)
    for (const auto& element : FArray)
      if (element->Value() == AValue) return;
  // From here on AValue is the placeholder, so the element never owns an object of the object
  // table.
  if (AValue && AValue->ObjectType() != otDirectObject)
    AValue = new TPdfVirtualObject(AValue->ObjectNumber());
  // Built before the old element is removed: a null value throws here and leaves the dictionary as
  // it was.
  auto element = std::make_unique<TPdfDictionaryElement>(AKey, AValue, AIsInternal);
  // Keeps keys unique, which lets ValueByName and RemoveItem stop at the first match.
  RemoveItem(AKey);
  FArray.push_back(std::move(element));
}

void TPdfDictionary::AddItem(const std::u16string& AKey, TPdfObject* AValue) {
  Append(AKey, AValue, false);
}

void TPdfDictionary::AddInternalItem(const std::u16string& AKey, TPdfObject* AValue) {
  Append(AKey, AValue, true);
}

void TPdfDictionary::AddNumberItem(const std::u16string& AKey, int32_t AValue) {
  AddItem(AKey, new TPdfNumber(AValue));
}

void TPdfDictionary::AddNameItem(const std::u16string& AKey, const std::u16string& AValue) {
  AddItem(AKey, new TPdfName(AValue));
}

// Frees a direct value along with its element, so pointers got earlier from ValueByName become
// invalid. An absent key changes nothing.
void TPdfDictionary::RemoveItem(const std::u16string& AKey) {
  auto it = std::find_if(FArray.begin(), FArray.end(),
                         [&](const auto& element) { return element->Key() == AKey; });
  if (it != FArray.end()) FArray.erase(it);
}

TPdfObject* TPdfDictionary::ValueByName(const std::u16string& AKey) const {
  for (const auto& element : FArray) {
    if (element->Key() != AKey) continue;
    TPdfObject* value = element->Value();
    if (value->ObjectType() != otVirtualObject) return value;
    return FObjectMgr ? FObjectMgr->GetObject(value->ObjectNumber()) : nullptr;
  }
  return nullptr;
}

TPdfBoolean* TPdfDictionary::PdfBooleanByName(const std::u16string& AKey) const {
  return As<TPdfBoolean>(ValueByName(AKey));
}
// A TPdfReal under the key gives null here, even if its value is whole.
TPdfNumber* TPdfDictionary::PdfNumberByName(const std::u16string& AKey) const {
  return As<TPdfNumber>(ValueByName(AKey));
}
TPdfText* TPdfDictionary::PdfTextByName(const std::u16string& AKey) const {
  return As<TPdfText>(ValueByName(AKey));
}
TPdfReal* TPdfDictionary::PdfRealByName(const std::u16string& AKey) const {
  return As<TPdfReal>(ValueByName(AKey));
}
// Does not find a TPdfText: the two kinds are siblings, though they are written alike.
TPdfString* TPdfDictionary::PdfStringByName(const std::u16string& AKey) const {
  return As<TPdfString>(ValueByName(AKey));
}
TPdfName* TPdfDictionary::PdfNameByName(const std::u16string& AKey) const {
  return As<TPdfName>(ValueByName(AKey));
}
TPdfDictionary* TPdfDictionary::PdfDictionaryByName(const std::u16string& AKey) const {
  return As<TPdfDictionary>(ValueByName(AKey));
}
TPdfArray* TPdfDictionary::PdfArrayByName(const std::u16string& AKey) const {
  return As<TPdfArray>(ValueByName(AKey));
}

// Elements go out in the order they were added; direct values are nested whole, placeholders as
// references.
void TPdfDictionary::WriteBody(TStream& AStream) {
  WriteText("<<\r\n", AStream);
  for (const auto& element : FArray) {
    if (element->IsInternal()) continue;
    WriteText("/" + EncodeName(element->Key()) + " ", AStream);
    element->Value()->WriteToStream(AStream);
    WriteText("\r\n", AStream);
  }
  WriteText(">>", AStream);
}

// Empty when "Type" is missing, unresolved or not a name.
std::u16string DictionaryType(const TPdfDictionary* ADictionary) {
  TPdfName* type = ADictionary->PdfNameByName(u"Type");
  return type ? type->Value() : std::u16string();
}

// ---------------------------------------------------------------- streams

TPdfStream::TPdfStream(TPdfObjectMgr* AObjectMgr)
    : FAttributes(std::make_unique<TPdfDictionary>(AObjectMgr)),
      FStream(std::make_unique<TMemoryStream>()) {
  // Only sets up the entry; WriteBody puts in the real size.
  FAttributes->AddNumberItem(u"Length", 0);
  FAttributes->AddItem(u"Filter", new TPdfArray(AObjectMgr));
}

void TPdfStream::WriteBody(TStream& AStream) {
  // The data is written as it stands, so the attributes must not announce it as compressed.
  if (TPdfArray* filter = FAttributes->PdfArrayByName(u"Filter"))
    filter->RemoveName(u"FlateDecode");
  const auto size = static_cast<int32_t>(FStream->GetSize());
  // Must precede writing the attributes, which come before the data: 42 bytes held give "/Length
  // 42".
  if (TPdfNumber* length = FAttributes->PdfNumberByName(u"Length")) length->SetValue(size);
  // The attributes are written in full only while they are a direct object; with a number they
  // would shrink to a reference.
  FAttributes->WriteToStream(AStream);
  WriteText("\r\nstream\r\n", AStream);
  if (size > 0) AStream.WriteBuffer(FStream->Memory(), size);
  // The line break before the keyword is not part of the data and is not counted in "Length".
  WriteText("\nendstream", AStream);
}

// Adds no length, delimiters or escapes, so the bytes held must already be valid where they are
// written.
void TPdfBinary::WriteBody(TStream& AStream) {
  const auto size = static_cast<int32_t>(FStream->GetSize());
  if (size > 0) AStream.WriteBuffer(FStream->Memory(), size);
}
