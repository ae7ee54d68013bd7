/*
 * Asks the X server, through Xlib and GDK, where windows lie, what their properties say and which
 * pixels show, and waits for such states to come. The geometry queries sync first, so that
 * requests already sent count in the answer. WaitWindowPlaced builds on the others: it waits for
 * the manager's frame extents, then for a still window, and compares the frames read on both sides
 * of a paint. The two painting waits tie a local flag to the frame clock's after-paint signal and
 * untie it before they return.
 */
#include "tests/support/WindowSystem.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstring>

#include "tests/support/Waits.h"
#include "tests/support/XInput.h"

bool WindowManagerRunning() {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen || !GDK_IS_X11_SCREEN(screen)) return false;
  const char* name = gdk_x11_screen_get_window_manager_name(screen);
  // GDK gives the name "unknown", not null, when it finds no manager, so a non-null name alone
  // proves nothing.
  return name && std::strcmp(name, "unknown") != 0;
}

int ViewableTopLevelWindows() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XSync(display, False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return -1;
  // A window may go between the listing and the look at it: it is not counted.
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  // Without the trap, the X error for a window destroyed since the listing would reach GDK's
  // handler and end the test process.
  gdk_x11_display_error_trap_push(gdkDisplay);
  int viewable = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      ++viewable;
  }
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  if (children) XFree(children);
  return viewable;
}

bool XScreenOrigin(GtkWidget* Widget, int& X, int& Y) {
  if (!Widget || !gtk_widget_get_realized(Widget)) return false;
  GdkWindow* window = gtk_widget_get_window(Widget);
  if (!window) return false;
  gdk_display_sync(gdk_window_get_display(window));
  gdk_window_get_origin(window, &X, &Y);
  // A widget without a window of its own draws in its parent's, and its allocation counts from
  // that window's corner: an origin of 100,50 and an allocation at 8,30 give 108,80.
  if (gtk_widget_get_has_window(Widget)) return true;
  GtkAllocation a;
  gtk_widget_get_allocation(Widget, &a);
  X += a.x;
  Y += a.y;
  return true;
}

bool XFrameRect(GtkWidget* Window, TXFrame& Frame) {
  GdkWindow* window = Window ? gtk_widget_get_window(Window) : nullptr;
  if (!window) return false;
  gdk_display_sync(gdk_window_get_display(window));
  GdkRectangle r;
  gdk_window_get_frame_extents(window, &r);
  Frame = {r.x, r.y, r.width, r.height};
  return true;
}

bool XFirstFrame(GtkWidget* Window, TXFrame& Frame, int MaxMs) {
  GdkWindow* window = Window ? gtk_widget_get_window(Window) : nullptr;
  if (!window || !GDK_IS_X11_WINDOW(window)) return false;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  // X calls a window viewable only when its ancestors are mapped too, so a window inside a
  // manager's frame does not count until that frame is mapped.
  const auto viewable = [&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, GDK_WINDOW_XID(window), &attributes) &&
           attributes.map_state == IsViewable;
  };
  // Nothing is turned: the main loop stays still, X alone is looked at.
  if (!TurnUntil([] {}, viewable, MaxMs / 2 + 1, std::chrono::milliseconds(2))) return false;
  return XFrameRect(Window, Frame);
}

namespace {

// Whether the window manager has taken the toplevel in: it sets the frame's
// extents on the window when it frames it, before it maps the frame.
bool WindowManagerFramed(GtkWidget* Window) {
  GdkWindow* window = gtk_widget_get_window(Window);
  if (!window || !GDK_IS_X11_WINDOW(window)) return false;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  GdkDisplay* gdkDisplay = gdk_window_get_display(window);
  gdk_x11_display_error_trap_push(gdkDisplay);
  const int status = XGetWindowProperty(display, GDK_WINDOW_XID(window), property, 0, 4, False,
                                        XA_CARDINAL, &type, &format, &count, &after, &data);
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  if (data) XFree(data);
  // A property that is not set still reads as Success, with type None and count 0, so the status
  // alone does not tell; the extents are four cardinals, one for each side.
  return status == Success && type == XA_CARDINAL && count == 4;
}

// The toplevel's frame as X has it now; an empty frame when it has no window.
TXFrame FrameNow(GtkWidget* Window) {
  TXFrame frame;
  XFrameRect(Window, frame);
  return frame;
}

bool SameFrame(const TXFrame& A, const TXFrame& B) {
  return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height;
}

}  // namespace

bool WaitWindowPlaced(GtkWidget* Window) {
  if (!Window || !GTK_IS_WINDOW(Window)) return false;
  // Popup windows bypass the manager and get no frame extents; waiting for them would use up all
  // 2500 turns, about five seconds, and then fail.
  const bool managed = WindowManagerRunning() &&
                       gtk_window_get_window_type(GTK_WINDOW(Window)) == GTK_WINDOW_TOPLEVEL;
  if (managed && !PumpUntil([&] { return WindowManagerFramed(Window); }, 2500)) return false;
  // A window manager that moves the window once more does so in answer to
  // what the window did on its first frames: the place must hold across one.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (!XWindowStandsStill(Window)) return false;
    // Read once the window stands still and before the paint: a move made in answer to that frame
    // makes the two readings differ and costs another attempt.
    const TXFrame before = FrameNow(Window);
    if (!WaitWindowPainted(Window)) return false;
    if (SameFrame(before, FrameNow(Window))) return true;
  }
  return false;
}

bool WaitActive(GtkWidget* Window, int MaxMs) {
  // True here means there is nothing to wait for, and that includes a null pointer or a widget
  // that is not a window.
  if (!Window || !GTK_IS_WINDOW(Window) || !WindowManagerRunning()) return true;
  // Each turn runs whatever is pending, then 10 ms pass.
  return TurnUntil([] { Pump(); }, [&] { return gtk_window_is_active(GTK_WINDOW(Window)); },
                   MaxMs / 10, std::chrono::milliseconds(10));
}

bool WaitWindowPainted(GtkWidget* Widget) {
  GdkFrameClock* clock = Widget ? gtk_widget_get_frame_clock(Widget) : nullptr;
  if (!clock) return false;
  bool painted = false;
  const gulong handler = g_signal_connect_swapped(
      clock, "after-paint", G_CALLBACK(+[](bool* Painted) { *Painted = true; }), &painted);
  // The handler is connected first, so this frame cannot slip by unseen; without the request an
  // idle clock might paint nothing and the wait would run out.
  gtk_widget_queue_draw(Widget);
  PumpUntil([&] { return painted; }, 5000);
  // The handler holds the address of a local variable, so it has to go before the return, after a
  // timeout too.
  g_signal_handler_disconnect(clock, handler);
  return painted;
}

bool WaitFrameShowing(GtkWidget* Widget, const std::function<bool()>& Shows, int Ms) {
  GdkFrameClock* clock = Widget ? gtk_widget_get_frame_clock(Widget) : nullptr;
  if (!clock) return false;
  // Starting true lets the first look call Shows() without a frame: content that is already there
  // may cause no further paint.
  bool painted = true;
  const gulong handler = g_signal_connect_swapped(
      clock, "after-paint", G_CALLBACK(+[](bool* Painted) { *Painted = true; }), &painted);
  bool shows = false;
  // Each turn of the pump lasts at least two milliseconds.
  PumpUntil(
      [&] {
        // PumpUntil looks twice a turn, and the flag holds Shows() to one call per frame. It is
        // cleared before the call, so a frame painted while Shows() runs still earns another look.
        if (painted && !shows) {
          painted = false;
          shows = Shows();
        }
        return shows;
      },
      Ms / 2);
  g_signal_handler_disconnect(clock, handler);
  return shows;
}

GdkPixbuf* ScreenPixels(int X, int Y, int Width, int Height) {
  GdkWindow* root = gdk_get_default_root_window();
  gdk_display_sync(gdk_window_get_display(root));
  return gdk_pixbuf_get_from_window(root, X, Y, Width, Height);
}

std::vector<unsigned> ScreenColours(int X, int Y, int Width, int Height) {
  std::vector<unsigned> colours;
  GdkPixbuf* shot = ScreenPixels(X, Y, Width, Height);
  if (!shot) return colours;
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  const int stride = gdk_pixbuf_get_rowstride(shot), n = gdk_pixbuf_get_n_channels(shot);
  for (int row = 0; row < Height; ++row)
    for (int col = 0; col < Width; ++col) {
      // Rows may be padded and pixels may carry an alpha byte, so the offset comes from the
      // picture's own stride and channel count.
      const guchar* p = pixels + row * stride + col * n;
      // Red 0x12, green 0x34 and blue 0x56 become 0x123456; alpha is dropped.
      colours.push_back(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    }
  g_object_unref(shot);
  return colours;
}

std::vector<std::string> WindowManagerActions(GtkWidget* Window) {
  std::vector<std::string> names;
  GdkWindow* window = Window ? gtk_widget_get_window(Window) : nullptr;
  if (!window || !GDK_IS_X11_WINDOW(window)) return names;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  XSync(display, False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_ALLOWED_ACTIONS", False);
  if (XGetWindowProperty(display, GDK_WINDOW_XID(window), property, 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) != Success)
    return names;
  // Xlib hands out format 32 data as an array of longs, eight bytes each on 64-bit Linux, so it is
  // read as Atom and not as 32-bit integers.
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  // Where the property is not set, the type is None and the loop does not run, so the null data is
  // not touched.
  for (unsigned long i = 0; type == XA_ATOM && format == 32 && i < count; ++i) {
    char* name = XGetAtomName(display, atoms[i]);
    if (name) names.emplace_back(name);
    if (name) XFree(name);
  }
  if (data) XFree(data);
  return names;
}

bool WindowFrameHints(GtkWidget* Window, TFrameHints& Hints) {
  GdkWindow* window = Window ? gtk_widget_get_window(Window) : nullptr;
  if (!window || !GDK_IS_X11_WINDOW(window)) return false;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  XSync(display, False);
  const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Any type is accepted, since this property is conventionally typed with its own atom and not a
  // standard one. Up to five fields are asked for, of which the first three are used.
  if (XGetWindowProperty(display, GDK_WINDOW_XID(window), property, 0, 5, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) != Success)
    return false;
  // With fewer than three fields, reading fields[2] would run past the data.
  const bool found = data && format == 32 && count >= 3;
  if (found) {
    const auto* fields = reinterpret_cast<const long*>(data);
    Hints = {fields[0], fields[1], fields[2]};
  }
  if (data) XFree(data);
  return found;
}

// GDK counts grabs per display, so with nested objects the server is released when the last one
// goes.
TServerGrab::TServerGrab() { gdk_x11_display_grab(gdk_display_get_default()); }

TServerGrab::~TServerGrab() {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_ungrab(display);
  // An ungrab left in Xlib's output buffer would keep the other clients shut out, so it has to be
  // sent at once.
  gdk_display_flush(display);
}
