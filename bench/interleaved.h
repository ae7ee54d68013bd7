#pragma once
// Timing a control against its baseline: the two (or more) sides run one
// after the other, round after round, so that a busy moment of the machine
// slows every side alike, and each side's time is its median over the
// rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The median time of each side in seconds, in their order.
inline std::vector<double> InterleavedMedians(int Rounds,
                                              const std::vector<std::function<void()>>& Sides) {
  std::vector<std::vector<double>> times(Sides.size());
  for (int round = 0; round < Rounds; ++round)
    for (size_t i = 0; i < Sides.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      Sides[i]();
      benchmark::ClobberMemory();
      times[i].push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

// Times Control against Baseline, sets the counters "ms", "baseline_ms" and
// "ratio" (and "goal" when there is one) and prints the figure on a line of
// its own: "<What>: <time> = <ratio>x <Against> (goal <= <Goal>x)".
// Returns the ratio.
inline double ReportRatio(benchmark::State& State, const std::string& What,
                          const std::string& Against, const std::function<void()>& Control,
                          const std::function<void()>& Baseline, int Rounds, double Goal = 0) {
  std::vector<double> medians;
  for (auto _ : State) medians = InterleavedMedians(Rounds, {Control, Baseline});
  const double ratio = medians[0] / medians[1];
  State.counters["ms"] = medians[0] * 1e3;
  State.counters["baseline_ms"] = medians[1] * 1e3;
  State.counters["ratio"] = ratio;
  std::string goal;
  if (Goal > 0) {
    State.counters["goal"] = Goal;
    char text[32];
    std::snprintf(text, sizeof text, " (goal <= %.1fx)", Goal);
    goal = text;
  }
  std::printf("%s: %.3f ms = %.2fx %s%s\n", What.c_str(), medians[0] * 1e3, ratio, Against.c_str(),
              goal.c_str());
  return ratio;
}
