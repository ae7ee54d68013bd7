/*
 * Reads an answer's header one line at a time into the fields of THttpHeaders. ReadLine tells the
 * lines apart by how they begin and hands their values to the small parsers, which report bad
 * input by a return value, not an exception. What it notes lasts from call to call, so conflicting
 * lengths show in whichever order the lines come, until a status line clears it all.
 */
#include "platform/net/HttpHeaders.h"

#include "platform/rtl/AsciiCase.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view value) {
  const size_t start = value.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return value.substr(start, value.find_last_not_of(kBlanks) - start + 1);
}

// "Content-Length" as a number when it is one (digits only, blanks around).
int64_t ParseContentLength(std::string_view value) {
  value = Trimmed(value);
  if (value.empty()) return -1;
  int64_t n = 0;
  for (const char c : value) {
    // The bound is tested before the multiplication, so n * 10 + 9 still fits in int64_t.
    if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The three digits after the version of a status line; 0 without them.
int ParseStatus(std::string_view line) {
  const size_t blank = line.find(' ');
  // Three characters must follow the blank: "HTTP/1.1 200" has it at 8 and just reaches the 12
  // needed.
  if (blank == std::string_view::npos || line.size() < blank + 4) return 0;
  int status = 0;
  for (const char c : line.substr(blank + 1, 3)) {
    if (c < '0' || c > '9') return 0;
    status = status * 10 + (c - '0');
  }
  return status;
}

}  // namespace

// Each coding of a comma-separated list; "identity" is the plain body, and
// "chunked" only frames a plain body for the transfer.
void THttpHeaders::ReadCodings(std::string_view value, bool transfer) {
  while (!value.empty()) {
    const size_t comma = value.find(',');
    const std::string_view coding = Trimmed(value.substr(0, comma));
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    if (coding.empty() || AsciiSameText(coding, "identity")) continue;
    if (transfer && AsciiSameText(coding, "chunked")) continue;
    // The first coding found stays, across several lines too: "gzip, br" leaves "gzip".
    if (Coding.empty()) Coding = std::string(coding);
  }
}

void THttpHeaders::ReadLine(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    *this = THttpHeaders();
    Status = ParseStatus(line);
    return;
  }
  if (line == "\r\n" || line == "\n") {
    Ended = true;
    return;
  }
  constexpr std::string_view kLength = "content-length:";
  constexpr std::string_view kTransfer = "transfer-encoding:";
  constexpr std::string_view kContent = "content-encoding:";
  if (AsciiStartsText(line, kLength)) {
    const int64_t length = ParseContentLength(line.substr(kLength.size()));
    // A repeated equal length passes; an unreadable one counts as -1 and so conflicts with a
    // number.
    if (FHasLength && length != ContentLength) Ambiguous = true;
    FHasLength = true;
    ContentLength = length;
  } else if (AsciiStartsText(line, kTransfer)) {
    FCoded = true;
    ReadCodings(line.substr(kTransfer.size()), true);
  } else if (AsciiStartsText(line, kContent)) {
    ReadCodings(line.substr(kContent.size()), false);
  } else if (AsciiStartsText(line, "content-range:")) {
    Ranged = true;
  }
  if (FHasLength && FCoded) Ambiguous = true;
  // Done after every header line, since a later length line would set a number again.
  if (Ambiguous) ContentLength = -1;
}
