/*
 * Turns a form's text into a self-contained one by a single pass over its lines. Each line is
 * parsed first, its key then decides whether a file is read and in which form, and the resulting
 * bytes are written back as hexadecimal. Lines that fail either step are copied through unchanged.
 */
#include "tools/formtools/FormText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream_text.h"

namespace {

std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The binary form of the style sheet authored as text in the file Path.
std::string SheetBinary(const std::filesystem::path& Path) {
  const std::string sheet = ReadFile(Path);
  TMemoryStream in, binary;
  in.WriteBuffer(sheet.data(), int32_t(sheet.size()));
  // Writing leaves the position at the end, so without the rewind the conversion would start
  // reading past the text.
  in.SetPosition(0);
  ObjectTextToBinary(&in, &binary);
  return std::string(static_cast<const char*>(binary.Memory()), size_t(binary.GetSize()));
}

// A picture's key: letters, digits, '_' and '.', ending in "PNG".
bool IsPictureKey(std::string_view Key) {
  const auto allowed = [](char c) { return IsAsciiLetterOrDigit(c) || c == '_' || c == '.'; };
  return Key.ends_with("PNG") && std::all_of(Key.begin(), Key.end(), allowed);
}

// The bytes a file line stands for, read relative to Folder: the binary form
// of a style sheet for "ResourcesBin", the file itself for a picture; nothing
// for any other key.
std::optional<std::string> FileBytes(const TFormFileLine& Line,
                                     const std::filesystem::path& Folder) {
  // An absolute name replaces Folder altogether, as the path operator does.
  const std::filesystem::path path = Folder / std::string(Line.Name);
  if (Line.Key == "ResourcesBin") return SheetBinary(path);
  if (IsPictureKey(Line.Key)) return ReadFile(path);
  return {};
}

}  // namespace

std::optional<TFormFileLine> ParseFormFileLine(std::string_view Line) {
  static constexpr std::string_view marker = " = file '";
  const size_t key = Line.find_first_not_of(" \t");
  const size_t at = Line.find(marker);
  // A line with no key has its first non-blank at the '=', behind the marker's start, and is
  // refused here.
  if (key == std::string_view::npos || at == std::string_view::npos || at <= key) return {};
  const size_t name = at + marker.size();
  const size_t close = Line.find('\'', name);
  if (close == std::string_view::npos || close == name) return {};
  if (Line.find_first_not_of(" \t", close + 1) != std::string_view::npos) return {};
  // For "  Bitmap.PNG = file 'logo.png'" key is 2, at 12, name 21 and close 29, so Head keeps 15
  // characters. The three views point into Line's buffer and must not outlive it.
  return TFormFileLine{Line.substr(0, at + 3), Line.substr(key, at - key),
                       Line.substr(name, close - name)};
}

std::string InlineFormFiles(const std::string& Text, const std::filesystem::path& Folder) {
  static const char hex[] = "0123456789ABCDEF";
  std::string result;
  for (size_t start = 0; start < Text.size();) {
    const size_t newline = Text.find('\n', start);
    const size_t next = newline == std::string::npos ? Text.size() : newline + 1;
    std::string_view line(Text.data() + start, next - start);
    // For a bare line end the search gives npos, and adding 1 wraps to 0, so body is empty.
    std::string_view body = line.substr(0, line.find_last_not_of("\r\n") + 1);
    start = next;
    const auto fileLine = ParseFormFileLine(body);
    const auto bytes = fileLine ? FileBytes(*fileLine, Folder) : std::nullopt;
    // An empty file still counts as bytes and yields "{}".
    if (!bytes) {
      result += line;
      continue;
    }
    result += fileLine->Head;
    result += '{';
    // Unsigned keeps the table index within 0 to 15: 0xAF gives "AF".
    for (const unsigned char b : *bytes) {
      result += hex[b >> 4];
      result += hex[b & 15];
    }
    result += '}';
    result += line.substr(body.size());
  }
  return result;
}

// A bare file name has an empty parent, so names then resolve against the working directory.
std::string ReadFormText(const std::filesystem::path& File) {
  return InlineFormFiles(ReadFile(File), File.parent_path());
}
