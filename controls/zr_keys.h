#pragma once
// The virtual key codes the controls handle in KeyDown, as the scene passes
// them on from the window (letters and digits are their upper-case ASCII
// codes; VkAdd and VkSubtract are the numeric keypad's plus and minus).

#include <cstdint>

inline constexpr uint16_t VkTab = 9;
inline constexpr uint16_t VkReturn = 13;
inline constexpr uint16_t VkEscape = 27;
inline constexpr uint16_t VkSpace = 32;
inline constexpr uint16_t VkPageUp = 33;
inline constexpr uint16_t VkPageDown = 34;
inline constexpr uint16_t VkEnd = 35;
inline constexpr uint16_t VkHome = 36;
inline constexpr uint16_t VkLeft = 37;
inline constexpr uint16_t VkUp = 38;
inline constexpr uint16_t VkRight = 39;
inline constexpr uint16_t VkDown = 40;
inline constexpr uint16_t VkAdd = 107;
inline constexpr uint16_t VkSubtract = 109;
inline constexpr uint16_t VkF2 = 113;
