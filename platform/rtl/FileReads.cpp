#include "platform/rtl/FileReads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/FileDescriptor.h"

namespace {

// Reads until the end of the file or until more than limit bytes are in.
bool ReadAtMost(int fd, uintmax_t limit, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > limit) return true;
  }
}

}  // namespace

namespace {

// Opens the file without waiting and checks its kind and size; the fault,
// with the descriptor open only when there is none.
TFileReadFault OpenChecked(const std::string& fileName, uintmax_t limit, TFd& fd, off_t& size) {
  fd.Reset(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    const int code = errno;
    if (code == ENOENT || code == ENOTDIR) return TFileReadFault::Missing;
    // A socket cannot be opened at all (ENXIO): it is no file, not an
    // unreadable one.
    struct stat info {};
    if (::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return TFileReadFault::NotRegular;
    return TFileReadFault::Unreadable;
  }
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0) return TFileReadFault::Unreadable;
  if (!S_ISREG(info.st_mode)) return TFileReadFault::NotRegular;
  if (static_cast<uintmax_t>(info.st_size) > limit) return TFileReadFault::TooLarge;
  size = info.st_size;
  return TFileReadFault::None;
}

}  // namespace

TFileReadFault CheckFileKind(const std::string& fileName, uintmax_t limit) {
  TFd fd;
  off_t size = 0;
  return OpenChecked(fileName, limit, fd, size);
}

TFileReadFault ReadFileLimited(const std::string& fileName, uintmax_t limit, std::string& bytes) {
  bytes.clear();
  TFd fd;
  off_t size = 0;
  if (const TFileReadFault fault = OpenChecked(fileName, limit, fd, size);
      fault != TFileReadFault::None)
    return fault;
  bytes.reserve(static_cast<size_t>(size));
  if (!ReadAtMost(fd.Get(), limit, bytes)) {
    bytes.clear();
    return TFileReadFault::Unreadable;
  }
  if (bytes.size() <= limit) return TFileReadFault::None;
  bytes.clear();
  bytes.shrink_to_fit();
  return TFileReadFault::TooLarge;
}

std::string FileSizeLimitText(uintmax_t limit) {
  if (limit >= (uintmax_t{1} << 20) && limit % (uintmax_t{1} << 20) == 0)
    return std::to_string(limit >> 20) + " MB";
  if (limit >= 1024 && limit % 1024 == 0) return std::to_string(limit >> 10) + " KB";
  return std::to_string(limit) + " bytes";
}
