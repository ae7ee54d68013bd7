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

#include "app/ProgramCopySocket.h"
#include "lang/LangCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/IniFiles.h"

namespace {

bool gAnotherUserHoldsFolder = false;

// How often a later start looks again while it waits for the first copy.
constexpr uint32_t kCopyLookAgain = 20;
// How long a start waits for the holder of the folder's socket to say that
// it is a copy of the program: a copy answers on its main loop, which runs
// once its window is made.
constexpr uint32_t kHoldsAnswerWait = 20000;

bool TryCopyLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// A folder of the user's own where the copy's lock lies: the runtime folder
// (XDG_RUNTIME_DIR), else the cache folder. Only a folder of this user that
// no one else may write to serves; "" when neither does.
std::string UserCopyFolder() {
  for (const char* folder : {g_get_user_runtime_dir(), g_get_user_cache_dir()}) {
    if (!folder || !*folder) continue;
    (void)g_mkdir_with_parents(folder, 0700);
    struct stat st {};
    if (::lstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 022) == 0)
      return folder;
  }
  return {};
}

// The user's lock file, opened without following a link and without waiting
// on a pipe; what is not a regular file is not opened at all, but named.
int OpenUserLock(const std::string& path) {
  struct stat st {};
  int fd = -1;
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                0600);
  if (fd < 0)
    WriteErrorLine("esctool: " + LockPlaceBlock(path, errno) + " lies at " + path +
                   ", where the program keeps its lock; it is kept as it is, and the program's "
                   "socket stands for the lock");
  return fd;
}

// The user of the copy that holds the folder's socket, as that copy answers
// "holds"; -1 when the holder gives no such answer (it is no copy of the
// program) or ended meanwhile.
long FolderHolder(const std::string& name) {
  const int fd = ConnectCopySocket(name);
  if (fd < 0) return -1;
  const uint32_t start = GetTickCount();
  const auto left = [start] {
    const uint32_t spent = GetTickCount() - start;
    return spent < kHoldsAnswerWait ? kHoldsAnswerWait - spent : 0;
  };
  std::string answer;
  const TCopyRead read = AskCopy(fd, CopyRequestHolds, answer, left);
  const long user = CopyPeerUser(fd);
  ::close(fd);
  return read == TCopyRead::Line && answer == CopyAnswerHolds ? user : -1;
}

// A connection to the copy of this user that listens under name; -1 when
// none does (a process of another user there is not believed).
int ConnectThisUsersCopy(const std::string& name) {
  const int fd = ConnectCopySocket(name);
  if (fd < 0 || CopyPeerUser(fd) == static_cast<long>(::geteuid())) return fd;
  ::close(fd);
  return -1;
}

bool FolderChinese(const TMemIniFile& Ini) {
  const TLangOption* option = FindLangOption("lang");
  return Ini.ReadBool(LangCommonSection, "lang", option && option->Default);
}

}  // namespace

TProgramCopy::TProgramCopy(const std::string& Folder) : FFolder(Folder) {
  FFolderSocket.Name = FolderSocketName(Folder);
  // Without a runtime folder of the user's own, the socket's name stands
  // for the lock, one for the user's copies from the folder.
  const std::string folder = UserCopyFolder();
  if (!folder.empty()) FLockPath = folder + "/" + CopySocketName(Folder) + ".lock";
  FUserSocket.Name =
      CopySocketName((FLockPath.empty() ? Folder : FLockPath) + "\n" + std::to_string(::geteuid()));
  TakeUserLock();
  if (FRole == TCopyRole::Later) return;
  if (!Listen(FUserSocket)) {
    // Without the lock, a copy of the user under the socket's name is this
    // session's first copy.
    const int first =
        errno == EADDRINUSE && FUserLockFd < 0 ? ConnectThisUsersCopy(FUserSocket.Name) : -1;
    if (first >= 0) {
      ::close(first);
      FRole = TCopyRole::Later;
      return;
    }
    WriteErrorLine("esctool: another process holds the socket name " + FUserSocket.Name +
                   ": a later start cannot bring this window to the front");
  }
  TakeFolder();
}

TProgramCopy::~TProgramCopy() {
  if (FFirstSource) g_source_remove(FFirstSource);
  if (FFirstFd >= 0) ::close(FFirstFd);
  StopListening();
  if (FUserLockFd >= 0) ::close(FUserLockFd);
}

// While a copy of the user holds the lock, that copy is asked to come
// forward. What lies at the lock's place instead is kept as it is.
void TProgramCopy::TakeUserLock() {
  if (FLockPath.empty()) return;
  FUserLockFd = OpenUserLock(FLockPath);
  if (FUserLockFd < 0 || TryCopyLock(FUserLockFd)) return;
  if (errno == EWOULDBLOCK) {
    FRole = TCopyRole::Later;
    return;
  }
  WriteErrorLine("esctool: " + FLockPath + ": " + std::strerror(errno));
  ::close(FUserLockFd);
  FUserLockFd = -1;
}

// Whether the first copy has ended: it let go of the lock or, where no lock
// could be had, of the socket's name (which this start then holds).
bool TProgramCopy::FirstEnded() {
  if (FUserLockFd < 0) return FUserSocket.Fd >= 0 || Listen(FUserSocket);
  return TryCopyLock(FUserLockFd);
}

// The folder's socket is free: this copy holds the folder. Held by a copy
// of another user: this one shares the folder. Held by a copy of this user:
// that copy runs in another session, or the lock's place could not tell.
// Held by a process that does not answer as a copy: nothing holds the folder.
void TProgramCopy::TakeFolder() {
  FRole = TCopyRole::First;
  if (Listen(FFolderSocket) || errno != EADDRINUSE) return;
  const long holder = FolderHolder(FFolderSocket.Name);
  if (holder < 0) {
    WriteErrorLine("esctool: a process that is no copy of the program holds the socket name " +
                   FFolderSocket.Name);
    return;
  }
  if (holder == static_cast<long>(::geteuid())) {
    FRole = TCopyRole::Unreached;
    return;
  }
  FRole = TCopyRole::Shared;
  gAnotherUserHoldsFolder = true;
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
  int fd = ConnectThisUsersCopy(FUserSocket.Name);
  while (fd < 0) {
    if (FirstEnded()) {
      if (FUserLockFd >= 0) ::flock(FUserLockFd, LOCK_UN);
      return TComeForwardAnswer::Closing;
    }
    if (left() == 0) return TComeForwardAnswer::NoAnswer;
    Sleep(kCopyLookAgain);
    fd = ConnectThisUsersCopy(FUserSocket.Name);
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
  if (FUserSocket.Fd < 0) (void)Listen(FUserSocket);
  TakeFolder();
  return true;
}

bool AnotherUserHoldsFolder() { return gAnotherUserHoldsFolder; }

std::string FolderLangText(const std::string& Folder, const std::string& Base) {
  // The built-in text while the file is not UTF-8: its own may be "??????".
  const TMemIniFile ini(Folder + LangFileName, LangFileLimit, TIniTexts::Decoded);
  return LangFileText(ini.ReadAsText() ? &ini : nullptr, FolderChinese(ini), Base);
}
