#pragma once
// Files written whole through a partial file. The bytes go to a new file
// beside the target, which is renamed over the target only once it is
// complete, so a failed write leaves the old file as it was.
//
// A partial file is named ".esctool-" + process id + "-" + the process's
// start time + "-" + a tag + ".part", in the target's folder: short, so that
// every name the file system takes can be saved; hidden, as a file under way;
// of a shape a user's file does not have by chance. The process id with its
// start time tell a reader which process wrote it. Whether that writer still
// lives is told by a lock it holds on the file from its creation until the
// file has its final name or is removed: the kernel answers for a lock alike
// in every pid namespace, where the ids in the name mean nothing. A partial
// file nobody holds is a leftover of a killed run. Leftovers are removed
// beside a target before it is written again, in the program folder's tree
// at start and before every update run. A file of any other name stays.

#include <sys/types.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/SaveTargets.h"

// Whether a save may replace a file that lies at its target when the new
// file is put in place: only where the person agreed to replace it.
enum class TReplace { Allowed, Refused };

// The name of the partial file n of this process in target's folder.
std::string PartFileName(const std::string& target, unsigned n);

// Creates the partial file path (it must not exist) with mode less the
// umask, opens it for writing and takes its writer's lock, which lasts as
// long as the descriptor (or a copy of it) stays open: keep it open until the
// file is renamed or removed. -1, with errno set, when it cannot.
int OpenPartFile(const std::string& path, mode_t mode);

// Creates a new partial file in target's folder, of this process, with the
// permissions of the file it replaces (a read-only or private file stays so)
// or, for a new file, the mode a new file gets (0666 less the umask), and
// opens it for writing; temp gets its name. -1, with errno set, when it
// cannot. The file is locked as OpenPartFile's.
int CreatePartFile(const std::string& target, std::string& temp);

// Flushes a written file to the disk before it is renamed over its target,
// so that a power cut cannot leave the target empty; false, with errno set,
// when the disk did not take it.
bool FlushFile(int fd);

// Flushes the folder that holds path to the disk after a rename in it, so
// that the new name lasts. A folder the system cannot flush is left as it is.
void FlushFolderOf(const std::string& path);

// What flushes a file or folder to the disk (fsync). Tests put their own in
// its place to see what is flushed and when; an empty one restores fsync.
void SetFlushCall(std::function<int(int fd)> call);

// Writes all of bytes to the open file; false, with errno set, when it
// cannot (a full disk).
bool WriteFully(int fd, std::string_view bytes);

// Removes the partial files in folder (and its subfolders when Deep is set)
// that no writer holds any more, in this process or another, whatever its
// pid namespace: the leftovers of a killed run. Every other file stays, those
// being written and every name the program does not give its partial files.
// Answers how many it removed.
int RemoveStalePartFiles(const std::string& folder, bool Deep);

// Writes bytes as the whole new content of target, through a partial file
// flushed to the disk and renamed over it, the folder flushed after; the
// stale partial files of the target's folder go first. A target that is a
// symbolic link is written through the link (SaveTarget), and a replaced file
// keeps its permissions. A target that leads to no file (a folder, a device,
// a pipe, a socket, a loop of links) raises ESaveTargetNotFile before
// anything is written, and again when one has taken the file's place by the
// time the new file would be renamed over it. With TReplace::Refused a file
// that lies at target when the new one would take its name stays, and the
// save fails with EEXIST: a file made after the person was asked is never
// replaced unasked. On failure no partial file is
// left, the old file is unchanged, and EFCreateError is raised carrying the
// system's error number (no space left, no permission, a read-only disk...).
void WriteFileWhole(const std::string& target, std::string_view bytes,
                    TReplace replace = TReplace::Allowed);

// The system's error number (errno) behind a failed file write: that of an
// EFCreateError or of a std::system_error (std::filesystem's errors); 0 for
// any other exception.
int WriteErrorCode(const std::exception& e);
