// The flag hold: a nested hold of the same flag leaves it as the outer hold
// set it (a handler entered again while it runs must not clear the outer
// run's flag), and a hold to false gives true back.

#include <gtest/gtest.h>

#include "platform/rtl/FlagHold.h"

namespace {

TEST(FlagHold, NestedHoldsGiveBackWhatTheOuterOneSet) {
  bool flag = false;
  {
    const TFlagHold outer(flag);
    {
      const TFlagHold inner(flag);
      EXPECT_TRUE(flag);
    }
    EXPECT_TRUE(flag) << "the inner hold cleared the outer one's flag";
  }
  EXPECT_FALSE(flag);

  bool repaint = true;
  {
    const TFlagHold off(repaint, false);
    EXPECT_FALSE(repaint);
  }
  EXPECT_TRUE(repaint);
}

}  // namespace
