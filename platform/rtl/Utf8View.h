#pragma once

#include <string>
#include <string_view>

// UTF8ToUTF16 of bytes held elsewhere (a buffer of a C library), read where
// they are: invalid sequences become U+FFFD, as there.
std::u16string UTF8ViewToUTF16(std::string_view text);
