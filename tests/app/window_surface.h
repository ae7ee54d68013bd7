#pragma once
// The main window's surface where no control lies: the main window's sheet
// is light.

#include "scene/zr_geometry.h"

inline constexpr TzrColor kWindowSurface = 0xFFF0F0F0;
