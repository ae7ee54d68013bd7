#pragma once
// Reading a file whole, for every reader of the program's files. The file is
// opened without waiting (a named pipe or a device would otherwise block the
// open or the read for good), its kind is taken from the open descriptor, and
// only a regular file no larger than the limit of its kind is read. The read
// takes at most limit + 1 bytes, so a file that grows meanwhile is caught too.

#include <cstdint>
#include <string>

enum class TFileReadFault {
  None,
  Missing,     // no such file
  NotRegular,  // a folder, a named pipe, a device, a socket
  TooLarge,    // larger than the limit of its kind
  Unreadable,  // no permission, or a read that failed
};

// The largest picture file read (a photo of many megapixels stays below it).
inline constexpr uintmax_t kImageFileLimit = uintmax_t{64} << 20;

// Reads fileName whole into bytes, when it is a regular file of at most limit
// bytes; bytes is empty on any fault.
TFileReadFault ReadFileLimited(const std::string& fileName, uintmax_t limit, std::string& bytes);

// The same checks without the read, for a file that a library opens itself
// (a database, an archive, a picture): None when it is a regular file of at
// most limit bytes.
TFileReadFault CheckFileKind(const std::string& fileName, uintmax_t limit);

// A limit in the form a message shows it: "64 MB", "512 KB", "100 bytes".
std::string FileSizeLimitText(uintmax_t limit);
