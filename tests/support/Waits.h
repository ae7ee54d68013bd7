#pragma once
// The tests' waits, one family. Each wait turns something (the GLib main
// loop, the program's own pump, or nothing while another thread or process
// works), looks whether its condition holds, and pauses a little, a bounded
// number of times; it answers whether the condition came and never blocks.
// The bounds count turns, so a wait lasts at least its bound, and longer on a
// busy machine: a slow machine never makes a wait give up early.

#include <glib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/rtl/Clock.h"

// Turns until Done() holds, at most Turns times: Turn(), a look, and after a
// look that found it false a pause of Pause of real time (none: the processor
// is yielded to the other threads). Answers Done(); a state that held for a
// moment counts, the look that found it is not taken again.
template <class T, class F>
bool TurnUntil(T Turn, F Done, long Turns, std::chrono::microseconds Pause = {}) {
  for (long i = 0; i < Turns; ++i) {
    if (Done()) return true;
    Turn();
    if (Done()) return true;
    if (Pause.count() > 0)
      std::this_thread::sleep_for(Pause);
    else
      std::this_thread::yield();
  }
  return Done();
}

// Runs the GLib main loop until Done() holds, 2 ms between turns (for GTK's
// frames and timers).
template <class F>
bool PumpUntil(F Done, int Turns = 400) {
  return TurnUntil([] { g_main_context_iteration(nullptr, FALSE); }, Done, Turns,
                   std::chrono::milliseconds(2));
}

// Runs the program's own pump until Done() holds: ProcessMessages of the
// clock in force (the calls worker threads handed over, the pending GTK
// events, and on a virtual clock one step of test time), 1 ms of real time
// between turns for the workers. Turns is about the milliseconds it waits at
// least.
template <class F>
bool PumpMessagesUntil(F Done, int Turns = 5000) {
  return TurnUntil([] { ProcessMessages(); }, Done, Turns, std::chrono::milliseconds(1));
}

// Waits, pumping nothing, until a worker thread of the test makes Done()
// true: the processor is yielded between looks, so a worker that is about to
// get there is seen at once.
template <class F>
bool YieldUntil(F Done, long Turns = 20000000) {
  return TurnUntil([] {}, Done, Turns);
}

// Waits, pumping nothing, until another process (or the X server) makes
// Done() true, looking every 50 ms, for Limit at least.
inline bool WaitUntil(const std::function<bool()>& Done,
                      std::chrono::milliseconds Limit = std::chrono::seconds(60)) {
  const std::chrono::milliseconds pause(50);
  return TurnUntil([] {}, Done, static_cast<long>(Limit / pause) + 1, pause);
}

// Runs the main loop without blocking until nothing is pending (bounded);
// answers how many sources it dispatched.
int Pump(int Max = 2000);

// Lets the main loop run for Ms milliseconds of waiting at least: whatever is
// pending, then 5 ms of sleep, Ms / 5 times over.
void RunMainLoopFor(int Ms);

// Runs the main loop until it has stayed quiet for QuietMs milliseconds
// (bounded by MaxMs), so that late window-system events of a freshly shown
// window are out of the way.
bool Settle(int QuietMs = 150, int MaxMs = 5000);
