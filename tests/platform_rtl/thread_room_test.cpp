// The room for threads under the limit of the user's processes: every thread
// of every process of the user counts, as the system counts them; root and
// a process without a limit have room without end.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "platform/rtl/ThreadRoom.h"
#include "tests/support/ProgramRuns.h"

namespace {

// What a child as another user under a limit of 40 finds, before and after
// it starts three threads and a process of the user's own: the answer is
// the child's exit status (0: as expected).
int RoomAsOtherUser(uid_t user) {
  const rlimit forty{40, 40};
  if (::setrlimit(RLIMIT_NPROC, &forty) != 0 || ::setresgid(user, user, user) != 0 ||
      ::setresuid(user, user, user) != 0)
    return 10;
  const TThreadRoom alone = ThreadRoom();
  if (!alone.Limited || alone.Limit != 40) return 11;
  if (alone.Used != 1 || alone.Free() != 39) return 12;
  int hold[2];
  if (::pipe(hold) != 0) return 13;
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i)
    threads.emplace_back([&hold] {
      char byte;
      (void)!::read(hold[0], &byte, 1);
    });
  const pid_t sleeper = ::fork();
  if (sleeper == 0) {
    ::close(hold[1]);
    char byte;
    (void)!::read(hold[0], &byte, 1);
    _exit(0);
  }
  const TThreadRoom busy = ThreadRoom();
  ::close(hold[1]);
  for (std::thread& thread : threads) thread.join();
  ::waitpid(sleeper, nullptr, 0);
  return busy.Used == 5 && busy.Free() == 35 ? 0 : 14;
}

TEST(ThreadRoom, EveryThreadOfTheUsersProcessesCounts) {
  const uid_t user = UnusedUserId() + 500;  // a user no other test runs as
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(20);
    _exit(RoomAsOtherUser(user));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user; 11: no limit; 12: alone; 14: with threads";
}

TEST(ThreadRoom, RootHasRoomWithoutEnd) {
  ASSERT_EQ(::getuid(), 0u) << "the tests run as root";
  const TThreadRoom room = ThreadRoom();
  EXPECT_FALSE(room.Limited);
  EXPECT_GT(room.Free(), 1000000L);
}

}  // namespace
