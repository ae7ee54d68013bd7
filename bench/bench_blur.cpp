// The stack blur of a 512 x 512 bitmap at radii 2, 16 and 128, each timed
// against copying the same pixels, interleaved in the same run. The counter "copies" is
// the blur's time in copies of the bitmap; it stays flat as the radius
// grows, since the running sums cost the same at every radius.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/interleaved.h"
#include "controls/zr_blur.h"
#include "scene/zr_bitmap.h"

namespace {

constexpr int kSide = 512;

void Fill(TzrBitmap& B) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const uint32_t a = uint32_t((x * 7 + y * 13) & 0xFF);
      B.GetScanline(y)[x] = a << 24 | (a / 2) << 16 | (a / 3) << 8 | (a / 4);
    }
}

void BM_Blur(benchmark::State& state) {
  const int radius = int(state.range(0));
  TzrBitmap source(kSide, kSide), work(kSide, kSide);
  Fill(source);
  std::vector<TzrColor> target(size_t(kSide) * kSide);
  const auto restore = [&] {  // the blur works in place: untimed
    std::copy_n(source.GetStartLine(), target.size(), work.GetStartLine());
  };
  const auto blur = [&] {
    Blur(nullptr, &work, radius);
    benchmark::DoNotOptimize(work.GetStartLine());
  };
  const auto copy = [&] {
    std::copy_n(source.GetStartLine(), target.size(), target.data());
    benchmark::DoNotOptimize(target.data());
  };
  std::vector<double> medians;
  for (auto _ : state) medians = InterleavedMedians(51, {restore, blur, copy});
  const double copies = medians[1] / medians[2];
  state.counters["copies"] = copies;
  std::printf("stack blur of 512 x 512, radius %d: %.3f ms = %.1f copies of the bitmap\n", radius,
              medians[1] * 1e3, copies);
}

}  // namespace

BENCHMARK(BM_Blur)->Arg(2)->Arg(16)->Arg(128)->Iterations(1)->Unit(benchmark::kMillisecond);
