// The program worked with the keyboard alone, keys sent through the X
// server: the navigation list, the about box, the RPM chart window and the
// report header dialog. What the keys did is read from outside: the page
// shown, the windows open, the focus ring's pixels on the screen.

#include <X11/keysym.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/frmAbout.h"
#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_compound.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "files/frmInput.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

// Bluish pixels in the band of Width pixels just outside the control, as X
// shows it: the focus ring's glow (the windows' backgrounds are grey or
// white, and no blue stands beside these buttons otherwise).
int RingPixels(TzrCustomScene* Scene, TzrVisualObject* Control, int Width = 5) {
  const TzrRect r = Control->GetAbsoluteRect();
  int left = 0, top = 0;
  if (!XWidgetPoint(Scene->Handle(), r.Left - Width, r.Top - Width, left, top)) return -1;
  const int w = int(r.Right - r.Left) + 2 * Width, h = int(r.Bottom - r.Top) + 2 * Width;
  GdkPixbuf* shot = ScreenPixels(left, top, w, h);
  if (!shot) return -1;
  const guchar* px = gdk_pixbuf_get_pixels(shot);
  const int stride = gdk_pixbuf_get_rowstride(shot), n = gdk_pixbuf_get_n_channels(shot);
  int count = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const bool inside = row >= Width && row < h - Width && col >= Width && col < w - Width;
      const guchar* p = px + row * stride + col * n;
      if (!inside && p[2] > p[0] + 25) ++count;
    }
  g_object_unref(shot);
  return count;
}

class KeyboardWalk : public walk::TWalk {
 protected:
  void OpenArdentDemo() {
    StartWindow();
    TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
    ASSERT_NE(demo, nullptr);
    PickMenu(demo);
  }

  // The page of the navigation list's current entry and the page shown.
  int ShownPage() const {
    for (int k = 0; k < 13; ++k)
      if (Form->tabLayout[k] && Form->tabLayout[k]->GetVisible()) return k + 1;
    return 0;
  }
  int PageOfHighlight() const {
    TzrListBoxItem* item = Form->ListBox1->GetSelected();
    return item ? Form->PageOfTag(item->GetTag()) : -1;
  }

  TfrmSpeed* SpeedWindow() const {
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (auto* window = dynamic_cast<TfrmSpeed*>(Form->Component(i))) return window;
    return nullptr;
  }
};

// Down moves the highlight; Enter and then Space open the page it stands on,
// so that the highlight and the page shown agree again.
TEST_P(KeyboardWalk, EnterAndSpaceOpenTheHighlightedPage) {
  OpenArdentDemo();
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem1"));
  ASSERT_TRUE(Form->ListBox1->GetIsFocused()) << "the list did not take the keyboard";
  ASSERT_GE(Form->ListBox1->GetCount(), 3);
  const int first = ShownPage();
  ASSERT_EQ(first, PageOfHighlight());
  for (unsigned long key : {XK_Return, XK_space}) {
    const int before = ShownPage();
    Key(XK_Down);
    ASSERT_NE(PageOfHighlight(), before);
    EXPECT_EQ(ShownPage(), before) << "the arrow alone opened a page";
    Key(key);
    EXPECT_EQ(ShownPage(), PageOfHighlight()) << (key == XK_Return ? "Enter" : "Space");
    EXPECT_NE(ShownPage(), before);
  }
}

// Enter closes the about box.
TEST_P(KeyboardWalk, EnterClosesTheAboutBox) {
  StartWindow();
  auto box = [this] { return dynamic_cast<TfrmAbout*>(Form->FindComponent("frmAbout")); };
  bool closed = false;
  auto done = WhenShown([box]() -> TzrCustomScene* { return box() ? box()->ControlsScene : nullptr; },
                        [&, box] {
                          WaitActive(box()->Handle());
                          Key(XK_Return);
                          // The box's loop ends once this step returns.
                          closed = box()->GetModalResult() != mrNone;
                          if (!closed) Click(box()->ControlsScene, box()->Button2);
                        });
  PickMenu(Find<TMenuItem>("About1"));
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no about box";
  EXPECT_TRUE(closed) << "the about box stayed open on Enter";
}

// The chart window as a keyboard user meets it: Tab walks through the Exit
// button and both fields, the button shows a focus ring while it has the
// keyboard and none once a field has it, and Esc closes the window.
TEST_P(KeyboardWalk, TheRpmWindowIsWorkedByKeys) {
  OpenArdentDemo();
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
  ASSERT_TRUE(Form->tabLayout[10]->GetVisible()) << "the governor page is not shown";
  std::vector<std::string> reached;
  int ringOnExit = -1, ringOffExit = -1;
  bool closed = false;
  auto done = WhenShown(
      [this]() -> TzrCustomScene* {
        TfrmSpeed* window = SpeedWindow();
        return window && window->GetVisible() ? window->ControlsScene : nullptr;
      },
      [&] {
        TfrmSpeed& window = *SpeedWindow();
        WaitPlaced(window.Handle());
        for (int press = 0; press < 6; ++press) {
          Key(XK_Tab);
          WaitAnimations(window.ControlsScene);  // the ring's glow
          if (gtk_widget_has_focus(window.editRadio->Entry())) {
            reached.push_back("ratio");
            ringOffExit = RingPixels(window.ControlsScene, window.btnExit);
          } else if (gtk_widget_has_focus(window.editPloes->Entry())) {
            reached.push_back("poles");
          } else if (gtk_widget_has_focus(window.ControlsScene->Handle()) &&
                     window.ControlsScene->GetFocused() == window.btnExit) {
            reached.push_back("exit");
            ringOnExit = RingPixels(window.ControlsScene, window.btnExit);
          } else {
            reached.push_back("?");
          }
        }
        Key(XK_Escape);
        closed = window.GetModalResult() != mrNone;
        if (!closed) Click(window.ControlsScene, window.btnExit);
      });
  Click(Scene, Form->btnShow);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 20000)) << "no chart window";
  const std::string walk = ::testing::PrintToString(reached);
  for (const char* stop : {"exit", "ratio", "poles"})
    EXPECT_NE(std::find(reached.begin(), reached.end(), stop), reached.end()) << stop << walk;
  EXPECT_EQ(std::find(reached.begin(), reached.end(), "?"), reached.end()) << walk;
  EXPECT_GT(ringOnExit, 20) << "no focus ring on Exit";
  EXPECT_EQ(ringOffExit, 0) << "the ring stayed on Exit";
  EXPECT_TRUE(closed) << "Esc left the window open";
}

class HeaderDialogWalk : public KeyboardWalk {
 protected:
  ~HeaderDialogWalk() override { FileDialogHook = nullptr; }

  // Prints the car demo's sheet to a file in the temporary folder, Act
  // answering the header dialog once it is shown.
  void PrintWith(const std::function<void(TfrmInput&)>& Act) {
    StartWindow();
    TMenuItem* demo = DemoItem("CAR_ESC DEMO-VL450SD");
    ASSERT_NE(demo, nullptr);
    PickMenu(demo);
    auto dialog = [this] { return dynamic_cast<TfrmInput*>(Form->FindComponent("frmInput")); };
    auto done = WhenShown(
        [dialog]() -> TzrCustomScene* { return dialog() ? dialog()->ControlsScene : nullptr; },
        [dialog, Act] {
          WaitActive(dialog()->Handle());
          Act(*dialog());
        });
    const std::string file = Folder.Path().string() + "/sheet.pdf";
    FileDialogHook = [file](TFileDialog& d) {
      d.SetFileName(file);
      return true;
    };
    PickMenu(Form->Print1);
    ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no header dialog";
  }
};

// Enter in a one-line box confirms the dialog with what was typed.
TEST_P(HeaderDialogWalk, EnterInATextBoxConfirms) {
  bool closed = false;
  std::u16string typed;
  PrintWith([&](TfrmInput& dialog) {
    Click(dialog.ControlsScene, dialog.eDriver->GetTextBox());
    Type("Ann");
    Key(XK_Return);
    closed = dialog.GetModalResult() == mrOk;
    typed = dialog.eDriver->GetText();
    if (!closed) Click(dialog.ControlsScene, dialog.btnCancel);
  });
  EXPECT_TRUE(closed) << "Enter left the dialog open";
  EXPECT_EQ(typed, u"Ann");
}

// Ok and Cancel show a focus ring while they have the keyboard; Enter on a
// focused Cancel cancels.
TEST_P(HeaderDialogWalk, OkAndCancelShowAFocusRing) {
  int ringOk = -1, ringCancel = -1, ringOkAfter = -1;
  bool closed = false;
  PrintWith([&](TfrmInput& dialog) {
    dialog.btnOk->SetFocus();
    WaitAnimations(dialog.ControlsScene);
    ringOk = RingPixels(dialog.ControlsScene, dialog.btnOk);
    Key(XK_Tab);
    WaitAnimations(dialog.ControlsScene);
    ASSERT_EQ(dialog.ControlsScene->GetFocused(), dialog.btnCancel);
    ringCancel = RingPixels(dialog.ControlsScene, dialog.btnCancel);
    ringOkAfter = RingPixels(dialog.ControlsScene, dialog.btnOk);
    Key(XK_Return);
    closed = dialog.GetModalResult() == mrCancel;
    if (!closed) Click(dialog.ControlsScene, dialog.btnCancel);
  });
  EXPECT_GT(ringOk, 20) << "no ring on Ok";
  EXPECT_GT(ringCancel, 20) << "no ring on Cancel";
  EXPECT_EQ(ringOkAfter, 0) << "the ring stayed on Ok";
  EXPECT_TRUE(closed) << "Enter on Cancel left the dialog open";
}

INSTANTIATE_TEST_SUITE_P(Language, KeyboardWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });
INSTANTIATE_TEST_SUITE_P(Language, HeaderDialogWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
