// What clang takes precompiled before each of the tests' own sources: the
// desktop libraries' headers (library_headers.h) and GoogleTest, which every
// test reads, made with the tests' options (tests/checks/CMakeLists.txt).
#include "tests/checks/library_headers.h"

#include <gtest/gtest.h>
