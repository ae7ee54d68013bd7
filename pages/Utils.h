#pragma once
// String utilities shared by the parameter pages, the file code and the help
// panel: splitting, value lists, bit patterns, and the hex text and bytes of
// link/HexBytes.h. None of them keeps state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/HexBytes.h"
#include "platform/rtl/SysUtils.h"

// Eight characters "0"/"1": character k is bit k, the least significant bit first.
std::string ByteToBinaryText(uint8_t Value);

// Splits Text at Delimiter. A one-character delimiter separates strictly (blanks
// stay in the parts, "\"" quotes a part, an empty text gives no parts) and Count
// is not used. A longer delimiter gives at most Count parts when Count > 0 (the
// last takes the rest), padded with empty parts up to Count; with Count == 0
// empty parts at the end are dropped; with Count < 0 the parts stay as they are.
std::vector<std::u16string> SplitString(const std::u16string& Delimiter, const std::u16string& Text,
                                        int Count);

// Most entries a value list may expand to, all its parts together.
constexpr size_t MaxValueListEntries = 10000;

// Raised by ExpandValueList for a list of more than MaxValueListEntries entries.
class EValueListTooLong : public EConvertError {
 public:
  using EConvertError::EConvertError;
};

// Expands a value list into combo-box entries: "a|b|c" gives its parts; a range
// "start-end/step" gives start, start+step, ... while the value is at most
// end, each with one decimal ("1.5"). The range is counted exactly in its
// finest written decimal, so that a decimal step reaches the end it names
// ("0-1/0.125" ends with 1.0) and no entry lies past it. "5" and "5/1" give
// "5". Numbers are always read with ".". Raises EConvertError for a bound or
// step that is no number, a range without a step, a step of 0 (at six
// decimals) or below, a bound beyond 10^13 (less with finer decimals), and a
// list of more than MaxValueListEntries entries.
std::vector<std::u16string> ExpandValueList(const std::u16string& Text);
