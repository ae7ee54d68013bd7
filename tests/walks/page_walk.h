#pragma once
// Walks through the demo models' parameter pages: a demo picked from the
// Version menu, a page opened from the navigation list, drop-down lists
// opened and chosen through the X server, and a curve editor visited from
// inside its own modal loop.

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_popup.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace walk {

// The screen's pixels under a scene node as the X server shows them, one
// 0xRRGGBB value each, row by row; empty when the node is not on screen.
inline std::vector<unsigned> ScreenPixels(TzrCustomScene* In, TzrVisualObject* Node) {
  const TzrPoint at = Node->LocalToAbsolute({0, 0});
  int x = 0, y = 0;
  if (!XWidgetPoint(In->Handle(), at.X, at.Y, x, y)) return {};
  return ScreenColours(x, y, int(Node->GetWidth()), int(Node->GetHeight()));
}

class TPageWalk : public TWalk {
 protected:
  // Picks the demo model of the section from the Version menu.
  void PickDemo(const std::string& Section) {
    TMenuItem* demo = nullptr;
    for (int i = 0; i < TPeer::Version1(*Form)->Count(); ++i)
      if (TPeer::Version1(*Form)->Items(i)->GetHint() == Section)
        demo = TPeer::Version1(*Form)->Items(i);
    ASSERT_NE(demo, nullptr) << Section;
    Choose(demo);
  }

  // Opens the page of navigation entry Group with a click.
  void OpenGroup(int Group) {
    auto* entry = Find<TzrListBoxItem>("ListBoxItem" + std::to_string(Group));
    ASSERT_NE(entry, nullptr);
    Click(Scene, entry);
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return TPeer::tabLayout(*Form)[Group - 1]->GetVisible(); }, 2000));
  }

  void OpenBoatDemoGroup(int Group) {
    ASSERT_NO_FATAL_FAILURE(PickDemo("BOAT_ESC DEMO-G60_HW1"));
    ASSERT_NO_FATAL_FAILURE(OpenGroup(Group));
  }

  // Opens the combo's list with a click and waits until its window is on
  // the screen and drawn; answers the window's X id (0 when it did not open).
  unsigned long OpenList(TzrCustomScene* In, TzrComboBox* Combo) {
    Click(In, Combo);
    return ListShown(Combo->GetPopup()) ? XWindowOf(Combo->GetPopup()->GetPopupForm()->Handle())
                                        : 0;
  }

  // Waits until the popup's list is open, drawn and standing still on the
  // screen, its animations over; false when it did not open.
  static bool ListShown(TzrPopup* Popup) {
    const bool shown = PumpMessagesUntil(
        [&] {
          return Popup->GetIsOpen() && Popup->GetPopupScene() &&
                 Popup->GetPopupScene()->DrawCount() > 0 &&
                 gtk_widget_get_mapped(Popup->GetPopupScene()->Handle());
        },
        5000);
    if (!shown || !StandsStill(Popup->GetPopupScene()->Handle())) return false;
    WaitAnimations(Popup->GetPopupScene());
    return true;
  }

  // Clicks the entry in the open list of the combo.
  void ClickEntry(TzrComboBox* Combo, int Entry) {
    TzrPopup* popup = Combo->GetPopup();
    ASSERT_TRUE(popup->GetIsOpen());
    Click(popup->GetPopupScene(), Combo->GetListBox()->ItemByIndex(Entry));
  }

  // Runs Body once the window that Shown answers is on the screen and drawn,
  // from inside the window's own (modal) message loop, and then closes the
  // window with its Cancel button; Trigger is what opens the window.
  template <class TEditor>
  void WhileEditorShown(const std::function<TEditor*()>& Shown,
                        const std::function<void(TEditor*)>& Body,
                        const std::function<void()>& Trigger) {
    struct TVisit {
      std::function<TEditor*()> Shown;
      std::function<void(TEditor*)> Body;
      bool Seen = false;
      int Turns = 0;
    } visit{Shown, Body};
    const guint source = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
          auto* v = static_cast<TVisit*>(data);
          TEditor* editor = v->Shown();
          const bool shown = editor && editor->GetVisible() && editor->Handle() &&
                             gtk_widget_get_mapped(editor->Handle()) &&
                             editor->ControlsScene->DrawCount() > 0;
          if (!shown) return ++v->Turns < 500 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
          v->Seen = true;
          // The window manager gives the editor the keyboard after it is shown.
          EXPECT_TRUE(WaitActive(editor->Handle())) << "the editor did not become active";
          WaitAnimations(editor->ControlsScene);
          v->Body(editor);
          road::XClickObject(editor->ControlsScene, editor->btnCancel);
          EXPECT_TRUE(XInputHandled()) << "the program did not get the click";
          if (editor->GetModalResult() == mrNone) {
            ADD_FAILURE() << "Cancel missed";
            editor->SetModalResult(mrCancel);
          }
          return G_SOURCE_REMOVE;
        },
        &visit);
    Trigger();
    PumpMessagesUntil([&] { return visit.Seen && !Shown(); }, 15000);
    if (!visit.Seen && visit.Turns < 500) g_source_remove(source);
    EXPECT_TRUE(visit.Seen) << "the editor did not open";
  }
};

}  // namespace walk
