#include "app/ProgramCopySocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Longest wait of one look, so that the time left is looked at again.
constexpr int kCopyPollStep = 50;

bool CopySocketAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

bool CopySocketAddressFits(const std::string& Path) {
  sockaddr_un address;
  return CopySocketAddress(Path, address);
}

int ListenCopySocket(const std::string& Path) {
  sockaddr_un address;
  if (!CopySocketAddress(Path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  ::unlink(Path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool CopyPeerIsThisUser(int Fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return ::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

int ConnectCopySocket(const std::string& Path) {
  sockaddr_un address;
  if (!CopySocketAddress(Path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      !CopyPeerIsThisUser(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TCopyRead AskCopy(int Fd, const std::string& Request, std::string& Answer,
                  const std::function<uint32_t()>& Left) {
  const std::string line = Request + "\n";
  if (::send(Fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
    return TCopyRead::Ended;
  std::string got;
  for (;;) {
    const size_t end = got.find('\n');
    if (end != std::string::npos) {
      Answer = got.substr(0, end);
      return TCopyRead::Line;
    }
    const uint32_t left = Left();
    if (left == 0) return TCopyRead::TimedOut;
    pollfd look{Fd, POLLIN, 0};
    const int ready = ::poll(&look, 1, static_cast<int>(std::min<uint32_t>(left, kCopyPollStep)));
    if (ready < 0 && errno != EINTR) return TCopyRead::Ended;
    if (ready <= 0) continue;
    char bytes[64];
    const ssize_t n = ::recv(Fd, bytes, sizeof(bytes), 0);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return TCopyRead::Ended;
    if (n > 0) got.append(bytes, static_cast<size_t>(n));
    if (got.size() > 256) return TCopyRead::Ended;  // no answer of ours is that long
  }
}
