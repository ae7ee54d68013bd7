// The tab strip worked by the keyboard on a scene window, keys sent as GDK
// events: Tab stops at the selected tab only, the arrows, Home and End step
// along the strip, Ctrl+Tab and Ctrl+Page Up/Down turn the pages round from
// inside a page, and the tab turned to takes the focus. Needs a display.

#include <gdk/gdkkeysyms.h>

#include <string>
#include <vector>

#include "controls/zr_tab_control.h"
#include "tests/controls/routed_scene_fixture.h"

namespace {

class TabKeysTest : public RoutedSceneTest {
 protected:
  void SetUp() override {
    OpenScene(400, 300);
    Before = Focusable(new TzrVisualObject(&Form), SceneRoot);
    Tabs = new TzrTabControl(&Form);
    Tabs->SetBounds(10, 40, 300, 200);
    Tabs->SetParent(SceneRoot);
    for (const char* name : {"one", "two", "three"}) {
      // Each tab and then its page, as the forms list them.
      auto* tab = new TzrTabItem(&Form);
      tab->SetName(name);
      tab->SetParent(Tabs);
      auto* page = new TzrVisualObject(&Form);
      page->SetParent(Tabs);
      tab->SetLayout(page);
      Items.push_back(tab);
      Fields.push_back(Focusable(new TzrVisualObject(&Form), page));
    }
    Tabs->SetItemIndex(0);
    After = Focusable(new TzrVisualObject(&Form), SceneRoot);
  }

  static TzrVisualObject* Focusable(TzrVisualObject* Node, TzrVisualObject* Parent) {
    Node->SetBounds(0, 0, 20, 20);
    Node->SetCanFocused(true);
    Node->SetParent(Parent);
    return Node;
  }

  // The names of the nodes Tab stops at, from Before once round.
  std::vector<std::string> TabStops() {
    Before->SetFocus();
    std::vector<std::string> stops;
    for (int i = 0; i < 6; ++i) {
      Input->Type(GDK_KEY_Tab);
      TzrVisualObject* focused = View->GetFocused();
      stops.push_back(focused == After             ? "after"
                      : focused == Before          ? "before"
                      : focused == nullptr         ? "-"
                      : focused->GetName().empty() ? "field"
                                                   : focused->GetName());
      if (focused == Before) break;
    }
    return stops;
  }

  TzrTabControl* Tabs = nullptr;
  TzrVisualObject *Before = nullptr, *After = nullptr;
  std::vector<TzrTabItem*> Items;
  std::vector<TzrVisualObject*> Fields;
};

TEST_F(TabKeysTest, TabStopsAtTheSelectedTabAndThenItsPage) {
  EXPECT_EQ(TabStops(), (std::vector<std::string>{"one", "field", "after", "before"}));
  Tabs->SetItemIndex(2);
  EXPECT_EQ(TabStops(), (std::vector<std::string>{"three", "field", "after", "before"}));
}

TEST_F(TabKeysTest, KeysOnTheFocusedTabStepAlongTheStrip) {
  struct Case {
    const char* Name;
    int From;
    unsigned Key;
    int To;
  };
  const Case cases[] = {
      {"Right", 0, GDK_KEY_Right, 1},
      {"Down", 1, GDK_KEY_Down, 2},
      {"Right at the end", 2, GDK_KEY_Right, 2},
      {"Left", 2, GDK_KEY_Left, 1},
      {"Up", 1, GDK_KEY_Up, 0},
      {"Left at the start", 0, GDK_KEY_Left, 0},
      {"End", 0, GDK_KEY_End, 2},
      {"Home", 2, GDK_KEY_Home, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Tabs->SetItemIndex(c.From);
    Items[size_t(c.From)]->SetFocus();
    Input->Type(c.Key);
    EXPECT_EQ(Tabs->GetItemIndex(), c.To);
    EXPECT_EQ(View->GetFocused(), Items[size_t(c.To)]) << "the tab turned to has the focus";
    EXPECT_TRUE(Items[size_t(c.To)]->GetLayout()->GetVisible());
  }
}

TEST_F(TabKeysTest, CtrlKeysTurnThePagesRoundFromInsideAPage) {
  struct Case {
    const char* Name;
    int From;
    unsigned Key, State;
    int To;
  };
  const Case cases[] = {
      {"Ctrl+Tab", 0, GDK_KEY_Tab, GDK_CONTROL_MASK, 1},
      {"Ctrl+Tab round", 2, GDK_KEY_Tab, GDK_CONTROL_MASK, 0},
      {"Ctrl+Shift+Tab", 0, GDK_KEY_ISO_Left_Tab, GDK_CONTROL_MASK | GDK_SHIFT_MASK, 2},
      {"Ctrl+Page Down", 1, GDK_KEY_Page_Down, GDK_CONTROL_MASK, 2},
      {"Ctrl+Page Up", 1, GDK_KEY_Page_Up, GDK_CONTROL_MASK, 0},
      {"Ctrl+Page Up round", 0, GDK_KEY_Page_Up, GDK_CONTROL_MASK, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Tabs->SetItemIndex(c.From);
    Fields[size_t(c.From)]->SetFocus();
    Input->Type(c.Key, c.State);
    EXPECT_EQ(Tabs->GetItemIndex(), c.To);
    EXPECT_EQ(View->GetFocused(), Items[size_t(c.To)]);
  }
  // Outside the tab control Ctrl+Tab walks on as Tab does; the pages stay.
  Tabs->SetItemIndex(0);
  After->SetFocus();
  Input->Type(GDK_KEY_Tab, GDK_CONTROL_MASK);
  EXPECT_EQ(Tabs->GetItemIndex(), 0);
  EXPECT_EQ(View->GetFocused(), Before);
}

}  // namespace
