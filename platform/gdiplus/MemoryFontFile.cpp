#include "platform/gdiplus/MemoryFontFile.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <utility>

#include "platform/rtl/PartFiles.h"
#include "platform/rtl/ProcFiles.h"

namespace Gdiplus {

// A file moved from is left without a name, as one never made.
TMemoryFontFile::TMemoryFontFile(TMemoryFontFile&& other) noexcept
    : FFd(std::move(other.FFd)), FPath(std::exchange(other.FPath, {})) {}

TMemoryFontFile& TMemoryFontFile::operator=(TMemoryFontFile&& other) noexcept {
  if (this == &other) return *this;
  FFd = std::move(other.FFd);
  FPath = std::exchange(other.FPath, {});
  return *this;
}

void TMemoryFontFile::Close() {
  FFd.Reset();
  FPath.clear();
}

bool TMemoryFontFile::Make(const void* data, size_t size) {
  Close();
  TFd fd(memfd_create("esctool-font", MFD_CLOEXEC));
  if (!fd.Valid()) return false;
  const std::string path = DescriptorPath(fd.Get());
  // The name must open the file (a system without /proc cannot).
  if (!TFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)).Valid()) return false;
  if (!WriteFully(fd.Get(), std::string_view(static_cast<const char*>(data), size))) return false;
  FFd = std::move(fd);
  FPath = path;
  return true;
}

}  // namespace Gdiplus
