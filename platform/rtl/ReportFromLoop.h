#pragma once
// Failures met where no message box may open: in a callback of a C library
// (Guarded.h), in a handler run while something is freed (Freeing.h), on a
// worker thread. Each is kept and reported once, from the message loop after
// the callback or the free has returned, by the report the application
// installs (platform/vcl/Forms.h); where none is installed (no message loop
// yet, or no more) its text goes to the debug output and it is dropped.

#include <exception>
#include <functional>

// Keeps Fault for the installed report. Never raises; any thread may call it.
void ReportFromLoop(std::exception_ptr Fault) noexcept;
// Runs Call where no exception may pass (in a destructor, in a callback, or
// in a step that must run to its end); what Call raises goes to
// ReportFromLoop.
void RunReportingFromLoop(const std::function<void()>& Call) noexcept;
// The report that takes the kept failures; nil removes it.
void SetLoopReport(std::function<void(std::exception_ptr)> Report);
