#pragma once
// Bytes written as hexadecimal text such as "A5 00 FF 5A", for tests that
// compare frames with the bytes a reader finds in the protocol's tables.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> HexBytes(const std::string& text) {
  std::istringstream in(text);
  std::vector<uint8_t> bytes;
  std::string item;
  while (in >> item) bytes.push_back(static_cast<uint8_t>(std::stoul(item, nullptr, 16)));
  return bytes;
}
