#include "platform/net/HttpHeaders.h"

#include <strings.h>

namespace {

// "Content-Length" as a number when it is one (digits only, blanks around).
int64_t ParseContentLength(std::string_view value) {
  size_t i = value.find_first_not_of(" \t");
  const size_t end = value.find_last_not_of(" \t\r\n");
  if (i == std::string_view::npos || end == std::string_view::npos) return -1;
  int64_t n = 0;
  for (; i <= end; ++i) {
    const char c = value[i];
    if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool HasName(std::string_view line, std::string_view name) {
  return line.size() >= name.size() && strncasecmp(line.data(), name.data(), name.size()) == 0;
}

}  // namespace

void THttpHeaders::ReadLine(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    *this = THttpHeaders();
    return;
  }
  if (line == "\r\n" || line == "\n") {
    Ended = true;
    return;
  }
  constexpr std::string_view kLength = "content-length:";
  if (HasName(line, kLength)) {
    const int64_t length = ParseContentLength(line.substr(kLength.size()));
    if (FHasLength && length != ContentLength) Ambiguous = true;
    FHasLength = true;
    ContentLength = length;
  } else if (HasName(line, "transfer-encoding:")) {
    FCoded = true;
  }
  if (FHasLength && FCoded) Ambiguous = true;
  if (Ambiguous) ContentLength = -1;
}
