#pragma once
// Text forms of the analyzer's numbers: "0.00" for voltage and current. Record
// files hold the invariant form ("." before the decimals); the tables show
// the user's form, with the locale's decimal separator.

#include <charconv>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"

// Two decimals, rounded as printf's "%.2f" rounds (to the nearest, from the
// exact binary value); a record of 100,000 rows formats 200,000 of them.
inline std::string LogDecimalInvariant(double value) {
  char text[400];  // the longest double, 309 digits, and its decimals
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, end.ptr);
}

inline std::u16string LogDecimalText(double value) {
  return UTF8ToUTF16(ToUserNumberText(LogDecimalInvariant(value)));
}
