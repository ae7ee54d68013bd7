#pragma once
// The fuzz targets compiled into the replay program, by name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TFuzzEntry {
  std::string Name;
  int (*TestOneInput)(const uint8_t* Data, size_t Size);
};

const std::vector<TFuzzEntry>& FuzzEntries();
