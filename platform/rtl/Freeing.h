#pragma once
// Handlers that run while something is freed.
//
// Freeing a window, a scene or a control runs handlers: a box that loses the
// focus as it goes commits its text (its change handler), a framework edit
// checks its value on exit, a worker stopped by the free hands over its last
// call. Any of them may raise. An exception that leaves a destructor ends the
// process, and a message box opened in the middle of a free would run the
// window messages over half-freed objects. So a failure met during a free is
// kept and reported once, after the free, from the message loop
// (ReportFromLoop.h), as a callback's failure is.

#include "platform/rtl/ReportFromLoop.h"

// Marks the free of a window, a scene or a node on the calling thread while
// it lives; frees nest.
class TFreeScope {
 public:
  TFreeScope();
  ~TFreeScope();
  TFreeScope(const TFreeScope&) = delete;
  TFreeScope& operator=(const TFreeScope&) = delete;
};

// Whether a free runs on the calling thread.
bool FreeInProgress();
