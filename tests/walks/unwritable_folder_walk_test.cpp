// Saving where the system does not let the program write, as a user meets
// it: menu picks and the header dialog's buttons clicked through the X
// server, folders without write permission or on a full disk for real, and
// what the program says read from its message boxes, in the language of the
// walk and from the shipped language file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <list>
#include <memory>
#include <sstream>

#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "app/frmInput.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WriteFaults.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

class UnwritableFolderWalk : public walk::TWalk {
 protected:
  UnwritableFolderWalk() {
    MessageBoxHook = [this](const TMessageBoxRequest& request) {
      Boxes.push_back(request.Text);
      Titles.push_back(request.Caption);
      return 1;
    };
  }
  ~UnwritableFolderWalk() override {
    FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
  }

  // The shipped text of a message key in the language of the walk.
  std::string Shipped(const std::string& Key) const {
    return TPeer::LangIni(*Form)->ReadString("common", Lang() + Key, "?");
  }
  // The car demo, whose sheet has a header, on its first page.
  void StartCarDemo() {
    StartWindow();
    TMenuItem* demo = DemoItem("CAR_ESC DEMO-VL450SD");
    ASSERT_NE(demo, nullptr);
    PickMenu(demo);
  }
  // Picks the menu item with the save dialog answered by File.
  void SaveWith(TMenuItem* Item, const fs::path& File) {
    FileDialogHook = [File](TFileDialog& dialog) {
      dialog.SetFileName(File.string());
      return true;
    };
    PickMenu(Item);
  }
  // Prints to File, answering the header dialog by clicks: another track
  // first when OtherTrack is set, then OK. False when no dialog came.
  bool Print(const fs::path& File, bool OtherTrack) {
    auto dialog = [this] { return dynamic_cast<TfrmInput*>(Form->FindComponent("frmInput")); };
    auto done = WhenShown(
        [dialog]() -> TzrCustomScene* { return dialog() ? dialog()->ControlsScene : nullptr; },
        [&, dialog] {
          TfrmInput& input = *dialog();
          if (OtherTrack) Click(input.ControlsScene, input.RadioButtons[1]);
          Click(input.ControlsScene, input.btnOk);
        });
    // A written sheet is told in the information box, which stays armed
    // past this call: the box comes once the sheet is written.
    Told.emplace_back();
    Answers.push_back(AnswerInfoBox(Told.back()));
    SaveWith(TPeer::Print1(*Form), File);
    PumpMessagesUntil([&] { return *done; }, 15000);
    return *done;
  }

  std::vector<std::string> Boxes;
  std::vector<std::string> Titles;  // of the message boxes
  std::list<std::string> Told;
  std::vector<std::shared_ptr<bool>> Answers;
};

// A program folder the user may not write to: sheets whose header choices
// are left as they were say nothing; a changed choice, which the language
// file cannot keep, is told once, with the reason.
TEST_P(UnwritableFolderWalk, APrintSaysNothingUntilAHeaderChoiceChanges) {
  StartCarDemo();
  const fs::path lang = Folder.Path() / "lang.ini", sheets = Folder.Path() / "sheets";
  fs::create_directory(sheets);
  const std::string langBefore = ReadFileBytes(lang);
  TFolderWriteFault fault(Folder.Path().string(), TWriteFault::NoPermission);
  ASSERT_TRUE(fault.Made()) << fault.Why();
  for (const char* name : {"a.pdf", "b.pdf"}) {
    ASSERT_TRUE(Print(sheets / name, false)) << "no header dialog";
    EXPECT_TRUE(fs::exists(sheets / name)) << name;
  }
  EXPECT_TRUE(Boxes.empty()) << Boxes.front();
  ASSERT_TRUE(Print(sheets / "c.pdf", true)) << "no header dialog";
  EXPECT_TRUE(fs::exists(sheets / "c.pdf"));
  EXPECT_EQ(Boxes, std::vector<std::string>{Shipped("header_save_fail") + "\n" + lang.string() +
                                            "\n" + Shipped("write_no_permission")});
  // Titled as the failure it tells, not as information.
  EXPECT_EQ(Titles, std::vector<std::string>{Shipped("SaveFailTitle")});
  ASSERT_TRUE(Print(sheets / "d.pdf", false)) << "no header dialog";
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(ReadFileBytes(lang), langBefore);
}

// The export to a folder without write permission and the sheet to a full
// disk: each is told with the file and the reason; no file is left.
TEST_P(UnwritableFolderWalk, ASaveThatFailsSaysWhy) {
  StartCarDemo();
  const fs::path closed = Folder.Path() / "closed", full = Folder.Path() / "full";
  fs::create_directory(closed);
  fs::create_directory(full);
  {
    TFolderWriteFault fault(closed.string(), TWriteFault::NoPermission);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    SaveWith(TPeer::Export1(*Form), closed / "settings.txt");
    PumpMessagesUntil([&] { return !Boxes.empty(); }, 5000);
    EXPECT_EQ(Boxes, std::vector<std::string>{Shipped("file_save_fail") + "\n" +
                                              (closed / "settings.txt").string() + "\n" +
                                              Shipped("write_no_permission")});
  }
  Boxes.clear();
  EXPECT_EQ(Titles, std::vector<std::string>{Shipped("SaveFailTitle")});
  Titles.clear();
  {
    TFolderWriteFault fault(full.string(), TWriteFault::NoSpace);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    ASSERT_TRUE(Print(full / "sheet.pdf", false)) << "no header dialog";
    PumpMessagesUntil([&] { return !Boxes.empty(); }, 5000);
    EXPECT_EQ(Boxes, std::vector<std::string>{Shipped("file_save_fail") + "\n" +
                                              (full / "sheet.pdf").string() + "\n" +
                                              Shipped("write_no_space")});
    EXPECT_EQ(Titles, std::vector<std::string>{Shipped("SaveFailTitle")});
  }
  EXPECT_TRUE(fs::is_empty(closed));
  EXPECT_TRUE(fs::is_empty(full));
}

// A shared folder with the sticky bit where the files are another user's:
// the folder takes a new file, but neither the language file nor an export
// over another user's file can be replaced; each is told with the file and
// the true reason, not a permission the folder lacks, and both files stay.
TEST_P(UnwritableFolderWalk, AnotherUsersFileInASharedFolderIsToldWithItsReason) {
  const fs::path lang = Folder.Path() / "lang.ini", theirs = Folder.Path() / "settings.txt";
  WriteFileBytes(theirs, "their settings");
  const std::string langBefore = ReadFileBytes(lang);
  TFolderWriteFault fault(Folder.Path().string(), TWriteFault::OtherOwner);
  ASSERT_TRUE(fault.Made()) << fault.Why();
  StartCarDemo();
  ASSERT_TRUE(Print(Folder.Path() / "sheet.pdf", true)) << "no header dialog";
  EXPECT_TRUE(fs::exists(Folder.Path() / "sheet.pdf")) << "the folder took no new file";
  SaveWith(TPeer::Export1(*Form), theirs);
  PumpMessagesUntil([&] { return Boxes.size() == 2; }, 5000);
  const std::string reason = Shipped("write_other_owner");
  EXPECT_EQ(Boxes, (std::vector<std::string>{
                       Shipped("header_save_fail") + "\n" + lang.string() + "\n" + reason,
                       Shipped("file_save_fail") + "\n" + theirs.string() + "\n" + reason}));
  EXPECT_EQ(Titles, std::vector<std::string>(2, Shipped("SaveFailTitle")));
  EXPECT_EQ(ReadFileBytes(lang), langBefore);
  EXPECT_EQ(ReadFileBytes(theirs), "their settings");
}

// Saves whose path leads to no file: the export to a link to a pipe, the
// sheet to a folder and, as root, the export to a device node (a copy of
// /dev/null's). The link is told before anything is written, with where it
// leads; the others are refused with the path and what it leads to; the
// pipe, the link, the folder and the node stay as they were.
TEST_P(UnwritableFolderWalk, ASaveToAPathThatLeadsToNoFileIsRefused) {
  StartCarDemo();
  const fs::path scratch = Folder.Path() / "scratch";
  fs::create_directory(scratch);
  ASSERT_TRUE(MakeFifo((scratch / "pipe").string()));
  fs::create_symlink("pipe", scratch / "settings.txt");
  fs::create_directory(scratch / "sheet.pdf");
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_TRUE(MakeNullDeviceCopy((scratch / "device.txt").string()));
  }
  const auto kinds = [&] {
    std::vector<std::string> kinds;
    for (const char* name : {"pipe", "settings.txt", "sheet.pdf", "device.txt"}) {
      struct stat info {};
      kinds.push_back(::lstat((scratch / name).c_str(), &info) == 0
                          ? std::to_string(info.st_mode & S_IFMT) + "/" +
                                std::to_string(info.st_ino)
                          : "none");
    }
    return kinds;
  };
  const auto before = kinds();

  SaveWith(TPeer::Export1(*Form), scratch / "settings.txt");
  PumpMessagesUntil([&] { return !Boxes.empty(); }, 5000);
  ASSERT_TRUE(Print(scratch / "sheet.pdf", false)) << "no header dialog";
  PumpMessagesUntil([&] { return Boxes.size() >= 2; }, 5000);
  // The link at the export's name is told before anything is written, and
  // the box's answer here is no Replace.
  std::vector<std::string> expected = {
      Shipped("chosen_link") + "\n" + Shipped("write_target_link") + " " +
          (scratch / "pipe").string() + "\n" + Shipped("appeared_link_replace") + "\n" +
          (scratch / "settings.txt").string() + "\n" + Shipped("save_appeared_ask"),
      Shipped("file_save_fail") + "\n" + (scratch / "sheet.pdf").string() + "\n" +
          Shipped("write_target_folder")};
  if (root) {
    SaveWith(TPeer::Export1(*Form), scratch / "device.txt");
    PumpMessagesUntil([&] { return Boxes.size() >= 3; }, 5000);
    expected.push_back(Shipped("file_save_fail") + "\n" + (scratch / "device.txt").string() + "\n" +
                       Shipped("write_target_device"));
  }
  EXPECT_EQ(Boxes, expected);
  std::vector<std::string> titles(expected.size(), Shipped("SaveFailTitle"));
  titles[0] = Shipped("WarningTitle");
  EXPECT_EQ(Titles, titles);
  EXPECT_EQ(kinds(), before);
  EXPECT_TRUE(fs::is_empty(scratch / "sheet.pdf"));
  if (!root) std::cout << "[ NOTE ] not root: no device node was made\n";
}

INSTANTIATE_TEST_SUITE_P(Language, UnwritableFolderWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
