/*
 * Compares the marker without its terminating zero; an image shorter than that fails before memcmp
 * reads it.
 */
#include "link/DemoFirmware.h"

#include <cstring>

bool IsDemoFirmwareImage(const std::vector<uint8_t>& image) {
  const size_t length = std::strlen(kDemoFirmwareMarker);
  return image.size() >= length && std::memcmp(image.data(), kDemoFirmwareMarker, length) == 0;
}
