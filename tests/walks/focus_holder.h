#pragma once
// A window of another X client that takes the keyboard focus from the
// program and holds it for a while, as a window manager on a busy machine
// gives the focus back to the program late.

#include <thread>

class TFocusHolder {
 public:
  TFocusHolder() = default;
  TFocusHolder(const TFocusHolder&) = delete;
  TFocusHolder& operator=(const TFocusHolder&) = delete;
  ~TFocusHolder();

  // Connects to the display as a client of its own, maps a window and gives
  // it the keyboard focus; true once the server has the focus there.
  bool Take();
  // Destroys the window after Ms, in a thread of its own (the caller's loop
  // may be waiting meanwhile); the window manager then gives the focus to
  // the window that had it before.
  void ReleaseAfter(int Ms);

 private:
  void* FDisplay = nullptr;  // Display*, kept out of the walks' sources
  unsigned long FWindow = 0;
  std::thread FRelease;
};
