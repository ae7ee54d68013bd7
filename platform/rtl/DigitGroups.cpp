// Digit groups as a grouping rule of the C library's form gives them (see
// NumberText.h).

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/rtl/NumberText.h"

namespace {

// The size of group Index counted from the right; 0 when the rule puts no
// further separator before it.
size_t GroupSize(const std::string& grouping, size_t index) {
  if (grouping.empty()) return 0;
  const auto size = static_cast<unsigned char>(grouping[std::min(index, grouping.size() - 1)]);
  return size == 0 || size >= CHAR_MAX ? 0 : size;
}

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (!IsAsciiDigit(c)) return false;
  return !text.empty();
}

}  // namespace

std::string GroupDigits(const std::string& digits, const std::string& separator,
                        const std::string& grouping) {
  std::vector<std::string_view> groups;
  const std::string_view all = digits;
  size_t end = all.size();
  for (size_t index = 0; end > 0; ++index) {
    const size_t size = GroupSize(grouping, index);
    const size_t start = size == 0 || size >= end ? 0 : end - size;
    groups.push_back(all.substr(start, end - start));
    end = start;
  }
  std::string out;
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    if (!out.empty()) out += separator;
    out += *group;
  }
  return out;
}

bool ReadDigitGroups(const std::string& text, const std::string& separator,
                     const std::string& grouping, std::string& digits) {
  if (separator.empty()) return false;
  std::vector<std::string_view> groups;
  const std::string_view all = text;
  for (size_t start = 0;;) {
    const size_t at = all.find(separator, start);
    groups.push_back(all.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  if (groups.size() < 2 || groups.front().empty() || groups.front()[0] == '0') return false;
  for (size_t index = 0; index < groups.size(); ++index) {
    const std::string_view group = groups[groups.size() - 1 - index];
    const size_t size = GroupSize(grouping, index);
    const bool first = index + 1 == groups.size();
    if (!AllDigits(group)) return false;
    // The first group takes up to its size, or any length where the rule
    // puts no separator before it.
    if (first ? size != 0 && group.size() > size : size == 0 || group.size() != size) return false;
  }
  digits.clear();
  for (std::string_view group : groups) digits += group;
  return true;
}
