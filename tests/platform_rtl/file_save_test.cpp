// Saves that replace only what they may: the file a person agreed to replace
// (not whatever has its name by then), the owner and group a replaced file
// keeps, and a held folder that a save follows wherever it was moved.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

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

// A file system that keeps no birth time and times in whole seconds (ext4
// with 128-byte inodes), mounted from a loop image for the test: there a
// file removed and made again takes the same inode in the same second, and
// a rename changes a file's change time. Skipped where the test may not
// mount one.
class NoBirthTimeDisk : public FileSave {
 protected:
  void SetUp() override {
    FileSave::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting the loop image needs root";
    fs::create_directories(FDir + "disk");
    const std::string image = FDir + "disk.img", mount = FDir + "disk";
    const std::string make = "truncate -s 16M '" + image + "' && mkfs.ext4 -q -I 128 '" + image +
                             "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + mount +
                             "' 2>/dev/null";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the system refused to mount a loop image";
    FMounted = true;
    struct statx st {};
    ASSERT_EQ(::statx(AT_FDCWD, mount.c_str(), 0, STATX_BTIME, &st), 0);
    ASSERT_FALSE(st.stx_mask & STATX_BTIME) << "the image keeps birth times";
  }
  void TearDown() override {
    if (FMounted) (void)std::system(("umount '" + FDir + "disk'").c_str());
    FileSave::TearDown();
  }
  bool FMounted = false;
};

// Where no clock can tell two files apart, the agreed file is the one held
// open since the question: a file removed and made again at its name, even
// in the same second (and on the same inode were it not held), stays; the
// agreed file itself is replaced however many seconds later the save comes.
TEST_F(NoBirthTimeDisk, TheAgreedFileIsTheOneHeldNotOneOfTheSameTimeAndInode) {
  const std::string target = FDir + "disk/a.txt";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Write("disk/a.txt", "agreed");
    const TReplace agreed = TReplace::Agreed(target);
    fs::remove(target);
    Write("disk/a.txt", "made again");
    EXPECT_THROW(WriteFileWhole(target, "new", agreed), EFileAppeared);
    EXPECT_EQ(Read("disk/a.txt"), "made again");
    fs::remove(target);
  }
  Write("disk/a.txt", "agreed");
  const TReplace agreed = TReplace::Agreed(target);
  // The header box stands between the question and the save: a later second.
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  while (::time(nullptr) <= before.st_ctime + 1) ::usleep(50000);
  WriteFileWhole(target, "new", agreed);
  EXPECT_EQ(Read("disk/a.txt"), "new");
  EXPECT_EQ(Names("disk"), (std::vector<std::string>{"a.txt", "lost+found"}));
}

// Another program swaps names in the folder while the save writes: its own
// file with the save's partial file, and another of its files with the
// agreed one. The save is refused (the agreed file is not at the name), and
// the partial name, which now holds the other program's file, keeps it.
TEST_F(FileSave, APartialNameTakenByAnotherFileKeepsIt) {
  Write("t", "agreed");
  Write("theirs", "theirs");
  Write("theirs2", "theirs 2");
  const TReplace agreed = TReplace::Agreed(FDir + "t");
  SetFlushCall([&](int) {
    for (const auto& entry : fs::directory_iterator(FDir)) {
      if (entry.path().filename().string().starts_with(".esctool-")) {
        EXPECT_EQ(::renameat2(AT_FDCWD, entry.path().c_str(), AT_FDCWD, (FDir + "theirs").c_str(),
                              RENAME_EXCHANGE),
                  0);
      }
    }
    EXPECT_EQ(::renameat2(AT_FDCWD, (FDir + "t").c_str(), AT_FDCWD, (FDir + "theirs2").c_str(),
                          RENAME_EXCHANGE),
              0);
    return 0;
  });
  EXPECT_THROW(WriteFileWhole(FDir + "t", "new", agreed), EFileAppeared);
  std::multiset<std::string> contents;
  for (const auto& entry : fs::directory_iterator(FDir))
    contents.insert(ReadFileBytes(entry.path()));
  EXPECT_EQ(contents, (std::multiset<std::string>{"agreed", "theirs", "theirs 2"}));
}

// Another user swaps the names of a shared folder round in a loop, as fast
// as it can, while the program saves over files it agreed to replace: the
// save takes no name it did not make. Afterwards every file is read by its
// content wherever the names put it: each of the other user's files is
// still there, and so is each agreed file whose save was told as not made;
// each new file told as saved is there too.
TEST_F(FileSave, ANeighbourSwappingNamesLosesNothingToTheSaves) {
  const std::string folder = FDir + "shared/";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms(0777));
  const bool root = ::geteuid() == 0;
  constexpr int kTheirs = 2, kRounds = 1000;
  for (int k = 0; k < kTheirs; ++k) {
    Write("shared/theirs" + std::to_string(k), "theirs " + std::to_string(k));
    if (root) {
      ASSERT_EQ(::chown((folder + "theirs" + std::to_string(k)).c_str(), 4242, 4242), 0);
    }
  }
  // The round under way, which the neighbour reads: it swaps among the
  // names that matter, its own files, the round's target and the partial
  // files it sees.
  auto* round = static_cast<std::atomic<int>*>(::mmap(nullptr, sizeof(std::atomic<int>),
                                                      PROT_READ | PROT_WRITE,
                                                      MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(round, MAP_FAILED);
  round->store(0);
  const pid_t neighbour = ::fork();
  ASSERT_GE(neighbour, 0);
  if (neighbour == 0) {
    if (root && (::setgid(4242) != 0 || ::setuid(4242) != 0)) ::_exit(1);
    unsigned seed = 1;
    for (;;) {
      std::vector<std::string> names = {"t" + std::to_string(round->load())};
      for (int k = 0; k < kTheirs; ++k) names.push_back("theirs" + std::to_string(k));
      if (DIR* list = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(list))
          if (std::string_view(entry->d_name).starts_with(".esctool-"))
            names.push_back(entry->d_name);
        ::closedir(list);
      }
      for (int swaps = 0; swaps < 4; ++swaps) {
        const std::string& a = names[::rand_r(&seed) % names.size()];
        const std::string& b = names[::rand_r(&seed) % names.size()];
        (void)::renameat2(AT_FDCWD, (folder + a).c_str(), AT_FDCWD, (folder + b).c_str(),
                          RENAME_EXCHANGE);
      }
    }
  }
  // No flush to the disk: the saves come as fast as the swaps.
  SetFlushCall([](int) { return 0; });
  std::vector<bool> saved(kRounds);
  for (int n = 0; n < kRounds; ++n) {
    round->store(n);
    const std::string name = "shared/t" + std::to_string(n);
    Write(name, "agreed " + std::to_string(n));
    const TReplace agreed = TReplace::Agreed(FDir + name);
    try {
      WriteFileWhole(FDir + name, "new " + std::to_string(n), agreed);
      saved[size_t(n)] = true;
    } catch (const EFileAppeared&) {
    }
  }
  ::kill(neighbour, SIGKILL);
  ::waitpid(neighbour, nullptr, 0);
  ::munmap(round, sizeof(std::atomic<int>));
  std::multiset<std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    contents.insert(ReadFileBytes(entry.path()));
  for (int k = 0; k < kTheirs; ++k)
    EXPECT_EQ(contents.count("theirs " + std::to_string(k)), 1u) << "their file " << k;
  int told = 0;
  for (int k = 0; k < kRounds; ++k) {
    const std::string n = std::to_string(k);
    told += saved[size_t(k)];
    if (saved[size_t(k)]) {
      EXPECT_EQ(contents.count("new " + n), 1u) << "round " << n << " told as saved";
    } else {
      EXPECT_EQ(contents.count("agreed " + n), 1u) << "round " << n << " told as not replaced";
    }
  }
  EXPECT_GT(told, 0);
}

}  // namespace
