/*
 * Serves scripted HTTP answers on a loopback port from one background thread. The thread waits in
 * poll for a connection or a wake-up byte, reads the request head, records the request, looks up
 * its path and sends what the route asks for. Clients are served one after another, so a slow or
 * stalled answer holds up the next one. The routes and the recorded requests are shared with the
 * test's thread under FMutex, which is not held while bytes are sent.
 */
#include "tests/support/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <sstream>
#include <stdexcept>

// Port 0 lets the system pick a free port, which getsockname then reads back. The socket already
// listens when the thread starts, so a client may connect as soon as the constructor returns.
TTestHttpServer::TTestHttpServer() {
  FListen = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (FListen < 0 || bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(FListen, 16) != 0 ||
      getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(FWake) != 0)
    throw std::runtime_error("the test HTTP server cannot listen");
  FPort = ntohs(address.sin_port);
  FThread = std::thread([this] { Serve(); });
}

// The pipe is closed only after Stop has joined the thread, which polls its read end.
TTestHttpServer::~TTestHttpServer() {
  Stop();
  close(FWake[0]);
  close(FWake[1]);
}

std::string TTestHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(FPort); }

void TTestHttpServer::Set(const std::string& path, const TRoute& route) {
  std::lock_guard<std::mutex> lock(FMutex);
  FRoutes[path] = route;
}

std::vector<TTestHttpServer::TRequest> TTestHttpServer::Requests() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FRequests;
}

void TTestHttpServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(FMutex);
  FRequests.clear();
}

// A second call finds the thread already joined and returns. The byte wakes a poll that has no
// time limit, and the listening socket is closed after the join because Serve still uses it until
// then.
void TTestHttpServer::Stop() {
  if (!FThread.joinable()) return;
  FStopping = true;
  const char byte = 1;
  (void)!write(FWake[1], &byte, 1);
  FThread.join();
  close(FListen);
}

void TTestHttpServer::Serve() {
  while (!FStopping) {
    pollfd fds[2] = {{FListen, POLLIN, 0}, {FWake[0], POLLIN, 0}};
    // The wake-up byte is never read, so the pipe stays readable and every later poll, here or in
    // the middle of an answer, sees the stop as well.
    if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) break;
    const int client = accept(FListen, nullptr, nullptr);
    if (client < 0) continue;
    // A client that neither sends nor reads for two minutes is gone: the
    // server's thread must not wait on it for ever, or Stop would too.
    const timeval limit{120, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    Answer(client);
    close(client);
  }
}

namespace {

// Whether the bytes can start an HTTP request: a method in capitals.
bool StartsAsHttp(const std::string& head) {
  return !head.empty() && head[0] >= 'A' && head[0] <= 'Z';
}

// Reads up to the blank line that ends the request head, or only the first
// bytes when they start no HTTP request.
std::string ReadHead(int client) {
  std::string head;
  char buffer[1024];
  // The limit is tested before each read, so the head can pass 65536 by up to 1023 bytes. A client
  // that closes or times out early leaves a partial head, which is still returned.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
    if (!StartsAsHttp(head)) break;
  }
  return head;
}

// Answers the bytes sent: fewer than the data's when the client went.
size_t SendAll(int client, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the whole test program.
    const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return sent;
    sent += static_cast<size_t>(n);
  }
  return sent;
}

}  // namespace

void TTestHttpServer::Answer(int client) {
  const std::string bytes = ReadHead(client);
  if (!StartsAsHttp(bytes)) {
    // A plain server answers what is no HTTP request (the handshake of a
    // secure connection) at once.
    SendAll(client, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  std::istringstream head(bytes);
  TRequest request;
  // The path is kept with its query, so "/a?x=1" needs a route of its own. The rest of the request
  // line is taken by the first getline below.
  head >> request.Method >> request.Path;
  std::string line;
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon), value = line.substr(colon + 1);
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    // A value of spaces alone gives npos here, which erases all of it.
    value.erase(0, value.find_first_not_of(' '));
    request.Headers[name] = value;
  }
  request.Accept = request.Headers.count("accept") ? request.Headers["accept"] : "";
  TRoute route{404, "not found", "", -1};
  size_t index = 0;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    // The request is recorded before the answer goes out, so a client holding its answer finds it
    // listed, though BodySent may still be 0 for a moment.
    index = FRequests.size();
    FRequests.push_back(request);
    const auto found = FRoutes.find(request.Path);
    if (found != FRoutes.end()) route = found->second;
  }
  if (route.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.DelayMs));
  const long long sent = SendBody(client, route, request.Method);
  std::lock_guard<std::mutex> lock(FMutex);
  // ClearRequests may have emptied the list during the answer, and then the count is dropped.
  if (index < FRequests.size()) FRequests[index].BodySent = sent;
}

long long TTestHttpServer::SendBody(int client, const TRoute& route, const std::string& method) {
  const std::string& raw = method == "HEAD" ? route.RawHead : route.Raw;
  // The count here covers all raw bytes, status line and headers included.
  if (!raw.empty()) return static_cast<long long>(SendAll(client, raw));
  if (route.EndlessChunks && method != "HEAD") {
    SendAll(client, "HTTP/1.1 " + std::to_string(route.Status) +
                        " X\r\nTransfer-Encoding: chunked\r\n" + route.Headers +
                        "Connection: close\r\n\r\n");
    // The chunk size is hexadecimal: 4000 is 16384 bytes, matching the 0x4000 added per chunk sent
    // whole.
    const std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
    long long sent = 0;
    while (!FStopping && SendAll(client, chunk) == chunk.size()) sent += 0x4000;
    return sent;
  }
  const std::string length =
      route.ContentLength.empty() ? std::to_string(route.Body.size()) : route.ContentLength;
  SendAll(client, "HTTP/1.1 " + std::to_string(route.Status) + " X\r\nContent-Length: " + length +
                      "\r\n" + route.Headers + "Connection: close\r\n\r\n");
  if (method == "HEAD") return 0;
  // Pacing takes precedence over StallAfter when a route sets both.
  if (route.PaceMs > 0 && route.PaceBytes > 0) return SendPaced(client, route);
  if (route.StallAfter < 0) return static_cast<long long>(SendAll(client, route.Body));
  // substr stops at the body's end, so a StallAfter beyond it sends the whole body and then holds
  // the connection.
  const size_t sent = SendAll(client, route.Body.substr(0, static_cast<size_t>(route.StallAfter)));
  // Holds the connection until the client closes it or the server stops.
  pollfd fds[2] = {{client, POLLIN, 0}, {FWake[0], POLLIN, 0}};
  char buffer[256];
  while (poll(fds, 2, -1) > 0 && !(fds[1].revents & POLLIN))
    if (recv(client, buffer, sizeof(buffer), 0) <= 0) break;
  return static_cast<long long>(sent);
}

// A body of 10 bytes with PaceBytes 4 goes out as 4, 4 and 2, with two pauses and none after the
// last piece.
long long TTestHttpServer::SendPaced(int client, const TRoute& route) {
  size_t sent = 0;
  while (sent < route.Body.size()) {
    const std::string piece = route.Body.substr(sent, route.PaceBytes);
    const size_t n = SendAll(client, piece);
    sent += n;
    if (n < piece.size() || sent == route.Body.size()) break;
    pollfd wake{FWake[0], POLLIN, 0};
    // Polling the wake pipe serves as the pause: 0 means the time ran out and the next piece is
    // due, while a stop ends the answer at once.
    if (poll(&wake, 1, route.PaceMs) != 0) break;
  }
  return static_cast<long long>(sent);
}
