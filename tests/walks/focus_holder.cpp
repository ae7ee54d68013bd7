/*
 * Opens a second connection to the X server and gives a window on it the keyboard focus, so the
 * server sees a separate client. Take must have succeeded before ReleaseAfter, whose thread uses
 * the connection and window that Take stored. The destructor joins that thread before it touches
 * either.
 */
#include "tests/walks/focus_holder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>

namespace {

Display* Connection(void* D) { return static_cast<Display*>(D); }

bool Viewable(Display* D, Window W) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(D, W, &attributes) && attributes.map_state == IsViewable;
}

bool Focused(Display* D, Window W) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(D, &focus, &revert);
  return focus == W;
}

// Asks Holds of the server every 10 ms, up to a minute.
template <class F>
bool Within(F Holds) {
  for (int turn = 0; turn < 6000; ++turn) {
    if (Holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

bool TFocusHolder::Take() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  FDisplay = d;
  const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 320, 200, 0, 0,
                                            WhitePixel(d, DefaultScreen(d)));
  FWindow = window;
  XStoreName(d, window, "another program");
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(d, window, &hints);
  XMapRaised(d, window);
  XSync(d, False);
  // XSetInputFocus on a window that is not viewable is a BadMatch error, and a window manager may
  // map the window only after XSync has returned.
  if (!Within([&] { return Viewable(d, window); })) return false;
  XSetInputFocus(d, window, RevertToPointerRoot, CurrentTime);
  XSync(d, False);
  return Within([&] { return Focused(d, window); });
}

void TFocusHolder::ReleaseAfter(int Ms) {
  FRelease = std::thread([this, Ms] {
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
    XDestroyWindow(Connection(FDisplay), FWindow);
    XSync(Connection(FDisplay), False);
    FWindow = 0;
  });
}

TFocusHolder::~TFocusHolder() {
  if (FRelease.joinable()) FRelease.join();
  if (!FDisplay) return;
  // Still set when ReleaseAfter was not called, also after a Take that timed out; the thread
  // zeroes it so the window is not destroyed twice.
  if (FWindow) XDestroyWindow(Connection(FDisplay), FWindow);
  XCloseDisplay(Connection(FDisplay));
}
