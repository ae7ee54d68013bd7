// Drop-down lists chosen with the mouse and with the keys through the X
// server, on the boat demo's pages: a list closes once an entry is chosen,
// however it was chosen, and before what the choice opens; the level list
// of the sample editor (a modal window) takes clicks and keys as well.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "pages/frmGraph.h"
#include "pages/frmGraph2.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_popup.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

class DropDownWalk : public walk::TWalk {
 protected:
  void OpenBoatDemoGroup(int Group) {
    TMenuItem* demo = nullptr;
    for (int i = 0; i < Form->Version1->Count(); ++i)
      if (Form->Version1->Items(i)->GetHint() == "BOAT_ESC DEMO-G60_HW1")
        demo = Form->Version1->Items(i);
    ASSERT_NE(demo, nullptr);
    road::PickMenu(demo);
    Settle();
    auto* entry = Find<TzrListBoxItem>("ListBoxItem" + std::to_string(Group));
    ASSERT_NE(entry, nullptr);
    Click(Scene, entry);
    ASSERT_TRUE(road::RunUntil([&] { return Form->tabLayout[Group - 1]->GetVisible(); }, 2000));
  }

  // Opens the combo's list with a click and waits until its window is on
  // the screen and drawn; answers the window's X id (0 when it did not open).
  unsigned long OpenList(TzrCustomScene* In, TzrComboBox* Combo) {
    TzrPopup* popup = Combo->GetPopup();
    Click(In, Combo);
    const bool shown = road::RunUntil(
        [&] {
          return popup->GetIsOpen() && popup->GetPopupScene() &&
                 popup->GetPopupScene()->DrawCount() > 0 &&
                 gtk_widget_get_mapped(popup->GetPopupScene()->Handle());
        },
        5000);
    if (!shown) return 0;
    Settle(100);
    return XWindowOf(popup->GetPopupForm()->Handle());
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
          road::Run(200);
          v->Body(editor);
          road::XClickObject(editor->ControlsScene, editor->btnCancel);
          road::Run(150);
          if (editor->GetModalResult() == mrNone) {
            ADD_FAILURE() << "Cancel missed";
            editor->SetModalResult(mrCancel);
          }
          return G_SOURCE_REMOVE;
        },
        &visit);
    Trigger();
    road::RunUntil([&] { return visit.Seen && !Shown(); }, 15000);
    if (!visit.Seen && visit.Turns < 500) g_source_remove(source);
    EXPECT_TRUE(visit.Seen) << "the editor did not open";
  }
};

// Throttle -> Speed Curve: the list opened by a click, "Custom" chosen with
// Down and Return. The list is gone from the screen when the curve editor
// opens over the page.
TEST_P(DropDownWalk, AListChosenByKeysClosesBeforeTheEditorOpens) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(3));
  auto* combo = Find<TzrStringComboBox>("cbItem8");
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetItemIndex(), 0);
  unsigned long list = 0;
  bool openUnderEditor = true, mappedUnderEditor = true;
  WhileEditorShown<TfrmGraph>([&] { return Form->FGraphForm; },
                              [&](TfrmGraph*) {
                                openUnderEditor = combo->GetPopup()->GetIsOpen();
                                mappedUnderEditor = XWindowViewable(list);
                              },
                              [&] {
                                list = OpenList(Scene, combo);
                                ASSERT_NE(list, 0u) << "the list did not open";
                                Key(XK_Down);
                                Key(XK_Return);
                              });
  EXPECT_FALSE(openUnderEditor);
  EXPECT_FALSE(mappedUnderEditor) << "the list's window is on the screen over the editor";
  EXPECT_EQ(combo->GetItemIndex(), 1);
  EXPECT_FALSE(combo->GetPopup()->GetIsOpen());
}

// Sound & Light -> Start-up Tune -> Custom opens the sample editor; its
// level list beside the reset button takes a click on an entry and closes,
// and the same with Down and Return.
TEST_P(DropDownWalk, TheSampleEditorsLevelListTakesClicksAndKeys) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(6));
  auto* combo = Find<TzrStringComboBox>("cbItem30");
  ASSERT_NE(combo, nullptr);
  struct TSeen {
    bool Opened = false, OpenAfterClick = true, MappedAfterClick = true;
    int IndexAfterClick = -1, SampleAfterClick = -1;
    bool OpenAfterKeys = true, MappedAfterKeys = true;
    int IndexAfterKeys = -1, SampleAfterKeys = -1;
  } seen;
  WhileEditorShown<TfrmGraph2>([&] { return Form->FGraph2Form; },
                               [&](TfrmGraph2* editor) {
                                 TzrStringComboBox* levels = editor->scbSelect;
                                 unsigned long list = OpenList(editor->ControlsScene, levels);
                                 seen.Opened = list != 0;
                                 if (!list) return;
                                 ClickEntry(levels, 3);
                                 road::RunUntil([&] { return !levels->GetPopup()->GetIsOpen(); },
                                                2000);
                                 Settle();
                                 seen.OpenAfterClick = levels->GetPopup()->GetIsOpen();
                                 seen.MappedAfterClick = XWindowViewable(list);
                                 seen.IndexAfterClick = levels->GetItemIndex();
                                 seen.SampleAfterClick = editor->FSamples[20];

                                 list = OpenList(editor->ControlsScene, levels);
                                 if (!list) return;
                                 Key(XK_Down);
                                 Key(XK_Return);
                                 Settle();
                                 seen.OpenAfterKeys = levels->GetPopup()->GetIsOpen();
                                 seen.MappedAfterKeys = XWindowViewable(list);
                                 seen.IndexAfterKeys = levels->GetItemIndex();
                                 seen.SampleAfterKeys = editor->FSamples[20];
                               },
                               [&] {
                                 ASSERT_NE(OpenList(Scene, combo), 0u);
                                 ClickEntry(combo, 1);
                               });
  ASSERT_TRUE(seen.Opened) << "the level list did not open";
  EXPECT_FALSE(seen.OpenAfterClick);
  EXPECT_FALSE(seen.MappedAfterClick);
  EXPECT_EQ(seen.IndexAfterClick, 3);
  EXPECT_EQ(seen.SampleAfterClick, 128) << "the fourth level flattens the curve at 128";
  EXPECT_FALSE(seen.OpenAfterKeys);
  EXPECT_FALSE(seen.MappedAfterKeys);
  EXPECT_EQ(seen.IndexAfterKeys, 4);
  EXPECT_EQ(seen.SampleAfterKeys, 160);
}

INSTANTIATE_TEST_SUITE_P(Language, DropDownWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
