#pragma once
// Room left in this process's address space under its limit (RLIMIT_AS,
// `ulimit -v`). The system refuses any mapping that would pass the limit:
// a thread's stack, a font file FreeType maps, a block of the heap. GLib ends
// the process when a thread it needs cannot be made (Pango's font sorting
// starts one for each new font), and a font refused leaves its texts as empty
// boxes. Neither can be caught, so the program looks at the room before the
// steps that take much of it and tells a room too small instead.

struct TAddressRoom {
  bool Limited = false;  // false: no limit holds this process
  long long Limit = 0;   // the limit in force (the soft one), in bytes
  long long Used = 0;    // the address space mapped now (VmSize), in bytes
  long long Free() const { return Limited ? Limit - Used : (1LL << 62); }
};

// The room as it is now.
TAddressRoom AddressRoom();
