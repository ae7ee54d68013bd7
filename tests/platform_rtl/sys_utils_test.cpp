// Text routines of the run-time layer.

#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

namespace {

TEST(SysUtilsText, ReplaceAllText) {
  EXPECT_EQ(ReplaceAllText("1.234.5", ".", ","), "1,234,5");
  EXPECT_EQ(ReplaceAllText("aaa", "a", "aa"), "aaaaaa");  // inserted text not rescanned
  EXPECT_EQ(ReplaceAllText("abab", "ab", ""), "");
  EXPECT_EQ(ReplaceAllText("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAllText("help/[E]/[E].html", "[E]", "X"), "help/X/X.html");
}

}  // namespace
