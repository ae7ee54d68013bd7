#pragma once
// The program's ANSI code page (Windows-1252): 8-bit text of older files,
// help texts and device names, and the 8-bit form of stored strings.

#include <cstdint>
#include <string>
#include <string_view>

// One character of the code page and back. The five bytes the code page
// leaves unassigned read as the C1 control of the same value; characters
// outside the code page are written as "?".
char16_t AnsiCharToWide(uint8_t b);
uint8_t WideCharToAnsi(char16_t c);

// 8-bit text of the code page as UTF-8.
std::string AnsiToUTF8(std::string_view bytes);
