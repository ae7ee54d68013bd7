// Help files: the parts of a help text, their paths inside the help folder
// and the decoding of help text files.

#include "app/HelpFiles.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "pages/Utils.h"
#include "platform/rtl/AnsiText.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/SysUtils.h"

namespace {
namespace fs = std::filesystem;
}  // namespace

bool IsHelpFileList(const std::string& text) { return text.find(";;") != std::string::npos; }

std::vector<std::string> SplitHelpParts(const std::string& text) {
  std::vector<std::string> parts;
  // SplitString works on UTF-16, so the text is converted for it and each part converted back.
  for (const std::u16string& part : SplitString(u";;", UTF8ToUTF16(text), 0))
    parts.push_back(UTF16ToUTF8(part));
  return parts;
}

std::string HelpExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  // A dot with a slash after it belongs to a folder name: "a.b/c" has no extension. The returned
  // extension includes its dot.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  return path.substr(dot);
}

THelpPartKind HelpPartKindOf(const std::string& path) {
  const std::string ext = HelpExtension(path);
  if (ext == ".gif" || ext == ".png" || ext == ".jpg") return THelpPartKind::Picture;
  if (ext == ".htm" || ext == ".html") return THelpPartKind::Page;
  // Everything else, a name without an extension included, counts as text.
  return THelpPartKind::Text;
}

std::string SafeHelpName(const std::string& value) {
  std::string safe = value;
  for (char& c : safe) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
    // Works byte by byte: "A/B 1" becomes "A_B_1", so a device value adds no folder level, and a
    // two-byte UTF-8 character becomes two underscores.
    if (!keep) c = '_';
  }
  return safe;
}

std::string HelpPartPath(const std::string& helpFolder, const std::string& part,
                         const THelpDevice& device) {
  // Joined without a separator, so helpFolder must bring its own at the end.
  std::string path = helpFolder + part;
  for (size_t k = helpFolder.size(); k < path.size(); ++k)
    if (path[k] == '\\') path[k] = '/';
  // Tested after the slashes are unified, because HelpExtension recognises only "/" as a folder
  // separator.
  if (HelpPartKindOf(path) != THelpPartKind::Page) return path;
  // A replaced value cannot bring in a later placeholder, since SafeHelpName turns brackets into
  // underscores.
  path = ReplaceAllText(path, "[E]", SafeHelpName(device.Model));
  path = ReplaceAllText(path, "[H]", SafeHelpName(device.Hardware));
  path = ReplaceAllText(path, "[F]", SafeHelpName(device.Firmware));
  return path;
}

bool HelpFileExists(const std::string& helpFolder, const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  // Both paths are resolved, links and ".." included, so that the comparison below is between real
  // locations.
  const fs::path folder = fs::weakly_canonical(helpFolder, error);
  if (error) return false;
  const fs::path file = fs::weakly_canonical(path, error);
  if (error) return false;
  // For folder /h, the file /h/a.htm gives "a.htm" and is accepted; /x/a.htm gives "../x/a.htm"
  // and is refused.
  const fs::path inside = file.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != "..";
}

std::string DecodeHelpText(const std::string& bytes) {
  // The C library's converter passes on the old five- and six-byte forms and
  // lead bytes beyond U+10FFFF; GLib's check holds to Unicode's range.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // Skips the three-byte mark. GLib returns a new buffer, which is copied into the string before
    // it is freed.
    gchar* valid = g_utf8_make_valid(bytes.data() + 3, static_cast<gssize>(bytes.size() - 3));
    std::string text(valid);
    g_free(valid);
    return text;
  }
  // UTF-16 in whole units (an odd last byte is dropped); an unpaired
  // surrogate reads as U+FFFD.
  const std::string_view rest = std::string_view(bytes).substr(std::min<size_t>(2, bytes.size()));
  if (bytes.starts_with("\xFF\xFE")) return UTF16ToUTF8(UTF16FromBytes(rest, false));
  if (bytes.starts_with("\xFE\xFF")) return UTF16ToUTF8(UTF16FromBytes(rest, true));
  // Only a byte-order mark selects a Unicode decoding; bytes without one are read as ANSI text.
  return AnsiToUTF8(bytes);
}

std::string HelpTextLines(const std::string& text) {
  std::string lines;
  size_t start = 0;
  while (start < text.size()) {
    // Either character ends a line, so "a\r\nb\rc" becomes "a\nb\nc\n"; empty lines are kept.
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines += text.substr(start) + "\n";
      break;
    }
    lines += text.substr(start, end - start) + "\n";
    // CR LF is skipped as one line end, otherwise it would add an empty line. At the end of the
    // text compare looks only at what is left.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::string ReadHelpTextFile(const std::string& path) {
  std::string bytes;
  // Any read fault gives an empty text, which the caller cannot tell from an empty file.
  if (ReadFileLimited(path, kHelpTextFileLimit, bytes) != TFileReadFault::None) return {};
  return HelpTextLines(DecodeHelpText(bytes));
}
