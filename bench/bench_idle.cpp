// The program idle: the main window started as the program starts it, with a
// demo model's page open and no device, on the display the benchmarks run on.
// After a settling time the main loop runs alone for 10 s while the kernel's
// counts of this process are read before and after: CPU time of all threads
// (getrusage) and wakeups, the voluntary context switches of every thread
// (/proc/self/task/*/status). Printed: CPU as a share of one core and wakeups
// per second, beside the goal (at most 0.5% of a core), and the wakeups of
// each thread by its name.

#include <benchmark/benchmark.h>
#include <glib.h>
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/ProgramStart.h"
#include "app/frmInterface.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

constexpr double kGoalPercent = 0.5;
constexpr int kSettleSeconds = 3;
constexpr int kMeasureSeconds = 10;

// User and system CPU seconds of all threads of the process.
double IdleCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Voluntary context switches of the threads alive now, by thread id.
std::map<std::string, long> IdleWakeups() {
  std::map<std::string, long> wakeups;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream status(task.path() / "status");
    std::string line, name;
    while (std::getline(status, line)) {
      if (line.rfind("Name:", 0) == 0) name = line.substr(6);
      if (line.rfind("voluntary_ctxt_switches:", 0) != 0) continue;
      const size_t digits = line.find_first_not_of(" \t", 24);
      long count = 0;
      if (digits != std::string::npos)
        (void)std::from_chars(line.data() + digits, line.data() + line.size(), count);
      wakeups[task.path().filename().string() + " " + name] = count;
    }
  }
  return wakeups;
}

// Runs the main loop for the given time; a timer ends the loop's last wait.
void IdleRunLoop(int seconds) {
  bool done = false;
  g_timeout_add_seconds(
      static_cast<guint>(seconds),
      +[](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &done);
  while (!done) Application->HandleMessage();
}

// The first demo model of the support list, picked as the user picks it.
bool IdleOpenDemoPage(TfrmInterface& form) {
  for (int i = 2; i < TPeer::Version1(form)->Count(); ++i) {
    TMenuItem* item = TPeer::Version1(form)->Items(i);
    if (!item->GetVisible()) continue;
    item->Click();
    return TPeer::Demo1(form)->GetChecked();
  }
  return false;
}

void BM_IdleWithADemoPage(benchmark::State& state) {
  SetProgramFolder(ESCTOOL_BINARY_DIR);
  StartProgramLayers();
  auto* form = Application->CreateForm<TfrmInterface>();
  form->Show();
  IdleRunLoop(1);
  if (!IdleOpenDemoPage(*form)) {
    state.SkipWithError("no demo model to open");
    return;
  }
  IdleRunLoop(kSettleSeconds);
  double cpu = 0;
  long wakeups = 0;
  for (auto _ : state) {
    const double cpu0 = IdleCpuSeconds();
    const std::map<std::string, long> before = IdleWakeups();
    IdleRunLoop(kMeasureSeconds);
    cpu = IdleCpuSeconds() - cpu0;
    for (const auto& [thread, count] : IdleWakeups()) {
      const auto was = before.find(thread);
      const long n = count - (was == before.end() ? 0 : was->second);
      wakeups += n;
      if (n > 0)
        std::printf("  thread %s: %.1f wakeups/s\n", thread.c_str(), n / double(kMeasureSeconds));
    }
  }
  const double percent = 100.0 * cpu / kMeasureSeconds;
  const double perSecond = static_cast<double>(wakeups) / kMeasureSeconds;
  state.counters["cpu_percent"] = percent;
  state.counters["wakeups_per_s"] = perSecond;
  state.counters["goal"] = kGoalPercent;
  std::printf("idle with a demo page open: %.2f%% of a core, %.1f wakeups/s (goal <= %.1f%%)\n",
              percent, perSecond, kGoalPercent);
  // The program's own end.
  StopProgramLayers();
}
BENCHMARK(BM_IdleWithADemoPage)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
