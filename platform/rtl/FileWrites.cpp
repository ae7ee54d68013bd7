/*
 * Repeats the system's write and flush calls until they finish or truly fail, sending each flush
 * through one replaceable function kept for the whole process.
 */
#include "platform/rtl/FileWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/SaveTargets.h"

namespace {

// A static inside the function exists from its first use, so a caller running during static
// initialisation finds it built.
std::function<int(int)>& FlushCall() {
  static std::function<int(int)> call;
  return call;
}

int Flush(int fd) { return FlushCall() ? FlushCall()(fd) : ::fsync(fd); }

}  // namespace

bool WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write that takes nothing sets no errno; without this the loop could spin without end.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool FlushFile(int fd) {
  for (;;) {
    if (Flush(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void FlushFolder(int Folder) { (void)Flush(Folder); }

void FlushFolderOf(const std::string& path) {
  const TFd fd(::open(FolderOfPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) FlushFolder(fd.Get());
}

void SetFlushCall(std::function<int(int fd)> call) { FlushCall() = std::move(call); }
