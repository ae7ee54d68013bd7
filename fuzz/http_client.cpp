// The HTTP client against a server on 127.0.0.1 that answers with the input
// as its raw HTTP response, to GET and HEAD alike. Whatever the server sends,
// the client returns within its read time-out either an error or a whole
// plain body (status 200) no longer than its limit, of the length the answer
// gave when it gave one.

#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/AsciiCase.h"
#include "tests/support/HttpServer.h"

namespace {

// Whether the bytes hold the word in any letter case.
bool HoldsWord(const uint8_t* data, size_t size, const char* word) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i < size; ++i)
    if (AsciiStartsText(text.substr(i), word)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // An empty route answers as a normal server would; there is nothing raw to
  // send. An answer naming another address is left out: the client would
  // follow it, and requests go to the loopback server alone.
  if (Size == 0 || HoldsWord(Data, Size, "location")) return 0;
  // One server for the process: its port stays, so closed connections do not
  // use up the loopback's ports.
  static TTestHttpServer server;
  const std::string raw(reinterpret_cast<const char*>(Data), Size);
  server.Set("/f", TTestHttpServer::TRoute{.Raw = raw, .RawHead = raw});
  server.ClearRequests();
  TIdHTTP http;
  http.SetConnectTimeout(1000);
  http.SetReadTimeout(1000);
  constexpr int64_t kLimit = 4096;
  http.SetMaxBodySize(kLimit);
  try {
    const std::string body = http.Get(server.BaseUrl() + "/f");
    const TIdHTTPResponse& response = http.Response();
    FuzzCheck(static_cast<int64_t>(body.size()) <= kLimit, "a body stays within its limit");
    FuzzCheck(response.BodySize == static_cast<int64_t>(body.size()),
              "the size told is the body's");
    FuzzCheck(response.ContentLength < 0 || response.ContentLength == response.BodySize,
              "a body has the length its answer gave");
    FuzzCheck(response.ResponseCode == 200, "only a whole body (200) returns");
  } catch (const Exception&) {
  }
  try {
    http.Head(server.BaseUrl() + "/f");
    FuzzCheck(http.Response().BodySize == 0, "a HEAD answer has no body");
  } catch (const Exception&) {
  }
  return 0;
}
