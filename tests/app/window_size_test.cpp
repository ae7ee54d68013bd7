// The main window keeps its client size, read from X under the window
// manager, through language switches (whose menu bars differ in height) and
// while the help column's web view comes and goes.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"

namespace {

// WebKit views among the widgets of the form's control area, as GTK has them.
int WebViewsIn(GtkWidget* container) {
  int views = 0;
  GList* children = gtk_container_get_children(GTK_CONTAINER(container));
  for (GList* child = children; child; child = child->next)
    if (std::string(G_OBJECT_TYPE_NAME(child->data)) == "WebKitWebView") ++views;
  g_list_free(children);
  return views;
}

// What X shows: the client area's size (from the control area's top on the
// screen to the window's bottom) and
// the menu bar's height above it.
struct TShown {
  int ClientWidth = 0, ClientHeight = 0, MenuHeight = 0;
};

TShown Shown(TfrmInterface& form) {
  EXPECT_TRUE(WaitWindowPlaced(form.Handle())) << "the window did not come to rest";
  TShown s;
  int wx = 0, wy = 0, ax = 0, ay = 0;
  EXPECT_TRUE(XScreenOrigin(form.Handle(), wx, wy));
  EXPECT_TRUE(XScreenOrigin(form.ControlArea(), ax, ay));
  GdkWindow* window = gtk_widget_get_window(form.Handle());
  int x = 0, y = 0, width = 0, height = 0;
  gdk_window_get_geometry(window, &x, &y, &width, &height);  // asks the X server
  s.ClientWidth = width;
  s.MenuHeight = ay - wy;
  s.ClientHeight = height - s.MenuHeight;
  return s;
}

class WindowSize : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void SetUp() override { SetProgramFolder(std::string(ESCTOOL_BINARY_DIR) + "/"); }
  void TearDown() override { SetProgramFolder(""); }
};

TEST_F(WindowSize, LanguageSwitchesAndTheWebViewKeepTheClientSize) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  TPeer::OpenLanguageFile(form);
  TPeer::ApplyLanguage(form);
  form.Show();
  const TShown first = Shown(form);
  EXPECT_EQ(first.ClientWidth, 797);
  EXPECT_EQ(first.ClientHeight, 623);
  int menuHeights[2] = {0, 0};
  for (int i = 0; i < 10; ++i) {
    for (TMenuItem* language : {TPeer::English1(form), TPeer::Chinese1(form)}) {
      language->Click();
      const TShown now = Shown(form);
      EXPECT_EQ(now.ClientWidth, 797) << i;
      EXPECT_EQ(now.ClientHeight, 623) << i;
      int& menu = menuHeights[language == TPeer::Chinese1(form)];
      if (i == 0) menu = now.MenuHeight;
      EXPECT_EQ(now.MenuHeight, menu) << i;
    }
  }
  EXPECT_GT(menuHeights[0], 0);
  EXPECT_GT(menuHeights[1], 0);

  // The web view is made on first use only: none comes while the loop runs
  // a while (the quiet period is what is tested).
  RunMainLoopFor(300);
  EXPECT_EQ(WebViewsIn(form.ControlArea()), 0);

  // The calculator's help is a web page: the view shows at its place and
  // size, and the window stays as it was.
  TPeer::Calculator(form).ShowStoredFields();
  TComponent entry(nullptr);
  entry.SetTag(9);
  TPeer::ListBoxItemClick(form, &entry);
  TPeer::ShowHelpPanel(form, 104);
  ASSERT_EQ(TPeer::web(form)->GetLeft(), 575);
  // The view is made, on the screen and laid out.
  ASSERT_TRUE(PumpUntil(
      [&] {
        GtkWidget* v = TPeer::web(form)->WebView();
        return v && gtk_widget_get_mapped(v) && gtk_widget_get_allocated_width(v) > 1;
      },
      2500))
      << "the web view did not come on the screen";
  const TShown withWeb = Shown(form);
  EXPECT_EQ(withWeb.ClientWidth, 797);
  EXPECT_EQ(withWeb.ClientHeight, 623);
  GtkWidget* view = TPeer::web(form)->WebView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(WebViewsIn(form.ControlArea()), 1);
  int vx = 0, vy = 0, ax = 0, ay = 0;
  ASSERT_TRUE(XScreenOrigin(view, vx, vy));
  ASSERT_TRUE(XScreenOrigin(form.ControlArea(), ax, ay));
  EXPECT_EQ(vx - ax, 575);
  EXPECT_EQ(vy - ay, 10);
  EXPECT_EQ(gtk_widget_get_allocated_width(view), 211);
  EXPECT_EQ(gtk_widget_get_allocated_height(view), 585);
  EXPECT_EQ(TPeer::web(form)->GetWidth(), 211);
  EXPECT_EQ(TPeer::web(form)->GetHeight(), 585);
  TPeer::ShowHelpPanel(form, -1);
  const TShown without = Shown(form);
  EXPECT_EQ(without.ClientWidth, 797);
  EXPECT_EQ(without.ClientHeight, 623);
}

// The window has one size: through X its frame hints ask the window manager
// for no maximize and no resize, and the manager offers the user neither, in
// either language, but still minimize, move and close.
TEST_F(WindowSize, TheWindowManagerOffersNoMaximize) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager";
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  TPeer::OpenLanguageFile(form);
  TPeer::ApplyLanguage(form);
  form.Show();
  for (TMenuItem* language : {TPeer::English1(form), TPeer::Chinese1(form)}) {
    language->Click();
    Shown(form);
    const std::vector<std::string> actions = WindowManagerActions(form.Handle());
    const auto offers = [&](const char* action) {
      return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    SCOPED_TRACE(language->GetName());
    TFrameHints hints;
    ASSERT_TRUE(WindowFrameHints(form.Handle(), hints)) << "no frame hints";
    EXPECT_EQ(hints.Flags & 3, 3);                   // functions and decorations both given
    EXPECT_EQ(hints.Functions & (1 | 2 | 16), 0);    // not all, no resize, no maximize
    EXPECT_EQ(hints.Decorations & (1 | 4 | 64), 0);  // not all, no handles, no maximize button
    EXPECT_NE(hints.Functions & 8, 0);               // minimize
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_RESIZE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_MOVE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
  }
}

}  // namespace
