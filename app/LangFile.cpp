#include "lang/LangCommon.h"
#include "app/LangFolder.h"
#include "app/frmInterface.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"

namespace {

THeldFolder& HeldLanguageFolder() {
  static THeldFolder folder;
  return folder;
}

}  // namespace

void HoldLanguageFolder(const std::string& Folder) { HeldLanguageFolder() = THeldFolder(Folder); }

// A language file read from elsewhere than the held folder (as tests give
// the window) is saved where it was read.
void SaveLanguageFileInItsFolder(TMemIniFile& Ini) {
  const THeldFolder& folder = HeldLanguageFolder();
  if (folder.Held() && Ini.GetFileName() == folder.OpenedPath() + LangFileName)
    Ini.UpdateFile(folder);
  else
    Ini.UpdateFile();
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
  const bool chinese = IsChinese();
  return (chinese ? "chs" : "eng") + Base;
}

std::string TfrmInterface::LangText(const std::string& Base, const std::string& Default) const {
  if (!FLangIni) return Default;
  return FLangIni->ReadString(LangCommonSection, LangKey(Base), Default);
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
  const std::string fallback = row ? (chinese ? row->Chinese : row->English) : "";
  const std::string key = (chinese ? "chs" : "eng") + Base;
  if (!FLangIni) return fallback;
  return FLangIni->ReadString(LangCommonSection, key, fallback);
}
