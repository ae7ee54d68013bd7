// Opening the wave-table adjuster for a 256-point curve: its bars made, then
// each bar set to its point through the bars' change handler, as the page
// fills it. The figure is the ratio fill / build of the same run; both times
// are reported in milliseconds as well.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/frmAdjust.h"
#include "controls/zr_tracks.h"

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A rising curve with a falling stretch, as curves read from controllers are.
float Point(int N) { return float(N < 100 ? N : N < 120 ? 200 - N : N - 20); }

void BM_AdjusterFillAgainstBuild(benchmark::State& state) {
  double build = 0, fill = 0;
  for (auto _ : state) {
    TfrmAdjust form(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    form.BuildTrackBars(256, 0, 255);
    const auto t1 = std::chrono::steady_clock::now();
    for (int n = 0; n < 256; ++n) form.TrackBar(n)->SetValue(Point(n));
    const auto t2 = std::chrono::steady_clock::now();
    build += Milliseconds(t1 - t0);
    fill += Milliseconds(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = build / n;
  state.counters["fill_ms"] = fill / n;
  state.counters["fill_per_build"] = build > 0 ? fill / build : 0;
}
BENCHMARK(BM_AdjusterFillAgainstBuild)->Unit(benchmark::kMillisecond);

}  // namespace
