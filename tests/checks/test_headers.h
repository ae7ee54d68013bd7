// What the tests' sources read before their own headers: the standard
// library (standard_library.h) and GoogleTest, precompiled for the tests'
// options (tests/checks/CMakeLists.txt).
#include "tests/checks/standard_library.h"

#include <gtest/gtest.h>
