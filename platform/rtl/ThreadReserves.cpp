#include "platform/rtl/ThreadReserves.h"

#include <malloc.h>
#include <pthread.h>

#include <cstddef>
#include <latch>
#include <vector>

namespace {

constexpr int kHeapArenas = 1;
constexpr size_t kThreadStack = size_t(512) << 10;
// How many stacks are kept: the threads that live as long as the program
// (GLib's and GDBus' workers, standard error's writer, the link timer) take
// some six of them, and the rest serve the threads that come and go (Pango
// sorts each new font on a thread that ends once it is sorted).
constexpr int kKeptStacks = 16;

// A kept stack's thread: it ends once every other has started.
void* WaitForTheOthers(void* started) {
  static_cast<std::latch*>(started)->arrive_and_wait();
  return nullptr;
}

// Starts kKeptStacks threads that wait for each other, then ends them: the C
// library keeps the stacks of ended threads (up to 40 MB) and gives them to
// the next threads of their size, which then need no room of their own. They
// are the C library's threads, with no state object of the standard library's
// to delete at their end.
void KeepStacksForLibraryThreads() {
  std::latch started(kKeptStacks);
  std::vector<pthread_t> threads;
  for (int i = 0; i < kKeptStacks; ++i) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, WaitForTheOthers, &started) != 0) {
      // No room for another thread (the user's limit of processes): the
      // ones made keep their stacks.
      started.count_down(kKeptStacks - i);
      break;
    }
    threads.push_back(thread);
  }
  for (pthread_t thread : threads) pthread_join(thread, nullptr);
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
