// The primary selection, as every X program keeps it: text a user selects
// in a box of the program (dragged with the mouse, double-clicked, or with
// Shift and the caret keys) is what a middle click pastes elsewhere, and a
// middle click into a box pastes what was selected last, there where it
// clicks. Read from outside: the X selection (read back through GTK as any
// client reads it) and the boxes the input went to.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "controls/zr_buttons.h"
#include "controls/zr_compound.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_text_box.h"
#include "app/frmInput.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

std::string Primary() { return UTF16ToUTF8(PrimarySelection()->GetAsText()); }

class PrimarySelectionWalk : public walk::TWalk {
 protected:
  ~PrimarySelectionWalk() override { FileDialogHook = nullptr; }

  // A drag through X across the object from Left to Right (its own
  // coordinates) at the height Y.
  void Drag(TzrCustomScene* In, TzrVisualObject* Object, float Left, float Right, float Y) {
    const TzrPoint from = Object->LocalToAbsolute({Left, Y});
    const TzrPoint to = Object->LocalToAbsolute({Right, Y});
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(XWidgetPoint(In->Handle(), from.X, from.Y, fromX, fromY));
    ASSERT_TRUE(XWidgetPoint(In->Handle(), to.X, to.Y, toX, toY));
    XDrag(fromX, fromY, toX, toY);
    WaitHandled();
  }

  // Two clicks through X at the object's centre, within the time of a double
  // click (which the walks otherwise turn off). The second goes once the
  // program has the first, as a hand's second click follows the first: sent
  // while the window manager still held the pointer for the first press, the
  // X server delivered it nowhere now and then.
  void DoubleClick(TzrCustomScene* In, TzrVisualObject* Object) {
    const TzrPoint at = Object->LocalToAbsolute({Object->GetWidth() / 2, Object->GetHeight() / 2});
    int x = 0, y = 0;
    ASSERT_TRUE(XWidgetPoint(In->Handle(), at.X, at.Y, x, y));
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-double-click-time", 10000, nullptr);
    XClickAt(x, y);
    WaitHandled();
    XClickAt(x, y);
    WaitHandled();
    g_object_set(settings, "gtk-double-click-time", 0, nullptr);
  }

  TClipboardLock ClipboardLock;
};

// The name box of the Ardent demo's first page: a click into it (which
// selects its text) leaves the primary selection to whoever had it; a middle
// click pastes it at the end of the name; the name selected by keys, by a
// double click or by a drag is the primary selection then.
TEST_P(PrimarySelectionWalk, TheNameBoxTakesAndGivesThePrimarySelection) {
  StartWindow();
  TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  auto* name = Find<TzrTextBox>("eName");
  ASSERT_NE(name, nullptr);
  Click(Scene, Find<TzrVisualObject>("ListBoxItem2"));
  ASSERT_TRUE(name->GetVisible());

  PrimarySelection()->SetAsText(u" Rotor");
  Click(Scene, name);
  EXPECT_EQ(Primary(), " Rotor") << "focusing the box took the primary selection";
  Type("Heli");
  ASSERT_EQ(name->GetText(), u"Heli");
  Click(Scene, name, 2);
  EXPECT_EQ(name->GetText(), u"Heli Rotor") << "the middle click pasted nothing";

  Key(XK_Home, true);
  EXPECT_EQ(Primary(), "Heli Rotor") << "Shift+Home";
  Key(XK_End);
  PrimarySelection()->SetAsText(u"other");
  ASSERT_NO_FATAL_FAILURE(DoubleClick(Scene, name));
  EXPECT_EQ(Primary(), "Heli Rotor") << "the double click";
  PrimarySelection()->SetAsText(u"other");
  ASSERT_NO_FATAL_FAILURE(Drag(Scene, name, 2, name->GetWidth() - 2, name->GetHeight() / 2));
  EXPECT_EQ(Primary(), "Heli Rotor") << "the drag";
}

// The report header's note (a memo) takes a middle click where it clicks,
// line breaks and all, and gives the words it selects; the message area
// (a read-only memo) gives a line dragged over.
TEST_P(PrimarySelectionWalk, MemosTakeAndGiveThePrimarySelection) {
  StartWindow();
  std::u16string note;
  std::string selected;
  // The sheet's file is asked first; OK in the header writes it and says so.
  std::string told;
  const auto answered =
      PrintCarDemoSheet(Folder.Path() / "sheet.pdf", told, [&](TfrmInput& input) {
        TzrMemo* memo = input.eNote->GetMemo();
        Click(input.ControlsScene, memo);
        Type("abc");
        PrimarySelection()->SetAsText(u"x\ny");
        Click(input.ControlsScene, memo, 2);
        note = memo->GetText();
        PrimarySelection()->SetAsText(u"other");
        Key(XK_a, false, true);
        selected = Primary();
        Click(input.ControlsScene, input.btnOk);
      });
  ASSERT_NE(answered, nullptr) << "no header dialog";
  EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000)) << "the sheet was not told";
  EXPECT_EQ(note, u"abcx\ny") << "the middle click";
  EXPECT_EQ(selected, "abcx\ny") << "Ctrl+A";

  // A message on the area's first line, as a file saved puts its path
  // there; the area shows on the status page ("Firmware Upgrade").
  for (int entry = 1; entry <= 11 && !TPeer::MessageAreaShown(*Form); ++entry) {
    auto* item = Find<TzrListBoxItem>("ListBoxItem" + std::to_string(entry));
    if (item && item->ListBox() == TPeer::ListBox1(*Form) && item->GetVisible() &&
        item->CheckParentVisible())
      Click(Scene, item);
  }
  ASSERT_TRUE(TPeer::MessageAreaShown(*Form));
  TzrMemo* area = TPeer::MessageArea(*Form);
  ASSERT_NE(area, nullptr);
  const std::string first = "/home/user/exports/heli 1.txt";
  Form->ShowMessageText(first, TMessageKind::Area);
  PrimarySelection()->SetAsText(u"other");
  ASSERT_NO_FATAL_FAILURE(Drag(Scene, area, 4, area->GetWidth() - 24, 10));
  EXPECT_EQ(Primary(), first) << "the drag over the message area's first line";
}

INSTANTIATE_TEST_SUITE_P(Language, PrimarySelectionWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
