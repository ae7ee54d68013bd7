// The main window on screens lower than itself (1024 x 600 and 800 x 480),
// each on an X server of the walk's own under openbox: the window lies
// within the screen's work area, and every control of its lower part (the
// connection lamps, Write ESC, Default, the connect switch) and the status
// line can be scrolled into the screen with the mouse wheel and clicked
// there; the wheel turned over a part of the content that takes no wheel
// itself scrolls the window too. Read from X: the window's frame, the places
// of the controls on the screen and the connect switch's own state after the
// click.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/Waits.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/walk_fixture.h"

namespace {

// A screen rectangle's sides.
struct TSides {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

bool Within(const TSides& Inner, const TXRect& Outer) {
  return Inner.Left >= Outer.X && Inner.Top >= Outer.Y && Inner.Right <= Outer.X + Outer.Width &&
         Inner.Bottom <= Outer.Y + Outer.Height;
}

std::string Text(const TSides& S) {
  return "(" + std::to_string(S.Left) + "," + std::to_string(S.Top) + ")-(" +
         std::to_string(S.Right) + "," + std::to_string(S.Bottom) + ")";
}

// The X server of the walk's process, made before the program's layers
// start on it; it ends with the suite.
std::unique_ptr<TOwnXServer>& Server() {
  static std::unique_ptr<TOwnXServer> server;
  return server;
}

class TSmallScreen : public walk::TWalk {
 protected:
  static void StartOn(const char* Screen) {
    Server() = std::make_unique<TOwnXServer>(false, Screen);
    if (Server()->Ready()) setenv("DISPLAY", Server()->Name().c_str(), 1);
    road::StartProgram();
  }

  // Where a scene object lies on the screen now.
  bool PlaceOf(TzrVisualObject* Object, TSides& Sides) {
    const TzrPoint from = Object->LocalToAbsolute({0, 0});
    const TzrPoint to = Object->LocalToAbsolute({Object->GetWidth(), Object->GetHeight()});
    return XWidgetPoint(Scene->Handle(), from.X, from.Y, Sides.Left, Sides.Top) &&
           XWidgetPoint(Scene->Handle(), to.X, to.Y, Sides.Right, Sides.Bottom);
  }
  bool PlaceOf(GtkWidget* Widget, TSides& Sides) {
    return XWidgetPoint(Widget, 0, 0, Sides.Left, Sides.Top) &&
           XWidgetPoint(Widget, gtk_widget_get_allocated_width(Widget),
                        gtk_widget_get_allocated_height(Widget), Sides.Right, Sides.Bottom);
  }

  // The part of the work area that the scrolled window's view shows.
  bool SeenPart(GtkWidget* Scroller, TXRect& Seen) {
    TSides view;
    if (!PlaceOf(gtk_bin_get_child(GTK_BIN(Scroller)), view)) return false;
    const int right = std::min(Seen.X + Seen.Width, view.Right);
    const int bottom = std::min(Seen.Y + Seen.Height, view.Bottom);
    Seen.X = std::max(Seen.X, view.Left);
    Seen.Y = std::max(Seen.Y, view.Top);
    Seen.Width = right - Seen.X;
    Seen.Height = bottom - Seen.Y;
    return Seen.Width > 0 && Seen.Height > 0;
  }

  // Turns the mouse wheel over the window's scroll bar, as a user scrolls
  // the window, until Place lies within the work area; false after 30 steps
  // or where the window has no scroll bar.
  bool ScrollIntoView(const std::function<bool(TSides&)>& Place, const TXRect& Work) {
    GtkWidget* scroller = gtk_widget_get_ancestor(Form->ControlArea(), GTK_TYPE_SCROLLED_WINDOW);
    for (int step = 0; step < 30; ++step) {
      TSides sides;
      if (!Place(sides)) return false;
      // What a user sees: the screen's work area, and within a window that
      // scrolls, the part of its content the scroll bars leave.
      TXRect seen = Work;
      if (scroller && !SeenPart(scroller, seen)) return false;
      // A control wider than that (the status line) shows its left part.
      sides.Right = std::min(sides.Right, sides.Left + seen.Width);
      if (Within(sides, seen)) return true;
      if (!scroller) return false;
      const bool vertical = sides.Top < seen.Y || sides.Bottom > seen.Y + seen.Height;
      GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(scroller);
      GtkWidget* bar = vertical ? gtk_scrolled_window_get_vscrollbar(scrolled)
                                : gtk_scrolled_window_get_hscrollbar(scrolled);
      TSides shown;
      if (!bar || !gtk_widget_get_mapped(bar) || !PlaceOf(bar, shown)) return false;
      XMoveTo((shown.Left + shown.Right) / 2, (shown.Top + shown.Bottom) / 2);
      // Buttons 4 and 5 scroll up and down (over a horizontal bar, left and right).
      const unsigned button = sides.Top < seen.Y || sides.Left < seen.X ? 4 : 5;
      XButton(button, true);
      XButton(button, false);
      WaitHandled();
      WaitFramePainted(Form->Handle());
    }
    return false;
  }

  // Turns the wheel up once over the middle of Object, a part of the
  // content that takes no wheel itself: true once the content lies lower on
  // the screen, the window having scrolled (GTK may animate the scroll).
  bool WheelOverScrollsTheWindow(TzrVisualObject* Object) {
    TSides before;
    if (!PlaceOf(Object, before)) return false;
    XMoveTo((before.Left + before.Right) / 2, (before.Top + before.Bottom) / 2);
    XButton(4, true);
    XButton(4, false);
    WaitHandled();
    return PumpMessagesUntil([&] {
      TSides now;
      return PlaceOf(Object, now) && now.Top > before.Top;
    });
  }

  void Walk() {
    StartWindow();
    // The connect switch is shown in the controller mode.
    PickMenu(TPeer::ESCSpeedController1(*Form));
    ASSERT_TRUE(TPeer::btnConnect(*Form)->CheckParentVisible());
    WaitPlaced(Form->Handle());
    TXRect work, frame;
    ASSERT_TRUE(ScreenWorkAreaOfX(work));
    ASSERT_TRUE(ClientWindowOuterRect(XWindowOf(Form->Handle()), frame));
    const TSides outer{frame.X, frame.Y, frame.X + frame.Width, frame.Y + frame.Height};
    EXPECT_TRUE(Within(outer, work)) << "the window " << Text(outer) << " leaves the work area "
                                     << work.Width << "x" << work.Height;

    const struct {
      const char* Name;
      std::function<bool(TSides&)> Place;
    } controls[] = {
        {"the link lamp", [&](TSides& s) { return PlaceOf(TPeer::Circle1(*Form), s); }},
        {"Write ESC", [&](TSides& s) { return PlaceOf(TPeer::btnUpdate(*Form), s); }},
        {"Default", [&](TSides& s) { return PlaceOf(TPeer::btnDefault(*Form), s); }},
        {"the status line", [&](TSides& s) { return PlaceOf(TPeer::StatusBar1(*Form)->Handle(), s); }},
        {"the connect switch", [&](TSides& s) { return PlaceOf(TPeer::btnConnect(*Form), s); }},
    };
    for (const auto& control : controls) {
      SCOPED_TRACE(control.Name);
      EXPECT_TRUE(ScrollIntoView(control.Place, work)) << "it cannot be brought onto the screen";
    }
    // The switch, scrolled into view last, takes a click there.
    const bool on = TPeer::ConnectSwitch(*Form);
    Click(Scene, TPeer::btnConnect(*Form));
    EXPECT_NE(TPeer::ConnectSwitch(*Form), on) << "the click did not reach the connect switch";
    // The lamp lies in the window's lower part: shown there, the window is
    // scrolled down, and the wheel over the lamp scrolls it back up.
    ASSERT_TRUE(ScrollIntoView(controls[0].Place, work));
    EXPECT_TRUE(WheelOverScrollsTheWindow(TPeer::Circle1(*Form)))
        << "the wheel over the connection lamp did not scroll the window";
  }
};

class SmallScreen1024x600 : public TSmallScreen {
 protected:
  static void SetUpTestSuite() { StartOn("1024x600x24"); }
};

class SmallScreen800x480 : public TSmallScreen {
 protected:
  static void SetUpTestSuite() { StartOn("800x480x24"); }
};

TEST_P(SmallScreen1024x600, EveryControlCanBeReached) {
  ASSERT_TRUE(Server()->Ready()) << Server()->Why();
  Walk();
}

TEST_P(SmallScreen800x480, EveryControlCanBeReached) {
  ASSERT_TRUE(Server()->Ready()) << Server()->Why();
  Walk();
}

INSTANTIATE_TEST_SUITE_P(Language, SmallScreen1024x600, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });
INSTANTIATE_TEST_SUITE_P(Language, SmallScreen800x480, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
