// An item's link rule hides and shows another item's whole row: the
// crawler demo's running mode, chosen with the mouse through the X server,
// hides "Maximum Brake" (its list and its label) for "Forward/Reverse" and
// shows both again for a mode with a brake. What shows is read from the
// screen's pixels.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <set>

#include "controls/zr_labels.h"
#include "tests/support/SceneShot.h"
#include "tests/walks/page_walk.h"

namespace {

// The number of distinct colours on the screen under the node: 1 for a
// blank area, more where something is drawn.
size_t ScreenColours(TzrCustomScene* In, TzrVisualObject* Node) {
  const std::vector<unsigned> pixels = walk::ScreenPixels(In, Node);
  return std::set<unsigned>(pixels.begin(), pixels.end()).size();
}

class LinkRuleWalk : public walk::TPageWalk {
 protected:
  void Choose(TzrComboBox* Combo, int Entry) {
    ASSERT_NE(OpenList(Scene, Combo), 0u);
    ClickEntry(Combo, Entry);
    WaitAnimations(Scene);
  }
};

TEST_P(LinkRuleWalk, AHiddenItemTakesItsLabelWithIt) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(PickDemo("CAR_ESC DEMO-VL450SD"));
  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  auto* mode = Find<TzrStringComboBox>("cbItem0");
  auto* brake = Find<TzrStringComboBox>("cbItem2");
  auto* label = Find<TzrLabel>("lItem2");
  ASSERT_TRUE(mode && brake && label);
  pagetest::WaitDrawn(Scene);
  ASSERT_GT(ScreenColours(Scene, label), 1u) << "the label shows at first";

  ASSERT_NO_FATAL_FAILURE(Choose(mode, 2));  // Forward/Reverse: no brake
  EXPECT_FALSE(brake->GetVisible());
  EXPECT_FALSE(label->GetVisible());
  EXPECT_EQ(ScreenColours(Scene, label), 1u) << "the label of the hidden list is on the screen";
  EXPECT_EQ(ScreenColours(Scene, brake), 1u);

  ASSERT_NO_FATAL_FAILURE(Choose(mode, 1));  // Forward/Reverse with Brake
  EXPECT_TRUE(brake->GetVisible());
  EXPECT_TRUE(label->GetVisible());
  EXPECT_GT(ScreenColours(Scene, label), 1u);
}

INSTANTIATE_TEST_SUITE_P(Language, LinkRuleWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
