// Translation dictionary and TzrLang.

#include "scene/zr_lang.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/ProcFiles.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_classes.h"
#include "scene/zr_stream.h"

// When set, it answers every Translate call by itself: LangTable is not consulted and nothing is
// collected.
TzrTranslateProc CustomTranslateProc;
// Owned by the functions below: the two LoadLang functions create it and ResetLang deletes it.
// Null means no dictionary is active and texts stay as written.
TzrWideStringList* LangTable = nullptr;
TzrWideStringList* CollectedStrings = nullptr;
// True only while ResetLang runs UpdateLang. It turns Translate round, from translation back to
// untranslated text.
bool LangResetting = false;

namespace {

// The caller owns the result. Case counts, so "Open" and "OPEN" can have different translations.
TzrWideStringList* NewDictionary() {
  auto* list = new TzrWideStringList;
  list->SetSorted(true);
  list->SetCaseSensitive(true);
  return list;
}

// ---- the dictionary block

int32_t ReadCount(TStream* AStream) {
  if (AStream->GetSize() - AStream->GetPosition() < 4)
    throw EObjectStreamError("Dictionary block ends early");
  uint8_t b[4];
  AStream->ReadBuffer(b, 4);
  // Lowest byte first, whatever the machine's byte order: 01 02 00 00 gives 513. A top byte of 80
  // or more gives a negative number, which callers must refuse.
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                 uint32_t(b[3]) << 24);
}

std::u16string ReadText(TStream* AStream) {
  const int32_t n = ReadCount(AStream);
  // Checked before the string is allocated, so a damaged length cannot ask for gigabytes. The
  // product is taken in 64 bits because a length of 0x40000000 doubled would overflow 32.
  if (n < 0 || int64_t(n) * 2 > AStream->GetSize() - AStream->GetPosition())
    throw EObjectStreamError("Dictionary text length out of range");
  std::u16string text(size_t(n), u'\0');
  for (char16_t& c : text) {
    uint8_t b[2];
    AStream->ReadBuffer(b, 2);
    c = char16_t(b[0] | b[1] << 8);
  }
  return text;
}

void WriteCount(TStream* AStream, int32_t N) {
  const uint32_t u = uint32_t(N);
  const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  AStream->WriteBuffer(b, 4);
}

void WriteText(TStream* AStream, const std::u16string& AText) {
  WriteCount(AStream, int32_t(AText.size()));
  for (char16_t c : AText) {
    const uint8_t b[2] = {uint8_t(c), uint8_t(c >> 8)};
    AStream->WriteBuffer(b, 2);
  }
}

}  // namespace

// ---------------------------------------------------------------- free functions

std::u16string Translate(const std::u16string& AText) {
  // An empty text is neither looked up nor collected.
  if (AText.empty()) return AText;
  // An empty answer from the function means it has no translation, and the text is shown
  // unchanged.
  if (CustomTranslateProc) {
    if (CustomTranslateProc(AText).empty()) return AText;
    return CustomTranslateProc(AText);
  }
  // Comes before the LangTable test, so texts are collected even when no dictionary is active.
  if (CollectedStrings) CollectedStrings->Add(AText);
  if (!LangTable) return AText;
  std::u16string result;
  if (!LangResetting) {
    result = LangTable->GetValue(AText);
  } else {
    // With the line "Open=Ouvrir", a control now showing "Ouvrir" gets "Open" back. If two lines
    // share a translation, the one IndexOfValue finds decides.
    const int i = LangTable->IndexOfValue(AText);
    if (i >= 0) result = LangTable->GetName(i);
  }
  // A text without an entry, or with an empty translation, is shown as it came in.
  return result.empty() ? AText : result;
}

std::u16string TranslateText(const std::u16string& AText) { return Translate(AText); }

// Resets first, so that a new collection starts from untranslated texts and not from the
// translations on show. A collection already running is kept and added to.
void CollectLangStart() {
  ResetLang();
  if (!CollectedStrings) CollectedStrings = NewDictionary();
}

// The list CollectLangStrings answered dies here, so callers must be done with it.
void CollectLangFinish() {
  delete CollectedStrings;
  CollectedStrings = nullptr;
}

TzrWideStringList* CollectLangStrings() { return CollectedStrings; }

void LoadLangFromFile(const std::string& AFileName) {
  std::error_code ec;
  // With the error code passed, a missing or unreadable path gives false and does not throw. The
  // active dictionary then stays in use.
  if (!std::filesystem::is_regular_file(AFileName, ec)) return;
  // Texts on show must return to their untranslated form while the old dictionary still exists,
  // since the new one is looked up by untranslated text.
  ResetLang();
  if (!LangTable) LangTable = NewDictionary();
  LangTable->LoadFromFile(AFileName);
  UpdateLang();
}

// Fills LangTable, a list of its own, from AStrings. AStrings must not be LangTable itself,
// because ResetLang deletes that before Assign reads it.
void LoadLangFromStrings(TzrWideStrings* AStrings) {
  if (!AStrings) return;
  ResetLang();
  if (!LangTable) LangTable = NewDictionary();
  LangTable->Assign(AStrings);
  UpdateLang();
}

void ResetLang() {
  if (!LangTable) return;
  LangResetting = true;
  // The clean-up sits in a destructor so that it also runs when a scene's UpdateResource throws.
  // The table must outlive UpdateLang, which needs it for the backward lookup.
  struct TDone {
    ~TDone() {
      LangResetting = false;
      delete LangTable;
      LangTable = nullptr;
    }
  } done;
  UpdateLang();
}

void UpdateLang() {
  // Loops over a copy of the list, so a change to the scene list during UpdateResource does not
  // upset the iteration.
  const std::vector<IzoRurev*> scenes = SceneList();
  for (IzoRurev* scene : scenes) scene->UpdateResource();
}

std::string UserLanguage() {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, and the next one is tried.
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (locale.size() < 2 || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX")
    return "en";
  // "fr_FR.UTF-8" gives "fr", while "C.UTF-8" has already answered "en" above.
  return AsciiLowerCase(locale.substr(0, 2));
}

// ---------------------------------------------------------------- TzrLang

const TClassInfo* TzrLang::Class() {
  using L = TzrLang;
  // Built once, on the first call. The two defaults of 1 match the initial values of FAutoSelect
  // and FStoreInForm.
  static const TClassInfo* info = TClassDecl<L>("TzrLang", TComponent::Class())
                                      .Prop("AutoSelect", &L::GetAutoSelect, &L::SetAutoSelect)
                                      .Default(1)
                                      .Prop("FileName", &L::GetFileName, &L::SetFileName)
                                      .Prop("Lang", &L::GetLang, &L::SetLang)
                                      .Prop("StoreInForm", &L::GetStoreInForm, &L::SetStoreInForm)
                                      .Default(1);
  return info;
}

TzrLang::TzrLang(TComponent* AOwner)
    : TComponent(AOwner),
      FResources(std::make_unique<TzrWideStringList>()),
      FOriginal(std::make_unique<TzrWideStringList>()) {}

TzrLang::~TzrLang() { ClearResources(); }

// FResources holds language codes, each with its dictionary as the attached object. The
// dictionaries belong to this component and are deleted before Clear drops the pointers.
void TzrLang::ClearResources() {
  for (int i = 0; i < FResources->GetCount(); ++i) delete FResources->GetObject(i);
  FResources->Clear();
}

// Runs once the properties are read: a dictionary file, if found, replaces the languages read from
// the form, and then the language is chosen and applied.
void TzrLang::Loaded() {
  TComponent::Loaded();
  if (!FFileName.empty()) {
    std::error_code ec;
    const std::string program = std::filesystem::path(ProgramFilePath()).filename();
    // FileName is appended to the program's bare name: program "demo" with ".lng" gives
    // "demo.lng", looked up in the current directory.
    const std::string name = program + FFileName;
    if (std::filesystem::is_regular_file(name, ec)) LoadFromFile(name);
  }
  // AutoSelect overrides the Lang value stored in the form.
  if (FAutoSelect) FLang = UserLanguage();
  if (!FLang.empty()) {
    if (TzrWideStringList* dictionary = GetLangStr(UTF8ToUTF16(FLang)))
      LoadLangFromStrings(dictionary);
  }
}

void TzrLang::SetLang(const std::string& Value) {
  FLang = Value;
  // While the form loads, the dictionaries may not have been read yet, so the value is only kept
  // and Loaded applies it.
  if (IsLoading()) return;
  // English stands for the untranslated texts: a dictionary stored under "en" is not used here.
  if (Value == "en") {
    ResetLang();
    return;
  }
  // For a code without a dictionary, FLang changes but the active dictionary stays.
  if (TzrWideStringList* dictionary = GetLangStr(UTF8ToUTF16(Value)))
    LoadLangFromStrings(dictionary);
}

void TzrLang::AddLang(const std::u16string& AName) {
  // A language already present keeps its dictionary and entries.
  if (FResources->IndexOf(AName) >= 0) return;
  FResources->AddObject(AName, NewDictionary());
}

TzrWideStringList* TzrLang::GetLangStr(const std::u16string& Index) const {
  const int i = FResources->IndexOf(Index);
  // The cast relies on every attached object being a TzrWideStringList, as AddLang and
  // ReadResources make them. Code adding through GetResources must keep to that.
  return i < 0 ? nullptr : static_cast<TzrWideStringList*>(FResources->GetObject(i));
}

void TzrLang::LoadFromFile(const std::string& AFileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(AFileName, ec)) return;
  TFileStream stream(AFileName, fmOpenRead);
  ReadResources(&stream);
}

void TzrLang::SaveToFile(const std::string& AFileName) {
  TFileStream stream(AFileName, fmCreate);
  WriteResources(&stream);
}

void TzrLang::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // The block is stored only when there is at least one language; untranslated texts alone are not
  // kept.
  Filer->DefineBinaryProperty(
      "ResourcesBin", [this](TStream* Stream) { ReadResources(Stream); },
      [this](TStream* Stream) { WriteResources(Stream); },
      FStoreInForm && FResources->GetCount() > 0);
}

void TzrLang::ReadResources(TStream* AStream) {
  // Everything is read first, so that a bad block changes nothing.
  const std::u16string original = ReadText(AStream);
  // An empty code and an empty dictionary still take 4 bytes each, so a count of 3 with 20 bytes
  // left is refused before the loop.
  const int32_t m = ReadCount(AStream);
  // Each language needs two counts at least.
  if (m < 0 || int64_t(m) * 8 > AStream->GetSize() - AStream->GetPosition())
    throw EObjectStreamError("Dictionary language count out of range");
  std::vector<std::pair<std::u16string, std::u16string>> languages;
  for (int32_t i = 0; i < m; ++i) {
    std::u16string code = ReadText(AStream);
    std::u16string text = ReadText(AStream);
    languages.emplace_back(std::move(code), std::move(text));
  }
  // Reading is over here, so a stream error can no longer leave half of the old languages
  // replaced.
  FOriginal->SetTextStr(original);
  ClearResources();
  for (const auto& [code, text] : languages) {
    TzrWideStringList* dictionary = NewDictionary();
    dictionary->SetTextStr(text);
    FResources->AddObject(code, dictionary);
  }
}

// The order of writing must match ReadResources, which finds each part only by the lengths before
// it.
void TzrLang::WriteResources(TStream* AStream) {
  WriteText(AStream, FOriginal->GetTextStr());
  WriteCount(AStream, FResources->GetCount());
  for (int i = 0; i < FResources->GetCount(); ++i) {
    WriteText(AStream, FResources->Get(i));
    auto* dictionary = static_cast<TzrWideStringList*>(FResources->GetObject(i));
    // A code without a dictionary still writes an empty text, which keeps the two texts per
    // language that the reader expects.
    WriteText(AStream, dictionary ? dictionary->GetTextStr() : std::u16string());
  }
}
