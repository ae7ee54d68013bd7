#include "app/ProgramCopy.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "lang/LangCommon.h"
#include "app/ProgramCopySocket.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"

namespace {

bool gAnotherUserHoldsFolder = false;

// How often a later start looks again while it waits for the first copy.
constexpr uint32_t kCopyLookAgain = 20;

bool TryCopyLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// A folder of the user's own where the copy's lock and socket lie: the
// runtime folder (XDG_RUNTIME_DIR), else the cache folder. Only a folder of
// this user that no one else may write to serves; "" when neither does.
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

// "esctool-" and the start of the program folder's SHA-256 digest: one name
// per program folder, short enough for a socket's address.
std::string CopyChannelName(const std::string& Folder) {
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, Folder.c_str(), -1);
  std::string name = std::string("esctool-") + std::string(digest).substr(0, 16);
  g_free(digest);
  return name;
}

// The program folder's lock file, made readable for every user (a later
// start of another user takes its lock through a descriptor for reading);
// in a folder the user may not write to, the one another user made.
int OpenFolderLockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0) {
    (void)::fchmod(fd, 0644);
    return fd;
  }
  fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) return fd;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

// The user who runs the process that holds the lock of the open file, as the
// system's lock table tells it; -1 when it does not (the process is hidden).
long FolderLockHolder(int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return -1;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 1234 08:02:5678 0 EOF"; "1: -> FLOCK ..." waits.
    std::istringstream words(line);
    std::string number, kind, mode, access, where;
    long pid = 0;
    if (!(words >> number >> kind >> mode >> access >> pid >> where) || kind != "FLOCK") continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode != file.st_ino || major != ::major(file.st_dev) || minor != ::minor(file.st_dev))
      continue;
    struct stat process {};
    const std::string path = "/proc/" + std::to_string(pid);
    return ::stat(path.c_str(), &process) == 0 ? static_cast<long>(process.st_uid) : -1;
  }
  return -1;
}

bool FolderChinese(const TMemIniFile& Ini) {
  const TLangOption* option = FindLangOption("lang");
  return Ini.ReadBool(LangCommonSection, "lang", option && option->Default);
}

}  // namespace

TProgramCopy::TProgramCopy(const std::string& Folder) : FFolder(Folder) {
  const std::string folder = UserCopyFolder();
  if (!folder.empty()) {
    const std::string name = folder + "/" + CopyChannelName(Folder);
    FUserLockPath = name + ".lock";
    FSocketPath = name + ".sock";
    if (!CopySocketAddressFits(FSocketPath)) FUserLockPath.clear(), FSocketPath.clear();
  }
  TakeLocks();
}

TProgramCopy::~TProgramCopy() {
  if (FFirstSource) g_source_remove(FFirstSource);
  if (FFirstFd >= 0) ::close(FFirstFd);
  StopListening();
  if (FFolderLockFd >= 0) ::close(FFolderLockFd);
  if (FUserLockFd >= 0) ::close(FUserLockFd);
}

// The user's lock first: while a copy of the user holds it, that copy is
// asked to come forward. Its holder listens before it takes the folder's
// lock, so a later start of the user finds it listening.
void TProgramCopy::TakeLocks() {
  if (!FUserLockPath.empty()) {
    FUserLockFd = ::open(FUserLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (FUserLockFd >= 0 && !TryCopyLock(FUserLockFd)) {
      if (errno == EWOULDBLOCK) {
        FRole = TCopyRole::Later;
        return;
      }
      ::close(FUserLockFd);
      FUserLockFd = -1;
    }
    if (FUserLockFd >= 0) Listen();
  }
  TakeFolderLock();
}

// A folder where no lock file can be made or opened cannot tell copies
// apart: the copy runs as the first. A folder lock that this user's lock did
// not keep from being held is held by another user's copy, or by a copy of
// this user that no socket reaches (one started with another runtime folder).
void TProgramCopy::TakeFolderLock() {
  FRole = TCopyRole::First;
  FFolderLockFd = OpenFolderLockFile(FFolder + ProgramLockName);
  if (FFolderLockFd < 0) return;
  if (TryCopyLock(FFolderLockFd)) {
    // Older versions kept their process id here: a lock file holds nothing now.
    (void)::ftruncate(FFolderLockFd, 0);
    return;
  }
  if (errno != EWOULDBLOCK) return;
  const long holder = FolderLockHolder(FFolderLockFd);
  ::close(FFolderLockFd);
  FFolderLockFd = -1;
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
  int fd = ConnectCopySocket(FSocketPath);
  while (fd < 0) {
    if (TryCopyLock(FUserLockFd)) {
      ::flock(FUserLockFd, LOCK_UN);
      return TComeForwardAnswer::Closing;
    }
    if (left() == 0) return TComeForwardAnswer::NoAnswer;
    Sleep(kCopyLookAgain);
    fd = ConnectCopySocket(FSocketPath);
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
  while (!TryCopyLock(FUserLockFd)) {
    if (GetTickCount() - start >= Ms) return false;
    Sleep(kCopyLookAgain);
  }
  if (FFirstSource) g_source_remove(FFirstSource);
  FFirstSource = 0;
  if (FFirstFd >= 0) ::close(FFirstFd);
  FFirstFd = -1;
  Listen();
  TakeFolderLock();
  return true;
}

bool AnotherUserHoldsFolder() { return gAnotherUserHoldsFolder; }

std::string FolderLangText(const std::string& Folder, const std::string& Base) {
  // The built-in text while the file is not UTF-8: its own may be "??????".
  const TMemIniFile ini(Folder + LangFileName, LangFileLimit, TIniTexts::Decoded);
  return LangFileText(ini.ReadAsText() ? &ini : nullptr, FolderChinese(ini), Base);
}
