// The main window on screens lower than itself (1024 x 600 and 800 x 480),
// each on an X server of the walk's own under openbox: the window lies
// within the screen's work area, and every control of its lower part (the
// connection lamps, Write ESC, Default, the connect switch) and the status
// line can be scrolled into the screen with the mouse wheel and clicked
// there; the wheel turned over a part of the content that takes no wheel
// itself scrolls the window too. With the keyboard alone, Tab reaches every
// control of the lower row, each scrolled into view as it takes the keys.
// A screen that shrinks while the window shows (1920 x 1200 to 800 x 600,
// as after undocking) and grows again: the window and an open dialog fit
// the screen after each change. Read from X: the window's frame, the places
// of the controls on the screen and the connect switch's own state after the
// click.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/frmAbout.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/SimController.h"
#include "tests/support/TwoMonitors.h"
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

  GtkWidget* WindowScroller() {
    return gtk_widget_get_ancestor(Form->ControlArea(), GTK_TYPE_SCROLLED_WINDOW);
  }

  // Whether the object lies within the part of the work area the window's
  // view shows, as X has the window now.
  bool Seen(TzrVisualObject* Object, const TXRect& Work) {
    WaitFramePainted(Form->Handle());
    TSides sides;
    if (!PlaceOf(Object, sides)) return false;
    TXRect seen = Work;
    GtkWidget* scroller = WindowScroller();
    if (scroller && !SeenPart(scroller, seen)) return false;
    return Within(sides, seen);
  }

  // Waits until the window's frame, as X has it, lies within the work area
  // of a screen of Width x Height; Where says where it was meanwhile.
  static bool FitsTheScreen(GtkWidget* Window, int Width, int Height, std::string& Where) {
    return PumpMessagesUntil(
        [&] {
          TXRect work, frame;
          if (!ScreenWorkAreaOfX(work) || !ClientWindowOuterRect(XWindowOf(Window), frame))
            return false;
          const TSides outer{frame.X, frame.Y, frame.X + frame.Width, frame.Y + frame.Height};
          Where = Text(outer) + " in the work area " + std::to_string(work.Width) + "x" +
                  std::to_string(work.Height);
          return work.X + work.Width <= Width && work.Y + work.Height <= Height &&
                 Within(outer, work);
        },
        10000);
  }

  // The controller connected (the lamp green, Write ESC and Default usable).
  void ConnectController() {
    auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "V1.0");
    model->Settings.assign(4832, 0);
    Adapter.Plug(std::move(model));
    StartWindow();
    PickMenu(TPeer::ESCSpeedController1(*Form));
    ASSERT_TRUE(PumpMessagesUntil(
        [&] {
          return TPeer::btnUpdate(*Form)->GetEnabled() && TPeer::btnDefault(*Form)->GetEnabled() &&
                 !TPeer::LinkBusy(*Form);
        },
        30000))
        << "the controller did not connect";
    WaitPlaced(Form->Handle());
  }

  // Tab alone, from where the keyboard stands at the start, reaches each
  // control of the lower row, and each lies in view while it has the keys;
  // Space then works the connect switch.
  void KeysReachTheLowerRow() {
    ASSERT_NO_FATAL_FAILURE(ConnectController());
    TXRect work;
    ASSERT_TRUE(ScreenWorkAreaOfX(work));
    ASSERT_NE(WindowScroller(), nullptr) << "the window does not scroll on this screen";
    struct TStop {
      const char* Name;
      TzrVisualObject* Control;
      bool Reached = false, Shown = false;
    } stops[] = {{"Write ESC", TPeer::btnUpdate(*Form)},
                 {"Default", TPeer::btnDefault(*Form)},
                 {"the connect switch", TPeer::btnConnect(*Form)}};
    int reached = 0;
    for (int press = 0; press < 80 && reached < 3; ++press) {
      Key(XK_Tab);
      for (TStop& stop : stops) {
        if (stop.Reached || Scene->GetFocused() != stop.Control) continue;
        stop.Reached = true;
        stop.Shown = Seen(stop.Control, work);
        ++reached;
      }
    }
    for (const TStop& stop : stops) {
      EXPECT_TRUE(stop.Reached) << stop.Name << " never took the keyboard";
      EXPECT_TRUE(!stop.Reached || stop.Shown) << stop.Name << " took the keyboard out of view";
    }
    // Shift+Tab goes back up to the navigation list, whose highlighted entry
    // comes into view.
    TzrListBox* list = TPeer::ListBox1(*Form);
    bool listShown = false;
    for (int press = 0; press < 80 && !listShown; ++press) {
      Key(XK_Tab, true);
      if (list->GetIsFocused() && list->GetSelected()) listShown = Seen(list->GetSelected(), work);
    }
    EXPECT_TRUE(listShown) << "Shift+Tab did not bring the navigation list into view";
    const bool on = TPeer::ConnectSwitch(*Form);
    for (int press = 0; press < 80 && Scene->GetFocused() != TPeer::btnConnect(*Form); ++press)
      Key(XK_Tab);
    ASSERT_EQ(Scene->GetFocused(), TPeer::btnConnect(*Form));
    Key(XK_space);
    EXPECT_NE(TPeer::ConnectSwitch(*Form), on) << "Space did not reach the connect switch";
  }

  // A key that moves the navigation list's highlight to an entry the
  // window's view does not show (the window scrolled down to its lower row
  // meanwhile) scrolls the window to that entry.
  void KeysInTheListShowTheEntryTheyReach() {
    ASSERT_NO_FATAL_FAILURE(ConnectController());
    TXRect work;
    ASSERT_TRUE(ScreenWorkAreaOfX(work));
    TzrListBox* list = TPeer::ListBox1(*Form);
    for (int press = 0; press < 80 && !list->GetIsFocused(); ++press) Key(XK_Tab, true);
    ASSERT_TRUE(list->GetIsFocused()) << "Shift+Tab did not reach the navigation list";
    Key(XK_End);
    ASSERT_TRUE(
        ScrollIntoView([&](TSides& s) { return PlaceOf(TPeer::btnConnect(*Form), s); }, work));
    ASSERT_FALSE(Seen(list->ItemByIndex(0), work)) << "the list's first entry shows still";
    Key(XK_Home);
    ASSERT_EQ(list->GetItemIndex(), 0);
    EXPECT_TRUE(Seen(list->ItemByIndex(0), work)) << "Home highlighted an entry out of view";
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
        {"the status line",
         [&](TSides& s) { return PlaceOf(TPeer::StatusBar1(*Form)->Handle(), s); }},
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

// Starts on a screen of 1920 x 1200, which the walk switches to 800 x 600
// and back, as a laptop undocked and docked again does.
class ScreenChanges : public TSmallScreen {
 protected:
  static void SetUpTestSuite() { StartOn("1920x1200x24"); }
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

TEST_P(SmallScreen800x480, KeysAloneReachTheLowerRowAndShowIt) {
  ASSERT_TRUE(Server()->Ready()) << Server()->Why();
  KeysReachTheLowerRow();
}

TEST_P(SmallScreen800x480, KeysInTheListShowTheEntryTheyReach) {
  ASSERT_TRUE(Server()->Ready()) << Server()->Why();
  KeysInTheListShowTheEntryTheyReach();
}

// The window shown whole on the large screen gets scroll bars and a place
// within the small one once it shrinks, its lower row reachable; once the
// screen grows again it shows whole, without scroll bars, at its size of
// before.
TEST_P(ScreenChanges, TheWindowFitsAScreenThatShrinksAndGrows) {
  ASSERT_TRUE(Server()->Ready()) << Server()->Why();
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  WaitPlaced(Form->Handle());
  TXRect large;
  ASSERT_TRUE(ClientWindowOuterRect(XWindowOf(Form->Handle()), large));
  ASSERT_EQ(WindowScroller(), nullptr) << "the window scrolls on the large screen";

  ASSERT_TRUE(SwitchScreenMode(800, 600)) << "the X server did not switch the screen";
  std::string where;
  EXPECT_TRUE(FitsTheScreen(Form->Handle(), 800, 600, where)) << "the window " << where;
  // GTK lays the window out anew at its new size.
  EXPECT_TRUE(PumpMessagesUntil([&] {
    GtkWidget* scroller = WindowScroller();
    return scroller &&
           gtk_widget_get_mapped(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scroller)));
  })) << "the window does not scroll on the small screen";
  WaitFramePainted(Form->Handle());
  TXRect work;
  ASSERT_TRUE(ScreenWorkAreaOfX(work));
  for (TzrVisualObject* control : std::initializer_list<TzrVisualObject*>{
           TPeer::btnUpdate(*Form), TPeer::btnDefault(*Form), TPeer::btnConnect(*Form)}) {
    SCOPED_TRACE(control->GetName());
    EXPECT_TRUE(ScrollIntoView([&](TSides& s) { return PlaceOf(control, s); }, work))
        << "it cannot be brought onto the screen";
  }

  ASSERT_TRUE(SwitchScreenMode(1920, 1200));
  TXRect now;
  const bool whole = PumpMessagesUntil(
      [&] {
        GtkWidget* scroller = WindowScroller();
        GtkScrolledWindow* s = scroller ? GTK_SCROLLED_WINDOW(scroller) : nullptr;
        const bool bars = s && (gtk_widget_get_mapped(gtk_scrolled_window_get_vscrollbar(s)) ||
                                gtk_widget_get_mapped(gtk_scrolled_window_get_hscrollbar(s)));
        ClientWindowOuterRect(XWindowOf(Form->Handle()), now);
        return !bars && now.Width == large.Width && now.Height == large.Height;
      },
      10000);
  EXPECT_TRUE(whole) << "on the large screen again the window is " << now.Width << "x" << now.Height
                     << " (" << large.Width << "x" << large.Height
                     << " before), or keeps its scroll bars";
}

// A dialog open while the screen shrinks lies within the small screen.
TEST_P(ScreenChanges, AnOpenDialogFitsTheShrunkScreen) {
  ASSERT_TRUE(Server()->Ready()) << Server()->Why();
  StartWindow();
  auto box = [this] { return dynamic_cast<TfrmAbout*>(Form->FindComponent("frmAbout")); };
  bool switched = false, fits = false;
  std::string where;
  auto done =
      WhenShown([box]() -> TzrCustomScene* { return box() ? box()->ControlsScene : nullptr; },
                [&, box] {
                  WaitPlaced(box()->Handle());
                  switched = SwitchScreenMode(800, 600);
                  fits = switched && FitsTheScreen(box()->Handle(), 800, 600, where);
                  Key(XK_Escape);
                });
  PickMenu(Find<TMenuItem>("About1"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 30000)) << "no about box";
  ASSERT_TRUE(switched) << "the X server did not switch the screen";
  EXPECT_TRUE(fits) << "the about box " << where;
  EXPECT_TRUE(FitsTheScreen(Form->Handle(), 800, 600, where)) << "the main window " << where;
}

INSTANTIATE_TEST_SUITE_P(Language, ScreenChanges, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });
INSTANTIATE_TEST_SUITE_P(Language, SmallScreen1024x600, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });
INSTANTIATE_TEST_SUITE_P(Language, SmallScreen800x480, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
