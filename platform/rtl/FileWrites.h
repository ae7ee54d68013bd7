#pragma once
// Writes to an open file that must reach the disk whole: every byte written
// however the system splits the write, then flushed before the file is
// renamed into place, and its folder flushed after, so that a power cut
// leaves neither an empty file nor a lost name.

#include <functional>
#include <string>
#include <string_view>

// Writes all of bytes to the open file; false, with errno set, when it
// cannot (a full disk).
bool WriteFully(int fd, std::string_view bytes);

// Flushes a written file to the disk before it is renamed over its target,
// so that a power cut cannot leave the target empty; false, with errno set,
// when the disk did not take it.
bool FlushFile(int fd);

// Flushes the folder that holds path to the disk after a rename in it, so
// that the new name lasts. A folder the system cannot flush is left as it is.
void FlushFolderOf(const std::string& path);
// The same for an open folder.
void FlushFolder(int Folder);

// What flushes a file or folder to the disk (fsync). Tests put their own in
// its place to see what is flushed and when; an empty one restores fsync.
void SetFlushCall(std::function<int(int fd)> call);
