#pragma once

// Compares a 24- or 32-bit sheet of a chart gallery test with its reference
// picture (a 32-bit sheet's alpha is left out: the sheets are opaque).

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/vcl/Graphics.h"
#include "tests/support/ReferencePicture.h"

// The build folder's gallery, where tests put the files they make.
inline std::string GalleryFolder() { return std::string(ESCTOOL_BINARY_DIR) + "/gallery"; }

inline void ExpectSheetMatchesReference(TBitmap& Sheet, const std::string& Name) {
  const int w = Sheet.GetWidth(), h = Sheet.GetHeight();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int step = Sheet.GetPixelFormat() == pf32bit ? 4 : 3;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = Sheet.GetScanLine(y);
    uint32_t* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      out[x] = 0xFF000000u | uint32_t(row[step * x + 2]) << 16 | uint32_t(row[step * x + 1]) << 8 |
               row[step * x];
  }
  cairo_surface_mark_dirty(s);
  ExpectMatchesReference(Name, s);
  cairo_surface_destroy(s);
}
