#include "app/ProcessIdentity.h"

#include <sys/stat.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/rtl/FileReads.h"

namespace {

// A process's status file is a few kilobytes.
constexpr uintmax_t kStatusLimit = 64 * 1024;

std::string ProcFile(pid_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

}  // namespace

long ProcessUser(pid_t Pid) {
  if (Pid <= 0) return -1;
  std::string text;
  if (ReadFileLimited(ProcFile(Pid, "status"), kStatusLimit, text) != TFileReadFault::None)
    return -1;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    unsigned long real = 0, effective = 0;
    if (std::sscanf(line.c_str(), "Uid: %lu %lu", &real, &effective) == 2)
      return static_cast<long>(effective);
  }
  return -1;
}

TProcessProgram ProcessProgram(pid_t Pid) {
  if (Pid <= 0) return TProcessProgram::Unknown;
  struct stat mine {
  }, theirs{};
  if (::stat("/proc/self/exe", &mine) != 0 || ::stat(ProcFile(Pid, "exe").c_str(), &theirs) != 0)
    return TProcessProgram::Unknown;
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino ? TProcessProgram::This
                                                                      : TProcessProgram::Other;
}

bool ProcessRunsThisProgram(pid_t Pid) { return ProcessProgram(Pid) != TProcessProgram::Other; }
