#pragma once
// Handlers that run while something is freed.
//
// Freeing a window, a scene or a control runs handlers: a box that loses the
// focus as it goes commits its text (its change handler), a framework edit
// checks its value on exit, a worker stopped by the free hands over its last
// call. Any of them may raise. An exception that leaves a destructor ends the
// process, and a message box opened in the middle of a free would run the
// window messages over half-freed objects. So a failure met during a free is
// kept and reported once, after the free, by the application object from its
// message loop as any handler's failure is (platform/vcl/Forms.h); where no
// report is installed (no message loop yet, or no more) its text goes to the
// debug output and the failure is dropped.

#include <exception>
#include <functional>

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

// Hands a failure to the report installed by SetAfterFreeReport, or writes its
// text to the debug output when none is installed. Never raises. A callback
// of a C library reports what it raises here too (Guarded.h).
void ReportAfterFree(std::exception_ptr Fault) noexcept;
// Runs Call where no exception may pass (in a destructor, or in a step that
// must run to its end); what Call raises goes to ReportAfterFree.
void RunReportingAfterFree(const std::function<void()>& Call) noexcept;
// The report of failures met during a free; nil removes it.
void SetAfterFreeReport(std::function<void(std::exception_ptr)> Report);
