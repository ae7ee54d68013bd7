#include "app/FolderLock.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/ProgramCopy.h"
#include "lang/LangCommon.h"
#include "platform/rtl/ErrorOutput.h"

namespace {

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

// A lock file this process may change gets the folder's owner and group
// (root's, so that the folder's owner may take it later) and the folder's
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

void NameLockPlace(const std::string& path, const std::string& what) {
  WriteErrorLine("esctool: " + what + " lies at " + path +
                 ", where the program keeps the folder's lock; it is kept as it is");
}

// The process holding a write lock (fcntl) on the file; -1 when none does,
// 0 when the holder lies in another process namespace.
pid_t WriteLockHolder(dev_t dev, ino_t ino) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    char kind[16] = "", access[16] = "";
    int pid = -1;
    unsigned major_ = 0, minor_ = 0;
    unsigned long long inode = 0;
    if (std::sscanf(line.c_str(), "%*d: %15s %*s %15s %d %x:%x:%llu", kind, access, &pid, &major_,
                    &minor_, &inode) != 6)
      continue;
    if (std::strcmp(kind, "POSIX") == 0 && std::strcmp(access, "WRITE") == 0 &&
        major_ == major(dev) && minor_ == minor(dev) && inode == ino)
      return pid;
  }
  return -1;
}

// The effective user of a process; -1 when it has ended.
long ProcessUser(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    unsigned long real = 0, effective = 0;
    if (std::sscanf(line.c_str(), "Uid: %lu %lu", &real, &effective) == 2)
      return static_cast<long>(effective);
  }
  return -1;
}

}  // namespace

bool FolderLockTrusted(const struct stat& File, const struct stat& Dir, uid_t LangOwner) {
  if (!S_ISREG(File.st_mode)) return false;
  if ((File.st_mode & 0077 & ~FolderLockMode(Dir, File.st_gid)) != 0) return false;
  if (File.st_uid == 0 || File.st_uid == Dir.st_uid) return true;
  if (Dir.st_mode & S_ISVTX) return File.st_uid == LangOwner;
  return (Dir.st_mode & S_IWOTH) || ((Dir.st_mode & S_IWGRP) && File.st_gid == Dir.st_gid);
}

bool ProcessRunsThisProgram(pid_t Pid) {
  if (Pid <= 0) return true;
  struct stat mine {
  }, theirs{};
  if (::stat("/proc/self/exe", &mine) != 0) return true;
  if (::stat(("/proc/" + std::to_string(Pid) + "/exe").c_str(), &theirs) != 0) return true;
  return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

// A user who may not write the folder opens nothing: nothing is said then.
int TakeFolderLock(const std::string& Folder) {
  const std::string path = Folder + FolderLockName;
  struct stat dir {};
  if (::stat(Folder.c_str(), &dir) != 0) return -1;
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno != EACCES && errno != EPERM && errno != EROFS)
      NameLockPlace(path, LockPlaceBlock(path, errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      (st.st_uid == ::geteuid() || ::geteuid() == 0))
    SetFolderLockRights(fd, dir);
  if (::fstat(fd, &st) != 0 || !FolderLockTrusted(st, dir, LangOwner(Folder))) {
    NameLockPlace(path, S_ISREG(st.st_mode)
                            ? "a file that users who may not write the folder may open"
                            : LockPlaceBlock(path, 0));
    ::close(fd);
    return -1;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &lock) == 0) return fd;
  ::close(fd);
  return -1;
}

TFolderHolder FolderLockHolder(const std::string& Folder) {
  struct stat dir {
  }, st{};
  if (::stat(Folder.c_str(), &dir) != 0 || ::lstat((Folder + FolderLockName).c_str(), &st) != 0 ||
      !FolderLockTrusted(st, dir, LangOwner(Folder)))
    return {};
  const pid_t pid = WriteLockHolder(st.st_dev, st.st_ino);
  if (pid < 0) return {};
  if (pid == 0) return {TFolderHolder::Copy, -1};
  const long user = ProcessUser(pid);
  if (user < 0) return {};
  return {ProcessRunsThisProgram(pid) ? TFolderHolder::Copy : TFolderHolder::NoCopy, user};
}
