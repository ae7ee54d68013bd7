#pragma once
// A window the program hides stays the window manager's until the manager
// has taken it out of its frame and said so by removing the window's
// WM_STATE (or setting it to Withdrawn). Mapped again before that, the map
// can reach the manager half way through its letting go: openbox then takes
// the window up without giving it the keyboard, and shows it only when some
// later event comes. So a hidden window is shown again once the manager has
// let go of it.

#include <chrono>

typedef struct _GtkWidget GtkWidget;

// How long a window to be shown waits for the manager: more than any
// manager at work takes, short enough for one that never lets go.
constexpr std::chrono::milliseconds kWindowManagerLetGo{1000};

// Waits until the window manager no longer holds the window (WM_STATE gone
// or Withdrawn), asking the X server every few milliseconds, for at most
// Bound. True at once for a window without WM_STATE (never shown, no window
// manager) and for one not on X; false when Bound passed first. Bound counts
// the manager's time only: after a round trip that took the whole bound (an X
// server that stood still) the manager gets the bound again.
bool WaitWindowWithdrawn(GtkWidget* Window, std::chrono::milliseconds Bound);
