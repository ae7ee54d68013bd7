#pragma once
// Fontconfig reads its configuration (several milliseconds of the program's
// start) on a thread of its own while the program builds its first window,
// which needs no font until it lays out text. Whatever uses fonts waits for
// the set-up first; font files added meanwhile join the configuration on the
// set-up thread, in order, before the wait returns.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

typedef struct _PangoFontMap PangoFontMap;

namespace Gdiplus {

// One set-up: its first work, then the steps queued while it runs, all on
// one thread of their own.
class FontSetUp {
 public:
  FontSetUp() = default;
  ~FontSetUp() { Wait(); }
  FontSetUp(const FontSetUp&) = delete;
  FontSetUp& operator=(const FontSetUp&) = delete;

  // Starts the work on the set-up thread; a set-up starts once, later
  // calls do nothing.
  void Start(std::function<void()> work);
  // Returns once the work and every step queued meanwhile have run; at once
  // on the set-up thread itself (a step that waits would wait for itself).
  void Wait();
  // While the set-up runs, the step runs on its thread after what was queued
  // before (true); otherwise it runs now, on the calling thread (false).
  bool After(std::function<void()> step);
  // How many steps ran on the set-up thread so far.
  int StepsRan() const;

 private:
  void Run(std::function<void()> work);

  mutable std::mutex FLock;
  std::condition_variable FDone;
  std::deque<std::function<void()>> FSteps;
  bool FStarted = false;
  bool FRunning = false;
  int FStepsRan = 0;
};

// The program's font set-up: fontconfig's configuration. Started by the
// drawing layer's start-up.
void StartFontSetUp();
// Also tells this thread's font map of the fonts the set-up's steps added
// since the thread last waited.
void WaitForFontSetUp();
bool AfterFontSetUp(std::function<void()> step);
bool OnFontSetUpThread();
// This thread's font map, once the set-up is over.
PangoFontMap* DefaultFontMap();

}  // namespace Gdiplus
