// The built program's start as the shell and the desktop leave it: standard
// streams closed ("2>&-"), no X display. Read from outside: the process's
// descriptors (/proc/PID/fd), its exit status and its words on standard error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

std::string DescriptorTarget(pid_t Pid, int Fd) {
  std::error_code ec;
  return std::filesystem::read_symlink(
             "/proc/" + std::to_string(Pid) + "/fd/" + std::to_string(Fd), ec)
      .string();
}

// A descriptor closed at the start is /dev/null while the window runs: the
// user's lock, the program's first open, never takes standard error's place.
TEST(ProgramStart, ClosedStandardStreamsStayOnDevNull) {
  const std::vector<std::vector<int>> cases = {{2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    SCOPED_TRACE("closed: " + std::to_string(closed.size()));
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TProgramFolder folder(false);
    TRunOptions options;
    options.Display = server.Name();
    options.Closed = closed;
    TProcessRun run({folder.Program().string()}, options, "program");
    std::vector<unsigned long> windows;
    ASSERT_TRUE(WaitUntil([&] { return !(windows = ClientWindowsOf(run.Pid())).empty(); }))
        << "no window";
    for (const int fd : closed) EXPECT_EQ(DescriptorTarget(run.Pid(), fd), "/dev/null") << fd;
    CloseClientWindow(windows[0]);
    EXPECT_EQ(run.End(30s), 0);
  }
}

// Without a display the start fails: status 1, and standard error says that
// an X server is needed.
TEST(ProgramStart, WithoutADisplayTheStartFailsAndSaysWhatItNeeds) {
  const struct {
    const char* display;
    const char* said;
  } cases[] = {
      {"", "No X display is set (DISPLAY is empty)"},
      {":4987", "Cannot open the X display \":4987\""},  // no server there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    TProgramFolder folder(false);
    TRunOptions options;
    options.Environment = {std::string("DISPLAY=") + c.display, "WAYLAND_DISPLAY="};
    TProcessRun run({folder.Program().string()}, options, "program");
    EXPECT_EQ(run.End(60s), 1) << run.Errors();
    EXPECT_NE(run.Errors().find(std::string("esctool: ") + c.said +
                                ": the program needs an X server (under Wayland, Xwayland)"),
              std::string::npos)
        << run.Errors();
  }
}

}  // namespace
