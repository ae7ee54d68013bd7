// A start under a limit of the user's processes (`ulimit -u`) too small for
// the threads GTK needs says so on standard error, in the language of the
// folder's language file, and ends with status 1: GLib would otherwise end
// it with a trap before any window, saying nothing a user could act on.
// Where the threads of a box are there, the box says it too, for a start
// from a menu; where not even standard error's writer thread can start, the
// line is written all the same. A limit that leaves room starts the program
// as any start, and so does the limit a refusal names. Read from outside: the
// exit status, standard error and the windows on X.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

TEST(ThreadRoom, AStartWithoutRoomForGtksThreadsSaysSoAndEnds) {
  const struct {
    const char* name;
    bool chinese;
    rlim_t limit;
    const char* text;  // "" where the program starts
    const char* numbers;
    const char* box = "";  // the title of the box that says it, "" for none
  } cases[] = {
      {"seven, in English", false, 7,
       "The program cannot start: it needs 9 more processes or threads of this user, ",
       "(the limit is 7, with ", "Error"},
      {"three, in Chinese", true, 3, "本程序无法启动：它还需要此用户的 9 个进程或线程，",
       "（上限为 3，"},
      // No thread at all beside the program's own: not even the one that
      // writes standard error.
      {"two, in English", false, 2,
       "The program cannot start: it needs 9 more processes or threads of this user, ",
       "(the limit is 2, with "},
      {"one, in Chinese", true, 1, "本程序无法启动：它还需要此用户的 9 个进程或线程，",
       "（上限为 1，"},
      {"sixty, room enough", false, 60, "", ""},
  };
  TOwnXServer server(true);
  ASSERT_TRUE(server.Ready()) << server.Why();
  OpenTestFoldersToOthers();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    // The user may keep the folder's settings: the start has nothing else to say.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(folder.Path() / "lang.ini", std::filesystem::perms(0666));
    // A user no other test runs as.
    TProcessRun run({folder.Program().string()},
                    StartOptions(server, UnusedUserId() + 700, {RLIMIT_NPROC, c.limit}), "start");
    if (*c.text == '\0') {
      const unsigned long window = AwaitProgramWindow(run, TProgramWindow::Other);
      ASSERT_NE(window, 0u) << run.Errors();
      CloseClientWindow(window);
      EXPECT_EQ(run.End(), 0) << run.Errors();
      continue;
    }
    if (*c.box) {
      const unsigned long box = AwaitProgramWindow(run, TProgramWindow::Other);
      ASSERT_NE(box, 0u) << run.Errors();
      EXPECT_EQ(ClientWindowTitle(box), c.box);
      CloseClientWindow(box);
    }
    EXPECT_EQ(run.End(), 1) << run.Errors();
    EXPECT_NE(run.Errors().find(c.text), std::string::npos) << run.Errors();
    EXPECT_NE(run.Errors().find(c.numbers), std::string::npos) << run.Errors();
    EXPECT_EQ(run.Errors().find("GLib-ERROR"), std::string::npos) << run.Errors();
  }
}

// A start of a user no other test runs as under a limit of the user's
// processes; the window is closed once shown: the exit status, standard
// error, and whether a window showed.
struct TThreadLimitedStart {
  int Status = -1;
  std::string Errors;
  bool Window = false;
};
TThreadLimitedStart StartUnderProcessLimit(const TOwnXServer& Server, rlim_t Limit) {
  TProgramFolder folder(false);
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(folder.Path() / "lang.ini", std::filesystem::perms(0666));
  TProcessRun run({folder.Program().string()},
                  StartOptions(Server, UnusedUserId() + 701, {RLIMIT_NPROC, Limit}), "start");
  TThreadLimitedStart start;
  const unsigned long window = AwaitProgramWindow(run, TProgramWindow::Other);
  start.Window = window != 0 && ClientWindowTitle(window) != "Error";
  if (window) CloseClientWindow(window);
  start.Status = run.End();
  start.Errors = run.Errors();
  return start;
}

// Where one more thread is all the limit leaves, the words hold for one, and
// the limit they name to set starts the program.
TEST(ThreadRoom, ARefusalNamesTheLimitThatStartsTheProgram) {
  TOwnXServer server(true);
  ASSERT_TRUE(server.Ready()) << server.Why();
  OpenTestFoldersToOthers();
  const TThreadLimitedStart refused = StartUnderProcessLimit(server, 2);
  ASSERT_EQ(refused.Status, 1) << refused.Errors;
  EXPECT_EQ(refused.Errors.find("1 more processes"), std::string::npos) << refused.Errors;
  const std::string mark = "Raise the limit to ";
  const size_t at = refused.Errors.find(mark);
  ASSERT_NE(at, std::string::npos) << refused.Errors;
  const rlim_t named = std::stoul(refused.Errors.substr(at + mark.size()));
  EXPECT_NE(refused.Errors.find("(ulimit -u " + std::to_string(named) + ")"), std::string::npos)
      << refused.Errors;
  const TThreadLimitedStart enough = StartUnderProcessLimit(server, named);
  EXPECT_TRUE(enough.Window) << enough.Errors;
  EXPECT_EQ(enough.Status, 0) << enough.Errors;
}

}  // namespace
