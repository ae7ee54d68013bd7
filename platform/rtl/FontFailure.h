#pragma once
// A picture that could not be drawn whole because a font could not be made
// (platform/gdiplus/FontsMade.h): its texts would be empty boxes. Told in
// the language in force by its own reason ("fail_font").

#include <stdexcept>

class EFontUnavailable : public std::runtime_error {
 public:
  EFontUnavailable() : std::runtime_error("a font could not be made") {}
};
