#include "app/ProgramCopy.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "app/LangCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/PartFiles.h"

namespace {

// How long a later start waits for the first copy to write its process id
// (it takes the lock a moment before), and how often it looks.
constexpr uint32_t kProcessIdWait = 2000;
constexpr uint32_t kProcessIdLook = 20;

std::function<void()>& ComeForwardHandler() {
  static std::function<void()> handler;
  return handler;
}

gboolean OnComeForward(gpointer) {
  if (ComeForwardHandler()) ComeForwardHandler()();
  return G_SOURCE_CONTINUE;
}

int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  // A folder the user may not write to: its lock file, made by whoever may.
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

bool Lock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// The process id written in the lock file; 0 while there is none.
pid_t ReadProcessId(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
  if (n <= 0) return 0;
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

void WriteProcessId(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && WriteFully(fd, text)) (void)FlushFile(fd);
}

bool FolderChinese(const TMemIniFile& Ini) {
  const TLangOption* option = FindLangOption("lang");
  return Ini.ReadBool(LangCommonSection, "lang", option && option->Default);
}

// The built-in text while the file is not UTF-8: its own may be "??????".
std::string FolderText(const std::string& Folder, const std::string& Base) {
  const TMemIniFile ini(Folder + LangFileName, LangFileLimit, TIniTexts::Decoded);
  return LangFileText(ini.ReadAsText() ? &ini : nullptr, FolderChinese(ini), Base);
}

}  // namespace

TProgramCopy::TProgramCopy(const std::string& Folder) {
  FFd = OpenLockFile(Folder + ProgramLockName);
  if (FFd < 0) return;
  if (!Lock(FFd)) {
    FLater = errno == EWOULDBLOCK;
    return;
  }
  // Listening before the process id is there: a later start signals only
  // once it has read it, so the signal never finds its default action (an
  // end of the process) in place.
  g_unix_signal_add(SIGUSR1, OnComeForward, nullptr);
  WriteProcessId(FFd);
}

TProgramCopy::~TProgramCopy() {
  if (FFd >= 0) ::close(FFd);
}

bool TProgramCopy::AskFirstToComeForward() const {
  if (!FLater) return false;
  const uint32_t start = GetTickCount();
  pid_t first = ReadProcessId(FFd);
  while (first == 0 && GetTickCount() - start < kProcessIdWait) {
    Sleep(kProcessIdLook);
    first = ReadProcessId(FFd);
  }
  return first > 0 && ::kill(first, SIGUSR1) == 0;
}

void SetComeForwardHandler(std::function<void()> Raise) { ComeForwardHandler() = std::move(Raise); }

std::string LaterStartText(const std::string& Folder) {
  return FolderText(Folder, "program_running");
}

std::string LaterStartTitle(const std::string& Folder) { return FolderText(Folder, "InfoTitle"); }
