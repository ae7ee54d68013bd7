// Replays a corpus without libFuzzer: "fuzz_replay NAME PATH..." feeds every
// file below the given folders (or every given file) once to the fuzz target
// NAME. A fault aborts the run, as it would under the fuzzer; the file being
// replayed is named first.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/replay_entries.h"

namespace fs = std::filesystem;

namespace {

using TTestOneInput = int (*)(const uint8_t* Data, size_t Size);

TTestOneInput FindEntry(const std::string& Name) {
  for (const TFuzzEntry& entry : FuzzEntries())
    if (entry.Name == Name) return entry.TestOneInput;
  return nullptr;
}

void Replay(TTestOneInput TestOneInput, const fs::path& File) {
  std::fprintf(stderr, "%s\n", File.c_str());
  std::ifstream in(File, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  TestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  const TTestOneInput entry = argc > 1 ? FindEntry(argv[1]) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "usage: %s TARGET PATH...; the targets:", argv[0]);
    for (const TFuzzEntry& e : FuzzEntries()) std::fprintf(stderr, " %s", e.Name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  int count = 0;
  for (int i = 2; i < argc; ++i) {
    const fs::path path = argv[i];
    if (!fs::is_directory(path)) {
      Replay(entry, path);
      ++count;
      continue;
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(path))
      if (item.is_regular_file()) files.push_back(item.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) Replay(entry, f);
    count += int(files.size());
  }
  std::printf("replayed %d inputs\n", count);
  return count > 0 ? 0 : 1;
}
