// The program on a desktop scaled two to one (GDK_SCALE=2, set before the
// program starts), where the main window's controls ask for more than the
// screen's work area: the main window and every dialog, centred on the main
// window or on the screen, lie within the work area as the X server has it,
// buttons and all (one wider than the work area keeps its title bar on it).

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ScaledDesktopWalk : public walk::TWalk {
 public:
  static void SetUpTestSuite() {
    g_setenv("GDK_SCALE", "2", TRUE);
    TWalk::SetUpTestSuite();
  }

 protected:
  // The shown window's outer rectangle, frame included, as X has it.
  static TXRect OuterRect(GtkWidget* Window) {
    WaitPlaced(Window);
    TXRect rect;
    EXPECT_TRUE(ClientWindowOuterRect(XWindowOf(Window), rect)) << "the window is not on screen";
    return rect;
  }

  // Within the work area where the window fits it; where it is wider or
  // taller than the work area, its left or top edge (its title bar) lies
  // within it.
  static void ExpectWithinWorkArea(GtkWidget* Window, const std::string& What) {
    TXRect area;
    ASSERT_TRUE(ScreenWorkAreaOfX(area)) << "the window manager names no work area";
    const TXRect rect = OuterRect(Window);
    const std::string where = What + ": " + std::to_string(rect.Width) + " x " +
                              std::to_string(rect.Height) + " at " + std::to_string(rect.X) + ", " +
                              std::to_string(rect.Y) + " in a work area of " +
                              std::to_string(area.Width) + " x " + std::to_string(area.Height);
    EXPECT_GE(rect.X, area.X) << where;
    EXPECT_GE(rect.Y, area.Y) << where;
    if (rect.Width <= area.Width) {
      EXPECT_LE(rect.X + rect.Width, area.X + area.Width) << where;
    }
    if (rect.Height <= area.Height) {
      EXPECT_LE(rect.Y + rect.Height, area.Y + area.Height) << where;
    }
  }

  // Shows a window the program makes, checks where it lies and closes it.
};

TEST_P(ScaledDesktopWalk, EveryDialogLiesWithinTheWorkArea) {
  StartWindow();
  TXRect area;
  ASSERT_TRUE(ScreenWorkAreaOfX(area));
  const int scale = gtk_widget_get_scale_factor(Form->Handle());
  ASSERT_GT(Form->GetClientHeight() * scale, area.Height) << "the scale did not take";
  // Its controls scroll within it, so the window itself fits.
  ExpectWithinWorkArea(Form->Handle(), "the main window");

  CheckEveryDialog(ExpectWithinWorkArea);
}

INSTANTIATE_TEST_SUITE_P(Language, ScaledDesktopWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
