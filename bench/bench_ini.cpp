// Loading an ini file at the largest size of its kind: a firmware filter file
// of 1 MB (sections of batches and readme texts, as an update ships them)
// and a file of the shape that costs the reader most (one short key after
// another), each against a plain parse of the same file: its lines split at
// "=" into a hash map of section and key, as a small program reads an ini
// file. The sides run interleaved; each time is the median of the rounds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

#include "bench/interleaved.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/IniFiles.h"

namespace {

constexpr int kRounds = 9;
constexpr size_t kSize = size_t{1} << 20;

std::string FilePath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("bench_ini_") + name + "_" + std::to_string(::getpid()) + ".ini"))
      .string();
}

// Sections of a filter file up to the size: a hardware version each, its
// batches of versions and a readme in each language for every version.
std::string FilterText() {
  std::string text;
  for (int h = 0; text.size() < kSize; ++h) {
    text += "[ESC_MODEL HW" + std::to_string(h) + "]\nbatch=4\n";
    for (int b = 1; b <= 4; ++b) {
      text += "versionnum" + std::to_string(b) + "=6\n";
      for (int i = 1; i <= 6; ++i) {
        const std::string version = "V" + std::to_string(b) + "." + std::to_string(i);
        text += "version" + std::to_string(b) + "_" + std::to_string(i) + "=" + version + "\n";
        text += "eng" + version + "_readme=Fixes the start at low voltage and the beep\n";
        text += "chs" + version + "_readme=修正低电压启动和提示音\n";
      }
    }
  }
  return text.substr(0, text.rfind('\n', kSize - 1) + 1);
}

// One short key after another in one section, up to the size (a byte more
// and the reader refuses the file).
std::string ShortKeysText() {
  std::string text = "[s]\n";
  for (size_t i = 0; text.size() < kSize; ++i) text += "k" + std::to_string(i) + "=\n";
  return text.substr(0, text.rfind('\n', kSize - 1) + 1);
}

size_t PlainParse(const std::string& path) {
  std::string bytes;
  ReadFileLimited(path, kSize * 2, bytes);
  std::unordered_map<std::string, std::string> values;
  std::istringstream in(bytes);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const size_t eq = line.find('=');
    if (eq != std::string::npos)
      values.emplace(section + "\n" + line.substr(0, eq), line.substr(eq + 1));
  }
  return values.size();
}

void Load(benchmark::State& state, const char* name, const std::string& text) {
  const std::string path = FilePath(name);
  std::ofstream(path, std::ios::binary) << text;
  size_t sink = 0;
  ReportRatio(
      state, std::string("load of a 1 MB ") + name, "the plain parse",
      [&] { sink += TMemIniFile(path, kSize).ReadSections().size(); },
      [&] { sink += PlainParse(path); }, kRounds);
  benchmark::DoNotOptimize(sink);
  std::filesystem::remove(path);
}

void BM_FilterFile(benchmark::State& state) { Load(state, "filter file", FilterText()); }
void BM_ShortKeys(benchmark::State& state) { Load(state, "file of short keys", ShortKeysText()); }

BENCHMARK(BM_FilterFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
