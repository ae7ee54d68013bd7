#include "platform/net/IdHTTP.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpProxy.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/Streams.h"

namespace {

// libcurl's global state, set up once before the first request.
void EnsureCurl() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) throw EIdException("The HTTP library could not start");
}

struct TEasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct TMultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The answers of libcurl that mean no secure connection could be made or
// trusted: the TLS handshake failed (a plain server at an https address
// answers it with a plain answer) or the server's certificate did not pass.
bool IsSecureConnectionFailure(CURLcode result) {
  switch (result) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return true;
    default:
      return false;
  }
}

// Whom the last request libcurl sent was asked of, by its request line: a
// CONNECT asks a proxy for a tunnel to the server, and a request for a whole
// address ("GET http://host/path") is one asked of a proxy. A request for a
// path alone went to the server, direct or through a tunnel, so its answer is
// the server's.
enum class TAskedOf { Server, ProxyTunnel, Proxy };

TAskedOf AskedOf(const std::string& requestLine) {
  const size_t space = requestLine.find(' ');
  if (space == std::string::npos) return TAskedOf::Server;
  if (requestLine.compare(0, space, "CONNECT") == 0) return TAskedOf::ProxyTunnel;
  const std::string target =
      requestLine.substr(space + 1, requestLine.find(' ', space + 1) - space - 1);
  return !target.empty() && target[0] != '/' && target.find("://") != std::string::npos
             ? TAskedOf::Proxy
             : TAskedOf::Server;
}

// Out of reach for libcurl's own connect limit (a day): see Perform.
constexpr long kUnwatchedConnectMs = 24L * 60 * 60 * 1000;

// A pause this long between two looks at the transfer was the program's own
// time elsewhere (the window messages, a handler of OnWork, a modal box, an X
// server that stood still), not a step of the transfer.
constexpr auto kLongAway = std::chrono::milliseconds(250);
// After such a pause the other side is watched this long (at most the limit
// itself) without the window messages before its silence is declared: the
// steps of ours that waited meanwhile (a handshake's answer, the request)
// reach it only now, and it needs a moment to answer them.
constexpr auto kFreshLook = std::chrono::milliseconds(1000);

}  // namespace

// Everything of the exchange that moves on only when the other side (or the
// name lookup) answered something: the name looked up, the connection made,
// the secure connection made, the request sent, bytes of an answer's header
// or of its body arrived.
struct TIdHTTP::TExchangeSteps {
  curl_off_t Resolved = 0, Connected = 0, Secured = 0;
  long RequestBytes = 0;
  int64_t HeaderBytes = 0, BodyBytes = 0;
  bool operator==(const TExchangeSteps&) const = default;
};

struct TIdHTTP::TTransfer {
  std::string* Text = nullptr;  // body into text, or
  FILE* File = nullptr;         // body into a file
  int WriteError = 0;           // errno of a failed write into the file
  int64_t MaxBody = -1;         // below 0: no limit
  bool TooLong = false;
  bool NotPlain = false;  // a coded or partial body, refused before it is kept
  int64_t Received = 0;
  int64_t HeaderBytes = 0;  // of every answer's header lines, interim and redirects included
  THttpHeaders Headers;
  std::string RequestLine;  // of the last request sent, as libcurl sent it

  // A body whose announced length passes the limit; one without a length
  // (chunked, or ended by the connection) is counted as it comes.
  bool AnnouncedTooLong() const { return MaxBody >= 0 && Headers.ContentLength > MaxBody; }

  // What a callback raised: it ends the transfer (no byte taken) and is
  // raised again once libcurl has returned, never through its frames.
  std::exception_ptr Fault;

  // Step, kept from libcurl's frames: a failure is kept in Fault.
  template <size_t (*Step)(TTransfer*, char*, size_t)>
  static size_t Kept(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<TTransfer*>(self);
    try {
      return Step(t, data, size * count);
    } catch (...) {
      t->Fault = std::current_exception();
      return 0;
    }
  }

  static size_t OnBody(TTransfer* t, char* data, size_t n) {
    if (!t->Headers.Coding.empty() || t->Headers.Ranged) {
      t->NotPlain = true;
      return 0;
    }
    if (t->AnnouncedTooLong() || (t->MaxBody >= 0 && static_cast<uint64_t>(t->Received) + n >
                                                         static_cast<uint64_t>(t->MaxBody))) {
      t->TooLong = true;
      return 0;
    }
    if (t->Text) t->Text->append(data, n);
    if (t->File && std::fwrite(data, 1, n, t->File) != n) {
      t->WriteError = errno ? errno : EIO;
      return 0;
    }
    t->Received += static_cast<int64_t>(n);
    return n;
  }

  // libcurl's account of the transfer: the header of each request it sends
  // comes whole, its request line first.
  static int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    if (type != CURLINFO_HEADER_OUT) return 0;
    const std::string_view header(data, size);
    static_cast<TTransfer*>(self)->RequestLine = header.substr(0, header.find_first_of("\r\n"));
    return 0;
  }

  // Each header line of the answer (of each answer, after a redirect). The
  // header of a file's answer that announces a body beyond the limit ends the
  // request there, before the body is sent.
  static size_t OnHeader(TTransfer* t, char* data, size_t n) {
    t->HeaderBytes += static_cast<int64_t>(n);
    t->Headers.ReadLine(std::string_view(data, n));
    if (t->Headers.Ended && t->Headers.Status == 200 && t->AnnouncedTooLong()) {
      t->TooLong = true;
      return 0;
    }
    return n;
  }
};

std::string TIdHTTP::Get(const std::string& url) {
  std::string text;
  TTransfer transfer;
  transfer.Text = &text;
  Perform(url, false, transfer);
  return text;
}

void TIdHTTP::Get(const std::string& url, int fd) {
  // A stream on a copy of the descriptor: closing it leaves the caller's open.
  TFd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  FILE* file = copy.Valid() ? ::fdopen(copy.Get(), "wb") : nullptr;
  if (!file) throw EFCreateError("Cannot write the downloaded file", errno);
  copy.Release();  // the stream holds it now
  TTransfer transfer;
  transfer.File = file;
  try {
    Perform(url, false, transfer);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  if (std::fclose(file) != 0) throw EFCreateError("Cannot write the downloaded file", errno);
}

void TIdHTTP::Get(const std::string& url, const std::string& fileName) {
  // Created here, never opened as found: no file of another is written.
  TFd fd(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.Valid()) throw EFCreateError("Cannot create the file " + fileName, errno);
  try {
    Get(url, fd.Get());
  } catch (...) {
    fd.Reset();
    std::remove(fileName.c_str());
    throw;
  }
}

void TIdHTTP::Head(const std::string& url) {
  TTransfer transfer;
  Perform(url, true, transfer);
}

TIdHTTP::TExchangeSteps TIdHTTP::StepsOf(void* easy, const TTransfer& transfer) {
  TExchangeSteps steps;
  curl_easy_getinfo(easy, CURLINFO_NAMELOOKUP_TIME_T, &steps.Resolved);
  curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &steps.Connected);
  curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &steps.Secured);
  curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &steps.RequestBytes);
  steps.HeaderBytes = transfer.HeaderBytes;
  steps.BodyBytes = transfer.Received;
  return steps;
}

// Until the request has gone out the connection is being made, and the
// connect time-out applies too.
std::chrono::milliseconds TIdHTTP::SilenceLimit(const TExchangeSteps& steps) const {
  int limit = FReadTimeout;
  if (steps.RequestBytes == 0 && FConnectTimeout > 0 && (limit <= 0 || FConnectTimeout < limit))
    limit = FConnectTimeout;
  return std::chrono::milliseconds(limit);
}

// Drives the transfer alone, the window messages left waiting, until the
// exchange moves on or ends (true) or the time is up (false).
bool TIdHTTP::LookAgain(void* multi, void* easy, const TTransfer& transfer, TExchangeSteps& seen,
                        std::chrono::steady_clock::time_point until) {
  while (std::chrono::steady_clock::now() < until) {
    curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    int running = 0;
    curl_multi_perform(multi, &running);
    const TExchangeSteps steps = StepsOf(easy, transfer);
    if (!running || !(steps == seen)) {
      seen = steps;
      return true;
    }
  }
  return false;
}

// The multi handle runs in small steps; between them the window messages are
// pumped and OnWork runs. The time-outs count only the other side's silence:
// from the look that last saw the exchange move on, each look taken right
// after the transfer was driven, so what arrived while the program was busy
// elsewhere is seen before any silence is judged. After a long pause of the
// program's own, the other side gets a fresh look first (LookAgain).
void TIdHTTP::Drive(void* multi, void* easy, TTransfer& transfer) {
  using clock = std::chrono::steady_clock;
  FTimedOut = false;
  TExchangeSteps seen = StepsOf(easy, transfer);
  auto lastStep = clock::now();
  auto lastLook = lastStep;
  auto attentiveSince = lastStep;  // looked at without a long pause since
  int64_t reported = 0;
  for (;;) {
    int running = 0;
    curl_multi_perform(multi, &running);
    const auto now = clock::now();
    if (now - lastLook >= kLongAway) attentiveSince = now;
    lastLook = now;
    if (const TExchangeSteps steps = StepsOf(easy, transfer); !(steps == seen)) {
      seen = steps;
      lastStep = now;
    }
    const bool ended = !running || FAborted;
    const auto limit = SilenceLimit(seen);
    if (!ended && limit.count() > 0 && now - lastStep >= limit) {
      const auto fresh = std::min<clock::duration>(kFreshLook, limit);
      if (now - attentiveSince >= fresh ||
          !LookAgain(multi, easy, transfer, seen, attentiveSince + fresh)) {
        FTimedOut = true;
        return;
      }
      lastStep = lastLook = attentiveSince = clock::now();
      continue;
    }
    if (transfer.Received != reported) {
      reported = transfer.Received;
      if (OnWork) OnWork(this, wmRead, reported);
    }
    if (ended) return;
    curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    ProcessMessages();
  }
}

// What the proxy server answered in the server's place is told as the
// proxy's (EIdProxyRefused), by whom libcurl asked last: the proxy it was
// handed, or the server.
void TIdHTTP::ThrowIfProxyRefused(void* easy, long code, const std::string& url,
                                  const std::string& proxy, const std::string& requestLine) {
  const TAskedOf asked = AskedOf(requestLine);
  if (proxy.empty() || asked == TAskedOf::Server) return;
  const std::string named = ProxyWithoutLogin(proxy);
  // An https address is reached through a tunnel the proxy opens: any answer
  // to that but success is the proxy's own.
  long tunnel = 0;
  curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &tunnel);
  if (asked == TAskedOf::ProxyTunnel && (tunnel < 200 || tunnel > 299)) {
    if (tunnel == 0) return;  // no answer to it: the connection failed
    throw EIdProxyRefused(static_cast<int>(tunnel),
                          "The proxy " + named + " refused the way to the server (HTTP " +
                              std::to_string(tunnel) + "): " + url,
                          named);
  }
  // A plain address is asked of the proxy itself: a login it asks for is its
  // own, and so are a gateway's failures.
  if (asked == TAskedOf::Proxy && (code == 407 || code == 502 || code == 503 || code == 504))
    throw EIdProxyRefused(
        static_cast<int>(code),
        "The proxy " + named + " answered HTTP " + std::to_string(code) + ": " + url, named);
}

void TIdHTTP::Perform(const std::string& url, bool head, TTransfer& transfer) {
  EnsureCurl();
  FResponse = TIdHTTPResponse();
  FAborted = false;
  transfer.MaxBody = head ? -1 : FMaxBodySize;
  std::unique_ptr<CURL, TEasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, TMultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) throw EIdException("The HTTP library could not start a request");
  CURL* e = easy.get();
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOBODY, head ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &TTransfer::Kept<TTransfer::OnBody>);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &TTransfer::Kept<TTransfer::OnHeader>);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  // The proxy is handed to libcurl, none ("") included, so that it reads no
  // proxy variable itself: the one named in a refusal is the one it was given.
  // It still goes direct to an address "no_proxy" covers; the request line it
  // sent tells (OnDebug).
  const std::string proxy = ProxyForUrl(url);
  curl_easy_setopt(e, CURLOPT_PROXY, proxy.c_str());
  curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &TTransfer::OnDebug);
  curl_easy_setopt(e, CURLOPT_DEBUGDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
  // The time-outs are watched by Drive, which counts only the other side's
  // silence. libcurl's own connect limit counts every moment since the start,
  // also the time the window messages took between steps, so it is set out of
  // reach while a limit of ours watches the connection.
  if (FConnectTimeout > 0 || FReadTimeout > 0)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kUnwatchedConnectMs);
  // The plain bytes of the file: libcurl decodes nothing it is not asked to,
  // and a server that is not told otherwise may send them compressed.
  curl_slist* headers = curl_slist_append(nullptr, "Accept-Encoding: identity");
  if (!FAccept.empty()) headers = curl_slist_append(headers, ("Accept: " + FAccept).c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                         &curl_slist_free_all);
  if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
  curl_multi_add_handle(multi.get(), e);
  // Detaches the request from the multi handle however this call ends.
  struct TDetach {
    CURLM* Multi;
    CURL* Easy;
    ~TDetach() { curl_multi_remove_handle(Multi, Easy); }
  } detach{multi.get(), e};

  Drive(multi.get(), e, transfer);
  CURLcode result = CURLE_OK;
  int pending = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi.get(), &pending))
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  TakeOutcome(e, result, url, proxy, error, transfer);
}

// The finished request's answer into FResponse, or the error it comes to:
// this object's own stop or time-out, a refusal of the proxy, an answer too
// long or a body that could not be kept, a redirect loop or an address of
// another kind, no secure connection, a failed transfer, an answer that is
// no answer, an HTTP error, or an answer that is not the plain file.
void TIdHTTP::TakeOutcome(void* easy, int curlResult, const std::string& url,
                          const std::string& proxy, const char* error,
                          const TTransfer& transfer) {
  CURL* e = easy;
  const auto result = static_cast<CURLcode>(curlResult);
  long code = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
  if (transfer.Fault) std::rethrow_exception(transfer.Fault);
  if (FAborted) throw EIdAborted("Stopped: " + url);
  if (FTimedOut) throw EIdException("Read timed out: " + url);
  ThrowIfProxyRefused(e, code, url, proxy, transfer.RequestLine);
  if (transfer.TooLong)
    throw EIdTooLarge("The answer is longer than " + std::to_string(FMaxBodySize) +
                      " bytes: " + url);
  if (transfer.WriteError)
    throw EFCreateError("Cannot write the download of " + url, transfer.WriteError);
  if (result == CURLE_TOO_MANY_REDIRECTS)
    throw EIdRedirectLoop("The server redirects the request round in a loop: " + url);
  // libcurl refused the address's kind: the one given, or where a redirect
  // sent the request.
  if (result == CURLE_UNSUPPORTED_PROTOCOL) {
    long redirects = 0;
    curl_easy_getinfo(e, CURLINFO_REDIRECT_COUNT, &redirects);
    const char* target = nullptr;
    curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &target);
    const std::string where = target ? target : url;
    throw EIdAddressRefused(where + " is no http or https address: " + url, where, redirects > 0);
  }
  // A coded or partial answer is refused as such, whatever libcurl made of
  // its body (it undoes some transfer codings, and may fail at it).
  const bool notPlain = transfer.Headers.Ended && (!transfer.Headers.Coding.empty() ||
                                                   transfer.Headers.Ranged || transfer.NotPlain);
  if (IsSecureConnectionFailure(result))
    throw EIdNoSecureConnection("No secure connection that can be trusted (" +
                                std::string(error[0] ? error : curl_easy_strerror(result)) +
                                "): " + url);
  if (result != CURLE_OK && !notPlain)
    throw EIdException(std::string(error[0] ? error : curl_easy_strerror(result)) + ": " + url);
  // libcurl takes an answer cut inside its header, one with two lengths, or
  // one whose status line it cannot read, as it stands.
  if (!transfer.Headers.Ended) throw EIdException("The answer ended inside its header: " + url);
  // A status line libcurl could not read gives no status at all.
  if (code < 200 || code > 599)
    throw EIdException("The answer has no valid status (" + std::to_string(code) + "): " + url);
  if (transfer.Headers.Ambiguous)
    throw EIdException("The answer gives its length in two ways: " + url);
  FResponse.ResponseCode = static_cast<int>(code);
  FResponse.ContentLength = transfer.Headers.ContentLength;
  FResponse.BodySize = transfer.Received;
  if (code >= 400)
    throw EIdHTTPProtocolException(static_cast<int>(code),
                                   "HTTP error " + std::to_string(code) + ": " + url);
  if (code != 200)
    throw EIdNotPlainBody("The answer is not the file (HTTP " + std::to_string(code) + "): " + url);
  if (notPlain)
    throw EIdNotPlainBody(
        (transfer.Headers.Coding.empty()
             ? std::string("The answer holds a part of the file: ")
             : "The answer is coded (" + transfer.Headers.Coding + "), not the plain file: ") +
        url);
}
