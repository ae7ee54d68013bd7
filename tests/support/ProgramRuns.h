#pragma once
// The built program started as a user starts it, for tests that read its
// result from outside: an X server of the test's own (which a test may end,
// as a logout ends the user's), a program folder of the test's own, and the
// program (or another command) as a process of its own, as the user running
// the tests or as another user.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Waits.h"

// Xvfb on a free display, managed by openbox; the tests' X connection
// (tests/support/XWindows.h) is pointed at it while it runs. OpenToAll lets
// every local user's programs connect, as a desktop that lets another user's
// programs show their windows does. Screen is the screen's size and depth
// (WIDTHxHEIGHTxDEPTH).
class TOwnXServer {
 public:
  explicit TOwnXServer(bool OpenToAll = false, const std::string& Screen = "1280x1024x24");
  ~TOwnXServer();
  TOwnXServer(const TOwnXServer&) = delete;
  TOwnXServer& operator=(const TOwnXServer&) = delete;

  // False when the server or its window manager did not start; Why() says which.
  bool Ready() const { return FWhy.empty(); }
  const std::string& Why() const { return FWhy; }
  const std::string& Name() const { return FName; }  // ":N"
  // Ends the server, as a logout does: its clients lose their connection.
  void End();

 private:
  pid_t FServer = -1;
  pid_t FManager = -1;
  std::string FName;
  std::string FWhy;
};

// A program folder in the test's temporary folder: the built program (a hard
// link, so that it finds this folder as its own), its own language file in
// English or Chinese with the update check off, and the build's other
// shipped files beside it.
class TProgramFolder {
 public:
  explicit TProgramFolder(bool Chinese);
  ~TProgramFolder();
  TProgramFolder(const TProgramFolder&) = delete;
  TProgramFolder& operator=(const TProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path Program() const { return FPath / "esctool"; }
  // The value of the language file's key in section "common" as the file on
  // disk holds it now; "(none)" when the key is not there.
  std::string LangSetting(const std::string& Key) const;
  // Files in the folder whose names end in ".part" (a save cut short).
  std::vector<std::string> PartFiles() const;

 private:
  std::filesystem::path FPath;
};

// How a process is started.
struct TRunOptions {
  std::string Display;  // DISPLAY; empty keeps the tests' own
  // Another user (the tests run as root): the process takes that user's ids
  // and a home of its own under the test's folder, whose runtime, cache and
  // settings folders it uses.
  uid_t Uid = static_cast<uid_t>(-1);
  // Without the right to write what its mode forbids, even as root (a
  // folder or file it may only read, as on a read-only disk).
  bool NoWriteOverride = false;
  // The home folder's name under the test's folder; empty: "home-<uid>".
  std::string Home;
  // Standard output and error go to this descriptor (a pipe of the test's)
  // instead of the error file; -1: to the error file.
  int OutputFd = -1;
  // More of the environment, each "NAME=value" (over the home's settings).
  std::vector<std::string> Environment = {};
  // Runs in the child before it takes the user's ids (a namespace of its
  // own, a mount in it); false ends the child with status 125. Touches no
  // heap: the child of a process with threads may not.
  std::function<bool()> InChild = {};
  // Descriptors closed when the process starts, as a shell's "2>&-" leaves
  // them (0, 1 or 2).
  std::vector<int> Closed = {};
};

// A limit the program starts under: Resource (RLIMIT_NOFILE, RLIMIT_NPROC)
// set to Limit, soft and hard, in the child; none where Resource is -1.
struct TStartLimit {
  int Resource = -1;
  rlim_t Limit = 0;
};
// How a test starts the program on Server's display: as User where one is
// given (else as the user running the tests), under Limit where one is given.
TRunOptions StartOptions(const TOwnXServer& Server, uid_t User = static_cast<uid_t>(-1),
                         TStartLimit Limit = {});

// In a forked child: takes the ids of User, groups and all, or ends the
// child with status 126 (no heap).
void BecomeUserInChild(uid_t User);

// Forks a child that takes the ids of User and runs Child, which writes one
// byte to the descriptor it is given once it is ready (or ends the child);
// the child then waits until it is killed. Returns the child's pid (-1 when
// none started) and its byte in Answer ('\0' when none came).
pid_t ForkUserChild(uid_t User, const std::function<void(int Ready)>& Child, char& Answer);
// Kills and reaps a child of ForkUserChild; nothing when Pid is not positive.
void KillUserChild(pid_t Pid);

// A user id that names no account on this machine.
uid_t UnusedUserId();
// Gives every user the right to pass through the test's temporary folder and
// the process's around it, so that another user's process reaches a folder
// made inside them.
void OpenTestFoldersToOthers();

// A process of its own started from Argv; its standard error goes to a file
// (or to the descriptor the options give).
// A process still running at the end of the test is killed.
class TProcessRun {
 public:
  TProcessRun(const std::vector<std::string>& Argv, const TRunOptions& Options,
              const std::string& Name);
  ~TProcessRun();
  TProcessRun(const TProcessRun&) = delete;
  TProcessRun& operator=(const TProcessRun&) = delete;

  pid_t Pid() const { return FPid; }
  // Whether it still runs (not ended, not a zombie).
  bool Running();
  void Signal(int Number) const;
  // Waits at most Limit for the end: its exit status, 128 + the signal that
  // ended it, or -1 when it did not end in time.
  int End(std::chrono::milliseconds Limit = std::chrono::seconds(60));
  std::string Errors() const;

 private:
  pid_t FPid = -1;
  bool FEnded = false;
  int FStatus = -1;
  std::filesystem::path FErrorFile;
};

// A process that holds a lock on File, as another program may: a process's
// write or read lock (fcntl), an open file's write lock (F_OFD_SETLK) or a
// flock, taken as User; it waits and is killed at the end.
class TLockHolder {
 public:
  enum TKind { ProcessWrite, ProcessRead, OpenFileWrite, Flock };
  TLockHolder(const std::filesystem::path& File, TKind Kind, uid_t User = 0);
  ~TLockHolder();
  TLockHolder(const TLockHolder&) = delete;
  TLockHolder& operator=(const TLockHolder&) = delete;

  pid_t Pid() const { return FPid; }
  bool Holds() const { return FHolds; }

 private:
  pid_t FPid = -1;
  bool FHolds = false;
};

// Runs in a child before it takes its user's ids (TRunOptions::InChild):
// the rest runs in a process namespace of its own with its own /proc, as
// `unshare -p -f --mount-proc` starts it. The program is the namespace's
// first process (its windows name process 1); this child waits for it and
// ends with its status.
bool EnterOwnProcessNamespace();
// The same: a mount namespace of its own where /proc shows another user's
// processes to no one but root (hidepid=2), as on a hardened desktop.
bool HideOthersProcesses();

// What a window of the program is, read from its title on X: one of its
// message boxes ("Information", "Save failed", in either language), the
// window of a start that waits for the running copy (Waiting), another
// window (the main window), or Untitled: a window whose title reads empty, as
// one destroyed while it is read does (a box just closed).
enum class TProgramWindow { Untitled, Information, SaveFailed, Waiting, Other };
TProgramWindow ProgramWindowKind(unsigned long Window);
// The process's windows of that kind, in the window manager's order.
std::vector<unsigned long> ProgramWindowsOf(pid_t Pid, TProgramWindow Kind);
// The first window of that kind the run's program shows within Limit; 0 when
// none came or the program ended first.
unsigned long AwaitProgramWindow(TProcessRun& Run, TProgramWindow Kind,
                                 std::chrono::milliseconds Limit = std::chrono::seconds(60));

// Picks the other language from the File menu of the program's active main
// window by its keys (Alt+F, then E or C), as a user does; a menu that was
// not open yet when the letter came is closed and the pick made again. False
// when the window's title did not change.
bool SwitchLanguageByKeys(unsigned long Window, bool FromChinese);
