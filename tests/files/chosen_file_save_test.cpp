// The save of a file the person chose when something else lies at its name by
// the time of the save: the box says what lies there as it shows (a file,
// another user's file and whose, a link and where it ends, something that is
// no file), and Replace replaces that very thing, never what is put at the
// name while the box stands, and never through a link that was not there
// when the name was chosen. Read from the file system.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DialogChoice.h"
#include "files/ChosenFileSave.h"
#include "lang/LangCommon.h"
#include "lang/SaveFailures.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/vcl/Dialogs.h"
#include "tests/support/FileBytes.h"

namespace {

// The save of bytes to the file chosen in a save dialog, as the file commands
// make it: through the dialog's file choice.
bool SaveChosenFile(TFileDialog& dialog, std::string_view bytes,
                    const std::function<std::string(const std::string& key)>& text) {
  TDialogChoice choice(dialog);
  return ::SaveChosenFile(choice, bytes, text);
}

namespace fs = std::filesystem;

class ChosenSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "chosen_save_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern + "/";
  }
  void TearDown() override {
    MessageBoxHook = nullptr;
    FileDialogHook = nullptr;
    SetFlushCall(nullptr);
    fs::remove_all(FDir);
  }
  std::string Text(bool chinese, const char* key) const {
    return LangFileText(nullptr, chinese, key);
  }
  std::string FDir;
};

enum class TPut { Kept, MyFile, OtherUsersFile, LinkToMine, DanglingLink, Folder };

// Puts what at path, in place of whatever lay there.
void Put(TPut what, const std::string& path, const std::string& mine, const std::string& free) {
  if (what == TPut::Kept) return;
  fs::remove_all(path);
  switch (what) {
    case TPut::Kept:
      break;
    case TPut::MyFile:
      WriteFileBytes(path, "appeared");
      break;
    case TPut::OtherUsersFile:
      WriteFileBytes(path, "theirs");
      ASSERT_EQ(::chown(path.c_str(), 4242, 4242), 0);
      break;
    case TPut::LinkToMine:
      fs::create_symlink(mine, path);
      break;
    case TPut::DanglingLink:
      fs::create_symlink(free, path);
      break;
    case TPut::Folder:
      fs::create_directory(path);
      break;
  }
}

// The person chose a free name; something appeared there before the save.
// The box tells what it is; while it stands, something else may be put at
// the name. Replace then replaces what the box told, where it still lies;
// else the person is asked again about what lies there now (and cancels).
TEST_F(ChosenSave, ReplaceReplacesWhatTheBoxToldAndNothingElse) {
  struct TCase {
    const char* Name;
    TPut Appeared, WhileTheBoxStands;
    bool Chinese;
    bool Saved;
  };
  const TCase cases[] = {
      {"my file", TPut::MyFile, TPut::Kept, false, true},
      {"my file, made again while the box stands", TPut::MyFile, TPut::MyFile, false, false},
      {"my file, then a link while the box stands", TPut::MyFile, TPut::LinkToMine, true, false},
      {"a link to my file elsewhere", TPut::LinkToMine, TPut::Kept, false, true},
      {"a link to my file elsewhere", TPut::LinkToMine, TPut::Kept, true, true},
      {"a dangling link", TPut::DanglingLink, TPut::Kept, false, true},
      {"another user's file", TPut::OtherUsersFile, TPut::Kept, true, true},
      {"my file, then a folder while the box stands", TPut::MyFile, TPut::Folder, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.Chinese ? ", 中文" : ""));
    if (c.Appeared == TPut::OtherUsersFile && ::geteuid() != 0) continue;
    fs::remove_all(FDir + "out");
    fs::remove_all(FDir + "mine");
    fs::create_directories(FDir + "out");
    fs::create_directories(FDir + "mine");
    fs::permissions(FDir + "out", fs::perms(01777));
    const std::string path = FDir + "out/sheet.pdf", mine = FDir + "mine/private.txt",
                      free = FDir + "mine/free.txt";
    WriteFileBytes(mine, "private");
    fs::permissions(mine, fs::perms(0600));
    TSaveDialog dialog(nullptr);
    FileDialogHook = [&](TFileDialog& d) {
      d.SetFileName(path);
      return true;
    };
    ASSERT_TRUE(dialog.Execute());
    Put(c.Appeared, path, mine, free);
    std::vector<TMessageBoxRequest> asked;
    MessageBoxHook = [&](const TMessageBoxRequest& r) {
      asked.push_back(r);
      if (asked.size() > 1) return IDCANCEL;
      Put(c.WhileTheBoxStands, path, mine, free);
      return IDYES;
    };
    TDialogChoice choice(dialog);
    const bool saved = SaveChosenFile(
        choice, "new", [&](const std::string& key) { return Text(c.Chinese, key.c_str()); });
    EXPECT_EQ(saved, c.Saved);
    EXPECT_EQ(ReadFileBytes(mine), "private");
    EXPECT_FALSE(fs::exists(free));
    ASSERT_FALSE(asked.empty());
    const std::string& told = asked[0].Text;
    const auto has = [&](const std::string& part) { return told.find(part) != std::string::npos; };
    EXPECT_TRUE(has("\n" + path + "\n")) << told;
    switch (c.Appeared) {
      case TPut::LinkToMine:
        EXPECT_TRUE(has(Text(c.Chinese, "appeared_link") + "\n" +
                        Text(c.Chinese, "write_target_link") + " " + mine + "\n" +
                        Text(c.Chinese, "appeared_link_replace")))
            << told;
        break;
      case TPut::DanglingLink:
        // Two sentences, each on its own line: the path does not run into the next.
        EXPECT_TRUE(has(Text(c.Chinese, "write_target_link") + " " + free + "\n" +
                        Text(c.Chinese, "appeared_link_nothing")))
            << told;
        break;
      case TPut::OtherUsersFile:
        EXPECT_TRUE(
            has(ReplaceAllText(Text(c.Chinese, "appeared_other_user"), "%1", OwnerName(4242))))
            << told;
        break;
      default:
        EXPECT_TRUE(has(Text(c.Chinese, "write_appeared"))) << told;
    }
    if (c.Saved) {
      // The very thing told was replaced by a file of the new bytes; a link
      // is replaced itself, never written through.
      EXPECT_FALSE(fs::is_symlink(path));
      EXPECT_EQ(ReadFileBytes(path), "new");
      EXPECT_EQ(asked.size(), 1u);
      // A link lends the new file none of the rights of what it leads to.
      if (c.Appeared == TPut::LinkToMine) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0666 & ~mask));
      }
    } else if (c.WhileTheBoxStands == TPut::LinkToMine) {
      // What the box told is gone: the link put there meanwhile is told in
      // a second box, and stays.
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_NE(asked[1].Text.find(Text(c.Chinese, "appeared_link")), std::string::npos);
      EXPECT_TRUE(fs::is_symlink(path));
    } else if (c.WhileTheBoxStands == TPut::Folder) {
      // What no save can replace is told, and Replace is not offered.
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_NE(asked[1].Text.find(Text(c.Chinese, "appeared_not_file") + " " +
                                   Text(c.Chinese, "write_target_folder")),
                std::string::npos)
          << asked[1].Text;
      EXPECT_EQ(asked[1].Flags & 0x0F, MB_OKCANCEL);
      EXPECT_TRUE(fs::is_directory(path));
    } else if (c.Appeared == TPut::MyFile) {
      // A file made again while the box stood is not the one it told of.
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_EQ(ReadFileBytes(path), "appeared");
    }
  }
}

// A link put at the name of the program's own file while it is saved is
// refused and told as a link that appeared, not as a loop of links; the file
// it leads to stays as it was.
TEST_F(ChosenSave, ALinkThatAppearsDuringASaveIsToldAsOne) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese);
    fs::remove_all(FDir + "a.txt");
    WriteFileBytes(FDir + "a.txt", "old");
    WriteFileBytes(FDir + "mine.txt", "mine");
    SetFlushCall([&](int) {
      fs::remove(FDir + "a.txt");
      fs::create_symlink(FDir + "mine.txt", FDir + "a.txt");
      return 0;
    });
    try {
      WriteFileWhole(FDir + "a.txt", "new");
      ADD_FAILURE() << "saved";
    } catch (const std::exception& e) {
      EXPECT_EQ(SaveFailureReason(e, [&](const char* key) { return Text(chinese, key); }),
                Text(chinese, "write_target_link_appeared"));
    }
    SetFlushCall(nullptr);
    EXPECT_EQ(ReadFileBytes(FDir + "mine.txt"), "mine");
    EXPECT_TRUE(fs::is_symlink(FDir + "a.txt"));
  }
}

// A symbolic link at the name the person chose is no file to replace: no
// "already exists" question, nothing written through it; the box says it is
// a link and where it leads (to a file, or to nothing yet). Cancel leaves
// all as it was; Replace puts the new file in place of the link itself.
TEST_F(ChosenSave, ALinkAtTheChosenNameIsToldBeforeAnythingIsWritten) {
  struct TCase {
    const char* Name;
    bool LeadsToAFile;
  } cases[] = {{"a link to a file", true}, {"a link to nothing", false}};
  for (const TCase& c : cases)
    for (const bool chinese : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (chinese ? ", Chinese" : ", English"));
      fs::remove_all(FDir);
      fs::create_directories(FDir);
      if (c.LeadsToAFile) WriteFileBytes(FDir + "mine.txt", "mine");
      fs::create_symlink(FDir + "mine.txt", FDir + "a.txt");
      FileDialogHook = [&](TFileDialog& d) {
        d.SetFileName(FDir + "a.txt");
        return true;
      };
      const auto text = [&](const std::string& key) { return Text(chinese, key.c_str()); };
      for (const int answer : {IDCANCEL, IDYES}) {
        std::vector<std::string> told;
        MessageBoxHook = [&](const TMessageBoxRequest& box) {
          told.push_back(box.Text);
          return answer;
        };
        TSaveDialog dialog(nullptr);
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(SaveChosenFile(dialog, "new", text), answer == IDYES);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with(Text(chinese, "chosen_link") + "\n" +
                                        Text(chinese, "write_target_link") + " " + FDir +
                                        "mine.txt"))
            << told[0];
        EXPECT_EQ(told[0].find(Text(chinese, "appeared_link_nothing")) != std::string::npos,
                  !c.LeadsToAFile)
            << told[0];
        EXPECT_EQ(fs::exists(FDir + "mine.txt"), c.LeadsToAFile);
        if (c.LeadsToAFile) EXPECT_EQ(ReadFileBytes(FDir + "mine.txt"), "mine");
        EXPECT_EQ(fs::is_symlink(FDir + "a.txt"), answer != IDYES);
      }
      EXPECT_EQ(ReadFileBytes(FDir + "a.txt"), "new");
    }
}

// Another user's link in a shared folder with the sticky bit (1777), seen by
// a third user: the box names the link's owner, as for a file, and tells in
// words that the folder lets only its owner replace it, offering no Replace.
TEST_F(ChosenSave, AnotherUsersLinkInAStickyFolderNamesItsOwnerAndIsNotOffered) {
  if (::geteuid() != 0) GTEST_SKIP() << "the link's owner and the saver are other users: needs root";
  // The test's own folder may be closed to other users: the shared folder
  // lies in the system's.
  std::string shared = "/tmp/chosen_shared_XXXXXX";
  ASSERT_NE(mkdtemp(shared.data()), nullptr);
  const std::string folder = shared + "/", link = folder + "a.txt";
  struct TGone {
    std::string Path;
    ~TGone() { fs::remove_all(Path); }
  } gone{shared};
  ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
  fs::create_symlink(folder + "theirs.txt", link);
  ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);
  const std::string expected =
      ReplaceAllText(Text(false, "appeared_link_other_user"), "%1", OwnerName(4242));
  int told[2];
  ASSERT_EQ(::pipe(told), 0);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    ::close(told[0]);
    if (::setgid(4243) != 0 || ::setuid(4243) != 0) ::_exit(1);
    const TReplace seen = TReplace::AgreedAsItLies(link);
    const std::string text = std::string(SeenReplaceable(seen, link) ? "offered\n" : "refused\n") +
                             AppearedText(seen, link, [&](const char* key) {
                               return Text(false, key);
                             });
    (void)!::write(told[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(told[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  ::close(told[0]);
  int status = 0;
  ::waitpid(saver, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not become another user";
  EXPECT_TRUE(text.starts_with("refused\n" + expected)) << text;
  EXPECT_NE(text.find(Text(false, "write_other_owner")), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(Text(false, "save_appeared_other"))) << text;
}

// The descriptors of this process that lead into folder (to a file there,
// the folder itself, or a file of it removed since).
int HeldInto(const std::string& folder) {
  int held = 0;
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd", error)) {
    const std::string to = fs::read_symlink(fd.path(), error).string();
    if (!error && (to + "/").starts_with(folder)) ++held;
  }
  return held;
}

// What the person agreed to replace (the file and its folder) is held from
// the question until the save ends, and no longer, however the save ends:
// written, failed on the disk, or never made (the sheet not made). Nothing
// then keeps the old file's space taken or its disk busy.
TEST_F(ChosenSave, TheAgreedFileIsLetGoWhenTheSaveEnds) {
  const std::string folder = FDir + "disk/";
  fs::create_directories(folder);
  TSaveDialog dialog(nullptr);  // kept, as the main window's is
  FileDialogHook = [&](TFileDialog& d) {
    d.SetFileName(folder + "sheet.pdf");
    return true;
  };
  const auto text = [&](const std::string& key) { return Text(false, key.c_str()); };
  for (const char* end : {"written", "failed", "never made"}) {
    SCOPED_TRACE(end);
    WriteFileBytes(folder + "sheet.pdf", "old");
    {
      const TSaveEnd saveEnds(dialog);
      ASSERT_TRUE(dialog.Execute());
      EXPECT_GE(HeldInto(folder), 2);  // the file and its folder, from the question on
      if (std::string(end) == "written") {
        EXPECT_TRUE(SaveChosenFile(dialog, "new", text));
        EXPECT_EQ(ReadFileBytes(folder + "sheet.pdf"), "new");
      }
      if (std::string(end) == "failed") {
        SetFlushCall([](int) {
          errno = EIO;
          return -1;
        });
        EXPECT_THROW(SaveChosenFile(dialog, "new", text), EFCreateError);
        SetFlushCall(nullptr);
        EXPECT_EQ(ReadFileBytes(folder + "sheet.pdf"), "old");
      }
    }
    EXPECT_EQ(HeldInto(folder), 0);
  }
}

// The agreed file written to in place (the same file: cut, added to, written
// again) by another program after the question is not replaced: the person
// agreed to what they were shown. The box then says it was changed and asks
// again; Replace agrees to it as it is now.
TEST_F(ChosenSave, TheAgreedFileWrittenToSinceIsAskedAboutAgain) {
  const std::string target = FDir + "a.txt";
  for (const char* change : {"cut", "added to", "written again"}) {
    SCOPED_TRACE(change);
    WriteFileBytes(target, "agreed text");
    TSaveDialog dialog(nullptr);
    FileDialogHook = [&](TFileDialog& d) {
      d.SetFileName(target);
      return true;
    };
    ASSERT_TRUE(dialog.Execute());
    const std::string how = change;
    {
      std::ofstream file(target, how == "added to" ? std::ios::app : std::ios::in | std::ios::out);
      if (how == "cut") fs::resize_file(target, 3);
      if (how == "added to") file << " and more";
      if (how == "written again") file << "AGREED";
    }
    std::vector<std::string> told;
    MessageBoxHook = [&](const TMessageBoxRequest& box) {
      told.push_back(box.Text);
      return told.size() == 1 ? IDYES : IDCANCEL;
    };
    const std::string now = ReadFileBytes(target);
    EXPECT_THROW(WriteFileWhole(target, "new", dialog.Replace()), EFileAppeared);
    EXPECT_EQ(ReadFileBytes(target), now);
    EXPECT_TRUE(SaveChosenFile(dialog, "new", [&](const std::string& key) {
      return Text(false, key.c_str());
    }));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(Text(false, "appeared_changed")), std::string::npos) << told[0];
    EXPECT_EQ(ReadFileBytes(target), "new");
  }
}

}  // namespace
