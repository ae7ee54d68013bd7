#pragma once
// The desktop's own texts in the program's language. GTK's dialogs take
// their texts (buttons, the file dialog's places and columns, the question
// before a file is replaced) from the desktop's translations, which follow
// the session's locale; while a TDesktopLanguage lives they follow the
// language the program shows instead, so that no dialog mixes two languages.
// Made on the GUI thread around the building and showing of a dialog; one
// made inside another's life changes nothing further.

#include <string>

class TDesktopLanguage {
 public:
  // Language: a language code of the desktop's translations ("zh_CN", "en");
  // empty: the one the dialogs' texts name (DialogTexts().Language).
  explicit TDesktopLanguage(const std::string& Language = "");
  ~TDesktopLanguage();
  TDesktopLanguage(const TDesktopLanguage&) = delete;
  TDesktopLanguage& operator=(const TDesktopLanguage&) = delete;

 private:
  bool FChanged = false;
  std::string FLanguage;  // LANGUAGE before ("" where it was not set)
  std::string FMessages;  // the locale's LC_MESSAGES before, when it was changed
};
