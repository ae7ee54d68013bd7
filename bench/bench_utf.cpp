// UTF-8 to UTF-16 conversion against a plain byte copy of the same text,
// interleaved in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/interleaved.h"
#include "platform/rtl/SysUtils.h"

namespace {

std::string SampleText() {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "Throttle 油门 curve 曲线 ";
  return text;
}

void BM_Utf8ToUtf16AgainstCopy(benchmark::State& state) {
  const std::string text = SampleText();
  std::string copy(text.size(), '\0');
  ReportRatio(
      state, "UTF-8 to UTF-16, 27 KB", "a byte copy of the same text",
      [&] {
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(UTF8ToUTF16(text));
      },
      [&] {
        for (int i = 0; i < 10; ++i) {
          std::memcpy(copy.data(), text.data(), text.size());
          benchmark::DoNotOptimize(copy.data());
        }
      },
      101);
}

}  // namespace

BENCHMARK(BM_Utf8ToUtf16AgainstCopy)->Iterations(1)->Unit(benchmark::kMillisecond);
