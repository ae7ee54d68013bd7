#pragma once
// The windows of other processes as the window manager has them (through X,
// on the display of DISPLAY), for tests that start the program itself.

#include <string>
#include <thread>
#include <vector>

// Points the tests' connection at the display Name (":12") from here on,
// closing the one before; an empty name closes it, and the next call opens
// DISPLAY's again (a test ending a server of its own lets go of it first).
void UseXDisplay(const std::string& Name);

// Presses the keys in their order and releases them in the reverse order
// through the X server (XTest): {XK_Alt_L, XK_f} is Alt+F. The window that
// has the keyboard focus gets them.
void XTestChord(const std::vector<unsigned long>& KeySyms);

// Whether a window manager that lists its windows (_NET_CLIENT_LIST) runs.
bool WindowManagerListsWindows();

// The top-level windows of process Pid that the window manager manages
// (_NET_CLIENT_LIST, by _NET_WM_PID) and that still exist.
std::vector<unsigned long> ClientWindowsOf(int Pid);

// Whether the window still exists (the program has not destroyed it).
bool ClientWindowExists(unsigned long Window);

// The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 for
// none.
unsigned long ActiveClientWindow();

// The window's title (_NET_WM_NAME, UTF-8).
std::string ClientWindowTitle(unsigned long Window);

// Whether the window is minimised (its WM_STATE is iconic).
bool ClientWindowMinimised(unsigned long Window);

// The window's WM_STATE as a window manager keeps it (1 Normal, 3 Iconic,
// 0 Withdrawn); -1 when it has none.
long ClientWindowState(unsigned long Window);

// Sets the window's WM_STATE as a window manager does on taking the window up.
void SetClientWindowState(unsigned long Window, long State);

// Holds the X server of the display Name (":12") still: after DelayMs, a
// connection of its own grabs the server for HoldMs, so that it answers no
// other client meanwhile, as a paused server does. Runs on the thread it
// answers, which the caller joins.
std::thread HoldXServer(const std::string& Name, int DelayMs, int HoldMs);

// Asks the window manager to minimise the window, as its title bar button does.
void MinimiseClientWindow(unsigned long Window);

// Asks the window manager to move the window's frame to X, Y, as a user
// drags its title bar (_NET_MOVERESIZE_WINDOW).
void MoveClientWindow(unsigned long Window, int X, int Y);

// Asks the window to close (WM_DELETE_WINDOW), as the close box of its frame does.
void CloseClientWindow(unsigned long Window);

// Whether the pointer (or the keyboard) could be grabbed now, asked from the
// tests' own connection: "free", "grabbed by a client" or "frozen by a
// client's grab".
const char* InputGrabState(bool Pointer);

// Whether a menu is shown on the display: a mapped override-redirect window
// of a menu's type (_NET_WM_WINDOW_TYPE dropdown or popup menu). Seen from
// the window tree alone: a look that took the keyboard, however briefly,
// could make the program's own grab for the menu fail, and GTK then drops
// the menu.
bool MenuShown();

// A rectangle in the X server's own pixels (a desktop scale of GTK's
// divides none of them).
struct TXRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};
// The part of the screen the window manager leaves to windows
// (_NET_WORKAREA of the first desktop); false where it names none.
bool ScreenWorkAreaOfX(TXRect& Area);
// A client window's outer rectangle on the screen, the window manager's
// frame (_NET_FRAME_EXTENTS) included; false when the window is gone.
bool ClientWindowOuterRect(unsigned long Window, TXRect& Rect);
