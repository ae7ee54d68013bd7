// Xlib's macros (None, Status...) clash with the program's names: this file
// stays out of the unity batches.

#include "platform/vcl/WindowWithdrawal.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <thread>

namespace {

// WM_STATE's first field: 1 Normal, 3 Iconic, 0 Withdrawn; -1 when the
// window has no WM_STATE or is gone.
long WindowManagerState(GdkWindow* Window) {
  GdkDisplay* gdkDisplay = gdk_window_get_display(Window);
  Display* display = GDK_WINDOW_XDISPLAY(Window);
  const Atom wmState = gdk_x11_get_xatom_by_name_for_display(gdkDisplay, "WM_STATE");
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  gdk_x11_display_error_trap_push(gdkDisplay);
  const int status = XGetWindowProperty(display, GDK_WINDOW_XID(Window), wmState, 0, 2, False,
                                        wmState, &type, &format, &count, &after, &data);
  const bool failed = gdk_x11_display_error_trap_pop(gdkDisplay) != 0;
  long state = -1;
  if (!failed && status == Success && data && format == 32 && count >= 1)
    state = reinterpret_cast<long*>(data)[0];
  if (data) XFree(data);
  return state;
}

}  // namespace

bool WaitWindowWithdrawn(GtkWidget* Window, std::chrono::milliseconds Bound) {
  GdkWindow* window = Window ? gtk_widget_get_window(Window) : nullptr;
  if (!window || !GDK_IS_X11_WINDOW(window)) return true;
  // Each ask is a round trip, which also sends the hide still waiting in
  // the connection's buffer.
  // A round trip that outlasted the whole bound means the X server stood
  // still (paused, or this program was): the manager could not answer
  // meanwhile either, so it gets the bound again from there.
  using clock = std::chrono::steady_clock;
  auto end = clock::now() + Bound;
  for (;;) {
    const auto asked = clock::now();
    if (WindowManagerState(window) <= 0) return true;
    const auto now = clock::now();
    if (now - asked >= Bound && Bound.count() > 0) end = now + Bound;
    if (now >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
