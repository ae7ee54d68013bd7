#pragma once
// How a held button or spin box repeats: the first repeat after
// zrRepeatDelay ms, then one every zrRepeatInterval ms.

#include <cstdint>

constexpr uint32_t zrRepeatDelay = 500;
constexpr uint32_t zrRepeatInterval = 100;
