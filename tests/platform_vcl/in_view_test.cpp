// How far a scrolled content moves to show a span: as little as it takes,
// the span's start where it is longer than the view.

#include "platform/vcl/InView.h"

#include <gtest/gtest.h>

TEST(InView, ContentMovesAsLittleAsItTakes) {
  const struct {
    const char* Name;
    double Start, End, Expected;
  } cases[] = {
      {"within the view", 120, 180, 0},
      {"past the end", 250, 330, -30},
      {"before the start", 60, 140, 40},
      {"longer than the view, below it", 250, 500, -150},
      {"longer than the view, over it", 50, 350, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(InViewShift(c.Start, c.End, 100, 300), c.Expected);
  }
}
