#include "platform/gdiplus/MemoryFontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>

#include "platform/rtl/PartFiles.h"

namespace Gdiplus {

TMemoryFontFile::~TMemoryFontFile() { Close(); }

TMemoryFontFile::TMemoryFontFile(TMemoryFontFile&& other) noexcept
    : FFd(std::exchange(other.FFd, -1)), FPath(std::move(other.FPath)) {
  other.FPath.clear();
}

TMemoryFontFile& TMemoryFontFile::operator=(TMemoryFontFile&& other) noexcept {
  if (this == &other) return *this;
  Close();
  FFd = std::exchange(other.FFd, -1);
  FPath = std::move(other.FPath);
  other.FPath.clear();
  return *this;
}

void TMemoryFontFile::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
  FPath.clear();
}

bool TMemoryFontFile::Make(const void* data, size_t size) {
  Close();
  const int fd = memfd_create("esctool-font", MFD_CLOEXEC);
  if (fd < 0) return false;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  // The name must open the file (a system without /proc cannot).
  const int check = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool opens = check >= 0;
  if (opens) ::close(check);
  if (!opens || !WriteFully(fd, std::string_view(static_cast<const char*>(data), size))) {
    ::close(fd);
    return false;
  }
  FFd = fd;
  FPath = path;
  return true;
}

}  // namespace Gdiplus
