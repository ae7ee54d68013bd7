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
