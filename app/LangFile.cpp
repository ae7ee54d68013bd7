#include <memory>

#include "app/LangFolder.h"
#include "app/frmInterface.h"
#include "lang/LangCommon.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"

namespace {

THeldFolder& HeldLanguageFolder() {
  static THeldFolder folder;
  return folder;
}

// Whether Ini is the file of the held folder; a language file read from
// elsewhere (as tests give the window) is saved where it was read.
bool InHeldFolder(const TMemIniFile& Ini) {
  const THeldFolder& folder = HeldLanguageFolder();
  return folder.Held() && Ini.GetFileName() == folder.OpenedPath() + LangFileName;
}

// Where the language file lies now: in the held folder wherever it has been
// moved; empty when the folder is gone.
std::string LanguageFilePathNow(const TMemIniFile& Ini) {
  if (!InHeldFolder(Ini)) return Ini.GetFileName();
  const std::string now = HeldLanguageFolder().PathNow();
  return now.empty() ? "" : now + "/" + LangFileName;
}

// The file as it is now. A folder moved while its file is read is read again
// where it went, so the file read is the held folder's own.
std::unique_ptr<TMemIniFile> ReadLanguageFileNow(const TMemIniFile& Ini) {
  for (int look = 0;; ++look) {
    const std::string path = LanguageFilePathNow(Ini);
    if (path.empty()) return nullptr;
    auto now = std::make_unique<TMemIniFile>(path, LangFileLimit);
    if (look == 2 || LanguageFilePathNow(Ini) == path) return now;
  }
}

// Saves File (Ini itself, or the file now with Ini's changes) where Ini belongs.
void SaveWhereItBelongs(const TMemIniFile& Ini, TMemIniFile& File) {
  if (InHeldFolder(Ini))
    File.UpdateFile(HeldLanguageFolder());
  else
    File.UpdateFile();
}

}  // namespace

void HoldLanguageFolder(const std::string& Folder) { HeldLanguageFolder() = THeldFolder(Folder); }

// Where the person and the window both changed a key, the window's value is
// saved: it is the later act, the one the person saw in the window before
// the save. A file that is gone is written whole from the memory copy (into a
// folder that is gone, nothing is written: the save raises).
std::optional<TFileReadFault> SaveLanguageFileChanges(TMemIniFile& Ini) {
  const std::unique_ptr<TMemIniFile> now = ReadLanguageFileNow(Ini);
  if (!now || now->ReadFault() == TFileReadFault::Missing) {
    SaveWhereItBelongs(Ini, Ini);
    return std::nullopt;
  }
  if (now->ReadFault() != TFileReadFault::None) return now->ReadFault();
  if (!now->ReadAsText()) return TFileReadFault::None;
  Ini.PutChangesInto(*now);
  if (now->Modified()) SaveWhereItBelongs(Ini, *now);
  Ini.ChangesSaved();
  return std::nullopt;
}

// A file that is not read leaves every text and setting at its built-in
// default. One that is not UTF-8 (another editor saved it in GBK or
// Windows-1252) is read with U+FFFD for each byte that is not UTF-8, so no
// text of another encoding reaches the window and every model page keeps its
// groups and its value lists; it is never saved over. Either is told once the
// window shows, in the built-in texts.
void TfrmInterface::OpenLanguageFile() {
  HoldLanguageFolder(ExtractProgramFolder());
  const std::string fileName = ExtractProgramFolder() + LangFileName;
  FLangIni = std::make_unique<TMemIniFile>(fileName, LangFileLimit, TIniTexts::Decoded);
  const TFileReadFault fault = FLangIni->ReadFault();
  if (fault == TFileReadFault::None && !FLangIni->ReadAsText())
    NoteStartFault({fileName, "file_not_utf8", "start_lang_decoded", 0, ""});
  else if (fault != TFileReadFault::Missing)
    NoteStartRead(fileName, fault, LangFileLimit, "start_lang_builtin");
}

std::string TfrmInterface::LangKey(const std::string& Base) const {
  return LangKeyOf(IsChinese(), Base);
}

std::string TfrmInterface::LangText(const std::string& Base, const std::string& Default) const {
  return LangFileText(FLangIni.get(), IsChinese(), Base, Default);
}

bool TfrmInterface::IsChinese() const { return FChinese.value_or(false); }

void TfrmInterface::SetLanguage(bool chinese) {
  FChinese = chinese;
  if (Chinese1) Chinese1->SetChecked(chinese);
  if (English1) English1->SetChecked(!chinese);
}

std::string TfrmInterface::LangText(const std::string& Base) const {
  return LangFileText(FLangIni.get(), IsChinese(), Base);
}

std::string TfrmInterface::LangFileBoxText(const std::string& Base) const {
  const bool text = FLangIni && FLangIni->ReadAsText();
  return LangFileText(text ? FLangIni.get() : nullptr, IsChinese(), Base);
}

std::string TfrmInterface::LangPairText(const std::string& Base) const {
  const bool chinese = IsChinese();
  const TLangPair* row = FindLangPair(Base.c_str());
  return LangText(Base, row ? (chinese ? row->Chinese : row->English) : "");
}
