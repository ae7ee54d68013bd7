// Files written whole through partial files: the names of the partial files,
// which of them the clean-up removes, the permissions and links a save keeps,
// what reaches the disk before the rename, and the system's reason when a
// write fails in a folder without write permission, on a read-only disk or on
// a full one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/FileSave.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/Streams.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/Waits.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// The moment a running process started (field 22 of its stat line), as the
// system's process table gives it.
std::string StartOfProcess(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int n = 3; n <= 22; ++n) fields >> field;
  return field;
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
    WriteFileBytes(FDir + name, text);
  }
  std::string Read(const std::string& name) const { return ReadFileBytes(FDir + name); }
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

// A partial file lies in its target's folder under a short name of its own,
// so that every name the file system takes saves, the longest too, through
// the staged write and the ini save alike, leaving no partial file.
TEST_F(PartFiles, EveryNameTheFileSystemTakesSaves) {
  const std::string named = PartFileName("/p/" + std::string(250, 'n'));
  EXPECT_EQ(fs::path(named).parent_path(), "/p");
  EXPECT_TRUE(
      fs::path(named).filename().string().starts_with(".esctool-" + std::to_string(getpid()) + "-"))
      << named;
  const long most = ::pathconf(FDir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(most, 20);
  for (const size_t size : {size_t(most) - 2, size_t(most)}) {
    SCOPED_TRACE(size);
    const std::string name(size, 'a'), ini(size - 4, 'i');
    Write(name, "old");
    WriteFileWhole(FDir + name, "new");
    EXPECT_EQ(Read(name), "new");
    TMemIniFile lang(FDir + ini + ".ini");
    lang.WriteString("common", "k", "v");
    lang.UpdateFile();
    EXPECT_EQ(Read(ini + ".ini"), "[common]\nk=v\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{name, ini + ".ini"}));
    fs::remove(FDir + name);
    fs::remove(FDir + ini + ".ini");
  }
}

// Only the program's own partial files that no writer holds go, in every
// folder of the tree, whatever process id and start their names carry. A
// file being written stays, and every name the program does not give its
// partial files: a user's files of a similar shape, names of other versions,
// and names whose numbers no process can have, which neither the clean-up
// nor a save beside them trips over.
TEST_F(PartFiles, CleanUpRemovesOnlyTheProgramsStaleFiles) {
  const pid_t parent = getppid();
  const std::string dead = std::to_string(EndedProcess()), live = std::to_string(parent);
  const std::string liveStart = StartOfProcess(parent);
  ASSERT_FALSE(liveStart.empty());
  const std::string own = fs::path(PartFileName("x")).filename().string();
  const std::vector<std::string> stale = {
      ".esctool-" + dead + "-" + liveStart + "-s0.part",
      ".esctool-" + live + "-" + liveStart + "-s0.part",  // a live process's, not held
      "databases/.esctool-" + live + "-1-7.part",
      "help/img/" + own,  // this process's own
  };
  std::string held;
  TFd writing = CreatePartFile(FDir + "a.txt", held);
  ASSERT_TRUE(writing.Valid());
  const std::vector<std::string> kept = {
      "a.txt",
      fs::path(held).filename().string(),  // being written
      "lang.ini.esctool-" + dead + "-0.part",
      "databases/car_settings.db3.esctool-" + dead + "-3.part",
      "user.999997-1.part",
      "databases/car_settings.db3." + dead + "-0.part",
      ".esctool-1-99999999999999999999-a.part",   // a start past 2^64 - 1
      "databases/.esctool-99999999999-1-a.part",  // no process id
      ".esctool-0-1-a.part",
      ".esctool-0" + dead + "-1-a.part",  // a pid the program never writes so
      ".esctool-" + dead + "-01-a.part",
      ".esctool-4194305-1-a.part",     // past any pid the system gives
      ".esctool-" + dead + "-1.part",  // no target, no start
      ".esctool-" + dead + "-1-S0.part",
      ".esctool-" + dead + "-1-s0-2.part",
      ".esctool-" + dead + "--1-s0.part",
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
  writing.Reset();
  EXPECT_EQ(RemoveStalePartFiles(FDir, true), 1);  // its writer gone
  WriteFileWhole(FDir + "a.txt", "saved");
  EXPECT_EQ(Read("a.txt"), "saved");
  EXPECT_EQ(Files().size(), kept.size() - 1);
}

// A copy in another pid namespace sees other process ids, and this one sees
// none of its own: a save under way in either is left to finish by the
// other's clean-up, and ends with its file in place.
TEST_F(PartFiles, ASaveUnderWayInAnotherPidNamespaceIsKept) {
  const auto child = [&](const std::string& test) {
    TRunOptions options;
    options.Environment = {"ESCTOOL_PART_FOLDER=" + FDir, "GTEST_TOTAL_SHARDS=1",
                           "GTEST_SHARD_INDEX=0"};
    return std::make_unique<TProcessRun>(
        std::vector<std::string>{"/usr/bin/unshare", "--pid", "--fork", "--mount", "--mount-proc",
                                 fs::read_symlink("/proc/self/exe").string(),
                                 "--gtest_also_run_disabled_tests",
                                 "--gtest_filter=PartFilesChild." + test},
        options, "part_file_namespace");
  };
  // The namespace's save waits within its write until this one has cleaned.
  auto saving = child("DISABLED_SavesOnceLetGo");
  const bool waiting = WaitUntil([&] { return fs::exists(FDir + "waiting"); });
  if (!waiting && !saving->Running()) GTEST_SKIP() << "no pid namespace: " << saving->Errors();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(RemoveStalePartFiles(FDir, true), 0);
  Write("go", "");
  ASSERT_EQ(saving->End(std::chrono::seconds(120)), 0) << saving->Errors();
  EXPECT_EQ(Read("x.txt"), "saved in the namespace");

  // This one's save waits within its write while the namespace cleans.
  int cleaned = -1;
  SetFlushCall([&](int) {
    if (cleaned < 0) cleaned = child("DISABLED_CleansUp")->End(std::chrono::seconds(120));
    return 0;
  });
  WriteFileWhole(FDir + "y.txt", "saved here");
  SetFlushCall(nullptr);
  EXPECT_EQ(cleaned, 0);
  EXPECT_EQ(Read("y.txt"), "saved here");
  EXPECT_EQ(Files(), (std::vector<std::string>{"go", "waiting", "x.txt", "y.txt"}));
}

// The save of ASaveUnderWayInAnotherPidNamespaceIsKept, in the namespace:
// it waits, its partial file written, until the test lets it go.
TEST(PartFilesChild, DISABLED_SavesOnceLetGo) {
  const std::string folder = std::getenv("ESCTOOL_PART_FOLDER");
  bool waited = false;
  SetFlushCall([&](int) {
    if (waited) return 0;
    waited = true;
    std::ofstream(folder + "waiting") << "";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(folder + "go"); }));
    return 0;
  });
  WriteFileWhole(folder + "x.txt", "saved in the namespace");
  SetFlushCall(nullptr);
}

// The clean-up of ASaveUnderWayInAnotherPidNamespaceIsKept, in the namespace.
TEST(PartFilesChild, DISABLED_CleansUp) {
  EXPECT_EQ(RemoveStalePartFiles(std::getenv("ESCTOOL_PART_FOLDER"), true), 0);
}

// A copy killed while it saves leaves its partial file; once its process id
// names another running process (here the first process of the machine, as
// the killed copy's own process namespace gave it id 1), the clean-up still
// knows it for a leftover and removes it.
TEST_F(PartFiles, ALeftoverIsRemovedWhenItsProcessIdRunsAnotherProcess) {
  TRunOptions options;
  options.Environment = {"ESCTOOL_PART_FOLDER=" + FDir, "GTEST_TOTAL_SHARDS=1",
                         "GTEST_SHARD_INDEX=0"};
  TProcessRun child({"/usr/bin/unshare", "--pid", "--fork", "--mount", "--mount-proc",
                     fs::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
                     "--gtest_filter=PartFilesChild.DISABLED_LeavesAPartialFile"},
                    options, "part_file_leftover");
  const int status = child.End(std::chrono::seconds(120));
  if (status != 0 && Files().empty()) GTEST_SKIP() << "no process namespace: " << child.Errors();
  ASSERT_EQ(status, 0) << child.Errors();
  ASSERT_EQ(Files().size(), 2u);
  EXPECT_EQ(::kill(1, 0), 0);  // id 1 runs here
  EXPECT_EQ(RemoveStalePartFiles(FDir, false), 1);
  EXPECT_EQ(Files(), std::vector<std::string>{"x.txt"});
}

// The partial file of ALeftoverIsRemovedWhenItsProcessIdRunsAnotherProcess,
// in the process that test starts: written and left as a kill leaves it.
TEST(PartFilesChild, DISABLED_LeavesAPartialFile) {
  const char* folder = std::getenv("ESCTOOL_PART_FOLDER");
  ASSERT_NE(folder, nullptr);
  std::ofstream(std::string(folder) + "x.txt") << "old";
  std::string temp;
  TFd fd = CreatePartFile(std::string(folder) + "x.txt", temp);
  ASSERT_TRUE(fd.Valid());
  ASSERT_TRUE(WriteFully(fd.Get(), "half"));
  std::_Exit(0);  // as killed: nothing removed
}

// A save removes the stages that killed saves left beside its target, with
// the partial files in them; a file of a partial file's name beside the
// target is no save's (saves write in stages only: another user may have
// given any file that name, the saver's own among them) and stays.
TEST_F(PartFiles, WholeWriteReplacesTheFileAndRemovesTheFoldersStalePartialFiles) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string stage = ".esctool-" + dead + "-4-s1.part";
  Write("a.txt", "old");
  fs::create_directory(FDir + stage);
  Write(stage + "/.esctool-" + dead + "-4-s2.part", "left by a killed save");
  Write(".esctool-" + dead + "-4-s3.part", "renamed so by another user");
  WriteFileWhole(FDir + "a.txt", "new text");
  EXPECT_EQ(Read("a.txt"), "new text");
  EXPECT_EQ(Files(), (std::vector<std::string>{".esctool-" + dead + "-4-s3.part", "a.txt"}));
  EXPECT_FALSE(fs::exists(FDir + stage));
  fs::remove(FDir + ".esctool-" + dead + "-4-s3.part");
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
  EXPECT_TRUE(flushes[0].first.starts_with(FDir + ".esctool-")) << flushes[0].first;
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

// A save the person did not agree to replace a file with never replaces
// one: a file that appeared under its name stays as it was, the save fails
// with "File exists" and leaves no partial file; with no file there it saves,
// at a symbolic link's end too.
TEST_F(PartFiles, ASaveThatMayNotReplaceLeavesAFileThatAppeared) {
  Write("a.txt", "appeared meanwhile");
  try {
    WriteFileWhole(FDir + "a.txt", "new", TReplace::Refused);
    ADD_FAILURE() << "the file was replaced";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.ErrorCode(), EEXIST) << e.what();
  }
  EXPECT_EQ(Read("a.txt"), "appeared meanwhile");
  fs::create_symlink("real.txt", FDir + "link.txt");
  WriteFileWhole(FDir + "b.txt", "new", TReplace::Refused);
  WriteFileWhole(FDir + "link.txt", "at the end", TReplace::Refused);
  EXPECT_EQ(Read("b.txt"), "new");
  EXPECT_EQ(Read("real.txt"), "at the end");
  EXPECT_TRUE(fs::is_symlink(FDir + "link.txt"));
  for (const std::string& name : Files()) EXPECT_FALSE(name.ends_with(".part")) << name;
}

// The names of partial files cannot be known before they are made: each save
// draws a random tag, so that another user who made every name an earlier
// scheme would give (this process's id with its start time, or with 0, and a
// counted tag) in a shared folder does not stop it.
TEST_F(PartFiles, StagedNamesCannotBeGuessedAndOthersFilesDoNotStopASave) {
  fs::create_directories(FDir + "shared");
  fs::permissions(FDir + "shared", fs::perms(01777));
  const std::string pid = std::to_string(getpid());
  for (const std::string& start : {std::string("0"), StartOfProcess(getpid())})
    for (int n = 0; n < 1000; ++n) {
      const std::string name =
          "shared/.esctool-" + pid + "-" + start + "-s" + std::to_string(n) + ".part";
      Write(name, "theirs");
      ASSERT_EQ(::chown((FDir + name).c_str(), 4242, 4242), 0);
    }
  std::vector<std::string> tags;
  SetFlushCall([&](int fd) {
    const std::string name =
        fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
    if (name.ends_with(".part")) tags.push_back(name.substr(name.rfind('-') + 1));
    return 0;
  });
  for (int k = 0; k < 4; ++k) WriteFileWhole(FDir + "shared/a.txt", "saved " + std::to_string(k));
  SetFlushCall(nullptr);
  EXPECT_EQ(Read("shared/a.txt"), "saved 3");
  ASSERT_EQ(tags.size(), 4u);
  for (size_t k = 1; k < tags.size(); ++k) {
    SCOPED_TRACE(tags[k - 1] + " then " + tags[k]);
    ASSERT_EQ(tags[k].size(), tags[k - 1].size());
    ASSERT_GE(tags[k].size(), 16u + 5u);  // 64 bits and ".part"
    int differ = 0;
    for (size_t i = 0; i < tags[k].size(); ++i) differ += tags[k][i] != tags[k - 1][i];
    EXPECT_GE(differ, 6) << "tags that follow from each other";
  }
}

// Only the writer's own lock keeps a partial file: another user who may only
// read a killed copy's partial file, and takes every lock a reader can on it,
// does not keep it from the clean-up.
TEST_F(PartFiles, AReadersLockDoesNotKeepALeftover) {
  OpenTestFoldersToOthers();
  fs::permissions(FDir, fs::perms(0755));
  const std::string name = ".esctool-" + std::to_string(EndedProcess()) + "-1-abc.part";
  Write(name, "left by a killed save");
  ASSERT_EQ(::chmod((FDir + name).c_str(), 0644), 0);
  const std::string path = FDir + name;
  char answer = 0;
  const pid_t holder = ForkUserChild(
      4242,
      [&](int Ready) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                            ::fcntl(fd, F_OFD_SETLK, &lock) == 0 &&
                            ::fcntl(fd, F_SETLK, &lock) == 0;
        const char byte = locked ? 'L' : 'n';
        (void)!::write(Ready, &byte, 1);
      },
      answer);
  ASSERT_EQ(answer, 'L');
  EXPECT_EQ(RemoveStalePartFiles(FDir, false), 1);
  KillUserChild(holder);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
