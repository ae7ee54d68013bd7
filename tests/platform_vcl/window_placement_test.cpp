// Where a window goes on a desktop of two monitors of different sizes, each
// with a panel: within the work area of the monitor that holds its owner's
// centre (a form without an owner on the screen: the primary monitor when
// centred, else the monitor that holds its own centre).

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/WindowPlacement.h"

namespace {

// The primary monitor on the left with a panel at its bottom; a larger one
// on its right with a panel at its top.
const std::vector<TMonitorArea> kTwoMonitors = {
    {{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true},
    {{1280, 0, 1920, 1080}, {1280, 32, 1920, 1048}, false},
};

struct TPlacementCase {
  const char* Name;
  TWindowRequest Window;
  int X, Y;
};

TWindowRequest CentredOn(const TScreenRect& Owner, int Width, int Height) {
  TWindowRequest w;
  w.Width = Width;
  w.Height = Height;
  w.Centred = true;
  w.Over = Owner;
  w.Owner = Owner;
  return w;
}

TWindowRequest Designed(int X, int Y, int Width, int Height, const TScreenRect& Owner = {}) {
  TWindowRequest w;
  w.Width = Width;
  w.Height = Height;
  w.X = X;
  w.Y = Y;
  w.Owner = Owner;
  return w;
}

TWindowRequest CentredAlone(int Width, int Height) {
  TWindowRequest w;
  w.Width = Width;
  w.Height = Height;
  w.Centred = true;
  return w;
}

TEST(WindowPlacement, AWindowLiesWithinTheWorkAreaOfItsOwnersMonitor) {
  const TPlacementCase cases[] = {
      {"centred on an owner on the second monitor", CentredOn({1500, 100, 800, 600}, 400, 300),
       1700, 250},
      {"owner across the seam, its centre on the second: against the second's left edge",
       CentredOn({900, 200, 800, 600}, 500, 300), 1280, 350},
      {"owner across the seam, its centre on the first: against the first's right edge",
       CentredOn({700, 200, 800, 600}, 500, 300), 780, 350},
      {"owner under the second's top panel: below the panel",
       CentredOn({1400, 0, 600, 200}, 300, 300), 1550, 32},
      {"owner at the first's bottom: above its panel", CentredOn({200, 800, 600, 200}, 300, 300),
       350, 684},
      {"taller than the second's work area: its top left corner within it",
       CentredOn({1500, 100, 800, 600}, 600, 1200), 1600, 32},
      {"wider than the first's work area: its top left corner within it",
       CentredOn({100, 100, 800, 600}, 1500, 300), 0, 250},
      {"centred with no owner on the screen: on the primary monitor", CentredAlone(400, 300), 440,
       362},
      {"placed on the second monitor with no owner form (a drop-down list): where it was placed",
       Designed(2000, 500, 200, 300), 2000, 500},
      {"placed past the second's right and bottom edges: back within it",
       Designed(3100, 900, 200, 300), 3000, 780},
      {"placed on no monitor (below the second): within the nearest monitor",
       Designed(1400, 1500, 200, 300), 1400, 780},
      {"placed over the page area of an owner whose centre is on the first: within the first",
       Designed(1100, 150, 632, 450, {600, 100, 800, 600}), 648, 150},
      {"placed over the page area of an owner on the second: where it was placed",
       Designed(1700, 150, 632, 450, {1500, 100, 800, 600}), 1700, 150},
  };
  for (const TPlacementCase& c : cases) {
    int x = -1, y = -1;
    PlaceWindow(kTwoMonitors, c.Window, x, y);
    EXPECT_EQ(x, c.X) << c.Name;
    EXPECT_EQ(y, c.Y) << c.Name;
  }
}

TEST(WindowPlacement, TheMonitorOfAPointIsTheOneThatHoldsItElseTheNearest) {
  struct TPointCase {
    int X, Y;
    size_t Monitor;
  } cases[] = {{0, 0, 0},      {1279, 1023, 0}, {1280, 0, 1},  {1279, 1050, 1},
               {-500, 300, 0}, {5000, 1079, 1}, {640, 1040, 0}};
  for (const TPointCase& c : cases) {
    const TMonitorArea* monitor = MonitorAt(kTwoMonitors, c.X, c.Y);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor, &kTwoMonitors[c.Monitor]) << c.X << ", " << c.Y;
  }
}

// After the monitors changed, a shown window fits the work area of the
// monitor that holds its centre (the nearest one where its own went): made no
// larger than it and moved no further than it takes to lie within it.
TEST(WindowPlacement, AShownWindowFitsTheMonitorsThatRemain) {
  const std::vector<TMonitorArea> shrunk = {{{0, 0, 800, 600}, {0, 0, 800, 568}, true}};
  const std::vector<TMonitorArea> firstAlone = {kTwoMonitors.front()};
  const struct {
    const char* Name;
    const std::vector<TMonitorArea>& Monitors;
    TScreenRect Outer, Fitted;
  } cases[] = {
      {"within the work area: stays as it is",
       kTwoMonitors,
       {1400, 100, 800, 600},
       {1400, 100, 800, 600}},
      {"on a screen that shrank under it: smaller and moved into its work area",
       shrunk,
       {562, 294, 797, 651},
       {3, 0, 797, 568}},
      {"half off the shrunk screen's right edge: moved just back within it",
       shrunk,
       {500, 100, 400, 300},
       {400, 100, 400, 300}},
      {"on the second monitor, which went: onto the first, against its right edge",
       firstAlone,
       {1700, 300, 500, 400},
       {780, 300, 500, 400}},
      {"below the second's top panel that grew: below it",
       kTwoMonitors,
       {1500, 10, 300, 200},
       {1500, 32, 300, 200}},
      {"taller than the second's work area: as tall as it",
       kTwoMonitors,
       {1500, 0, 300, 1080},
       {1500, 32, 300, 1048}},
  };
  for (const auto& c : cases) {
    const TScreenRect fitted = FitShownWindow(c.Monitors, c.Outer);
    EXPECT_EQ(fitted.X, c.Fitted.X) << c.Name;
    EXPECT_EQ(fitted.Y, c.Fitted.Y) << c.Name;
    EXPECT_EQ(fitted.Width, c.Fitted.Width) << c.Name;
    EXPECT_EQ(fitted.Height, c.Fitted.Height) << c.Name;
  }
  const TScreenRect alone = FitShownWindow({}, {-40, 3000, 200, 300});
  EXPECT_EQ(alone.X, -40);
  EXPECT_EQ(alone.Y, 3000);
}

TEST(WindowPlacement, WithoutMonitorsAWindowStaysWhereItWasPlaced) {
  int x = 0, y = 0;
  PlaceWindow({}, Designed(-40, 3000, 200, 300), x, y);
  EXPECT_EQ(x, -40);
  EXPECT_EQ(y, 3000);
  PlaceWindow({}, CentredAlone(200, 300), x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(MonitorAt({}, 0, 0), nullptr);
}

}  // namespace
