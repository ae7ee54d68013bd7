#pragma once
// The program folder's lock: a write lock (fcntl) on "esctool.lock" in the
// folder, which the copy that holds the folder keeps for its life; the
// system lets go of it when the process ends, however it ends.
//
// Only a user who may write the folder's files may take it: the file may be
// opened for writing (a write lock needs that) and read only by the users
// who may write the folder, and the program makes it so. A lock file that
// lets others in is not believed. Who holds the lock the system tells
// (/proc/locks, then the holder's process), not the holder: a holder whose
// program file the system shows is not this program's holds nothing.
// Keyed by the file itself, the lock is the same by every path, mount and
// namespace that reaches the folder.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

inline constexpr const char* FolderLockName = "esctool.lock";

struct TFolderHolder {
  enum TKind {
    Nobody,  // the lock is free, or the holder ended meanwhile
    Copy,    // a copy of the program (as far as the system tells)
    NoCopy,  // a process running another program
  } Kind = Nobody;
  long User = -1;  // Copy: the holder's user; -1 when the system does not tell
};

// Takes the folder's lock (Folder ends in "/"): the descriptor to keep,
// -1 when another process holds it or this user may not take it. What lies
// there and is not such a lock file is named on standard error.
int TakeFolderLock(const std::string& Folder);
// Who holds the folder's lock now.
TFolderHolder FolderLockHolder(const std::string& Folder);

// Whether a lock file File in the folder Dir is one that only the users who
// may write the folder's files can open (a sticky folder: only its owner,
// root or the owner of LangOwner, the language file's user).
bool FolderLockTrusted(const struct stat& File, const struct stat& Dir, uid_t LangOwner);

// Whether process Pid runs the same program file as this process: false
// when the system shows another; true when it does not tell (a process of
// another user, or in another process namespace: Pid 0).
bool ProcessRunsThisProgram(pid_t Pid);
