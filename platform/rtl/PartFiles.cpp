#include "platform/rtl/PartFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A process as the system's process table names it: its id and the moment it
// started (clock ticks since boot), which together name no other process,
// whereas an id alone is given again once its process has ended.
struct TProcessMark {
  pid_t Pid = 0;
  unsigned long long Start = 0;
};

// The mark of the process whose /proc entry is entry ("self" or an id); false
// when the entry cannot be read (no such process).
bool ReadProcessMark(const std::string& entry, TProcessMark& mark) {
  const int fd = ::open(("/proc/" + entry + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  const ssize_t n = ::read(fd, buffer, sizeof(buffer) - 1);
  ::close(fd);
  if (n <= 0) return false;
  const std::string_view text(buffer, size_t(n));
  // "pid (name) state ppid ...": the name may hold blanks and parentheses,
  // so the fields are counted from its last ")"; the start is field 22.
  const size_t close = text.rfind(')');
  if (close == std::string_view::npos) return false;
  size_t pos = close + 1;
  for (int field = 3; field < 22 && pos != std::string_view::npos; ++field)
    pos = text.find(' ', pos + 1);
  if (pos == std::string_view::npos) return false;
  mark.Pid = static_cast<pid_t>(std::strtol(buffer, nullptr, 10));
  mark.Start = std::strtoull(buffer + pos + 1, nullptr, 10);
  return mark.Pid > 0;
}

// This process's mark; its id alone (start 0) where /proc cannot be read.
TProcessMark OwnMark() {
  TProcessMark mark;
  if (!ReadProcessMark("self", mark)) mark = {getpid(), 0};
  return mark;
}

// The mark in a partial file's name (".esctool-<pid>-<start>-<tag>.part");
// pid 0 when the name has another shape.
TProcessMark PartFileMark(std::string_view name) {
  if (!name.starts_with(kMark) || !name.ends_with(kEnding)) return {};
  std::string_view rest = name.substr(kMark.size(), name.size() - kMark.size() - kEnding.size());
  std::string_view fields[3];
  for (std::string_view& field : fields) {
    const size_t dash = rest.find('-');
    field = rest.substr(0, dash);
    rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
  }
  const bool tag = !fields[2].empty() && fields[2].size() <= 20 &&
                   fields[2].find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") ==
                       std::string_view::npos;
  if (!rest.empty() || !tag || !AllDigits(fields[0]) || !AllDigits(fields[1]) ||
      fields[0].size() > 9 || fields[1].size() > 20)
    return {};
  return {static_cast<pid_t>(std::stol(std::string(fields[0]))),
          std::stoull(std::string(fields[1]))};
}

// The process id of a partial file named as earlier versions of the program
// named them (target + ".esctool-<pid>-<n>.part", the target's name not
// empty); 0 when the name has another shape.
pid_t OlderPartFileProcess(std::string_view name) {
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

bool ProcessEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Whether the process that wrote a partial file has ended (or is this one):
// no process runs with its id, or the one that does started at another
// moment, having been given the id of the ended one.
bool IsStale(const TProcessMark& writer) {
  const TProcessMark own = OwnMark();
  if (writer.Pid == own.Pid && writer.Start == own.Start) return true;
  TProcessMark now;
  if (writer.Start == 0 || !ReadProcessMark(std::to_string(writer.Pid), now))
    return ProcessEnded(writer.Pid);
  return now.Start != writer.Start;
}

bool IsStaleName(const std::string& name) {
  const TProcessMark mark = PartFileMark(name);
  if (mark.Pid > 0) return IsStale(mark);
  const pid_t older = OlderPartFileProcess(name);
  return older > 0 && (older == getpid() || ProcessEnded(older));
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
  return IsStaleName(entry.path().filename().string()) && fs::remove(entry.path(), error);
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

int CreatePartFile(const std::string& target, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = PartName(target, "s" + std::to_string(counter++));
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
      removed += RemoveIfStale(*it);
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      removed += RemoveIfStale(*it);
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
