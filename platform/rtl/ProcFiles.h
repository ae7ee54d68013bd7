#pragma once
// What /proc tells of a process, read through one reader of its text files,
// and the names /proc gives to a process's files. Pid 0 names this process
// (/proc/self). A file that cannot be read (the process has ended, lives in
// another pid namespace, or /proc hides it) reads as empty: every value is
// then absent.

#include <sys/types.h>

#include <string>
#include <string_view>

// The path of the file Name of process Pid ("/proc/self/exe" for 0 and
// "exe"; -1 names /proc itself: "/proc/loadavg").
std::string ProcPath(pid_t Pid, const char* Name);
// The name that reaches what this process's descriptor Fd holds
// ("/proc/self/fd/N"): opened, it opens that file again; for a folder, the
// names below it are the folder's entries, wherever it has been moved.
std::string DescriptorPath(int Fd);
// The file this program was started from, as the system holds it (the link
// /proc/self/exe); empty when it cannot be read.
std::string ProgramFilePath();

// A process's status file ("Key:\tvalue" lines).
class TProcStatus {
 public:
  explicit TProcStatus(pid_t Pid);
  bool Read() const { return !FText.empty(); }
  // The value after "Key:", blanks trimmed; empty when absent.
  std::string Value(std::string_view Key) const;
  // The Index-th number of the value, read in Base ("Uid:" holds the real,
  // effective, saved and file-system user); -1 when absent.
  long long Number(std::string_view Key, int Index = 0, int Base = 10) const;

 private:
  std::string FText;
};

// The moment process Pid started, in clock ticks since boot (field 22 of its
// stat line); 0 when unreadable.
unsigned long long ProcStartTime(pid_t Pid);

// Every thread of the system, as /proc/loadavg counts them ("... 2/431 ...");
// -1 where it does not tell.
long ProcSystemThreads();
