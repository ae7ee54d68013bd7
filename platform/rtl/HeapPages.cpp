#include "platform/rtl/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

// The room the heap is grown by, and kept.
constexpr int kHeapStep = 16 << 20;
// Blocks below the size that malloc takes from mmap instead of the heap.
constexpr size_t kGrowBlock = 64 << 10;
constexpr int kMaxGrowBlocks = 64;
// How much of the room is made ready: about what the program's start uses.
constexpr uintptr_t kPreparedRoom = 12 << 20;

uintptr_t Break() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

// The room the heap was grown by.
uintptr_t RoomStart = 0, RoomEnd = 0;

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
  RoomStart = start;
  RoomEnd = end;
}

void PrepareHeapPages() {
  if (RoomEnd <= RoomStart) return;
  void* from = reinterpret_cast<void*>(RoomStart);
  const size_t length = std::min(RoomEnd - RoomStart, kPreparedRoom);
  RoomEnd = RoomStart;  // once
  // Faults the pages in as a write would, writing nothing.
  std::thread([from, length] { madvise(from, length, MADV_POPULATE_WRITE); }).detach();
}
