#pragma once
// Names, keys, extensions and protocol words compared as files, streams and
// protocols spell them: the ASCII letters A-Z and a-z are pairs whatever the
// locale, every other byte is itself. The C library's strcasecmp, tolower,
// toupper and the <cctype> classes follow the locale's character classes
// (LC_CTYPE): in a Turkish or Azerbaijani locale 'I' lowers to dotless ı and
// 'i' raises to dotted İ, so "TabItem" and "TABITEM" would differ there.
// Text meant for the reader (what a person typed, a label) is not a name:
// its case follows Unicode, not this header.

#include <string>
#include <string_view>

constexpr char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }
constexpr char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C; }
constexpr bool IsAsciiDigit(char C) { return C >= '0' && C <= '9'; }
constexpr bool IsAsciiLetter(char C) { return AsciiLower(C) >= 'a' && AsciiLower(C) <= 'z'; }
constexpr bool IsAsciiHexDigit(char C) {
  return IsAsciiDigit(C) || (AsciiLower(C) >= 'a' && AsciiLower(C) <= 'f');
}
constexpr bool IsAsciiLetterOrDigit(char C) { return IsAsciiLetter(C) || IsAsciiDigit(C); }

// Below zero, zero or above as A sorts before, with or after B, ASCII case
// ignored; other bytes compare as unsigned values (as strcasecmp in the C
// locale).
int AsciiCompareText(std::string_view A, std::string_view B);
inline bool AsciiSameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && AsciiCompareText(A, B) == 0;
}
inline bool AsciiStartsText(std::string_view Text, std::string_view Start) {
  return Text.size() >= Start.size() && AsciiSameText(Text.substr(0, Start.size()), Start);
}
inline bool AsciiEndsText(std::string_view Text, std::string_view End) {
  return Text.size() >= End.size() && AsciiSameText(Text.substr(Text.size() - End.size()), End);
}

// Whether every byte of the text is ASCII.
bool IsAsciiText(std::string_view Text);

// The form in which text that may hold other letters compares without case:
// in valid UTF-8 every letter folded by Unicode's case folding, which no
// locale changes; otherwise (and for ASCII text) the ASCII letters lowered.
std::string FoldCase(std::string_view Text);

// The text with its ASCII letters lowered or raised; other bytes (UTF-8
// sequences) unchanged.
std::string AsciiLowerCase(std::string Text);
std::string AsciiUpperCase(std::string Text);
