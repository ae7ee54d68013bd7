// The program's heap grown ahead and offered to the kernel for large pages:
// what the kernel reports of the process's memory (/proc/self/smaps).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/HeapPages.h"

namespace {

struct HeapPagesArea {
  uintptr_t Start = 0, End = 0;
  bool LargePagesAllowed = false;
};

// The heap's areas as the kernel lists them.
std::vector<HeapPagesArea> HeapPagesAreas() {
  std::ifstream smaps("/proc/self/smaps");
  std::vector<HeapPagesArea> areas;
  std::string line;
  bool inHeap = false;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string range, name;
    fields >> range;
    const size_t dash = range.find('-');
    if (dash != std::string::npos && range.find(':') == std::string::npos &&
        line.find(" rw") != std::string::npos) {
      while (fields >> name) {
      }
      inHeap = name == "[heap]";
      if (inHeap)
        areas.push_back({std::stoull(range.substr(0, dash), nullptr, 16),
                         std::stoull(range.substr(dash + 1), nullptr, 16), false});
      continue;
    }
    if (inHeap && line.rfind("THPeligible:", 0) == 0)
      areas.back().LargePagesAllowed = line.find('1') != std::string::npos;
  }
  return areas;
}

bool HeapPagesKernelOffersThem() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(enabled, modes);
  return !modes.empty() && modes.find("[never]") == std::string::npos;
}

TEST(HeapPages, TheHeapGrowsAheadInOneStepOfferedForLargePagesAndIsKept) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps its own heap";
#endif
  const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
  UseLargeHeapPages();
  const uintptr_t grown = reinterpret_cast<uintptr_t>(sbrk(0));
  // The 16 MB block came from the heap's free end, which held a little already.
  EXPECT_GE(grown - before, uintptr_t(15) << 20);
  bool offered = false;
  for (const HeapPagesArea& area : HeapPagesAreas())
    offered = offered || (area.LargePagesAllowed && area.End - area.Start >= (15u << 20));
  if (HeapPagesKernelOffersThem()) {
    EXPECT_TRUE(offered) << "the grown heap may take large pages";
  }

  // Many small blocks taken and given back: the heap keeps its room.
  std::vector<void*> blocks;
  for (int i = 0; i < 2000; ++i) blocks.push_back(std::malloc(4000));
  for (void* block : blocks) std::free(block);
  EXPECT_GE(reinterpret_cast<uintptr_t>(sbrk(0)), grown);
}

}  // namespace
