#pragma once
// A font held in memory as a file that fontconfig and FreeType open by name:
// an anonymous memory file (memfd_create), named through /proc/self/fd. It
// lives as long as its descriptor and never reaches a disk, so nothing of it
// is left behind however the program ends (a killed process included).

#include <cstddef>
#include <string>

#include "platform/rtl/FileDescriptor.h"

namespace Gdiplus {

class TMemoryFontFile {
 public:
  TMemoryFontFile() = default;
  TMemoryFontFile(TMemoryFontFile&& other) noexcept;
  TMemoryFontFile& operator=(TMemoryFontFile&& other) noexcept;
  TMemoryFontFile(const TMemoryFontFile&) = delete;
  TMemoryFontFile& operator=(const TMemoryFontFile&) = delete;

  // Holds a copy of the bytes; false when the system cannot make the file
  // (no memory files, no /proc) or take the bytes.
  bool Make(const void* data, size_t size);
  // The name the file opens by; empty before Make.
  const std::string& Path() const { return FPath; }

 private:
  void Close();
  TFd FFd;
  std::string FPath;
};

}  // namespace Gdiplus
