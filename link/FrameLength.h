#pragma once
// The longest command frame the adapter's reports carry (report identifiers 4
// and 8): the room a frame buffer needs.

constexpr int kLongestFrame = 48;
