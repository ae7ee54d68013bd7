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
constexpr const char* kNoAnswerEnglish =
    "The program already runs from this folder but did not answer, so its window could not be "
    "brought to the front.";
constexpr const char* kTryAgainEnglish = "Try again";
constexpr const char* kOtherSessionEnglish =
    "The program already runs from this folder as this user, started in another session";

// The process's windows that are (or are not) message boxes.
std::vector<unsigned long> WindowsTitled(pid_t pid, bool information) {
  std::vector<unsigned long> found;
  for (const unsigned long window : ClientWindowsOf(pid)) {
    const TProgramWindow kind = ProgramWindowKind(window);
    if (kind == TProgramWindow::Untitled) continue;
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
// Squat says, as another program could, and, where it may, holds a write
// lock on LockFile (made if it may write the folder); killed at the end.
class TNameSquatter {
 public:
  TNameSquatter(uid_t User, const std::vector<std::string>& Names, TSquat Squat,
                const fs::path& LockFile = {}) {
    std::vector<std::pair<sockaddr_un, socklen_t>> addresses;
    for (const std::string& name : Names) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      name.copy(address.sun_path + 1, sizeof(address.sun_path) - 2);
      addresses.emplace_back(address, offsetof(sockaddr_un, sun_path) + 1 + name.size());
    }
    const std::string lock = LockFile.string();
    int ready[2];
    if (::pipe(ready) != 0) return;
    FPid = ::fork();
    if (FPid == 0) {
      ::close(ready[0]);
      BecomeUserInChild(User);
      pollfd looks[16];
      nfds_t count = 0;
      for (const auto& [address, size] : addresses) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
            ::listen(fd, 16) != 0 || count == 16)
          _exit(1);
        looks[count++] = {fd, POLLIN, 0};
      }
      if (!lock.empty()) HoldLock(lock.c_str());
      (void)!::write(ready[1], "1", 1);
      Serve(looks, count, Squat);
    }
    ::close(ready[1]);
    char byte = 0;
    FListens = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~TNameSquatter() {
    if (FPid <= 0) return;
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
  }
  bool Listens() const { return FListens; }

 private:
  // A write lock where the file may be written (made where the folder may
  // be), else a read lock.
  static void HoldLock(const char* path) {
    int fd = ::open(path, O_RDWR | O_CREAT, 0666);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    if (fd < 0) {
      fd = ::open(path, O_RDONLY);
      lock.l_type = F_RDLCK;
    }
    if (fd >= 0) (void)::fcntl(fd, F_SETLK, &lock);
  }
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
      std::chrono::milliseconds Limit = 60s) {
    std::vector<unsigned long> windows;
    WaitUntil(
        [&] {
          Meanwhile();
          windows = WindowsTitled(Run.Pid(), Information);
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

// A copy of the user started in another session (with another runtime
// folder) holds the folder: the second start says so plainly, without
// asking to try again, opens no window and leaves the first alone.
TEST_F(ProgramCopies, ACopyThatCannotBeAskedIsNotSaidToComeForward) {
  TProgramFolder folder(false);
  auto first = Start(folder, "first");
  const unsigned long window = MainWindow(*first);
  ASSERT_NE(window, 0u) << first->Errors();
  TRunOptions elsewhere;
  elsewhere.Home = "another-session";
  auto second = Start(folder, "second", elsewhere);
  const unsigned long message = MessageWindow(*second);
  ASSERT_NE(message, 0u) << "the second start said nothing: " << second->Errors();
  EXPECT_NE(second->Errors().find(kOtherSessionEnglish), std::string::npos) << second->Errors();
  EXPECT_EQ(second->Errors().find(kRaisedEnglish), std::string::npos) << second->Errors();
  EXPECT_EQ(second->Errors().find(kTryAgainEnglish), std::string::npos) << second->Errors();
  EXPECT_TRUE(WindowsTitled(second->Pid(), false).empty()) << "a second main window opened";
  CloseClientWindow(message);
  EXPECT_EQ(second->End(), 0);
  EXPECT_EQ(ClientWindowsOf(first->Pid()), std::vector<unsigned long>{window});
  EXPECT_EQ(CloseAndEnd(*first, window), 0);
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
// forward; it says that another user runs the program here and starts. Its
// session's settings are not saved over the folder's language file (the
// first copy's to save): it says so at its end.
TEST_F(ProgramCopies, AnotherUsersCopyIsNeitherSignalledNorSaidToComeForward) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    bool rootFirst;
    bool firstOwnNetwork;  // the first copy in a network namespace of its own
  } cases[] = {
      {"root first, another user second", true, false},
      {"another user first, root second", false, false},
      {"another user first in a network namespace of its own, root second", false, true},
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
    EXPECT_NE(second->Errors().find(kOtherUserEnglish), std::string::npos) << second->Errors();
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

// What another program holds is no copy of the program: a lock taken by hand
// on the folder's lock file (as `flock -n esctool.lock sleep 600`), the
// socket names any user can compute for the folder and for root, taken by
// another user's program that answers "holds", answers nothing or never
// accepts, or a write lock on the folder's lock file that such a program
// holds where it may write the folder. The start is the first at once (no
// waiting on the holder): no word of another user, a window of its own, and
// its session saved in the language file at the end; the holder runs on.
TEST_F(ProgramCopies, AProgramThatIsNoCopyHoldsNothing) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    bool byHand;          // the lock by hand, else the socket names taken
    bool programAsOther;  // the program runs as the other user, the holder as root
    TSquat squat;
    bool folderOpen;  // every user may write the folder and its language file
    bool chinese;
  } cases[] = {
      {"a lock by hand of another user, the program as root", true, false, TSquat::NeverAccepts,
       true, false},
      {"a lock by hand of root, the program as another user", true, true, TSquat::NeverAccepts,
       true, true},
      {"names taken by a program answering holds, which locks the folder's lock file", false, false,
       TSquat::AnswersHolds, true, false},
      {"names taken by a program that answers nothing", false, false, TSquat::AcceptsSilently,
       false, false},
      {"names taken by a program that never accepts", false, false, TSquat::NeverAccepts, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TProgramFolder folder(c.chinese);
    if (c.folderOpen) {
      chmod(folder.Path().c_str(), 0777);
      chmod((folder.Path() / "lang.ini").c_str(), 0666);
    }
    const uid_t holderUser = c.programAsOther ? geteuid() : other;
    const fs::path file = folder.Path() / "esctool.lock";
    std::unique_ptr<TProcessRun> lock;
    std::unique_ptr<TNameSquatter> squatter;
    if (c.byHand) {
      std::ofstream{file};
      chmod(file.c_str(), 0644);
      TRunOptions as;
      as.Uid = holderUser;
      lock = std::make_unique<TProcessRun>(
          std::vector<std::string>{"/usr/bin/flock", "-n", "-F", file.string(), "/bin/sleep",
                                   "300"},
          as, "flock");
      ASSERT_TRUE(WaitUntil([&] { return !lock->Running() || FileLocked(file); }, 20s));
      ASSERT_TRUE(lock->Running()) << "flock did not take the lock: " << lock->Errors();
    } else {
      squatter = std::make_unique<TNameSquatter>(holderUser, ComputableNames(folder, geteuid()),
                                                 c.squat, file);
      ASSERT_TRUE(squatter->Listens());
    }

    TRunOptions as;
    if (c.programAsOther) as.Uid = other;
    const auto started = std::chrono::steady_clock::now();
    auto program = Start(folder, "program", as);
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
    if (lock) {
      EXPECT_TRUE(lock->Running()) << "the lock's holder was ended";
    }
  }
}

// What lies where the user's lock belongs and is not the program's lock (a
// folder, a symbolic link, another user's file) is named on standard error
// and kept as it was; the copies find each other all the same: a second start
// of the user brings the first copy's window to the front and ends.
TEST_F(ProgramCopies, WhatLiesAtTheLockIsNamedAndKept) {
  const uid_t other = UnusedUserId();
  const struct {
    const char* name;
    const char* kind;  // as standard error names it
    bool chinese;
  } cases[] = {
      {"folder", "a folder", false},
      {"link", "a symbolic link", true},
      {"other user's file", "a file of another user", false},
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
    EXPECT_NE(first->Errors().find(std::string(c.kind) + " lies at " + lock.string()),
              std::string::npos)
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

}  // namespace
