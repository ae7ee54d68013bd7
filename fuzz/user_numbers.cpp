// Numbers as the user types them (platform/rtl/UserNumbers.h), read against
// a plain reading of the same grammar written here: the first byte picks the
// locale (C, or de_DE with its decimal comma), the rest is the text.

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/rtl/UserNumbers.h"

namespace {

// Compares byte values instead of calling isdigit, so the answer does not depend on the locale the
// input picked.
bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(const std::string& text) {
  // first and last bound a half-open range; a text of blanks only closes it and gives an empty
  // string.
  size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

// The text as a number with one of the decimal marks, in the form strtod
// reads in the C locale; false when it does not have that form.
bool Reference(const std::string& text, const std::string& marks, std::string& plain) {
  const std::string t = WithoutBlanks(text);
  size_t i = 0;
  plain.clear();
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
  int digits = 0;
  bool mark = false;
  for (; i < t.size(); ++i) {
    if (Digit(t[i])) {
      plain += t[i];
      ++digits;
    } else if (!mark && marks.find(t[i]) != std::string::npos) {
      // Either mark becomes a point because ReferenceValue reads in the C locale: with marks ".,",
      // "3,5" turns into "3.5".
      plain += '.';
      mark = true;
    } else {
      // A second mark ends up here too: "1.2.3" stops at index 3, and the length test at the end
      // refuses it.
      break;
    }
  }
  // One digit on either side of the mark is enough: ".5" and "5." pass, "." does not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    plain += t[i++];
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
    int exponent = 0;
    for (; i < t.size() && Digit(t[i]); ++i, ++exponent) plain += t[i];
    // Refuses "1e" and "1e+", of which strtod alone would read the 1 and leave the rest.
    if (exponent == 0) return false;
  }
  return i == t.size();
}

// The value of such a text; false for one beyond the range of double.
bool ReferenceValue(const std::string& plain, double& value) {
  // Made once and kept for the run; passing it to strtod_l keeps the input's German locale out of
  // the reference.
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  // A successful strtod_l leaves errno as it was, so an old ERANGE would count against this text.
  errno = 0;
  value = strtod_l(plain.c_str(), nullptr, c);
  // Underflow sets ERANGE too, hence the test for infinity: "1e400" is refused, "1e-400" is not.
  return !(errno == ERANGE && std::isinf(value));
}

// The sign bits tell -0.0 from 0.0, which == holds equal.
bool Same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// A whole number: blanks around it, an optional sign when Signed, digits.
bool ReferenceWhole(const std::string& text, bool Signed) {
  const std::string t = WithoutBlanks(text);
  const size_t first = Signed && !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (first == t.size()) return false;
  for (size_t k = first; k < t.size(); ++k)
    if (!Digit(t[k])) return false;
  return true;
}

// The text without digit groups of `group` at their places, or empty.
std::string ReferenceUngrouped(const std::string& text, char group) {
  const std::string t = WithoutBlanks(text);
  size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  std::string out = t.substr(0, i);
  size_t run = 0;
  while (i < t.size() && Digit(t[i])) out += t[i++], ++run;
  // The leading group needs one to three digits, the first not zero, and a group mark after it:
  // "0,123" and "1234,567" give the empty result.
  if (run == 0 || run > 3 || t[i - run] == '0' || i == t.size() || t[i] != group) return "";
  while (i < t.size() && t[i] == group) {
    for (size_t k = i + 1; k <= i + 3; ++k)
      if (k >= t.size() || !Digit(t[k])) return "";
    // "1,234,567" starts with "1", takes "234" at i = 1 and "567" at i = 5, and gives "1234567".
    out += t.substr(i + 1, 3);
    i += 4;
  }
  // A fourth digit after a mark, as in "1,2345", is no group. A decimal mark or exponent is left
  // for Reference to judge.
  if (i < t.size() && Digit(t[i])) return "";
  return out + t.substr(i);
}

void CheckFloat(const std::string& text, const std::string& marks) {
  std::string plain;
  double expected = 0, value = 0;
  const bool number = Reference(text, marks, plain) && ReferenceValue(plain, expected);
  const bool read = TryUserStrToFloat(text, value);
  FuzzCheck(read == number, "TryUserStrToFloat accepts what the grammar does");
  if (read) FuzzCheck(Same(value, expected), "TryUserStrToFloat gives the reference value");
}

void CheckGrouped(const std::string& text, const std::string& marks, char group) {
  double plain = 0, grouped = 0;
  const bool read = TryUserGroupedStrToFloat(text, grouped);
  // The plain reading goes first. In German the point is both decimal and group mark, so "1.234"
  // must stay 1.234, while "1.234.567" has two marks and is read as groups.
  if (TryUserStrToFloat(text, plain)) {
    FuzzCheck(read && Same(plain, grouped), "a plain number reads the same with groups allowed");
    return;
  }
  const std::string ungrouped = ReferenceUngrouped(text, group);
  std::string form;
  double expected = 0;
  const bool number = !ungrouped.empty() && Reference(ungrouped, marks, form) &&
                      ReferenceValue(form, expected);
  FuzzCheck(read == number, "groups are read only at their places");
  if (read) FuzzCheck(Same(grouped, expected), "a grouped number gives the reference value");
}

void CheckWhole(const std::string& text) {
  FuzzCheck(IsUserWholeNumberText(text) == ReferenceWhole(text, true), "whole-number form");
  FuzzCheck(IsUserDigitText(text) == ReferenceWhole(text, false), "digit form");
  int64_t value = 0;
  const bool read = TryUserStrToInt(text, value);
  if (!ReferenceWhole(text, true)) {
    FuzzCheck(!read, "TryUserStrToInt takes only the whole-number form");
    return;
  }
  const std::string t = WithoutBlanks(text);
  const bool negative = t[0] == '-';
  __int128 magnitude = 0;
  bool fits = true;
  for (char c : t) {
    if (!Digit(c)) continue;
    magnitude = magnitude * 10 + (c - '0');
    // Once past 2^63 the magnitude is pinned to 2^64, so a text of any length cannot overflow the
    // 128 bits; fits stays false.
    if (magnitude > (__int128(1) << 63)) fits = false, magnitude = __int128(1) << 64;
  }
  // The negative side reaches one further: -9223372036854775808 fits, 9223372036854775808 does
  // not.
  fits = fits && magnitude <= (__int128(1) << 63) - (negative ? 0 : 1);
  FuzzCheck(read == fits, "TryUserStrToInt reads every whole number within 64 bits");
  if (read) FuzzCheck(__int128(value) == (negative ? -magnitude : magnitude), "whole value");
  int32_t narrow = 0;
  const bool small = read && value >= INT32_MIN && value <= INT32_MAX;
  FuzzCheck(TryUserStrToInt(text, narrow) == small, "TryUserStrToInt within 32 bits");
  if (small) FuzzCheck(narrow == value, "32-bit whole value");
}

void CheckFileNumber(const std::string& text) {
  std::string plain;
  double expected = 0, value = 0;
  const bool shaped = Reference(text, ".,", plain);
  // Form and value part on range: "1e400" has the form of a number but no value in a double.
  const bool number = shaped && ReferenceValue(plain, expected);
  FuzzCheck(IsAnyMarkNumberText(text) == shaped, "file number form");
  const bool read = TryAnyMarkStrToFloat(text, value);
  FuzzCheck(read == number, "TryAnyMarkStrToFloat accepts what the grammar does");
  if (read) FuzzCheck(Same(value, expected), "TryAnyMarkStrToFloat gives the reference value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  // Where the German locale is not installed, setlocale returns null and the input runs under C,
  // with marks and group to match.
  const bool german =
      (Data[0] & 1) != 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  if (!german) std::setlocale(LC_NUMERIC, "C");
  const std::string text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const std::string marks = german ? ".," : ".";
  CheckFloat(text, marks);
  CheckGrouped(text, marks, german ? '.' : ',');
  CheckWhole(text);
  CheckFileNumber(text);
  FuzzCheck(FromUserNumberText(ToUserNumberText(text)) == text, "shown number text turns back");
  // Puts the C locale back so that one input's choice does not reach the next.
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}
