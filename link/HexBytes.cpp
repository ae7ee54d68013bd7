/*
 * Checks the text's length before it writes anything, then turns digit pairs into bytes until the
 * first bad pair. The vector form allots half the text's length, lets the buffer form fill it, and
 * on failure cuts the vector back.
 */
#include "link/HexBytes.h"

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int HexToBytes(const std::string& Text, uint8_t* Buffer, size_t Capacity) {
  const size_t length = Text.size();
  if (length <= 1) return hexTooShortOrBadDigit;
  if (length % 2 != 0) return hexOddLength;
  // The count is returned as an int, so a larger one could read as an error code.
  if (length / 2 > Capacity || length / 2 > 0x7FFFFFFF) return hexNoRoom;
  for (size_t i = 0; i < length; i += 2) {
    const int high = HexDigitValue(Text[i]);
    const int low = HexDigitValue(Text[i + 1]);
    if (high < 0 || low < 0) return hexTooShortOrBadDigit;
    Buffer[i / 2] = static_cast<uint8_t>(high * 16 + low);
  }
  return static_cast<int>(length / 2);
}

int HexToBytes(const std::string& Text, std::vector<uint8_t>& Bytes) {
  Bytes.assign(Text.size() / 2, 0);
  const int result = HexToBytes(Text, Bytes.data(), Bytes.size());
  if (result >= 0) return result;
  // Keep the bytes written before a bad digit, as the buffer form does.
  size_t written = 0;
  // Only this failure can follow written bytes, and the result carries no count, so the pairs are
  // scanned again: "12G4" keeps one byte, 0x12.
  if (result == hexTooShortOrBadDigit)
    while (written < Bytes.size() && HexDigitValue(Text[2 * written]) >= 0 &&
           HexDigitValue(Text[2 * written + 1]) >= 0)
      ++written;
  Bytes.resize(written);
  return result;
}

std::string BytesToHex(const uint8_t* Bytes, size_t Count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * Count);
  for (size_t i = 0; i < Count; ++i) {
    text += digits[Bytes[i] >> 4];
    text += digits[Bytes[i] & 0x0F];
  }
  return text;
}
