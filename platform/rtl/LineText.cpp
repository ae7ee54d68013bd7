// The one rule of line breaks and control characters in boxes and file lines.

#include "platform/rtl/LineText.h"

#include <glib.h>

#include "platform/rtl/SysUtils.h"

bool IsLineBreakOrControl(char32_t C) {
  return C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x2028 || C == 0x2029;
}

bool IsTypedTextChar(char32_t C) { return !IsLineBreakOrControl(C) && !IsSurrogate(C); }

// Only a single UTF-16 unit is seen, so a digit coded as a surrogate pair comes back unchanged.
// U+0663 has digit value 3 and gives '3'.
char16_t AsciiDigitOf(char16_t C) {
  if (C < 0x80 || IsSurrogate(C)) return C;
  const int value = g_unichar_digit_value(gunichar(C));
  return value >= 0 ? char16_t(u'0' + value) : C;
}

// Trims first and then looks inside: CR LF "ab" Tab gives "ab", while "a", Tab, "b" gives nothing.
// A text of control characters alone gives an empty part, not nullopt. The result points into Text
// and lives no longer than it does.
std::optional<std::u16string_view> OneLineInputPart(std::u16string_view Text) {
  size_t first = 0, last = Text.size();
  while (first < last && IsLineBreakOrControl(Text[first])) ++first;
  while (last > first && IsLineBreakOrControl(Text[last - 1])) --last;
  const std::u16string_view inner = Text.substr(first, last - first);
  for (char16_t c : inner)
    if (IsLineBreakOrControl(c)) return std::nullopt;
  if (UnpairedSurrogateAt(inner) != std::u16string_view::npos) return std::nullopt;
  return inner;
}

std::optional<std::u16string> OneLineInputText(std::u16string_view Text) {
  const std::optional<std::u16string_view> inner = OneLineInputPart(Text);
  if (!inner) return std::nullopt;
  return std::u16string(*inner);
}

std::string OneLineText(std::string_view Text) {
  std::string out;
  // Enough for the whole result: a replaced character of one to three bytes becomes one space, and
  // everything else is copied as it is.
  out.reserve(Text.size());
  const char* p = Text.data();
  const char* const end = p + Text.size();
  while (p < end) {
    if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;  // CR LF is one break
    // GLib takes a NUL byte for the end of the text.
    const gunichar c = *p == '\0' ? 0 : g_utf8_get_char_validated(p, end - p);
    // -1 marks an invalid sequence, -2 one cut off by the end. Copying a single byte lets decoding
    // start afresh at the next.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      out += *p++;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    if (IsLineBreakOrControl(c))
      out += ' ';
    else
      out.append(p, next);
    p = next;
  }
  return out;
}
