// The document's information dictionary and catalog.

#include "files/PdfDoc.h"
#include "files/PdfOutlines.h"

namespace {

// Reads and writes the entries of the dictionaries behind TPdfInfo and TPdfCatalog. Both work
// straight on FData, so a setter's change is in the document at once; the open action alone stays
// a pointer until SaveOpenAction stores it. Enum values index the name tables here, so each table
// must keep the order of its enum in PdfDoc.h.
const char16_t* const kPageLayouts[] = {u"SinglePage", u"OneColumn", u"TwoColumnLeft",
                                        u"TwoColumnRight"};
const char16_t* const kPageModes[] = {u"UseNone", u"UseOutlines", u"UseThumbs", u"FullScreen"};
// Position i belongs to bit 1 << i, so FitWindow at position 3 is the value 8.
const char16_t* const kViewerPreferences[] = {u"HideToolbar", u"HideMenubar", u"HideWindowUI",
                                              u"FitWindow", u"CenterWindow"};

// The position of the name in its group, or 0 when missing or unknown.
template <size_t N>
int IndexOfName(const TPdfName* AName, const char16_t* const (&ANames)[N]) {
  // Position 0 is also a real name, so a missing or unknown entry reads as SinglePage or UseNone.
  if (!AName) return 0;
  for (size_t i = 0; i < N; ++i)
    if (AName->Value() == ANames[i]) return static_cast<int>(i);
  return 0;
}

void SetName(TPdfDictionary* ADictionary, const std::u16string& AKey,
             const std::u16string& AValue) {
  if (TPdfName* name = ADictionary->PdfNameByName(AKey))
    name->SetValue(AValue);
  else
    ADictionary->AddNameItem(AKey, AValue);
}

}  // namespace

// ---------------------------------------------------------------- information

std::u16string TPdfInfo::GetText(const std::u16string& AKey) const {
  TPdfText* text = FData->PdfTextByName(AKey);
  // A caller cannot tell a missing key from a stored empty text.
  return text ? text->Value() : std::u16string();
}

void TPdfInfo::SetText(const std::u16string& AKey, const std::u16string& AValue) {
  FData->AddItem(AKey, new TPdfText(AValue));
}

TDateTime TPdfInfo::GetDate(const std::u16string& AKey) const {
  TPdfText* text = FData->PdfTextByName(AKey);
  if (!text) return 0;
  try {
    // Only a failed conversion becomes 0; other exceptions pass on to the caller.
    return ParsePdfZonedDate(UTF16ToUTF8(text->Value()));
  } catch (const EConvertError&) {
    return 0;
  }
}

void TPdfInfo::SetInstant(const std::u16string& AKey, std::time_t AValue) {
  FData->AddItem(AKey, new TPdfText(UTF8ToUTF16(PdfDateOfInstant(AValue))));
}

// ---------------------------------------------------------------- catalog

TPdfPageLayout TPdfCatalog::PageLayout() const {
  return static_cast<TPdfPageLayout>(
      IndexOfName(FData->PdfNameByName(u"PageLayout"), kPageLayouts));
}

void TPdfCatalog::SetPageLayout(TPdfPageLayout AValue) {
  SetName(FData, u"PageLayout", kPageLayouts[AValue]);
}

TPdfPageMode TPdfCatalog::PageMode() const {
  return static_cast<TPdfPageMode>(IndexOfName(FData->PdfNameByName(u"PageMode"), kPageModes));
}

void TPdfCatalog::SetPageMode(TPdfPageMode AValue) {
  SetName(FData, u"PageMode", kPageModes[AValue]);
}

TPdfDictionary* TPdfCatalog::ViewerPreferences(bool ACreate) {
  TPdfDictionary* preferences = FData->PdfDictionaryByName(u"ViewerPreferences");
  // Without ACreate a missing dictionary gives null, which lets a caller clear flags without
  // leaving an empty dictionary behind.
  if (preferences || !ACreate) return preferences;
  preferences = new TPdfDictionary(FData->ObjectMgr());
  FData->AddItem(u"ViewerPreferences", preferences);
  return preferences;
}

TPdfPageMode TPdfCatalog::NonFullScreenPageMode() const {
  TPdfDictionary* preferences = FData->PdfDictionaryByName(u"ViewerPreferences");
  if (!preferences) return pmUseNone;
  return static_cast<TPdfPageMode>(
      IndexOfName(preferences->PdfNameByName(u"NonFullScreenPageMode"), kPageModes));
}

void TPdfCatalog::SetNonFullScreenPageMode(TPdfPageMode AValue) {
  TPdfDictionary* preferences = ViewerPreferences(true);
  // Just these two modes are stored. Any other value removes the key, and the getter then answers
  // pmUseNone, even after pmFullScreen was set.
  if (AValue == pmUseOutlines || AValue == pmUseThumbs)
    preferences->AddNameItem(u"NonFullScreenPageMode", kPageModes[AValue]);
  else
    preferences->RemoveItem(u"NonFullScreenPageMode");
}

TPdfViewerPreferences TPdfCatalog::ViewerPreference() const {
  TPdfDictionary* preferences = FData->PdfDictionaryByName(u"ViewerPreferences");
  TPdfViewerPreferences result = 0;
  if (!preferences) return result;
  for (int i = 0; i < 5; ++i) {
    TPdfBoolean* flag = preferences->PdfBooleanByName(kViewerPreferences[i]);
    // A missing flag counts as off. HideMenubar and FitWindow set to true give 2 | 8 = 10.
    if (flag && flag->Value()) result |= 1 << i;
  }
  return result;
}

void TPdfCatalog::SetViewerPreference(TPdfViewerPreferences AValue) {
  // With an empty set the dictionary is not created, and if there is none, there is nothing to
  // clear.
  TPdfDictionary* preferences = ViewerPreferences(AValue != 0);
  if (!preferences) return;
  for (int i = 0; i < 5; ++i) {
    // The given set replaces the old one: a flag that is off loses its key instead of being stored
    // as false.
    if (AValue & (1 << i))
      preferences->AddItem(kViewerPreferences[i], new TPdfBoolean(true));
    else
      preferences->RemoveItem(kViewerPreferences[i]);
  }
}

TPdfDictionary* TPdfCatalog::Pages() const {
  TPdfDictionary* pages = FData->PdfDictionaryByName(u"Pages");
  if (!pages) throw EPdfInvalidOperation("GetPages --page object is null..");
  return pages;
}

void TPdfCatalog::SetPages(TPdfDictionary* AValue) {
  // Anything else is ignored without an error, and an earlier page tree stays in place.
  if (AValue && DictionaryType(AValue) == u"Pages") FData->AddItem(u"Pages", AValue);
}

// SaveToStream calls this before it writes any object, so the action may be set or replaced at any
// time up to the save. Setting it to null makes the next save drop the key.
void TPdfCatalog::SaveOpenAction() {
  if (FOpenAction)
    FData->AddItem(u"OpenAction", FOpenAction->GetValue());
  else
    FData->RemoveItem(u"OpenAction");
}
