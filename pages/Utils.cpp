#include "pages/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/rtl/SysUtils.h"

std::string ByteToBinaryText(uint8_t Value) {
  std::string text(8, '0');
  for (int k = 0; k < 8; ++k)
    if (Value & (1u << k)) text[k] = '1';
  return text;
}

namespace {

// Strict delimited-text parsing with one delimiter character and '"' as the
// quote character: a part that starts with a quote runs to the closing quote
// (a doubled quote stands for one); a delimiter at the very end adds an empty part.
std::vector<std::u16string> SplitStrict(char16_t delimiter, const std::u16string& text) {
  std::vector<std::u16string> parts;
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    std::u16string part;
    if (text[p] == u'"') {
      ++p;
      while (p < n) {
        if (text[p] == u'"') {
          if (p + 1 < n && text[p + 1] == u'"') {
            part += u'"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        part += text[p++];
      }
    } else {
      const size_t start = p;
      while (p < n && text[p] != delimiter) ++p;
      part = text.substr(start, p - start);
    }
    parts.push_back(std::move(part));
    if (p < n && text[p] == delimiter) {
      ++p;
      if (p == n) parts.emplace_back();
    }
  }
  return parts;
}

std::vector<std::u16string> SplitLong(const std::u16string& delimiter, const std::u16string& text,
                                      int count) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (;;) {
    const size_t found = text.find(delimiter, start);
    const bool lastAllowed = count > 0 && parts.size() + 1 >= static_cast<size_t>(count);
    if (found == std::u16string::npos || lastAllowed) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, found - start));
    start = found + delimiter.size();
  }
  if (count > 0) {
    while (parts.size() < static_cast<size_t>(count)) parts.emplace_back();
  } else if (count == 0) {
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
  }
  return parts;
}

// Largest bound of a value range in the units it is counted in, so that
// sums stay exact.
constexpr double MaxRangeUnits = 1e15;
// Most decimals a value range is counted in.
constexpr int MaxRangeDecimals = 6;

// A number of a value range, always with "." as the decimal separator.
double RangeNumber(const std::u16string& wide) {
  const std::string text = UTF16ToUTF8(wide);
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b < e && text[b] == '+') ++b;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  if (b == e || ec != std::errc() || end != text.data() + e || !std::isfinite(value))
    throw EConvertError("'" + text + "' is not a valid floating point value");
  return value;
}

// The decimals a number is written with: "0.125" has 3, "5" and "1e2" none,
// "25e-3" 3.
int WrittenDecimals(const std::u16string& text) {
  const size_t point = text.find(u'.');
  int decimals = 0;
  if (point != std::u16string::npos)
    while (point + 1 + decimals < text.size() && text[point + 1 + decimals] >= u'0' &&
           text[point + 1 + decimals] <= u'9')
      ++decimals;
  const size_t exponent = text.find_first_of(u"eE");
  if (exponent != std::u16string::npos) {
    int power = 0;
    const std::string digits = UTF16ToUTF8(text.substr(exponent + 1));
    std::from_chars(digits.data() + (digits.starts_with('+') ? 1 : 0),
                    digits.data() + digits.size(), power);
    decimals -= std::clamp(power, -MaxRangeDecimals, MaxRangeDecimals);
  }
  return std::clamp(decimals, 0, MaxRangeDecimals);
}

// A value range counted exactly in whole units of its finest decimal (at
// least hundredths).
struct TValueRange {
  int64_t Start = 0, End = 0, Step = 0;
  int64_t Scale = 100;  // units per 1

  // The value as text with one decimal, rounded half up ("0.75" gives "0.8").
  // Range values are never negative: "-" separates the bounds.
  std::u16string OneDecimal(int64_t v) const {
    const int64_t tenths = (v + Scale / 20) / (Scale / 10);
    return UTF8ToUTF16(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
  }
};

int64_t RangeUnits(const std::u16string& text, double value, int64_t scale) {
  if (std::fabs(value) * double(scale) > MaxRangeUnits)
    throw EConvertError("'" + UTF16ToUTF8(text) + "' is too large for a value range");
  return static_cast<int64_t>(std::llround(value * double(scale)));
}

TValueRange ReadValueRange(const std::u16string& start, const std::u16string& end,
                           const std::u16string& step) {
  const double values[] = {RangeNumber(start), RangeNumber(end), RangeNumber(step)};
  const int decimals =
      std::max({2, WrittenDecimals(start), WrittenDecimals(end), WrittenDecimals(step)});
  TValueRange range;
  for (int k = 2; k < decimals; ++k) range.Scale *= 10;
  range.Start = RangeUnits(start, values[0], range.Scale);
  range.End = RangeUnits(end, values[1], range.Scale);
  range.Step = RangeUnits(step, values[2], range.Scale);
  return range;
}

// Appends a plain value, or the entries of a range "start-end/step": start,
// start + step, ... while the value is at most the end. The range is counted
// in whole units of its finest decimal, so the steps add up exactly: the end
// is reached ("5.0-8.4/0.1" ends with 8.4) and never passed ("0-0.03/0.004"
// ends with 0.028), where sums of floats fall short of it or overshoot it.
void ExpandRange(const std::u16string& text, std::vector<std::u16string>& entries) {
  const std::vector<std::u16string> slash = SplitString(u"/", text, 0);
  if (slash.empty()) return;
  const std::vector<std::u16string> bounds = SplitString(u"-", slash[0], 0);
  if (bounds.empty()) return;
  if (bounds.size() == 1) {
    entries.push_back(bounds[0]);
    return;
  }
  if (slash.size() < 2) throw EConvertError("Value range '" + UTF16ToUTF8(text) + "' has no step");
  const TValueRange range = ReadValueRange(bounds[0], bounds[1], slash[1]);
  if (range.Step <= 0)
    throw EConvertError("Value range '" + UTF16ToUTF8(text) + "' needs a step above 0");
  for (int64_t v = range.Start; v <= range.End; v += range.Step) {
    if (entries.size() >= MaxValueListEntries)
      throw EValueListTooLong("Value range '" + UTF16ToUTF8(text) + "' has too many entries");
    entries.push_back(range.OneDecimal(v));
  }
}

void TooManyEntries(const std::u16string& text) {
  const std::string start = UTF16ToUTF8(text.substr(0, 40));
  throw EValueListTooLong("Value list '" + start + (text.size() > 40 ? "...'" : "'") +
                          " has more than " + std::to_string(MaxValueListEntries) + " entries");
}

}  // namespace

std::vector<std::u16string> SplitString(const std::u16string& Delimiter, const std::u16string& Text,
                                        int Count) {
  if (Delimiter.size() == 1) return SplitStrict(Delimiter[0], Text);
  if (Delimiter.empty()) return {Text};
  return SplitLong(Delimiter, Text, Count);
}

std::vector<std::u16string> ExpandValueList(const std::u16string& Text) {
  std::vector<std::u16string> entries;
  if (Text.empty()) return entries;
  if (Text.find(u'|') == std::u16string::npos) {
    ExpandRange(Text, entries);
    return entries;
  }
  for (const std::u16string& part : SplitString(u"|", Text, 0)) {
    if (entries.size() >= MaxValueListEntries) TooManyEntries(Text);
    if (part.find(u'-') != std::u16string::npos && part.find(u'/') != std::u16string::npos)
      ExpandRange(part, entries);
    else
      entries.push_back(part);
  }
  return entries;
}
