// Numbers with the separators of the user's locale (see UserNumbers.h).

#include "platform/rtl/UserNumbers.h"

#include <clocale>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Replaces every decimal mark of the text by "."; false when there are two.
bool InvariantDecimalMarks(std::string& text, const std::string& decimal) {
  std::string out;
  bool seen = false;
  for (size_t i = 0; i < text.size();) {
    const bool locale = !decimal.empty() && text.compare(i, decimal.size(), decimal) == 0;
    if (!locale && text[i] != '.') {
      out += text[i++];
      continue;
    }
    if (seen) return false;
    seen = true;
    out += '.';
    i += locale ? decimal.size() : 1;
  }
  text = out;
  return true;
}

}  // namespace

std::string UserDecimalSeparator() {
  const lconv* conv = std::localeconv();
  return conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point : ".";
}

std::string UserThousandSeparator() {
  const lconv* conv = std::localeconv();
  return conv && conv->thousands_sep && conv->thousands_sep[0] ? conv->thousands_sep : ",";
}

std::string ToUserNumberText(const std::string& invariant) {
  const std::string decimal = UserDecimalSeparator();
  std::string thousand = UserThousandSeparator();
  if (thousand == decimal) thousand.clear();
  std::string out;
  out.reserve(invariant.size() + 4);
  for (char c : invariant) {
    if (c == '.')
      out += decimal;
    else if (c == ',')
      out += thousand;
    else
      out += c;
  }
  return out;
}

std::string FloatToUserStr(long double value) { return ToUserNumberText(FloatToStr(value)); }

std::string FloatToUserStrF(long double value, TFloatFormat format, int precision, int digits) {
  return ToUserNumberText(FloatToStrF(value, format, precision, digits));
}

std::string FormatFloatUser(const std::string& format, long double value) {
  return ToUserNumberText(FormatFloat(format, value));
}

bool TryUserStrToFloat(const std::string& text, double& value) {
  std::string number = Trimmed(text);
  if (!InvariantDecimalMarks(number, UserDecimalSeparator())) return false;
  return TryStrToFloat(number, value, '.');
}

bool TryUserStrToInt(const std::string& text, int64_t& value) {
  const std::string number = Trimmed(text);
  size_t i = number.empty() || (number[0] != '+' && number[0] != '-') ? 0 : 1;
  if (i == number.size()) return false;
  for (size_t k = i; k < number.size(); ++k)
    if (!IsDigit(number[k])) return false;
  return TryStrToInt64(number, value);
}
