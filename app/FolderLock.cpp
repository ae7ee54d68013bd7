#include "app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "lang/LangCommon.h"

namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
// How often the lock is tried again when its holder ended between the try
// and the test of who holds it.
constexpr int kLockTries = 3;
// How long another start's look for a flock (a moment) is waited out.
constexpr auto kFlockLookAgain = std::chrono::milliseconds(20);

// The rights a lock file of group Group may have: read and write for the
// users who may write the folder, as its mode tells (a sticky folder: the
// file's owner alone).
mode_t FolderLockMode(const struct stat& dir, gid_t group) {
  if (dir.st_mode & S_ISVTX) return 0600;
  if (dir.st_mode & S_IWOTH) return 0666;
  return (dir.st_mode & S_IWGRP) && group == dir.st_gid ? 0660 : 0600;
}

uid_t LangOwner(const std::string& folder) {
  struct stat st {};
  return ::stat((folder + LangFileName).c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// The lock file this start made and holds gets the folder's owner and group
// (root's start makes it the folder owner's, so that the owner may take it
// later) and the folder's rights; a change the system refuses leaves the
// file as it is.
void SetFolderLockRights(int fd, const struct stat& dir) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  if (::geteuid() == 0 && (st.st_uid != dir.st_uid || st.st_gid != dir.st_gid))
    (void)::fchown(fd, dir.st_uid, dir.st_gid);
  else if (st.st_gid != dir.st_gid && (dir.st_mode & S_IWGRP))
    (void)::fchown(fd, static_cast<uid_t>(-1), dir.st_gid);
  if (::fstat(fd, &st) != 0) return;
  const mode_t mode = FolderLockMode(dir, st.st_gid);
  if ((st.st_mode & 0777) != mode) (void)::fchmod(fd, mode);
}

TFolderLock Refused(TFolderLockState state, int code) {
  TFolderLock lock;
  lock.State = state;
  lock.Errno = code;
  return lock;
}

TFolderLock Unusable(TLockPlace place, TPathKind kind = TPathKind::File) {
  TFolderLock lock;
  lock.State = TFolderLockState::NotUsable;
  lock.Place = place;
  lock.Kind = kind;
  return lock;
}

TFolderLock OfState(TFolderLockState state, pid_t pid = 0) {
  TFolderLock lock;
  lock.State = state;
  lock.Pid = pid;
  return lock;
}

// What lies at the lock's place when it is no regular file with one name.
std::optional<TFolderLock> UnusablePlace(const struct stat& st) {
  const TPathKind kind = PathKindOf(st);
  if (kind != TPathKind::File) return Unusable(TLockPlace::NotAFile, kind);
  if (st.st_nlink != 1) return Unusable(TLockPlace::ManyNames);
  return std::nullopt;
}

// Who keeps this process from a write lock on the file open at fd, as the
// system's lock test tells: nothing when the lock is free now.
std::optional<TFolderLock> LockTest(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  int result = ::fcntl(fd, F_OFD_GETLK, &probe);
  if (result != 0 && errno == EINVAL) {  // a system without open-file locks
    probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    result = ::fcntl(fd, F_GETLK, &probe);
  }
  if (result != 0) return Refused(TFolderLockState::Failed, errno);
  if (probe.l_type == F_UNLCK) return std::nullopt;
  // An open file's lock has no process: the test gives -1.
  if (probe.l_type != F_WRLCK || probe.l_pid < 0) return OfState(TFolderLockState::OtherKind);
  return OfState(TFolderLockState::HeldByOther, probe.l_pid);
}

// Whether another program holds a flock on the file open at fd, which the
// lock test above cannot see. The look takes the flock for a moment and lets
// go of it at once (another start's look is waited out): where a file
// system makes flock a lock of the fcntl family, a held flock would keep
// this start from its own lock.
bool FlockedElsewhere(int fd) {
  for (int look = 0; look < kLockTries; ++look) {
    if (look > 0) std::this_thread::sleep_for(kFlockLookAgain);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      (void)::flock(fd, LOCK_UN);
      return false;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return false;  // no flock on this file system
  }
  return true;
}

// What holds the file open at fd, fcntl's lock first; nothing when free.
std::optional<TFolderLock> LockHolderOf(int fd) {
  if (std::optional<TFolderLock> holder = LockTest(fd)) return holder;
  if (FlockedElsewhere(fd)) return OfState(TFolderLockState::OtherKind);
  return std::nullopt;
}

// Whether the file open at fd is the one lstat saw at the lock's place and
// still usable there.
std::optional<TFolderLock> OpenedPlace(int fd, const struct stat& seen, struct stat& st) {
  if (::fstat(fd, &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
    return Unusable(TLockPlace::NotAFile, TPathKind::Link);  // something else came there meanwhile
  return UnusablePlace(st);
}

std::optional<TFolderLock> Untrusted(const struct stat& st, const struct stat& dir,
                                     const std::string& folder) {
  if (FolderLockTrusted(st, dir, LangOwner(folder))) return std::nullopt;
  return Unusable((st.st_mode & 0077 & ~FolderLockMode(dir, st.st_gid)) != 0
                      ? TLockPlace::OpenToOthers
                      : TLockPlace::OtherOwner);
}

// A user who may not open the lock file for writing cannot hold the folder;
// the file opened for reading still tells whether something holds it.
TFolderLock LockWithoutRight(const std::string& path, const struct stat& seen,
                             const struct stat& dir, const std::string& folder, int code) {
  const TFd fd(::open(path.c_str(), O_RDONLY | kOpenFlags));
  if (!fd.Valid()) return Refused(TFolderLockState::NoRight, code);
  struct stat st {};
  if (std::optional<TFolderLock> place = OpenedPlace(fd.Get(), seen, st)) return std::move(*place);
  if (std::optional<TFolderLock> place = Untrusted(st, dir, folder)) return std::move(*place);
  if (std::optional<TFolderLock> holder = LockHolderOf(fd.Get())) return std::move(*holder);
  return Refused(TFolderLockState::NoRight, code);
}

// The write lock on the file open at fd, or what keeps this start from it.
TFolderLock TakeWriteLock(TFd fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    if (::fcntl(fd.Get(), F_SETLK, &lock) == 0) {
      TFolderLock held = OfState(TFolderLockState::Held);
      held.Fd = std::move(fd);
      return held;
    }
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) break;
    if (std::optional<TFolderLock> holder = LockTest(fd.Get())) return std::move(*holder);
  }
  const int code = errno;
  // A holder that came and went at every try: held, by whom not known.
  if (code == EAGAIN || code == EACCES || code == EINTR)
    return OfState(TFolderLockState::HeldByOther);
  return Refused(TFolderLockState::Failed, code);
}

// The lock on the file open at fd, which the lock's place holds. A file
// this start made (Made) is its own until then; one found there is used
// only when the users who may not write the folder cannot open it.
TFolderLock LockOpened(TFd fd, const struct stat& dir, const std::string& folder, bool made) {
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return Refused(TFolderLockState::Failed, errno);
  if (!made) {
    if (std::optional<TFolderLock> place = Untrusted(st, dir, folder)) return std::move(*place);
  }
  if (std::optional<TFolderLock> holder = LockHolderOf(fd.Get())) return std::move(*holder);
  TFolderLock lock = TakeWriteLock(std::move(fd));
  if (made && lock.State == TFolderLockState::Held) SetFolderLockRights(lock.Fd.Get(), dir);
  return lock;
}

bool NoRightCode(int code) { return code == EACCES || code == EPERM || code == EROFS; }

}  // namespace

bool FolderLockTrusted(const struct stat& File, const struct stat& Dir, uid_t LangOwner) {
  if (!S_ISREG(File.st_mode)) return false;
  if ((File.st_mode & 0077 & ~FolderLockMode(Dir, File.st_gid)) != 0) return false;
  if (File.st_uid == 0 || File.st_uid == Dir.st_uid) return true;
  if (Dir.st_mode & S_ISVTX) return File.st_uid == LangOwner;
  return (Dir.st_mode & S_IWOTH) || ((Dir.st_mode & S_IWGRP) && File.st_gid == Dir.st_gid);
}

TFolderLock TakeFolderLock(const std::string& Folder) {
  const std::string path = Folder + FolderLockName;
  struct stat dir {};
  if (::stat(Folder.c_str(), &dir) != 0) return Refused(TFolderLockState::Failed, errno);
  // A file made here is this start's own; one found here is looked at first
  // and opened only when it is a regular file with one name, and the same
  // file once open (what is removed or replaced meanwhile is looked at anew).
  for (int look = 0; look < kLockTries; ++look) {
    TFd made(::open(path.c_str(), O_RDWR | kOpenFlags | O_CREAT | O_EXCL, 0600));
    if (made.Valid()) return LockOpened(std::move(made), dir, Folder, true);
    if (errno != EEXIST)
      return Refused(NoRightCode(errno) ? TFolderLockState::NoRight : TFolderLockState::Failed,
                     errno);
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) continue;
    if (std::optional<TFolderLock> place = UnusablePlace(seen)) return std::move(*place);
    TFd found(::open(path.c_str(), O_RDWR | kOpenFlags));
    if (!found.Valid() && NoRightCode(errno))
      return LockWithoutRight(path, seen, dir, Folder, errno);
    if (!found.Valid() && (errno == ENOENT || errno == ELOOP)) continue;  // replaced meanwhile
    if (!found.Valid()) return Refused(TFolderLockState::Failed, errno);
    struct stat st {};
    std::optional<TFolderLock> place = OpenedPlace(found.Get(), seen, st);
    if (place && st.st_ino != seen.st_ino) continue;
    if (place) return std::move(*place);
    return LockOpened(std::move(found), dir, Folder, false);
  }
  return Refused(TFolderLockState::Failed, EAGAIN);
}
