#pragma once
// What the HTTP client keeps of an answer's header lines, read one line at a
// time as libcurl hands them over (status line and every header, line end
// included, then the blank line that ends the header; after a redirect or an
// interim answer the next answer's lines follow).

#include <cstdint>
#include <string>
#include <string_view>

struct THttpHeaders {
  // The status of the answer's status line ("HTTP/1.1 200 OK" gives 200); 0
  // when it names none.
  int Status = 0;
  // The "Content-Length" header as a number; -1 when absent, not a number or
  // ambiguous.
  int64_t ContentLength = -1;
  // The answer gives its length in two ways that may disagree: two different
  // "Content-Length" values, or one beside a "Transfer-Encoding". A server or
  // proxy may then have cut or joined answers; the body cannot be trusted.
  bool Ambiguous = false;
  // The blank line that ends the header has arrived. An answer cut off inside
  // its header is no answer, whatever its status line said.
  bool Ended = false;
  // A coding of the body other than the plain bytes ("gzip" from
  // "Content-Encoding", or a transfer coding other than "chunked"); empty for
  // a plain body. The client decodes none, so the bytes are not the file.
  std::string Coding;
  // The answer carries a "Content-Range": it holds a part of the file only.
  bool Ranged = false;

  // A status line ("HTTP/...") starts a new answer and forgets the one before;
  // its status is kept;
  // the length, coding and range lines (any letter case) are noted.
  void ReadLine(std::string_view line);

 private:
  void ReadCodings(std::string_view value, bool transfer);
  bool FHasLength = false;
  bool FCoded = false;
};
