#pragma once
// Text that stays on its line: what a user may put into a box, and what a
// line of a text file may hold.
//
// A line break or another control character never enters a one-line box:
// typing cannot enter one (Enter confirms, Tab moves on), so a paste, a drop
// or an input method's text must not either. Those at the ends of such a
// text (the line end a spreadsheet cell is copied with) are dropped; one
// inside refuses the whole text, which then changes nothing, as typing a
// character the box refuses changes nothing. Typed characters follow the
// same rule one at a time, and no box takes half of a surrogate pair.
//
// A line of a file written by the program holds no line break: each of them,
// and each other control character, is written as a space.

#include <optional>
#include <string>
#include <string_view>

// The characters that break a line or control the text rather than show:
// C0 (CR and LF among them), DEL, C1 (NEL among them), and the line and
// paragraph separators U+2028 and U+2029.
bool IsLineBreakOrControl(char32_t C);

// Whether typing puts C into a box's text: no line break or control
// character, no half of a surrogate pair. Enter is a key of its own: a box
// that takes line breaks handles it as a key.
bool IsTypedTextChar(char32_t C);

// A decimal digit of any script as the ASCII digit it stands for (the
// Arabic-Indic and Persian 3 and the Devanagari 3 are "3"); any other
// character as it is. A box of numbers takes the digits every layout types.
char16_t AsciiDigitOf(char16_t C);

// The text a one-line box takes of Text: without the line breaks and control
// characters at its ends; nothing when one stays inside, or when it holds
// half of a surrogate pair.
std::optional<std::u16string> OneLineInputText(std::u16string_view Text);
// The same text as a part of Text, for a caller that keeps it in place.
std::optional<std::u16string_view> OneLineInputPart(std::u16string_view Text);

// UTF-8 text as one line: each line break (CR LF as one) and other control
// character becomes a space. Bytes that are no UTF-8 stay as they are.
std::string OneLineText(std::string_view Text);
