#pragma once
// Conversions of one colour channel between straight and premultiplied alpha
// (cairo's ARGB32 surfaces hold premultiplied pixels), shared by the image
// object and the codecs. c and a are 0..255; both round to nearest.

#include <algorithm>
#include <cstdint>

namespace Gdiplus {

inline uint8_t Premultiply(uint32_t c, uint32_t a) { return uint8_t((c * a + 127) / 255); }

inline uint8_t Unpremultiply(uint32_t c, uint32_t a) {
  return a ? uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0;
}

}  // namespace Gdiplus
