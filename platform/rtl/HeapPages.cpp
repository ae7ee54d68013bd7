#include "platform/rtl/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The room the heap is grown by, and kept.
constexpr size_t kHeapRoom = 16 << 20;
// glibc's default mmap threshold, for the blocks taken after the room.
constexpr int kDefaultMmapThreshold = 128 << 10;

}  // namespace

void UseLargeHeapPages() {
  mallopt(M_MMAP_THRESHOLD, 2 * kHeapRoom);
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapRoom);
  void* room = std::malloc(kHeapRoom);
  mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
  if (!room) return;
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t start = (reinterpret_cast<uintptr_t>(room) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(room) + kHeapRoom) & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  std::free(room);
}
