#include <unistd.h>

#include <memory>

#include "app/LangFolder.h"
#include "app/frmInterface.h"
#include "lang/LangCommon.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/HeldFiles.h"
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

// How many times a file that changes under the save is read and merged
// again before the save gives up (a person's edit takes one more).
constexpr int kMergeTries = 20;

// The file as it is now, read through the held folder, and Read what was
// read: the file is looked at before and after the read, so the text is that
// of the file Read describes. Another user's link at its name is not read
// through.
std::unique_ptr<TMemIniFile> ReadHeldFileNow(TFileStamp& Read) {
  const THeldFolder& folder = HeldLanguageFolder();
  for (int look = 1;; ++look) {
    const TFileStamp atName = folder.Stamp(LangFileName, false);
    if (atName.Link && atName.Owner != ::geteuid())
      throw ELinkNotOwned(folder.OpenedPath() + LangFileName, atName.Owner);
    Read = folder.Stamp(LangFileName, true);
    auto now = std::make_unique<TMemIniFile>(folder.PathWithin(LangFileName), LangFileLimit);
    if (look == kMergeTries || SameAsRead(Read, folder.Stamp(LangFileName, true))) return now;
  }
}

// Why Now, the file as read at this moment, is not saved over.
std::optional<TLangFileUnsaved> KeptAsItIs(const TMemIniFile& Now, const TFileStamp& Read) {
  if (Now.ReadFault() != TFileReadFault::None) return Now.ReadFault();
  if (!Now.ReadAsText()) return TLangFileKept::NotUtf8;
  if (Read.Exists && (Read.Mode & 0222) == 0) return TLangFileKept::ReadOnly;
  if (Read.Exists && Read.Names > 1) return TLangFileKept::HardLinked;
  return std::nullopt;
}

// One read, merge and save of the held folder's file: EFileChanged when the
// file changed between the read and the save's rename.
std::optional<TLangFileUnsaved> SaveIntoHeldFolder(TMemIniFile& Ini) {
  THeldFolder& folder = HeldLanguageFolder();
  TFileStamp read;
  const std::unique_ptr<TMemIniFile> now = ReadHeldFileNow(read);
  folder.ReplaceOnlyAsRead(read);
  if (now->ReadFault() == TFileReadFault::Missing) {
    Ini.UpdateFile(folder);
    return std::nullopt;
  }
  Ini.PutChangesInto(*now);
  if (now->Modified()) {
    if (std::optional<TLangFileUnsaved> kept = KeptAsItIs(*now, read)) return kept;
    now->UpdateFile(folder);
  }
  Ini.ChangesSaved();
  return std::nullopt;
}

// The same for a file read from elsewhere, by its path.
std::optional<TLangFileUnsaved> SaveByPath(TMemIniFile& Ini) {
  TMemIniFile now(Ini.GetFileName(), LangFileLimit);
  if (now.ReadFault() == TFileReadFault::Missing) {
    Ini.UpdateFile();
    return std::nullopt;
  }
  if (std::optional<TLangFileUnsaved> kept = KeptAsItIs(now, TFileStamp{})) return kept;
  Ini.PutChangesInto(now);
  if (now.Modified()) now.UpdateFile();
  Ini.ChangesSaved();
  return std::nullopt;
}

}  // namespace

void HoldLanguageFolder(const std::string& Folder) { HeldLanguageFolder() = THeldFolder(Folder); }

std::optional<TLangFileUnsaved> LangFileUnsavedAtStart(const TMemIniFile& Ini) {
  if (Ini.ReadAsText()) return std::nullopt;
  if (Ini.ReadFault() == TFileReadFault::None) return TLangFileKept::NotUtf8;
  return Ini.ReadFault();
}

// Where the person and the window both changed a key, the window's value is
// saved: it is the later act, the one the person saw in the window before
// the save. A file that is gone is written whole from the memory copy (into a
// folder that is gone, nothing is written: the save raises).
std::optional<TLangFileUnsaved> SaveLanguageFileChanges(TMemIniFile& Ini) {
  if (!InHeldFolder(Ini)) return SaveByPath(Ini);
  for (int round = 1;; ++round) {
    try {
      return SaveIntoHeldFolder(Ini);
    } catch (const EFileChanged&) {
      if (round == kMergeTries) throw;
    }
  }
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
