// Chinese typed with an input method into the program's own boxes, keys
// through the X server: GTK's own method composes 中 from its code
// (Ctrl+Shift+U, 4e2d, Space). While the word is composed it shows underlined
// in the box, in the report header dialog's CHASSIS box and in the parameter
// page's name box alike; a click into FINAL DRIVE RATIO before the word is
// finished ends it in CHASSIS, so nothing of it lands in the next box.
// A method over XIM (tests/support/InputMethods.h) shows its word there from
// the first key on.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/zr_compound.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "files/frmInput.h"
#include "platform/vcl/Dialogs.h"
#include "scene/zr_brush.h"
#include "tests/support/InputMethods.h"
#include "tests/walks/page_walk.h"

namespace {

// The longest horizontal run of pixels in the box's text colour (a little
// either way) that the screen shows inside the box, its edges left out: the
// underline of a composed word is one, letters give short ones.
int LongestTextRun(TzrCustomScene* In, TzrCustomTextBox* Box) {
  const std::vector<unsigned> pixels = walk::ScreenPixels(In, Box);
  const int width = int(Box->GetWidth()), height = int(Box->GetHeight());
  if (pixels.size() != size_t(width * height)) return -1;
  const unsigned text = Box->GetFontFill()->GetSolidColor() & 0xFFFFFF;
  auto near = [text](unsigned c) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(c >> shift & 0xFF) - int(text >> shift & 0xFF)) > 0x20) return false;
    return true;
  };
  int best = 0;
  for (int row = 2; row < height - 2; ++row) {
    int run = 0;
    for (int col = 3; col < width - 3; ++col) {
      run = near(pixels[size_t(row * width + col)]) ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

// The keeping method is listed before GTK first looks for an input method.
const bool kKeepingListed = ListKeepingInputMethod();

class InputMethodWalk : public walk::TPageWalk {
 protected:
  void SetUp() override {
    TPageWalk::SetUp();
    // GTK's own input method, whatever the desktop asks for.
    UseInputMethod("gtk-im-context-simple");
  }
  ~InputMethodWalk() override { FileDialogHook = nullptr; }

  // The Unicode entry of 中 up to its code: the word "u4e2d" is composed.
  void ComposeZhong() {
    Key(XK_u, true, true);
    Type("4e2d");
  }

  // Runs Act in the car demo's report header dialog (Act closes it); false
  // when no dialog came.
  bool InHeaderDialog(const std::function<void(TfrmInput&)>& Act) {
    std::string told;
    return PrintCarDemoSheet(Folder.Path().string() + "/sheet.pdf", told, Act) != nullptr;
  }
};

// The header dialog: 中 composed in CHASSIS shows there underlined and, once
// committed, is its text; a second word half composed when FINAL DRIVE RATIO
// is clicked ends in CHASSIS, and the next key in FINAL DRIVE RATIO types
// itself.
TEST_P(InputMethodWalk, TheHeaderDialogsBoxesKeepTheirOwnWords) {
  StartWindow();
  int underline = 0, afterClick = 0;
  std::u16string chassis, final;
  ASSERT_TRUE(InHeaderDialog([&](TfrmInput& input) {
    TzrCustomScene* scene = input.ControlsScene;
    Click(scene, input.eChassis);
    ComposeZhong();
    WaitFramePainted(scene->Handle());
    underline = LongestTextRun(scene, input.eChassis);
    Key(XK_space);
    ComposeZhong();
    Click(scene, input.eFinal->GetTextBox());
    WaitFramePainted(scene->Handle());
    afterClick = LongestTextRun(scene, input.eChassis);
    Key(XK_space);
    chassis = input.eChassis->GetText();
    final = input.eFinal->GetText();
    Click(scene, input.btnCancel);
  })) << "no header dialog";
  EXPECT_GT(underline, 20) << "the composed word shows no underline";
  EXPECT_LT(afterClick, 20) << "the word still shows in CHASSIS";
  EXPECT_EQ(chassis, u"中");
  EXPECT_EQ(final, u" ");
}

// A method over XIM (the keeping method) composes into the header dialog
// from the first key after it opened and from the first key after CHASSIS is
// clicked: the word shows underlined at once, and no key lands as plain text.
TEST_P(InputMethodWalk, TheHeaderDialogShowsTheWordFromItsFirstKey) {
  ASSERT_TRUE(kKeepingListed) << "no module file lists the keeping input method";
  UseInputMethod("keeping");
  StartWindow();
  int opened = -1, clicked = 0;
  std::u16string before, first, chassis;
  ASSERT_TRUE(InHeaderDialog([&](TfrmInput& input) {
    TzrCustomScene* scene = input.ControlsScene;
    auto* box = dynamic_cast<TzrCustomTextBox*>(scene->GetFocused());
    if (!box) {
      Click(scene, input.btnCancel);
      return;
    }
    before = box->GetText();
    Type("m");
    WaitFramePainted(scene->Handle());
    opened = LongestTextRun(scene, box);
    Key(XK_Escape);
    first = box->GetText();
    Click(scene, input.eChassis);
    Type("m");
    WaitFramePainted(scene->Handle());
    clicked = LongestTextRun(scene, input.eChassis);
    Key(XK_Escape);
    chassis = input.eChassis->GetText();
    Click(scene, input.btnCancel);
  })) << "no header dialog";
  EXPECT_GT(opened, -1) << "no box holds the keys when the dialog opens";
  EXPECT_GE(opened, 6) << "the first key after the dialog opened shows no word";
  EXPECT_GE(clicked, 6) << "the first key in CHASSIS shows no word";
  EXPECT_EQ(first, before) << "a key landed as plain text";
  EXPECT_EQ(chassis, u"");
}

// The name box beside Mode on the Ardent demo's governor page shows the word
// while it is composed and takes 中 when it is committed.
TEST_P(InputMethodWalk, TheNameBoxShowsTheComposedWord) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(PickDemo("Ardent_V4 DEMO-ARD80_V2"));
  auto* governor = Find<TzrListBoxItem>("ListBoxItem2");
  ASSERT_NE(governor, nullptr);
  Click(Scene, governor);
  auto* name = Find<TzrTextBox>("eName");
  ASSERT_NE(name, nullptr);
  Click(Scene, name);
  ComposeZhong();
  WaitFramePainted(Scene->Handle());
  EXPECT_GT(LongestTextRun(Scene, name), 20) << "the composed word shows no underline";
  Key(XK_space);
  WaitFramePainted(Scene->Handle());
  EXPECT_EQ(name->GetText(), u"中");
  EXPECT_LT(LongestTextRun(Scene, name), 20) << "the underline stayed";
}

INSTANTIATE_TEST_SUITE_P(Language, InputMethodWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
