#pragma once
// One copy of the program per program folder. Two copies in one folder would
// each save their whole language file over the other's, losing one copy's
// choices without a word. So the first copy holds a lock on the file
// "esctool.lock" in the program folder for its whole life (flock: the system
// lets go of it when the process ends, however it ends) and writes its
// process id into it. A later start finds the lock held, asks the first copy
// to bring its window to the front (SIGUSR1), says so in the language in
// force and ends.

#include <sys/types.h>

#include <functional>
#include <string>

// The lock file in the program folder.
inline constexpr const char* ProgramLockName = "esctool.lock";

class TProgramCopy {
 public:
  // Takes the lock of Folder (a path ending in "/") unless another copy
  // holds it. A folder where no lock file can be made or opened (a damaged
  // disk) cannot tell copies apart: the copy runs as the first.
  explicit TProgramCopy(const std::string& Folder);
  ~TProgramCopy();
  TProgramCopy(const TProgramCopy&) = delete;
  TProgramCopy& operator=(const TProgramCopy&) = delete;

  // Whether another copy of the program runs from the folder.
  bool Later() const { return FLater; }
  // A later copy: asks the first to bring its window to the front; false
  // when its process id could not be read or the request not sent.
  bool AskFirstToComeForward() const;

 private:
  int FFd = -1;
  bool FLater = false;
};

// The first copy: Raise runs on the window's thread each time a later start
// asks (before it is set, a request is dropped: the window shows anyway).
void SetComeForwardHandler(std::function<void()> Raise);

// What a later start says, in the language the folder's language file is in.
std::string LaterStartText(const std::string& Folder);
// The title of its message box, in the same language.
std::string LaterStartTitle(const std::string& Folder);
// Any text Base of section "common" in the language the folder's language
// file is in (its built-in default where the file has none).
std::string FolderLangText(const std::string& Folder, const std::string& Base);
