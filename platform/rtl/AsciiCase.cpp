/*
 * Handles case byte by byte, untouched by the locale, and turns to GLib's Unicode folding only for
 * valid UTF-8 that goes beyond ASCII.
 */
#include "platform/rtl/AsciiCase.h"

#include <glib.h>

#include <algorithm>

int AsciiCompareText(std::string_view A, std::string_view B) {
  const size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that a byte such as 0xC3 sorts after 'z' even where plain char is
    // signed.
    const auto a = static_cast<unsigned char>(AsciiLower(A[i]));
    const auto b = static_cast<unsigned char>(AsciiLower(B[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

std::string AsciiLowerCase(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), AsciiLower);
  return Text;
}

std::string AsciiUpperCase(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), AsciiUpper);
  return Text;
}

bool IsAsciiText(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string FoldCase(std::string_view Text) {
  // g_utf8_casefold needs valid UTF-8, so other bytes only have their ASCII letters lowered.
  if (IsAsciiText(Text) || !g_utf8_validate(Text.data(), static_cast<gssize>(Text.size()), nullptr))
    return AsciiLowerCase(std::string(Text));
  gchar* folded = g_utf8_casefold(Text.data(), static_cast<gssize>(Text.size()));
  std::string result(folded);
  g_free(folded);
  return result;
}
