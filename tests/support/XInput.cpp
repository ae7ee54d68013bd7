#include "XInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cmath>

#include "WindowSystem.h"

namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Sends what was queued and waits until the server has handled it, so that
// the events are on their way to the program before the test goes on.
void Send() { XSync(XDisplay(), False); }

void FakeKey(unsigned Code, bool Down) { XTestFakeKeyEvent(XDisplay(), Code, Down, CurrentTime); }

}  // namespace

bool XInputAvailable() {
  int event, error, major, minor;
  return XTestQueryExtension(XDisplay(), &event, &error, &major, &minor);
}

void XMoveTo(int X, int Y) {
  XTestFakeMotionEvent(XDisplay(), -1, X, Y, CurrentTime);
  Send();
}

void XButton(unsigned Button, bool Down) {
  XTestFakeButtonEvent(XDisplay(), Button, Down, CurrentTime);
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

void XKey(unsigned long KeySym, bool Shift) {
  Display* d = XDisplay();
  const unsigned code = XKeysymToKeycode(d, KeySym);
  if (code == 0) return;
  const unsigned shift = XKeysymToKeycode(d, XK_Shift_L);
  if (Shift) FakeKey(shift, true);
  FakeKey(code, true);
  FakeKey(code, false);
  if (Shift) FakeKey(shift, false);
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
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  const Status got = XGetWindowAttributes(XDisplay(), Window, &Attributes);
  gdk_x11_display_error_trap_pop_ignored(display);
  return got != 0;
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
