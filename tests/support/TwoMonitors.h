#pragma once
// A desktop of two monitors for tests of where windows go: Xvfb has one RandR
// output, so the two monitors are set up on the X server without outputs of
// their own (the window manager sees them through Xinerama) and the monitor
// preload (tests/support/preload/) lets GDK see them too. And screens that
// change under the windows: a resolution switched, a monitor unplugged.

// A monitor's rectangle on the screen.
struct TMonitorRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// The two monitors side by side on one screen of 2560 x 1024, the left one
// primary. Without desktop panels each one's work area is all of it.
inline constexpr TMonitorRect kLeftMonitor{0, 0, 1280, 1024};
inline constexpr TMonitorRect kRightMonitor{1280, 0, 1280, 1024};

// Runs the calling test again in a process of its own, on an X display of its
// own with openbox, where the X server, the window manager and GDK have the
// two monitors above. In that process it answers false (having checked that
// GDK sees two monitors) and the test goes on there. In the calling process
// it waits for that run (at most four minutes), fails the test with the
// run's output unless the test ran there and passed, and answers true: the
// test then ends. Call it first thing in the test.
bool RunOnTwoMonitors();

// Switches the screen of the X server of DISPLAY to Width x Height through
// RandR, as a resolution switch or an undocking does (xrandr --output
// --mode): the mode is added to the server's output where it lacks it. Xvfb
// takes any size up to the one it started with. False when the server
// refused.
bool SwitchScreenMode(int Width, int Height);

// Takes the right monitor of the two away from the X server of DISPLAY and
// the screen down to the left one, as unplugging it does.
bool UnplugRightMonitor();

// Gives the X server of DISPLAY the right monitor back, the screen first, as
// plugging it in again does.
bool PlugRightMonitor();
