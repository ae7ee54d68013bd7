/*
 * Works out the top left corner, and if need be the size, of a window on a desktop of several
 * monitors. PlaceWindow picks a monitor through MonitorOf, takes the requested or centred position
 * and then clamps it to that monitor's work area. FitShownWindow does the same for an existing
 * rectangle, but also shrinks it.
 */
#include "platform/vcl/WindowPlacement.h"

#include <algorithm>
#include <climits>

namespace {

// How far the point lies outside the rectangle, squared (0 inside).
long long DistanceSquared(const TScreenRect& R, int X, int Y) {
  // The last column inside is R.X + R.Width - 1: for X 0 and Width 1920, 1919 gives 0 and 1920
  // gives 1.
  const long long dx = X < R.X ? R.X - X : X >= R.X + R.Width ? X - (R.X + R.Width - 1) : 0;
  const long long dy = Y < R.Y ? R.Y - Y : Y >= R.Y + R.Height ? Y - (R.Y + R.Height - 1) : 0;
  return dx * dx + dy * dy;
}

int CentreX(const TScreenRect& R) { return R.X + R.Width / 2; }
int CentreY(const TScreenRect& R) { return R.Y + R.Height / 2; }

const TMonitorArea* Primary(const std::vector<TMonitorArea>& Monitors) {
  for (const TMonitorArea& m : Monitors)
    if (m.Primary) return &m;
  return Monitors.empty() ? nullptr : &Monitors.front();
}

// Moves the window into the area as near as it can; one larger than the
// area keeps its top left corner within it.
void KeepWithin(const TScreenRect& Area, int Width, int Height, int& X, int& Y) {
  if (Area.Empty()) return;
  // The outer max lets the left edge win: Area.X 0, Area.Width 1000, Width 1200 and X 50 give min
  // -200, then 0.
  X = std::max(std::min(X, Area.X + Area.Width - Width), Area.X);
  Y = std::max(std::min(Y, Area.Y + Area.Height - Height), Area.Y);
}

}  // namespace

const TMonitorArea* MonitorAt(const std::vector<TMonitorArea>& Monitors, int X, int Y) {
  const TMonitorArea* nearest = nullptr;
  long long best = LLONG_MAX;
  for (const TMonitorArea& m : Monitors) {
    const long long d = DistanceSquared(m.Bounds, X, Y);
    // Strict, so the earlier monitor wins a tie; the result is nullptr only for an empty list.
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  return nearest;
}

const TMonitorArea* MonitorOf(const std::vector<TMonitorArea>& Monitors,
                              const TWindowRequest& Window) {
  // A non-empty owner rectangle takes precedence over Centred.
  if (!Window.Owner.Empty())
    return MonitorAt(Monitors, CentreX(Window.Owner), CentreY(Window.Owner));
  if (Window.Centred) return Primary(Monitors);
  return MonitorAt(Monitors, Window.X + Window.Width / 2, Window.Y + Window.Height / 2);
}

void PlaceWindow(const std::vector<TMonitorArea>& Monitors, const TWindowRequest& Window, int& X,
                 int& Y) {
  const TMonitorArea* monitor = MonitorOf(Monitors, Window);
  X = Window.X;
  Y = Window.Y;
  // Centring defaults to the full bounds, while the clamp below uses the work area.
  const TScreenRect over = Window.Over.Empty() && monitor ? monitor->Bounds : Window.Over;
  if (Window.Centred && !over.Empty()) {
    X = over.X + (over.Width - Window.Width) / 2;
    Y = over.Y + (over.Height - Window.Height) / 2;
  }
  if (monitor) KeepWithin(monitor->Work, Window.Width, Window.Height, X, Y);
}

TScreenRect FitShownWindow(const std::vector<TMonitorArea>& Monitors, const TScreenRect& Outer) {
  const TMonitorArea* monitor = MonitorAt(Monitors, CentreX(Outer), CentreY(Outer));
  if (!monitor || monitor->Work.Empty()) return Outer;
  TScreenRect fitted = Outer;
  // Shrinking must precede KeepWithin, which then keeps all four edges inside.
  fitted.Width = std::min(Outer.Width, monitor->Work.Width);
  fitted.Height = std::min(Outer.Height, monitor->Work.Height);
  KeepWithin(monitor->Work, fitted.Width, fitted.Height, fitted.X, fitted.Y);
  return fitted;
}
