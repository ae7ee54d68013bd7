// File and byte forms of the wide string lists: UTF-16 with a byte-order mark,
// and 8-bit text in the ANSI code page (Windows-1252).
#include "platform/rtl/AnsiText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_strings.h"

namespace {

// The text of the bytes: UTF-16LE after an FF FE or FE FF mark (an odd last
// byte is dropped), else ANSI text, the first two bytes included.
std::u16string DecodeText(const std::vector<uint8_t>& bytes) {
  std::u16string text;
  const size_t n = bytes.size();
  const bool utf16 =
      n >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
  if (utf16) {
    return UTF16FromBytes({reinterpret_cast<const char*>(bytes.data()) + 2, n - 2}, false);
  }
  text.reserve(n);
  for (uint8_t b : bytes) text += AnsiCharToWide(b);
  return text;
}

void WriteBytes(TStream& stream, const std::vector<uint8_t>& bytes) {
  stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace

void TzrWideStrings::LoadFromStream(TStream& Stream) {
  const int64_t size = Stream.GetSize() - Stream.GetPosition();
  std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? size : 0));
  Stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  BeginUpdate();
  SetTextStr(DecodeText(bytes));
  EndUpdate();
}

void TzrWideStrings::SaveToStream(TStream& Stream) const {
  const std::u16string text = GetTextStr();
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  bytes.reserve(2 + 2 * text.size());
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  WriteBytes(Stream, bytes);
}

// Errors of reading (a missing or unreadable file) are swallowed.
void TzrWideStrings::LoadFromFile(const std::string& FileName) {
  try {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    LoadFromStream(stream);
  } catch (const Exception&) {
  }
}

void TzrWideStrings::SaveToFile(const std::string& FileName) const {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(stream);
}

void TzrWideStrings::SaveToAnsiFile(const std::string& FileName) const {
  std::vector<uint8_t> bytes;
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    for (char16_t c : Get(i)) bytes.push_back(WideCharToAnsi(c));
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  TFileStream stream(FileName, fmCreate);
  WriteBytes(stream, bytes);
}
