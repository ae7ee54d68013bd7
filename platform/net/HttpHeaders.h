#pragma once
// What the HTTP client keeps of an answer's header lines, read one line at a
// time as libcurl hands them over (status line and every header, line end
// included; after a redirect the next answer's lines follow).

#include <cstdint>
#include <string_view>

struct THttpHeaders {
  // The "Content-Length" header as a number; -1 when absent or not a number.
  int64_t ContentLength = -1;

  // A status line ("HTTP/...") starts a new answer and forgets the length of
  // the one before; a "Content-Length" line (any letter case) sets it.
  void ReadLine(std::string_view line);
};
