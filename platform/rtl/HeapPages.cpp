#include "platform/rtl/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace {

// The room the heap is grown by, and kept.
constexpr int kHeapStep = 16 << 20;
// Blocks below the size that malloc takes from mmap instead of the heap.
constexpr size_t kGrowBlock = 64 << 10;
constexpr int kMaxGrowBlocks = 64;

uintptr_t Break() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

}  // namespace

void UseLargeHeapPages() {
  mallopt(M_TOP_PAD, kHeapStep);
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapStep);
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t start = (Break() + page - 1) & ~(page - 1);
  // Blocks are taken until one does not fit the heap's free end: then the
  // heap grows by the block and the step.
  std::vector<void*> blocks;
  blocks.reserve(kMaxGrowBlocks);
  while (Break() < start + kHeapStep && blocks.size() < kMaxGrowBlocks)
    blocks.push_back(malloc(kGrowBlock));
  for (void* block : blocks) free(block);
  const uintptr_t end = Break();
  if (end <= start) return;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
