// Saves that replace only what they may: the file a person agreed to replace
// (not whatever has its name by then), the owner and group a replaced file
// keeps, and a held folder that a save follows wherever it was moved.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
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

// A small ext4 disk mounted for the test from a loop image, which it can
// take down in the middle of a save and mount again.
class FailingDisk : public FileSave {
 protected:
  void SetUp() override {
    FileSave::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting the loop image needs root";
    fs::create_directories(FDir + "disk");
    const std::string make = "truncate -s 16M '" + FDir + "disk.img' && mkfs.ext4 -q '" + FDir +
                             "disk.img' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0 || !Mount())
      GTEST_SKIP() << "the system refused to mount a loop image";
  }
  void TearDown() override {
    if (FMounted) Unmount();
    FileSave::TearDown();
  }
  bool Mount() {
    FMounted = std::system(("mount -o loop '" + FDir + "disk.img' '" + FDir + "disk' 2>/dev/null")
                               .c_str()) == 0;
    return FMounted;
  }
  void Unmount() {
    FMounted = std::system(("umount '" + FDir + "disk'").c_str()) != 0;
  }
  bool FMounted = false;
};

// The disk fails in the middle of a save: from the flush on, every write,
// flush and removal on it answers EIO (as when it turns read-only on an
// error), what it had is kept. The save fails with EIO, the old file stays,
// and whatever the save made that is still on the disk once it is mounted
// again (the hidden stage, the partial file in it) is named in the message.
TEST_F(FailingDisk, WhatAFailedSaveLeavesIsTold) {
  Write("disk/a.txt", "old");
  SetFlushCall([](int fd) {
    // The file system's own "going down" call, which first writes out what
    // it holds: EXT4_IOC_SHUTDOWN with EXT4_GOING_FLAGS_DEFAULT.
    uint32_t how = 0;
    if (::ioctl(fd, _IOR('X', 125, uint32_t), &how) != 0) return -1;
    return ::fsync(fd);
  });
  std::string told;
  try {
    WriteFileWhole(FDir + "disk/a.txt", std::string(345000, 'x'));
    ADD_FAILURE() << "saved on a disk that failed";
  } catch (const EFCreateError& e) {
    told = e.what();
    EXPECT_EQ(e.ErrorCode(), EIO) << told;
  }
  SetFlushCall(nullptr);
  Unmount();
  ASSERT_TRUE(Mount());
  EXPECT_EQ(Read("disk/a.txt"), "old");
  int left = 0;
  for (const auto& entry : fs::recursive_directory_iterator(FDir + "disk")) {
    if (!entry.path().filename().string().starts_with(".esctool-")) continue;
    ++left;
    EXPECT_NE(told.find(entry.path().string()), std::string::npos)
        << entry.path() << " is left and not told: " << told;
  }
  ASSERT_GT(left, 0) << "the disk kept nothing of the save: nothing to tell";
}

// The folder's disk is unmounted (lazily, while the file is held) between
// the question and the save: the save is told as a folder that is no longer
// the one chosen, and nothing is written into the empty mount point.
TEST_F(FileSave, AFolderUnmountedSinceTheQuestionIsToldNotWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  fs::create_directories(FDir + "disk");
  if (std::system(("mount -t tmpfs -o size=1M tmpfs '" + FDir + "disk' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "the system refused to mount a tmpfs";
  Write("disk/a.txt", "agreed");
  std::optional<TReplace> agreed(TReplace::Agreed(FDir + "disk/a.txt"));
  ASSERT_EQ(std::system(("umount -l '" + FDir + "disk'").c_str()), 0);
  EXPECT_THROW(WriteFileWhole(FDir + "disk/a.txt", "new", *agreed), EFolderNotChosen);
  agreed.reset();
  EXPECT_TRUE(Names("disk").empty());
}

// Another program swaps names in the folder while the save writes: its own
// file with the save's stage, and another of its files with the agreed one.
// The save is refused (the agreed file is not at the name); every file keeps
// its bytes, and the clean-up before the next save takes none of them, not
// even the other program's file now under the stage's name.
TEST_F(FileSave, AStageNameTakenByAnotherFileKeepsIt) {
  Write("t", "agreed");
  Write("theirs", "theirs");
  Write("theirs2", "theirs 2");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((FDir + "theirs").c_str(), 4242, 4242), 0);
  }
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
  SetFlushCall(nullptr);
  const auto contents = [&] {
    std::multiset<std::string> found;
    for (const auto& entry : fs::directory_iterator(FDir))
      if (entry.is_regular_file()) found.insert(ReadFileBytes(entry.path()));
    return found;
  };
  EXPECT_EQ(contents(), (std::multiset<std::string>{"agreed", "theirs", "theirs 2"}));
  if (::geteuid() == 0) {
    RemoveStalePartFiles(FDir, false);
    EXPECT_EQ(contents(), (std::multiset<std::string>{"agreed", "theirs", "theirs 2"}));
  }
}

// The file systems a shared folder may lie on, each mounted for the test
// from a loop image or in memory: ext4, ext4 with 128-byte inodes (times in
// whole seconds, no birth time) and tmpfs.
struct TDisk {
  const char* Name;
  const char* Make;  // the command that makes and mounts it at '%s'
};

class SwappingNeighbour : public FileSave, public ::testing::WithParamInterface<TDisk> {
 protected:
  void SetUp() override {
    FileSave::SetUp();
    if (::geteuid() != 0)
      GTEST_SKIP() << "the neighbour runs as another user and the disk is mounted: needs root";
    ASSERT_EQ(::chmod(FDir.c_str(), 0755), 0);
    fs::create_directories(FDir + "disk");
    std::string make = GetParam().Make;
    for (size_t at; (at = make.find("%d")) != std::string::npos;) make.replace(at, 2, FDir);
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the system refused to mount the disk";
    FMounted = true;
  }
  void TearDown() override {
    if (FMounted) (void)std::system(("umount '" + FDir + "disk'").c_str());
    FileSave::TearDown();
  }
  bool FMounted = false;
};

// Another user swaps the names of a shared folder round in a loop, as fast
// as it can (its own files, the round's target and the stages it sees),
// while the program saves over files it agreed to replace, 2,000 times. Now
// and then it stops for a few milliseconds with a stage at the round's name,
// as a program the processor was taken from does: a file of theirs the save
// took into its stage meanwhile waits there for its name back.
// Afterwards every file is read by its content wherever the names put it:
// each of the other user's files is still there, and so is each agreed file
// whose save was told as not made; each new file told as saved is there too.
TEST_P(SwappingNeighbour, LosesNothingToTheSaves) {
  const std::string folder = FDir + "disk/shared/";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms(0777));
  constexpr int kTheirs = 2, kRounds = 2000;
  for (int k = 0; k < kTheirs; ++k) {
    Write("disk/shared/theirs" + std::to_string(k), "theirs " + std::to_string(k));
    ASSERT_EQ(::chown((folder + "theirs" + std::to_string(k)).c_str(), 4242, 4242), 0);
  }
  // The round under way, which the neighbour reads, and the count of its
  // swaps that took, which it writes.
  auto* round = static_cast<std::atomic<int>*>(::mmap(nullptr, 2 * sizeof(std::atomic<int>),
                                                      PROT_READ | PROT_WRITE,
                                                      MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(round, MAP_FAILED);
  // No round before the first: the neighbour leaves the first target
  // alone until the person has been asked about it.
  round[0].store(-1);
  round[1].store(0);
  // The forked neighbour only makes system calls (the test process may have
  // threads, whose locks a fork copies held): every name it uses is made here.
  std::vector<std::string> targets, theirs;
  for (int n = 0; n < kRounds; ++n) targets.push_back("t" + std::to_string(n));
  for (int k = 0; k < kTheirs; ++k) theirs.push_back("theirs" + std::to_string(k));
  const TFd shared(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(shared.Valid());
  const pid_t neighbour = ::fork();
  ASSERT_GE(neighbour, 0);
  if (neighbour == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(1);
    unsigned seed = 1, stalls = 0;
    alignas(8) char listing[4096];
    char stages[8][256];
    for (;;) {
      const char* names[2 + kTheirs + 8];
      size_t count = 0;
      const int now = round->load();
      names[count++] = now < 0 ? "none" : targets[size_t(std::min(now, kRounds - 1))].c_str();
      for (const std::string& name : theirs) names[count++] = name.c_str();
      // The stages and partial files it sees.
      size_t found = 0;
      ::lseek(shared.Get(), 0, SEEK_SET);
      for (long got; found < 8 && (got = ::syscall(SYS_getdents64, shared.Get(), listing,
                                                   sizeof listing)) > 0;)
        for (long at = 0; at < got && found < 8;) {
          const auto* entry = reinterpret_cast<const dirent64*>(listing + at);
          at += entry->d_reclen;
          if (std::strncmp(entry->d_name, ".esctool-", 9) != 0) continue;
          std::strncpy(stages[found], entry->d_name, sizeof stages[found] - 1);
          stages[found][sizeof stages[found] - 1] = 0;
          names[count++] = stages[found++];
        }
      for (int swaps = 0; swaps < 4; ++swaps) {
        const char* a = names[::rand_r(&seed) % count];
        const char* b = names[::rand_r(&seed) % count];
        if (a == b || ::renameat2(shared.Get(), a, shared.Get(), b, RENAME_EXCHANGE) != 0) continue;
        ++round[1];
        // Now and then it stops for a while (another program takes the
        // processor) just after it put a stage at the round's name.
        const char* other = a == names[0] ? b : b == names[0] ? a : nullptr;
        if (other && std::strncmp(other, ".esctool-", 9) == 0 && ++stalls % 4 == 0)
          ::usleep(3000);
      }
    }
  }
  // No flush to the disk: the saves come as fast as the swaps.
  SetFlushCall([](int) { return 0; });
  std::vector<bool> saved(kRounds);
  for (int n = 0; n < kRounds; ++n) {
    // The agreement is on the round's own file: the neighbour swaps its name
    // only once the person was asked.
    const std::string name = "disk/shared/t" + std::to_string(n);
    Write(name, "agreed " + std::to_string(n));
    const TReplace agreed = TReplace::Agreed(FDir + name);
    round->store(n);
    try {
      WriteFileWhole(FDir + name, "new " + std::to_string(n), agreed);
      saved[size_t(n)] = true;
    } catch (const EFileAppeared&) {
    } catch (const ESaveTargetNotFile&) {
      // The neighbour put a stage of an earlier round at the name before the
      // agreement was looked at: the person was asked about a folder.
    } catch (const std::exception& e) {
      ADD_FAILURE() << "round " << n << ": " << e.what();
    }
  }
  ::kill(neighbour, SIGKILL);
  int status = 0;
  ::waitpid(neighbour, &status, 0);
  const int swaps = round[1].load();
  ::munmap(round, 2 * sizeof(std::atomic<int>));
  ASSERT_TRUE(WIFSIGNALED(status)) << "the neighbour could not become another user";
  ASSERT_GT(swaps, kRounds) << "the neighbour could not swap names in the folder";
  // The clean-up before the next save comes first: it must take nothing either.
  RemoveStalePartFilesIn(shared.Get());
  std::multiset<std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // A file in a folder (a stage the neighbour renamed) is out of its
    // owner's reach: it counts as lost.
    if (!entry.is_regular_file()) continue;
    contents.insert(ReadFileBytes(entry.path()));
  }
  int theirsLost = 0, agreedLost = 0, newLost = 0, told = 0;
  for (int k = 0; k < kTheirs; ++k)
    theirsLost += contents.count("theirs " + std::to_string(k)) != 1;
  for (int k = 0; k < kRounds; ++k) {
    const std::string n = std::to_string(k);
    told += saved[size_t(k)];
    if (saved[size_t(k)])
      newLost += contents.count("new " + n) != 1;
    else
      agreedLost += contents.count("agreed " + n) != 1;
  }
  std::printf("[ %s ] %d rounds, %d swaps: %d saved, %d told as not replaced; lost: %d of the "
              "other user's files, %d agreed files told as not replaced, %d new files told as "
              "saved\n",
              GetParam().Name, kRounds, swaps, told, kRounds - told, theirsLost, agreedLost,
              newLost);
  EXPECT_EQ(theirsLost, 0);
  EXPECT_EQ(agreedLost, 0);
  EXPECT_EQ(newLost, 0);
  EXPECT_GT(told, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, SwappingNeighbour,
    ::testing::Values(
        TDisk{"ext4", "truncate -s 32M '%ddisk.img' && mkfs.ext4 -q '%ddisk.img' >/dev/null 2>&1 "
                      "&& mount -o loop '%ddisk.img' '%ddisk' 2>/dev/null"},
        TDisk{"ext4, 128-byte inodes",
              "truncate -s 32M '%ddisk.img' && mkfs.ext4 -q -I 128 '%ddisk.img' >/dev/null 2>&1 "
              "&& mount -o loop '%ddisk.img' '%ddisk' 2>/dev/null"},
        TDisk{"tmpfs", "mount -t tmpfs -o size=32M tmpfs '%ddisk' 2>/dev/null"}),
    [](const ::testing::TestParamInfo<TDisk>& info) {
      return std::string(info.index == 0 ? "ext4" : info.index == 1 ? "ext4Inodes128" : "tmpfs");
    });

}  // namespace
