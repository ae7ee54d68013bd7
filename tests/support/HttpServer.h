#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of the network code. It runs
// on a thread of its own, answers GET and HEAD from a table of paths, closes
// every connection after one answer and records the requests it saw. A route
// may answer with raw bytes, to play a server that breaks off or misspeaks.
// What does not start as an HTTP request (the handshake of an https address)
// is answered at once with 400, as plain servers answer it.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TTestHttpServer {
 public:
  struct TRoute {
    int Status = 200;
    std::string Body = "";
    // Sent as "Content-Length" when not empty; otherwise the body's size.
    std::string ContentLength = "";
    // Sends this many bytes of the body and then nothing more until the client
    // gives up (-1: the whole body).
    long StallAfter = -1;
    // Milliseconds the server waits before it answers.
    int DelayMs = 0;
    // A server that keeps sending: the body goes in pieces of PaceBytes with
    // PaceMs between them (0: all at once).
    int PaceMs = 0;
    size_t PaceBytes = 0;
    // A GET is answered with a chunked body that never ends: chunks of
    // 16 KiB until the client closes the connection or the server stops.
    bool EndlessChunks = false;
    // When not empty, a GET is answered with these bytes as they stand (status
    // line, headers, body, or anything else) and the connection is closed
    // after them; a HEAD gets RawHead the same way when it is not empty, else
    // the answer of the fields above.
    std::string Raw = "";
    std::string RawHead = "";
    // Header lines sent after "Content-Length" in the answer to GET and HEAD,
    // each ending in "\r\n" ("Content-Encoding: gzip\r\n").
    std::string Headers = "";
  };
  struct TRequest {
    std::string Method;
    std::string Path;
    std::string Accept;
    // The request's header lines by their name in lower case, values trimmed.
    std::map<std::string, std::string> Headers;
    // The bytes of the body the server sent before the answer ended (the
    // client took them or closed the connection).
    long long BodySent = 0;
  };

  TTestHttpServer();
  ~TTestHttpServer();
  TTestHttpServer(const TTestHttpServer&) = delete;
  TTestHttpServer& operator=(const TTestHttpServer&) = delete;

  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;
  void Set(const std::string& path, const TRoute& route);
  void Set(const std::string& path, const std::string& body) {
    Set(path, TRoute{200, body, "", -1});
  }
  std::vector<TRequest> Requests();
  void ClearRequests();
  // Stops answering and closes the port (addresses then refuse connections).
  void Stop();

 private:
  void Serve();
  void Answer(int client);
  // Sends the answer's body by the route; answers the bytes of it sent.
  long long SendBody(int client, const TRoute& route, const std::string& method);
  long long SendPaced(int client, const TRoute& route);
  int FListen = -1;
  int FWake[2] = {-1, -1};
  int FPort = 0;
  std::atomic<bool> FStopping{false};
  std::mutex FMutex;
  std::map<std::string, TRoute> FRoutes;
  std::vector<TRequest> FRequests;
  std::thread FThread;
};
