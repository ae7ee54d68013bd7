// The program on a desktop of two monitors (tests/support/TwoMonitors.h),
// its main window dragged by the user onto the second monitor, across the
// seam with its centre on the second: every window the program places opens
// within the work area of that monitor, as the X server has the windows (a
// dialog centred on the main window that would cross the seam lies against
// the monitor's left edge), and the desktop's own dialogs come up there too.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "app/frmAdjust.h"
#include "app/frmGraph.h"
#include "app/frmSpeed.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/TwoMonitors.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/page_walk.h"

namespace {

class SecondMonitorWalk : public walk::TPageWalk {
 protected:
  // Drags the main window's title bar so that the window crosses the seam
  // with its centre on the right monitor, and waits until it stands there.
  void DragMainWindowAcrossTheSeam() {
    const int x = kRightMonitor.X - 250, y = 40;
    MoveClientWindow(XWindowOf(Form->Handle()), x, y);
    TXRect main;
    ASSERT_TRUE(PumpMessagesUntil(
        [&] {
          return ClientWindowOuterRect(XWindowOf(Form->Handle()), main) && main.X == x &&
                 main.Y == y;
        },
        5000))
        << "the window manager did not move the main window";
    WaitPlaced(Form->Handle());
    ASSERT_GT(main.X + main.Width / 2, kRightMonitor.X) << "its centre is not on the right monitor";
  }

  // The window's outer rectangle, frame included, as X has it, lies within
  // the right monitor (whose work area is all of it).
  static void ExpectOnTheRightMonitor(GtkWidget* Window, const std::string& What) {
    WaitPlaced(Window);
    TXRect rect;
    ASSERT_TRUE(ClientWindowOuterRect(XWindowOf(Window), rect)) << What << " is not on the screen";
    const std::string where = What + ": " + std::to_string(rect.Width) + " x " +
                              std::to_string(rect.Height) + " at " + std::to_string(rect.X) + ", " +
                              std::to_string(rect.Y);
    EXPECT_GE(rect.X, kRightMonitor.X) << where;
    EXPECT_LE(rect.X + rect.Width, kRightMonitor.X + kRightMonitor.Width) << where;
    EXPECT_GE(rect.Y, kRightMonitor.Y) << where;
    EXPECT_LE(rect.Y + rect.Height, kRightMonitor.Y + kRightMonitor.Height) << where;
  }
};

TEST_P(SecondMonitorWalk, DialogsOpenOnTheMonitorOfTheMainWindow) {
  if (RunOnTwoMonitors()) return;
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(DragMainWindowAcrossTheSeam());

  CheckEveryDialog(ExpectOnTheRightMonitor);
}

// The windows the pages open: a drop-down list where its combo box lies, the
// wave-table adjuster at the main window's right edge, a curve editor and the
// RPM chart window over the page area.
TEST_P(SecondMonitorWalk, PageWindowsOpenOnTheMonitorOfTheMainWindow) {
  if (RunOnTwoMonitors()) return;
  OpenGovernorPage();
  ASSERT_NO_FATAL_FAILURE(DragMainWindowAcrossTheSeam());
  TfrmSpeed* speed = OpenSpeedWindowBeside();
  ASSERT_NE(speed, nullptr) << "the RPM chart window did not open";
  ExpectOnTheRightMonitor(speed->Handle(), "the RPM chart window");
  speed->Hide();

  // Boat demo -> Throttle: the governor curve's list; its last entry opens
  // the adjuster.
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(3));
  auto* curve = Find<TzrStringComboBox>("cbItem9");
  ASSERT_NE(curve, nullptr);
  WhileEditorShown<TfrmAdjust>(
      [&] { return dynamic_cast<TfrmAdjust*>(Form->FindComponent("frmAdjust")); },
      [&](TfrmAdjust* Editor) { ExpectOnTheRightMonitor(Editor->Handle(), "the adjuster"); },
      [&] {
        const unsigned long list = OpenList(Scene, curve);
        ASSERT_NE(list, 0u) << "the list did not open";
        int comboX = 0, comboY = 0;
        const TzrPoint corner = curve->LocalToAbsolute({0, 0});
        ASSERT_TRUE(XWidgetPoint(Scene->Handle(), corner.X, corner.Y, comboX, comboY));
        TXRect rect;
        ASSERT_TRUE(ClientWindowOuterRect(list, rect));
        // Where its combo box lies, on the combo box's monitor.
        EXPECT_GE(comboX, kRightMonitor.X) << "the combo box is not on the right monitor";
        EXPECT_EQ(rect.X, comboX) << "the list is not below its combo box";
        ExpectOnTheRightMonitor(curve->GetPopup()->GetPopupForm()->Handle(), "the drop-down list");
        ClickEntry(curve, curve->Count() - 1);
      });

  // Brake & Power -> Brake Curve -> Custom: the 256-point curve editor.
  ASSERT_NO_FATAL_FAILURE(OpenGroup(4));
  auto* brake = Find<TzrStringComboBox>("cbItem19");
  ASSERT_NE(brake, nullptr);
  WhileEditorShown<TfrmGraph>(
      [&] { return TPeer::GraphForm(*Form); },
      [&](TfrmGraph* Editor) { ExpectOnTheRightMonitor(Editor->Handle(), "the curve editor"); },
      [&] {
        ASSERT_NE(OpenList(Scene, brake), 0u);
        ClickEntry(brake, 1);
      });
}

INSTANTIATE_TEST_SUITE_P(Language, SecondMonitorWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
