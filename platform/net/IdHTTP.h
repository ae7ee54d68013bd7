#pragma once
// HTTP client over libcurl. Every call blocks until the transfer has ended,
// but drives libcurl's multi interface in small steps and pumps the window
// messages between them (ProcessMessages of the clock seam), so the windows
// keep repainting and answering input while a request waits.
//
// Only http and https addresses are fetched (redirects included): any other
// address (file://, ftp://), given or a redirect's, raises EIdAddressRefused. A status of
// 400 or more raises EIdHTTPProtocolException; a failed connection or a
// time-out raises EIdException; what the proxy server in use answered in the
// server's place raises EIdProxyRefused; a request stopped by Abort raises EIdAborted;
// redirects that go round in a loop raise EIdRedirectLoop; a body longer than
// the caller takes raises EIdTooLarge, as soon as its length or its bytes say
// so (an endless body included); an https address
// whose server gives no secure connection this computer can trust (a plain
// server answers there, or its certificate fails) raises EIdNoSecureConnection.
// An answer that ends inside its header, has no valid status or gives its
// length in two ways that may disagree, raises EIdException too: it is not taken for a whole
// answer. Every request asks for the plain bytes ("Accept-Encoding: identity"), and only an answer
// that is the whole plain body is taken: one whose status is not 200, that holds a part (a
// "Content-Range") or names a coding of its body ("Content-Encoding: gzip", a transfer coding other
// than chunks) raises EIdNotPlainBody, and its body is not kept. A body without a length that ends
// when the server closes the connection cannot be told from one cut off there; callers that know
// what size to expect compare it with Response().BodySize. A file that cannot be written raises
// EFCreateError with the system's error number.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

class EIdException : public Exception {
 public:
  using Exception::Exception;
};

// The request was stopped by Abort.
class EIdAborted : public EIdException {
 public:
  using EIdException::EIdException;
};

// The server sent the request on from address to address without end.
class EIdRedirectLoop : public EIdException {
 public:
  using EIdException::EIdException;
};

// The request leads to an address of a kind the client does not fetch
// (file://, ftp://...): the address given, or where the server's redirect
// sent it (Redirected). Target names it.
class EIdAddressRefused : public EIdException {
 public:
  EIdAddressRefused(const std::string& message, const std::string& target, bool redirected)
      : EIdException(message), FTarget(target), FRedirected(redirected) {}
  const std::string& Target() const { return FTarget; }
  bool Redirected() const { return FRedirected; }

 private:
  std::string FTarget;
  bool FRedirected;
};

// The answer's body is larger than the caller takes (SetMaxBodySize): its
// announced length says so, or more bytes than that came.
class EIdTooLarge : public EIdException {
 public:
  using EIdException::EIdException;
};

// An https address without a secure connection this computer can trust: the
// server answered without one, or its certificate could not be verified.
class EIdNoSecureConnection : public EIdException {
 public:
  using EIdException::EIdException;
};

// The answer is not the whole plain body asked for: compressed, a part of it,
// or a status other than 200 (no content, a redirect not followed, ...).
class EIdNotPlainBody : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdHTTPProtocolException : public EIdException {
 public:
  EIdHTTPProtocolException(int code, const std::string& message)
      : EIdException(message), FErrorCode(code) {}
  int ErrorCode() const { return FErrorCode; }

 private:
  int FErrorCode;
};

// The proxy server in use answered in the server's place: it asks for a
// login (407), refused to open the way to an https address's server (its
// answer to CONNECT, whatever the status), or as the gateway of a plain
// address could not reach the server or get its answer (502, 503, 504).
// Proxy names it as the environment gives it, without a login.
class EIdProxyRefused : public EIdHTTPProtocolException {
 public:
  EIdProxyRefused(int code, const std::string& message, const std::string& proxy)
      : EIdHTTPProtocolException(code, message), FProxy(proxy) {}
  const std::string& Proxy() const { return FProxy; }

 private:
  std::string FProxy;
};

enum TWorkMode { wmRead, wmWrite };
// Sender, mode, bytes of the body received so far in this request.
using TWorkEvent = std::function<void(TObject* Sender, TWorkMode mode, int64_t count)>;

// What the last request answered.
struct TIdHTTPResponse {
  int ResponseCode = 0;
  // The "Content-Length" header as a number; -1 when absent or not a number.
  int64_t ContentLength = -1;
  // The bytes of the body received.
  int64_t BodySize = 0;
};

class TIdHTTP : public TComponent {
 public:
  explicit TIdHTTP(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  std::string ClassName() const override { return "TIdHTTP"; }

  // Milliseconds; 0 waits without limit. The read time-out ends a transfer
  // that receives nothing for that long; the connect time-out one whose
  // connection is not made in time. Both count the other side's silence
  // only: what arrived while the program was busy elsewhere (the window
  // messages, OnWork, a modal box) is looked at before a silence is judged.
  void SetReadTimeout(int ms) { FReadTimeout = ms; }
  void SetConnectTimeout(int ms) { FConnectTimeout = ms; }
  // The most bytes a body may have, below 0 for no limit: a body announced
  // longer ends the request with EIdTooLarge before any of it is kept, and one
  // that grows longer once it passes the limit. A HEAD request has no body.
  void SetMaxBodySize(int64_t bytes) { FMaxBodySize = bytes; }
  // The request header "Accept"; empty sends libcurl's own.
  void SetAccept(const std::string& value) { FAccept = value; }

  // The body of the address as bytes (UTF-8 text as sent).
  std::string Get(const std::string& url);
  // Writes the body of the address through the open descriptor fd, from its
  // offset; fd stays open. The file is never opened again by its name.
  void Get(const std::string& url, int fd);
  // Writes the body of the address into a new file, which must not exist
  // yet; it is removed when the request fails.
  void Get(const std::string& url, const std::string& fileName);
  // Asks for the headers only; the answer is in Response().
  void Head(const std::string& url);
  // Stops the request under way (called from a handler that runs while it
  // waits, a Cancel button's click): it raises EIdAborted at its next step.
  // The next request starts afresh.
  void Abort() { FAborted = true; }
  // Nothing stays open between requests, so there is nothing to disconnect.
  const TIdHTTPResponse& Response() const { return FResponse; }

  // Runs between transfer steps whenever more of the body has arrived.
  TWorkEvent OnWork;

 private:
  struct TTransfer;
  struct TExchangeSteps;
  void Perform(const std::string& url, bool head, TTransfer& transfer);
  // The steps between Perform's set-up and its verdict (void*: libcurl's handles).
  void Drive(void* multi, void* easy, TTransfer& transfer);
  static TExchangeSteps StepsOf(void* easy, const TTransfer& transfer);
  std::chrono::milliseconds SilenceLimit(const TExchangeSteps& steps) const;
  static bool LookAgain(void* multi, void* easy, const TTransfer& transfer, TExchangeSteps& seen,
                        std::chrono::steady_clock::time_point until);
  void TakeOutcome(void* easy, int curlResult, const std::string& url, const std::string& proxy,
                   const char* error, const TTransfer& transfer);
  static void ThrowIfProxyRefused(void* easy, long code, const std::string& url,
                                  const std::string& proxy, const std::string& requestLine);
  int FReadTimeout = 0;
  int FConnectTimeout = 0;
  int64_t FMaxBodySize = -1;
  std::string FAccept;
  TIdHTTPResponse FResponse;
  bool FAborted = false;
  bool FTimedOut = false;
};
