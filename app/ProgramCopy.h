#pragma once
// One copy of the program per program folder and user, and one that keeps
// the folder's settings. Two copies in one folder would each save their whole
// language file over the other's, losing one copy's choices without a word.
//
// The user's lock. The first copy of a user holds a lock in a folder of the
// user's own, one no other user may write to (the runtime folder, else the
// cache folder, else "esctool-<uid>" in the temporary folder), named after
// the program folder's device and inode ("esctool-<digest>.lock", flock:
// the system lets go of it when the process ends, however it ends), and
// listens on a socket beside it (app/ProgramCopySocket.h). A later start of
// the same user finds the lock held, asks the first copy over the socket to
// bring its window to the front and says so only when the first answered
// that it did; a first copy that is closing answers so, and the later start
// then waits for it to end and starts in its place. No process id is read
// from a file, and no signal is sent: only a process of the user running
// this program is asked or believed. What lies at the lock's place and is
// not the program's lock (a folder, a symbolic link, another user's file)
// is kept as it is and named on standard error; the socket then stands for
// the lock: a start that finds a copy of the user listening there asks it
// as above.
//
// The folder. The copy that holds the folder holds the folder's lock
// (app/FolderLock.h), which only a user who may write the folder's files can
// take; only that copy keeps the session's settings in the language file.
// Whether a start holds the lock the lock itself answers, never a reading of
// /proc. A start that does not hold it goes on, says why, and keeps the
// language file as it is for its session: something holds the lock (who, as
// far as the system shows: another user's copy, another program, a lock of
// another kind, or a process this start cannot see), or what lies at its
// place is no lock file the program may use, or this user may not open it.
// A holder the system shows to be a copy of this user started elsewhere is
// named, and the start ends.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/rtl/FileDescriptor.h"

enum class TCopyRole {
  First,      // no other copy runs from the folder: this one runs
  Shared,     // this one runs without the folder's lock: its session's settings unsaved
  Later,      // a copy of this user runs from the folder: ask it to come forward
  Unreached,  // a copy of this user holds the folder, started in another session
};

enum class TComeForwardAnswer {
  Raised,    // the first copy brought its window to the front
  Closing,   // the first copy is ending, or ended before it answered
  NoAnswer,  // the first copy did not answer in time
  Stopped,   // the person stopped waiting (the wait turn said so)
};

// What the first copy's window does when a later start asks it.
enum class TComeForward {
  NotYet,   // the window is not shown yet: ask again in a moment
  Raised,   // brought to the front
  Closing,  // the program is ending
};

// The words the language file gives for a key.
using TFolderText = std::function<std::string(const char*)>;

class TProgramCopy {
 public:
  // Finds out the role of this start from Folder (a path ending in "/").
  explicit TProgramCopy(const std::string& Folder);
  ~TProgramCopy();
  TProgramCopy(const TProgramCopy&) = delete;
  TProgramCopy& operator=(const TProgramCopy&) = delete;

  TCopyRole Role() const { return FRole; }
  // Unreached: what the start says, in the words Text gives for the
  // language file's keys.
  std::string UnreachedText(const std::function<std::string(const char*)>& Text) const;

  // Later: Turn runs at every look while this start waits for the first
  // copy (some twenty times a second); it returns false to stop waiting.
  void SetWaitTurn(std::function<bool()> Turn) { FWaitTurn = std::move(Turn); }
  // Later: asks the first copy to bring its window to the front and waits
  // at most Ms for its answer. After Raised the connection stays open, so
  // that WatchFirstEnd can tell when the first copy ends.
  TComeForwardAnswer AskFirstToComeForward(uint32_t Ms);
  // Later, after Raised: Ended runs on the main loop once the first copy has
  // ended (its end of the connection closed).
  void WatchFirstEnd(std::function<void()> Ended);
  // Later, after Raised: whether the first copy still runs, looked at now.
  bool FirstRuns() const;
  // Later: waits at most Ms for the first copy to end and then takes its
  // place (the role is then what a start finds at that moment); false when
  // it still runs, or the wait turn stopped the wait.
  bool TakeOverWhenEnded(uint32_t Ms);

 private:
  void TakeUserLock();
  bool ListenAsFirst();
  bool FirstEnded();
  void TakeFolder();
  bool Listen();
  void StopListening();
  bool WaitGoesOn();
  // The folder's language file's words, for the lines said on standard error.
  TFolderText FolderText() const;

  std::string FFolder;
  std::string FLockPath;    // empty when the user has no folder of its own
  std::string FSocketPath;  // beside the lock
  TFd FUserLock;            // none also when something else lies at the lock's place
  int FUserLockErrno = 0;   // why the user's lock could not be made where nothing lay
  TFd FSocket;
  unsigned FSocketSource = 0;
  TFd FFolderLock;
  TFd FFirst;  // a later start's connection to the first copy
  unsigned FFirstSource = 0;
  std::function<void()> FFirstEnded;
  std::function<bool()> FWaitTurn;
  TCopyRole FRole = TCopyRole::First;
};

// The first copy: Raise runs on the main loop each time a later start asks
// (before it is set, the request waits: the window is not there yet).
void SetComeForwardHandler(std::function<TComeForward()> Raise);

// Why this process keeps no settings in the folder's language file (it does
// not hold the folder's lock), in the words Text gives for the language
// file's keys; "" when it holds the folder.
std::string FolderUnkeptReason(const std::function<std::string(const char*)>& Text);

// The language file's text Base ("program_running", "InfoTitle" ...) in the
// language that the folder's language file is in.
std::string FolderLangText(const std::string& Folder, const std::string& Base);
