#pragma once
// The invented firmware images of the shipped demo models (whose hardware
// versions carry the demo prefix, link/HardwareClass.h). Each begins with
// kDemoFirmwareMarker, and the upgrade sends such an image only to a demo
// device (protocol::TUpgradeResult::DemoRefused otherwise).

#include <cstdint>
#include <vector>

inline constexpr char kDemoFirmwareMarker[] = "ESCTOOL DEMO FIRMWARE ";

// True when the image begins with the demo marker.
bool IsDemoFirmwareImage(const std::vector<uint8_t>& image);
