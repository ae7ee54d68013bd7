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
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/Streams.h"
#include "tests/support/FileKinds.h"

namespace {

namespace fs = std::filesystem;

struct TNoFile {
  const char* Name;
  TSaveTargetKind Kind;
  std::function<bool(const std::string&)> Make;
};

std::vector<TNoFile> NoFiles() {
  std::vector<TNoFile> kinds = {
      {"pipe", TSaveTargetKind::Pipe, MakeFifo},
      {"socket", TSaveTargetKind::Socket, MakeSocket},
      {"folder", TSaveTargetKind::Folder,
       [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
  };
  if (geteuid() == 0) kinds.push_back({"device", TSaveTargetKind::Device, MakeNullDeviceCopy});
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
  void ExpectRefused(const std::string& path, TSaveTargetKind kind, const std::string& end) {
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
    if (kind == TSaveTargetKind::Pipe) {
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
  ExpectRefused(FDir + "a", TSaveTargetKind::LinkLoop, SaveTarget(FDir + "a"));
  // A folder of the path that is such a loop.
  ExpectRefused(FDir + "a/lang.ini", TSaveTargetKind::LinkLoop, FDir + "a/lang.ini");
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
      EXPECT_EQ(PathKind(SaveTarget(FDir + name)), TSaveTargetKind::File) << name;
    }
    EXPECT_TRUE(fs::is_symlink(FDir + "link"));
    EXPECT_TRUE(fs::is_symlink(FDir + "dangling"));
    fs::remove(FDir + "missing.txt");
    fs::remove(FDir + "new.txt");
  }
  EXPECT_EQ(EntryOf(FDir + "pipe").Type, mode_t(S_IFIFO));
}

}  // namespace
