// What the program's sources read before their own headers, which clang
// takes precompiled before each source it reads alone
// (tests/checks/CMakeLists.txt): the C++ standard library
// (standard_library.h) and the desktop libraries' main headers, which half
// the sources read. Reading these is most of the time a source takes. A
// source that forgets one of them is not told by the check; one of a target
// that has not the library's folders is, as its build tells it.
#include "tests/checks/standard_library.h"

#include <cairo.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
