/*
 * Makes the copy socket's names and addresses and carries one request and its answer over it. A
 * folder's key is hashed into a file name, and a path to that file is turned into a socket address
 * that either a listener binds or a later start connects to. AskCopy then sends one line over the
 * connection and polls in short steps until an answer line, the end of the connection or the end
 * of the time. Failures come back as an empty descriptor or a result value.
 */
#include "app/ProgramCopySocket.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/ProcFiles.h"

namespace {

// Longest wait of one look, so that the time left is looked at again.
constexpr int kCopyPollStep = 50;

// A path too long for a socket's address is reached through the descriptor
// of its folder ("/proc/self/fd/N/name"); Folder then holds that descriptor.
struct TSocketPlace {
  sockaddr_un Address{};
  socklen_t Size = 0;
  // Must stay open until bind or connect has run, since the address leads through its number; the
  // callers therefore keep the whole place as a local.
  TFd Folder;
  explicit TSocketPlace(const std::string& path) {
    Address.sun_family = AF_UNIX;
    std::string reach = path;
    if (reach.size() >= sizeof(Address.sun_path)) {
      const size_t slash = path.find_last_of('/');
      Folder.Reset(::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      reach = DescriptorPath(Folder.Get()) + path.substr(slash);
    }
    // Address starts zeroed and at least its last byte is left alone, so the name stays
    // terminated; Size counts that zero too.
    const size_t size = std::min(reach.size(), sizeof(Address.sun_path) - 1);
    std::memcpy(Address.sun_path, reach.data(), size);
    Size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + size + 1);
  }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&Address); }
};

}  // namespace

std::string CopySocketName(const std::string& Key) {
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, Key.c_str(), -1);
  std::string name = std::string("esctool-") + std::string(digest).substr(0, 16);
  g_free(digest);
  return name;
}

std::string FolderKeyName(const std::string& Folder) {
  struct stat st {};
  if (::stat(Folder.c_str(), &st) != 0) return CopySocketName(Folder);
  // Device 5 and inode 12 give the key "folder 5:12"; a folder that can't be looked at is keyed by
  // its path text instead.
  return CopySocketName("folder " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
}

TFd ListenCopySocket(const std::string& Path) {
  const TSocketPlace place(Path);
  TFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd.Valid()) return fd;
  if (::bind(fd.Get(), place.Get(), place.Size) != 0 || ::listen(fd.Get(), 16) != 0) {
    // Closing the descriptor may change errno, which the caller reads to learn why.
    const int code = errno;
    fd.Reset();
    errno = code;
  }
  return fd;
}

TFd ConnectCopySocket(const std::string& Path) {
  const TSocketPlace place(Path);
  TFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.Valid() && ::connect(fd.Get(), place.Get(), place.Size) != 0) fd.Reset();
  return fd;
}

long CopyPeerUser(int Fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return -1;
  return static_cast<long>(peer.uid);
}

pid_t CopyPeerProcess(int Fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
  return peer.pid;
}

TCopyRead AskCopy(int Fd, const std::string& Request, std::string& Answer,
                  const std::function<uint32_t()>& Left) {
  const std::string line = Request + "\n";
  if (::send(Fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
      static_cast<ssize_t>(line.size()))
    return TCopyRead::Ended;
  std::string got;
  for (;;) {
    const size_t end = got.find('\n');
    if (end != std::string::npos) {
      Answer = got.substr(0, end);
      return TCopyRead::Line;
    }
    // Once the time is up, one more look without waiting: an answer that came
    // while this process stood still (stopped, not scheduled) came in time.
    const uint32_t left = Left();
    pollfd look{Fd, POLLIN, 0};
    // With 120 ms left this waits at most 50, with 30 left at most 30, and with none it returns at
    // once. Left runs anew each round.
    const int ready = ::poll(&look, 1, static_cast<int>(std::min<uint32_t>(left, kCopyPollStep)));
    if (ready < 0 && errno != EINTR) return TCopyRead::Ended;
    if (ready <= 0 && left == 0) return TCopyRead::TimedOut;
    if (ready <= 0) continue;
    char bytes[64];
    const ssize_t n = ::recv(Fd, bytes, sizeof(bytes), 0);
    // A closed connection also wakes the poll, and recv then gives 0.
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return TCopyRead::Ended;
    if (n > 0) got.append(bytes, static_cast<size_t>(n));
    if (got.size() > 256) return TCopyRead::Ended;  // no answer of ours is that long
  }
}
