#pragma once
// Where a form's window goes on a desktop of one or more monitors, worked
// out from the monitors' rectangles alone (TForm asks GDK for them): the
// window lies within the work area of the monitor that holds its owner's
// centre, where it was placed or centred as near as it can; one larger than
// that work area keeps its top left corner, and so its title bar and menu,
// within it.

#include <vector>

struct TScreenRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

// One monitor: all of it, and the part that windows may take (without the
// desktop's panels and docks).
struct TMonitorArea {
  TScreenRect Bounds;
  TScreenRect Work;
  bool Primary = false;
};

// What a window to be shown asks for; every rectangle is an outer one, the
// window manager's frame included.
struct TWindowRequest {
  int Width = 0, Height = 0;
  // Its place as designed (top left corner), used when it is not centred.
  int X = 0, Y = 0;
  // Centred on Over, or, when Over is empty, on its monitor.
  bool Centred = false;
  TScreenRect Over;
  // The owner form on the screen (the form it is centred on, else the form
  // that owns it); empty when there is none, and the window then belongs to
  // the primary monitor when centred, else to the monitor that holds its
  // own centre.
  TScreenRect Owner;
};

// The monitor that holds the point; for a point on no monitor, the nearest
// one. Null for an empty list.
const TMonitorArea* MonitorAt(const std::vector<TMonitorArea>& Monitors, int X, int Y);

// The monitor that the window belongs to (see TWindowRequest::Owner).
const TMonitorArea* MonitorOf(const std::vector<TMonitorArea>& Monitors,
                              const TWindowRequest& Window);

// The window's top left corner on the screen; with no monitors, its place
// as asked.
void PlaceWindow(const std::vector<TMonitorArea>& Monitors, const TWindowRequest& Window, int& X,
                 int& Y);

// A window on the screen after the monitors changed (a resolution switched,
// a monitor unplugged, a panel added): its outer rectangle fitted to the work
// area of the monitor that holds its centre, or of the nearest monitor where
// none does (its own went): no larger than that work area, and moved as
// little as it takes to lie within it. With no monitors, as it is.
TScreenRect FitShownWindow(const std::vector<TMonitorArea>& Monitors, const TScreenRect& Outer);
