#pragma once
// What the memo tests share: the line break the memo keeps between lines.

#include <string>

inline const std::u16string CRLF = u"\r\n";
