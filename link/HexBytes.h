#pragma once
// Hexadecimal text and bytes: the firmware images travel as hex text in their
// container, and the pages keep curve nodes as hex text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 0..9 for "0".."9", 10..15 for "A".."F" and "a".."f", -1 otherwise.
int HexDigitValue(char c);

// Results of HexToBytes below 0.
constexpr int hexTooShortOrBadDigit = -1;
constexpr int hexOddLength = -2;
constexpr int hexNoRoom = -3;

// Converts pairs of hex digits (either case) into bytes and returns their
// number. -1: fewer than 2 characters, or a character that is no hex digit (the
// bytes before that pair are written); -2: odd length; -3: the bytes would not
// fit into the Capacity bytes at Buffer. Nothing is written for -2 and -3.
int HexToBytes(const std::string& Text, uint8_t* Buffer, size_t Capacity);
// The same into a vector, which is resized to the bytes written.
int HexToBytes(const std::string& Text, std::vector<uint8_t>& Bytes);

// Two upper-case hex digits per byte, first byte first.
std::string BytesToHex(const uint8_t* Bytes, size_t Count);
