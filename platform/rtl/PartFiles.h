#pragma once
// Files written whole through a partial file. The bytes go to a new file
// beside the target, which is renamed over the target only once it is
// complete, so a failed write leaves the old file as it was.
//
// A partial file is named target + ".esctool-" + process id + "-" + n +
// ".part": the program's name in it gives the shape a user's file does not
// have by chance (a user's "notes.12-1.part" is no partial file of the
// program), and the process id tells whether the process that wrote it still
// runs. A killed process leaves its partial files behind; they are removed
// beside a target before it is written again, in the program folder's tree at
// start and before every update run.

#include <exception>
#include <string>
#include <string_view>

// The name of the partial file n of this process beside target.
std::string PartFileName(const std::string& target, unsigned n);

// Creates a new partial file beside target, of this process, with the mode a
// new file gets (0666 less the umask), and opens it for writing; temp gets
// its name. -1, with errno set, when it cannot.
int CreatePartFile(const std::string& target, std::string& temp);

// Writes all of bytes to the open file; false, with errno set, when it
// cannot (a full disk).
bool WriteFully(int fd, std::string_view bytes);

// Removes the partial files in folder (and its subfolders when Deep is set)
// whose process no longer runs, or is this one: the leftovers of a killed
// run. No write of this process may be under way there. Every other file
// stays, those of a process that still runs too. Answers how many it removed.
int RemoveStalePartFiles(const std::string& folder, bool Deep);

// Writes bytes as the whole new content of target, through a partial file
// renamed over it; the stale partial files of the same target go first. The
// file gets the mode of a new file. On failure no partial file is left, the
// old file is unchanged, and EFCreateError is raised carrying the system's
// error number (no space left, no permission, a read-only disk...).
void WriteFileWhole(const std::string& target, std::string_view bytes);

// The system's error number (errno) behind a failed file write: that of an
// EFCreateError or of a std::system_error (std::filesystem's errors); 0 for
// any other exception.
int WriteErrorCode(const std::exception& e);
