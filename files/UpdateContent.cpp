#include "files/UpdateContent.h"

#include <sqlite3.h>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "files/UpdateRules.h"
#include "platform/xml/XMLDoc.h"

namespace fs = std::filesystem;

namespace {

// The start of a file, enough to tell its type.
std::string Head(const std::string& path) {
  std::string bytes(512, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool EndsWith(const std::string& name, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

// A web page: markup that opens an HTML document, after a byte order mark
// and blanks.
bool IsWebPage(const std::string& head) {
  size_t at = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < head.size() &&
         (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n'))
    ++at;
  for (const char* start : {"<!doctype html", "<html", "<head", "<body"}) {
    const size_t n = std::char_traits<char>::length(start);
    if (head.size() - at >= n && strncasecmp(head.c_str() + at, start, n) == 0) return true;
  }
  return false;
}

bool IsCompressed(const std::string& head) { return head.starts_with("\x1F\x8B"); }

bool IsElf(const std::string& head) { return head.starts_with("\177ELF"); }

// What an installer of the type named must start with; "" when it is fine.
std::string InstallerProblem(const std::string& name, const std::string& head) {
  if (EndsWith(name, ".exe") && !head.starts_with("MZ")) return "is not a Windows program";
  if (EndsWith(name, ".deb") && !head.starts_with("!<arch>\n")) return "is not a Debian package";
  if (EndsWith(name, ".AppImage") && !IsElf(head)) return "is not a program";
  if (EndsWith(name, ".run") && !IsElf(head) && !head.starts_with("#!"))
    return "is neither a program nor a script";
  return {};
}

struct TSqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The address by which SQLite opens path unchanged and read-only: nothing
// is written beside a file that is not yet in place.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : fs::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// "" when the file is a database that passes SQLite's integrity check.
std::string DatabaseProblem(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be read";
  if (size == 0) return "is empty";
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(ImmutableUri(path).c_str(), &raw,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  std::unique_ptr<sqlite3, TSqliteCloser> db(raw);
  if (opened != SQLITE_OK) return "cannot be opened as a database";
  sqlite3_stmt* raw_stmt = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &raw_stmt, nullptr) != SQLITE_OK)
    return "is not a database";
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw_stmt, &sqlite3_finalize);
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) return "is not a whole database";
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  if (!first || std::string(first) != "ok") return "fails the database's integrity check";
  return {};
}

// "" when the file parses as a version file naming both versions.
std::string VersionFileProblem(const std::string& path) {
  TXMLDocument xml;
  try {
    xml.LoadFromFile(path);
  } catch (const EXMLDocError&) {
    return "is not a version file";
  }
  const TXmlNodeList root = xml.DocumentElement().ChildNodes();
  for (const char* part : {"Software", "Database"})
    if (root.FindNode(part).ChildNodes().FindNode("Version").Text().empty())
      return std::string("names no ") + part + " version";
  return {};
}

}  // namespace

void CheckUpdateContent(const std::string& path, const std::string& target, bool installer) {
  const std::string name = fs::path(target).filename().string();
  const std::string head = Head(path);
  std::string problem;
  if (installer) {
    problem = IsWebPage(head)      ? "is a web page"
              : IsCompressed(head) ? "is compressed"
                                   : InstallerProblem(name, head);
  } else if (name == VersionFileName) {
    problem = VersionFileProblem(path);
  } else if (EndsWith(name, ".db3")) {
    problem = DatabaseProblem(path);
  } else if (IsWebPage(head) && !EndsWith(name, ".html") && !EndsWith(name, ".htm")) {
    problem = "is a web page";
  } else if (IsCompressed(head) && !EndsWith(name, ".gz") && !EndsWith(name, ".tgz")) {
    problem = "is compressed";
  }
  if (!problem.empty()) throw EUpdateContent("The update's " + name + " " + problem);
}
