// Which lock files in a program folder are believed: only one that no user
// who may not write the folder's files could open for a lock of any kind.
// What lies at the lock's place and is no lock file the program made (a
// link to another file, another owner's file, a folder, a pipe) is used for
// no lock and changed in no way, as the file system shows afterwards; a lock
// held by another process is told by its kind, as the system's lock test
// gives it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/FolderLock.h"
#include "tests/support/ProgramRuns.h"

namespace {

namespace fs = std::filesystem;

struct stat StatOf(mode_t Mode, uid_t User, gid_t Group) {
  struct stat st {};
  st.st_mode = Mode;
  st.st_uid = User;
  st.st_gid = Group;
  return st;
}

TEST(FolderLock, OnlyAFileThatTheFoldersWritersAloneMayOpenIsBelieved) {
  constexpr uid_t kNobody = static_cast<uid_t>(-1);
  const struct {
    const char* name;
    struct stat dir, file;
    uid_t langOwner;
    bool trusted;
  } cases[] = {
      {"root's folder, root's file for root alone", StatOf(S_IFDIR | 0755, 0, 0),
       StatOf(S_IFREG | 0600, 0, 0), kNobody, true},
      {"root's folder, a file others may read (and read-lock)", StatOf(S_IFDIR | 0755, 0, 0),
       StatOf(S_IFREG | 0644, 0, 0), kNobody, false},
      {"root's folder, a file of a user who may not write it", StatOf(S_IFDIR | 0755, 0, 0),
       StatOf(S_IFREG | 0600, 1000, 1000), kNobody, false},
      {"the user's folder, root's file made the user's", StatOf(S_IFDIR | 0755, 1000, 1000),
       StatOf(S_IFREG | 0600, 1000, 1000), kNobody, true},
      {"a folder all may write, another user's file for all", StatOf(S_IFDIR | 0777, 0, 0),
       StatOf(S_IFREG | 0666, 2000, 2000), kNobody, true},
      {"a group's folder, the group's file", StatOf(S_IFDIR | 0775, 0, 100),
       StatOf(S_IFREG | 0660, 1000, 100), kNobody, true},
      {"a group's folder, a file of another group", StatOf(S_IFDIR | 0775, 0, 100),
       StatOf(S_IFREG | 0660, 1000, 200), kNobody, false},
      {"a sticky folder, the language file's owner's file", StatOf(S_IFDIR | 01777, 0, 0),
       StatOf(S_IFREG | 0600, 1000, 1000), 1000, true},
      {"a sticky folder, a file of a user who may not replace the language file",
       StatOf(S_IFDIR | 01777, 0, 0), StatOf(S_IFREG | 0600, 2000, 2000), 1000, false},
      {"a sticky folder, root's file others may write", StatOf(S_IFDIR | 01777, 0, 0),
       StatOf(S_IFREG | 0666, 0, 0), 1000, false},
      {"a pipe", StatOf(S_IFDIR | 0755, 0, 0), StatOf(S_IFIFO | 0600, 0, 0), kNobody, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FolderLockTrusted(c.file, c.dir, c.langOwner), c.trusted);
  }
}

}  // namespace

namespace {

constexpr uid_t kOwner = 61301;     // the folder's owner
constexpr uid_t kStranger = 61302;  // a user who may not write the folder

// A program folder of kOwner's (Mode) in the test's folder, removed at the end.
class FolderLockPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::geteuid(), 0u) << "the cases need root, as the program started by root";
    FFolder = fs::temp_directory_path() / "lock-folder";
    FAside = fs::temp_directory_path() / "lock-aside";
    fs::remove_all(FFolder);
    fs::remove_all(FAside);
    fs::create_directory(FFolder);
    fs::create_directory(FAside);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
    fs::remove_all(FAside, ignored);
  }
  std::string Folder() const { return FFolder.string() + "/"; }
  fs::path LockFile() const { return FFolder / FolderLockName; }

  fs::path FFolder, FAside;
};

struct stat StatOfPath(const fs::path& Path) {
  struct stat st {};
  EXPECT_EQ(::lstat(Path.c_str(), &st), 0) << Path;
  return st;
}

std::string ContentOf(const fs::path& Path) {
  std::ifstream in(Path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Started as root, the program changes neither the owner, nor the rights,
// nor the contents of what it finds at the lock's place and did not make,
// and takes no lock on it: a link to another user's or to root's file (made
// here by root, whatever fs.protected_hardlinks says), another owner's file,
// a file with contents, an empty file of the owner's that others may read, a
// symbolic link, a folder, a pipe. An empty file of root's with one name (an
// earlier start's) is locked as it is. Only a file this start made, once
// held, gets the folder's owner and rights.
TEST_F(FolderLockPlace, WhatTheProgramDidNotMakeIsNeitherChangedNorLocked) {
  enum TWhat {
    LinkToOthers,
    LinkToRoots,
    LinkInOpenFolder,
    OthersFile,
    FullFile,
    SymLink,
    Dir,
    Fifo,
    EarlierRootFile,
    EmptyOwnersFile,
    Nothing
  };
  constexpr auto kNotUsable = TFolderLockState::NotUsable;
  const struct {
    const char* name;
    TWhat what;
    mode_t folderMode;
    TFolderLockState state;
    TLockPlace place;
    TPathKind kind;
  } cases[] = {
      {"a hard link to another user's file", LinkToOthers, 0775, kNotUsable, TLockPlace::ManyNames,
       TPathKind::File},
      {"a hard link to root's file", LinkToRoots, 0755, kNotUsable, TLockPlace::ManyNames,
       TPathKind::File},
      {"a hard link in a folder all may write", LinkInOpenFolder, 0777, kNotUsable,
       TLockPlace::ManyNames, TPathKind::File},
      {"a file of a user who may not write the folder", OthersFile, 0755, kNotUsable,
       TLockPlace::OtherOwner, TPathKind::File},
      {"a file of the owner's with contents, open to all", FullFile, 0755, kNotUsable,
       TLockPlace::OpenToOthers, TPathKind::File},
      {"an empty file of the owner's that others may read", EmptyOwnersFile, 0775, kNotUsable,
       TLockPlace::OpenToOthers, TPathKind::File},
      {"a symbolic link to another file", SymLink, 0755, kNotUsable, TLockPlace::NotAFile,
       TPathKind::Link},
      {"a folder", Dir, 0755, kNotUsable, TLockPlace::NotAFile, TPathKind::Folder},
      {"a named pipe", Fifo, 0755, kNotUsable, TLockPlace::NotAFile, TPathKind::Pipe},
      {"an empty file of root's, one name", EarlierRootFile, 0755, TFolderLockState::Held,
       TLockPlace::NotAFile, TPathKind::File},
      {"nothing: the file this start makes", Nothing, 0775, TFolderLockState::Held,
       TLockPlace::NotAFile, TPathKind::File},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_EQ(::chown(FFolder.c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(::chmod(FFolder.c_str(), c.folderMode), 0);
    const fs::path target = FAside / "notes.txt";
    std::ofstream(target) << "PRECIOUS";
    const bool toOthers = c.what == LinkToOthers || c.what == OthersFile;
    ASSERT_EQ(::chown(target.c_str(), toOthers ? kStranger : 0, toOthers ? kStranger : 0), 0);
    ASSERT_EQ(::chmod(target.c_str(), c.what == LinkToRoots ? 0640 : 0600), 0);
    switch (c.what) {
      case LinkToOthers:
      case LinkToRoots:
      case LinkInOpenFolder:
        ASSERT_EQ(::link(target.c_str(), LockFile().c_str()), 0);
        break;
      case OthersFile:
      case FullFile:
      case EmptyOwnersFile:
        std::ofstream(LockFile()) << (c.what == FullFile ? "a note of the owner's" : "");
        ASSERT_EQ(::chown(LockFile().c_str(), c.what == OthersFile ? kStranger : kOwner,
                          c.what == OthersFile ? kStranger : kOwner),
                  0);
        ASSERT_EQ(::chmod(LockFile().c_str(), c.what == OthersFile ? 0600 : 0644), 0);
        break;
      case Nothing:
        break;
      case SymLink:
        fs::create_symlink(target, LockFile());
        break;
      case Dir:
        fs::create_directory(LockFile());
        break;
      case Fifo:
        ASSERT_EQ(::mkfifo(LockFile().c_str(), 0600), 0);
        break;
      case EarlierRootFile:
        std::ofstream{LockFile()};
        ASSERT_EQ(::chmod(LockFile().c_str(), 0600), 0);
        break;
    }
    const bool atLockFile = c.what == EarlierRootFile || c.what == SymLink || c.what == Dir ||
                            c.what == Fifo || c.what == EmptyOwnersFile;
    const struct stat before = StatOfPath(c.what == Nothing ? target
                                          : atLockFile      ? LockFile()
                                                            : target);
    const bool fileOfItsOwn = c.what == FullFile || c.what == OthersFile;
    const std::string content = fileOfItsOwn ? ContentOf(LockFile()) : "";

    {
      const TFolderLock lock = TakeFolderLock(Folder());
      EXPECT_EQ(lock.State, c.state);
      EXPECT_EQ(lock.Fd.Valid(), c.state == TFolderLockState::Held);
      if (c.state == TFolderLockState::NotUsable) {
        EXPECT_EQ(lock.Place, c.place);
        EXPECT_EQ(lock.Kind, c.kind);
      }
    }

    EXPECT_EQ(ContentOf(target), "PRECIOUS");
    if (c.what == Nothing) {
      const struct stat made = StatOfPath(LockFile());
      EXPECT_EQ(made.st_uid, kOwner) << "the file made by root's start is the folder owner's";
      EXPECT_EQ(made.st_gid, kOwner);
      EXPECT_EQ(made.st_mode & 07777, 0660u) << "the folder's writers may open it";
      continue;
    }
    const struct stat after = StatOfPath(atLockFile ? LockFile() : target);
    EXPECT_EQ(after.st_uid, before.st_uid) << "the owner was changed";
    EXPECT_EQ(after.st_gid, before.st_gid) << "the group was changed";
    EXPECT_EQ(after.st_mode, before.st_mode) << "the rights were changed";
    if (fileOfItsOwn) {
      EXPECT_EQ(ContentOf(LockFile()), content);
    }
  }
}

// The lock's own answer tells what holds the lock file: another process's
// write lock with its process id, a read lock or an open file's lock as a
// lock of another kind, and so is a flock, a lock of another family that the
// system's lock test does not show.
TEST_F(FolderLockPlace, ALockHeldElsewhereIsToldByItsKind) {
  const struct {
    const char* name;
    TLockHolder::TKind kind;
    TFolderLockState state;
  } cases[] = {
      {"another process's write lock", TLockHolder::ProcessWrite, TFolderLockState::HeldByOther},
      {"a read lock", TLockHolder::ProcessRead, TFolderLockState::OtherKind},
      {"an open file's write lock", TLockHolder::OpenFileWrite, TFolderLockState::OtherKind},
      {"a lock taken with flock", TLockHolder::Flock, TFolderLockState::OtherKind},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::ofstream{LockFile()};
    ASSERT_EQ(::chmod(LockFile().c_str(), 0600), 0);
    TLockHolder holder(LockFile(), c.kind);
    ASSERT_TRUE(holder.Holds());
    const TFolderLock lock = TakeFolderLock(Folder());
    EXPECT_EQ(lock.State, c.state);
    if (c.state == TFolderLockState::HeldByOther) {
      EXPECT_EQ(lock.Pid, holder.Pid());
    }
  }
}

}  // namespace
