// Files written whole through partial files: the names of the partial files,
// which of them the clean-up removes, the permissions and links a save keeps,
// what reaches the disk before the rename, and the system's reason when a
// write fails in a folder without write permission, on a read-only disk or on
// a full one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/Streams.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
std::string EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return std::to_string(child);
}

class PartFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "part_files_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern + "/";
  }
  void TearDown() override { fs::remove_all(FDir); }

  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(FDir + name).parent_path());
    std::ofstream(FDir + name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(FDir + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The files of the folder's tree, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(FDir))
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), FDir).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string FDir;
};

TEST_F(PartFiles, NamesCarryTheProgramAndTheProcess) {
  EXPECT_EQ(PartFileName("/p/lang.ini", 3),
            "/p/lang.ini.esctool-" + std::to_string(getpid()) + "-3.part");
}

// Only the program's own partial files of ended processes go, in every
// folder of the tree; a user's files of a similar shape stay.
TEST_F(PartFiles, CleanUpRemovesOnlyTheProgramsStaleFiles) {
  const std::string dead = EndedProcess(), live = std::to_string(getppid());
  const std::vector<std::string> stale = {
      "lang.ini.esctool-" + dead + "-0.part", "esc_settings.db3.esctool-" + dead + "-12.part",
      "databases/car_settings.db3.esctool-" + dead + "-3.part",
      "help/img/a.png.esctool-" + std::to_string(getpid()) + "-1.part",  // this process's own
  };
  const std::vector<std::string> kept = {
      "user.999997-1.part",  // a user's file: the old shape of the program's names
      "databases/car_settings.db3." + dead + "-0.part",
      "car_settings.db3.esctool-" + live + "-0.part",  // a process that still runs
      ".esctool-" + dead + "-1.part",                  // no target
      "notes.esctool-" + dead + "-x.part",
      "notes.esctool-" + dead + "-1.partial",
      "notes.esctool" + dead + "-1.part",
      "notes.part",
  };
  for (const std::string& name : stale) Write(name, "left");
  for (const std::string& name : kept) Write(name, "kept");
  EXPECT_EQ(RemoveStalePartFiles(FDir, false), 2);  // the program folder alone
  EXPECT_EQ(RemoveStalePartFiles(FDir, true), 2);   // and its subfolders
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(), expected);
}

TEST_F(PartFiles, WholeWriteReplacesTheFileAndRemovesItsStalePartialFiles) {
  const std::string dead = EndedProcess();
  Write("a.txt", "old");
  Write("a.txt.esctool-" + dead + "-4.part", "left by a killed save");
  Write("b.txt.esctool-" + dead + "-4.part", "another target's");
  WriteFileWhole(FDir + "a.txt", "new text");
  EXPECT_EQ(Read("a.txt"), "new text");
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.txt", "b.txt.esctool-" + dead + "-4.part"}));
  // A name without a folder is written in the working folder.
  const fs::path before = fs::current_path();
  fs::current_path(FDir);
  WriteFileWhole("c.txt", "here");
  fs::current_path(before);
  EXPECT_EQ(Read("c.txt"), "here");
}

// A folder the system will not write to, for real: the write raises the
// system's reason, the old file stays whole and no partial file is left;
// the ini file's save, which the language file and record files use, too.
TEST_F(PartFiles, FailedWriteCarriesTheSystemsReasonAndChangesNothing) {
  const struct {
    TWriteFault fault;
    int code;
  } cases[] = {
      {TWriteFault::NoPermission, EACCES},
      {TWriteFault::ReadOnly, EROFS},
      {TWriteFault::NoSpace, ENOSPC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WriteFaultName(c.fault));
    Write("a.txt", "old");
    Write("lang.ini", "[common]\nk=old\n");
    TFolderWriteFault fault(FDir, c.fault);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    try {
      WriteFileWhole(FDir + "a.txt", std::string(100000, 'n'));
      ADD_FAILURE() << "the write did not fail";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << e.what();
      EXPECT_EQ(WriteErrorCode(e), c.code);
      EXPECT_NE(std::string(e.what()).find(FDir + "a.txt"), std::string::npos) << e.what();
    }
    TMemIniFile ini(FDir + "lang.ini");
    ini.WriteString("common", "k", std::string(100000, 'n'));
    try {
      ini.UpdateFile();
      ADD_FAILURE() << "the save did not fail";
    } catch (const std::exception& e) {
      EXPECT_EQ(WriteErrorCode(e), c.code) << e.what();
    }
    EXPECT_EQ(Read("a.txt"), "old");
    EXPECT_EQ(Read("lang.ini"), "[common]\nk=old\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.txt", "lang.ini"}));
  }
}

// Every save keeps the permissions of the file it replaces, the language
// file's (an ini save) included; a new file gets 0666 less the umask.
TEST_F(PartFiles, ASaveKeepsTheReplacedFilesPermissions) {
  const mode_t umask = ::umask(022);
  for (const mode_t mode : {0600, 0444, 0640, 0755}) {
    SCOPED_TRACE(mode);
    Write("a.txt", "old");
    Write("lang.ini", "[common]\nk=old\n");
    ASSERT_EQ(::chmod((FDir + "a.txt").c_str(), mode), 0);
    ASSERT_EQ(::chmod((FDir + "lang.ini").c_str(), mode), 0);
    WriteFileWhole(FDir + "a.txt", "new");
    TMemIniFile ini(FDir + "lang.ini");
    ini.WriteString("common", "k", "new");
    ini.UpdateFile();
    for (const char* name : {"a.txt", "lang.ini"}) {
      struct stat st {};
      ASSERT_EQ(::stat((FDir + name).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, mode) << name;
    }
    EXPECT_EQ(Read("a.txt"), "new");
    EXPECT_EQ(Read("lang.ini"), "[common]\nk=new\n");
  }
  fs::remove(FDir + "a.txt");
  WriteFileWhole(FDir + "a.txt", "new");
  struct stat st {};
  ASSERT_EQ(::stat((FDir + "a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  ::umask(umask);
}

// A language file the user keeps elsewhere behind a symbolic link is saved
// at the link's end: the link stays a link and its end gets the new text, through a
// relative or absolute link or a chain of them; a link to a missing file
// creates that file.
TEST_F(PartFiles, ASaveWritesThroughASymbolicLink) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    const char* end;
  } cases[] = {
      {"relative", {{"lang.ini", "real/lang.ini"}}, "real/lang.ini"},
      {"absolute", {{"lang.ini", "@real/lang.ini"}}, "real/lang.ini"},
      {"chain", {{"lang.ini", "hop.ini"}, {"hop.ini", "real/lang.ini"}}, "real/lang.ini"},
      {"to a missing file", {{"lang.ini", "real/new.ini"}}, "real/new.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(FDir);
    fs::create_directories(FDir + "real");
    if (std::string(c.end) == "real/lang.ini") Write(c.end, "[common]\nk=old\n");
    for (const auto& [link, to] : c.links)
      fs::create_symlink(to[0] == '@' ? FDir + to.substr(1) : to, FDir + link);
    TMemIniFile ini(FDir + "lang.ini");
    ini.WriteString("common", "k", "new");
    ini.UpdateFile();
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(FDir + link.first));
    EXPECT_EQ(Read(c.end), "[common]\nk=new\n");
    for (const std::string& name : Files()) EXPECT_FALSE(name.ends_with(".part")) << name;
  }
}

// The new bytes are on the disk before the rename and the rename after it:
// the partial file is flushed while the target still holds the old text, the
// folder once it holds the new one.
TEST_F(PartFiles, ASaveFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
  Write("a.txt", "old");
  std::vector<std::pair<std::string, std::string>> flushes;  // what, the target then
  SetFlushCall([&](int fd) {
    flushes.emplace_back(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string(),
                         Read("a.txt"));
    return 0;
  });
  WriteFileWhole(FDir + "a.txt", "new");
  SetFlushCall(nullptr);
  const std::string folder = fs::path(FDir).parent_path().string();
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_TRUE(flushes[0].first.starts_with(FDir + "a.txt.esctool-")) << flushes[0].first;
  EXPECT_EQ(flushes[0].second, "old");
  EXPECT_EQ(flushes[1], (std::pair<std::string, std::string>{folder, "new"}));

  // A disk that does not take the flush fails the save and keeps the old file.
  SetFlushCall([](int) {
    errno = EIO;
    return -1;
  });
  EXPECT_THROW(WriteFileWhole(FDir + "a.txt", "lost"), EFCreateError);
  SetFlushCall(nullptr);
  EXPECT_EQ(Read("a.txt"), "new");
  EXPECT_EQ(Files(), std::vector<std::string>{"a.txt"});
}

}  // namespace
