#pragma once
// The program folder's lock: a write lock (fcntl, held by the process) on
// "esctool.lock" in the folder, which the copy that holds the folder keeps
// for its life; the system lets go of it when the process ends, however it
// ends. Keyed by the file itself, the lock is the same by every path, mount
// and namespace that reaches the folder.
//
// The lock's own answer decides: a start either holds the lock, or learns
// from the system's lock test (F_OFD_GETLK) that something holds it and of
// what kind. That test answers through every process namespace and /proc
// mount option; nothing is read from /proc here.
//
// Only a user who may write the folder's files may take it: the file may be
// opened for writing (a write lock needs that) and read only by the users
// who may write the folder. A lock file that lets others in is not used.
// Nor is what lies there and is no regular file, or a file with more than
// one name: it is opened for no lock and changed in no way, but told.
//
// Something else may hold the file by a lock of another family (flock): that
// is told as a lock of another kind too.
//
// The program changes nothing of a file before it holds the lock, and only
// of a file this start made: once held, that file gets the folder's owner
// and rights.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/PathKinds.h"

inline constexpr const char* FolderLockName = "esctool.lock";

enum class TFolderLockState {
  Held,         // this process holds the lock (Fd)
  HeldByOther,  // another process holds a write lock as the program takes it (Pid)
  OtherKind,    // a lock of another kind: a read lock, an open file's lock or a flock
  NotUsable,    // what lies there is no lock file the program may use (Place)
  NoRight,      // this user may not open the lock file for writing (Errno); none holds it
  Failed,       // the system refused the lock (Errno)
};

// What lies at the lock's place when it is not usable.
enum class TLockPlace {
  NotAFile,      // no regular file: a folder, a link, a pipe ... (TFolderLock::Kind)
  ManyNames,     // a file with more than one name (a hard link)
  OtherOwner,    // a file of a user who may not write the folder
  OpenToOthers,  // a file that users who may not write the folder may open
};

struct TFolderLock {
  TFolderLockState State = TFolderLockState::Failed;
  TFd Fd;         // Held: the descriptor to keep (the lock lasts as long)
  pid_t Pid = 0;  // HeldByOther: the holder as this process sees it; 0: it cannot see it
  int Errno = 0;  // NoRight, Failed
  TLockPlace Place = TLockPlace::NotAFile;  // NotUsable
  TPathKind Kind = TPathKind::File;         // NotUsable, NotAFile: what lies there
};

// Takes the folder's lock (Folder ends in "/"), or says why it cannot.
TFolderLock TakeFolderLock(const std::string& Folder);

// Whether a lock file File in the folder Dir is one that only the users who
// may write the folder's files can open (a sticky folder: only its owner,
// root or the owner of LangOwner, the language file's user).
bool FolderLockTrusted(const struct stat& File, const struct stat& Dir, uid_t LangOwner);
