#pragma once
// Real time, with window messages that stand still (a paused X server, a
// busy compositor, a modal box): once armed, the pump holds the thread for
// Hold before it runs, once or every time. For tests of waits that must
// count only the other side's silence.

#include <chrono>
#include <thread>

#include "platform/rtl/Clock.h"

class TStandingPumpClock : public TSystemClock {
 public:
  TStandingPumpClock(std::chrono::milliseconds hold, bool everyTime = false)
      : FHold(hold), FEveryTime(everyTime) {
    SetClock(this);
  }
  ~TStandingPumpClock() override { SetClock(nullptr); }
  TStandingPumpClock(const TStandingPumpClock&) = delete;
  TStandingPumpClock& operator=(const TStandingPumpClock&) = delete;
  void ProcessMessages() override {
    if (Armed && (FEveryTime || !FHeld)) {
      FHeld = true;
      std::this_thread::sleep_for(FHold);
    }
    TSystemClock::ProcessMessages();
  }
  // The pump has stood still at least once.
  bool Held() const { return FHeld; }
  bool Armed = false;

 private:
  std::chrono::milliseconds FHold;
  bool FEveryTime;
  bool FHeld = false;
};
