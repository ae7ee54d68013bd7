/*
 * Reads /proc afresh on each call to tell a process's effective user and whether its program file
 * is ours; a failed read gives -1 or Unknown, and the yes-or-no check counts Unknown as yes.
 */
#include "app/ProcessIdentity.h"

#include <sys/stat.h>

#include <string>

#include "platform/rtl/ProcFiles.h"

long ProcessUser(pid_t Pid) {
  if (Pid <= 0) return -1;
  const long long effective = TProcStatus(Pid).Number("Uid", 1);
  return effective < 0 ? -1 : static_cast<long>(effective);
}

TProcessProgram ProcessProgram(pid_t Pid) {
  if (Pid <= 0) return TProcessProgram::Unknown;
  struct stat mine {
  }, theirs{};
  if (::stat(ProcPath(0, "exe").c_str(), &mine) != 0 ||
      ::stat(ProcPath(Pid, "exe").c_str(), &theirs) != 0)
    return TProcessProgram::Unknown;
  // An inode number is unique only within one file system, so the device must match too.
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino ? TProcessProgram::This
                                                                      : TProcessProgram::Other;
}

bool ProcessRunsThisProgram(pid_t Pid) { return ProcessProgram(Pid) != TProcessProgram::Other; }
