/*
 * Every public comparison ends in ExpectMatchesReferenceFile; the others only find the path or
 * wrap their pixels in a cairo image surface. There the picture is copied to 32-bit ARGB and
 * refused if it is one colour. It is then either written as the reference or compared pixel by
 * pixel with the loaded one, which goes through the same conversion. Failures are reported through
 * GoogleTest after the pictures that explain them are written.
 */
#include "tests/support/ReferencePicture.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace reftest {
namespace {

using TRefSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A copy of Source as 32-bit ARGB (opaque where the source has no alpha).
TRefSurface RefToArgb(cairo_surface_t* Source) {
  cairo_surface_flush(Source);
  const int w = cairo_image_surface_get_width(Source);
  const int h = cairo_image_surface_get_height(Source);
  TRefSurface copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
  cairo_t* cr = cairo_create(copy.get());
  // SOURCE copies the pixels with their alpha instead of blending them over the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, Source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // RefPixelAt reads the memory directly, so pending drawing has to be finished first.
  cairo_surface_flush(copy.get());
  return copy;
}

// S must have 32-bit pixels and X and Y must lie inside it. The stride counts bytes, so the row is
// found in bytes and only then indexed as pixels.
uint32_t RefPixelAt(cairo_surface_t* S, int X, int Y) {
  const unsigned char* row =
      cairo_image_surface_get_data(S) + Y * cairo_image_surface_get_stride(S);
  return reinterpret_cast<const uint32_t*>(row)[X];
}

bool RefIsOneColour(cairo_surface_t* S) {
  const int w = cairo_image_surface_get_width(S);
  const int h = cairo_image_surface_get_height(S);
  // An empty picture counts as one colour, which makes it fail, and pixel 0,0 is not read where
  // there is none.
  if (w == 0 || h == 0) return true;
  const uint32_t first = RefPixelAt(S, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (RefPixelAt(S, x, y) != first) return false;
  return true;
}

// The largest difference among the four channels, alpha included, not their sum: 0xFF102030 and
// 0xFF142830 differ by 0, 4, 8 and 0, so the result is 8. The casts to int keep a negative
// difference from wrapping round.
int RefChannelDistance(uint32_t A, uint32_t B) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)));
  return most;
}

bool RefUpdating() {
  const char* v = std::getenv("ESC_UPDATE_REFERENCES");
  // Unset, empty and "0" mean compare; any other value, even "no", means write.
  return v && *v && std::string(v) != "0";
}

std::filesystem::path RefFailureFolder() {
  const std::filesystem::path folder =
      std::filesystem::path(ESCTOOL_BINARY_DIR) / "reference-failures";
  std::filesystem::create_directories(folder);
  return folder;
}

// The actual picture beside a diff: a pale copy of it with the differing
// pixels in red.
void RefWriteFailure(const std::string& Name, cairo_surface_t* Actual, cairo_surface_t* Reference) {
  const std::filesystem::path folder = RefFailureFolder();
  cairo_surface_write_to_png(Actual, (folder / (Name + ".png")).c_str());
  // With no reference to compare, only the picture itself is written.
  if (!Reference) return;
  const int w = cairo_image_surface_get_width(Actual);
  const int h = cairo_image_surface_get_height(Actual);
  if (w != cairo_image_surface_get_width(Reference) ||
      h != cairo_image_surface_get_height(Reference))
    return;
  TRefSurface diff(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy);
  unsigned char* data = cairo_image_surface_get_data(diff.get());
  const int stride = cairo_image_surface_get_stride(diff.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t a = RefPixelAt(Actual, x, y);
      uint32_t out;
      // The same test as in the comparison, so the red pixels are those that were counted.
      if (RefChannelDistance(a, RefPixelAt(Reference, x, y)) > kChannelTolerance) {
        out = 0xFFFF0000;
      } else {
        // The average of the channels, 0 to 255, is squeezed into 192 to 255: black gives 192 and
        // white 192 + 63 = 255. The result stays within a byte and pale enough for the red to
        // stand out.
        const uint32_t grey = (((a >> 16) & 0xFF) + ((a >> 8) & 0xFF) + (a & 0xFF)) / 3;
        const uint32_t pale = 192 + grey / 4;
        out = 0xFF000000 | (pale << 16) | (pale << 8) | pale;
      }
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = out;
    }
  }
  // The pixels were written behind cairo's back, so it must be told before it uses the surface
  // again.
  cairo_surface_mark_dirty(diff.get());
  cairo_surface_write_to_png(diff.get(), (folder / (Name + "_diff.png")).c_str());
}

}  // namespace

std::string ReferencePath(const std::string& Name) {
  return (std::filesystem::path(ESCTOOL_SOURCE_DIR) / "tests" / "reference" / (Name + ".png"))
      .string();
}

void ExpectMatchesReference(const std::string& Name, cairo_surface_t* Picture) {
  ExpectMatchesReferenceFile(ReferencePath(Name), Name, Picture);
}

void ExpectPixelsMatchReference(const std::string& Name, const uint32_t* Pixels, int W, int H) {
  // The surface borrows Pixels without copying, so they must stay valid until it is destroyed. The
  // cast only satisfies cairo's parameter type: the comparison reads them and works on a copy.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(Pixels)), CAIRO_FORMAT_ARGB32, W, H,
      W * 4);
  ExpectMatchesReference(Name, s);
  cairo_surface_destroy(s);
}

void ExpectPixbufMatchesReference(const std::string& Name, GdkPixbuf* Picture) {
  ASSERT_NE(Picture, nullptr) << Name;
  cairo_surface_t* s = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(Picture), gdk_pixbuf_get_height(Picture));
  cairo_t* cr = cairo_create(s);
  // A pixbuf holds colour not multiplied by alpha; painting it through cairo gives the
  // premultiplied form that the comparison reads.
  gdk_cairo_set_source_pixbuf(cr, Picture, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  ExpectMatchesReference(Name, s);
  cairo_surface_destroy(s);
}

void ExpectMatchesReferenceFile(const std::string& Path, const std::string& Name,
                                cairo_surface_t* Picture) {
  ASSERT_NE(Picture, nullptr) << Name;
  // The size and pixel calls that follow work on image surfaces only.
  ASSERT_EQ(cairo_surface_get_type(Picture), CAIRO_SURFACE_TYPE_IMAGE) << Name;
  TRefSurface actual = RefToArgb(Picture);
  const std::string& path = Path;
  // Stands before the update branch so that a blank picture cannot replace a good reference.
  if (RefIsOneColour(actual.get())) {
    RefWriteFailure(Name, actual.get(), nullptr);
    ADD_FAILURE() << Name << " is all one colour: nothing was drawn";
    return;
  }
  if (RefUpdating()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_EQ(cairo_surface_write_to_png(actual.get(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
    return;
  }
  TRefSurface loaded(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  // On failure cairo returns a surface in an error state, not null, so the status has to be asked.
  // A file that exists but cannot be decoded ends here too.
  if (cairo_surface_status(loaded.get()) != CAIRO_STATUS_SUCCESS) {
    RefWriteFailure(Name, actual.get(), nullptr);
    ADD_FAILURE() << "No reference picture " << path
                  << " (ESC_UPDATE_REFERENCES=1 writes it; look at it before committing it)";
    return;
  }
  TRefSurface reference = RefToArgb(loaded.get());
  const int w = cairo_image_surface_get_width(actual.get());
  const int h = cairo_image_surface_get_height(actual.get());
  const int rw = cairo_image_surface_get_width(reference.get());
  const int rh = cairo_image_surface_get_height(reference.get());
  // Checked before the loop, which uses one pair of coordinates for both pictures.
  if (w != rw || h != rh) {
    RefWriteFailure(Name, actual.get(), nullptr);
    ADD_FAILURE() << Name << " is " << w << "x" << h << ", its reference " << rw << "x" << rh;
    return;
  }
  int differing = 0, worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int d =
          RefChannelDistance(RefPixelAt(actual.get(), x, y), RefPixelAt(reference.get(), x, y));
      // A difference of 24 still passes; 25 counts.
      if (d <= kChannelTolerance) continue;
      // The count is 0 only at the first hit, so this keeps the leftmost differing pixel of the
      // topmost row that has one.
      if (differing++ == 0) firstX = x, firstY = y;
      worst = std::max(worst, d);
    }
  }
  // 16 differing pixels pass however far off they are; 17 fail.
  if (differing <= kDifferingPixels) return;
  RefWriteFailure(Name, actual.get(), reference.get());
  ADD_FAILURE() << Name << ": " << differing << " pixels differ from " << path << " (first at "
                << firstX << "," << firstY << ", by up to " << worst << "); see "
                << (RefFailureFolder() / Name).string() << "{,_diff}.png";
}

}  // namespace reftest
