// Numbers with the separators of the user's locale (see UserNumbers.h).

#include "platform/rtl/UserNumbers.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <string_view>

#include "platform/rtl/NumberText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Whether the text starts with "+" or "-".
bool HasSign(std::string_view text) { return !text.empty() && (text[0] == '+' || text[0] == '-'); }

// One digit or more, and nothing else.
bool IsDigits(std::string_view text) {
  // The loop alone would accept an empty text, such as what is left of a lone sign.
  if (text.empty()) return false;
  for (char c : text)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

// Replaces every decimal mark of the text by "."; false when there are two.
bool InvariantDecimalMarks(std::string& text, const std::string& decimal) {
  std::string out;
  bool seen = false;
  for (size_t i = 0; i < text.size();) {
    // The locale's mark is compared whole, as it may take several bytes. Where it is ",", both
    // "1,5" and "1.5" become "1.5", while "1.234,5" has two marks and is refused.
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
  // Assigned at the end, so a refused text keeps its content.
  text = out;
  return true;
}

// Replaces each `from` that stands between two digits by `to`.
std::string BetweenDigits(const std::string& text, const std::string& from, const std::string& to) {
  // An empty `from` would match between two digits without moving i on, and the loop would not
  // end.
  if (from.empty() || from == to) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t after = i + from.size();
    // The neighbours are read from the source text, not from out. With "." to ",", "1.5 m. long"
    // becomes "1,5 m. long": the second point follows a letter and stays.
    if (i > 0 && IsAsciiDigit(text[i - 1]) && after < text.size() && IsAsciiDigit(text[after]) &&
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
  // The two can be equal when the locale's decimal mark is "," and it names no thousand separator,
  // because UserThousandSeparator then falls back to ",".
  return thousand == decimal ? std::string() : thousand;
}

// Each `from` of the text becomes `to` and each `otherFrom` (none when
// empty) `otherTo`, every place looked at once, so the two may be swapped.
std::string Exchanged(const std::string& text, const std::string& from, const std::string& to,
                      const std::string& otherFrom, const std::string& otherTo) {
  std::string out;
  out.reserve(text.size() + 4);
  for (size_t i = 0; i < text.size();) {
    // One pass keeps the two exchanges apart: with "." to "," and "," to ".", "1,234.5" becomes
    // "1.234,5". Two passes in a row would change the first one's results again. `from` wins where
    // both match.
    if (!from.empty() && text.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else if (!otherFrom.empty() && text.compare(i, otherFrom.size(), otherFrom) == 0) {
      out += otherTo;
      i += otherFrom.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The length of the run of digits and separators that starts at From.
size_t GroupedRunLength(const std::string& text, size_t from, const std::string& separator) {
  // Measures the run in bytes without judging where the separators stand, so "12,,3" counts as 5
  // with ",". The callers leave that judgement to ReadDigitGroups.
  size_t i = from;
  while (i < text.size()) {
    if (IsAsciiDigit(text[i]))
      ++i;
    else if (!separator.empty() && text.compare(i, separator.size(), separator) == 0)
      i += separator.size();
    else
      break;
  }
  return i - from;
}

// The number text without the digit groups the locale writes, where the
// groups stand at their places (TryUserGroupedStrToFloat); false for a text
// with no such groups.
bool WithoutDigitGroups(const std::string& text, std::string& plain) {
  const std::string group = GroupSeparator(UserDecimalSeparator());
  const std::string number = Trimmed(text);
  if (group.empty()) return false;
  const size_t first = HasSign(number) ? 1 : 0;
  const size_t length = GroupedRunLength(number, first, group);
  std::string digits;
  if (!ReadDigitGroups(number.substr(first, length), group, UserDigitGrouping(), digits))
    return false;
  // The sign and all that follows the run are put back as they were, the decimal mark still in the
  // locale's form. With "." as group separator, "-1.234,5" has the run "1.234" and gives
  // "-1234,5".
  plain = number.substr(0, first) + digits + number.substr(first + length);
  return true;
}

// Invariant text whose runs of digits grouped by "," as From groups them are
// grouped as To does; every other character stays.
std::string Regrouped(const std::string& text, const std::string& from, const std::string& to) {
  if (from == to) return text;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // A run may not start after a digit, "," or ".", so the digits of a fraction, as in "0.1234",
    // are not taken for a whole number and grouped.
    const bool starts =
        IsAsciiDigit(text[i]) &&
        (i == 0 || !(IsAsciiDigit(text[i - 1]) || text[i - 1] == ',' || text[i - 1] == '.'));
    // Commas at the end of the run are punctuation rather than grouping: "1,234, 5" has a run of 6
    // characters, cut to the 5 of "1,234".
    size_t length = starts ? GroupedRunLength(text, i, ",") : 0;
    while (length > 0 && text[i + length - 1] == ',') --length;
    std::string digits;
    if (length > 0 && ReadDigitGroups(text.substr(i, length), ",", from, digits)) {
      out += GroupDigits(digits, ",", to);
      i += length;
      continue;
    }
    // A run that is not grouped as `from` demands is copied whole; elsewhere one character is
    // copied, which keeps the loop moving when length is 0.
    const size_t copied = std::max<size_t>(length, 1);
    out += text.substr(i, copied);
    i += copied;
  }
  return out;
}

}  // namespace

std::string UserDecimalSeparator() {
  const lconv* conv = std::localeconv();
  // The result is a copy, because a later localeconv or setlocale call may overwrite the strings
  // conv points to.
  return conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point : ".";
}

std::string UserThousandSeparator() {
  const lconv* conv = std::localeconv();
  return conv && conv->thousands_sep && conv->thousands_sep[0] ? conv->thousands_sep : ",";
}

std::string UserDigitGrouping() {
  const lconv* conv = std::localeconv();
  const char* grouping = conv ? conv->grouping : nullptr;
  // A first byte of 0 or CHAR_MAX names no group size; groups of three are used then.
  const bool groups = grouping && grouping[0] > 0 && grouping[0] < CHAR_MAX;
  return groups ? grouping : kGroupsOfThree;
}

std::string ToUserNumberText(const std::string& invariant) {
  const std::string decimal = UserDecimalSeparator();
  // Regrouping comes first, while the text still has the "," and "." that Regrouped looks for.
  // When GroupSeparator is empty, the exchange drops the commas.
  return Exchanged(Regrouped(invariant, kGroupsOfThree, UserDigitGrouping()), ".", decimal, ",",
                   GroupSeparator(decimal));
}

std::string FromUserNumberText(const std::string& shown) {
  const std::string decimal = UserDecimalSeparator();
  // The reverse order of ToUserNumberText: the separators must be invariant before Regrouped can
  // find the groups. With "," as decimal mark and "." between groups, "1.234,5" first becomes
  // "1,234.5".
  return Regrouped(Exchanged(shown, decimal, ".", GroupSeparator(decimal), ","),
                   UserDigitGrouping(), kGroupsOfThree);
}

std::string ToUserDecimalMarks(const std::string& text) {
  // Changes each point wherever it stands and leaves commas alone; ToUserNumbersAmongWords asks
  // for a digit on both sides.
  return Exchanged(text, ".", UserDecimalSeparator(), "", "");
}

std::string FromUserDecimalMarks(const std::string& text) {
  return Exchanged(text, UserDecimalSeparator(), ".", "", "");
}

std::string FloatToUserStr(long double value) { return ToUserNumberText(FloatToStr(value)); }

std::string FloatToUserStrF(long double value, TFloatFormat format, int precision, int digits) {
  return ToUserNumberText(FloatToStrF(value, format, precision, digits));
}

std::string FormatFloatUser(const std::string& format, long double value) {
  const std::string decimal = UserDecimalSeparator();
  // The separators go into the formatting itself instead of being exchanged in its result, as
  // FloatToUserStrF does.
  return FormatFloatSeparated(format, value, decimal, GroupSeparator(decimal), UserDigitGrouping());
}

std::string ToUserNumbersAmongWords(const std::string& text) {
  return BetweenDigits(text, ".", UserDecimalSeparator());
}

std::string FromUserNumbersAmongWords(const std::string& text) {
  return BetweenDigits(text, UserDecimalSeparator(), ".");
}

bool TryUserStrToFloat(const std::string& text, double& value) {
  std::string number = Trimmed(text);
  if (!InvariantDecimalMarks(number, UserDecimalSeparator())) return false;
  // The marks are invariant by now, so "." is right in any locale.
  return TryStrToFloat(number, value, '.');
}

bool IsUserWholeNumberText(const std::string& text) {
  const std::string number = Trimmed(text);
  return IsDigits(std::string_view(number).substr(HasSign(number) ? 1 : 0));
}

// Unlike IsUserWholeNumberText, this refuses a sign.
bool IsUserDigitText(const std::string& text) { return IsDigits(Trimmed(text)); }

bool TryUserStrToInt(const std::string& text, int64_t& value) {
  // The check lets just an optional sign and decimal digits through to TryStrToInt64, whatever
  // other forms that may accept.
  return IsUserWholeNumberText(text) && TryStrToInt64(Trimmed(text), value);
}

bool TryUserStrToInt(const std::string& text, int32_t& value) {
  int64_t wide = 0;
  // Read in 64 bits first, so that 2147483648 is refused rather than wrapped; value is left as it
  // was.
  if (!TryUserStrToInt(text, wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
  value = static_cast<int32_t>(wide);
  return true;
}

bool IsAnyMarkNumberText(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  std::string_view number = trimmed;
  if (HasSign(number)) number.remove_prefix(1);
  const size_t exponent = number.find_first_of("eE");
  if (exponent != std::string_view::npos) {
    std::string_view power = number.substr(exponent + 1);
    if (HasSign(power)) power.remove_prefix(1);
    // An exponent needs at least one digit, so "1e" and "1e+" are refused.
    if (!IsDigits(power)) return false;
  }
  const std::string_view mantissa = number.substr(0, exponent);
  const size_t mark = mantissa.find_first_of(".,");
  if (mark == std::string_view::npos) return IsDigits(mantissa);
  const std::string_view whole = mantissa.substr(0, mark), fraction = mantissa.substr(mark + 1);
  // Either side of the mark may be empty, but not both: ".5" and "5." pass, "." does not. A second
  // mark lands in the fraction and fails there, as in "1.234,5".
  return (whole.empty() || IsDigits(whole)) && (fraction.empty() || IsDigits(fraction)) &&
         !(whole.empty() && fraction.empty());
}

bool TryAnyMarkStrToFloat(const std::string& text, double& value) {
  const std::string number = Trimmed(text);
  // The comma is tried when the reading with a point fails; the locale plays no part.
  return TryStrToFloat(number, value, '.') || TryStrToFloat(number, value, ',');
}

bool TryUserGroupedStrToFloat(const std::string& text, double& value) {
  std::string plain;
  // The plain reading goes first and wins. With "," as decimal mark and "." between groups,
  // "1.234" is therefore read as 1.234, while "1.234,5" has two marks, fails there and is read as
  // 1234.5 without its groups.
  return TryUserStrToFloat(text, value) ||
         (WithoutDigitGroups(text, plain) && TryUserStrToFloat(plain, value));
}

bool TryUserGroupedStrToInt(const std::string& text, int64_t& value) {
  std::string plain;
  // A whole number takes no decimal mark, so in that same locale "1.234" fails the plain reading
  // and gives 1234 here, unlike in TryUserGroupedStrToFloat.
  return TryUserStrToInt(text, value) ||
         (WithoutDigitGroups(text, plain) && TryUserStrToInt(plain, value));
}
