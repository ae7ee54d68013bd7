#include "platform/rtl/ThreadReserves.h"

#include <malloc.h>
#include <pthread.h>

#include <cstddef>

namespace {

constexpr int kHeapArenas = 1;
constexpr size_t kThreadStack = size_t(512) << 10;

}  // namespace

void KeepThreadReservesSmall() {
  mallopt(M_ARENA_MAX, kHeapArenas);
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) != 0) return;
  if (pthread_attr_setstacksize(&attr, kThreadStack) == 0) pthread_setattr_default_np(&attr);
  pthread_attr_destroy(&attr);
}
