// What clang takes precompiled before each program source it reads alone
// (tests/checks/CMakeLists.txt): the desktop libraries' main headers, which
// half the sources read and whose reading is most of what a source costs.
// The C++ standard library is not among them: each source reads the standard
// headers it includes, so one that forgets <algorithm> or <cmath> fails the
// check as it fails a plain build. A source that uses a desktop library
// without including its header is not told; one of a target that has not the
// library's folders is, as its build tells it.
#include <cairo.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
