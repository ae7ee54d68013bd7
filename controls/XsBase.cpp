/*
 * Small helpers over the C library, the dynamic loader and the user's settings. They keep no state
 * of their own and can be called in any order.
 */
#include "controls/XsBase.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/rtl/ProcFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/rtl/UserSettings.h"

namespace {
constexpr size_t MaxPath = 260;
}

std::u16string DecimalSeparator() { return UTF8ToUTF16(UserDecimalSeparator()); }

std::u16string ThousandSeparator() { return UTF8ToUTF16(UserThousandSeparator()); }

size_t StrCharCount(const std::string& s, char ch) { return std::count(s.begin(), s.end(), ch); }

bool IsSystemVersionAtLeast(int major, int minor) {
  TOSVersion version = GetOSVersion();
  // The minor number counts only when the majors are equal: 10.0 satisfies 6.1, while 6.0 does
  // not.
  if (version.Major != major) return version.Major > major;
  return version.Minor >= minor;
}

void ResetMemory(void* p, long size) {
  if (size > 0) std::memset(p, 0, size_t(size));
}

void UnloadModule(void*& module) {
  if (module != nullptr) dlclose(module);
  module = nullptr;
}

std::string GetModulePath(void* module) {
  std::string path;
  if (module == nullptr) {
    path = ProgramFilePath();
  } else {
    link_map* map = nullptr;
    // A failed lookup leaves the path empty and raises nothing.
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr)
      path = map->l_name;
  }
  if (path.size() > MaxPath) path.resize(MaxPath);
  return path;
}

void* LockedCompareExchange(void*& target, void* newValue, void* expected) {
  std::atomic_ref<void*> ref(target);
  // On failure the call overwrites the local copy of expected with the value found; on success
  // expected already equals the old value. Either way it is what target held before.
  ref.compare_exchange_strong(expected, newValue);
  return expected;
}
