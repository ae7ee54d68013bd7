#pragma once
// Whether this process may replace a file where it lies, as a save does: a
// new file written beside it and renamed over it. The folder's rights decide,
// not the file's own: the folder must take new files, and in a folder with
// the sticky bit (a shared folder such as /tmp, mode 1777) only the file's
// owner, the folder's owner or a process with the right to act as any owner
// may replace it.

#include <sys/types.h>

#include <string>

enum class TReplaceFault {
  None,          // nothing in the rights keeps it from being replaced
  FolderClosed,  // the folder takes no new file from this user
  ReadOnlyDisk,  // the disk or folder is mounted read-only
  OtherOwner,    // a shared folder with the sticky bit; the file, or a link on
                 // the way to it, is another user's
};

// What keeps the file Target (the end of its links, as a save follows them)
// from being replaced by this process.
TReplaceFault ReplaceFault(const std::string& Target);

// The login name of the user User, or the number where the system knows no
// name for it.
std::string OwnerName(uid_t User);
