// Reading and flattening a path of 10,000 segments from its text form,
// against a raw loop that only scans the numbers of the same text, the two
// interleaved in the same run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "bench/interleaved.h"
#include "scene/zr_path.h"

namespace {

// Alternating lines and cubic curves wandering over a 1000 x 1000 area.
std::string PathText() {
  std::string text = "M 0,0 ";
  for (int i = 0; i < 10000; ++i) {
    const int x = (i * 37) % 1000, y = (i * 91) % 1000;
    if (i % 2 == 0) {
      text += "L " + std::to_string(x) + "," + std::to_string(y) + " ";
    } else {
      text += "C " + std::to_string(x + 5) + "," + std::to_string(y) + " " + std::to_string(x) +
              "," + std::to_string(y + 5) + " " + std::to_string(x + 10) + ".5," +
              std::to_string(y + 10) + ".25 ";
    }
  }
  return text;
}

// The numbers of the text summed: the least a reader of the path must do.
double ScanNumbers(const std::string& Text) {
  double sum = 0;
  const char* p = Text.data();
  const char* end = p + Text.size();
  while (p < end) {
    if ((*p >= '0' && *p <= '9') || *p == '-') {
      double v = 0;
      auto [next, error] = std::from_chars(p, end, v);
      if (error == std::errc()) {
        sum += v;
        p = next;
        continue;
      }
    }
    ++p;
  }
  return sum;
}

void BM_PathAgainstScan(benchmark::State& state, bool Flatten) {
  const std::string text = PathText();
  ReportRatio(
      state,
      Flatten ? "path of 10,000 segments read and flattened" : "path of 10,000 segments read",
      "scanning the numbers of the same text",
      [&] {
        TzrPathData path;
        path.SetPathString(text);
        TzrPolygon polygon;
        if (Flatten) path.FlattenToPolygon(polygon, 0.25f);
        benchmark::DoNotOptimize(polygon.data());
        benchmark::DoNotOptimize(path.PathData.data());
      },
      [&] { benchmark::DoNotOptimize(ScanNumbers(text)); }, 21);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PathAgainstScan, read, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PathAgainstScan, read_and_flatten, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
