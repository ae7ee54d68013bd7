#include <cstdio>

#include "app/LangCommon.h"
#include "app/frmInterface.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::OpenLanguageFile() {
  const std::string fileName = ExtractProgramFolder() + LangFileName;
  FLangIni = std::make_unique<TMemIniFile>(fileName, LangFileLimit);
  // No window shows yet: the reason goes to the terminal, the texts keep
  // their defaults.
  const TFileReadFault fault = FLangIni->ReadFault();
  if (fault == TFileReadFault::NotRegular)
    std::fprintf(stderr, "%s: not a regular file, not read; the built-in texts apply.\n",
                 fileName.c_str());
  if (fault == TFileReadFault::TooLarge)
    std::fprintf(stderr, "%s: larger than %s, not read; the built-in texts apply.\n",
                 fileName.c_str(), FileSizeLimitText(LangFileLimit).c_str());
  if (fault == TFileReadFault::Unreadable)
    std::fprintf(stderr, "%s: cannot be read; the built-in texts apply.\n", fileName.c_str());
}

std::string TfrmInterface::LangKey(const std::string& Base) const {
  const bool chinese = Chinese1 && Chinese1->GetChecked();
  return (chinese ? "chs" : "eng") + Base;
}

std::string TfrmInterface::LangText(const std::string& Base, const std::string& Default) const {
  if (!FLangIni) return Default;
  return FLangIni->ReadString(LangCommonSection, LangKey(Base), Default);
}

std::string LangFileText(const TMemIniFile* Ini, bool Chinese, const std::string& Base) {
  std::string fallback;
  if (const TLangPair* message = FindLangMessage(Base.c_str()))
    fallback = Chinese ? message->Chinese : message->English;
  else if (const TLangText* row = FindLangKeyText(Base.c_str()))
    fallback = row->Default;
  if (!Ini) return fallback;
  return Ini->ReadString(LangCommonSection, (Chinese ? "chs" : "eng") + Base, fallback);
}

std::string TfrmInterface::LangText(const std::string& Base) const {
  return LangFileText(FLangIni.get(), IsChinese(), Base);
}

std::string TfrmInterface::LangPairText(const std::string& Base) const {
  const bool chinese = Chinese1 && Chinese1->GetChecked();
  const TLangPair* row = FindLangPair(Base.c_str());
  const std::string fallback = row ? (chinese ? row->Chinese : row->English) : "";
  const std::string key = (chinese ? "chs" : "eng") + Base;
  if (!FLangIni) return fallback;
  return FLangIni->ReadString(LangCommonSection, key, fallback);
}
