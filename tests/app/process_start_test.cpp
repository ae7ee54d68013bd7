// The processes the tests start (the program, X servers, window managers)
// hold none of the test's descriptors: a pipe of the test ends when the test
// closes its writer, while the process still runs.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include "tests/support/ProgramRuns.h"

TEST(ProcessStart, AStartedProcessHoldsNoDescriptorOfTheTest) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // without close-on-exec: a child would keep it
  TProcessRun sleeper({"/bin/sleep", "60"}, {}, "sleeper");
  ::close(ends[1]);
  pollfd look{ends[0], POLLIN, 0};
  // The end comes as soon as the child has closed what it inherited.
  const int ready = poll(&look, 1, 20000);
  char byte = 0;
  const bool ended = ready == 1 && ::read(ends[0], &byte, 1) == 0;
  ::close(ends[0]);
  EXPECT_TRUE(ended) << "the started process holds the test's pipe";
  EXPECT_TRUE(sleeper.Running());
}
