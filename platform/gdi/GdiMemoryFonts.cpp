// Fonts held in memory: each block is copied into an anonymous memory file
// (Gdiplus::TMemoryFontFile) that fontconfig loads for the program alone, and
// closed when it is removed. No file is made on a disk, so none is left
// behind when the program is killed.

#include <map>
#include <mutex>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlusFont.h"
#include "platform/gdiplus/MemoryFontFile.h"

namespace gdi {

namespace {

struct MemoryFontTable {
  std::mutex Lock;
  std::map<uintptr_t, Gdiplus::TMemoryFontFile> Files;  // handle -> the font's file
  uintptr_t Next = 1;
};

MemoryFontTable& MemoryFonts() {
  static MemoryFontTable table;
  return table;
}

}  // namespace

HANDLE AddFontMemResourceEx(const void* pFileView, DWORD cjSize, void*, DWORD* pNumFonts) {
  if (pNumFonts) *pNumFonts = 0;
  if (!pFileView || cjSize == 0) return nullptr;
  Gdiplus::TMemoryFontFile file;
  if (!file.Make(pFileView, cjSize)) return nullptr;
  if (Gdiplus::AddApplicationFont(file.Path()).empty()) return nullptr;
  MemoryFontTable& table = MemoryFonts();
  std::lock_guard<std::mutex> guard(table.Lock);
  uintptr_t handle = table.Next++;
  table.Files[handle] = std::move(file);
  if (pNumFonts) *pNumFonts = 1;
  return reinterpret_cast<HANDLE>(handle);
}

BOOL RemoveFontMemResourceEx(HANDLE h) {
  Gdiplus::TMemoryFontFile file;
  {
    MemoryFontTable& table = MemoryFonts();
    std::lock_guard<std::mutex> guard(table.Lock);
    auto it = table.Files.find(reinterpret_cast<uintptr_t>(h));
    if (it == table.Files.end()) return FALSE;
    file = std::move(it->second);
    table.Files.erase(it);
  }
  // Out of fontconfig before the file closes: its name may name another
  // file once the descriptor is reused.
  Gdiplus::RemoveApplicationFont(file.Path());
  return TRUE;
}

}  // namespace gdi
