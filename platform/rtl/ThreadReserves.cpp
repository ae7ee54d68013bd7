#include "platform/rtl/ThreadReserves.h"

#include <malloc.h>
#include <pthread.h>

#include <cstddef>
#include <latch>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kHeapArenas = 1;
constexpr size_t kThreadStack = size_t(512) << 10;
// How many stacks are kept: the threads that live as long as the program
// (GLib's and GDBus' workers, standard error's writer, the link timer) take
// some six of them, and the rest serve the threads that come and go (Pango
// sorts each new font on a thread that ends once it is sorted).
constexpr int kKeptStacks = 16;

// Starts kKeptStacks threads that wait for each other, then ends them: the C
// library keeps the stacks of ended threads (up to 40 MB) and gives them to
// the next threads of their size, which then need no room of their own.
void KeepStacksForLibraryThreads() {
  std::latch started(kKeptStacks);
  std::vector<std::thread> threads;
  for (int i = 0; i < kKeptStacks; ++i) {
    try {
      threads.emplace_back([&started] { started.arrive_and_wait(); });
    } catch (const std::system_error&) {
      // No room for another thread (the user's limit of processes): the
      // ones made keep their stacks.
      started.count_down(kKeptStacks - i);
      break;
    }
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

void KeepThreadReservesSmall() {
  mallopt(M_ARENA_MAX, kHeapArenas);
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) != 0) return;
  if (pthread_attr_setstacksize(&attr, kThreadStack) == 0) pthread_setattr_default_np(&attr);
  pthread_attr_destroy(&attr);
  KeepStacksForLibraryThreads();
}
