#pragma once
// Room for more threads under the limit of a user's processes (RLIMIT_NPROC,
// `ulimit -u`). The system counts every thread of every process of the real
// user against that limit, and GLib ends the whole process when it cannot
// start a thread it needs (Pango's font matching at the start, the workers
// of a file dialog). A thread refused there cannot be caught, so the program
// looks at the room before it starts what needs threads, and tells a room
// too small instead.

#include <climits>

struct TThreadRoom {
  bool Limited = false;  // false: no limit holds this process (none set, or root's)
  long Limit = 0;        // the limit in force (the soft one)
  long Used = 0;         // this user's threads now, as far as /proc shows them
  // How many more threads this user may start now.
  long Free() const { return Limited ? Limit - Used : LONG_MAX; }
};

// The room as it is now.
TThreadRoom ThreadRoom();
// Whether this user may start Need more threads now. Where every thread of
// the system (/proc/loadavg) leaves room enough under the limit, the user's
// own are not counted one by one.
bool ThreadRoomFor(long Need);
