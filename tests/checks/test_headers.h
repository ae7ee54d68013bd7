// What the tests' sources read before their own headers: the program's
// (library_headers.h) and GoogleTest, precompiled for the tests' options
// (tests/checks/CMakeLists.txt).
#include "tests/checks/library_headers.h"

#include <gtest/gtest.h>
