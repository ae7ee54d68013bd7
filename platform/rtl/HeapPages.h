#pragma once
// The program's heap in large pages.
//
// Starting, the program builds some ten thousand objects (the main window's
// controls, their styles and brushes) and GTK reads its theme: about 15 MB
// of heap that the kernel hands out a 4 KB page at a time, each on a page
// fault, which costs more than the work on the memory itself. The heap is
// therefore grown ahead in one step and the kernel asked to back it with
// 2 MB pages where it can (transparent huge pages, which systems enable "on
// request"), and the heap keeps that room instead of giving it back as it
// shrinks. Where the kernel has no large pages the request changes nothing.
void UseLargeHeapPages();

// Has the first of that room made ready on a thread of its own: the kernel
// clears its large pages there and not on the first write of the program's
// start (about 0.4 ms for each). Called once GTK has started: GTK may fork,
// and pages made before a fork fault again when written after it. Does
// nothing unless UseLargeHeapPages grew the heap; the pages' contents are
// left as they are.
void PrepareHeapPages();
