/*
 * Turns GDK's fractional scroll deltas into whole 120ths of a notch, keeping each axis's remainder
 * on the widget for the next event.
 */
#include "platform/vcl/WheelSteps.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "platform/vcl/KeptOnObject.h"

namespace {

// What the smooth steps left below a 120th of a notch, each way.
struct TWheelRest {
  double Up = 0, Right = 0;
};

int WholeWheelUnits(double Notches, double& Rest) {
  if (!std::isfinite(Notches)) return 0;
  // The clamp keeps the result within the range of int.
  const double units = std::clamp(Notches, -1e6, 1e6) * 120 + Rest;
  // 0.0125 notches are 1.5 units: 1 is returned and 0.5 kept.
  const double whole = std::trunc(units);
  Rest = units - whole;
  return int(whole);
}

}  // namespace

void SmoothWheelUnits(GtkWidget* W, const GdkEventScroll* E, int& Up, int& Right) {
  TWheelRest& rest = KeptOnObject<TWheelRest>(W, "esctool-wheel-rest");
  Up = WholeWheelUnits(-E->delta_y, rest.Up);
  Right = WholeWheelUnits(E->delta_x, rest.Right);
  if (E->is_stop) rest = {};
}
