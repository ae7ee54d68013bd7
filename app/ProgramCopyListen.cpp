// The running copy's side of the copy socket (app/ProgramCopySocket.h): it
// answers "raise" from a process of its user on the main loop once its
// window can be brought to the front; it keeps the connection of a raised
// window open, so that the later start learns when this copy ends.

#include <glib-unix.h>
#include <glib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <list>
#include <string>
#include <utility>

#include "app/ProgramCopy.h"
#include "app/ProgramCopySocket.h"
#include "platform/rtl/Guarded.h"

namespace {

// How soon a request that came before the window showed is looked at again.
constexpr guint kCopyAnswerAgain = 50;
// The longest request line a later start sends.
constexpr size_t kCopyRequestLimit = 64;
// Root may connect too: the connections of other users' processes served
// at a time, and how long each may take to ask.
constexpr size_t kOtherUsersLimit = 8;
constexpr guint kOtherUserWait = 2000;

struct TCopyRequest {
  TFd Fd;
  guint Watch = 0;   // the connection's input
  guint Again = 0;   // the answer, due on the main loop
  guint Expiry = 0;  // another user's connection that asked nothing in time
  std::string Got;
  bool Answered = false;
  bool ThisUser = false;  // the other end is a process of this copy's user
};

std::list<TCopyRequest>& CopyRequests() {
  static std::list<TCopyRequest> requests;
  return requests;
}

std::function<TComeForward()>& ComeForwardHandler() {
  static std::function<TComeForward()> handler;
  return handler;
}

void DropCopyRequest(TCopyRequest* request) {
  if (request->Watch) g_source_remove(request->Watch);
  if (request->Again) g_source_remove(request->Again);
  if (request->Expiry) g_source_remove(request->Expiry);
  CopyRequests().remove_if([request](const TCopyRequest& r) { return &r == request; });
}

gboolean OnCopyAnswerDue(gpointer data) {
  auto* request = static_cast<TCopyRequest*>(data);
  request->Again = 0;
  const TComeForward state = ComeForwardHandler() ? ComeForwardHandler()() : TComeForward::NotYet;
  if (state == TComeForward::NotYet) {
    request->Again = g_timeout_add(kCopyAnswerAgain, Guarded<OnCopyAnswerDue>(), request);
    return G_SOURCE_REMOVE;
  }
  const std::string line =
      std::string(state == TComeForward::Raised ? CopyAnswerRaised : CopyAnswerClosing) + "\n";
  (void)::send(request->Fd.Get(), line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  request->Answered = true;
  if (state == TComeForward::Closing) DropCopyRequest(request);
  return G_SOURCE_REMOVE;
}

gboolean OnCopyRequestInput(gint fd, GIOCondition, gpointer data) {
  auto* request = static_cast<TCopyRequest*>(data);
  char bytes[kCopyRequestLimit];
  const ssize_t n = ::recv(fd, bytes, sizeof(bytes), MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
  const bool ended = n <= 0;
  if (!ended && !request->Answered) request->Got.append(bytes, static_cast<size_t>(n));
  const size_t end = request->Got.find('\n');
  const std::string line = end == std::string::npos ? "" : request->Got.substr(0, end);
  const bool raise = line == CopyRequestRaise && request->ThisUser;
  const bool wrong =
      request->Got.size() > kCopyRequestLimit || (end != std::string::npos && !raise);
  if (ended || wrong) {
    request->Watch = 0;
    DropCopyRequest(request);
    return G_SOURCE_REMOVE;
  }
  if (raise && !request->Answered && !request->Again) {
    request->Got.clear();
    request->Again = g_idle_add(Guarded<OnCopyAnswerDue>(), request);
  }
  return G_SOURCE_CONTINUE;
}

gboolean OnOtherUserExpiry(gpointer data) {
  auto* request = static_cast<TCopyRequest*>(data);
  request->Expiry = 0;
  DropCopyRequest(request);
  return G_SOURCE_REMOVE;
}

size_t OtherUsersConnections() {
  return static_cast<size_t>(std::count_if(CopyRequests().begin(), CopyRequests().end(),
                                           [](const TCopyRequest& r) { return !r.ThisUser; }));
}

gboolean OnCopyConnection(gint fd, GIOCondition, gpointer) {
  for (;;) {
    TFd connection(::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!connection.Valid()) return G_SOURCE_CONTINUE;
    const bool thisUser = CopyPeerUser(connection.Get()) == static_cast<long>(::geteuid());
    if (!thisUser && OtherUsersConnections() >= kOtherUsersLimit) continue;
    TCopyRequest& request = CopyRequests().emplace_back();
    request.Fd = std::move(connection);
    request.ThisUser = thisUser;
    request.Watch =
        g_unix_fd_add(request.Fd.Get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                      Guarded<OnCopyRequestInput, G_SOURCE_CONTINUE>(), &request);
    if (!thisUser)
      request.Expiry = g_timeout_add(kOtherUserWait, Guarded<OnOtherUserExpiry>(), &request);
  }
}

}  // namespace

// The socket's file is made for the user alone: the folder lets no other
// user in, and a process of another user is not believed all the same.
bool TProgramCopy::Listen() {
  FSocket = ListenCopySocket(FSocketPath);
  if (!FSocket.Valid()) return false;
  (void)::chmod(FSocketPath.c_str(), 0600);
  FSocketSource = g_unix_fd_add(FSocket.Get(), G_IO_IN,
                                Guarded<OnCopyConnection, G_SOURCE_CONTINUE>(), nullptr);
  return true;
}

// Every connection closes with the socket: a later start that waits on one
// learns that this copy ends.
void TProgramCopy::StopListening() {
  while (!CopyRequests().empty()) DropCopyRequest(&CopyRequests().front());
  if (FSocketSource) g_source_remove(FSocketSource);
  FSocketSource = 0;
  FSocket.Reset();
}

void SetComeForwardHandler(std::function<TComeForward()> Raise) {
  ComeForwardHandler() = std::move(Raise);
}
