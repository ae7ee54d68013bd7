#include "platform/rtl/Freeing.h"

#include <mutex>
#include <string>
#include <utility>

#include "platform/rtl/Debug.h"

namespace {

thread_local int gFrees = 0;

std::mutex gReportMutex;
std::function<void(std::exception_ptr)> gReport;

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

TFreeScope::TFreeScope() { ++gFrees; }

TFreeScope::~TFreeScope() { --gFrees; }

bool FreeInProgress() { return gFrees > 0; }

void ReportAfterFree(std::exception_ptr Fault) noexcept {
  if (!Fault) return;
  std::function<void(std::exception_ptr)> report;
  {
    std::lock_guard<std::mutex> lock(gReportMutex);
    report = gReport;
  }
  try {
    if (report) return report(Fault);
    OutputDebugString("failure with no report installed, dropped: " + FaultText(Fault));
  } catch (...) {
    // Nothing is left to tell it: the report itself failed.
  }
}

void RunReportingAfterFree(const std::function<void()>& Call) noexcept {
  try {
    Call();
  } catch (...) {
    ReportAfterFree(std::current_exception());
  }
}

void SetAfterFreeReport(std::function<void(std::exception_ptr)> Report) {
  std::lock_guard<std::mutex> lock(gReportMutex);
  gReport = std::move(Report);
}
