// The later start's wait for the running copy's answer counts only the
// running copy's silence: an answer that came while the later start itself
// stood still is taken, even when its time is up by then.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "app/ProgramCopySocket.h"

namespace {

TEST(CopySocketWait, AnAnswerThatCameWhileTheAskerStoodStillIsTaken) {
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "silent");
    int ends[2] = {-1, -1};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const std::string line = std::string(CopyAnswerRaised) + "\n";
    if (answered) {
      ASSERT_EQ(write(ends[1], line.data(), line.size()), ssize_t(line.size()));
    }
    std::string answer;
    // The time was used up while the asker was elsewhere.
    const TCopyRead read = AskCopy(ends[0], CopyRequestRaise, answer, [] { return 0u; });
    EXPECT_EQ(read, answered ? TCopyRead::Line : TCopyRead::TimedOut);
    EXPECT_EQ(answer, answered ? CopyAnswerRaised : "");
    close(ends[0]);
    close(ends[1]);
  }
}

}  // namespace
