#include "tests/support/ProgramRuns.h"

#include <X11/keysym.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/XWindows.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the value of "key=" at the start of a line.
bool SetLangLine(std::string& text, const std::string& key, const std::string& value) {
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return false;
  const size_t start = at + key.size() + 2;
  text.replace(start, text.find('\n', start) - start, value);
  return true;
}

// The process's environment with Settings ("NAME=value") in place of the
// variables they name, as an execve takes it. Made before a fork: a child
// of a process with threads may not touch the heap (another thread may have
// held its lock at the fork), so it only opens, closes and executes.
class TChildEnvironment {
 public:
  explicit TChildEnvironment(const std::vector<std::string>& Settings) {
    for (char** entry = environ; *entry; ++entry) Set(*entry);
    for (const std::string& setting : Settings) Set(setting);
    for (const std::string& entry : FEntries) FPointers.push_back(const_cast<char*>(entry.c_str()));
    FPointers.push_back(nullptr);
  }
  char* const* Entries() const { return FPointers.data(); }

 private:
  void Set(const std::string& Setting) {
    const size_t equals = Setting.find('=');
    if (equals == std::string::npos) return;  // names no variable
    const std::string name = Setting.substr(0, equals + 1);
    for (std::string& entry : FEntries)
      if (entry.compare(0, name.size(), name) == 0) {
        entry = Setting;
        return;
      }
    FEntries.push_back(Setting);
  }

  std::vector<std::string> FEntries;
  std::vector<char*> FPointers;
};

// How a child is set up between the fork and the program it executes.
struct TChildSetup {
  int Output = -1;  // standard output goes here
  int Errors = -1;  // standard error goes here
  int Keep = -1;    // a descriptor the child keeps besides them
  uid_t Uid = static_cast<uid_t>(-1);
  bool NoWriteOverride = false;
  // Runs in the child before it takes Uid's ids (a namespace of its own).
  const std::function<bool()>* InChild = nullptr;
  // Standard descriptors closed at the start, as a shell's "2>&-" leaves them.
  const std::vector<int>* Closed = nullptr;
};

// The one way the tests start a process: Argv (found on PATH when it names
// no folder) with Environment, both made before the fork. The child closes
// every descriptor it inherited but its standard ones and Setup.Keep: a
// pipe of the test then ends when its own writer ends, not when the last
// child that inherited it does, and no child holds another test's files or
// X connection open. The child touches no heap.
pid_t StartChild(const std::vector<const char*>& Argv, const TChildEnvironment& Environment,
                 const TChildSetup& Setup) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  dup2(Setup.Output, 1);
  dup2(Setup.Errors, 2);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != Setup.Keep) ::close(fd);
  if (Setup.Closed)
    for (const int fd : *Setup.Closed) ::close(fd);
  if (Setup.InChild && *Setup.InChild && !(*Setup.InChild)()) _exit(125);
  BecomeUserInChild(Setup.Uid == static_cast<uid_t>(-1) ? geteuid() : Setup.Uid);
  if (Setup.NoWriteOverride) (void)prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  execvpe(Argv[0], const_cast<char* const*>(Argv.data()), Environment.Entries());
  _exit(127);
}

// Starts Argv with standard output and error thrown away and DISPLAY set.
pid_t StartQuiet(const std::vector<const char*>& argv, const std::string& display, int keep = -1) {
  std::vector<std::string> settings;
  if (!display.empty()) settings.push_back("DISPLAY=" + display);
  const TChildEnvironment environment(settings);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = StartChild(argv, environment, {null, null, keep});
  ::close(null);
  return pid;
}

void StopChild(pid_t& pid, int number) {
  if (pid <= 0) return;
  kill(pid, number);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// A home for another user under the test's folder: its runtime folder
// (mode 0700, as the system makes one), cache and settings folders.
std::string HomeOfUser(uid_t uid, const std::string& name) {
  const fs::path home =
      fs::temp_directory_path() / (name.empty() ? "home-" + std::to_string(uid) : name);
  for (const char* sub : {"", "run", "cache", "config"}) {
    fs::create_directories(home / sub);
    (void)chown((home / sub).c_str(), uid, uid);
    (void)chmod((home / sub).c_str(), 0700);
  }
  return home.string();
}

// The variables that place a user's files under Home.
std::vector<std::string> UserFolders(const std::string& home) {
  return {"HOME=" + home, "TMPDIR=" + home, "XDG_RUNTIME_DIR=" + home + "/run",
          "XDG_CACHE_HOME=" + home + "/cache", "XDG_CONFIG_HOME=" + home + "/config"};
}

}  // namespace

void BecomeUserInChild(uid_t User) {
  if (User == geteuid()) return;
  if (setgroups(0, nullptr) != 0 || setresgid(User, User, User) != 0 ||
      setresuid(User, User, User) != 0)
    _exit(126);
}

pid_t ForkUserChild(uid_t User, const std::function<void(int Ready)>& Child, char& Answer) {
  Answer = '\0';
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    BecomeUserInChild(User);
    Child(ready[1]);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  if (::read(ready[0], &Answer, 1) != 1) Answer = '\0';
  ::close(ready[0]);
  return pid;
}

void KillUserChild(pid_t Pid) {
  if (Pid <= 0) return;
  ::kill(Pid, SIGKILL);
  ::waitpid(Pid, nullptr, 0);
}

TLockHolder::TLockHolder(const fs::path& File, TKind Kind, uid_t User) {
  const std::string path = File.string();
  char answer = '\0';
  FPid = ForkUserChild(
      User,
      [&](int Ready) {
        const int fd = ::open(path.c_str(), Kind == ProcessRead ? O_RDONLY : O_RDWR);
        struct flock lock {};
        lock.l_type = Kind == ProcessRead ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        bool held = false;
        if (Kind == Flock) held = ::flock(fd, LOCK_EX) == 0;
        if (Kind == OpenFileWrite) held = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
        if (Kind == ProcessWrite || Kind == ProcessRead) held = ::fcntl(fd, F_SETLK, &lock) == 0;
        (void)!::write(Ready, held ? "1" : "0", 1);
      },
      answer);
  FHolds = answer == '1';
}

TLockHolder::~TLockHolder() { KillUserChild(FPid); }

bool EnterOwnProcessNamespace() {
  if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return false;
  const pid_t first = ::fork();
  if (first < 0) return false;
  if (first > 0) {
    int status = 0;
    while (::waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
}

bool HideOthersProcesses() {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, "hidepid=2") == 0;
}

TProgramWindow ProgramWindowKind(unsigned long Window) {
  const std::string title = ClientWindowTitle(Window);
  if (title.empty() || !ClientWindowExists(Window)) return TProgramWindow::Untitled;
  if (title == "Information" || title == "信息") return TProgramWindow::Information;
  if (title == "Save failed" || title == "保存失败") return TProgramWindow::SaveFailed;
  if (title == "Waiting for the running program" || title == "正在等待运行中的程序")
    return TProgramWindow::Waiting;
  return TProgramWindow::Other;
}

std::vector<unsigned long> ProgramWindowsOf(pid_t Pid, TProgramWindow Kind) {
  std::vector<unsigned long> found;
  for (const unsigned long window : ClientWindowsOf(Pid))
    if (ProgramWindowKind(window) == Kind) found.push_back(window);
  return found;
}

unsigned long AwaitProgramWindow(TProcessRun& Run, TProgramWindow Kind,
                                 std::chrono::milliseconds Limit) {
  std::vector<unsigned long> windows;
  WaitUntil(
      [&] {
        windows = ProgramWindowsOf(Run.Pid(), Kind);
        return !windows.empty() || !Run.Running();
      },
      Limit);
  return windows.empty() ? 0 : windows[0];
}

bool SwitchLanguageByKeys(unsigned long Window, bool FromChinese) {
  const std::string title = ClientWindowTitle(Window);
  for (int attempt = 0; attempt < 3; ++attempt) {
    XTestChord({XK_Alt_L, XK_f});
    XTestChord({static_cast<unsigned long>(FromChinese ? XK_e : XK_c)});
    if (WaitUntil([&] { return ClientWindowTitle(Window) != title; }, 10s)) return true;
    XTestChord({XK_Escape});
  }
  return false;
}

// ---------------------------------------------------------------- X server

TRunOptions StartOptions(const TOwnXServer& Server, uid_t User, TStartLimit Limit) {
  TRunOptions options;
  options.Display = Server.Name();
  options.Uid = User;
  if (Limit.Resource < 0) return options;
  options.InChild = [Limit] {
    const rlimit limit{Limit.Limit, Limit.Limit};
    return ::setrlimit(static_cast<__rlimit_resource_t>(Limit.Resource), &limit) == 0;
  };
  return options;
}

TOwnXServer::TOwnXServer(bool OpenToAll, const std::string& Screen) {
  int number[2];
  if (pipe(number) != 0) {
    FWhy = "no pipe";
    return;
  }
  const std::string fd = std::to_string(number[1]);
  // No OpenGL (GLX), as on the tests' other servers (scripts/setup.sh says why).
  std::vector<const char*> argv{"Xvfb",         "-displayfd", fd.c_str(), "-screen",    "0",
                                Screen.c_str(), "-nolisten",  "tcp",      "-extension", "GLX"};
  if (OpenToAll) argv.push_back("-ac");
  argv.push_back(nullptr);
  FServer = StartQuiet(argv, "", number[1]);
  ::close(number[1]);
  std::string text;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd look{number[0], POLLIN, 0};
    if (poll(&look, 1, 100) <= 0) continue;
    char bytes[16];
    const ssize_t n = ::read(number[0], bytes, sizeof(bytes));
    if (n <= 0) break;
    text.append(bytes, static_cast<size_t>(n));
  }
  ::close(number[0]);
  if (text.find('\n') == std::string::npos) {
    FWhy = "Xvfb gave no display number";
    return;
  }
  FName = ":" + text.substr(0, text.find('\n'));
  UseXDisplay(FName);
  FManager = StartQuiet({"openbox", nullptr}, FName);
  if (!WaitUntil(WindowManagerListsWindows, 20s)) FWhy = "openbox did not take " + FName;
}

TOwnXServer::~TOwnXServer() { End(); }

void TOwnXServer::End() {
  if (FServer <= 0) return;
  UseXDisplay("");
  StopChild(FServer, SIGTERM);
  StopChild(FManager, SIGKILL);
}

// ---------------------------------------------------------------- program folder

TProgramFolder::TProgramFolder(bool Chinese) {
  std::string pattern = (fs::temp_directory_path() / "programXXXXXX").string();
  FPath = mkdtemp(pattern.data());
  fs::permissions(FPath, fs::perms(0755));
  const fs::path build(ESCTOOL_BINARY_DIR);
  std::error_code error;
  fs::create_hard_link(build / "esctool", Program(), error);
  if (error) fs::copy_file(build / "esctool", Program());
  for (const fs::directory_entry& entry : fs::directory_iterator(ESCTOOL_SOURCE_DIR "/resources")) {
    const fs::path built = build / entry.path().filename();
    if (fs::exists(built) && built.filename() != "lang.ini")
      fs::create_symlink(built, FPath / built.filename());
  }
  // The model databases, which the build makes from their text form.
  for (const fs::directory_entry& entry : fs::directory_iterator(build))
    if (entry.path().extension() == ".db3")
      fs::create_symlink(entry.path(), FPath / entry.path().filename());
  std::string lang = ReadWholeFile(build / "lang.ini");
  SetLangLine(lang, "lang", Chinese ? "1" : "0");
  SetLangLine(lang, "autoupdate", "0");
  std::ofstream(FPath / "lang.ini", std::ios::binary) << lang;
}

TProgramFolder::~TProgramFolder() {
  std::error_code ignored;
  fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(FPath, ignored);
}

std::string TProgramFolder::LangSetting(const std::string& Key) const {
  const std::string text = ReadWholeFile(FPath / "lang.ini");
  const size_t at = text.find("\n" + Key + "=");
  if (at == std::string::npos) return "(none)";
  const size_t start = at + Key.size() + 2;
  const size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> TProgramFolder::PartFiles() const {
  std::vector<std::string> parts;
  for (const fs::directory_entry& entry : fs::directory_iterator(FPath))
    if (entry.path().extension() == ".part") parts.push_back(entry.path().filename().string());
  return parts;
}

// ---------------------------------------------------------------- processes

uid_t UnusedUserId() {
  for (uid_t uid = 61234; uid < 65000; ++uid)
    if (!getpwuid(uid)) return uid;
  return 65000;
}

// The test's folder and the process's around it (tests/support/main).
void OpenTestFoldersToOthers() {
  std::error_code ignored;
  const fs::path test = fs::temp_directory_path();
  for (const fs::path& folder : {test, test.parent_path()})
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add, ignored);
}

TProcessRun::TProcessRun(const std::vector<std::string>& Argv, const TRunOptions& Options,
                         const std::string& Name)
    : FErrorFile(fs::temp_directory_path() / (Name + ".stderr")) {
  const uid_t uid = Options.Uid == static_cast<uid_t>(-1) ? geteuid() : Options.Uid;
  const std::string home = HomeOfUser(uid, Options.Home);
  std::vector<const char*> argv;
  for (const std::string& arg : Argv) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  std::vector<std::string> settings = {"ASAN_OPTIONS=detect_leaks=0"};
  if (!Options.Display.empty()) settings.push_back("DISPLAY=" + Options.Display);
  for (const std::string& folder : UserFolders(home)) settings.push_back(folder);
  settings.insert(settings.end(), Options.Environment.begin(), Options.Environment.end());
  const TChildEnvironment environment(settings);
  // Standard output stays the test's own unless the options give a descriptor.
  const int errors = ::open(FErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  TChildSetup setup{1, errors, -1, uid, Options.NoWriteOverride, &Options.InChild, &Options.Closed};
  if (Options.OutputFd >= 0) setup.Output = setup.Errors = Options.OutputFd;
  FPid = StartChild(argv, environment, setup);
  ::close(errors);
}

TProcessRun::~TProcessRun() {
  if (FPid <= 0 || FEnded) return;
  kill(FPid, SIGKILL);
  waitpid(FPid, nullptr, 0);
}

bool TProcessRun::Running() {
  if (FEnded) return false;
  int status = 0;
  if (waitpid(FPid, &status, WNOHANG) != FPid) return true;
  FEnded = true;
  FStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

void TProcessRun::Signal(int Number) const {
  if (!FEnded) kill(FPid, Number);
}

int TProcessRun::End(std::chrono::milliseconds Limit) {
  WaitUntil([this] { return !Running(); }, Limit);
  return FEnded ? FStatus : -1;
}

std::string TProcessRun::Errors() const { return ReadWholeFile(FErrorFile); }
