#include "platform/rtl/PartFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/rtl/ProcFiles.h"
#include "platform/rtl/SaveTargets.h"

namespace fs = std::filesystem;

namespace {

const std::string kMark = ".esctool-";
const std::string kEnding = ".part";
// The highest process id Linux gives on any machine (PID_MAX_LIMIT).
constexpr unsigned long kMostPid = 4194304;

// A whole number as the program writes it (std::to_string: digits only, no
// leading zero) that fits value; false for any other text.
template <typename T>
bool ReadWholeNumber(std::string_view text, T& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (text.size() > 1 && text[0] == '0') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// 16 random lower-case hexadecimal digits (64 bits from the system's random
// source), which nobody can know before the name is made.
std::string RandomTag() {
  uint64_t bits = 0;
  for (size_t got = 0; got < sizeof(bits);) {
    const ssize_t n = ::getrandom(reinterpret_cast<char*>(&bits) + got, sizeof(bits) - got, 0);
    if (n > 0)
      got += size_t(n);
    else if (errno != EINTR)
      break;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string tag(16, '0');
  for (char& c : tag) {
    c = kDigits[bits & 15];
    bits >>= 4;
  }
  return tag;
}

// Whether name is one the program gives its partial files
// (".esctool-<pid>-<start>-<tag>.part"): a process id the system can give
// and a start time, each as the program writes numbers, and a tag of
// lower-case letters and digits. Any other name, whatever it looks like, is
// not the program's.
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
  unsigned long pid = 0;
  unsigned long long start = 0;
  return rest.empty() && tag && ReadWholeNumber(fields[0], pid) && pid > 0 && pid <= kMostPid &&
         ReadWholeNumber(fields[1], start);
}

// A lock on the whole of the open file, of its open file description (it
// lasts while any copy of the descriptor stays open, in any process). A
// write lock needs the file opened for writing: only its writer can hold it.
bool LockWhole(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Removes the partial file Name of Folder when no process writes it any more.
// Its writer holds a write lock on it from its creation until it is renamed
// or removed (OpenPartFile), and the kernel answers for that lock alike in
// every pid namespace, on every mount: a file that takes a read lock here has
// no writer. Another process's read lock, or a lock of another kind (flock)
// that any reader can take, does not keep it. Another user's file, whatever its
// name (another user may rename a file of theirs to one), is never taken. The read lock is held while the
// name goes, so no writer can take the file in between. A file that cannot
// be opened or locked (a file system without locks) stays.
bool RemoveIfUnwritten(int Folder, const std::string& Name) {
  const TFd fd(::openat(Folder, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) return false;
  struct stat opened {
  }, named{};
  return ::fstat(fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
         opened.st_uid == ::geteuid() && LockWhole(fd.Get(), F_RDLCK) &&
         ::fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
         ::unlinkat(Folder, Name.c_str(), 0) == 0;
}

// Removes the stage Name of Folder, and the partial files in it, when it is
// this user's and no saver holds it any more (its lock is free). A stage
// still holding any other file stays. A file of that name beside the target
// is no partial file of the program's (those lie in stages only): another
// user may have renamed any file to that name, the saver's own among them.
bool RemoveIfStageLeft(int Folder, const std::string& Name) {
  const TFd stage(::openat(Folder, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {
  }, named{};
  if (!stage.Valid() || ::fstat(stage.Get(), &opened) != 0 || opened.st_uid != ::geteuid() ||
      ::flock(stage.Get(), LOCK_EX | LOCK_NB) != 0)
    return false;
  std::vector<std::string> names;
  ForEachName(stage.Get(), [&](const char* name) {
    if (IsPartFileName(name)) names.push_back(name);
  });
  for (const std::string& name : names) RemoveIfUnwritten(stage.Get(), name);
  return ::fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
         ::unlinkat(Folder, Name.c_str(), AT_REMOVEDIR) == 0;
}

// The name of a new partial file of this process: short and of a fixed shape,
// so that a target of any length the file system takes has one, and hidden,
// as a file that is only under way.
std::string PartName() {
  return kMark + std::to_string(getpid()) + "-" + std::to_string(ProcStartTime(0)) + "-" + RandomTag() +
         kEnding;
}

// Gives the new partial file fd the owner, group and permissions of the
// file Target of Folder that it will replace, where the process may: the
// owner first, since a change of owner clears the set-id bits of the mode.
void TakeRightsOf(int fd, int Folder, const std::string& Target) {
  struct stat old {};
  if (::fstatat(Folder, Target.c_str(), &old, 0) != 0 || !S_ISREG(old.st_mode)) return;
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
  (void)::fchmod(fd, old.st_mode & 07777);
}

// Creates the partial file Name in Folder and takes its writer's lock.
TFd OpenPartFileAt(int Folder, const std::string& Name, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    TFd fd(
        ::openat(Folder, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    // A cleaner that took the file between its creation and its lock has
    // yet to remove it: the name is free again in a moment.
    if (!fd.Valid() && errno == EEXIST && attempt > 0) {
      ::usleep(1000);
      continue;
    }
    if (!fd.Valid()) return fd;
    if (!LockWhole(fd.Get(), F_WRLCK)) {
      // A file system without locks: nothing can take the file from its writer.
      if (errno != EAGAIN && errno != EACCES) return fd;
      continue;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) == 0 && st.st_nlink > 0) return fd;
    // removed by a cleaner before the lock
  }
  errno = EEXIST;
  return TFd();
}

}  // namespace

std::string PartFileName(const std::string& target) {
  const fs::path folder = fs::path(target).parent_path();
  return folder.empty() ? PartName() : (folder / PartName()).string();
}

TFd OpenPartFile(const std::string& path, mode_t mode) {
  return OpenPartFileAt(AT_FDCWD, path, mode);
}

TFd CreatePartFileIn(int Folder, const std::string& Target, std::string& Name) {
  return CreatePartFileIn(Folder, Folder, Target, Name);
}

TFd CreatePartFileIn(int Stage, int Folder, const std::string& Target, std::string& Name) {
  // A random name that another file holds already: another one is drawn.
  for (int attempt = 0; attempt < 100; ++attempt) {
    Name = PartName();
    TFd fd = OpenPartFileAt(Stage, Name, 0666);
    if (!fd.Valid() && errno == EEXIST) continue;
    // The replaced file's rights, set while the new file is still open for
    // writing (a read-only file is written all the same).
    if (fd.Valid()) TakeRightsOf(fd.Get(), Folder, Target);
    return fd;
  }
  errno = EEXIST;
  return TFd();
}

TFd OpenStageIn(int Folder, std::string& Name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    Name = PartName();
    if (::mkdirat(Folder, Name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return TFd();
    }
    TFd stage(::openat(Folder, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // A cleaner that took the new stage before its lock removes it; another
    // user who put a folder of theirs at its name keeps it. Either way the
    // stage is made again under another name.
    if (!stage.Valid() || ::flock(stage.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    struct stat st {};
    if (::fstat(stage.Get(), &st) == 0 && st.st_nlink > 0 && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
      return stage;
  }
  errno = EEXIST;
  return TFd();
}

bool ForEachName(int Folder, const std::function<void(const char* name)>& Each) {
  TFd copy(::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!copy.Valid()) return false;
  DIR* list = ::fdopendir(copy.Get());
  if (!list) return false;
  copy.Release();  // the listing owns it now
  while (const dirent* entry = ::readdir(list)) Each(entry->d_name);
  ::closedir(list);
  return true;
}

TFd CreatePartFile(const std::string& target, std::string& temp) {
  const std::string folder = FolderOfPath(target);
  const TFd held(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!held.Valid()) return TFd();
  std::string name;
  TFd fd = CreatePartFileIn(held.Get(), fs::path(target).filename().string(), name);
  temp = fs::path(target).has_parent_path() ? (fs::path(folder) / name).string() : name;
  return fd;
}

namespace {

// The leftovers in the open Folder: stages, and partial files beside them
// where Loose is set.
int RemoveLeftoversIn(int Folder, bool Loose) {
  int removed = 0;
  ForEachName(Folder, [&](const char* name) {
    if (!IsPartFileName(name)) return;
    removed += (Loose && RemoveIfUnwritten(Folder, name)) || RemoveIfStageLeft(Folder, name);
  });
  return removed;
}

}  // namespace

int RemoveStalePartFilesIn(int Folder) { return RemoveLeftoversIn(Folder, false); }

int RemoveStalePartFiles(const std::string& folder, bool Deep) {
  const TFd top(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!top.Valid()) return 0;
  int removed = RemoveLeftoversIn(top.Get(), true);
  if (!Deep) return removed;
  std::error_code ec;
  const auto options = fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_directory(ec)) continue;
    const TFd sub(::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.Valid()) removed += RemoveLeftoversIn(sub.Get(), true);
  }
  return removed;
}
