// Text pasted through the X clipboard with the keys a user presses: a
// one-line box takes it as typing could enter it, and what it holds stays on
// its line in the files the program writes.

#include <X11/keysym.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/frmSpeed.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_combo_box.h"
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
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/XInput.h"
#include "tests/walks/page_walk.h"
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
    ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000)) << "no message shown";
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
  auto* governor = Find<TzrListBoxItem>("ListBoxItem2");
  ASSERT_NE(governor, nullptr);
  Click(Scene, governor);
  ASSERT_TRUE(TPeer::tabLayout(*Form)[1]->GetVisible()) << "the governor group is not shown";
  Click(Scene, name);
  const std::u16string before = name->GetText();
  Paste(u"abc\n5=2\ndef");
  EXPECT_EQ(name->GetText(), before);
  Paste(u"Heli 1\r\n");

  EXPECT_EQ(name->GetText(), u"Heli 1");

  const fs::path file = Folder.Path() / "heli.txt";
  ASSERT_NO_FATAL_FAILURE(WithFile(TPeer::Export1(*Form), file));
  const std::string text = ReadFileBytes(file);
  EXPECT_NE(text.find("\r\nname=Heli 1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n5=1\r\n"), std::string::npos) << text;
  name->SetText(u"other");
  ASSERT_NO_FATAL_FAILURE(WithFile(TPeer::Import1(*Form), file));
  EXPECT_EQ(name->GetText(), u"Heli 1");
  EXPECT_EQ(protection->GetItemIndex(), 0);
}

// The report header dialog: lines pasted into the EVENT box leave it as it
// was; ten thousand characters pasted into the note show at once, their end
// in view with the caret after it, and OK writes the sheet.
TEST_P(PastedTextWalk, TheHeaderTakesALongNote) {
  StartWindow();
  std::u16string note;
  for (int i = 0; i < 10000; ++i) note += char16_t(i % 10 == 9 ? u' ' : u'a' + i % 26);
  std::u16string event;
  TCaretPosition caret;
  std::set<unsigned> shades;
  const fs::path sheet = Folder.Path() / "sheet.pdf";
  std::string told;
  const auto answered = PrintCarDemoSheet(sheet.string(), told, [&](TfrmInput& input) {
    Click(input.ControlsScene, input.eEvent->GetTextBox());
    Type("Cup");
    Paste(u"abc\n5=2\ndef");
    event = input.eEvent->GetText();
    TzrMemo* memo = input.eNote->GetMemo();
    Click(input.ControlsScene, memo);
    Paste(note);
    WaitFramePainted(input.ControlsScene->Handle());
    caret = memo->GetCaretPosition();
    for (unsigned pixel : walk::ScreenPixels(input.ControlsScene, memo)) shades.insert(pixel);
    Click(input.ControlsScene, input.btnOk);
  });
  ASSERT_NE(answered, nullptr) << "no header dialog";
  EXPECT_EQ(event, u"Cup");
  EXPECT_EQ(caret, (TCaretPosition{0, 10000}));
  EXPECT_GT(shades.size(), 8u) << "the note draws no text";
  ASSERT_TRUE(PumpMessagesUntil([&] { return ReadFileBytes(sheet).rfind("%PDF", 0) == 0; }, 15000))
      << "no sheet written";
  EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000)) << "the sheet was not told";
  EXPECT_NE(told.find(sheet.string()), std::string::npos) << told;
}

// The calculator's input box and the RPM window's ratio field take a paste
// through the keys as their typing takes the text: a number copied with its
// line end is the number, lines leave them as they were.
TEST_P(PastedTextWalk, CalculatorAndRatioFieldsTakeAPaste) {
  OpenCalculator();
  TzrCustomTextBox* rotor = TPeer::Calculator(*Form).calcTextBox[0];
  Click(Scene, rotor);  // selects its text
  Paste(u"2400\r\n");
  EXPECT_EQ(rotor->GetText(), u"2400");
  Paste(u"12\n34");
  EXPECT_EQ(rotor->GetText(), u"2400");

  TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
  ASSERT_TRUE(TPeer::tabLayout(*Form)[10]->GetVisible()) << "the governor page is not shown";
  TfrmSpeed* window = OpenSpeedWindowBeside();
  ASSERT_NE(window, nullptr);
  ClickSpinEdit(window->editRadio);
  Key(XK_End);
  Key(XK_Home, true);
  Paste(u"3.5\r\n");
  EXPECT_EQ(window->PropRpmMax(), int(512000 / 3.5));
  Key(XK_End);
  Key(XK_Home, true);
  Paste(u"4\n5");
  EXPECT_EQ(window->PropRpmMax(), int(512000 / 3.5));
}

// Ctrl+C pressed while the program is busy, and another program takes the
// clipboard before the key is handled: the copy is refused (the key is older
// than the other program's hold) and told in a box once the key's handler has
// returned; the window goes on answering, and a copy made then is taken.
TEST_P(PastedTextWalk, ACopyTheClipboardRefusesIsToldAndTheWindowGoesOn) {
  OpenCalculator();
  TzrCustomTextBox* rotor = TPeer::Calculator(*Form).calcTextBox[0];
  Click(Scene, rotor);  // selects its text
  WaitKeyboard();
  XKey(XK_c, false, true);  // waits in the X queue: no message runs meanwhile
  g_usleep(50000);          // the other program's hold comes later
  ASSERT_EQ(std::system("printf taken | xclip -selection clipboard -loops 1 -i"), 0);
  // The failure box is the desktop's message box: its request is read.
  std::vector<TMessageBoxRequest> told;
  MessageBoxHook = [&told](const TMessageBoxRequest& request) {
    told.push_back(request);
    return 1;
  };
  WaitHandled();
  const bool shown = PumpMessagesUntil([&] { return !told.empty(); }, 15000);
  MessageBoxHook = nullptr;
  ASSERT_TRUE(shown) << "no box told the refusal";
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].Caption,
            TPeer::LangIni(*Form)->ReadString(
                "common", std::string(Chinese() ? "chs" : "eng") + "ErrorTitle", "?"));
  EXPECT_FALSE(told[0].Text.empty());
  EXPECT_EQ(Clipboard()->GetAsText(), u"taken");  // the other program's text stands (and it ends)
  Key(XK_c, false, true);
  EXPECT_EQ(Clipboard()->GetAsText(), rotor->GetSelText());
}

INSTANTIATE_TEST_SUITE_P(Language, PastedTextWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
