// The gallery tests' comparison with reference pictures: what it lets
// through and what it fails.

#include <cairo.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/ReferencePicture.h"

namespace {

// A 40x20 picture: white with a black bar, and Spots dark grey pixels
// (one per row, from the top) that a change shows as.
cairo_surface_t* RefTestPicture(int Spots = 0, double BarShade = 0.0) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, BarShade, BarShade, BarShade);
  cairo_rectangle(cr, 5, 5, 30, 4);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  for (int i = 0; i < Spots; ++i) cairo_rectangle(cr, i % 40, 10 + i / 40, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

class ReferencePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reference = (std::filesystem::path(::testing::TempDir()) / "ref.png").string();
    cairo_surface_t* s = RefTestPicture();
    ASSERT_EQ(cairo_surface_write_to_png(s, Reference.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    unsetenv("ESC_UPDATE_REFERENCES");
  }
  void Compare(cairo_surface_t* Picture) {
    reftest::ExpectMatchesReferenceFile(Reference, "reference_picture_test", Picture);
    cairo_surface_destroy(Picture);
  }
  std::string Reference;
};

TEST_F(ReferencePicture, PassesTheSamePictureAndSmallDifferences) {
  Compare(RefTestPicture());
  // Anti-aliasing that shifts a shade a little, or moves a few edge pixels.
  Compare(RefTestPicture(0, 20.0 / 255));
  Compare(RefTestPicture(reftest::kDifferingPixels));
}

TEST_F(ReferencePicture, FailsAChangedPicture) {
  EXPECT_NONFATAL_FAILURE(Compare(RefTestPicture(reftest::kDifferingPixels + 1)), "pixels differ");
  EXPECT_NONFATAL_FAILURE(Compare(RefTestPicture(0, 0.5)), "pixels differ");
  EXPECT_NONFATAL_FAILURE(Compare(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 41, 20)),
                          "all one colour");
}

TEST_F(ReferencePicture, FailsAPictureOfOneColour) {
  cairo_surface_t* black = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
  EXPECT_NONFATAL_FAILURE(Compare(black), "all one colour");
  // Also when references are being written: a black window is never one.
  setenv("ESC_UPDATE_REFERENCES", "1", 1);
  EXPECT_NONFATAL_FAILURE(Compare(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20)),
                          "all one colour");
  unsetenv("ESC_UPDATE_REFERENCES");
}

TEST_F(ReferencePicture, FailsWithoutAReferenceOrOfAnotherSize) {
  std::filesystem::remove(Reference);
  EXPECT_NONFATAL_FAILURE(Compare(RefTestPicture()), "No reference picture");
  std::filesystem::copy_file(ESCTOOL_SOURCE_DIR "/resources/forms/about_logo.png", Reference);
  EXPECT_NONFATAL_FAILURE(Compare(RefTestPicture()), "its reference");
}

TEST_F(ReferencePicture, WritesTheReferenceWhenAskedTo) {
  std::filesystem::remove(Reference);
  setenv("ESC_UPDATE_REFERENCES", "1", 1);
  Compare(RefTestPicture(5));
  unsetenv("ESC_UPDATE_REFERENCES");
  ASSERT_TRUE(std::filesystem::exists(Reference));
  Compare(RefTestPicture(5));
  EXPECT_NONFATAL_FAILURE(Compare(RefTestPicture(30)), "pixels differ");
}

}  // namespace
