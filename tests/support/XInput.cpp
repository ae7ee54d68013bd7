#include "XInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Waits.h"
#include "WindowSystem.h"
#include "XWindows.h"

namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// While held, an X error on the program's connection (a window gone before
// the server answers about it) leaves the answer empty.
class TXErrorsIgnored {
 public:
  TXErrorsIgnored() { gdk_x11_display_error_trap_push(gdk_display_get_default()); }
  ~TXErrorsIgnored() { gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default()); }
  TXErrorsIgnored(const TXErrorsIgnored&) = delete;
  TXErrorsIgnored& operator=(const TXErrorsIgnored&) = delete;
};

// The input sent and what of it the program has seen: key and button events
// counted, and the pointer's place told by the events that carry it. Every
// event the server delivers to the program passes the watch before GDK makes
// its own event of it.
struct TInputWatch {
  bool Installed = false;
  int InputOpcode = -1;  // the X Input extension's, for its events
  unsigned long Sent = 0, Seen = 0;
  int PointerX = 0, PointerY = 0;  // where the moves sent left the pointer
  int ButtonsHeld = 0;
  bool MoveAwaited = false;  // a move to PointerX, PointerY the program is to see
  unsigned long PressedOn = 0;  // the deepest X window under the last press sent
  bool PressedOnProgram = true;
} Watch;

void SeenAt(double X, double Y) {
  if (int(X) == Watch.PointerX && int(Y) == Watch.PointerY) Watch.MoveAwaited = false;
}

GdkFilterReturn WatchInput(GdkXEvent* Native, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(Native);
  switch (event->type) {
    case KeyPress:
    case KeyRelease:
      ++Watch.Seen;
      break;
    case ButtonPress:
    case ButtonRelease:
      ++Watch.Seen;
      SeenAt(event->xbutton.x_root, event->xbutton.y_root);
      break;
    case MotionNotify:
      SeenAt(event->xmotion.x_root, event->xmotion.y_root);
      break;
    case GenericEvent: {
      // GDK has fetched the event's data before it runs the filters.
      const XGenericEventCookie& cookie = event->xcookie;
      if (cookie.extension != Watch.InputOpcode || !cookie.data) break;
      const auto* device = static_cast<const XIDeviceEvent*>(cookie.data);
      if (cookie.evtype == XI_KeyPress || cookie.evtype == XI_KeyRelease) ++Watch.Seen;
      if (cookie.evtype == XI_ButtonPress || cookie.evtype == XI_ButtonRelease) ++Watch.Seen;
      if (cookie.evtype == XI_ButtonPress || cookie.evtype == XI_ButtonRelease ||
          cookie.evtype == XI_Motion)
        SeenAt(device->root_x, device->root_y);
      break;
    }
    default:
      break;
  }
  return GDK_FILTER_CONTINUE;
}

// Starts the watch before the first input is sent.
void StartWatch() {
  if (Watch.Installed) return;
  Watch.Installed = true;
  Display* d = XDisplay();
  int event = 0, error = 0;
  XQueryExtension(d, "XInputExtension", &Watch.InputOpcode, &event, &error);
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &Watch.PointerX, &Watch.PointerY, &x, &y,
                &mask);
  gdk_window_add_filter(nullptr, WatchInput, nullptr);
}

// The program's toplevel windows on the screen.
std::vector<GdkWindow*> ShownWindows() {
  GList* windows = gdk_screen_get_toplevel_windows(gdk_screen_get_default());
  std::vector<GdkWindow*> shown;
  for (GList* w = windows; w; w = w->next)
    if (gdk_window_is_viewable(static_cast<GdkWindow*>(w->data)))
      shown.push_back(static_cast<GdkWindow*>(w->data));
  g_list_free(windows);
  return shown;
}

// Whether the screen point lies in the content of a shown window of the
// program: the pointer moved there tells the program.
bool OverProgramWindow(int X, int Y) {
  for (GdkWindow* window : ShownWindows()) {
    int left = 0, top = 0;
    gdk_window_get_origin(window, &left, &top);
    if (X >= left && Y >= top && X < left + gdk_window_get_width(window) &&
        Y < top + gdk_window_get_height(window))
      return true;
  }
  return false;
}

// Sends what was queued and waits until the server has handled it, so that
// the events are on their way to the program before the test goes on.
void Send() { XSync(XDisplay(), False); }

// Asked on the program's own connection, so that the server has handled the
// program's cursor changes before it answers.
unsigned long ShownCursorSerial() {
  Display* d = XDisplay();
  int event = 0, error = 0, major = 2, minor = 0;
  if (!XFixesQueryExtension(d, &event, &error) || !XFixesQueryVersion(d, &major, &minor) ||
      major < 1)
    return 0;
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (!image) return 0;
  const unsigned long serial = image->cursor_serial;
  XFree(image);
  return serial;
}

// The deepest window the X server shows at the screen point.
Window WindowAt(int X, int Y) {
  Display* d = XDisplay();
  const Window root = DefaultRootWindow(d);
  Window at = root, child = None;
  int x = 0, y = 0;
  const TXErrorsIgnored gone;
  while (XTranslateCoordinates(d, root, at, X, Y, &x, &y, &child) && child != None) at = child;
  return at;
}

// Whether the window is Ancestor or lies within it.
bool WithinWindow(Window X, Window Ancestor) {
  const TXErrorsIgnored gone;
  while (X != None && X != Ancestor) {
    Window root = 0, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(XDisplay(), X, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    X = X == root ? None : parent;
  }
  return X != None;
}

// Whether the X window lies within a shown window of the program.
bool WithinProgram(Window X) {
  for (GdkWindow* window : ShownWindows())
    if (WithinWindow(X, GDK_WINDOW_XID(window))) return true;
  return false;
}

// Where the screen point lies within a shown window of the program, waits
// until X shows that window there too, so that the move and a press reach
// the program: a window closed a moment ago keeps its frame over the point
// until the window manager takes it away, which a busy machine delays. A
// drag goes on wherever it goes; the wait ends after 5000 turns of 2 ms
// (10 s at least) all the same.
void WaitUncovered(int X, int Y) {
  if (Watch.ButtonsHeld > 0 || !OverProgramWindow(X, Y)) return;
  TurnUntil([] { Pump(); }, [&] { return WithinProgram(WindowAt(X, Y)); }, 5000,
            std::chrono::milliseconds(2));
}

void FakeKey(unsigned Code, bool Down) {
  StartWatch();
  XTestFakeKeyEvent(XDisplay(), Code, Down, CurrentTime);
  ++Watch.Sent;
}

}  // namespace

bool XInputAvailable() {
  int event, error, major, minor;
  return XTestQueryExtension(XDisplay(), &event, &error, &major, &minor);
}

void XMoveTo(int X, int Y) {
  StartWatch();
  if (X == Watch.PointerX && Y == Watch.PointerY) return;  // no move, no event
  WaitUncovered(X, Y);
  XTestFakeMotionEvent(XDisplay(), -1, X, Y, CurrentTime);
  Send();
  Watch.PointerX = X;
  Watch.PointerY = Y;
  // A held button drags: the window it was pressed in sees the move wherever it goes.
  Watch.MoveAwaited = Watch.ButtonsHeld > 0 || OverProgramWindow(X, Y);
}

void XButton(unsigned Button, bool Down) {
  StartWatch();
  if (Down) {
    WaitUncovered(Watch.PointerX, Watch.PointerY);
    Watch.PressedOn = WindowAt(Watch.PointerX, Watch.PointerY);
    Watch.PressedOnProgram = WithinProgram(Watch.PressedOn);
  }
  XTestFakeButtonEvent(XDisplay(), Button, Down, CurrentTime);
  Send();
  ++Watch.Sent;
  Watch.ButtonsHeld += Down ? 1 : -1;
}

void XModifier(unsigned long KeySym, bool Down) {
  const unsigned code = XKeysymToKeycode(XDisplay(), KeySym);
  if (code == 0) return;
  FakeKey(code, Down);
  Send();
}

void XClickAt(int X, int Y, unsigned Button) {
  XMoveTo(X, Y);
  XButton(Button, true);
  XButton(Button, false);
}

void XDrag(int FromX, int FromY, int ToX, int ToY, int Steps) {
  XMoveTo(FromX, FromY);
  XButton(1, true);
  for (int i = 1; i <= Steps; ++i)
    XMoveTo(FromX + (ToX - FromX) * i / Steps, FromY + (ToY - FromY) * i / Steps);
  XButton(1, false);
}

void XKey(unsigned long KeySym, bool Shift, bool Ctrl) {
  Display* d = XDisplay();
  const unsigned code = XKeysymToKeycode(d, KeySym);
  if (code == 0) return;
  const unsigned shift = XKeysymToKeycode(d, XK_Shift_L);
  const unsigned ctrl = XKeysymToKeycode(d, XK_Control_L);
  if (Ctrl) FakeKey(ctrl, true);
  if (Shift) FakeKey(shift, true);
  FakeKey(code, true);
  FakeKey(code, false);
  if (Shift) FakeKey(shift, false);
  if (Ctrl) FakeKey(ctrl, false);
  Send();
}

void XWindowManagerKey(unsigned long KeySym, unsigned long ModifierKeySym) {
  Display* d = XDisplay();
  const unsigned code = XKeysymToKeycode(d, KeySym);
  const unsigned modifier = XKeysymToKeycode(d, ModifierKeySym);
  if (code == 0 || modifier == 0) return;
  FakeKey(modifier, true);
  // Not counted: the window manager's grab takes both.
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  FakeKey(modifier, false);
  Send();
}

void XType(const std::string& Text) {
  Display* d = XDisplay();
  for (unsigned char c : Text) {
    const KeySym sym = c == ' ' ? XK_space : XStringToKeysym(std::string(1, char(c)).c_str());
    const KeySym symbol = sym != NoSymbol ? sym : KeySym(c);
    const unsigned code = XKeysymToKeycode(d, symbol);
    if (code == 0) continue;
    // The shifted keys: the keysym sits at the keycode's second level.
    XKey(symbol, XkbKeycodeToKeysym(d, code, 0, 0) != symbol);
  }
}

namespace {

// Runs the main loop until Done() holds or Late is set by the bound.
template <class F>
void RunUntilOrLate(F Done, const bool& Late) {
  while (!Done() && !Late) g_main_context_iteration(nullptr, TRUE);
}

}  // namespace

bool XInputHandled(int Ms) {
  StartWatch();
  // The main loop wakes on the program's X connection; the bound wakes it too.
  GSource* bound = g_timeout_source_new(guint(Ms));
  bool late = false;
  g_source_set_callback(
      bound,
      [](gpointer data) -> gboolean {
        *static_cast<bool*>(data) = true;
        return G_SOURCE_REMOVE;
      },
      &late, nullptr);
  g_source_attach(bound, nullptr);
  const auto arrived = [] { return Watch.Seen >= Watch.Sent && !Watch.MoveAwaited; };
  RunUntilOrLate(arrived, late);
  // GDK holds a pointer move, and every event behind it, until a window's
  // next frame lets them go: a frame is asked for and run.
  const std::vector<GdkWindow*> shown = ShownWindows();
  GdkFrameClock* clock = shown.empty() ? nullptr : gdk_window_get_frame_clock(shown.front());
  if (arrived() && clock) {
    bool released = false;
    const gulong handler = g_signal_connect_swapped(
        clock, "resume-events", G_CALLBACK(+[](bool* Released) { *Released = true; }), &released);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
    RunUntilOrLate([&] { return released; }, late);
    g_signal_handler_disconnect(clock, handler);
  }
  g_source_destroy(bound);
  g_source_unref(bound);
  for (int i = 0; i < 10000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  // The bound only ends a wait for input that does not come: input that
  // opened a modal window came long ago when the window's loop gives back.
  return arrived();
}

namespace {

// The program's shown toplevel that holds the X window (GDK gives the focus
// to a child of the toplevel), or null. A window gone meanwhile is no one's.
GdkWindow* ProgramToplevelOf(Window X) {
  const std::vector<GdkWindow*> shown = ShownWindows();
  GdkWindow* found = nullptr;
  const TXErrorsIgnored gone;
  while (!found && X != None && X != PointerRoot) {
    for (GdkWindow* window : shown)
      if (GDK_WINDOW_XID(window) == X) found = window;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (found || !XQueryTree(XDisplay(), X, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    X = parent == root ? None : parent;
  }
  return found;
}

Window FocusWindow() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(XDisplay(), &focus, &revert);
  return focus;
}

}  // namespace

bool XProgramHasKeyboard() { return ProgramToplevelOf(FocusWindow()) != nullptr; }

bool XKeyboardIn(GtkWidget* Window) {
  GdkWindow* own = Window ? gtk_widget_get_window(gtk_widget_get_toplevel(Window)) : nullptr;
  return own && ProgramToplevelOf(FocusWindow()) == own;
}

std::string XKeyboardFocus() {
  const Window focus = FocusWindow();
  if (focus == None) return "no window";
  if (focus == PointerRoot) return "the window under the pointer";
  if (GdkWindow* window = ProgramToplevelOf(focus)) {
    gpointer widget = nullptr;
    gdk_window_get_user_data(window, &widget);
    const char* title = GTK_IS_WINDOW(widget) ? gtk_window_get_title(GTK_WINDOW(widget)) : nullptr;
    return std::string("the program's window \"") + (title ? title : "") + "\"";
  }
  char text[64];
  std::snprintf(text, sizeof text, "window 0x%lx, not the program's", focus);
  return text;
}

namespace {

// The deepest window under the pointer, and the pointer's place.
Window WindowUnderPointer(int& X, int& Y) {
  Display* d = XDisplay();
  Window root = 0, child = DefaultRootWindow(d), under = child;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  const TXErrorsIgnored gone;
  while (child != None) {
    under = child;
    if (!XQueryPointer(d, under, &root, &child, &X, &Y, &wx, &wy, &mask)) break;
  }
  return under;
}

}  // namespace

std::string XInputReport() {
  int x = 0, y = 0;
  const Window under = WindowUnderPointer(x, y);
  char text[768];
  std::snprintf(text, sizeof text,
                "sent %lu key and button events, seen %lu; the pointer at %d,%d (sent to %d,%d, "
                "move %s) over %s; the last press went to window 0x%lx (%s); pointer %s, "
                "keyboard %s",
                Watch.Sent, Watch.Seen, x, y, Watch.PointerX, Watch.PointerY,
                Watch.MoveAwaited ? "not seen" : "seen",
                ProgramToplevelOf(under) ? "a window of the program" : "no window of the program",
                Watch.PressedOn, Watch.PressedOnProgram ? "the program's" : "not the program's",
                InputGrabState(true), InputGrabState(false));
  return text;
}

bool XWidgetPoint(GtkWidget* Widget, double X, double Y, int& ScreenX, int& ScreenY) {
  int ox = 0, oy = 0;
  if (!XScreenOrigin(Widget, ox, oy)) return false;
  ScreenX = ox + int(std::lround(X));
  ScreenY = oy + int(std::lround(Y));
  return true;
}

unsigned long XWindowOf(GtkWidget* Widget) {
  GdkWindow* window = Widget ? gtk_widget_get_window(Widget) : nullptr;
  return window ? GDK_WINDOW_XID(gdk_window_get_toplevel(window)) : 0;
}

namespace {

// The window's attributes; false where it is gone (its error is trapped).
bool XAttributesOf(unsigned long Window, XWindowAttributes& Attributes) {
  Attributes = {};
  if (!Window) return false;
  const TXErrorsIgnored gone;
  return XGetWindowAttributes(XDisplay(), Window, &Attributes) != 0;
}

}  // namespace

bool XWindowViewable(unsigned long Window) {
  XWindowAttributes attributes;
  return XAttributesOf(Window, attributes) && attributes.map_state == IsViewable;
}

bool XWindowSize(unsigned long Window, int& Width, int& Height) {
  Width = Height = 0;
  XWindowAttributes attributes;
  if (!XAttributesOf(Window, attributes)) return false;
  Width = attributes.width;
  Height = attributes.height;
  return true;
}

bool XWindowStandsStill(GtkWidget* Widget, int Ms) {
  std::array<int, 4> last{};
  bool known = false, still = false;
  // Each turn runs the main loop and compares the place and size X shows
  // with the last turn's.
  const auto look = [&] {
    Pump();
    std::array<int, 4> now{};
    const unsigned long window = XWindowOf(Widget);
    const bool shown = XWindowViewable(window) && XWidgetPoint(Widget, 0, 0, now[0], now[1]) &&
                       XWindowSize(window, now[2], now[3]);
    still = shown && known && now == last;
    known = shown;
    last = now;
  };
  return TurnUntil(look, [&] { return still; }, Ms / 2, std::chrono::milliseconds(2));
}

unsigned long XShownCursorSerial() { return ShownCursorSerial(); }
