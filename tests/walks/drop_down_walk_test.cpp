// Drop-down lists chosen with the mouse and with the keys through the X
// server, on the boat demo's pages: a list closes once an entry is chosen,
// however it was chosen, and before what the choice opens; the level list
// of the sample editor (a modal window) takes clicks and keys as well.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_popup.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/XInput.h"
#include "tests/walks/page_walk.h"

namespace {

class DropDownWalk : public walk::TPageWalk {};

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
  WhileEditorShown<TfrmGraph>([&] { return TPeer::GraphForm(*Form); },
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
  WhileEditorShown<TfrmGraph2>([&] { return TPeer::Graph2Form(*Form); },
                               [&](TfrmGraph2* editor) {
                                 TzrStringComboBox* levels = editor->scbSelect;
                                 unsigned long list = OpenList(editor->ControlsScene, levels);
                                 seen.Opened = list != 0;
                                 if (!list) return;
                                 ClickEntry(levels, 3);
                                 PumpMessagesUntil([&] { return !levels->GetPopup()->GetIsOpen(); },
                                                   5000);
                                 seen.OpenAfterClick = levels->GetPopup()->GetIsOpen();
                                 seen.MappedAfterClick = XWindowViewable(list);
                                 seen.IndexAfterClick = levels->GetItemIndex();
                                 seen.SampleAfterClick = editor->FSamples[20];

                                 list = OpenList(editor->ControlsScene, levels);
                                 if (!list) return;
                                 Key(XK_Down);
                                 Key(XK_Return);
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
