// The wave-table adjuster driven with the mouse through the X server: with
// "Linear" ticked, a bar dragged after another was moved puts the bars
// between the two on a straight line to where the drag ends (each bar at
// the nearest step of its own).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frmAdjust.h"
#include "controls/zr_checks.h"
#include "controls/zr_tracks.h"
#include "tests/support/SceneShot.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/page_walk.h"

namespace {

class AdjusterWalk : public walk::TPageWalk {
 protected:
  // Drags the bar's thumb up by Rise screen pixels, as a user does.
  static void DragUp(TfrmAdjust* Editor, int Bar, int Rise) {
    TzrThumb* thumb = Editor->TrackBar(Bar)->GetThumb();
    ASSERT_NE(thumb, nullptr);
    const TzrPoint at = thumb->LocalToAbsolute({thumb->GetWidth() / 2, thumb->GetHeight() / 2});
    int x = 0, y = 0;
    ASSERT_TRUE(XWidgetPoint(Editor->ControlsScene->Handle(), at.X, at.Y, x, y));
    // Step by step, each step handled before the next, as a hand moves.
    XMoveTo(x, y);
    XButton(1, true);
    ASSERT_TRUE(XInputHandled()) << "the press did not come";
    for (int step = 1; step <= 10; ++step) {
      XMoveTo(x, y - Rise * step / 10);
      ASSERT_TRUE(XInputHandled()) << "the move did not come";
    }
    XButton(1, false);
    ASSERT_TRUE(XInputHandled()) << "the release did not come";
    pagetest::WaitDrawn(Editor->ControlsScene);
  }
};

TEST_P(AdjusterWalk, ADraggedBarFillsTheBarsFromTheOneMovedBefore) {
  StartWindow();
  // Boat demo -> Throttle -> Governor Curve -> Custom opens the adjuster.
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(3));
  auto* curve = Find<TzrStringComboBox>("cbItem9");
  ASSERT_NE(curve, nullptr);
  float low = 0, high = 0;
  bool straight = true;
  std::string seen;
  WhileEditorShown<TfrmAdjust>(
      [&] { return dynamic_cast<TfrmAdjust*>(Form->FindComponent("frmAdjust")); },
      [&](TfrmAdjust* editor) {
        road::XClickObject(editor->ControlsScene, editor->CheckBox1);
        WaitHandled();
        ASSERT_TRUE(editor->CheckBox1->GetIsChecked());
        DragUp(editor, 2, 40);    // marks bar 2
        DragUp(editor, 12, 160);  // the drag reports every step of bar 12
        low = editor->TrackBar(2)->GetValue();
        high = editor->TrackBar(12)->GetValue();
        for (int k = 2; k <= 12; ++k) {
          const float value = editor->TrackBar(k)->GetValue();
          seen += std::to_string(int(value)) + " ";
          // The bars stop at whole steps of their frequency.
          const float line = low + (high - low) * float(k - 2) / 10.f;
          const float step = std::max(editor->TrackBar(k)->GetFrequency(), 1.f);
          if (std::fabs(value - line) > step / 2) straight = false;
        }
      },
      [&] {
        ASSERT_NE(OpenList(Scene, curve), 0u);
        ClickEntry(curve, curve->Count() - 1);
      });
  EXPECT_GT(high - low, 300) << "the drag did not move bar 12 far above bar 2";
  EXPECT_TRUE(straight) << "bars 2 to 12: " << seen;
}

// The adjuster's title, as the window manager lists it (X), is the language
// file's text of the language in force.
TEST_P(AdjusterWalk, TheTitleSpeaksTheLanguage) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(3));
  auto* curve = Find<TzrStringComboBox>("cbItem9");
  ASSERT_NE(curve, nullptr);
  const std::string expected =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "adjust_title", "?");
  ASSERT_NE(expected, "?");
  std::string title;
  WhileEditorShown<TfrmAdjust>(
      [&] { return dynamic_cast<TfrmAdjust*>(Form->FindComponent("frmAdjust")); },
      [&](TfrmAdjust* editor) { title = ClientWindowTitle(XWindowOf(editor->Handle())); },
      [&] {
        ASSERT_NE(OpenList(Scene, curve), 0u);
        ClickEntry(curve, curve->Count() - 1);
      });
  EXPECT_EQ(title, expected);
}

INSTANTIATE_TEST_SUITE_P(Language, AdjusterWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
