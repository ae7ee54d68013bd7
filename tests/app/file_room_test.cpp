// A start under a limit of open files (`ulimit -n`) too small for the window
// says so, with the numbers, in the language of the folder's language file,
// and ends with status 1 before any window: a file refused midway would give
// a window half built and a box blaming the language file. A limit that
// leaves the room the start needs shows the main window and no box at all.
// Read from outside: the exit status, standard error and the windows on X.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/FileNeeds.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

TEST(FileRoom, AStartWithoutRoomForItsFilesSaysSoAndEnds) {
  const struct {
    const char* name;
    bool chinese;
    rlim_t limit;
    const char* text;  // "" where the program starts
    const char* numbers;
  } cases[] = {
      {"ten, in English", false, 10, "The program cannot start: it may open only ",
       "ulimit -n, is 10, and "},
      {"twelve, in Chinese", true, 12, "本程序无法启动：它只能再打开 ", "上限 ulimit -n 为 12，"},
      {"what the start needs", false, kStartFiles + 3, "", ""},
  };
  TOwnXServer server;
  ASSERT_TRUE(server.Ready()) << server.Why();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    TRunOptions options;
    options.Display = server.Name();
    const rlim_t limit = c.limit;
    options.InChild = [limit] {
      const rlimit files{limit, limit};
      return ::setrlimit(RLIMIT_NOFILE, &files) == 0;
    };
    TProcessRun run({folder.Program().string()}, options, "start");
    if (*c.text == '\0') {
      const unsigned long window = AwaitProgramWindow(run, TProgramWindow::Other);
      ASSERT_NE(window, 0u) << run.Errors();
      EXPECT_TRUE(ProgramWindowsOf(run.Pid(), TProgramWindow::Information).empty());
      CloseClientWindow(window);
      EXPECT_EQ(run.End(), 0) << run.Errors();
      EXPECT_EQ(run.Errors().find("EMFILE"), std::string::npos) << run.Errors();
      EXPECT_EQ(run.Errors().find("Too many open files"), std::string::npos) << run.Errors();
      continue;
    }
    EXPECT_EQ(run.End(), 1) << run.Errors();
    EXPECT_NE(run.Errors().find(c.text), std::string::npos) << run.Errors();
    EXPECT_NE(run.Errors().find(c.numbers), std::string::npos) << run.Errors();
    EXPECT_EQ(run.Errors().find("EMFILE"), std::string::npos) << run.Errors();
  }
}

}  // namespace
