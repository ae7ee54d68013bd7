// The locks the test processes on one display share: a signal that comes
// while another process holds the lock does not end the wait.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/DisplayLocks.h"

namespace {

void Interrupted(int) {}

TEST(DisplayLocks, ASignalDuringTheWaitWaitsOn) {
  const std::string name = "signal-wait-" + std::to_string(getpid());
  const std::string file = "/tmp/esctool-tests-" + name + ".lock";
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Another test process: holds the lock for a while, then ends.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    if (write(held[1], "h", 1) != 1) _exit(1);
    usleep(1'000'000);
    _exit(0);
  }
  close(held[1]);
  char mark = 0;
  ASSERT_EQ(read(held[0], &mark, 1), 1) << "the other process did not take the lock";
  close(held[0]);
  const auto heldFrom = std::chrono::steady_clock::now();
  // A handler without SA_RESTART, as a test's timer or a debugger's stop has.
  struct sigaction action {
  }, before{};
  action.sa_handler = Interrupted;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &action, &before), 0);
  itimerval soon{};
  soon.it_value.tv_usec = 100'000;
  setitimer(ITIMER_REAL, &soon, nullptr);
  std::string failure;
  try {
    TDisplayLock lock(name);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The other process holds the lock a second from its mark on: a lock taken
  // sooner was taken while it held it (its exit, which gives the lock back,
  // may not yet be seen by waitpid when the lock comes).
  const auto waited = std::chrono::steady_clock::now() - heldFrom;
  sigaction(SIGALRM, &before, nullptr);
  int status = 0;
  waitpid(holder, &status, 0);
  unlink(file.c_str());
  EXPECT_EQ(failure, "") << "the signal ended the wait";
  EXPECT_GE(waited, std::chrono::milliseconds(600))
      << "the lock was taken while the other process held it";
}

}  // namespace
