// The item order, the identity section, the texts and the number format of
// the parameter text file. Numbers are written and read without the locale, so a
// file made under one locale reads back under any other.

#include "files/ParameterFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lang/LangCommon.h"
#include "pages/Utils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"

namespace {

std::optional<int> ItemNumber(const std::string& piece) {
  int32_t value = 0;
  if (!TryUserStrToInt(piece, value)) return std::nullopt;
  return value;
}

}  // namespace

std::vector<int> ParameterFileItems(const VERSION& def) {
  std::vector<int> items;
  // Both counts are capped, so a definition that claims more tabs than MaxTabs cannot carry the
  // loop past them.
  const int groups = std::min(def.tab, VERSION::MaxTabs);
  const int count = std::min(def.item, VERSION::MaxItems);
  for (int g = 0; g < groups; ++g) {
    for (const std::u16string& piece : SplitString(u",", UTF8ToUTF16(def.tabs[g].group), 0)) {
      const std::optional<int> n = ItemNumber(UTF16ToUTF8(piece));
      // Group lists count items from 0: with count 5, "0,4,5" yields 0 and 4. A number listed
      // twice is kept twice.
      if (n && *n >= 0 && *n < count) items.push_back(*n);
    }
  }
  return items;
}

std::string ParameterFileSection(const TParameterFileIdentity& Identity) {
  // Export and import both take the name from here, so a file matches only a page whose three
  // parts give the same text.
  return OneLineText(Identity.Model + " " + Identity.Hardware + " " + Identity.Firmware);
}

std::string TParameterFileTexts::Text(const std::string& Base, const std::string& Default) const {
  return LangFileText(Lang, Chinese, Base, Default);
}

std::string TParameterFileTexts::Text(const std::string& Base) const {
  return LangFileText(Lang, Chinese, Base);
}

int TParameterFileTexts::Integer(const std::string& Key, int Default) const {
  return Lang ? Lang->ReadInteger(LangCommonSection, Key, Default) : Default;
}

std::string FormatParameterValue(double value) {
  // to_chars would spell NaN or infinity as a word, so either is written as 0.0.
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  // Fixed notation writes out every digit, so a positive value with more than 62 digits before the
  // point overflows the buffer and ends here.
  if (error != std::errc()) return "0.0";
  std::string text(buffer, end);
  // A small negative such as -0.04 rounds to "-0.0"; the sign is dropped so that zero has one
  // spelling.
  return text == "-0.0" ? "0.0" : text;
}

std::optional<double> ParseParameterValue(const std::string& text) {
  double value = 0;
  if (!TryAnyMarkStrToFloat(TrimParameterText(text), value)) return std::nullopt;
  return value;
}

std::string TrimParameterText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // A character to keep exists by now, so last is valid and not before first: " 12" and a tab give
  // first 1, last 2 and a length of 2.
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}
