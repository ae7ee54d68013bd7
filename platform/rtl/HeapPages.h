#pragma once
// The program's heap in large pages.
//
// Starting, the program builds some ten thousand objects (the main window's
// controls, their styles and brushes) and GTK reads its theme: about 15 MB
// of heap that the kernel hands out a 4 KB page at a time, each on a page
// fault. Called first thing in main, this takes 16 MB from the heap in one
// block (the mmap threshold raised for it, so that malloc grows the heap with
// sbrk), asks the kernel to back it with 2 MB pages where it can (madvise
// MADV_HUGEPAGE: transparent huge pages, which systems enable "on request")
// and frees it again; the trim threshold keeps that room in the heap, where
// the start's allocations then find it. Costs: the heap holds the 16 MB for
// the program's life, and each 2 MB page touched is resident whole. Where
// the kernel has no large pages the room is ordinary heap.
void UseLargeHeapPages();
