#pragma once
// One channel of a colour: red at Shift 0, green at 8, blue at 16.

#include <cstdint>

#include "platform/vcl/Graphics.h"

inline uint8_t ColorChannel(TColor C, int Shift) { return uint8_t(uint32_t(C) >> Shift); }
