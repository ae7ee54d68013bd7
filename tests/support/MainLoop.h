#pragma once
// Turning the GLib main loop, or the program's own message pump, from tests
// without ever blocking on it.

#include <glib.h>

#include "platform/rtl/Clock.h"

// Runs the main loop without blocking until nothing is pending (bounded);
// answers how many sources it dispatched.
int Pump(int Max = 2000);

// Lets the main loop run for Ms milliseconds of waiting at least: whatever is
// pending, then 5 ms of sleep, Ms / 5 times over.
void RunMainLoopFor(int Ms);

// Turns Pump until Done() holds, at most Max times, sleeping SleepUs
// microseconds of real time after each turn that left it false; answers
// whether Done() held (the look that held is not taken again: a state that
// holds for a moment counts).
template <class P, class F>
bool TurnUntil(P Pump, F Done, int Max, gulong SleepUs) {
  for (int i = 0; i < Max; ++i) {
    if (Done()) return true;
    Pump();
    if (Done()) return true;
    g_usleep(SleepUs);
  }
  return Done();
}

// Runs the main loop until Done() holds, waiting 2 ms between turns (for
// GTK's frames and timers); answers Done().
template <class F>
bool PumpUntil(F Done, int Max = 400) {
  return TurnUntil([] { g_main_context_iteration(nullptr, FALSE); }, Done, Max, 2000);
}

// Runs the program's own pump until Done() holds: ProcessMessages of the
// clock in force (the calls worker threads handed over, the pending GTK
// events, and on a virtual clock one step of test time), waiting 1 ms of real
// time between turns for the workers; answers Done().
template <class F>
bool PumpMessagesUntil(F Done, int Max = 5000) {
  return TurnUntil([] { ProcessMessages(); }, Done, Max, 1000);
}

// Runs the main loop until it has stayed quiet for QuietMs milliseconds
// (bounded by MaxMs), so that late window-system events of a freshly shown
// window are out of the way.
bool Settle(int QuietMs = 150, int MaxMs = 5000);
