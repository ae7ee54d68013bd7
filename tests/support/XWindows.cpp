/*
 * Asks the X server and the window manager about windows, whichever program owns them, and sends
 * them the requests a user or another client would, over a connection of its own rather than
 * GDK's. That connection opens at first use, lives in function statics shared by the functions
 * here, and is replaced by UseXDisplay. Numeric properties are read through WindowItems, whose
 * empty answer the callers turn into 0, -1 or false. Requests to minimise, close or move a window
 * return before anyone has acted on them, so a caller has to wait for the effect.
 */
#include "tests/support/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>

namespace {

// One connection of the tests' own to the display: DISPLAY's until a test
// points it at another.
Display*& OwnConnection() {
  static Display* display = nullptr;
  return display;
}
// Kept apart from the pointer so that a display that failed to open (null, but chosen) is not
// tried again at each call.
bool& OwnConnectionChosen() {
  static bool chosen = false;
  return chosen;
}

Display* OwnDisplay() {
  if (!OwnConnectionChosen()) {
    OwnConnectionChosen() = true;
    OwnConnection() = XOpenDisplay(nullptr);
  }
  return OwnConnection();
}

// Needs an open display. The atom is asked for each time, not cached, because its number holds for
// one server only and UseXDisplay may change servers.
Atom OwnAtom(const char* name) { return XInternAtom(OwnDisplay(), name, False); }

// A window the tests ask about may be gone by the time the server answers
// (a program's window closes as it ends): while one is held, an error on the
// tests' own connection leaves the answer empty instead of ending the test
// process, as Xlib's own handler would. Errors on other connections go to
// the handler in force before.
class TOwnErrorsIgnored {
 public:
  TOwnErrorsIgnored() : FPrevious(XSetErrorHandler(&Ignore)) { Previous() = FPrevious; }
  ~TOwnErrorsIgnored() {
    // Errors arrive some time after the request that caused them. The round trip brings them in
    // while Ignore is still in force; without it they would reach the restored handler. It also
    // sends out whatever requests are still queued.
    XSync(OwnDisplay(), False);
    XSetErrorHandler(FPrevious);
  }
  TOwnErrorsIgnored(const TOwnErrorsIgnored&) = delete;
  TOwnErrorsIgnored& operator=(const TOwnErrorsIgnored&) = delete;

 private:
  using THandler = int (*)(Display*, XErrorEvent*);
  // Xlib takes a plain function as handler, which cannot reach FPrevious in the object, so Ignore
  // finds the earlier handler here.
  static THandler& Previous() {
    static THandler previous = nullptr;
    return previous;
  }
  // Xlib has one error handler for the whole process, so errors of GDK's connection come here too
  // and have to be told apart by their display.
  static int Ignore(Display* display, XErrorEvent* error) {
    if (display == OwnDisplay() || !Previous()) return 0;
    return Previous()(display, error);
  }
  THandler FPrevious;
};

// The 32-bit items of a window property.
std::vector<unsigned long> WindowItems(Window window, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Display* display = OwnDisplay();
  if (!display) return items;
  XSync(display, False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const TOwnErrorsIgnored gone;
  // The length counts 32-bit units, so at most 4096 items are read. A property that is absent or
  // of another type than asked for gives no items.
  if (XGetWindowProperty(display, window, OwnAtom(name), 0, 4096, False, type, &actual, &format,
                         &count, &left, &data) == Success &&
      data && format == 32) {
    // Xlib hands over format 32 data as an array of longs, even where a long has 64 bits; reading
    // it as 32-bit integers would split the values.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

// Callers check OwnDisplay() first, as the macro reads through the pointer.
Window OwnRoot() { return DefaultRootWindow(OwnDisplay()); }

}  // namespace

bool WindowManagerListsWindows() {
  return OwnDisplay() && !WindowItems(OwnRoot(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

bool ClientWindowExists(unsigned long Window) {
  Display* display = OwnDisplay();
  if (!display || !Window) return false;
  XSync(display, False);
  const TOwnErrorsIgnored gone;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, Window, &attributes) != 0;
}

// The window manager's list lags behind the program: a window the program
// has just destroyed may still be named there, and is left out.
std::vector<unsigned long> ClientWindowsOf(int Pid) {
  std::vector<unsigned long> windows;
  if (!OwnDisplay()) return windows;
  for (const unsigned long window : WindowItems(OwnRoot(), "_NET_CLIENT_LIST", XA_WINDOW)) {
    // A window that does not state its process is left out, since nothing ties it to Pid.
    const std::vector<unsigned long> pid = WindowItems(window, "_NET_WM_PID", XA_CARDINAL);
    if (!pid.empty() && static_cast<int>(pid[0]) == Pid && ClientWindowExists(window))
      windows.push_back(window);
  }
  return windows;
}

unsigned long ActiveClientWindow() {
  if (!OwnDisplay()) return 0;
  const std::vector<unsigned long> active = WindowItems(OwnRoot(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  // The property itself may hold 0 when no window is active, so 0 covers both that and a missing
  // property.
  return active.empty() ? 0 : active[0];
}

std::string ClientWindowTitle(unsigned long Window) {
  Display* display = OwnDisplay();
  if (!display) return {};
  XSync(display, False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::string title;
  const TOwnErrorsIgnored gone;
  // 1024 units of four bytes: a title is cut after 4096 bytes. With format 8, count is in bytes.
  if (XGetWindowProperty(display, Window, OwnAtom("_NET_WM_NAME"), 0, 1024, False,
                         OwnAtom("UTF8_STRING"), &actual, &format, &count, &left,
                         &data) == Success &&
      data && format == 8)
    title.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return title;
}

bool ClientWindowMinimised(unsigned long Window) {
  return ClientWindowState(Window) == IconicState;
}

// Gives WithdrawnState (0), NormalState (1) or IconicState (3), and -1 where the window has no
// WM_STATE. The property's type is the WM_STATE atom too, hence the name passed twice.
long ClientWindowState(unsigned long Window) {
  const std::vector<unsigned long> state = WindowItems(Window, "WM_STATE", OwnAtom("WM_STATE"));
  return state.empty() ? -1 : static_cast<long>(state[0]);
}

void SetClientWindowState(unsigned long Window, long State) {
  Display* display = OwnDisplay();
  if (!display) return;
  const Atom wmState = OwnAtom("WM_STATE");
  // An array of long, as Xlib expects for format 32 whatever the size of a long.
  const long fields[2] = {State, 0};  // the state, then no icon window
  XChangeProperty(display, Window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(fields), 2);
  XSync(display, False);
}

// The thread has a connection of its own, because a grabbed server goes on serving the connection
// that grabbed it and makes the others wait. With DelayMs 100 and HoldMs 500 the server stands
// still from about 100 to 600 ms after the start. The caller must join the thread.
std::thread HoldXServer(const std::string& Name, int DelayMs, int HoldMs) {
  return std::thread([Name, DelayMs, HoldMs] {
    Display* display = XOpenDisplay(Name.c_str());
    if (!display) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs));
    XGrabServer(display);
    // Sends the grab and waits until it holds; left in the queue, it would not take effect before
    // the sleep.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(HoldMs));
    XUngrabServer(display);
    XSync(display, False);
    XCloseDisplay(display);
  });
}

void MinimiseClientWindow(unsigned long Window) {
  Display* display = OwnDisplay();
  if (!display) return;
  const TOwnErrorsIgnored gone;
  XIconifyWindow(display, Window, DefaultScreen(display));
}

// Asks as a title bar's close button does: the message goes to the window's own client, which may
// still put up a question or stay open. No flush is needed here, as the guard's destructor syncs.
void CloseClientWindow(unsigned long Window) {
  Display* display = OwnDisplay();
  if (!display) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window;
  event.xclient.message_type = OwnAtom("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(OwnAtom("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  const TOwnErrorsIgnored gone;
  XSendEvent(display, Window, False, NoEventMask, &event);
}

// The flags come to 1 + 256 + 512 + 8192 = 8961; the bits for width and height stay unset, so the
// size is kept. The message goes to the root window, where the window manager listens.
void MoveClientWindow(unsigned long Window, int X, int Y) {
  Display* display = OwnDisplay();
  if (!display) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Window;
  event.xclient.message_type = OwnAtom("_NET_MOVERESIZE_WINDOW");
  event.xclient.format = 32;
  // North-west gravity, X and Y given, asked for by the user (source 2).
  event.xclient.data.l[0] = NorthWestGravity | 1 << 8 | 1 << 9 | 2 << 12;
  event.xclient.data.l[1] = X;
  event.xclient.data.l[2] = Y;
  const TOwnErrorsIgnored gone;
  XSendEvent(display, OwnRoot(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

// Finds out by trying: a grab that succeeds shows that nobody else held the device, and is given
// back at once. A grab by the program under test counts as another client's, since GDK uses a
// different connection.
const char* InputGrabState(bool Pointer) {
  Display* display = OwnDisplay();
  if (!display) return "unknown";
  const Window root = DefaultRootWindow(display);
  const int status =
      Pointer ? XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                             CurrentTime)
              : XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (status == GrabSuccess) {
    if (Pointer)
      XUngrabPointer(display, CurrentTime);
    else
      XUngrabKeyboard(display, CurrentTime);
    // Makes sure the server has released the device before the caller sends more input.
    XSync(display, False);
    return "free";
  }
  if (status == AlreadyGrabbed) return "grabbed by a client";
  if (status == GrabFrozen) return "frozen by a client's grab";
  return "not grabbable";
}

bool MenuShown() {
  Display* display = OwnDisplay();
  if (!display) return false;
  XSync(display, False);
  const TOwnErrorsIgnored gone;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, OwnRoot(), &root, &parent, &children, &count)) return false;
  const std::vector<Window> tops(children, children + count);
  if (children) XFree(children);
  const Atom dropdown = OwnAtom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
  const Atom popup = OwnAtom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
  for (const Window top : tops) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, top, &attributes)) continue;
    // Menus bypass the window manager (override-redirect), so they are direct children of the root
    // and are not framed.
    if (attributes.map_state != IsViewable || !attributes.override_redirect) continue;
    for (const unsigned long type : WindowItems(top, "_NET_WM_WINDOW_TYPE", XA_ATOM))
      if (type == dropdown || type == popup) return true;
  }
  return false;
}

bool ScreenWorkAreaOfX(TXRect& Area) {
  if (!OwnDisplay()) return false;
  // The property holds four numbers for each desktop; the first four, those of the first desktop,
  // are used.
  const std::vector<unsigned long> area = WindowItems(OwnRoot(), "_NET_WORKAREA", XA_CARDINAL);
  if (area.size() < 4) return false;
  Area = {int(area[0]), int(area[1]), int(area[2]), int(area[3])};
  return true;
}

bool ClientWindowOuterRect(unsigned long Window, TXRect& Rect) {
  Display* display = OwnDisplay();
  if (!display || !Window) return false;
  XSync(display, False);
  const TOwnErrorsIgnored gone;
  XWindowAttributes attributes{};
  ::Window child = 0;
  int x = 0, y = 0;
  // The attributes give a position relative to the parent, which may be the window manager's
  // frame, so the place on the screen is asked for separately.
  if (!XGetWindowAttributes(display, Window, &attributes) ||
      !XTranslateCoordinates(display, Window, OwnRoot(), 0, 0, &x, &y, &child))
    return false;
  // Left, right, top and bottom widths of the frame.
  std::vector<unsigned long> frame = WindowItems(Window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // Without frame extents the widths count as 0 and the result is the client area. With 5, 5, 30,
  // 5 around a 400 by 300 client at 105,130 it is 100,100 with size 410 by 335.
  frame.resize(4, 0);
  Rect = {x - int(frame[0]), y - int(frame[2]), attributes.width + int(frame[0] + frame[1]),
          attributes.height + int(frame[2] + frame[3])};
  return true;
}

// An empty name goes back to DISPLAY's display, opened at the next use. A named display that
// cannot be opened leaves no connection, and there is no fallback to DISPLAY. Window ids obtained
// before the change belong to the old display.
void UseXDisplay(const std::string& Name) {
  if (OwnConnection()) XCloseDisplay(OwnConnection());
  OwnConnection() = nullptr;
  OwnConnectionChosen() = !Name.empty();
  if (!Name.empty()) OwnConnection() = XOpenDisplay(Name.c_str());
}

void XTestChord(const std::vector<unsigned long>& KeySyms) {
  Display* display = OwnDisplay();
  if (!display) return;
  for (const unsigned long keysym : KeySyms)
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, CurrentTime);
  // Released in reverse, so that modifiers listed first are held throughout: Control then S gives
  // Control down, S down, S up, Control up.
  for (auto key = KeySyms.rbegin(); key != KeySyms.rend(); ++key)
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
  XSync(display, False);
}
