// What clang takes precompiled before each of the tests' own sources:
// GoogleTest, which every test reads, made with the tests' options
// (tests/checks/CMakeLists.txt). The desktop libraries' headers are not
// among them: a source that uses GTK, GLib, cairo or Pango without including
// its header fails the check, as it fails a plain build.
#include <gtest/gtest.h>
