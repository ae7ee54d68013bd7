#include "platform/rtl/PartFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/rtl/Streams.h"

namespace fs = std::filesystem;

namespace {

const std::string kMark = ".esctool-";
const std::string kEnding = ".part";
std::function<int(int)>& FlushCall() {
  static std::function<int(int)> call;
  return call;
}

int Flush(int fd) { return FlushCall() ? FlushCall()(fd) : ::fsync(fd); }

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id of a partial file's name (target + ".esctool-<pid>-<n>.part",
// the target's name not empty); 0 when the name has another shape.
pid_t PartFileProcess(std::string_view name) {
  if (name.size() <= kEnding.size() || !name.ends_with(kEnding)) return 0;
  const std::string_view stem = name.substr(0, name.size() - kEnding.size());
  const size_t mark = stem.rfind(kMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view numbers = stem.substr(mark + kMark.size());
  const size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view pid = numbers.substr(0, dash);
  if (!AllDigits(pid) || !AllDigits(numbers.substr(dash + 1)) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool IsStale(pid_t pid) {
  if (pid == getpid()) return true;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the entry when it is a stale partial file whose name starts with
// prefix; true when it did.
bool RemoveIfStale(const fs::directory_entry& entry, const std::string& prefix) {
  std::error_code error;
  if (entry.is_symlink(error) || !entry.is_regular_file(error)) return false;
  const std::string name = entry.path().filename().string();
  if (!name.starts_with(prefix)) return false;
  const pid_t pid = PartFileProcess(name);
  return pid > 0 && IsStale(pid) && fs::remove(entry.path(), error);
}

// Partial files of target whose process has ended, beside it.
void RemoveStalePartFilesOf(const std::string& target) {
  const fs::path path(target);
  const std::string prefix = path.filename().string() + kMark;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    RemoveIfStale(*it, prefix);
}

[[noreturn]] void FailWrite(const std::string& target, int code) {
  throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(code), code);
}

}  // namespace

bool WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool FlushFile(int fd) {
  for (;;) {
    if (Flush(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void FlushFolderOf(const std::string& path) {
  const fs::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)Flush(fd);
  ::close(fd);
}

void SetFlushCall(std::function<int(int fd)> call) { FlushCall() = std::move(call); }

std::string PartFileName(const std::string& target, unsigned n) {
  return target + kMark + std::to_string(getpid()) + "-" + std::to_string(n) + kEnding;
}

int CreatePartFile(const std::string& target, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = PartFileName(target, counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    // The replaced file's permissions, set while the new file is still open
    // for writing (a read-only file is written all the same).
    struct stat old {};
    if (fd >= 0 && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
      (void)::fchmod(fd, old.st_mode & 07777);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

int RemoveStalePartFiles(const std::string& folder, bool Deep) {
  int removed = 0;
  std::error_code ec;
  if (Deep) {
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
         it.increment(ec))
      removed += RemoveIfStale(*it, "");
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      removed += RemoveIfStale(*it, "");
  }
  return removed;
}

void WriteFileWhole(const std::string& target, std::string_view bytes) {
  const std::string file = CheckedSaveTarget(target);
  RemoveStalePartFilesOf(file);
  std::string temp;
  const int fd = CreatePartFile(file, temp);
  if (fd < 0) FailWrite(target, errno);
  int code = 0;
  if (!WriteFully(fd, bytes) || !FlushFile(fd)) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  // What lies there now: another program may have put something else in
  // the file's place meanwhile.
  const TSaveTargetKind now = PathKind(file);
  if (code == 0 && now != TSaveTargetKind::File && now != TSaveTargetKind::Missing) {
    std::remove(temp.c_str());
    throw ESaveTargetNotFile(target, file, now);
  }
  if (code == 0 && std::rename(temp.c_str(), file.c_str()) != 0) code = errno;
  if (code == 0) {
    FlushFolderOf(file);
    return;
  }
  std::remove(temp.c_str());
  FailWrite(target, code);
}

int WriteErrorCode(const std::exception& e) {
  if (const auto* create = dynamic_cast<const EFCreateError*>(&e)) return create->ErrorCode();
  if (const auto* system = dynamic_cast<const std::system_error*>(&e))
    if (system->code().category() == std::generic_category() ||
        system->code().category() == std::system_category())
      return system->code().value();
  return 0;
}
