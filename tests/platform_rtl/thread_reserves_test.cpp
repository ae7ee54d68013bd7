#include <glib.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

namespace {

// The address space this process has mapped, from /proc, in bytes.
long long MappedBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmSize:")) return std::stoll(line.substr(7)) * 1024;
  return -1;
}

gpointer Idle(gpointer) { return nullptr; }

// Whether GLib can start Count threads at once under a limit of the address
// space that leaves less room than one thread's stack.
bool GlibThreadsStartWithoutRoom(int Count) {
  const rlimit cap{rlim_t(MappedBytes() + (448 << 10)), RLIM_INFINITY};
  if (::setrlimit(RLIMIT_AS, &cap) != 0) return false;
  std::vector<GThread*> threads;
  bool all = true;
  for (int i = 0; i < Count && all; ++i) {
    GThread* thread = g_thread_try_new("sort", Idle, nullptr, nullptr);
    all = thread != nullptr;
    if (thread) threads.push_back(thread);
  }
  for (GThread* thread : threads) g_thread_join(thread);
  return all;
}

}  // namespace

// A library's thread (Pango sorts each new font on one, and GLib ends the
// process when it cannot be made) starts where the limit of the address space
// leaves no room for its stack: the stacks kept at the call serve several at
// once. Without the call, not one starts there. Run in children: the limit and
// the kept stacks hold for the whole process.
TEST(ThreadReserves, LibraryThreadsStartWhereNoRoomIsLeftForAStack) {
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);
      if (kept) KeepThreadReservesSmall();
      _exit(GlibThreadsStartWithoutRoom(kept ? 4 : 1) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kept ? 0 : 1);
  }
}
