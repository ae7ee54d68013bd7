#include "platform/rtl/ReportFromLoop.h"

#include <mutex>
#include <string>
#include <utility>

#include "platform/rtl/Debug.h"

namespace {

// Made on first use: the application object installs its report while the
// program's statics are made.
struct TLoopReport {
  std::mutex Lock;
  std::function<void(std::exception_ptr)> Report;
};

TLoopReport& LoopReport() {
  static TLoopReport report;
  return report;
}

std::string FaultText(std::exception_ptr Fault) {
  try {
    std::rethrow_exception(Fault);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void ReportFromLoop(std::exception_ptr Fault) noexcept {
  if (!Fault) return;
  std::function<void(std::exception_ptr)> report;
  {
    std::lock_guard<std::mutex> lock(LoopReport().Lock);
    report = LoopReport().Report;
  }
  try {
    if (report) return report(Fault);
    OutputDebugString("failure with no report installed, dropped: " + FaultText(Fault));
  } catch (...) {
    // Nothing is left to tell it: the report itself failed.
  }
}

void RunReportingFromLoop(const std::function<void()>& Call) noexcept {
  try {
    Call();
  } catch (...) {
    ReportFromLoop(std::current_exception());
  }
}

void SetLoopReport(std::function<void(std::exception_ptr)> Report) {
  std::lock_guard<std::mutex> lock(LoopReport().Lock);
  LoopReport().Report = std::move(Report);
}
