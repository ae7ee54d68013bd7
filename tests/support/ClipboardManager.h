#pragma once
// A desktop's clipboard manager of the test's own, as desktop sessions run
// one: on the display it owns CLIPBOARD_MANAGER; when a program asks it to
// keep its clipboard (SAVE_TARGETS, which GTK sends as a program ends), it
// reads the clipboard's text, owns CLIPBOARD from then on and gives that text
// to whoever asks, the program long gone. It runs on a thread of its own with
// a connection of its own.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class TClipboardManager {
 public:
  // Display: ":N"; empty for DISPLAY's.
  explicit TClipboardManager(const std::string& Display);
  ~TClipboardManager();
  TClipboardManager(const TClipboardManager&) = delete;
  TClipboardManager& operator=(const TClipboardManager&) = delete;

  // Whether it owns CLIPBOARD_MANAGER.
  bool Ready() const { return FReady; }
  // The text it was asked to keep last; empty while none was.
  std::string Stored();

 private:
  void Run(const std::string& Display);
  std::thread FThread;
  std::atomic<bool> FReady{false}, FStop{false}, FStarted{false};
  std::mutex FLock;
  std::string FStored;
};

// The CLIPBOARD's text (UTF8_STRING) on the display, as another program
// pastes it; empty when nobody owns the clipboard or no answer comes within
// Ms milliseconds.
std::string ReadClipboardText(const std::string& Display, int Ms = 5000);
