// Text pasted through the X clipboard with the keys a user presses: a
// one-line box takes it as typing could enter it, and what it holds stays on
// its line in the files the program writes.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/zr_combo_box.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FileBytes.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

class PastedTextWalk : public walk::TWalk {
 protected:
  ~PastedTextWalk() override { FileDialogHook = nullptr; }

  // Picks the menu item with the file dialog answered by File and closes
  // the information box that tells the result.
  void WithFile(TMenuItem* Item, const fs::path& File) {
    FileDialogHook = [File](TFileDialog& dialog) {
      dialog.SetFileName(File.string());
      return true;
    };
    std::string told;
    const auto answered = AnswerInfoBox(told);
    PickMenu(Item);
    ASSERT_TRUE(road::RunUntil([&] { return *answered; }, 15000)) << "no message shown";
    FileDialogHook = nullptr;
  }

  // Puts Text on the clipboard and pastes it with Shift+Insert.
  void Paste(const std::u16string& Text) {
    Clipboard()->SetAsText(Text);
    Key(XK_Insert, true);
  }

  TClipboardLock ClipboardLock;
};

// The name box beside Mode on the Ardent demo's governor page: lines pasted
// into it leave it as it was; a name copied with its line end is taken
// without it. The export holds the name on its line and the import sets no
// other item from it.
TEST_P(PastedTextWalk, TheNameBoxTakesNoLineBreak) {
  StartWindow();
  TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  auto* name = Find<TzrTextBox>("eName");
  auto* protection = Find<TzrComboBox>("cbItem4");  // Temperature Protection
  ASSERT_TRUE(name && protection);
  ASSERT_EQ(protection->GetItemIndex(), 0);  // Off
  Click(Scene, name);
  const std::u16string before = name->GetText();
  Paste(u"abc\n5=2\ndef");
  EXPECT_EQ(name->GetText(), before);
  Paste(u"Heli 1\r\n");
  EXPECT_EQ(name->GetText(), u"Heli 1");

  const fs::path file = Folder.Path() / "heli.txt";
  ASSERT_NO_FATAL_FAILURE(WithFile(Form->Export1, file));
  const std::string text = ReadFileBytes(file);
  EXPECT_NE(text.find("\r\nname=Heli 1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n5=1\r\n"), std::string::npos) << text;
  name->SetText(u"other");
  ASSERT_NO_FATAL_FAILURE(WithFile(Form->Import1, file));
  EXPECT_EQ(name->GetText(), u"Heli 1");
  EXPECT_EQ(protection->GetItemIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Language, PastedTextWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
