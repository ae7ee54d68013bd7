// The document: object table, page tree, fonts, images and the saved file.

#include "files/PdfDoc.h"

#include "files/PdfCanvas.h"
#include "files/PdfGBFonts.h"
#include "files/PdfJpFonts.h"
#include "files/PdfOutlines.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"

namespace {

// Builds a document as a table of numbered objects and writes it out in one pass. NewDoc drops the
// old document and creates the table, trailer, catalog, information dictionary and page tree;
// AddPage, GetFont and AddXObject then register further objects. SaveToStream completes the late
// values, writes each object while noting its offset, and then writes the cross-reference table
// and the trailer from those notes. The table owns the registered objects, while FRoot, FInfo,
// FOutlineRoot and FCurrentPages are borrowed pointers that hold until FreeDoc.
std::string ZeroPadded(int32_t AValue, size_t ADigits) {
  std::string digits = IntToStr(AValue < 0 ? 0 : AValue);
  return std::string(digits.size() < ADigits ? ADigits - digits.size() : 0, '0') + digits;
}

std::string ToUtf8(const std::u16string& AText) { return UTF16ToUTF8(AText); }

}  // namespace

// ---------------------------------------------------------------- object table

TPdfXrefEntry::TPdfXrefEntry(TPdfObject* AValue) : FValue(AValue) {
  // An entry without an object is a free one; PDF gives the head of the free list generation
  // 65535.
  if (AValue) {
    FEntryType = "n";
    FGenerationNumber = AValue->GenerationNumber();
  } else {
    FEntryType = "f";
    FGenerationNumber = 65535;
  }
}

std::string TPdfXrefEntry::AsString() const {
  // Entry 0 never gets an offset and keeps -1, which ZeroPadded raises to 0, so its line is
  // "0000000000 65535 f".
  return ZeroPadded(FByteOffset, 10) + " " + ZeroPadded(FGenerationNumber, 5) + " " + FEntryType;
}

// The free entry takes index 0, so the first real object becomes number 1.
TPdfXref::TPdfXref() { FXrefEntries.push_back(std::make_unique<TPdfXrefEntry>(nullptr)); }

void TPdfXref::AddObject(TPdfObject* AObject) {
  // The entry takes ownership, so an object of another kind is refused before anything is stored.
  if (AObject->ObjectType() != otDirectObject)
    throw EPdfInvalidOperation("AddObject --wrong object type.");
  FXrefEntries.push_back(std::make_unique<TPdfXrefEntry>(AObject));
  // The number is the index just filled: with the free entry and one object the size is 2 and the
  // number 1.
  AObject->SetObjectNumber(static_cast<int32_t>(FXrefEntries.size()) - 1);
}

TPdfObject* TPdfXref::GetObject(int32_t ObjectID) {
  // An unknown number gives null here, while Items throws for it. Number 0 also gives null, as its
  // entry holds no object.
  if (ObjectID < 0 || ObjectID >= ItemCount()) return nullptr;
  return FXrefEntries[ObjectID]->Value();
}

void TPdfHeader::WriteToStream(TStream& AStream) const { WriteText("%PDF-1.2 \r\n", AStream); }

TPdfTrailer::TPdfTrailer(TPdfObjectMgr* AObjectMgr)
    : FAttributes(std::make_unique<TPdfDictionary>(AObjectMgr)) {
  // The entry must exist from the start, because SaveToStream looks it up and sets its value.
  FAttributes->AddNumberItem(u"Size", 0);
}

void TPdfTrailer::WriteToStream(TStream& AStream) const {
  WriteText("trailer\r\n", AStream);
  FAttributes->WriteToStream(AStream);
  WriteText("\r\nstartxref\r\n" + IntToStr(FXrefAddress) + "\r\n%%EOF\r\n", AStream);
}

// ---------------------------------------------------------------- document

TPdfDoc::TPdfDoc() : FCanvas(std::make_unique<TPdfCanvas>(this)) {
  // The font units register themselves at start; naming them here also links
  // them into every program that makes documents.
  RegisterPdfStandardFonts();
  RegisterPdfGBFonts();
  RegisterPdfJpFonts();
}

TPdfDoc::~TPdfDoc() { FreeDoc(); }

TPdfDictionary* TPdfDoc::NewRegisteredDictionary() {
  auto* dict = new TPdfDictionary(FXref.get());
  // Registered at once, so the table owns the dictionary before it is filled or placed in another
  // one.
  FXref->AddObject(dict);
  return dict;
}

void TPdfDoc::NewDoc() {
  FreeDoc();
  FXref = std::make_unique<TPdfXref>();
  FHeader = std::make_unique<TPdfHeader>();
  FTrailer = std::make_unique<TPdfTrailer>(FXref.get());
  FXObjectList = std::make_unique<TPdfArray>(FXref.get());
  // Ends the measuring mode that an earlier SetVirtualMode may have left on.
  FCanvas->SetIsVirtual(false);
  BuildCatalog();
  // The root is made only here: turning outlines on later has no effect until the next NewDoc, and
  // OutlineRoot throws until then.
  if (FUseOutlines) {
    auto root = std::make_unique<TPdfOutlineRoot>(this);
    // The pointer is taken before the move, after which root is empty.
    FOutlineRoot = root.get();
    AddOwned(std::move(root));
    FRoot->Data()->AddItem(u"Outlines", FOutlineRoot->Data());
  }
  BuildInfo();
  BuildPageTree();
  FHasDoc = true;
}

void TPdfDoc::BuildCatalog() {
  TPdfDictionary* catalog = NewRegisteredDictionary();
  catalog->AddNameItem(u"Type", u"Catalog");
  FTrailer->Attributes()->AddItem(u"Root", catalog);
  auto root = std::make_unique<TPdfCatalog>();
  root->SetData(catalog);
  FRoot = root.get();
  AddOwned(std::move(root));
}

void TPdfDoc::BuildInfo() {
  TPdfDictionary* info = NewRegisteredDictionary();
  info->AddItem(u"Producer", new TPdfText(u"PDF writer version 0.9"));
  FTrailer->Attributes()->AddItem(u"Info", info);
  auto wrapper = std::make_unique<TPdfInfo>();
  wrapper->SetData(info);
  FInfo = wrapper.get();
  AddOwned(std::move(wrapper));
  FInfo->SetCreationInstant(std::time(nullptr));
}

void TPdfDoc::BuildPageTree() {
  TPdfDictionary* pages = NewRegisteredDictionary();
  pages->AddNameItem(u"Type", u"Pages");
  pages->AddItem(u"Kids", new TPdfArray(FXref.get()));
  pages->AddNumberItem(u"Count", 0);
  // SetPages checks "Type", so that name must be added first, and BuildCatalog must have run to
  // set FRoot.
  FRoot->SetPages(pages);
  FCurrentPages = pages;
}

void TPdfDoc::FreeDoc() {
  // Fonts and wrappers point into dictionaries that the table owns, so they are destroyed while
  // the table still exists.
  FXObjectList.reset();
  while (!FFontList.empty()) FFontList.pop_back();
  while (!FObjectList.empty()) FObjectList.pop_back();
  FXref.reset();
  FHeader.reset();
  FTrailer.reset();
  // These pointed at objects destroyed above; null makes later use detectable, as in AddPage.
  FInfo = nullptr;
  FRoot = nullptr;
  FOutlineRoot = nullptr;
  FCurrentPages = nullptr;
  FCanvas->Forget();
  FHasDoc = false;
}

void TPdfDoc::AddPage() {
  if (!FCurrentPages) throw EPdfInvalidOperation("AddPage --current pages null.");
  TPdfDictionary* page = NewRegisteredDictionary();
  TPdfArray* kids = FCurrentPages->PdfArrayByName(u"Kids");
  kids->AddItem(page);
  // Taken from the Kids array itself, so the two cannot drift apart.
  FCurrentPages->PdfNumberByName(u"Count")->SetValue(kids->ItemCount());

  page->AddNameItem(u"Type", u"Page");
  page->AddItem(u"Parent", FCurrentPages);
  // In points of 1/72 inch; the default 596 by 842 is about A4. A changed default applies to pages
  // added afterwards.
  page->AddItem(u"MediaBox", TPdfArray::CreateNumArray(
                                 FXref.get(), {0, 0, FDefaultPageWidth, FDefaultPageHeight}));
  auto* resources = new TPdfDictionary(FXref.get());
  resources->AddItem(u"Font", new TPdfDictionary(FXref.get()));
  resources->AddItem(u"XObject", new TPdfDictionary(FXref.get()));
  auto* procSet = new TPdfArray(FXref.get());
  for (const char16_t* name : {u"PDF", u"Text", u"ImageC"}) procSet->AddItem(new TPdfName(name));
  resources->AddItem(u"ProcSet", procSet);
  page->AddItem(u"Resources", resources);
  auto* contents = new TPdfStream(FXref.get());
  // PDF requires a stream to be an indirect object, so it is registered before the page refers to
  // it.
  FXref->AddObject(contents);
  page->AddItem(u"Contents", contents);
  // Comes last, so the canvas receives a page that already has its resources and contents.
  FCanvas->SetPage(page);
}

TPdfFont* TPdfDoc::GetFont(const std::string& FontName) {
  if (!FHasDoc) throw EPdfInvalidOperation("GetFont --document is null.");
  for (const auto& font : FFontList)
    if (font->Name() == FontName) return font.get();
  std::unique_ptr<TObject> object(FindClass(FontName)->Create(nullptr));
  auto* font = dynamic_cast<TPdfFont*>(object.get());
  if (!font) throw EPdfInvalidValue("GetFont --" + FontName + " is not a font.");
  // Until the cast has succeeded the unique_ptr keeps the object, so one of a wrong class is
  // destroyed when the exception leaves.
  object.release();
  FFontList.emplace_back(font);
  try {
    font->Create(FXref.get(), FontName);
  } catch (...) {
    // Otherwise the next call with this name would find the half-made font in the list and return
    // it.
    FFontList.pop_back();
    throw;
  }
  // The font is already in the list, so the first one is named F0 and the second F1.
  font->Data()->AddNameItem(u"Name", u"F" + UTF8ToUTF16(IntToStr(FFontList.size() - 1)));
  return font;
}

TPdfXObject* TPdfDoc::GetXObject(const std::u16string& AName) const {
  // There is no list before NewDoc or after FreeDoc, so any name is simply not found.
  if (!FXObjectList) return nullptr;
  for (int i = 0; i < FXObjectList->ItemCount(); ++i) {
    auto* object = dynamic_cast<TPdfXObject*>(FXObjectList->Items(i));
    if (!object) continue;
    TPdfName* name = object->Attributes()->PdfNameByName(u"Name");
    if (name && name->Value() == AName) return object;
  }
  return nullptr;
}

void TPdfDoc::AddXObject(const std::u16string& AName, TPdfXObject* AXObject) {
  // Both checks come before the table takes the object, so after either exception it still belongs
  // to the caller.
  if (GetXObject(AName))
    throw Exception(Format("AddImage --the image named %s is already exists..", {ToUtf8(AName)}));
  if (!AXObject || DictionaryType(AXObject->Attributes()) != u"XObject" ||
      !AXObject->Attributes()->PdfNameByName(u"Subtype") ||
      AXObject->Attributes()->PdfNameByName(u"Subtype")->Value() != u"Image")
    throw Exception("AddImage --the image is not valid TPdfImage..");
  FXref->AddObject(AXObject);
  RegisterXObject(AXObject, AName);
}

void TPdfDoc::RegisterXObject(TPdfXObject* AObject, const std::u16string& AName) {
  if (!AObject) throw EPdfInvalidValue("RegisterXObject --AObject is null");
  if (DictionaryType(AObject->Attributes()) != u"XObject")
    throw EPdfInvalidValue("RegisterXObject --not XObject");
  // AddObject accepts direct objects only, so one that is already indirect must not be passed to
  // it again.
  if (AObject->ObjectType() != otIndirectObject) FXref->AddObject(AObject);
  // An object that carries a name is left as it is, and AName is then not used.
  if (AObject->Attributes()->ValueByName(u"Name")) return;
  if (GetXObject(AName))
    throw EPdfInvalidValue(Format("RegisterXObject --dupulicate name: %s", {ToUtf8(AName)}));
  FXObjectList->AddItem(AObject);
  AObject->Attributes()->AddNameItem(u"Name", AName);
}

void TPdfDoc::SetVirtualMode() {
  NewDoc();
  AddPage();
  // Must follow NewDoc, which switches this mode off.
  FCanvas->SetIsVirtual(true);
}

TPdfCanvas* TPdfDoc::Canvas() const {
  if (!FHasDoc) throw EPdfInvalidOperation("GetCanvas --Document is null");
  return FCanvas.get();
}

TPdfInfo* TPdfDoc::Info() const {
  if (!FHasDoc) throw EPdfInvalidOperation("GetInfo --this method can not use this state..");
  return FInfo;
}

TPdfCatalog* TPdfDoc::Root() const {
  if (!FHasDoc) throw EPdfInvalidOperation("GetRoot --this method can not use this state..");
  return FRoot;
}

TPdfOutlineRoot* TPdfDoc::OutlineRoot() const {
  if (!FHasDoc) throw EPdfInvalidOperation("GetOutlineRoot --document is null..");
  if (!FUseOutlines || !FOutlineRoot)
    throw EPdfInvalidOperation("GetOutlineRoot --not use outline mode..");
  return FOutlineRoot;
}

void TPdfDoc::SaveToStream(TStream& AStream) {
  if (!FHasDoc) throw EPdfInvalidOperation("SaveToStream --there is no document to save.");
  FCanvas->Page();
  // These steps change dictionaries, so they have to come before the objects are written. The
  // modification date is set anew at each save.
  FInfo->SetModInstant(std::time(nullptr));
  FRoot->SaveOpenAction();
  if (FOutlineRoot) FOutlineRoot->Save();

  // Cross-reference offsets count from the start of the file, so the header has to stand at
  // position 0.
  AStream.SetPosition(0);
  FHeader->WriteToStream(AStream);
  for (int i = 1; i < FXref->ItemCount(); ++i) {
    TPdfXrefEntry* entry = FXref->Items(i);
    // Noted just before the object is written, so the offset points at its first byte.
    entry->SetByteOffset(static_cast<int32_t>(AStream.GetPosition()));
    entry->Value()->WriteValueToStream(AStream);
  }
  FTrailer->SetXrefAddress(static_cast<int32_t>(AStream.GetPosition()));
  WriteXref(AStream);
  // Counts the free entry too: five objects give 6.
  FTrailer->Attributes()->PdfNumberByName(u"Size")->SetValue(FXref->ItemCount());
  FTrailer->WriteToStream(AStream);
}

void TPdfDoc::WriteXref(TStream& AStream) {
  // One section from 0 is enough, because numbers are handed out without gaps.
  WriteText("xref\r\n0 " + IntToStr(FXref->ItemCount()) + "\r\n", AStream);
  for (int i = 0; i < FXref->ItemCount(); ++i)
    WriteText(FXref->Items(i)->AsString() + "\r\n", AStream);
}
