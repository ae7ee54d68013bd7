/*
 * Turns GLib's default main context without blocking, counting time in steps of 5 ms.
 */
#include "tests/support/Waits.h"

int Pump(int Max) {
  int dispatched = 0;
  for (int i = 0; i < Max && g_main_context_iteration(nullptr, FALSE); ++i) ++dispatched;
  return dispatched;
}

void RunMainLoopFor(int Ms) {
  for (int waited = 0; waited < Ms; waited += 5) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(5000);
  }
}

bool Settle(int QuietMs, int MaxMs) {
  int quiet = 0;
  for (int waited = 0; waited < MaxMs; waited += 5) {
    // With QuietMs 150, thirty empty pumps in a row answer true; one dispatched source restarts
    // the count.
    if (Pump() > 0)
      quiet = 0;
    else if ((quiet += 5) >= QuietMs)
      return true;
    g_usleep(5000);
  }
  return false;
}
