// Start-up to the first drawn frame, the program against a bare GTK 3 window
// (bench/startup_window.cpp), both started as processes on the display the
// benchmarks run on and timed from the start of the process to its end: each
// ends as soon as its window has drawn its first frame and the X server has
// it (the program through ESCTOOL_EXIT_AFTER_FIRST_FRAME). The two run
// interleaved; the figure is the best program start over the best window
// start, beside its goal.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kGoal = 1.5;
constexpr auto kStartupLimit = std::chrono::seconds(60);

// Seconds from the start of the process to its end; negative when it failed
// or did not end within the limit (then it is killed).
double StartupSeconds(const char* path) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The end is waited for without polling (the waiter sleeps until the
  // process ends): polling would add its own period to every start.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd watch{ended, POLLIN, 0};
  const int limit = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(kStartupLimit).count());
  if (ended < 0 || poll(&watch, 1, limit) != 1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (ended >= 0) close(ended);
    return -1;
  }
  close(ended);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_StartupAgainstBareWindow(benchmark::State& state) {
  // Set before any fork: a forked child touches no heap before it executes,
  // and the bare window has no use for the variable.
  setenv("ESCTOOL_EXIT_AFTER_FIRST_FRAME", "1", 1);
  double window = 1e9, program = 1e9;
  // One untimed start each first: the file cache and the font cache fill.
  if (StartupSeconds(STARTUP_WINDOW) < 0 || StartupSeconds(ESCTOOL_PROGRAM) < 0) {
    state.SkipWithError("a start failed (is there a display?)");
    return;
  }
  for (auto _ : state) {
    const double w = StartupSeconds(STARTUP_WINDOW);
    const double p = StartupSeconds(ESCTOOL_PROGRAM);
    if (w < 0 || p < 0) {
      state.SkipWithError("a start failed or did not reach its first frame");
      return;
    }
    window = std::min(window, w);
    program = std::min(program, p);
  }
  state.counters["window_ms"] = window * 1000;
  state.counters["program_ms"] = program * 1000;
  state.counters["ratio"] = program / window;
  state.counters["goal"] = kGoal;
  std::printf(
      "start-up to the first frame: program %.0f ms, bare GTK window %.0f ms: %.2fx (goal <= "
      "%.1fx)\n",
      program * 1000, window * 1000, program / window, kGoal);
}
BENCHMARK(BM_StartupAgainstBareWindow)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace
