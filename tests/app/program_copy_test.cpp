// Two starts of the program in one program folder, as real processes on the
// display: the second brings the first copy's window to the front, says so
// in the language of the folder's language file and ends, and the first runs
// on. A copy that was killed holds the folder no longer.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/XWindows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until Done() holds, at most Limit; answers Done().
bool WaitFor(const std::function<bool()>& Done, std::chrono::milliseconds Limit = 60s) {
  const auto end = std::chrono::steady_clock::now() + Limit;
  while (!Done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// A program folder in the test's temporary folder: the built program (a
// hard link, so that it finds this folder as its own), its own language file
// and the build's other shipped files beside it.
class TCopyFolder {
 public:
  explicit TCopyFolder(bool Chinese) {
    std::string pattern = (fs::temp_directory_path() / "copiesXXXXXX").string();
    FPath = mkdtemp(pattern.data());
    const fs::path build(ESCTOOL_BINARY_DIR);
    std::error_code error;
    fs::create_hard_link(build / "esctool", FPath / "esctool", error);
    if (error) fs::copy_file(build / "esctool", FPath / "esctool");
    for (const fs::directory_entry& entry :
         fs::directory_iterator(ESCTOOL_SOURCE_DIR "/resources")) {
      const fs::path built = build / entry.path().filename();
      if (fs::exists(built) && built.filename() != "lang.ini")
        fs::create_symlink(built, FPath / built.filename());
    }
    std::string lang = ReadText(build / "lang.ini");
    Set(lang, "lang", Chinese ? "1" : "0");
    Set(lang, "autoupdate", "0");
    std::ofstream(FPath / "lang.ini", std::ios::binary) << lang;
  }
  ~TCopyFolder() {
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
  }
  const fs::path& Path() const { return FPath; }

 private:
  static void Set(std::string& lang, const std::string& key, const std::string& value) {
    const size_t at = lang.find("\n" + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    const size_t start = at + key.size() + 2;
    lang.replace(start, lang.find('\n', start) - start, value);
  }
  fs::path FPath;
};

// A start of the program of Folder; its standard error goes to ErrorFile.
class TCopy {
 public:
  TCopy(const fs::path& Folder, const fs::path& ErrorFile) : FErrorFile(ErrorFile) {
    const std::string program = (Folder / "esctool").string();
    FPid = fork();
    if (FPid == 0) {
      const int error = ::open(ErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(error, 2);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~TCopy() {
    if (FPid <= 0 || FEnded) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
  }
  pid_t Pid() const { return FPid; }
  // The first window the window manager shows of the process; Meanwhile
  // runs at every look.
  unsigned long Window(const std::function<void()>& Meanwhile = [] {}) const {
    std::vector<unsigned long> windows;
    WaitFor([&] {
      Meanwhile();
      return !(windows = ClientWindowsOf(FPid)).empty();
    });
    return windows.empty() ? 0 : windows[0];
  }
  // Watches the process's windows for Duration: false when any but Window
  // was listed meanwhile (a window that flashes up during the start).
  bool OnlyWindowFor(unsigned long Window, std::chrono::milliseconds Duration) const {
    bool only = true;
    WaitFor(
        [&] {
          for (const unsigned long w : ClientWindowsOf(FPid)) only = only && w == Window;
          return false;
        },
        Duration);
    return only;
  }
  // Waits for the end; the exit status, -1 when it did not end in time or
  // did not exit.
  int End(const std::function<void()>& Meanwhile = [] {}) {
    int status = 0;
    if (!WaitFor([&] {
          Meanwhile();
          return waitpid(FPid, &status, WNOHANG) == FPid;
        }))
      return -1;
    FEnded = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
    FEnded = true;
  }
  std::string Errors() const { return ReadText(FErrorFile); }

 private:
  fs::path FErrorFile;
  pid_t FPid = -1;
  bool FEnded = false;
};

class ProgramCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WindowManagerListsWindows()) GTEST_SKIP() << "no window manager lists its windows";
  }
  fs::path ErrorFile(const char* name) const { return fs::temp_directory_path() / name; }
};

TEST_F(ProgramCopies, ASecondStartBringsTheFirstWindowForwardAndEnds) {
  const struct {
    bool chinese;
    const char* title;
    const char* text;
  } cases[] = {
      {false, "Information",
       "The program already runs from this folder; its window is brought to the front."},
      {true, "信息", "本程序已在此文件夹中运行，已将其窗口切换到前台。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chinese ? "Chinese" : "English");
    TCopyFolder folder(c.chinese);
    TCopy first(folder.Path(), ErrorFile("first.txt"));
    const unsigned long window = first.Window();
    ASSERT_NE(window, 0u) << "the first copy showed no window: " << first.Errors();
    EXPECT_TRUE(first.OnlyWindowFor(window, 2s)) << "another window showed during the start";
    MinimiseClientWindow(window);
    ASSERT_TRUE(WaitFor([&] { return ClientWindowMinimised(window); }, 10s))
        << "the first window was not minimised";

    // Other tests on the display may take the focus at any time: the first
    // window counts as brought forward once it was seen active.
    bool active = false;
    const auto watch = [&] { active = active || ActiveClientWindow() == window; };
    TCopy second(folder.Path(), ErrorFile("second.txt"));
    const unsigned long message = second.Window(watch);
    ASSERT_NE(message, 0u) << "the second start showed nothing: " << second.Errors();
    EXPECT_EQ(ClientWindowTitle(message), c.title);
    EXPECT_NE(second.Errors().find(c.text), std::string::npos) << second.Errors();
    // The first window is back on the screen while the message shows, and
    // active once the message is gone, if not before.
    EXPECT_TRUE(WaitFor(
        [&] {
          watch();
          return !ClientWindowMinimised(window);
        },
        10s));
    CloseClientWindow(message);
    EXPECT_EQ(second.End(watch), 0);
    EXPECT_TRUE(WaitFor(
        [&] {
          watch();
          return active;
        },
        10s))
        << "the first copy's window was never active";
    EXPECT_EQ(ClientWindowsOf(first.Pid()), std::vector<unsigned long>{window});

    CloseClientWindow(window);
    EXPECT_EQ(first.End(), 0);
  }
}

// The system lets go of a killed copy's lock: the next start is a first copy
// with a window of its own.
TEST_F(ProgramCopies, AKilledCopyHoldsTheFolderNoLonger) {
  TCopyFolder folder(false);
  TCopy killed(folder.Path(), ErrorFile("killed.txt"));
  ASSERT_NE(killed.Window(), 0u) << killed.Errors();
  killed.Kill();
  TCopy next(folder.Path(), ErrorFile("next.txt"));
  const unsigned long window = next.Window();
  ASSERT_NE(window, 0u) << next.Errors();
  EXPECT_TRUE(next.OnlyWindowFor(window, 2s)) << "another window showed during the start";
  EXPECT_NE(ClientWindowTitle(window), "Information");
  CloseClientWindow(window);
  EXPECT_EQ(next.End(), 0);
}

}  // namespace
