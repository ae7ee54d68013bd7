/*
 * Compares the soft RLIMIT_NPROC with the threads that already count against it. ThreadRoomFor
 * first tries the system-wide count, which is at least the user's own, and turns to ThreadRoom's
 * walk over /proc when that count leaves too little room. Nothing is cached, so each call reads
 * the limit anew.
 */
#include "platform/rtl/ThreadRoom.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/ProcFiles.h"

namespace {

// The capabilities that lift the limit (CAP_SYS_ADMIN, CAP_SYS_RESOURCE).
constexpr unsigned long long kLimitFreeCaps = (1ULL << 21) | (1ULL << 24);

bool LimitLifted() {
  if (::getuid() == 0) return true;
  // A reading of zero or below counts as no capability, so the limit is taken to hold.
  const long long caps = TProcStatus(0).Number("CapEff", 0, 16);
  return caps > 0 && (static_cast<unsigned long long>(caps) & kLimitFreeCaps) != 0;
}

// The threads of the processes whose real user is User.
long ThreadsOfUser(uid_t user) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  long threads = 0;
  while (const dirent* entry = ::readdir(proc)) {
    if (!IsAsciiDigit(entry->d_name[0])) continue;
    const TProcStatus status(static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10)));
    if (status.Number("Uid") != static_cast<long long>(user)) continue;
    threads += std::max(0LL, status.Number("Threads"));
  }
  ::closedir(proc);
  return threads;
}

}  // namespace

TThreadRoom ThreadRoom() {
  TThreadRoom room;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || LimitLifted())
    return room;
  room.Limited = true;
  // Capped, since an unsigned rlim_t beyond LONG_MAX would not fit Limit.
  room.Limit =
      limit.rlim_cur > static_cast<rlim_t>(LONG_MAX) ? LONG_MAX : static_cast<long>(limit.rlim_cur);
  room.Used = ThreadsOfUser(::getuid());
  return room;
}

bool ThreadRoomFor(long Need) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  const long all = ProcSystemThreads();
  // With a limit of 1000, 400 threads in all and a Need of 8, 408 fits and no process is read.
  if (all >= 0 && static_cast<rlim_t>(all + Need) <= limit.rlim_cur) return true;
  return ThreadRoom().Free() >= Need;
}
