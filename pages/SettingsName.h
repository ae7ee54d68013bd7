#pragma once
// The settings name of a settings block (the 15 bytes after the mode byte):
// its text as the page shows it and its bytes as the collection writes them.

#include <cstdint>
#include <string>

// The settings name of the block: UTF-8 up to the first zero byte (all 15
// bytes when there is none); bytes that are not valid UTF-8 read as Windows-1252.
std::string SettingsNameText(const uint8_t* Bytes, int Count);
// The name's bytes: at most Count, cut at a character boundary.
std::string SettingsNameBytes(const std::string& Text, int Count);
