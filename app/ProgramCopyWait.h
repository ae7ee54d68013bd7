#pragma once
// While a later start waits for the copy that runs from the folder (for its
// answer, or for its end), a small window says so after a moment, in the
// language of the folder's language file; its button or its close box ends
// the wait. A first copy that is stopped (a debugger, a frozen session)
// would otherwise keep the start silent for the whole wait.

#include <cstdint>
#include <string>

#include "platform/vcl/WaitWindow.h"

class TCopyWaitWindow {
 public:
  explicit TCopyWaitWindow(const std::string& Folder);

  // One look of the wait: shows the window once the wait has lasted a
  // moment and handles what the person did there; false once the person
  // stopped waiting.
  bool Turn();
  bool Stopped() const { return FWindow.Stopped(); }
  // Takes the window away: the wait is over (a wait that follows is looked
  // at anew).
  void Close();

 private:
  void Show();

  std::string FFolder;
  uint32_t FStart = 0;
  TWaitWindow FWindow;
  bool FShown = false;  // shown for this wait (or no display to show it on)
};
