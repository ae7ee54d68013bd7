// Fonts held in memory: each block is written to a temporary file that
// fontconfig loads for the program alone, and deleted when it is removed.

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlusFont.h"

namespace gdi {

namespace {

struct MemoryFontTable {
  std::mutex Lock;
  std::map<uintptr_t, std::string> Files;  // handle -> temporary font file
  uintptr_t Next = 1;
};

MemoryFontTable& MemoryFonts() {
  static MemoryFontTable table;
  return table;
}

std::string WriteMemoryFontFile(const void* data, DWORD size) {
  gchar* path = nullptr;
  int fd = g_file_open_tmp("esctool-memfont-XXXXXX.ttf", &path, nullptr);
  if (fd < 0) return {};
  std::string file(path);
  g_free(path);
  bool written = write(fd, data, size) == ssize_t(size);
  close(fd);
  if (written) return file;
  g_unlink(file.c_str());
  return {};
}

}  // namespace

HANDLE AddFontMemResourceEx(const void* pFileView, DWORD cjSize, void*, DWORD* pNumFonts) {
  if (pNumFonts) *pNumFonts = 0;
  if (!pFileView || cjSize == 0) return nullptr;
  std::string file = WriteMemoryFontFile(pFileView, cjSize);
  if (file.empty()) return nullptr;
  if (Gdiplus::AddApplicationFont(file).empty()) {
    g_unlink(file.c_str());
    return nullptr;
  }
  MemoryFontTable& table = MemoryFonts();
  std::lock_guard<std::mutex> guard(table.Lock);
  uintptr_t handle = table.Next++;
  table.Files[handle] = file;
  if (pNumFonts) *pNumFonts = 1;
  return reinterpret_cast<HANDLE>(handle);
}

BOOL RemoveFontMemResourceEx(HANDLE h) {
  std::string file;
  {
    MemoryFontTable& table = MemoryFonts();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto it = table.Files.find(reinterpret_cast<uintptr_t>(h));
    if (it == table.Files.end()) return FALSE;
    file = it->second;
    table.Files.erase(it);
  }
  Gdiplus::RemoveApplicationFont(file);
  g_unlink(file.c_str());
  return TRUE;
}

}  // namespace gdi
