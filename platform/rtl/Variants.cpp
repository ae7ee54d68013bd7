#include "platform/rtl/Variants.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/SysUtils.h"

Variant Variant::Null() {
  Variant v;
  v.FValue = NullTag{};
  return v;
}

Variant Variant::Date(double Days) {
  Variant v;
  v.FValue = DateTag{Days};
  return v;
}

TVarType Variant::VarType() const {
  // Indexed by the alternative held, so this order must match the alternatives of FValue; a type
  // added to one needs its place in the other.
  static const TVarType types[] = {varEmpty,  varNull, varBoolean, varInt64,
                                   varDouble, varDate, varString,  varUString};
  return types[FValue.index()];
}

static std::string NumberText(double V) {
  char buf[64];
  // Without a format, to_chars writes the shortest text that reads back as the same double,
  // whatever the locale.
  auto r = std::to_chars(buf, buf + sizeof buf, V);
  return std::string(buf, r.ptr);
}

std::string Variant::ToString() const {
  switch (VarType()) {
    case varEmpty:
    case varNull:
      return "";
    case varBoolean:
      return std::get<bool>(FValue) ? "True" : "False";
    case varInt64:
      return std::to_string(std::get<int64_t>(FValue));
    case varDouble:
      return NumberText(std::get<double>(FValue));
    case varDate:
      return NumberText(std::get<DateTag>(FValue).Days);
    case varString:
      return std::get<std::string>(FValue);
    case varUString:
      return UTF16ToUTF8(std::get<std::u16string>(FValue));
  }
  return "";
}

std::u16string Variant::ToWideString() const {
  if (VarType() == varUString) return std::get<std::u16string>(FValue);
  return UTF8ToUTF16(ToString());
}

static double TextToDouble(const std::string& text) {
  double v = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  // from_chars accepts a leading "-" but no "+", so the plus is stepped over here.
  if (begin < end && *begin == '+') ++begin;
  auto r = std::from_chars(begin, end, v);
  // The parse must reach the end of the text: "12 " and "12a" throw, as does empty text.
  if (r.ec != std::errc() || r.ptr != end || begin == end)
    throw EConvertError("'" + text + "' is not a valid number");
  return v;
}

double Variant::ToDouble() const {
  switch (VarType()) {
    case varEmpty:
    case varNull:
      return 0;
    case varBoolean:
      // True counts as -1 here and in ToInt64, so both numeric readings agree.
      return std::get<bool>(FValue) ? -1 : 0;
    case varInt64:
      return double(std::get<int64_t>(FValue));
    case varDouble:
      return std::get<double>(FValue);
    case varDate:
      return std::get<DateTag>(FValue).Days;
    default:
      return TextToDouble(ToString());
  }
}

int64_t Variant::ToInt64() const {
  if (VarType() == varInt64) return std::get<int64_t>(FValue);
  if (VarType() == varBoolean) return std::get<bool>(FValue) ? -1 : 0;
  const double d = ToDouble();
  // The bounds lie just inside the 64-bit range, which keeps the cast below defined; NaN and
  // infinities are stopped first.
  if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18)
    throw EConvertError("Value out of the integer range");
  // In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
  return int64_t(std::nearbyint(d));
}

bool Variant::ToBool() const {
  if (VarType() == varBoolean) return std::get<bool>(FValue);
  if (IsText()) {
    const std::string s = ToString();
    if (AsciiSameText(s, "true")) return true;
    if (AsciiSameText(s, "false")) return false;
  }
  // Other text must be a number: "0" is false, "2" is true, and "yes" throws.
  return ToDouble() != 0;
}
