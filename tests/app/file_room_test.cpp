// A start under a limit of open files (`ulimit -n`) too small for the window
// says so, with the numbers and the limit to set, in the language of the
// folder's language file, and ends with status 1 before any window: a file
// refused midway would give a window half built and a box blaming the
// language file. A limit that leaves the room the start needs shows the main
// window and no box at all; the limit the refusal names is such a limit, and
// one below it is refused. Read from outside: the exit status, standard error
// and the windows on X.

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
      {"ten, in English", false, 10, "The program cannot start: it needs 40 more open files, ",
       "(the limit is 10, with "},
      {"twelve, in Chinese", true, 12, "本程序无法启动：它还需要再打开 40 个文件，",
       "（上限为 12，"},
      {"what the start needs", false, kStartFiles + 3, "", ""},
  };
  TOwnXServer server;
  ASSERT_TRUE(server.Ready()) << server.Why();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    TProcessRun run({folder.Program().string()},
                    StartOptions(server, static_cast<uid_t>(-1), {RLIMIT_NOFILE, c.limit}),
                    "start");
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

// The limit in the refusal's "Raise the limit to N", 0 when it names none.
rlim_t LimitToSet(const std::string& Errors) {
  const std::string mark = "Raise the limit to ";
  const size_t at = Errors.find(mark);
  return at == std::string::npos ? 0 : std::stoul(Errors.substr(at + mark.size()));
}

// Starts the program under a limit of open files; the window is closed once
// shown: the run's exit status, its standard error, and whether a window
// showed.
struct TLimitedStart {
  int Status = -1;
  std::string Errors;
  bool Window = false;
};
TLimitedStart StartUnderFileLimit(const TOwnXServer& Server, rlim_t Limit) {
  TProgramFolder folder(false);
  TProcessRun run({folder.Program().string()},
                  StartOptions(Server, static_cast<uid_t>(-1), {RLIMIT_NOFILE, Limit}), "start");
  TLimitedStart start;
  const unsigned long window = AwaitProgramWindow(run, TProgramWindow::Other);
  start.Window = window != 0;
  if (window) CloseClientWindow(window);
  start.Status = run.End();
  start.Errors = run.Errors();
  return start;
}

TEST(FileRoom, TheLimitARefusalNamesStartsTheProgramAndOneBelowIsRefused) {
  TOwnXServer server;
  ASSERT_TRUE(server.Ready()) << server.Why();
  const TLimitedStart refused = StartUnderFileLimit(server, 10);
  ASSERT_EQ(refused.Status, 1) << refused.Errors;
  const rlim_t named = LimitToSet(refused.Errors);
  ASSERT_GT(named, 10u) << "the refusal names no limit to set: " << refused.Errors;
  EXPECT_NE(refused.Errors.find("(ulimit -n " + std::to_string(named) + ")"), std::string::npos)
      << refused.Errors;

  const TLimitedStart below = StartUnderFileLimit(server, named - 1);
  EXPECT_EQ(below.Status, 1) << below.Errors;
  EXPECT_EQ(LimitToSet(below.Errors), named) << below.Errors;

  const TLimitedStart enough = StartUnderFileLimit(server, named);
  EXPECT_TRUE(enough.Window) << enough.Errors;
  EXPECT_EQ(enough.Status, 0) << enough.Errors;
}

}  // namespace
