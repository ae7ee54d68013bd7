// The program started with its standard output and error on a pipe that is
// full and that nobody reads, as a program that starts it and never drains
// what it catches leaves it: the window answers its keys all the same, File →
// Exit ends the program with status 0, and the session's language is saved.
// The program's own lines (an adapter looked for at the first activation) and
// the libraries' (GLib's debug messages, asked for by G_MESSAGES_DEBUG) go
// out that way.

#include <X11/keysym.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

// A pipe whose buffer is full; its reading end stays open and unread.
class TFullPipe {
 public:
  TFullPipe() {
    if (::pipe2(FEnds, O_CLOEXEC) != 0) return;
    const int flags = ::fcntl(FEnds[1], F_GETFL);
    ::fcntl(FEnds[1], F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(FEnds[1], block.data(), block.size()) > 0) FBytes += block.size();
    ::fcntl(FEnds[1], F_SETFL, flags);
  }
  ~TFullPipe() {
    for (const int end : FEnds)
      if (end >= 0) ::close(end);
  }
  int WriteEnd() const { return FEnds[1]; }
  size_t Bytes() const { return FBytes; }

 private:
  int FEnds[2] = {-1, -1};
  size_t FBytes = 0;
};

TEST(UnreadOutput, TheWindowAnswersAndTheSessionIsSaved) {
  const struct {
    const char* name;
    bool chinese;
    std::vector<std::string> environment;
  } cases[] = {
      {"the program's own lines", false, {}},
      {"GLib's debug messages too", true, {"G_MESSAGES_DEBUG=all"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOwnXServer server;
    ASSERT_TRUE(server.Ready()) << server.Why();
    TProgramFolder folder(c.chinese);
    TFullPipe pipe;
    ASSERT_GE(pipe.Bytes(), 4096u) << "the pipe was not filled";
    TRunOptions options;
    options.Display = server.Name();
    options.OutputFd = pipe.WriteEnd();
    options.Environment = c.environment;
    TProcessRun run({folder.Program().string()}, options, "program");

    std::vector<unsigned long> windows;
    ASSERT_TRUE(WaitUntil([&] {
      return !(windows = ProgramWindowsOf(run.Pid(), TProgramWindow::Other)).empty();
    })) << "no window";
    const unsigned long window = windows[0];
    ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == window; }, 20s));
    EXPECT_TRUE(SwitchLanguageByKeys(window, c.chinese)) << "the language did not change";
    XTestChord({XK_Alt_L, XK_f});
    XTestChord({XK_x});
    EXPECT_EQ(run.End(30s), 0) << "File → Exit did not end the program";
    EXPECT_EQ(folder.LangSetting("lang"), c.chinese ? "0" : "1");
  }
}

}  // namespace
