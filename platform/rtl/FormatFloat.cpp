/*
 * Reads 64-bit integers from text, and writes numbers by a picture such as "#,##0.00". For the
 * latter, the section that suits the value's sign is cut out and parsed into digit counts and
 * literal text. The value is rounded to the picture's decimals, written in plain fixed notation,
 * then trimmed, zero-filled and grouped before the literals go round it. Separators enter only in
 * those last steps, so the earlier ones can rely on ".".
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/NumberText.h"
#include "platform/rtl/UserNumbers.h"

bool TryStrToInt64(const std::string& text, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') base = 16, ++i;
  // A sign or "$" with no digit after it is not a number. On every failure value is left
  // untouched.
  if (i >= text.size()) return false;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return false;
    // Tested before multiplying, since an unsigned overflow would wrap unnoticed.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / uint64_t(base))
      return false;
    magnitude = magnitude * uint64_t(base) + uint64_t(digit);
  }
  // The negative range reaches one further: 9223372036854775808 is accepted only with a minus
  // sign.
  const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  // Hexadecimal may spell the whole 64-bit pattern.
  if (base == 16 && !negative) {
    // So "$FFFFFFFFFFFFFFFF" gives -1; a hexadecimal number with a minus sign is held to the limit
    // below instead.
    value = int64_t(magnitude);
    return true;
  }
  if (magnitude > limit) return false;
  value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  return true;
}

namespace {

// The picture "#,##0.0#" gives MinInteger 1, MinDecimals 1, MaxDecimals 2 and Thousands set.
struct TPicture {
  std::string Prefix, Suffix;
  int MinInteger = 0;
  int MinDecimals = 0, MaxDecimals = 0;
  bool Thousands = false;
};

// The sections of a format, split at ";" outside quotes.
std::string Section(const std::string& format, int index) {
  int current = 0;
  char quote = 0;
  std::string out;
  for (char c : format) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      ++current;
      continue;
    }
    // Quotes are copied too, because ParsePicture needs them to tell literals from digits. An
    // index past the last section yields an empty text.
    if (current == index) out += c;
  }
  return out;
}

TPicture ParsePicture(const std::string& section) {
  TPicture p;
  bool inFraction = false, seenDigit = false;
  char quote = 0;
  std::string literal;
  for (char c : section) {
    if (quote != 0) {
      if (c == quote)
        quote = 0;
      else
        literal += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (!seenDigit) p.Prefix = literal, literal.clear();
      seenDigit = true;
      if (inFraction) {
        ++p.MaxDecimals;
        // A "0" also makes the "#" places before it compulsory: "0.#0" demands two decimals.
        if (c == '0') p.MinDecimals = p.MaxDecimals;
      } else if (c == '0') {
        ++p.MinInteger;
      }
    } else if (c == '.' && !inFraction) {
      if (!seenDigit) p.Prefix = literal, literal.clear();
      seenDigit = true;
      inFraction = true;
    } else if (c == ',' && !inFraction) {
      p.Thousands = true;
    } else {
      literal += c;
    }
  }
  if (seenDigit)
    p.Suffix = literal;
  else
    p.Prefix = literal;
  return p;
}

}  // namespace

std::string FormatFloat(const std::string& format, long double value) {
  return FormatFloatSeparated(format, value, ".", ",");
}

std::string FormatFloatSeparated(const std::string& format, long double value,
                                 const std::string& decimal, const std::string& thousand,
                                 const std::string& grouping) {
  const bool negative = value < 0;
  const std::string negativeSection = Section(format, 1);
  // A negative section brings its own marks in place of the minus sign: "0;(0)" shows -5 as "(5)".
  // When it is empty, the first section serves.
  const bool ownNegative = negative && !negativeSection.empty();
  TPicture p = ParsePicture(ownNegative ? negativeSection : Section(format, 0));
  const long double scale = std::pow(10.0L, p.MaxDecimals);
  long double rounded = std::fabs(value);
  // Rounds halves away from zero before to_chars, which would send an exact tie to the even digit:
  // 2.5 with "0" gives 3, not 2. Infinities, NaN and values too large to scale skip this.
  if (std::isfinite(rounded * scale)) rounded = std::round(rounded * scale) / scale;
  // Fixed notation with "." whatever the locale (the given separators go in
  // below); room for the largest long double and every decimal the picture
  // asks for.
  std::vector<char> buffer(size_t(std::numeric_limits<long double>::max_exponent10) + 8 +
                           size_t(p.MaxDecimals));
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                     std::chars_format::fixed, p.MaxDecimals);
  std::string text(buffer.data(), written.ptr);
  std::string integer = text, fraction;
  if (size_t dot = text.find('.'); dot != std::string::npos)
    integer = text.substr(0, dot), fraction = text.substr(dot + 1);
  while (int(fraction.size()) > p.MinDecimals && fraction.back() == '0') fraction.pop_back();
  // Without a "0" before the point a lone zero is dropped: 0.5 with "#.##" gives ".5".
  if (integer == "0" && p.MinInteger == 0) integer.clear();
  if (int(integer.size()) < p.MinInteger)
    integer.insert(integer.begin(), size_t(p.MinInteger) - integer.size(), '0');
  // Comes after the zero filling, so the added zeros are grouped as well.
  if (p.Thousands) integer = GroupDigits(integer, thousand, grouping);
  std::string number = integer;
  if (!fraction.empty()) number += decimal + fraction;
  // A value that rounds to zero loses its sign: -0.001 with "0.00" gives "0.00".
  const bool showSign = negative && !ownNegative && rounded != 0;
  std::string result;
  if (showSign) result += '-';
  result += p.Prefix;
  result += number;
  result += p.Suffix;
  return result;
}
