// A save whose path leads to no file: a pipe, a socket, a folder, a device
// (a copy of /dev/null's node, made only as root), reached directly, through
// a link or a chain of links, and a loop of links. Every way the program
// saves a whole file (the staged write, the ini save the language file and
// the records use, a created file stream) refuses it with what the path
// leads to, and the node, the links and the folder stay as they were: read
// from the file system.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/rtl/FileSave.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/rtl/Streams.h"
#include "tests/support/FileKinds.h"
#include "tests/support/ProgramRuns.h"

namespace {

namespace fs = std::filesystem;

struct TNoFile {
  const char* Name;
  TPathKind Kind;
  std::function<bool(const std::string&)> Make;
};

std::vector<TNoFile> NoFiles() {
  std::vector<TNoFile> kinds = {
      {"pipe", TPathKind::Pipe, MakeFifo},
      {"socket", TPathKind::Socket, MakeSocket},
      {"folder", TPathKind::Folder,
       [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
  };
  if (geteuid() == 0) kinds.push_back({"device", TPathKind::Device, MakeNullDeviceCopy});
  return kinds;
}

// The ways a whole file is saved.
struct TSaver {
  const char* Name;
  std::function<void(const std::string&)> Save;
};

const std::vector<TSaver>& Savers() {
  static const std::vector<TSaver> savers = {
      {"staged write", [](const std::string& path) { WriteFileWhole(path, "saved"); }},
      {"ini save",
       [](const std::string& path) {
         TMemIniFile ini(path);
         ini.WriteString("common", "k", "saved");
         ini.UpdateFile();
       }},
      {"file stream",
       [](const std::string& path) {
         TFileStream stream(path, fmCreate);
         stream.WriteBuffer("saved", 5);
       }},
  };
  return savers;
}

// A path's own entry: its type, node and, for a link, what it names.
struct TEntry {
  mode_t Type = 0;
  ino_t Node = 0;
  std::string Names;
  bool operator==(const TEntry&) const = default;
};

void PrintTo(const TEntry& entry, std::ostream* out) {
  *out << "type " << std::oct << entry.Type << std::dec << ", node " << entry.Node;
  if (!entry.Names.empty()) *out << ", names " << entry.Names;
}

TEntry EntryOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  TEntry entry{info.st_mode & S_IFMT, info.st_ino, ""};
  if (S_ISLNK(info.st_mode)) entry.Names = fs::read_symlink(path).string();
  return entry;
}

class SaveTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "save_targets_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern + "/";
  }
  void TearDown() override { fs::remove_all(FDir); }

  // Every entry of the folder (not below a folder made as a target).
  std::vector<std::pair<std::string, TEntry>> Entries() const {
    std::vector<std::pair<std::string, TEntry>> entries;
    for (const auto& item : fs::directory_iterator(FDir))
      entries.emplace_back(item.path().filename().string(), EntryOf(item.path().string()));
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
  }

  // Saves Path with each saver: each is refused as Kind, ending at End, and
  // leaves the folder as it was; a pipe got no byte.
  void ExpectRefused(const std::string& path, TPathKind kind, const std::string& end) {
    const auto before = Entries();
    const int reader = ::open(end.c_str(), O_RDONLY | O_NONBLOCK);
    for (const TSaver& saver : Savers()) {
      SCOPED_TRACE(saver.Name);
      try {
        saver.Save(path);
        ADD_FAILURE() << "the save was not refused";
      } catch (const ESaveTargetNotFile& e) {
        EXPECT_EQ(e.Kind(), kind) << e.what();
        EXPECT_EQ(e.Target(), path);
        EXPECT_EQ(e.End(), end);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "refused as something else: " << e.what();
      }
      EXPECT_EQ(Entries(), before);
    }
    if (kind == TPathKind::Pipe) {
      char byte = 0;
      EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes were written into the pipe";
    }
    if (reader >= 0) ::close(reader);
  }

  std::string FDir;
};

TEST_F(SaveTargets, APathThatLeadsToNoFileIsRefusedAndLeftAsItWas) {
  for (const TNoFile& thing : NoFiles()) {
    SCOPED_TRACE(thing.Name);
    const std::string end = FDir + thing.Name;
    ASSERT_TRUE(thing.Make(end));
    ExpectRefused(end, thing.Kind, end);
    // Through a relative link, and a chain of an absolute and a relative one.
    fs::create_symlink(thing.Name, FDir + "link");
    ExpectRefused(FDir + "link", thing.Kind, end);
    fs::create_symlink(FDir + "link", FDir + "chain");
    ExpectRefused(FDir + "chain", thing.Kind, end);
    fs::remove(FDir + "chain");
    fs::remove(FDir + "link");
    fs::remove(end);
  }
  if (geteuid() != 0) std::cout << "[ NOTE ] not root: no device node was made\n";
}

TEST_F(SaveTargets, ALoopOfLinksIsRefused) {
  fs::create_symlink("b", FDir + "a");
  fs::create_symlink("a", FDir + "b");
  ExpectRefused(FDir + "a", TPathKind::LinkLoop, SaveTarget(FDir + "a"));
  // A folder of the path that is such a loop.
  ExpectRefused(FDir + "a/lang.ini", TPathKind::LinkLoop, FDir + "a/lang.ini");
}

// What a save may replace: a file, through links too, or nothing yet.
TEST_F(SaveTargets, AFileOrNothingYetIsSaved) {
  ASSERT_TRUE(MakeFifo(FDir + "pipe"));  // beside them, untouched
  std::ofstream(FDir + "old.txt") << "old";
  fs::create_symlink("old.txt", FDir + "link");
  fs::create_symlink("missing.txt", FDir + "dangling");
  for (const TSaver& saver : Savers()) {
    SCOPED_TRACE(saver.Name);
    for (const char* name : {"old.txt", "link", "dangling", "new.txt"}) {
      EXPECT_NO_THROW(saver.Save(FDir + name)) << name;
      EXPECT_EQ(PathKind(SaveTarget(FDir + name)), TPathKind::File) << name;
    }
    EXPECT_TRUE(fs::is_symlink(FDir + "link"));
    EXPECT_TRUE(fs::is_symlink(FDir + "dangling"));
    fs::remove(FDir + "missing.txt");
    fs::remove(FDir + "new.txt");
  }
  EXPECT_EQ(EntryOf(FDir + "pipe").Type, mode_t(S_IFIFO));
}

// A symbolic link made by the user Uid (through a process of that user).
void LinkAsUser(uid_t uid, const std::string& to, const std::string& link) {
  TRunOptions options;
  options.Uid = uid;
  TProcessRun ln({"/bin/ln", "-s", to, link}, options, "link_as_user");
  ASSERT_EQ(ln.End(), 0) << ln.Errors();
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  ASSERT_EQ(info.st_uid, uid);
}

// In a shared folder (world-writable with the sticky bit, as /tmp) a save
// follows a link only as the system does where links are protected, whether
// or not this system protects them: another user's link there, at the end of
// the path or as one of its folders, is refused by every saver before
// anything is written, and what it names stays as it was. The same link is
// followed in a folder without the sticky bit, and a link of the folder's
// owner or of this user is followed in the shared folder too.
TEST_F(SaveTargets, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  OpenTestFoldersToOthers();
  ASSERT_EQ(::chmod(FDir.c_str(), 0755), 0);
  const uid_t folderOwner = UnusedUserId(), other = folderOwner + 1;
  fs::create_directories(FDir + "mine");
  std::ofstream(FDir + "mine/secret.txt") << "secret";
  const struct {
    const char* name;
    mode_t mode;
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared folder", 01777, other, false},
      {"the same link in a folder without the sticky bit", 0777, other, true},
      {"the folder owner's link in a shared folder", 01777, folderOwner, true},
      {"this user's link in a shared folder", 01777, geteuid(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shared = FDir + "shared/";
    fs::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), folderOwner, folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.mode), 0);
    LinkAsUser(c.linkOwner, FDir + "mine/secret.txt", shared + "out.txt");
    LinkAsUser(c.linkOwner, FDir + "mine", shared + "folder");
    EXPECT_EQ(ReplaceFault(shared + "out.txt") == TReplaceFault::OtherOwner, !c.followed);
    for (const TSaver& saver : Savers()) {
      SCOPED_TRACE(saver.Name);
      for (const std::string& target : {shared + "out.txt", shared + "folder/secret.txt"}) {
        SCOPED_TRACE(target);
        std::ofstream(FDir + "mine/secret.txt") << "secret";
        try {
          saver.Save(target);
          EXPECT_TRUE(c.followed) << "the save followed the link";
        } catch (const EFCreateError& e) {
          EXPECT_FALSE(c.followed) << e.what();
          EXPECT_EQ(e.ErrorCode(), EACCES) << e.what();
          EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
        }
        std::ifstream in(FDir + "mine/secret.txt");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text == "secret", !c.followed) << text;
        EXPECT_TRUE(fs::is_symlink(target.ends_with("out.txt") ? target : shared + "folder"));
      }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(FDir + "mine"), fs::directory_iterator()), 1);
    fs::remove_all(shared);
  }
}

}  // namespace
