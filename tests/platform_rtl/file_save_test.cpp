// Saves that replace only what they may: the file a person agreed to replace
// (not whatever has its name by then), the owner and group a replaced file
// keeps, and a held folder that a save follows wherever it was moved.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/rtl/FileSave.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/PartFiles.h"
#include "tests/support/FileBytes.h"

namespace {

namespace fs = std::filesystem;

class FileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "file_save_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern + "/";
  }
  void TearDown() override {
    SetFlushCall(nullptr);
    fs::remove_all(FDir);
  }
  void Write(const std::string& name, const std::string& text) const {
    WriteFileBytes(FDir + name, text);
  }
  std::string Read(const std::string& name) const { return ReadFileBytes(FDir + name); }
  // The names in a folder of the test's, sorted.
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FDir + folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string FDir;
};

// The person agreed to replace what lay at "shared/a.txt" when asked (a file,
// or nothing). Whatever is put at the name before the save, or while it
// writes, stays as it is and the save is refused as a file that appeared:
// another user's file, a link to the saver's file elsewhere, a link to a
// name that is free elsewhere. The agreed file itself is replaced, and a name
// that is still free is written.
TEST_F(FileSave, OnlyTheAgreedFileOrAFreeNameIsReplaced) {
  enum TAt { Agreed, Nothing, OtherUsersFile, LinkToMine, DanglingLink };
  struct TCase {
    const char* Name;
    bool FileAtQuestion;
    TAt AtSave;
    bool Saved;
  };
  const TCase cases[] = {
      {"the agreed file", true, Agreed, true},
      {"agreed file removed", true, Nothing, true},
      {"still free", false, Nothing, true},
      {"another user's file in its place", true, OtherUsersFile, false},
      {"a link to a file elsewhere in its place", true, LinkToMine, false},
      {"a dangling link in its place", true, DanglingLink, false},
      {"another user's file at a free name", false, OtherUsersFile, false},
      {"a dangling link at a free name", false, DanglingLink, false},
  };
  const std::string target = FDir + "shared/a.txt";
  for (const bool duringTheSave : {false, true})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (duringTheSave ? ", during the save" : ", before it"));
      fs::remove_all(FDir + "shared");
      fs::remove_all(FDir + "mine");
      fs::create_directories(FDir + "shared");
      fs::create_directories(FDir + "mine");
      fs::permissions(FDir + "shared", fs::perms(01777));
      Write("mine/keep.txt", "mine");
      if (c.FileAtQuestion) Write("shared/a.txt", "agreed");
      const TReplace agreed = TReplace::Agreed(target);
      const std::function<void()> swap = [&] {
        if (c.AtSave == Agreed) return;
        fs::remove(target);
        if (c.AtSave == OtherUsersFile) {
          Write("shared/a.txt", "theirs");
          ASSERT_EQ(::chown(target.c_str(), 4242, 4242), 0);
        }
        if (c.AtSave == LinkToMine) fs::create_symlink(FDir + "mine/keep.txt", target);
        if (c.AtSave == DanglingLink) fs::create_symlink(FDir + "mine/new.txt", target);
      };
      bool swapped = false;
      if (duringTheSave) {
        SetFlushCall([&](int) {
          if (!swapped) swap();
          swapped = true;
          return 0;
        });
      } else {
        swap();
      }
      bool appeared = false;
      try {
        WriteFileWhole(target, "new", agreed);
      } catch (const EFileAppeared& e) {
        appeared = true;
        EXPECT_EQ(e.ErrorCode(), EEXIST);
      }
      SetFlushCall(nullptr);
      EXPECT_EQ(appeared, !c.Saved);
      if (c.Saved) {
        EXPECT_EQ(Read("shared/a.txt"), "new");
      }
      if (c.AtSave == OtherUsersFile) {
        EXPECT_EQ(Read("shared/a.txt"), c.Saved ? "new" : "theirs");
      }
      EXPECT_EQ(Read("mine/keep.txt"), "mine");
      EXPECT_EQ(Names("mine"), std::vector<std::string>{"keep.txt"});
      EXPECT_EQ(Names("shared"), std::vector<std::string>{"a.txt"});  // no partial file left
    }
}

// A file agreed to through a link is replaced at the link's end, the link
// kept; once the link leads elsewhere, nothing is replaced.
TEST_F(FileSave, AFileAgreedThroughALinkIsTheLinksEnd) {
  fs::create_directories(FDir + "mine");
  Write("mine/a.txt", "old");
  Write("mine/b.txt", "other");
  fs::create_symlink(FDir + "mine/a.txt", FDir + "link.txt");
  const TReplace agreed = TReplace::Agreed(FDir + "link.txt");
  WriteFileWhole(FDir + "link.txt", "new", agreed);
  EXPECT_EQ(Read("mine/a.txt"), "new");
  EXPECT_TRUE(fs::is_symlink(FDir + "link.txt"));
  const TReplace again = TReplace::Agreed(FDir + "link.txt");
  fs::remove(FDir + "link.txt");
  fs::create_symlink(FDir + "mine/b.txt", FDir + "link.txt");
  EXPECT_THROW(WriteFileWhole(FDir + "link.txt", "newer", again), EFileAppeared);
  EXPECT_EQ(Read("mine/b.txt"), "other");
  EXPECT_EQ(Read("mine/a.txt"), "new");
}

// A file the program replaces keeps its owner and group, as it keeps its
// mode: root's save of another user's file in a group folder leaves it that
// user's, the staged save and the ini save alike.
TEST_F(FileSave, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  fs::create_directories(FDir + "group");
  ASSERT_EQ(::chown((FDir + "group").c_str(), 4242, 4343), 0);
  fs::permissions(FDir + "group", fs::perms(02775));
  for (const char* name : {"a.txt", "lang.ini"}) {
    SCOPED_TRACE(name);
    const std::string path = FDir + "group/" + name;
    Write(std::string("group/") + name, "[common]\nk=old\n");
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    if (std::string(name) == "a.txt") {
      WriteFileWhole(path, "new");
    } else {
      TMemIniFile ini(path);
      ini.WriteString("common", "k", "new");
      ini.UpdateFile();
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_NE(Read(std::string("group/") + name).find("new"), std::string::npos);
  }
}

// A held folder is saved into wherever it was moved, never into a new folder
// that took its old path; a folder that is gone (removed, or moved to another
// disk, which copies and removes it) is told, and nothing is written
// anywhere.
TEST_F(FileSave, AHeldFolderIsSavedIntoWhereverItWent) {
  fs::create_directories(FDir + "app");
  Write("app/lang.ini", "old");
  const THeldFolder held(FDir + "app/");
  fs::rename(FDir + "app", FDir + "app2");
  held.WriteFileWhole("lang.ini", "moved");
  EXPECT_EQ(Read("app2/lang.ini"), "moved");
  EXPECT_FALSE(fs::exists(FDir + "app"));

  fs::create_directories(FDir + "app");  // an unrelated folder at the old path
  held.WriteFileWhole("lang.ini", "again");
  EXPECT_EQ(Read("app2/lang.ini"), "again");
  EXPECT_TRUE(fs::is_empty(FDir + "app"));
  EXPECT_EQ(held.PathNow(), FDir + "app2");

  fs::remove_all(FDir + "app2");
  try {
    held.WriteFileWhole("lang.ini", "lost");
    ADD_FAILURE() << "saved into a removed folder";
  } catch (const EFolderGone& e) {
    EXPECT_EQ(e.ErrorCode(), ENOENT);
  }
  EXPECT_TRUE(fs::is_empty(FDir + "app"));
}

}  // namespace
