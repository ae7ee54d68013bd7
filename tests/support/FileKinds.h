#pragma once
// Files that are no regular file (a pipe, a socket, a device), made for real on disk, and the
// growth of the process's peak memory over a piece of work (read from the kernel, so it holds under
// the sanitizers' allocators too).

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// A named pipe that no process writes to: reading it would wait for good.
inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// A local socket's name in the file system: it cannot be opened as a file.
inline bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return made;
}

// A link to /dev/zero: reading it never ends.
inline bool LinkToDevZero(const std::string& path) {
  return ::symlink("/dev/zero", path.c_str()) == 0;
}

// A character device with the numbers of /dev/null, made in a scratch folder
// (only root may): a device node no test can harm. False when it cannot be made.
inline bool MakeNullDeviceCopy(const std::string& path) {
  struct stat null {};
  if (::stat("/dev/null", &null) != 0 || !S_ISCHR(null.st_mode)) return false;
  return ::mknod(path.c_str(), S_IFCHR | 0666, null.st_rdev) == 0;
}

// The kinds of path that are no regular file, each made for real at a path
// that does not exist yet: what every reader must name rather than read.
struct TNoFileKind {
  const char* Kind;
  std::function<bool(const std::string&)> Make;
};
inline const std::vector<TNoFileKind>& NoFileKinds() {
  static const std::vector<TNoFileKind> kinds = {
      {"pipe", MakeFifo},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
      {"socket", MakeSocket},
      {"link to /dev/zero", LinkToDevZero},
  };
  return kinds;
}

// A file of this many bytes that takes no room on disk.
inline bool MakeSparseFile(const std::string& path, uintmax_t bytes) {
  std::ofstream(path, std::ios::binary).close();
  return ::truncate(path.c_str(), static_cast<off_t>(bytes)) == 0;
}

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
inline uintmax_t ProcessStatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, field.size() + 1, field + ":") == 0)
      return std::stoull(line.substr(field.size() + 1));
  return 0;
}

// How far the peak resident memory rose above the memory in use before the
// work, in bytes.
inline uintmax_t PeakMemoryGrowth(const std::function<void()>& work) {
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the present size
  const uintmax_t before = ProcessStatusKb("VmRSS");
  work();
  const uintmax_t peak = ProcessStatusKb("VmHWM");
  return peak > before ? (peak - before) * 1024 : 0;
}
