#include "app/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "lang/LangCommon.h"

namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
// How often the lock is tried again when its holder ended between the try
// and the test of who holds it.
constexpr int kLockTries = 3;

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

// The lock file gets the folder's owner and group (root's start makes it
// the folder owner's, so that the owner may take it later) and the folder's
// rights; a change the system refuses leaves the file as it is.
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

// Whether an existing lock file is one an earlier start made, whose rights
// this start may set: empty (the program writes nothing in it), with one
// name, this user's own or, for root, the folder owner's.
bool EarlierLockFile(const struct stat& st, const struct stat& dir) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size == 0 &&
         (st.st_uid == ::geteuid() || (::geteuid() == 0 && st.st_uid == dir.st_uid));
}

// What lies at the lock's place when it is no regular file with one name.
std::optional<TLockPlace> UnusablePlace(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return TLockPlace::Folder;
  if (S_ISLNK(st.st_mode)) return TLockPlace::Link;
  if (S_ISFIFO(st.st_mode)) return TLockPlace::Pipe;
  if (S_ISSOCK(st.st_mode)) return TLockPlace::Socket;
  if (!S_ISREG(st.st_mode)) return TLockPlace::Device;
  if (st.st_nlink != 1) return TLockPlace::ManyNames;
  return std::nullopt;
}

TFolderLock Refused(TFolderLockState state, int code) {
  TFolderLock lock;
  lock.State = state;
  lock.Errno = code;
  return lock;
}

TFolderLock Unusable(TLockPlace place) {
  TFolderLock lock;
  lock.State = TFolderLockState::NotUsable;
  lock.Place = place;
  return lock;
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
  TFolderLock lock;
  // An open file's lock has no process: the test gives -1.
  if (probe.l_type != F_WRLCK || probe.l_pid < 0) {
    lock.State = TFolderLockState::OtherKind;
    return lock;
  }
  lock.State = TFolderLockState::HeldByOther;
  lock.Pid = probe.l_pid;
  return lock;
}

// Whether the file open at fd is the one lstat saw at the lock's place and
// still usable there.
std::optional<TLockPlace> OpenedPlace(int fd, const struct stat& seen, struct stat& st) {
  if (::fstat(fd, &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
    return TLockPlace::Link;  // something else came there meanwhile
  return UnusablePlace(st);
}

std::optional<TLockPlace> Untrusted(const struct stat& st, const struct stat& dir,
                                    const std::string& folder) {
  if (FolderLockTrusted(st, dir, LangOwner(folder))) return std::nullopt;
  return (st.st_mode & 0077 & ~FolderLockMode(dir, st.st_gid)) != 0 ? TLockPlace::OpenToOthers
                                                                    : TLockPlace::OtherOwner;
}

// A user who may not open the lock file for writing cannot hold the folder;
// the file opened for reading still tells whether something holds it.
TFolderLock LockWithoutRight(const std::string& path, const struct stat& seen,
                             const struct stat& dir, const std::string& folder, int code) {
  const int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) return Refused(TFolderLockState::NoRight, code);
  struct stat st {};
  std::optional<TLockPlace> place = OpenedPlace(fd, seen, st);
  if (!place) place = Untrusted(st, dir, folder);
  std::optional<TFolderLock> holder;
  if (!place) holder = LockTest(fd);
  ::close(fd);
  if (place) return Unusable(*place);
  return holder ? *holder : Refused(TFolderLockState::NoRight, code);
}

// The lock on the file open at fd, which the lock's place holds.
TFolderLock LockOpened(int fd, const struct stat& dir, const std::string& folder) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int code = errno;
    ::close(fd);
    return Refused(TFolderLockState::Failed, code);
  }
  if (const std::optional<TLockPlace> place = Untrusted(st, dir, folder)) {
    ::close(fd);
    return Unusable(*place);
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
      TFolderLock held;
      held.State = TFolderLockState::Held;
      held.Fd = fd;
      return held;
    }
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) break;
    if (const std::optional<TFolderLock> holder = LockTest(fd)) {
      ::close(fd);
      return *holder;
    }
  }
  const int code = errno;
  ::close(fd);
  // A holder that came and went at every try: held, by whom not known.
  if (code == EAGAIN || code == EACCES || code == EINTR) {
    TFolderLock held;
    held.State = TFolderLockState::HeldByOther;
    return held;
  }
  return Refused(TFolderLockState::Failed, code);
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
    int fd = ::open(path.c_str(), O_RDWR | kOpenFlags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      SetFolderLockRights(fd, dir);
      return LockOpened(fd, dir, Folder);
    }
    if (errno != EEXIST)
      return Refused(NoRightCode(errno) ? TFolderLockState::NoRight : TFolderLockState::Failed,
                     errno);
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) continue;
    if (const std::optional<TLockPlace> place = UnusablePlace(seen)) return Unusable(*place);
    fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
    if (fd < 0 && NoRightCode(errno)) return LockWithoutRight(path, seen, dir, Folder, errno);
    if (fd < 0 && (errno == ENOENT || errno == ELOOP)) continue;  // replaced meanwhile
    if (fd < 0) return Refused(TFolderLockState::Failed, errno);
    struct stat st {};
    const std::optional<TLockPlace> place = OpenedPlace(fd, seen, st);
    if (place && st.st_ino != seen.st_ino) {
      ::close(fd);
      continue;
    }
    if (place) {
      ::close(fd);
      return Unusable(*place);
    }
    if (EarlierLockFile(st, dir)) SetFolderLockRights(fd, dir);
    return LockOpened(fd, dir, Folder);
  }
  return Refused(TFolderLockState::Failed, EAGAIN);
}
