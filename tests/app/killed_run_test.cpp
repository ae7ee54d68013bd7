// The built program killed (SIGKILL, which no handler sees) once its window
// is up: it leaves nothing in its temporary folder. Its chart fonts, held in
// memory, are files only the process holds (read from /proc), so they go with
// it.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the process's descriptors lead to.
std::vector<std::string> OpenFiles(pid_t pid) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
    files.push_back(fs::read_symlink(fd.path(), error).string());
  return files;
}

// The entries of the temporary folder other than the home's own folders.
std::vector<std::string> LeftIn(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "run" && name != "cache" && name != "config") left.push_back(name);
  }
  return left;
}

TEST(KilledRun, LeavesNoFontFileBehind) {
  TOwnXServer server;
  ASSERT_TRUE(server.Ready()) << server.Why();
  TProgramFolder folder(false);
  const std::string home = "killed-run-home";
  const fs::path temp = fs::temp_directory_path() / home;  // the run's TMPDIR
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "second run");
    TProcessRun program({folder.Program().string()}, {.Display = server.Name(), .Home = home},
                        "killed-run");
    std::vector<unsigned long> windows;
    ASSERT_TRUE(WaitUntil([&] { return !(windows = ClientWindowsOf(program.Pid())).empty(); }))
        << program.Errors();
    // The chart's two fonts are in memory, held by the process alone.
    int fonts = 0;
    for (const std::string& file : OpenFiles(program.Pid()))
      fonts += file.starts_with("/memfd:esctool-font");
    EXPECT_EQ(fonts, 2);
    program.Signal(SIGKILL);
    EXPECT_EQ(program.End(), 128 + SIGKILL);
    EXPECT_EQ(LeftIn(temp), std::vector<std::string>{});
  }
  fs::remove_all(temp);
}

}  // namespace
