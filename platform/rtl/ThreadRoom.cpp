#include "platform/rtl/ThreadRoom.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The capabilities that lift the limit (CAP_SYS_ADMIN, CAP_SYS_RESOURCE).
constexpr unsigned long long kLimitFreeCaps = (1ULL << 21) | (1ULL << 24);

// The value after Key ("Uid:", "Threads:", "CapEff:") in a /proc status file.
std::string StatusValue(const std::string& path, const std::string& key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
  return {};
}

bool LimitLifted() {
  if (::getuid() == 0) return true;
  const std::string caps = StatusValue("/proc/self/status", "CapEff:");
  return (std::strtoull(caps.c_str(), nullptr, 16) & kLimitFreeCaps) != 0;
}

// The threads of the processes whose real user is User.
long ThreadsOfUser(uid_t user) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  long threads = 0;
  while (const dirent* entry = ::readdir(proc)) {
    if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
    const std::string status = std::string("/proc/") + entry->d_name + "/status";
    std::ifstream in(status);
    std::string line;
    bool ofUser = false;
    while (std::getline(in, line)) {
      if (line.compare(0, 4, "Uid:") == 0)
        ofUser = std::strtoul(line.c_str() + 4, nullptr, 10) == user;
      if (line.compare(0, 8, "Threads:") == 0) {
        if (ofUser) threads += std::strtol(line.c_str() + 8, nullptr, 10);
        break;
      }
    }
  }
  ::closedir(proc);
  return threads;
}

// Every thread of the system, as /proc/loadavg counts them ("... 2/431 ...");
// -1 where it does not tell.
long SystemThreads() {
  std::ifstream in("/proc/loadavg");
  std::string field;
  for (int i = 0; i < 4; ++i) in >> field;  // the fourth field
  const size_t slash = field.find('/');
  return slash == std::string::npos ? -1 : std::strtol(field.c_str() + slash + 1, nullptr, 10);
}

}  // namespace

TThreadRoom ThreadRoom() {
  TThreadRoom room;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || LimitLifted())
    return room;
  room.Limited = true;
  room.Limit =
      limit.rlim_cur > static_cast<rlim_t>(LONG_MAX) ? LONG_MAX : static_cast<long>(limit.rlim_cur);
  room.Used = ThreadsOfUser(::getuid());
  return room;
}

bool ThreadRoomFor(long Need) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  const long all = SystemThreads();
  if (all >= 0 && static_cast<rlim_t>(all + Need) <= limit.rlim_cur) return true;
  return ThreadRoom().Free() >= Need;
}
