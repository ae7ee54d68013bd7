#pragma once
// What the window system (X) says about windows on the display, for tests
// that check where windows and widgets really lie.

#include <functional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;

// The number of windows X shows at the top level of the screen (a window
// manager's frames included), after every request sent so far has been
// handled.
int ViewableTopLevelWindows();

// Whether a window manager runs on the display (it announces itself on the
// root window through _NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning();

// A realized widget's top-left on the screen as X has it (its own window's
// origin, plus its allocation when it has no window of its own).
bool XScreenOrigin(GtkWidget* Widget, int& X, int& Y);

// A shown toplevel's outer rectangle on the screen (with the window
// manager's frame) and its content size.
struct TXFrame {
  int X = 0, Y = 0, Width = 0, Height = 0;
};
bool XFrameRect(GtkWidget* Window, TXFrame& Frame);

// Waits, without running the main loop (no handler of the program answers
// the map meanwhile), until X shows the toplevel, and gives the frame it
// first shows it in. False when it was not shown within MaxMs.
bool XFirstFrame(GtkWidget* Window, TXFrame& Frame, int MaxMs = 2500);

// Runs the main loop until the window is where it will stay: on the screen
// as X has it, framed by the window manager where one runs and manages it
// (_NET_FRAME_EXTENTS set), its place and size the same from one turn of the
// loop to the next and again after it has painted a frame. False when that
// did not come within seconds.
bool WaitWindowPlaced(GtkWidget* Window);

// Runs the main loop until a window manager has made the toplevel the active
// window (it gives a newly mapped window the keyboard some time after the map;
// a test that opens popups must not have that activation close them). Answers
// at once without a window manager, where no window is activated.
bool WaitActive(GtkWidget* Window, int MaxMs = 5000);

// Asks the widget's window for a frame and runs the main loop until it has
// painted it: whatever was laid out or invalidated before is then drawn.
// False when the widget is not realized or no frame came within seconds.
bool WaitWindowPainted(GtkWidget* Widget);

// Runs the main loop until, after one of the frames the widget's window
// paints, Shows() holds (it looks at the pixels, say, of content that some
// other process delivers, as a web view's page); Shows() is asked once at the
// start and then once per painted frame. False when it did not hold within Ms.
bool WaitFrameShowing(GtkWidget* Widget, const std::function<bool()>& Shows, int Ms = 15000);

// The pixels X shows in a rectangle of the screen, whatever window they
// belong to; the caller unrefs the picture (null when the rectangle lies
// outside the screen).
GdkPixbuf* ScreenPixels(int X, int Y, int Width, int Height);
// The same pixels as 0xRRGGBB words, row by row (empty outside the screen).
std::vector<unsigned> ScreenColours(int X, int Y, int Width, int Height);

// What the window manager lets the user do with a shown toplevel: the names
// of the atoms it lists in _NET_WM_ALLOWED_ACTIONS on the window
// ("_NET_WM_ACTION_MAXIMIZE_HORZ", ...); empty before it has managed it.
std::vector<std::string> WindowManagerActions(GtkWidget* Window);

// The frame hints a toplevel gives the window manager (_MOTIF_WM_HINTS as X
// has it): which of the functions and decorations fields are set (Flags bits
// 1 and 2) and their bits; false when the window has none.
struct TFrameHints {
  long Flags = 0, Functions = 0, Decorations = 0;
};
bool WindowFrameHints(GtkWidget* Window, TFrameHints& Hints);

// Holds the X server for this process while it lives: no other client's
// request is handled meanwhile. A test whose process must stay the owner of
// a selection from setting it until it has answered its own request for it
// holds one, however busy the other tests on the display are with theirs.
class TServerGrab {
 public:
  TServerGrab();
  ~TServerGrab();
  TServerGrab(const TServerGrab&) = delete;
  TServerGrab& operator=(const TServerGrab&) = delete;
};
