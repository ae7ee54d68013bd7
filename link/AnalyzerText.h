#pragma once
// Text forms of the analyzer's numbers: "0.00" for voltage and current. Record
// files hold the invariant form ("." before the decimals); the tables show
// the user's form, with the locale's decimal separator.

#include <string>

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"

inline std::string LogDecimalInvariant(double value) { return Format("%.2f", {value}); }

inline std::u16string LogDecimalText(double value) {
  return UTF8ToUTF16(ToUserNumberText(LogDecimalInvariant(value)));
}
