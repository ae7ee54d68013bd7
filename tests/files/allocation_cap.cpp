/*
 * Routes the test program's global new and delete through malloc, aligned_alloc and free, with a
 * cap checked before each allocation. A TAllocationCap sets the cap for its lifetime, and the
 * operators read it from atomics shared by all threads. Caps do not nest: a second one overwrites
 * the first, and the end of either lifts the cap.
 */
#include "tests/files/allocation_cap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Zero means no cap. Constant initialisation makes these ready before any static constructor
// allocates.
std::atomic<size_t> gCapLimit{0};
// Never reset, so a caller compares the count before and after.
std::atomic<size_t> gCapRefused{0};
std::atomic<size_t> gCapAllowed{0};

void* CappedAllocate(size_t Size, size_t Alignment = 0) {
  const size_t limit = gCapLimit.load();
  if (limit != 0 && Size >= limit) {
    size_t allowed = gCapAllowed.load();
    // Takes one allowance without going below zero when threads race. With 1 left, the exchange
    // stores 0 but the local stays 1, so this block passes; the next call reads 0 and is refused.
    while (allowed > 0 && !gCapAllowed.compare_exchange_weak(allowed, allowed - 1)) {
    }
    if (allowed == 0) {
      ++gCapRefused;
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, which would look like a failure.
  if (Size == 0) Size = 1;
  void* block = nullptr;
  // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 128.
  if (Alignment > alignof(std::max_align_t))
    block = std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment);
  else
    block = std::malloc(Size);
  if (!block) throw std::bad_alloc();
  return block;
}

void* CappedAllocateOrNull(size_t Size, size_t Alignment = 0) noexcept {
  // An exception leaving a noexcept function would end the program.
  try {
    return CappedAllocate(Size, Alignment);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

TAllocationCap::TAllocationCap(size_t Limit, size_t Allowed) {
  // Set before the limit, so a thread that sees the new limit also finds its allowance.
  gCapAllowed = Allowed;
  gCapLimit = Limit;
}

TAllocationCap::~TAllocationCap() { gCapLimit = 0; }

size_t TAllocationCap::Refused() { return gCapRefused.load(); }

// Every global allocation function is replaced, so that no block made by one
// family is freed by another.
void* operator new(size_t n) { return CappedAllocate(n); }
void* operator new[](size_t n) { return CappedAllocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return CappedAllocateOrNull(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return CappedAllocateOrNull(n); }
void* operator new(size_t n, std::align_val_t a) { return CappedAllocate(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a) { return CappedAllocate(n, size_t(a)); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return CappedAllocateOrNull(n, size_t(a));
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return CappedAllocateOrNull(n, size_t(a));
}
// free takes blocks from both malloc and aligned_alloc, so the forms below can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
