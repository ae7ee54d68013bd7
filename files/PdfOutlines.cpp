// Destinations, outline entries and annotations.

#include "files/PdfOutlines.h"

#include "files/PdfCanvas.h"
#include "platform/rtl/Format.h"

namespace {

// Indexed by TPdfDestinationType, so the order must follow the enum: dtFitR is 4 and finds "FitR".
const char16_t* const kDestinationNames[] = {u"XYZ",  u"Fit",  u"FitH",  u"FitV",
                                             u"FitR", u"FitB", u"FitBH", u"FitBV"};
// Indexed by the annotation subtype in CreateAnnotation, so the order has to match that enum.
const char16_t* const kAnnotationNames[] = {u"Text", u"Link"};

// Runs in the constructor's initialiser for FDoc. FDoc is declared before FPage, so a missing
// document raises here before ADoc->Canvas() is used; swapping the two fields would undo that.
TPdfDoc* RequireDocument(TPdfDoc* ADoc) {
  if (!ADoc || !ADoc->HasDoc())
    throw EPdfInvalidOperation("TPdfDestination --cannot destination object.");
  return ADoc;
}

// A coordinate, or null for the values below -100 that mark "unchanged".
TPdfObject* Coordinate(int32_t AValue) {
  if (AValue < -100) return new TPdfNull();
  return new TPdfNumber(AValue);
}

}  // namespace

// ---------------------------------------------------------------- destinations

TPdfDestination::TPdfDestination(TPdfDoc* ADoc)
    : FDoc(RequireDocument(ADoc)), FPage(ADoc->Canvas()->Page()) {}

void TPdfDestination::SetZoom(float AValue) {
  if (AValue < 0) throw EPdfInvalidValue("Zoom property cannot set to under 0.");
  if (AValue > 10) throw EPdfInvalidValue(Format("Zoom property cannot set to over %d.", {10}));
  FZoom = AValue;
}

TPdfArray* TPdfDestination::GetValue() const {
  // A new array on each call, so one destination can be stored in several places; the caller takes
  // it over.
  auto* result = new TPdfArray(FDoc->Xref());
  result->AddItem(FPage);
  result->AddItem(new TPdfName(kDestinationNames[FType]));
  // The view kind fixes how many values follow and in what order, because a reader tells them
  // apart by position: three for XYZ, one for FitH, four for FitR.
  switch (FType) {
    case dtXYZ:
      result->AddItem(Coordinate(Left()));
      result->AddItem(Coordinate(Top()));
      // In an XYZ destination a zoom of 0 tells the viewer to keep its current one.
      result->AddItem(new TPdfReal(FZoom < 0 ? 0 : FZoom));
      break;
    case dtFitH:
    case dtFitBH:
      result->AddItem(Coordinate(Top()));
      break;
    case dtFitV:
    case dtFitBV:
      result->AddItem(Coordinate(Left()));
      break;
    case dtFitR:
      // Left, Bottom, Right, Top, each in its own slot; a Right of -1 (not
      // set) is left to the viewer as null.
      result->AddItem(Coordinate(Left()));
      result->AddItem(new TPdfNumber(Bottom()));
      // The cast gives both branches of the conditional one common pointer type.
      result->AddItem(Right() == -1 ? static_cast<TPdfObject*>(new TPdfNull())
                                    : new TPdfNumber(Right()));
      result->AddItem(new TPdfNumber(Top()));
      break;
    // These fit the whole page or its contents, so the page and the name are enough.
    case dtFit:
    case dtFitB:
      break;
  }
  return result;
}

int32_t TPdfDestination::PageWidth() const {
  TPdfArray* box = FPage->PdfArrayByName(u"MediaBox");
  // Item 2 is the box's right edge: [0 0 595 842] gives 595. A missing or short box, or an entry
  // that is not a TPdfNumber, falls back to the document's default width.
  auto* value = box && box->ItemCount() > 2 ? dynamic_cast<TPdfNumber*>(box->Items(2)) : nullptr;
  return value ? value->Value() : FDoc->DefaultPageWidth();
}

int32_t TPdfDestination::PageHeight() const {
  TPdfArray* box = FPage->PdfArrayByName(u"MediaBox");
  // Item 3 is the top edge, 842 in a box of [0 0 595 842], with the same fallbacks as the width.
  auto* value = box && box->ItemCount() > 3 ? dynamic_cast<TPdfNumber*>(box->Items(3)) : nullptr;
  return value ? value->Value() : FDoc->DefaultPageHeight();
}

TPdfDestination* TPdfDoc::CreateDestination() {
  auto destination = std::make_unique<TPdfDestination>(this);
  // Taken before the move, which leaves the unique_ptr empty; the document owns the destination
  // from then on.
  TPdfDestination* result = destination.get();
  AddOwned(std::move(destination));
  return result;
}

// ---------------------------------------------------------------- outlines

TPdfOutlineEntry::TPdfOutlineEntry(TPdfDoc* ADoc) : FDoc(ADoc) {
  auto* dict = new TPdfDictionary(ADoc->Xref());
  // Registered at once, because other entries will refer to this same dictionary as First, Last,
  // Prev or Next.
  ADoc->Xref()->AddObject(dict);
  SetData(dict);
}

TPdfOutlineEntry::TPdfOutlineEntry(TPdfOutlineEntry* AParent)
    : TPdfOutlineEntry(AParent ? AParent->FDoc : throw Exception("CreateEntry --invalid parent.")) {
  // Sets the upward link alone. AddChild gives the entry to the document, links it to its siblings
  // and updates the counts, so an entry built directly is not found among its parent's children.
  FParent = AParent;
}

TPdfOutlineEntry* TPdfOutlineEntry::AddChild() {
  auto child = std::make_unique<TPdfOutlineEntry>(this);
  TPdfOutlineEntry* entry = child.get();
  FDoc->AddOwned(std::move(child));
  // Counts all descendants, not just direct children: if the root has A and A gets B, A's count is
  // 1 and the root's is 2.
  for (TPdfOutlineEntry* e = this; e; e = e->FParent) ++e->FCount;
  if (!FFirst) FFirst = entry;
  // The old last child and the new one are linked both ways before FLast moves on; a first child
  // has no siblings to link.
  if (FLast) {
    entry->FPrev = FLast;
    FLast->FNext = entry;
  }
  FLast = entry;
  return entry;
}

// The sign carries the open state: with three descendants an open entry writes 3 and a closed one
// -3.
void TPdfOutlineEntry::SaveCount() { FData->AddNumberItem(u"Count", FOpened ? FCount : -FCount); }

// "First" and "Last" of this entry, and every child's own keys.
void TPdfOutlineEntry::SaveChildren() {
  // An entry without children gets neither key.
  if (!FFirst) return;
  FData->AddItem(u"First", FFirst->Data());
  FData->AddItem(u"Last", FLast->Data());
  // Each child's Save comes back here for its own children, so saving the root writes the whole
  // tree.
  for (TPdfOutlineEntry* child = FFirst; child; child = child->FNext) child->Save();
}

void TPdfOutlineEntry::Save() {
  SaveCount();
  FData->AddItem(u"Title", new TPdfText(FTitle));
  // Asked for at save time, so changes made to the destination after SetDest still count.
  if (FDest) FData->AddItem(u"Dest", FDest->GetValue());
  SaveChildren();
  if (FPrev) FData->AddItem(u"Prev", FPrev->Data());
  if (FNext) FData->AddItem(u"Next", FNext->Data());
}

TPdfOutlineRoot::TPdfOutlineRoot(TPdfDoc* ADoc) : TPdfOutlineEntry(ADoc) {
  // Makes the root's Count positive in SaveCount.
  FOpened = true;
  FData->AddNameItem(u"Type", u"Outlines");
}

// The root has no title, destination or siblings, so it leaves out the keys an ordinary entry
// adds.
void TPdfOutlineRoot::Save() {
  SaveCount();
  SaveChildren();
}

// ---------------------------------------------------------------- annotations

TPdfDictionary* TPdfDoc::CreateAnnotation(TPdfAnnotationSubType AType, const TPdfRect& ARect) {
  // Checked first, since the canvas's current page is used right after.
  if (!FHasDoc) throw EPdfInvalidOperation("AddAnotation --document is null.");
  TPdfDictionary* page = FCanvas->Page();
  TPdfDictionary* annotation = NewRegisteredDictionary();
  annotation->AddNameItem(u"Type", u"Annot");
  annotation->AddNameItem(u"Subtype", kAnnotationNames[AType]);
  auto* rect = new TPdfArray(FXref.get());
  // PDF accepts any two diagonally opposite corners for a rectangle, so Top may come before
  // Bottom.
  for (float value : {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom})
    rect->AddItem(new TPdfReal(value));
  annotation->AddItem(u"Rect", rect);
  TPdfArray* annots = page->PdfArrayByName(u"Annots");
  // The first annotation on a page creates the array and later ones join it.
  if (!annots) {
    annots = new TPdfArray(nullptr);
    page->AddItem(u"Annots", annots);
  }
  annots->AddItem(annotation);
  // Returned so that the caller can add the keys its kind of annotation needs.
  return annotation;
}
