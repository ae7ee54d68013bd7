#pragma once
// The C++ heap as under an address-space cap (prlimit --as): while a
// TAllocationCap lives, an allocation of Limit bytes or more fails with
// std::bad_alloc, as large blocks are mapped on their own and find no room
// left, while smaller ones still come from the heap. The address sanitizer
// of the test build ends the process where an allocation fails instead of
// raising, so the test program replaces the global allocation functions
// (allocation_cap.cpp) with ones that take this cap into account; without a
// cap they allocate as the library's do.

#include <cstddef>

class TAllocationCap {
 public:
  // Allowed: how many blocks of Limit bytes or more still come before the
  // first is refused (the cap met at a later point of the work).
  explicit TAllocationCap(size_t Limit, size_t Allowed = 0);
  ~TAllocationCap();
  TAllocationCap(const TAllocationCap&) = delete;
  TAllocationCap& operator=(const TAllocationCap&) = delete;
  // How many allocations the cap refused so far.
  static size_t Refused();
};
