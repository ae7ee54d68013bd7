#pragma once
// TTurkishLocale puts the C library into a Turkish locale for the life of the
// object and restores the locale that was in force. There the C library's
// letter case follows Turkish: 'I' lowers to dotless 'ı' and 'i' raises to
// dotted 'İ', so strcasecmp, tolower and toupper no longer pair "I" and "i".
// The test command generates tr_TR.UTF-8 (scripts/setup.sh); Active() says
// whether that case is really in force.

#include <cctype>
#include <clocale>
#include <string>

class TTurkishLocale {
 public:
  TTurkishLocale() : FSaved(std::setlocale(LC_ALL, nullptr)) {
    FActive = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr && std::tolower('I') != 'i';
  }
  ~TTurkishLocale() { std::setlocale(LC_ALL, FSaved.c_str()); }
  TTurkishLocale(const TTurkishLocale&) = delete;
  TTurkishLocale& operator=(const TTurkishLocale&) = delete;

  bool Active() const { return FActive; }

 private:
  std::string FSaved;
  bool FActive = false;
};
