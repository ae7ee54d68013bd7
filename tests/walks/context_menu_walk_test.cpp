// The context menu by the keyboard, through the X server: Shift+F10, the
// desktop's key for it, opens it wherever the Menu key does, over a
// calculator box and over the help column's web page.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/WebBrowser.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/Waits.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

// The popup menu on the screen, or null.
GtkWidget* ShownPopupMenu() {
  return ShownToplevel([](GtkWidget* Window) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(Window));
    return child && GTK_IS_MENU(child);
  });
}

// The entries of the popup menu on the screen, as it shows them.
std::vector<std::string> ShownMenuLabels() {
  std::vector<std::string> labels;
  GtkWidget* window = ShownPopupMenu();
  if (!window) return labels;
  GList* items = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(window))));
  for (GList* i = items; i; i = i->next)
    if (GTK_IS_MENU_ITEM(i->data))
      labels.push_back(gtk_menu_item_get_label(GTK_MENU_ITEM(i->data)));
  g_list_free(items);
  return labels;
}

// WebKit's asking for its context menu, counted and answered as shown.
gboolean CountWebMenu(GtkWidget*, void*, GdkEvent*, void*, gpointer Count) {
  ++*static_cast<int*>(Count);
  return TRUE;
}

class ContextMenuWalk : public walk::TWalk {
 protected:
  // Presses the Menu key, or Shift+F10, on the window with the keyboard.
  void MenuKey(bool ShiftF10) {
    if (ShiftF10)
      Key(XK_F10, true);
    else
      Key(XK_Menu);
  }
};

TEST_P(ContextMenuWalk, ShiftF10OpensTheContextMenuAsTheMenuKeyDoes) {
  SkipLeakCheckAtExit();  // the calculator's help column shows a web page
  OpenCalculator();
  TzrCustomTextBox* box = TPeer::Calculator(*Form).calcTextBox[0];
  Click(Scene, box);
  ASSERT_TRUE(box->GetIsFocused());
  // The box's menu speaks the language in force, in the language file's words.
  std::vector<std::string> entries;
  for (const char* key : {"edit_cut", "edit_copy", "edit_paste", "edit_delete", "edit_select_all"})
    entries.push_back(TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + key, "?"));
  for (bool shiftF10 : {false, true}) {
    SCOPED_TRACE(shiftF10 ? "a calculator box, Shift+F10" : "a calculator box, the Menu key");
    MenuKey(shiftF10);
    EXPECT_TRUE(PumpUntil([] { return ShownPopupMenu() != nullptr; }, 2000)) << "no menu came";
    EXPECT_EQ(ShownMenuLabels(), entries);
    Key(XK_Escape);
    EXPECT_TRUE(PumpUntil([] { return ShownPopupMenu() == nullptr; }, 2000)) << "it stayed";
  }

  GtkWidget* view = TPeer::web(*Form)->WebView();
  ASSERT_NE(view, nullptr) << "the help column shows no web page";
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(view); }, 2000));
  int asked = 0;
  const gulong handler = g_signal_connect(view, "context-menu", G_CALLBACK(CountWebMenu), &asked);
  ASSERT_NE(handler, 0u) << "the help column's view is no web view";
  ASSERT_TRUE(walk::XClickWidget(view));
  WaitHandled();
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_has_focus(view); }, 2000));
  for (bool shiftF10 : {false, true}) {
    SCOPED_TRACE(shiftF10 ? "the help page, Shift+F10" : "the help page, the Menu key");
    asked = 0;
    MenuKey(shiftF10);
    EXPECT_TRUE(PumpUntil([&] { return asked > 0; }, 2500)) << "no menu was asked for";
  }
  g_signal_handler_disconnect(view, handler);
}

// The help page's context menu, however it is opened (a right click, the
// Menu key, Shift+F10), offers Select All, and Copy once text is selected, in
// the language file's words of the language in force; nothing of browsing
// (Back, Forward, Stop, Reload) in any language.
TEST_P(ContextMenuWalk, TheHelpPagesMenuOffersCopyAndSelectAllInTheLanguage) {
  SkipLeakCheckAtExit();  // the calculator's help column shows a web page
  OpenCalculator();
  Click(Scene, TPeer::Calculator(*Form).calcTextBox[0]);
  GtkWidget* view = TPeer::web(*Form)->WebView();
  ASSERT_NE(view, nullptr) << "the help column shows no web page";
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(view); }, 2000));
  const auto word = [&](const char* key) {
    return TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + key, "?");
  };
  ASSERT_TRUE(walk::XClickWidget(view));
  WaitHandled();
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_has_focus(view); }, 2000));
  const auto open = [&](int way) {
    if (way == 0) {
      int x = 0, y = 0;
      GtkAllocation area;
      gtk_widget_get_allocation(view, &area);
      ASSERT_TRUE(XWidgetPoint(view, area.width / 2.0, area.height / 3.0, x, y));
      XClickAt(x, y, 3);
    } else {
      MenuKey(way == 2);
    }
    ASSERT_TRUE(PumpUntil([] { return ShownPopupMenu() != nullptr; }, 2500)) << "no menu came";
    ASSERT_TRUE(StandsStill(ShownPopupMenu()));
  };
  const auto close = [&] {
    Key(XK_Escape);
    EXPECT_TRUE(PumpUntil([] { return ShownPopupMenu() == nullptr; }, 2000)) << "it stayed";
  };
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way == 0 ? "a right click" : way == 1 ? "the Menu key" : "Shift+F10");
    open(way);
    EXPECT_EQ(ShownMenuLabels(), std::vector<std::string>{word("edit_select_all")});
    close();
  }
  // Select All taken from the menu: Copy comes with it.
  open(1);
  Key(XK_Down);
  Key(XK_Return);
  ASSERT_TRUE(PumpUntil([] { return ShownPopupMenu() == nullptr; }, 2000));
  open(2);
  EXPECT_EQ(ShownMenuLabels(),
            (std::vector<std::string>{word("edit_copy"), word("edit_select_all")}));
  close();
}

INSTANTIATE_TEST_SUITE_P(Language, ContextMenuWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
