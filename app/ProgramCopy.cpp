#include "app/ProgramCopy.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/FolderLock.h"
#include "app/LockPlace.h"
#include "app/ProcessIdentity.h"
#include "app/ProgramCopySocket.h"
#include "lang/LangCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/IniFiles.h"

namespace {

// Why this process does not hold the folder: the language file's key of
// the reason (nullptr: it holds it), the lock file's path where the reason
// names it, the key of what lies there, the system's error number.
struct TFolderUnkept {
  const char* Key = nullptr;
  std::string Path;
  const char* DetailKey = nullptr;
  int Errno = 0;
};

TFolderUnkept gFolderUnkept;

// How often a later start looks again while it waits for the first copy.
constexpr uint32_t kCopyLookAgain = 20;

bool TryCopyLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool PrivateFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 022) == 0;
}

// A folder of the user's own where the copy's lock and socket lie: the
// runtime folder (XDG_RUNTIME_DIR), else the cache folder, else one made in
// the temporary folder. Only a folder of this user that no one else may
// write to serves; "" when none does.
std::string UserCopyFolder() {
  const std::string own = std::string(g_get_tmp_dir()) + "/esctool-" + std::to_string(::geteuid());
  for (const std::string& folder :
       {std::string(g_get_user_runtime_dir()), std::string(g_get_user_cache_dir()), own}) {
    if (folder.empty()) continue;
    (void)g_mkdir_with_parents(folder.c_str(), 0700);
    if (PrivateFolder(folder)) return folder;
  }
  return {};
}

// The user's lock file, opened without following a link and without waiting
// on a pipe; what is not a regular file is not opened at all, but named.
// made is set to the error number when nothing lay there and the file could
// not be made.
int OpenUserLock(const std::string& path, int& made) {
  struct stat st {};
  const bool empty = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
  int fd = -1;
  if (empty || S_ISREG(st.st_mode))
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                0600);
  if (fd >= 0) return fd;
  const int code = errno;
  if (empty) made = code;
  WriteErrorLine("esctool: " + WhatLiesAtLockPlace(path, code) + " lies at " + path +
                 ", where the program keeps its lock; it is kept as it is, and the program's "
                 "socket stands for the lock");
  return -1;
}

// A connection to the copy of this user that listens at path; -1 when none
// does (a process of another user, or running another program, is not
// believed).
int ConnectThisUsersCopy(const std::string& path) {
  if (path.empty()) return -1;
  const int fd = ConnectCopySocket(path);
  if (fd < 0) return -1;
  if (CopyPeerUser(fd) == static_cast<long>(::geteuid()) &&
      ProcessRunsThisProgram(CopyPeerProcess(fd)))
    return fd;
  ::close(fd);
  return -1;
}

const char* LockPlaceKey(TLockPlace place) {
  switch (place) {
    case TLockPlace::Folder:
      return "write_target_folder";
    case TLockPlace::Link:
      return "lock_place_link";
    case TLockPlace::Pipe:
      return "write_target_pipe";
    case TLockPlace::Device:
      return "write_target_device";
    case TLockPlace::Socket:
      return "write_target_socket";
    case TLockPlace::ManyNames:
      return "lock_place_links";
    case TLockPlace::OtherOwner:
      return "lock_place_owner";
    case TLockPlace::OpenToOthers:
      return "lock_place_open";
  }
  return "lock_place_owner";
}

// Who holds the folder's lock, as far as the system shows process Pid: no
// key for a copy of this user (started elsewhere); what is not shown is
// said to be unknown.
TFolderUnkept HolderUnkept(pid_t pid, const std::string& path) {
  const TProcessProgram program = ProcessProgram(pid);
  if (program == TProcessProgram::Other) return {"folder_lock_program", path};
  const long user = ProcessUser(pid);
  if (user < 0) return {"folder_lock_unseen"};
  if (user != static_cast<long>(::geteuid()))
    return {program == TProcessProgram::This ? "folder_other_user"
                                             : "folder_lock_other_user_process"};
  if (program == TProcessProgram::This) return {};
  return {"folder_lock_unseen"};
}

TFolderUnkept FolderUnkept(const TFolderLock& lock, const std::string& path) {
  switch (lock.State) {
    case TFolderLockState::HeldByOther:
      return HolderUnkept(lock.Pid, path);
    case TFolderLockState::OtherKind:
      return {"folder_lock_other_kind", path};
    case TFolderLockState::NotUsable:
      return {"folder_lock_not_usable", path, LockPlaceKey(lock.Place)};
    case TFolderLockState::NoRight:
      return {"folder_lock_no_right", path, nullptr, lock.Errno};
    case TFolderLockState::Held:
    case TFolderLockState::Failed:
      break;
  }
  return {"folder_lock_failed", path, nullptr, lock.Errno};
}

bool FolderChinese(const TMemIniFile& Ini) {
  const TLangOption* option = FindLangOption("lang");
  return Ini.ReadBool(LangCommonSection, "lang", option && option->Default);
}

}  // namespace

TProgramCopy::TProgramCopy(const std::string& Folder) : FFolder(Folder) {
  const std::string folder = UserCopyFolder();
  if (!folder.empty()) {
    const std::string key = folder + "/" + FolderKeyName(Folder);
    FLockPath = key + ".lock";
    FSocketPath = key + ".socket";
  }
  TakeUserLock();
  if (FRole == TCopyRole::Later) return;
  if (!ListenAsFirst()) {
    if (FRole == TCopyRole::Later) return;
    if (!FSocketPath.empty())
      WriteErrorLine("esctool: the socket " + FSocketPath + " cannot be made (" +
                     std::strerror(errno) +
                     "): a later start cannot bring this window to the front");
  }
  TakeFolder();
}

TProgramCopy::~TProgramCopy() {
  if (FFirstSource) g_source_remove(FFirstSource);
  if (FFirstFd >= 0) ::close(FFirstFd);
  const bool listened = FSocketFd >= 0;
  StopListening();
  // The lock held, the socket's file is this copy's own.
  if (listened && FUserLockFd >= 0) (void)::unlink(FSocketPath.c_str());
  if (FUserLockFd >= 0) ::close(FUserLockFd);
  if (FFolderLockFd >= 0) ::close(FFolderLockFd);
}

// While a copy of the user holds the lock, that copy is asked to come
// forward. What lies at the lock's place instead is kept as it is.
void TProgramCopy::TakeUserLock() {
  if (FLockPath.empty()) return;
  FUserLockFd = OpenUserLock(FLockPath, FUserLockErrno);
  if (FUserLockFd < 0 || TryCopyLock(FUserLockFd)) return;
  if (errno == EWOULDBLOCK) {
    FRole = TCopyRole::Later;
    return;
  }
  WriteErrorLine("esctool: " + FLockPath + ": " + std::strerror(errno));
  ::close(FUserLockFd);
  FUserLockFd = -1;
}

// Listens at the socket's place, where what lies is a socket left by a copy
// that ended. Without the lock, a copy of the user that answers there is
// this session's first copy (the role is then Later).
bool TProgramCopy::ListenAsFirst() {
  if (FSocketPath.empty() || FSocketFd >= 0) return FSocketFd >= 0;
  if (FUserLockFd < 0) {
    const int first = ConnectThisUsersCopy(FSocketPath);
    if (first >= 0) {
      ::close(first);
      FRole = TCopyRole::Later;
      return false;
    }
  }
  struct stat st {};
  if (::lstat(FSocketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
    (void)::unlink(FSocketPath.c_str());
  return Listen();
}

// Whether the first copy has ended: it let go of the lock or, where no lock
// could be had, of the socket (where this start then listens).
bool TProgramCopy::FirstEnded() {
  if (FUserLockFd >= 0) return TryCopyLock(FUserLockFd);
  if (const int first = ConnectThisUsersCopy(FSocketPath); first >= 0) {
    ::close(first);
    return false;
  }
  return ListenAsFirst();
}

// The folder's lock taken: this copy holds the folder. Held by a copy of
// this user that the system shows: that copy runs elsewhere (Unreached).
// Else this copy runs without the lock and keeps no settings: why is kept
// to be told.
void TProgramCopy::TakeFolder() {
  FRole = TCopyRole::First;
  if (FFolderLockFd >= 0) return;
  const TFolderLock lock = TakeFolderLock(FFolder);
  gFolderUnkept = {};
  if (lock.State == TFolderLockState::Held) {
    FFolderLockFd = lock.Fd;
    return;
  }
  const TFolderUnkept why = FolderUnkept(lock, FFolder + FolderLockName);
  if (!why.Key) {
    FRole = TCopyRole::Unreached;
    return;
  }
  FRole = TCopyRole::Shared;
  gFolderUnkept = why;
}

std::string TProgramCopy::UnreachedText(const std::function<std::string(const char*)>& Text) const {
  if (FUserLockErrno == 0) return Text("program_other_session");
  return Text("program_unasked") + "\n" + FLockPath + "\n" +
         WriteFailureReason(FUserLockErrno, Text);
}

TComeForwardAnswer TProgramCopy::AskFirstToComeForward(uint32_t Ms) {
  if (FRole != TCopyRole::Later) return TComeForwardAnswer::NoAnswer;
  const uint32_t start = GetTickCount();
  const auto left = [&] {
    const uint32_t spent = GetTickCount() - start;
    return spent < Ms ? Ms - spent : 0;
  };
  // A first copy that holds the lock but is not listening is starting (it
  // listens a moment later) or ending (it lets go of the lock a moment later).
  int fd = ConnectThisUsersCopy(FSocketPath);
  while (fd < 0) {
    if (FirstEnded()) {
      if (FUserLockFd >= 0) ::flock(FUserLockFd, LOCK_UN);
      return TComeForwardAnswer::Closing;
    }
    if (left() == 0) return TComeForwardAnswer::NoAnswer;
    Sleep(kCopyLookAgain);
    fd = ConnectThisUsersCopy(FSocketPath);
  }
  std::string answer;
  const TCopyRead read = AskCopy(fd, CopyRequestRaise, answer, left);
  if (read == TCopyRead::Line && answer == CopyAnswerRaised) {
    FFirstFd = fd;
    return TComeForwardAnswer::Raised;
  }
  ::close(fd);
  return read == TCopyRead::TimedOut ? TComeForwardAnswer::NoAnswer : TComeForwardAnswer::Closing;
}

void TProgramCopy::WatchFirstEnd(std::function<void()> Ended) {
  if (FFirstFd < 0 || FFirstSource) return;
  FFirstEnded = std::move(Ended);
  FFirstSource = g_unix_fd_add(
      FFirstFd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
      [](gint fd, GIOCondition, gpointer self) -> gboolean {
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR))) return G_SOURCE_CONTINUE;
        auto* copy = static_cast<TProgramCopy*>(self);
        copy->FFirstSource = 0;
        if (copy->FFirstEnded) copy->FFirstEnded();
        return G_SOURCE_REMOVE;
      },
      this);
}

bool TProgramCopy::FirstRuns() const {
  if (FFirstFd < 0) return false;
  pollfd look{FFirstFd, POLLIN, 0};
  if (::poll(&look, 1, 0) <= 0) return true;
  char byte = 0;
  return (look.revents & (POLLHUP | POLLERR)) == 0 && ::recv(FFirstFd, &byte, 1, MSG_PEEK) > 0;
}

bool TProgramCopy::TakeOverWhenEnded(uint32_t Ms) {
  if (FRole != TCopyRole::Later) return false;
  const uint32_t start = GetTickCount();
  while (!FirstEnded()) {
    if (GetTickCount() - start >= Ms) return false;
    Sleep(kCopyLookAgain);
  }
  if (FFirstSource) g_source_remove(FFirstSource);
  FFirstSource = 0;
  if (FFirstFd >= 0) ::close(FFirstFd);
  FFirstFd = -1;
  (void)ListenAsFirst();
  TakeFolder();
  return true;
}

std::string FolderUnkeptReason(const std::function<std::string(const char*)>& Text) {
  if (!gFolderUnkept.Key) return {};
  std::string reason = Text(gFolderUnkept.Key);
  if (!gFolderUnkept.Path.empty()) reason += "\n" + gFolderUnkept.Path;
  if (gFolderUnkept.DetailKey) reason += "\n" + Text(gFolderUnkept.DetailKey);
  if (gFolderUnkept.Errno) reason += "\n" + WriteFailureReason(gFolderUnkept.Errno, Text);
  return reason;
}

std::string FolderLangText(const std::string& Folder, const std::string& Base) {
  // The built-in text while the file is not UTF-8: its own may be "??????".
  const TMemIniFile ini(Folder + LangFileName, LangFileLimit, TIniTexts::Decoded);
  return LangFileText(ini.ReadAsText() ? &ini : nullptr, FolderChinese(ini), Base);
}
