#pragma once
// Compares a picture a test draws with its reference, a PNG kept in the
// source tree (tests/reference/<Name>.png). A pixel differs when one of its
// channels is off by more than a few steps; a few differing pixels are let
// through for anti-aliasing that moves between machines. The test fails when
// the reference is missing, the sizes differ, more pixels differ, or the
// picture is all one colour (a window that drew nothing, or drew black). On
// a failure the picture and a diff (differing pixels in red over a pale copy)
// are written to reference-failures/ in the build folder.
//
// With ESC_UPDATE_REFERENCES=1 in the environment the picture is written as
// the new reference instead (a picture of one colour still fails).

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <string>

namespace reftest {

// A pixel differs when a channel differs by more than this.
constexpr int kChannelTolerance = 24;
// At most this many pixels may differ.
constexpr int kDifferingPixels = 16;

// Where the reference of Name lives in the source tree.
std::string ReferencePath(const std::string& Name);

// Compares Picture (an image surface of any format) with the reference Name.
void ExpectMatchesReference(const std::string& Name, cairo_surface_t* Picture);

// The same for W x H premultiplied ARGB pixels in rows of W (a scene
// canvas's or a scene bitmap's buffer).
void ExpectPixelsMatchReference(const std::string& Name, const uint32_t* Pixels, int W, int H);

// The same for a picture GdkPixbuf holds (a screenshot, a decoded file).
void ExpectPixbufMatchesReference(const std::string& Name, GdkPixbuf* Picture);

// The same with the reference at Path; Name names the failure pictures.
void ExpectMatchesReferenceFile(const std::string& Path, const std::string& Name,
                                cairo_surface_t* Picture);

}  // namespace reftest

using reftest::ExpectMatchesReference;
using reftest::ExpectPixbufMatchesReference;
using reftest::ExpectPixelsMatchReference;
