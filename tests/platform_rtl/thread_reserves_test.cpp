#include <glib.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <thread>

#include "platform/rtl/ThreadReserves.h"

namespace {

// The stack the calling thread got, as the system reports it.
size_t OwnStackSize() {
  pthread_attr_t attr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}

gpointer GlibThreadStack(gpointer) { return reinterpret_cast<gpointer>(OwnStackSize()); }

}  // namespace

// After the call, the program's threads and GLib's (which makes its own with
// the system's default) reserve 512 KB stacks, not the stack limit's 8 MB. Run
// in a child: the setting holds for the whole process.
TEST(ThreadReserves, ThreadsOfTheProgramAndOfGlibTakeSmallStacks) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(10);
    KeepThreadReservesSmall();
    size_t own = 0;
    std::thread([&own] { own = OwnStackSize(); }).join();
    GThread* glib = g_thread_new("stack", GlibThreadStack, nullptr);
    const size_t glibStack = reinterpret_cast<size_t>(g_thread_join(glib));
    constexpr size_t kMost = size_t(512) << 10;
    _exit(own == 0 || own > kMost ? 1 : glibStack == 0 || glibStack > kMost ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: the program's thread, 2: GLib's thread kept a large stack";
}
