// Deciphering (AES-256 in EAX mode) and digesting (MD5) a 256 KiB firmware
// image, against a plain copy of the same buffer as the baseline, the two
// interleaved in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "link/FirmwareCipher.h"

namespace {

constexpr size_t kImageSize = 256 * 1024;

std::vector<uint8_t> RandomImage() {
  std::vector<uint8_t> image(kImageSize);
  std::mt19937 random(42);
  for (uint8_t& b : image) b = static_cast<uint8_t>(random());
  return image;
}

void BM_DecipherAndDigestAgainstCopy(benchmark::State& state) {
  const auto image = RandomImage();
  std::vector<uint8_t> out(kImageSize);
  const std::string keyText = std::to_string(kImageSize) + "V1.0";
  ReportRatio(
      state, "firmware image of 256 KiB deciphered and digested", "a copy of the same bytes",
      [&] {
        DecipherFirmwareBytes(keyText, image.data(), out.data(), kImageSize);
        benchmark::DoNotOptimize(Md5Hex(out.data(), kImageSize));
      },
      [&] {
        std::memcpy(out.data(), image.data(), kImageSize);
        benchmark::DoNotOptimize(out.data());
      },
      21);
}
BENCHMARK(BM_DecipherAndDigestAgainstCopy)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
