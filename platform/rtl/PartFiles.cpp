#include "platform/rtl/PartFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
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

// A whole number in text of digits only that fits value; false for any other
// text, one past what value holds too.
template <typename T>
bool ReadWholeNumber(std::string_view text, T& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A process as the system's process table names it: its id and the moment it
// started (clock ticks since boot). They only name the partial file for the
// reader; whether its writer still lives is told by the file's lock.
struct TProcessMark {
  pid_t Pid = 0;
  unsigned long long Start = 0;
};

// The mark of this process; its start 0 where /proc cannot be read.
TProcessMark OwnMark() {
  TProcessMark mark{getpid(), 0};
  const int fd = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return mark;
  char buffer[1024];
  const ssize_t n = ::read(fd, buffer, sizeof(buffer) - 1);
  ::close(fd);
  if (n <= 0) return mark;
  std::string_view text(buffer, size_t(n));
  // "pid (name) state ppid ...": the name may hold blanks and parentheses,
  // so the fields are counted from its last ")"; the start is field 22.
  size_t pos = text.rfind(')');
  for (int field = 3; field < 22 && pos != std::string_view::npos; ++field)
    pos = text.find(' ', pos + 1);
  if (pos == std::string_view::npos) return mark;
  text.remove_prefix(pos + 1);
  (void)ReadWholeNumber(text.substr(0, text.find(' ')), mark.Start);
  return mark;
}

// Whether name is one the program gives its partial files
// (".esctool-<pid>-<start>-<tag>.part"): a process id and a start time that
// the system can give, and a tag of lower-case letters and digits. Any other
// name, whatever it looks like, is not the program's.
bool IsPartFileName(std::string_view name) {
  if (!name.starts_with(kMark) || !name.ends_with(kEnding)) return false;
  std::string_view rest = name.substr(kMark.size(), name.size() - kMark.size() - kEnding.size());
  std::string_view fields[3];
  for (std::string_view& field : fields) {
    const size_t dash = rest.find('-');
    field = rest.substr(0, dash);
    rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
  }
  const bool tag =
      !fields[2].empty() && fields[2].size() <= 20 &&
      fields[2].find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
  TProcessMark mark;
  return rest.empty() && tag && ReadWholeNumber(fields[0], mark.Pid) && mark.Pid > 0 &&
         ReadWholeNumber(fields[1], mark.Start);
}

// Removes the partial file at path when no process writes it any more. Its
// writer holds a lock on it from its creation until it is renamed or removed
// (OpenPartFile), and the kernel answers for that lock alike in every pid
// namespace, on every mount: a file that can be locked here has no writer.
// The lock is taken shared, on the file opened for reading only, so a
// read-only partial file is judged too; it is held while the name goes, so
// no writer can take the file in between. A file that cannot be opened or
// locked (a file system without locks) stays.
bool RemoveIfUnwritten(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {
  }, named{};
  bool removed = false;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino)
    removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

// The name of a partial file of this process in the folder of target: short
// and of a fixed shape, so that a target of any length the file system takes
// has one, and hidden, as a file that is only under way.
std::string PartName(const std::string& target, const std::string& tag) {
  const TProcessMark own = OwnMark();
  const fs::path folder = fs::path(target).parent_path();
  const std::string name =
      kMark + std::to_string(own.Pid) + "-" + std::to_string(own.Start) + "-" + tag + kEnding;
  return folder.empty() ? name : (folder / name).string();
}

// Removes the entry when it is a stale partial file; true when it did.
bool RemoveIfStale(const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.is_symlink(error) || !entry.is_regular_file(error)) return false;
  return IsPartFileName(entry.path().filename().string()) && RemoveIfUnwritten(entry.path());
}

// The stale partial files in the folder of target.
void RemoveStalePartFilesOf(const std::string& target) {
  const fs::path path(target);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    RemoveIfStale(*it);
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
  return PartName(target, std::to_string(n));
}

int OpenPartFile(const std::string& path, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // A cleaner that took the file between its creation and its lock has
    // yet to remove it: the name is free again in a moment.
    if (fd < 0 && errno == EEXIST && attempt > 0) {
      ::usleep(1000);
      continue;
    }
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // A file system without locks: nothing can take the file from its writer.
      if (errno != EWOULDBLOCK) return fd;
      ::close(fd);
      continue;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);  // removed by a cleaner before the lock
  }
  errno = EEXIST;
  return -1;
}

int CreatePartFile(const std::string& target, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = PartName(target, "s" + std::to_string(counter++));
    const int fd = OpenPartFile(temp, 0666);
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

namespace {

// Gives the written partial file temp the name target. A file that lies at
// target is replaced only where replace allows it; else the answer is EEXIST
// and temp stays. 0, or the system's error number.
int PutPartFileInPlace(const std::string& temp, const std::string& target, TReplace replace) {
  if (replace == TReplace::Allowed)
    return std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second name that
  // cannot be made over a file, then the partial name goes.
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return 0;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // Nor links (FAT): the name is looked at last before the rename.
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return EEXIST;
  return std::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int RemoveStalePartFiles(const std::string& folder, bool Deep) {
  int removed = 0;
  std::error_code ec;
  if (Deep) {
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
         it.increment(ec))
      removed += RemoveIfStale(*it);
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      removed += RemoveIfStale(*it);
  }
  return removed;
}

void WriteFileWhole(const std::string& target, std::string_view bytes, TReplace replace) {
  const std::string file = CheckedSaveTarget(target);
  RemoveStalePartFilesOf(file);
  std::string temp;
  const int fd = CreatePartFile(file, temp);
  if (fd < 0) FailWrite(target, errno);
  int code = 0;
  if (!WriteFully(fd, bytes) || !FlushFile(fd)) code = errno;
  // What lies there now: another program may have put something else in
  // the file's place meanwhile.
  const TSaveTargetKind now = PathKind(file);
  if (code == 0 && now != TSaveTargetKind::File && now != TSaveTargetKind::Missing) {
    std::remove(temp.c_str());
    ::close(fd);
    throw ESaveTargetNotFile(target, file, now);
  }
  // The partial file stays open, and so locked as its writer's, until it
  // has its final name; its bytes are on the disk already.
  if (code == 0) code = PutPartFileInPlace(temp, file, replace);
  if (code != 0) std::remove(temp.c_str());
  ::close(fd);
  if (code != 0) FailWrite(target, code);
  FlushFolderOf(file);
}

int WriteErrorCode(const std::exception& e) {
  if (const auto* create = dynamic_cast<const EFCreateError*>(&e)) return create->ErrorCode();
  if (const auto* system = dynamic_cast<const std::system_error*>(&e))
    if (system->code().category() == std::generic_category() ||
        system->code().category() == std::system_category())
      return system->code().value();
  return 0;
}
