// Starts of the program from one program folder, as real processes on an X
// server of the test's own with a window manager, some as another user: a
// second start of the same user brings the first copy's window to the front
// and says so only when the first answered that it did; no process id read
// from a file is ever signalled (the process table tells); a start while the
// first copy ends runs in its place; another user's copy is neither signalled
// nor said to come forward, and the start goes on without saving over the
// folder's language file; a process that is no copy of the program (a lock
// taken by hand, socket names or the folder's lock taken by another program)
// holds nothing and keeps no start waiting; the first copy is found by every
// path, mount and network namespace that reaches its folder; what lies where
// the user's lock belongs is named and kept, and keeps no start from the
// first copy.

#include <X11/keysym.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramCopySocket.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/XWindows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kRaisedEnglish =
    "The program already runs from this folder; its window is brought to the front.";
constexpr const char* kRaisedChinese = "本程序已在此文件夹中运行，已将其窗口切换到前台。";
constexpr const char* kOtherUserEnglish = "Another user runs the program from this folder.";
constexpr const char* kOtherUserProcessEnglish =
    "A process of another user holds this folder's lock; which program it runs cannot be seen "
    "from here.";
constexpr const char* kUnseenEnglish =
    "Another process holds this folder's lock, and this start cannot see whose process it is or "
    "which program it runs";
constexpr const char* kUnseenChinese = "另一个进程持有此文件夹的锁，此次启动无法看出它属于哪位用户";
constexpr const char* kOtherProgramEnglish =
    "Another program, not this one, holds the folder's lock file:";
constexpr const char* kOtherKindEnglish = "Another program holds a lock of another kind";
constexpr const char* kOtherKindChinese = "另一个程序在此文件夹的锁文件上持有另一种锁";
constexpr const char* kNotUsableEnglish =
    "The folder's lock file cannot be used; it is kept as it is:";
constexpr const char* kNotUsableChinese = "无法使用此文件夹的锁文件，已保持原样：";
constexpr const char* kUnsavedEnglish =
    "the settings of this session (language, calculator values, report header) will not be saved "
    "in the language file.";
constexpr const char* kUnsavedChinese =
    "本次的设置（语言、计算器数值、报表页眉）不会保存到语言文件中。";
constexpr const char* kUnaskedEnglish =
    "The program already runs from this folder as this user, but this start cannot ask it to "
    "bring its window to the front, since this start's own lock could not be made:";
constexpr const char* kNoSpaceEnglish = "There is no space left on the disk.";
constexpr const char* kNoAnswerEnglish =
    "The program already runs from this folder but did not answer, so its window could not be "
    "brought to the front.";
constexpr const char* kTryAgainEnglish = "Try again";
constexpr const char* kOtherSessionEnglish =
    "The program already runs from this folder as this user, started in another session";

// The process's windows that are (or are not) message boxes; a start's
// window that says it waits is neither.
std::vector<unsigned long> WindowsTitled(pid_t pid, bool information) {
  std::vector<unsigned long> found;
  for (const unsigned long window : ClientWindowsOf(pid)) {
    const TProgramWindow kind = ProgramWindowKind(window);
    if (kind == TProgramWindow::Untitled || kind == TProgramWindow::Waiting) continue;
    if ((kind != TProgramWindow::Other) == information) found.push_back(window);
  }
  return found;
}

// The name the program gives its user's lock and socket.
std::string CopyKeyOf(const TProgramFolder& Folder) {
  return FolderKeyName(Folder.Path().string() + "/");
}

// Whether another process holds a lock on the file.
bool FileLocked(const fs::path& File) {
  const int fd = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Abstract socket names any local user can compute for a folder: the
// folder's (digest of its device and inode) and the user's (digest of the
// lock's path in the user's runtime folder and the user id).
std::vector<std::string> ComputableNames(const TProgramFolder& Folder, uid_t User) {
  const fs::path run = fs::temp_directory_path() / ("home-" + std::to_string(User)) / "run";
  const std::string lock =
      (run / (CopySocketName(fs::canonical(Folder.Path()).string() + "/") + ".lock")).string();
  return {CopyKeyOf(Folder), CopySocketName(lock + "\n" + std::to_string(User))};
}

enum class TSquat {
  AnswersHolds,     // accepts, and answers every line "holds"
  AcceptsSilently,  // accepts and never answers
  NeverAccepts,     // listens and never accepts
};

// A process of User that listens under the abstract socket names Names as
// Squat says, as another program could; killed at the end.
class TNameSquatter {
 public:
  TNameSquatter(uid_t User, const std::vector<std::string>& Names, TSquat Squat) {
    std::vector<std::pair<sockaddr_un, socklen_t>> addresses;
    for (const std::string& name : Names) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      name.copy(address.sun_path + 1, sizeof(address.sun_path) - 2);
      addresses.emplace_back(address, offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    char answer = '\0';
    FPid = ForkUserChild(
        User,
        [&](int Ready) {
          pollfd looks[16];
          nfds_t count = 0;
          for (const auto& [address, size] : addresses) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
                ::listen(fd, 16) != 0 || count == 16)
              _exit(1);
            looks[count++] = {fd, POLLIN, 0};
          }
          (void)!::write(Ready, "1", 1);
          Serve(looks, count, Squat);
        },
        answer);
    FListens = answer != '\0';
  }
  ~TNameSquatter() { KillUserChild(FPid); }
  bool Listens() const { return FListens; }

 private:
  [[noreturn]] static void Serve(pollfd* looks, nfds_t count, TSquat squat) {
    for (;;) {
      if (squat == TSquat::NeverAccepts || ::poll(looks, count, -1) <= 0) {
        ::pause();
        continue;
      }
      for (nfds_t i = 0; i < count; ++i) {
        if (!(looks[i].revents & POLLIN)) continue;
        const int connection = ::accept(looks[i].fd, nullptr, nullptr);
        if (connection >= 0 && squat == TSquat::AnswersHolds)
          (void)!::write(connection, "holds\n", 6);
      }
    }
  }

  pid_t FPid = -1;
  bool FListens = false;
};

// How long a start may take at most to show what it found, on a busy
// machine, where nothing makes it wait on another process: less than the
// 20 seconds that a wait for another program's answer took by itself.
constexpr auto kPromptStart = 18s;

class ProgramCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FServer.Ready()) << FServer.Why();
    OpenTestFoldersToOthers();
  }

  std::unique_ptr<TProcessRun> Start(const TProgramFolder& Folder, const std::string& Name,
                                     TRunOptions Options = {}) {
    return StartAt(Folder.Program(), Name, std::move(Options));
  }
  std::unique_ptr<TProcessRun> StartAt(const fs::path& Program, const std::string& Name,
                                       TRunOptions Options = {}) {
    Options.Display = FServer.Name();
    return std::make_unique<TProcessRun>(std::vector<std::string>{Program.string()}, Options, Name);
  }
  // A `sleep` of the user, standing in for any other program.
  std::unique_ptr<TProcessRun> StartSleeper(uid_t Uid) {
    TRunOptions options;
    options.Uid = Uid;
    return std::make_unique<TProcessRun>(std::vector<std::string>{"/bin/sleep", "300"}, options,
                                         "sleeper");
  }

  // The first window of the process that is (or is not) a message box;
  // 0 when none came within Limit. Meanwhile runs at every look.
  static unsigned long WindowOf(
      TProcessRun& Run, bool Information, const std::function<void()>& Meanwhile = [] {},
      std::chrono::milliseconds Limit = 60s, pid_t Shown = 0) {
    std::vector<unsigned long> windows;
    WaitUntil(
        [&] {
          Meanwhile();
          windows = WindowsTitled(Shown ? Shown : Run.Pid(), Information);
          return !windows.empty() || !Run.Running();
        },
        Limit);
    return windows.empty() ? 0 : windows[0];
  }
  static unsigned long MainWindow(TProcessRun& Run) { return WindowOf(Run, false); }
  static unsigned long MessageWindow(TProcessRun& Run) { return WindowOf(Run, true); }

  // Closes the main window and waits for the end: the exit status.
  static int CloseAndEnd(TProcessRun& Run, unsigned long Window) {
    CloseClientWindow(Window);
    return Run.End();
  }

  TOwnXServer FServer{true};
};

// Also where the user's runtime folder lies so deep that no socket's address
// could name a path in it, and where the user has no runtime or cache folder
// of the user's own (both are the shared /tmp).
TEST_F(ProgramCopies, ASecondStartBringsTheFirstWindowForwardAndEnds) {
  const std::string deep = "home-" + std::string(120, 'd');
  const std::vector<std::string> shared{"XDG_RUNTIME_DIR=/tmp", "XDG_CACHE_HOME=/tmp"};
  const struct {
    bool chinese;
    const char* title;
    const char* text;
    std::string home;
    std::vector<std::string> environment;
  } cases[] = {
      {false, "Information", kRaisedEnglish, "", {}},
      {true, "信息", kRaisedChinese, "", {}},
      {false, "Information", kRaisedEnglish, deep, {}},
      {true, "信息", kRaisedChinese, "", shared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chinese ? "Chinese" : "English") + (c.home.empty() ? "" : ", deep") +
                 (c.environment.empty() ? "" : ", no folder of the user's own"));
    TProgramFolder folder(c.chinese);
    TRunOptions options;
    options.Home = c.home;
    options.Environment = c.environment;
    auto first = Start(folder, "first", options);
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << "the first copy showed no window: " << first->Errors();
    MinimiseClientWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return ClientWindowMinimised(window); }, 10s))
        << "the first window was not minimised";

    bool active = false;
    const auto watch = [&] { active = active || ActiveClientWindow() == window; };
    auto second = Start(folder, "second", options);
    const unsigned long message = WindowOf(*second, true, watch);
    ASSERT_NE(message, 0u) << "the second start showed nothing: " << second->Errors();
    EXPECT_EQ(ClientWindowTitle(message), c.title);
    EXPECT_NE(second->Errors().find(c.text), std::string::npos) << second->Errors();
    // The first window is back on the screen while the message shows, and
    // active once the message is gone, if not before.
    EXPECT_TRUE(WaitUntil(
        [&] {
          watch();
          return !ClientWindowMinimised(window);
        },
        10s));
    CloseClientWindow(message);
    EXPECT_EQ(second->End(), 0);
    EXPECT_TRUE(WaitUntil(
        [&] {
          watch();
          return active;
        },
        10s))
        << "the first copy's window was never active";
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
    EXPECT_EQ(CloseAndEnd(*first, window), 0);
  }
}

// A second start while the first copy is stopped (as a debugger or a frozen
// session stops it) says at once, in a window of its own and in the folder's
// language, that it waits for the running copy; the person may stop waiting
// there, by its button or its close box, and the start ends, saying on
// standard error, in the folder's language too, that the wait was stopped.
// When the first copy goes on, the window goes and the first comes forward
// as before.
TEST_F(ProgramCopies, ASecondStartSaysItWaitsForAStoppedCopyAndMayStop) {
  enum TEnd { CloseBox, Button, FirstGoesOn };
  const struct {
    const char* name;
    bool chinese;
    TEnd end;
    const char* text;
    const char* stopped = "";  // the line of a stopped wait
  } cases[] = {
      {"stopped by the close box", false, CloseBox,
       "The program already runs from this folder. This start waits for it",
       "esctool: The wait for the copy that runs from this folder was stopped."},
      {"stopped by its button, in Chinese", true, Button, "此次启动正在等待它将窗口切换到前台",
       "esctool: 已停止等待从此文件夹运行的程序。"},
      {"the first goes on", false, FirstGoesOn,
       "The program already runs from this folder. This start waits for it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    auto first = Start(folder, "first");
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << first->Errors();
    first->Signal(SIGSTOP);

    const auto started = std::chrono::steady_clock::now();
    auto second = Start(folder, "second");
    std::vector<unsigned long> waiting;
    WaitUntil(
        [&] {
          waiting = ProgramWindowsOf(second->Pid(), TProgramWindow::Waiting);
          return !waiting.empty() || !second->Running();
        },
        kPromptStart);
    ASSERT_FALSE(waiting.empty()) << "the start said nothing of its wait: " << second->Errors();
    // Some moments for the program's own start on a busy machine, far less
    // than the wait for the first copy's answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
    EXPECT_NE(second->Errors().find(c.text), std::string::npos) << second->Errors();
    if (c.end == FirstGoesOn) {
      first->Signal(SIGCONT);
      const unsigned long message = MessageWindow(*second);
      ASSERT_NE(message, 0u) << second->Errors();
      EXPECT_NE(second->Errors().find(kRaisedEnglish), std::string::npos) << second->Errors();
      EXPECT_TRUE(ProgramWindowsOf(second->Pid(), TProgramWindow::Waiting).empty());
      CloseClientWindow(message);
    } else if (c.end == CloseBox) {
      CloseClientWindow(waiting[0]);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == waiting[0]; }, 20s));
      XTestChord({XK_space});
    }
    EXPECT_EQ(second->End(20s), 0) << second->Errors();
    if (c.end != FirstGoesOn) {
      EXPECT_LT(std::chrono::steady_clock::now() - started, 18s) << "the wait was not stopped";
      EXPECT_EQ(second->Errors().find(kNoAnswerEnglish), std::string::npos) << second->Errors();
      EXPECT_NE(second->Errors().find(c.stopped), std::string::npos) << second->Errors();
      first->Signal(SIGCONT);
    }
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
    EXPECT_EQ(CloseAndEnd(*first, window), 0);
  }
}

// The system lets go of a killed copy's lock: the next start is a first copy
// with a window of its own.
TEST_F(ProgramCopies, AKilledCopyHoldsTheFolderNoLonger) {
  TProgramFolder folder(false);
  auto killed = Start(folder, "killed");
  ASSERT_NE(MainWindow(*killed), 0u) << killed->Errors();
  killed->Signal(SIGKILL);
  killed->End();
  auto next = Start(folder, "next");
  const unsigned long window = MainWindow(*next);
  ASSERT_NE(window, 0u) << next->Errors();
  EXPECT_TRUE(WindowsTitled(next->Pid(), true).empty()) << next->Errors();
  EXPECT_EQ(CloseAndEnd(*next, window), 0);
}

// The lock file of the program folder holds no process id the program reads:
// what a run that could not write it left there (another program's id, a
// killed run's) reaches no process. In a folder the copies may only read, a
// second start still brings the first forward, and the process named in the
// lock file runs on.
TEST_F(ProgramCopies, NoProcessIdFromALockFileIsSignalled) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    bool copiesAsOther;  // the copies run as another user, else as root
    bool noWriteOverride;
    bool sleeperAsOther;
    bool lockFile;  // a lock file left with the sleeper's process id
    bool chinese;
  } cases[] = {
      {"a stale id of the user's own program, in a lock left by root's run", true, false, true,
       true, true},
      {"another user's program's id, in a lock root's copies may only read", false, true, true,
       true, false},
      {"no lock file, in a folder the user may only read", true, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    auto sleeper = StartSleeper(c.sleeperAsOther ? other : geteuid());
    if (c.lockFile) {
      std::ofstream(folder.Path() / "esctool.lock") << sleeper->Pid() << "\n";
      chmod((folder.Path() / "esctool.lock").c_str(), c.noWriteOverride ? 0444 : 0644);
    }
    chmod(folder.Path().c_str(), c.noWriteOverride ? 0555 : 0755);
    TRunOptions as;
    if (c.copiesAsOther) as.Uid = other;
    as.NoWriteOverride = c.noWriteOverride;

    auto first = Start(folder, "first", as);
    // The copies cannot save in the folder: the first start says so first.
    const unsigned long window = WindowOf(*first, false, [&first] {
      for (const unsigned long notice : WindowsTitled(first->Pid(), true))
        CloseClientWindow(notice);
    });
    ASSERT_NE(window, 0u) << first->Errors();
    EXPECT_NE(first->Errors().find(c.chinese ? "没有在此文件夹中写入的权限。"
                                             : "There is no permission to write in this folder."),
              std::string::npos)
        << first->Errors();
    auto second = Start(folder, "second", as);
    const unsigned long message = MessageWindow(*second);
    EXPECT_NE(message, 0u) << "the second start said nothing: " << second->Errors();
    EXPECT_NE(second->Errors().find(c.chinese ? kRaisedChinese : kRaisedEnglish), std::string::npos)
        << second->Errors();
    EXPECT_TRUE(WindowsTitled(second->Pid(), false).empty()) << "a second main window opened";
    CloseClientWindow(message);
    EXPECT_EQ(second->End(), 0);
    EXPECT_TRUE(sleeper->Running()) << "the process named in the lock file was ended";
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
    EXPECT_EQ(CloseAndEnd(*first, window), 0);
    chmod(folder.Path().c_str(), 0755);
  }
}

// A second start finds the first copy ending: whether it started as the
// first was told to close, or the first closed while the message said its
// window was brought forward, the second start ends with a window of its own
// and no message left claiming a window that is gone.
// Also where a folder lies at the place of the user's lock.
TEST_F(ProgramCopies, AStartWhileTheFirstEndsRunsInItsPlace) {
  const struct {
    const char* name;
    bool messageFirst;
    bool lockBlocked;
  } cases[] = {
      {"the first closes while the message shows", true, false},
      {"the first closes as the second starts", false, false},
      {"the first closes while the message shows, a folder at the lock", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(false);
    TRunOptions as;
    if (c.lockBlocked) {
      as.Home = "home-blocked";
      fs::create_directories(fs::temp_directory_path() / as.Home / "run" /
                             (CopyKeyOf(folder) + ".lock"));
    }
    auto first = Start(folder, "first", as);
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << first->Errors();
    std::unique_ptr<TProcessRun> second;
    if (c.messageFirst) {
      second = Start(folder, "second", as);
      ASSERT_NE(MessageWindow(*second), 0u) << second->Errors();
      CloseClientWindow(window);
    } else {
      CloseClientWindow(window);
      second = Start(folder, "second", as);
    }
    EXPECT_EQ(first->End(), 0);
    const unsigned long own = MainWindow(*second);
    ASSERT_NE(own, 0u) << "the second start opened no window: " << second->Errors();
    EXPECT_TRUE(WaitUntil([&] { return WindowsTitled(second->Pid(), true).empty(); }, 10s))
        << "a message is left: " << second->Errors();
    EXPECT_EQ(CloseAndEnd(*second, own), 0)
        << "closed window " << own
        << "; the copy's windows now: " << ::testing::PrintToString(ClientWindowsOf(second->Pid()))
        << "; " << second->Errors();
  }
}

// A copy of the user that this start cannot ask holds the folder: the start
// says so plainly, without asking to try again, opens no window and leaves
// the first alone. Started in another session (with another runtime
// folder), the copy is named as such; where this start's own runtime folder
// has no room for its lock, that is what the start says, not another session.
TEST_F(ProgramCopies, ACopyThatCannotBeAskedIsNotSaidToComeForward) {
  const struct {
    const char* name;
    bool runtimeFull;
    const char* text;
    const char* reason;
  } cases[] = {
      {"another session", false, kOtherSessionEnglish, ""},
      {"a runtime folder without a free inode", true, kUnaskedEnglish, kNoSpaceEnglish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(false);
    auto first = Start(folder, "first");
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << first->Errors();
    TRunOptions elsewhere;
    if (c.runtimeFull) {
      const std::string run = (fs::temp_directory_path() / "home-0" / "run").string();
      elsewhere.InChild = [run] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", run.c_str(), "tmpfs", 0, "nr_inodes=1,mode=0700") == 0;
      };
    } else {
      elsewhere.Home = "another-session";
    }
    auto second = Start(folder, "second", elsewhere);
    const unsigned long message = MessageWindow(*second);
    ASSERT_NE(message, 0u) << "the second start said nothing: " << second->Errors();
    EXPECT_NE(second->Errors().find(c.text), std::string::npos) << second->Errors();
    EXPECT_NE(second->Errors().find(c.reason), std::string::npos) << second->Errors();
    EXPECT_EQ(second->Errors().find(kRaisedEnglish), std::string::npos) << second->Errors();
    EXPECT_EQ(second->Errors().find(kTryAgainEnglish), std::string::npos) << second->Errors();
    EXPECT_TRUE(WindowsTitled(second->Pid(), false).empty()) << "a second main window opened";
    CloseClientWindow(message);
    EXPECT_EQ(second->End(), 0);
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
    EXPECT_EQ(CloseAndEnd(*first, window), 0);
  }
}

// The first copy is found by every road to its folder: the second start of
// the user brings the first window forward and ends, promptly, where
// another user's program holds the socket names any user can compute for
// the folder and for this user, where the first copy runs in a network
// namespace of its own, and where the second start reaches the folder
// through a bind mount (in a mount namespace of its own) or through a
// symbolic link to the folder's parent.
TEST_F(ProgramCopies, TheFirstCopyIsFoundByEveryRoadToItsFolder) {
  const uid_t other = UnusedUserId();
  enum TRoad { Squatted, OwnNetwork, BindMount, LinkedParent };
  const struct {
    const char* name;
    TRoad road;
  } cases[] = {
      {"another user's program on the names", Squatted},
      {"the first copy in a network namespace of its own", OwnNetwork},
      {"the second start through a bind mount", BindMount},
      {"the second start through a symbolic link to the parent", LinkedParent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(false);
    std::unique_ptr<TNameSquatter> squatter;
    if (c.road == Squatted) {
      squatter = std::make_unique<TNameSquatter>(other, ComputableNames(folder, geteuid()),
                                                 TSquat::AcceptsSilently);
      ASSERT_TRUE(squatter->Listens());
    }
    TRunOptions firstAs, secondAs;
    if (c.road == OwnNetwork) firstAs.InChild = [] { return ::unshare(CLONE_NEWNET) == 0; };
    fs::path program = folder.Program();
    const fs::path road = fs::temp_directory_path() / "road";
    std::error_code ignored;
    fs::remove_all(road, ignored);
    if (c.road == BindMount) {
      fs::create_directory(road);
      program = road / "esctool";
      secondAs.InChild = [from = folder.Path().string(), to = road.string()] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) == 0;
      };
    }
    if (c.road == LinkedParent) {
      fs::create_directory_symlink(folder.Path().parent_path(), road);
      program = road / folder.Path().filename() / "esctool";
    }

    auto first = Start(folder, "first", firstAs);
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << "the first copy showed no window: " << first->Errors();
    const auto started = std::chrono::steady_clock::now();
    auto second = StartAt(program, "second", secondAs);
    const unsigned long message = MessageWindow(*second);
    ASSERT_NE(message, 0u) << "the second start said nothing: " << second->Errors();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptStart) << second->Errors();
    EXPECT_NE(second->Errors().find(kRaisedEnglish), std::string::npos) << second->Errors();
    EXPECT_TRUE(WindowsTitled(second->Pid(), false).empty()) << "a second main window opened";
    CloseClientWindow(message);
    EXPECT_EQ(second->End(), 0);
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
    EXPECT_EQ(CloseAndEnd(*first, window), 0);
    fs::remove_all(road, ignored);
  }
}

// Two users start the program from one folder that both may write: the
// second user's start is neither sent to the first's copy nor told it came
// forward; it says what the system shows of the holder (another user's copy,
// or another user's process whose program it is not shown) and starts. Its
// session's settings are not saved over the folder's language file (the
// first copy's to save): it says so at its end.
TEST_F(ProgramCopies, AnotherUsersCopyIsNeitherSignalledNorSaidToComeForward) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    bool rootFirst;
    bool firstOwnNetwork;  // the first copy in a network namespace of its own
    const char* text;      // what the second start says of the holder
  } cases[] = {
      // A user who is not root is not shown another user's program file.
      {"root first, another user second", true, false, kOtherUserProcessEnglish},
      {"another user first, root second", false, false, kOtherUserEnglish},
      {"another user first in a network namespace of its own, root second", false, true,
       kOtherUserEnglish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(false);
    chmod(folder.Path().c_str(), 0777);
    chmod((folder.Path() / "lang.ini").c_str(), 0666);
    TRunOptions firstAs, secondAs;
    (c.rootFirst ? secondAs : firstAs).Uid = other;
    if (c.firstOwnNetwork) firstAs.InChild = [] { return ::unshare(CLONE_NEWNET) == 0; };

    auto first = Start(folder, "first", firstAs);
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << first->Errors();
    auto second = Start(folder, "second", secondAs);
    const unsigned long notice = MessageWindow(*second);
    ASSERT_NE(notice, 0u) << "the second start said nothing: " << second->Errors();
    EXPECT_NE(second->Errors().find(c.text), std::string::npos) << second->Errors();
    EXPECT_EQ(second->Errors().find(kRaisedEnglish), std::string::npos) << second->Errors();
    CloseClientWindow(notice);
    const unsigned long own = MainWindow(*second);
    ASSERT_NE(own, 0u) << "the second user's start opened no window: " << second->Errors();
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});

    // The second user picks Chinese: the title changes, the file does not.
    ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == own; }, 20s));
    const std::string title = ClientWindowTitle(own);
    XTestChord({XK_Alt_L, XK_f});
    XTestChord({XK_c});
    EXPECT_TRUE(WaitUntil([&] { return ClientWindowTitle(own) != title; }, 20s))
        << "the language did not change";
    CloseClientWindow(own);
    const unsigned long told = MessageWindow(*second);
    EXPECT_NE(told, 0u) << "the end said nothing of the settings: " << second->Errors();
    if (told) CloseClientWindow(told);
    EXPECT_EQ(second->End(), 0);
    EXPECT_EQ(folder.LangSetting("lang"), "0");
    EXPECT_EQ(CloseAndEnd(*first, window), 0);
    EXPECT_EQ(folder.LangSetting("lang"), "0");
  }
}

}  // namespace

namespace {

// What another program holds is no copy of the program: the socket names any
// user can compute for the folder and for root, taken by another user's
// program that answers "holds", answers nothing or never accepts. The start
// is the first at once (no waiting on the holder): no word of another user,
// a window of its own, and its session saved in the language file at the
// end; the holder runs on.
TEST_F(ProgramCopies, AProgramThatIsNoCopyHoldsNothing) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    TSquat squat;
    bool folderOpen;  // every user may write the folder and its language file
    bool chinese;
  } cases[] = {
      {"names taken by a program answering holds", TSquat::AnswersHolds, true, false},
      {"names taken by a program that answers nothing", TSquat::AcceptsSilently, false, false},
      {"names taken by a program that never accepts", TSquat::NeverAccepts, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    if (c.folderOpen) {
      chmod(folder.Path().c_str(), 0777);
      chmod((folder.Path() / "lang.ini").c_str(), 0666);
    }
    const TNameSquatter squatter(other, ComputableNames(folder, geteuid()), c.squat);
    ASSERT_TRUE(squatter.Listens());

    const auto started = std::chrono::steady_clock::now();
    auto program = Start(folder, "program");
    const unsigned long window = MainWindow(*program);
    ASSERT_NE(window, 0u) << program->Errors();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptStart) << program->Errors();
    EXPECT_TRUE(WindowsTitled(program->Pid(), true).empty()) << program->Errors();
    EXPECT_EQ(program->Errors().find(kOtherUserEnglish), std::string::npos) << program->Errors();

    ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == window; }, 20s));
    EXPECT_TRUE(SwitchLanguageByKeys(window, c.chinese)) << "the language did not change";
    EXPECT_EQ(CloseAndEnd(*program, window), 0) << program->Errors();
    EXPECT_TRUE(WindowsTitled(program->Pid(), true).empty());
    EXPECT_EQ(folder.LangSetting("lang"), c.chinese ? "0" : "1");
  }
}

// What lies where the user's lock belongs and is not the program's lock (a
// folder, a symbolic link, another user's file) is named on standard error,
// in the folder's language, and kept as it was; the copies find each other
// all the same: a second start
// of the user brings the first copy's window to the front and ends.
TEST_F(ProgramCopies, WhatLiesAtTheLockIsNamedAndKept) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    const char* kind;  // as standard error names it, after the lock's path
    bool chinese;
  } cases[] = {
      {"folder", "It is a folder, not a file.", false},
      {"link", "它是符号链接。", true},
      {"other user's file", "It belongs to another user.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    chmod(folder.Path().c_str(), 0777);
    chmod((folder.Path() / "lang.ini").c_str(), 0666);
    TRunOptions as;
    as.Uid = other;
    as.Home = std::string("home-lock-") + c.name;
    std::replace(as.Home.begin(), as.Home.end(), ' ', '-');
    std::replace(as.Home.begin(), as.Home.end(), '\'', '-');
    const fs::path run = fs::temp_directory_path() / as.Home / "run";
    fs::create_directories(run);
    chown(run.parent_path().c_str(), other, other);
    chown(run.c_str(), other, other);
    chmod(run.c_str(), 0700);
    const fs::path lock = run / (CopyKeyOf(folder) + ".lock");
    const fs::path aside = fs::temp_directory_path() / "aside";
    std::ofstream(aside) << "kept";
    const std::string name = c.name;
    if (name == "folder") fs::create_directory(lock);
    if (name == "link") fs::create_symlink(aside, lock);
    if (name == "other user's file") {
      std::ofstream(lock) << "kept";
      chmod(lock.c_str(), 0600);
    }

    auto first = Start(folder, "first", as);
    const unsigned long window = MainWindow(*first);
    ASSERT_NE(window, 0u) << first->Errors();
    EXPECT_TRUE(WindowsTitled(first->Pid(), true).empty()) << first->Errors();
    EXPECT_NE(first->Errors().find(lock.string() + " " + c.kind), std::string::npos)
        << first->Errors();

    auto second = Start(folder, "second", as);
    const unsigned long message = MessageWindow(*second);
    ASSERT_NE(message, 0u) << "the second start said nothing: " << second->Errors();
    EXPECT_NE(second->Errors().find(c.chinese ? kRaisedChinese : kRaisedEnglish), std::string::npos)
        << second->Errors();
    EXPECT_TRUE(WindowsTitled(second->Pid(), false).empty()) << "a second main window opened";
    CloseClientWindow(message);
    EXPECT_EQ(second->End(), 0);
    EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
    EXPECT_EQ(CloseAndEnd(*first, window), 0);

    if (name == "folder") {
      EXPECT_TRUE(fs::is_directory(lock));
    }
    if (name == "link") {
      EXPECT_TRUE(fs::is_symlink(lock));
    }
    if (name != "folder") {
      std::ifstream in(lock);
      std::string kept;
      in >> kept;
      EXPECT_EQ(kept, "kept");
    }
    std::error_code ignored;
    fs::remove_all(lock, ignored);
    fs::remove(aside, ignored);
  }
}

// A start that does not hold the folder's lock says so in its window, and
// why, as far as the lock and the system tell: the lock's own answer decides,
// not what /proc shows. Whoever holds the lock (another user's copy seen
// from a process namespace of its own or through a /proc that hides others'
// processes, root's copy seen from another namespace, another program's
// write lock, a read lock, an open file's lock, a flock taken by another
// program, as `flock -n esctool.lock sleep 600` takes it), and whatever lies
// at the lock's place instead (a symbolic link, a named pipe, a folder): the start
// runs, its session's settings are not saved (the end says so), and what
// lies there is kept.
TEST_F(ProgramCopies, AStartWithoutTheFoldersLockSaysWhyAndKeepsNoSettings) {
  const uid_t userA = UnusedUserId();
  const uid_t userB = userA + 1;
  enum THolder {
    CopyOfA,
    CopyOfRoot,
    WriteLock,
    ReadLock,
    OpenFileLock,
    FlockByHand,
    SymLink,
    Pipe,
    Folder
  };
  enum TWay { Plain, OwnProcesses, HiddenProcesses };
  const struct {
    const char* name;
    THolder holder;
    bool startAsB;  // else as root
    TWay way;
    bool chinese;
    const char* text;
    const char* detail;
  } cases[] = {
      {"another user's copy, seen from a process namespace", CopyOfA, true, OwnProcesses, false,
       kUnseenEnglish, ""},
      {"another user's copy, seen through a /proc with hidepid=2", CopyOfA, true, HiddenProcesses,
       true, kUnseenChinese, ""},
      {"root's copy, seen by root from a process namespace", CopyOfRoot, false, OwnProcesses, false,
       kUnseenEnglish, ""},
      {"another program's write lock, seen by root", WriteLock, false, Plain, false,
       kOtherProgramEnglish, ""},
      {"another program's write lock, seen by another user", WriteLock, true, Plain, false,
       kOtherUserProcessEnglish, ""},
      {"a read lock", ReadLock, true, Plain, true, kOtherKindChinese, ""},
      {"an open file's lock", OpenFileLock, false, Plain, false, kOtherKindEnglish, ""},
      {"another user's flock, seen by root", FlockByHand, false, Plain, false, kOtherKindEnglish,
       ""},
      {"another user's flock, seen by a third user", FlockByHand, true, Plain, true,
       kOtherKindChinese, ""},
      {"a symbolic link", SymLink, true, Plain, false, kNotUsableEnglish, "It is a symbolic link."},
      {"a named pipe", Pipe, false, Plain, true, kNotUsableChinese, "它是命名管道，不是文件。"},
      {"a folder", Folder, true, Plain, false, kNotUsableEnglish, "It is a folder, not a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    chmod(folder.Path().c_str(), 0777);
    chmod((folder.Path() / "lang.ini").c_str(), 0666);
    const fs::path lock = folder.Path() / "esctool.lock";
    const fs::path aside = fs::temp_directory_path() / "aside";
    std::ofstream(aside) << "kept";
    std::unique_ptr<TProcessRun> copy;
    unsigned long copyWindow = 0;
    std::unique_ptr<TLockHolder> holder;
    std::unique_ptr<TProcessRun> byHand;
    switch (c.holder) {
      case CopyOfA:
      case CopyOfRoot: {
        TRunOptions as;
        if (c.holder == CopyOfA) as.Uid = userA;
        copy = Start(folder, "holder", as);
        copyWindow = MainWindow(*copy);
        ASSERT_NE(copyWindow, 0u) << copy->Errors();
        // Shown and active, as a user finds the first copy.
        ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == copyWindow; }, 20s));
        break;
      }
      case WriteLock:
      case ReadLock:
      case OpenFileLock:
        std::ofstream{lock};
        chmod(lock.c_str(), 0666);
        holder = std::make_unique<TLockHolder>(lock,
                                               c.holder == WriteLock  ? TLockHolder::ProcessWrite
                                               : c.holder == ReadLock ? TLockHolder::ProcessRead
                                                                      : TLockHolder::OpenFileWrite,
                                               userA);
        ASSERT_TRUE(holder->Holds());
        break;
      case FlockByHand: {
        std::ofstream{lock};
        // As the program makes it in a folder that every user may write.
        chmod(lock.c_str(), 0666);
        TRunOptions as;
        as.Uid = userA;
        byHand = std::make_unique<TProcessRun>(
            std::vector<std::string>{"/usr/bin/flock", "-n", "-F", lock.string(), "/bin/sleep",
                                     "300"},
            as, "flock");
        ASSERT_TRUE(WaitUntil([&] { return !byHand->Running() || FileLocked(lock); }, 20s));
        ASSERT_TRUE(byHand->Running()) << "flock did not take the lock: " << byHand->Errors();
        break;
      }
      case SymLink:
        fs::create_symlink(aside, lock);
        break;
      case Pipe:
        ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0);
        break;
      case Folder:
        fs::create_directory(lock);
        break;
    }

    TRunOptions as;
    if (c.startAsB) as.Uid = userB;
    if (!c.startAsB) as.Home = "home-start";
    if (c.way == OwnProcesses) as.InChild = EnterOwnProcessNamespace;
    if (c.way == HiddenProcesses) as.InChild = HideOthersProcesses;
    auto start = Start(folder, "start", as);
    // In a process namespace of its own the program is process 1 there.
    const pid_t shown = c.way == OwnProcesses ? 1 : 0;
    const unsigned long notice = WindowOf(
        *start, true, [] {}, 60s, shown);
    ASSERT_NE(notice, 0u) << "the start said nothing: " << start->Errors();
    EXPECT_NE(start->Errors().find(c.text), std::string::npos) << start->Errors();
    EXPECT_NE(start->Errors().find(c.detail), std::string::npos) << start->Errors();
    EXPECT_NE(start->Errors().find(c.chinese ? kUnsavedChinese : kUnsavedEnglish),
              std::string::npos)
        << start->Errors();
    CloseClientWindow(notice);
    const unsigned long own = WindowOf(
        *start, false, [] {}, 60s, shown);
    ASSERT_NE(own, 0u) << "the start opened no window: " << start->Errors();

    ASSERT_TRUE(WaitUntil([&] { return ActiveClientWindow() == own; }, 20s));
    EXPECT_TRUE(SwitchLanguageByKeys(own, c.chinese)) << "the language did not change";
    CloseClientWindow(own);
    const unsigned long told = WindowOf(
        *start, true, [] {}, 60s, shown);
    EXPECT_NE(told, 0u) << "the end said nothing of the settings: " << start->Errors();
    if (told) CloseClientWindow(told);
    EXPECT_EQ(start->End(), 0);
    EXPECT_EQ(folder.LangSetting("lang"), c.chinese ? "1" : "0") << "the session was saved";
    if (copy) {
      EXPECT_EQ(CloseAndEnd(*copy, copyWindow), 0) << copy->Errors();
    }
    if (byHand) {
      EXPECT_TRUE(byHand->Running()) << "the lock's holder was ended";
    }
    if (c.holder == SymLink) {
      EXPECT_TRUE(fs::is_symlink(lock));
    }
    if (c.holder == Pipe) {
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(lock)));
    }
    if (c.holder == Folder) {
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(lock)));
    }
    std::ifstream in(aside);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept");
    std::error_code ignored;
    fs::remove(aside, ignored);
  }
}

}  // namespace
