// The X connection lost: Xlib calls its input/output error handler, whose
// return ends the process. GTK's own handler ends it at once (status 1),
// which would lose what a session's end saves; the application object's
// handler takes its place (TApplication::EndForLostDisplay).
//
// Xlib's macros (None, Status...) clash with the program's names: this file
// stays out of the unity batches.

// Forms.h first: Xlib's macros would reach its names (KeyPress ...).
#include "platform/vcl/Forms.h"
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace {

int OnXConnectionLost(Display*) { Application->EndForLostDisplay(); }

}  // namespace

// Set once GTK has opened the display, after GTK's own handler.
void WatchDisplayConnection() { XSetIOErrorHandler(OnXConnectionLost); }
