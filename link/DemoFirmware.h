#pragma once
// The invented firmware images of the shipped demo models (whose hardware
// versions carry the demo prefix, link/HardwareClass.h). Each begins with
// kDemoFirmwareMarker, and the upgrade sends such an image only to a demo
// device.

#include <cstdint>
#include <vector>

inline constexpr char kDemoFirmwareMarker[] = "ESCTOOL DEMO FIRMWARE ";
// The upgrade's result when a demo image was about to go to a real device.
inline constexpr char kDemoFirmwareRefused[] = "Demo Firmware Refused: not a demo device.";

// True when the image begins with the demo marker.
bool IsDemoFirmwareImage(const std::vector<uint8_t>& image);
