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

// Replaces each `from` that stands between two digits by `to`.
std::string BetweenDigits(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty() || from == to) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t after = i + from.size();
    if (i > 0 && IsDigit(text[i - 1]) && after < text.size() && IsDigit(text[after]) &&
        text.compare(i, from.size(), from) == 0) {
      out += to;
      i = after;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// The thousand separator a shown number uses: none where it would read as
// the decimal separator.
std::string GroupSeparator(const std::string& decimal) {
  const std::string thousand = UserThousandSeparator();
  return thousand == decimal ? std::string() : thousand;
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
  const std::string thousand = GroupSeparator(decimal);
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
  const std::string decimal = UserDecimalSeparator();
  return FormatFloatSeparated(format, value, decimal, GroupSeparator(decimal));
}

std::string ToUserDecimalText(const std::string& text) {
  return BetweenDigits(text, ".", UserDecimalSeparator());
}

std::string FromUserDecimalText(const std::string& text) {
  return BetweenDigits(text, UserDecimalSeparator(), ".");
}

bool TryUserStrToFloat(const std::string& text, double& value) {
  std::string number = Trimmed(text);
  if (!InvariantDecimalMarks(number, UserDecimalSeparator())) return false;
  return TryStrToFloat(number, value, '.');
}

bool IsUserWholeNumberText(const std::string& text) {
  const std::string number = Trimmed(text);
  const size_t i = number.empty() || (number[0] != '+' && number[0] != '-') ? 0 : 1;
  if (i == number.size()) return false;
  for (size_t k = i; k < number.size(); ++k)
    if (!IsDigit(number[k])) return false;
  return true;
}

bool TryUserStrToInt(const std::string& text, int64_t& value) {
  return IsUserWholeNumberText(text) && TryStrToInt64(Trimmed(text), value);
}
