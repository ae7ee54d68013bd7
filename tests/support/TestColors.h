#pragma once
// Opaque colours (ARGB) that the drawing tests paint and read back, and the
// dark backdrop of the gallery sheets.

#include <cstdio>
#include <string>

#include "scene/zr_geometry.h"

inline constexpr TzrColor White = 0xFFFFFFFF;
inline constexpr TzrColor Black = 0xFF000000;
inline constexpr TzrColor Red = 0xFFFF0000;
inline constexpr TzrColor Blue = 0xFF0000FF;
inline constexpr TzrColor GalleryBackdrop = 0xFF2B2B2B;

// A colour as the toolkit writes it: "$AARRGGBB".
inline std::string ColorHex(TzrColor C) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(C));
  return text;
}
