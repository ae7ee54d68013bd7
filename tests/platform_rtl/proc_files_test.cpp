// What /proc tells of a process: its status values and its start time, read
// the same for this process and another, and nothing for one that has ended;
// the names it gives to the program's file and to an open descriptor.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/ProcFiles.h"

namespace {

TEST(ProcFiles, StatusValuesOfThisProcessAndAnother) {
  const TProcStatus self(0);
  ASSERT_TRUE(self.Read());
  EXPECT_EQ(self.Number("Uid", 1), static_cast<long long>(::geteuid()));
  EXPECT_EQ(self.Number("Pid"), static_cast<long long>(::getpid()));
  EXPECT_EQ(self.Number("Uid", 4), -1) << "the value holds four numbers";
  EXPECT_EQ(self.Value("Pid"), std::to_string(::getpid())) << "blanks trimmed";
  EXPECT_EQ(self.Value("Pi"), "") << "a key is matched whole";
  EXPECT_EQ(self.Number("NoSuchKey"), -1);
  EXPECT_GE(self.Number("CapEff", 0, 16), 0);
  EXPECT_EQ(TProcStatus(::getpid()).Number("Pid"), static_cast<long long>(::getpid()));
}

// A program whose name holds blanks and parentheses, as the stat line shows
// it: the fields after it are still counted right.
TEST(ProcFiles, StartTimeIsReadPastANameWithParentheses) {
  const std::string name = ::testing::TempDir() + "a) 1 2 (b";
  std::filesystem::copy_file("/bin/sleep", name, std::filesystem::copy_options::overwrite_existing);
  const unsigned long long before = ProcStartTime(0);
  ASSERT_GT(before, 0u);
  EXPECT_EQ(ProcStartTime(::getpid()), before);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(name.c_str(), name.c_str(), "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The stat line names the program once it runs.
  std::string stat;
  for (int i = 0; i < 200 && stat.find("(a) 1 2 (b)") == std::string::npos; ++i) {
    ::usleep(10000);
    std::ifstream in("/proc/" + std::to_string(child) + "/stat");
    std::getline(in, stat);
  }
  const unsigned long long started = ProcStartTime(child);
  std::ifstream uptime("/proc/uptime");
  double seconds = 0;
  uptime >> seconds;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_NE(stat.find("(a) 1 2 (b)"), std::string::npos) << stat;
  EXPECT_GE(started, before);
  EXPECT_LE(started, static_cast<unsigned long long>((seconds + 1) * ::sysconf(_SC_CLK_TCK)));

  EXPECT_EQ(ProcStartTime(child), 0u) << "an ended process has no start";
  EXPECT_FALSE(TProcStatus(child).Read());
  EXPECT_EQ(TProcStatus(child).Number("Uid"), -1);
  std::filesystem::remove(name);
}

TEST(ProcFiles, SystemThreadsCountThisProcess) { EXPECT_GE(ProcSystemThreads(), 1); }

// The program's file is the one this process runs (the file the system maps
// as its code); a descriptor's name opens the file the descriptor holds,
// and a folder's reaches its entries.
TEST(ProcFiles, NamesOfTheProgramAndOfADescriptorReachTheirFiles) {
  struct stat program {
  }, running{};
  ASSERT_EQ(::stat(ProgramFilePath().c_str(), &program), 0) << ProgramFilePath();
  std::ifstream maps("/proc/self/maps");
  std::string line, mapped;
  while (mapped.empty() && std::getline(maps, line))
    if (line.find(" r-xp ") != std::string::npos && line.find('/') != std::string::npos)
      mapped = line.substr(line.find('/'));
  ASSERT_EQ(::stat(mapped.c_str(), &running), 0) << mapped;
  EXPECT_EQ(program.st_ino, running.st_ino);
  EXPECT_EQ(program.st_dev, running.st_dev);

  const std::filesystem::path folder = ::testing::TempDir() + "held";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "entry") << "words";
  const TFd held(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(held.Valid());
  std::filesystem::rename(folder, folder.string() + "-moved");
  std::string read;
  std::ifstream(DescriptorPath(held.Get()) + "/entry") >> read;
  EXPECT_EQ(read, "words") << "reached through " << DescriptorPath(held.Get());
  std::filesystem::remove_all(folder.string() + "-moved");
}

}  // namespace
