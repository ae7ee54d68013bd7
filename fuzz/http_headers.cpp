// Header lines of the answers to the update check's requests, as libcurl
// hands them to the client one line at a time (a redirect's answer first).

#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/net/HttpHeaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  THttpHeaders headers;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    const int64_t before = headers.ContentLength;
    const std::string_view line = text.substr(start, next - start);
    headers.ReadLine(line);
    FuzzCheck(headers.ContentLength >= -1, "a length is a number or unknown");
    FuzzCheck(!headers.Ambiguous || headers.ContentLength == -1, "an ambiguous length is unknown");
    // Only a status line, a length line or a transfer coding changes what is
    // known.
    const bool named = line.size() >= 15 && ((line[0] | 0x20) == 'c' || (line[0] | 0x20) == 't');
    FuzzCheck(named || line.starts_with("HTTP/") || headers.ContentLength == before,
              "another header leaves the length");
    start = next;
  }
  return 0;
}
