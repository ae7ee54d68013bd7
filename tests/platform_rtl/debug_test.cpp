#include "platform/rtl/Debug.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/rtl/ErrorOutput.h"
#include "tests/support/ProgramRuns.h"

TEST(DebugOutput, EachTextIsOneLineOnStandardError) {
  testing::internal::CaptureStderr();
  OutputDebugString("upgrade: Return Fail.");
  OutputDebugString(u"\u7535\u8C03\n");
  FlushErrorLines(5000);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "upgrade: Return Fail.\n\xE7\x94\xB5\xE8\xB0\x83\n");
}

namespace {

// Standard error on a pipe of the test's while it lives.
class TErrorPipe {
 public:
  TErrorPipe() {
    FlushErrorLines(5000);
    FSaved = ::dup(STDERR_FILENO);
    if (::pipe2(FEnds, O_CLOEXEC) != 0) return;
    ::dup2(FEnds[1], STDERR_FILENO);
  }
  ~TErrorPipe() {
    ::dup2(FSaved, STDERR_FILENO);
    ::close(FSaved);
    for (const int end : FEnds) ::close(end);
  }
  // Everything in the pipe now.
  std::string Drain() const {
    std::string got;
    char bytes[4096];
    const int flags = ::fcntl(FEnds[0], F_GETFL);
    ::fcntl(FEnds[0], F_SETFL, flags | O_NONBLOCK);
    for (ssize_t n; (n = ::read(FEnds[0], bytes, sizeof(bytes))) > 0;) got.append(bytes, n);
    ::fcntl(FEnds[0], F_SETFL, flags);
    return got;
  }

 private:
  int FSaved = -1;
  int FEnds[2] = {-1, -1};
};

}  // namespace

// Nobody reads the pipe: a megabyte of lines is taken at once, the first
// ones wait whole and in order, the rest are counted; once the pipe is read,
// the count follows them and later lines go out again. What was kept is read
// before the first wait for the writer, which leaves out what is not written
// by its end: on a busy machine the writer may have written little by then.
TEST(DebugOutput, AFullStandardErrorNeverMakesTheCallerWait) {
  TErrorPipe pipe;
  const std::string line(99, 'a');  // 100 bytes with the line break
  const size_t pipeWorth = 64000;    // a little less than a pipe's 64 KiB
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < 10000; ++k) WriteErrorLine(std::to_string(k % 10) + line);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  std::string got;
  for (const auto end = start + std::chrono::seconds(30);
       got.size() <= pipeWorth && std::chrono::steady_clock::now() < end;) {
    got += pipe.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (int k = 0; k < 100 && got.find("left out") == std::string::npos; ++k) {
    got += pipe.Drain();
    FlushErrorLines(50);
  }
  WriteErrorLine("after");
  FlushErrorLines(5000);
  got += pipe.Drain();
  ASSERT_GT(got.size(), pipeWorth);
  for (size_t at = 0, k = 0; at < got.size() && got[at] != '('; at += 101, ++k)
    ASSERT_EQ(got.substr(at, 101), std::to_string(k % 10) + line + "\n") << "line " << k;
  const size_t note = got.find(" lines left out: standard error took no more)\n");
  ASSERT_NE(note, std::string::npos);
  const size_t open = got.rfind('(', note);
  const int kept = static_cast<int>(open / 101);
  EXPECT_EQ(std::stoi(got.substr(open + 1, note - open - 1)), 10000 - kept);
  EXPECT_EQ(got.substr(got.size() - 6), "after\n");
}

// A child forked while the writer thread runs has no such thread: its lines
// go out all the same, and it never waits on a lock the writer held at the
// fork. Each child writes a line and ends; a child that hung is killed.
TEST(DebugOutput, AForkedChildWritesItsLinesAndEnds) {
  TErrorPipe pipe;
  WriteErrorLine("parent");
  FlushErrorLines(5000);
  std::string got = pipe.Drain();
  for (int k = 0; k < 50; ++k) {
    WriteErrorLine("busy " + std::to_string(k));  // the writer is at work while the fork runs
    const pid_t child = ::fork();
    if (child == 0) {
      WriteErrorLine("child " + std::to_string(k));
      FlushErrorLines(2000);
      ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    const auto start = std::chrono::steady_clock::now();
    while (::waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "child " << k << " hung";
      }
      ::usleep(1000);
    }
    FlushErrorLines(5000);
    got += pipe.Drain();
    EXPECT_NE(got.find("child " + std::to_string(k) + "\n"), std::string::npos)
        << "child " << k << " lost its line";
  }
}

namespace {

constexpr int kFloodLines = 5000;

std::string FloodLine(int k) {
  std::string line = "flood " + std::to_string(k) + " ";
  return line + std::string(99 - line.size(), 'f');  // 100 bytes with the line break
}

}  // namespace

// A flood of lines, then the process ends while its reader reads slowly: the
// lines that went out are whole and in order, and the count of the lines left
// out follows them before the end, so that every line is either there or
// counted. The flood runs in a process of its own (this program started
// again), whose standard error is a pipe this test reads a piece at a time.
TEST(DebugOutput, TheCountOfLinesLeftOutReachesASlowReaderBeforeTheEnd) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  TRunOptions options;
  options.OutputFd = ends[1];
  options.Environment = {"GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"};  // not this shard's
  TProcessRun child({std::filesystem::read_symlink("/proc/self/exe").string(),
                     "--gtest_also_run_disabled_tests",
                     "--gtest_filter=ErrorFloodChild.DISABLED_FloodsAndEnds"},
                    options, "flood");
  ::close(ends[1]);
  std::string got;
  char bytes[4096];
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (ssize_t n; (n = ::read(ends[0], bytes, sizeof bytes)) > 0;) {
    got.append(bytes, static_cast<size_t>(n));
    if (std::chrono::steady_clock::now() > limit) break;
    ::usleep(25000);  // a reader of some 160 KB a second, slower than the flood
  }
  ::close(ends[0]);
  EXPECT_EQ(child.End(), 0);
  const size_t first = got.find(FloodLine(0));
  ASSERT_NE(first, std::string::npos) << got.substr(0, 300);
  int seen = 0;
  size_t at = first;
  for (; got.compare(at, 6, "flood ") == 0; at += 100, ++seen)
    ASSERT_EQ(got.substr(at, 100), FloodLine(seen) + "\n") << "line " << seen;
  const std::string tail = got.substr(at);
  const std::string words = " lines left out: standard error took no more)\n";
  ASSERT_TRUE(tail.starts_with("(") && tail.ends_with(words)) << "after line " << seen << ": "
                                                              << tail.substr(0, 200);
  EXPECT_EQ(std::stoi(tail.substr(1)), kFloodLines - seen);
}

// The flood of the test above, in the process it starts: the lines go out
// much faster than its reader takes them, and the end waits a second.
TEST(ErrorFloodChild, DISABLED_FloodsAndEnds) {
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);  // the test framework's words stay out of the pipe
  for (int k = 0; k < kFloodLines; ++k) WriteErrorLine(FloodLine(k));
  FlushErrorLines(1000);
  ::_exit(0);
}
