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
#include "app/ProcessIdentity.h"
#include "app/ProgramCopySocket.h"
#include "lang/LangCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/PathKinds.h"
#include "platform/rtl/SysUtils.h"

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

bool TryCopyLock(const TFd& fd) {
  for (;;) {
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) return true;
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

// What lies at the user's lock's place when the lock cannot be opened
// there, named for standard error; code is what opening it gave (0: it was
// not opened).
const char* PathKindKey(TPathKind kind);

// What lies at the user's lock's place, in the language file's words.
std::string WhatLiesAtUserLock(const std::string& path, int code, const TFolderText& Text) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    const TPathKind kind = PathKindOf(st);
    if (kind != TPathKind::File) return Text(PathKindKey(kind));
    if (st.st_uid != ::geteuid() && (code == EACCES || code == EPERM))
      return Text("lock_place_other_user");
  }
  const char* name = code > 0 ? strerrorname_np(code) : nullptr;
  return Text("lock_place_unopened") + " (" + (name ? name : "?") + ")";
}

// The user's lock file, opened without following a link and without waiting
// on a pipe; what is not a regular file is not opened at all, but named.
// made is set to the error number when nothing lay there and the file could
// not be made.
TFd OpenUserLock(const std::string& path, int& made, const TFolderText& Text) {
  const TPathKind kind = PathKind(path);
  const bool empty = kind == TPathKind::Missing && errno == ENOENT;
  TFd fd;
  if (empty || kind == TPathKind::File)
    fd.Reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                    0600));
  if (fd.Valid()) return fd;
  const int code = errno;
  if (empty) made = code;
  WriteErrorLine("esctool: " + Text("user_lock_kept") + " " + path + " " +
                 WhatLiesAtUserLock(path, code, Text));
  return fd;
}

// A connection to the copy of this user that listens at path; none when none
// does (a process of another user, or running another program, is not
// believed).
TFd ConnectThisUsersCopy(const std::string& path) {
  if (path.empty()) return TFd();
  TFd fd = ConnectCopySocket(path);
  if (fd.Valid() && (CopyPeerUser(fd.Get()) != static_cast<long>(::geteuid()) ||
                     !ProcessRunsThisProgram(CopyPeerProcess(fd.Get()))))
    fd.Reset();
  return fd;
}

const char* PathKindKey(TPathKind kind) {
  switch (kind) {
    case TPathKind::Folder:
      return "write_target_folder";
    case TPathKind::Link:
    case TPathKind::LinkLoop:
      return "lock_place_link";
    case TPathKind::Pipe:
      return "write_target_pipe";
    case TPathKind::Device:
      return "write_target_device";
    case TPathKind::Socket:
      return "write_target_socket";
    case TPathKind::File:
    case TPathKind::Missing:
      break;
  }
  return "lock_place_owner";
}

const char* LockPlaceKey(const TFolderLock& lock) {
  switch (lock.Place) {
    case TLockPlace::NotAFile:
      return PathKindKey(lock.Kind);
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
  if (user < 0) return {"folder_lock_unseen", {}};
  if (user != static_cast<long>(::geteuid()))
    return {
        program == TProcessProgram::This ? "folder_other_user" : "folder_lock_other_user_process",
        {}};
  if (program == TProcessProgram::This) return {};
  return {"folder_lock_unseen", {}};
}

TFolderUnkept FolderUnkept(const TFolderLock& lock, const std::string& path) {
  switch (lock.State) {
    case TFolderLockState::HeldByOther:
      return HolderUnkept(lock.Pid, path);
    case TFolderLockState::OtherKind:
      return {"folder_lock_other_kind", path};
    case TFolderLockState::NotUsable:
      return {"folder_lock_not_usable", path, LockPlaceKey(lock)};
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
      WriteErrorLine("esctool: " + ReplaceAllText(ReplaceAllText(FolderText()("copy_socket_unmade"),
                                                                 "%1", FSocketPath),
                                                  "%2", std::strerror(errno)));
  }
  TakeFolder();
}

TProgramCopy::~TProgramCopy() {
  if (FFirstSource) g_source_remove(FFirstSource);
  const bool listened = FSocket.Valid();
  StopListening();
  // The lock held, the socket's file is this copy's own.
  if (listened && FUserLock.Valid()) (void)::unlink(FSocketPath.c_str());
}

// While a copy of the user holds the lock, that copy is asked to come
// forward. What lies at the lock's place instead is kept as it is.
void TProgramCopy::TakeUserLock() {
  if (FLockPath.empty()) return;
  FUserLock = OpenUserLock(FLockPath, FUserLockErrno, FolderText());
  if (!FUserLock.Valid() || TryCopyLock(FUserLock)) return;
  if (errno == EWOULDBLOCK) {
    FRole = TCopyRole::Later;
    return;
  }
  WriteErrorLine("esctool: " + FolderText()("user_lock_failed") + " " + FLockPath + ": " +
                 std::strerror(errno));
  FUserLock.Reset();
}

// Listens at the socket's place, where what lies is a socket left by a copy
// that ended. Without the lock, a copy of the user that answers there is
// this session's first copy (the role is then Later).
bool TProgramCopy::ListenAsFirst() {
  if (FSocketPath.empty() || FSocket.Valid()) return FSocket.Valid();
  if (!FUserLock.Valid() && ConnectThisUsersCopy(FSocketPath).Valid()) {
    FRole = TCopyRole::Later;
    return false;
  }
  struct stat st {};
  if (::lstat(FSocketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
    (void)::unlink(FSocketPath.c_str());
  return Listen();
}

// Whether the first copy has ended: it let go of the lock or, where no lock
// could be had, of the socket (where this start then listens).
bool TProgramCopy::FirstEnded() {
  if (FUserLock.Valid()) return TryCopyLock(FUserLock);
  if (ConnectThisUsersCopy(FSocketPath).Valid()) return false;
  return ListenAsFirst();
}

// The folder's lock taken: this copy holds the folder. Held by a copy of
// this user that the system shows: that copy runs elsewhere (Unreached).
// Else this copy runs without the lock and keeps no settings: why is kept
// to be told.
void TProgramCopy::TakeFolder() {
  FRole = TCopyRole::First;
  if (FFolderLock.Valid()) return;
  TFolderLock lock = TakeFolderLock(FFolder);
  gFolderUnkept = {};
  if (lock.State == TFolderLockState::Held) {
    FFolderLock = std::move(lock.Fd);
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
  bool stopped = false;
  const auto waitLeft = [&] {
    stopped = stopped || !WaitGoesOn();
    return stopped ? 0 : left();
  };
  // A first copy that holds the lock but is not listening is starting (it
  // listens a moment later) or ending (it lets go of the lock a moment later).
  TFd fd = ConnectThisUsersCopy(FSocketPath);
  while (!fd.Valid()) {
    if (FirstEnded()) {
      if (FUserLock.Valid()) ::flock(FUserLock.Get(), LOCK_UN);
      return TComeForwardAnswer::Closing;
    }
    if (waitLeft() == 0)
      return stopped ? TComeForwardAnswer::Stopped : TComeForwardAnswer::NoAnswer;
    Sleep(kCopyLookAgain);
    fd = ConnectThisUsersCopy(FSocketPath);
  }
  std::string answer;
  const TCopyRead read = AskCopy(fd.Get(), CopyRequestRaise, answer, waitLeft);
  if (read == TCopyRead::Line && answer == CopyAnswerRaised) {
    FFirst = std::move(fd);
    return TComeForwardAnswer::Raised;
  }
  if (read != TCopyRead::TimedOut) return TComeForwardAnswer::Closing;
  return stopped ? TComeForwardAnswer::Stopped : TComeForwardAnswer::NoAnswer;
}

void TProgramCopy::WatchFirstEnd(std::function<void()> Ended) {
  if (!FFirst.Valid() || FFirstSource) return;
  FFirstEnded = std::move(Ended);
  FFirstSource =
      g_unix_fd_add(FFirst.Get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                    Guarded<([](gint fd, GIOCondition, gpointer self) -> gboolean {
                      char byte = 0;
                      const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
                      if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR)))
                        return G_SOURCE_CONTINUE;
                      auto* copy = static_cast<TProgramCopy*>(self);
                      copy->FFirstSource = 0;
                      if (copy->FFirstEnded) copy->FFirstEnded();
                      return G_SOURCE_REMOVE;
                    })>(),
                    this);
}

bool TProgramCopy::FirstRuns() const {
  if (!FFirst.Valid()) return false;
  pollfd look{FFirst.Get(), POLLIN, 0};
  if (::poll(&look, 1, 0) <= 0) return true;
  char byte = 0;
  return (look.revents & (POLLHUP | POLLERR)) == 0 && ::recv(FFirst.Get(), &byte, 1, MSG_PEEK) > 0;
}

bool TProgramCopy::TakeOverWhenEnded(uint32_t Ms) {
  if (FRole != TCopyRole::Later) return false;
  const uint32_t start = GetTickCount();
  while (!FirstEnded()) {
    if (GetTickCount() - start >= Ms || !WaitGoesOn()) return false;
    Sleep(kCopyLookAgain);
  }
  if (FFirstSource) g_source_remove(FFirstSource);
  FFirstSource = 0;
  FFirst.Reset();
  (void)ListenAsFirst();
  TakeFolder();
  return true;
}

bool TProgramCopy::WaitGoesOn() { return !FWaitTurn || FWaitTurn(); }

std::string FolderUnkeptReason(const std::function<std::string(const char*)>& Text) {
  if (!gFolderUnkept.Key) return {};
  std::string reason = Text(gFolderUnkept.Key);
  if (!gFolderUnkept.Path.empty()) reason += "\n" + gFolderUnkept.Path;
  if (gFolderUnkept.DetailKey) reason += "\n" + Text(gFolderUnkept.DetailKey);
  if (gFolderUnkept.Errno) reason += "\n" + WriteFailureReason(gFolderUnkept.Errno, Text);
  return reason;
}

TFolderText TProgramCopy::FolderText() const {
  return [this](const char* key) { return FolderLangText(FFolder, key); };
}

std::string FolderLangText(const std::string& Folder, const std::string& Base) {
  // The built-in text while the file is not UTF-8: its own may be "??????".
  const TMemIniFile ini(Folder + LangFileName, LangFileLimit, TIniTexts::Decoded);
  return LangFileText(ini.ReadAsText() ? &ini : nullptr, FolderChinese(ini), Base);
}
