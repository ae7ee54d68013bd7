#pragma once
// TCommaLocale puts the C library into a German locale (decimal comma, "." grouping) for
// the life of the object, as GTK does with LC_NUMERIC from the environment,
// and restores the locale that was in force. The machine generates
// de_DE.UTF-8; Active() says whether the comma is really in force.

#include <clocale>
#include <string>

class TCommaLocale {
 public:
  TCommaLocale() : FSaved(std::setlocale(LC_ALL, nullptr)) {
    FActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
              std::string(std::localeconv()->decimal_point) == ",";
  }
  ~TCommaLocale() { std::setlocale(LC_ALL, FSaved.c_str()); }
  TCommaLocale(const TCommaLocale&) = delete;
  TCommaLocale& operator=(const TCommaLocale&) = delete;

  bool Active() const { return FActive; }

 private:
  std::string FSaved;
  bool FActive = false;
};

// Puts the C library's numbers (LC_NUMERIC) into the C locale for the life of
// the object ("." before the fraction, "," between digit groups) and restores
// the one in force: for the invariant forms that a test's table spells out,
// and for reference pictures, which are the same in every locale.
class TPointLocale {
 public:
  TPointLocale() : FSaved(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, "C"); }
  ~TPointLocale() { std::setlocale(LC_NUMERIC, FSaved.c_str()); }
  TPointLocale(const TPointLocale&) = delete;
  TPointLocale& operator=(const TPointLocale&) = delete;

 private:
  std::string FSaved;
};

// Invariant number text ("16.25") as the C library's locale in force writes
// it: its decimal point in place of ".". Tests read the expected text from
// the C library, not from the program's own number routines.
inline std::string WithLocalePoint(std::string Invariant) {
  const std::string point = std::localeconv()->decimal_point;
  std::string out;
  for (const char c : Invariant) out += c == '.' ? point : std::string(1, c);
  return out;
}
