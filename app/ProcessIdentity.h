#pragma once
// What the system shows of another process: its user and its program file
// (/proc). It shows nothing of a process in another process namespace, of
// one hidden by /proc's mount options, or (but to root) the program file of
// another user's process: then the answer says it is not known.

#include <sys/types.h>

enum class TProcessProgram {
  This,     // the same program file as this process
  Other,    // another program file
  Unknown,  // the system does not tell
};

// The effective user of process Pid; -1 when the system does not tell.
long ProcessUser(pid_t Pid);
// The program that process Pid runs, compared with this process's.
TProcessProgram ProcessProgram(pid_t Pid);
// Whether process Pid may run the same program file as this process: false
// only when the system shows another.
bool ProcessRunsThisProgram(pid_t Pid);
