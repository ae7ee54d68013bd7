#pragma once
// The address space that threads reserve, kept small.
//
// What a thread reserves counts against a limit on the address space
// (ulimit -v) whether it is used or not, and GLib ends the process when it
// cannot make one of its threads (pango's font matcher, GIO's workers). Two
// reservations grow with every thread:
// - glibc gives each thread that allocates a heap arena of its own: 64 MB of
//   address space each, 128 MB while it is being aligned. The program's
//   threads allocate little beside the GUI thread, so all share one heap.
// - each thread's stack takes the stack limit (8 MB by default). The threads
//   made after this call, the program's and the libraries' (GLib's workers,
//   Pango's font sorting, libcurl's name lookups), take 512 KB: none of them
//   recurses deeply or keeps large arrays on its stack, and the less each
//   takes, the nearer the limit a thread a library starts unasked still fits.
// - GLib ends the process when a thread it needs cannot be made, and Pango
//   starts one for each new font. Sixteen threads started and ended here
//   leave their stacks with the C library, which hands them to the next
//   threads of that size: beside the threads that live as long as the
//   program, some ten at once start even where the limit leaves no room for
//   a stack (8 MB of the address space kept for it).
// Called first thing in main, before any other thread exists.
void KeepThreadReservesSmall();
