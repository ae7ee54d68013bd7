#pragma once
// The heap's own figures over a piece of work: the bytes allocated before
// it, the most allocated at any moment during it and what it left allocated.
// Under the address sanitizer every allocation and release is seen through
// the sanitizer's hooks (installed once, counting only while a measure runs);
// without it there are no figures (Available is false).

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

extern "C" {
// The sanitizer's allocator interface (libasan exports it; the compiler ships
// no header of it), weak so that a build without the sanitizer links.
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                              void (*)(const volatile void*)) __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void*) __attribute__((weak));
}

namespace heapfigures {

inline std::atomic<bool> Counting{false};
inline std::atomic<long long> Live{0};
inline std::atomic<long long> Peak{0};

inline void OnAllocate(const volatile void*, size_t size) {
  if (!Counting.load(std::memory_order_relaxed)) return;
  const long long now = Live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
  long long peak = Peak.load();
  while (now > peak && !Peak.compare_exchange_weak(peak, now)) {
  }
}

inline void OnRelease(const volatile void* block) {
  if (!Counting.load(std::memory_order_relaxed)) return;
  Live.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(block)));
}

}  // namespace heapfigures

struct THeapFigures {
  bool Available = false;
  long long Peak = 0;  // the most the work had allocated at once, in bytes
  long long Held = 0;  // what it left allocated, in bytes
};

// Runs Work and gives the heap's figures of it, counted from what was
// allocated when it began. Memory the work releases that was allocated
// before it counts against it, so a figure may fall below zero.
inline THeapFigures MeasureHeap(const std::function<void()>& Work) {
  using namespace heapfigures;
  static std::once_flag installed;
  static bool available = false;
  std::call_once(installed, [] {
    available = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnRelease) != 0;
  });
  THeapFigures figures;
  if (!available) {
    Work();
    return figures;
  }
  Live = 0;
  Peak = 0;
  Counting = true;
  Work();
  Counting = false;
  figures.Available = true;
  figures.Peak = Peak;
  figures.Held = Live;
  return figures;
}
