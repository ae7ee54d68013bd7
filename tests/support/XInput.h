#pragma once
// Input sent through the X server itself (the XTest extension), as a user's
// mouse and keyboard would send it: the window manager, GTK's own event
// reading and the focus rules all take part. Positions are screen pixels.
// Tests that use it must have the display to themselves (the pointer and the
// keyboard focus are the display's, not a process's).

#include <string>

typedef struct _GtkWidget GtkWidget;

// Whether the display offers XTest.
bool XInputAvailable();

// Moves the pointer to the screen point. A point within a shown window of
// the program that another window still covers (the frame of a dialog just
// closed, which the window manager takes away a moment later) is first
// waited for, up to 10 s, as a user waits for it to go.
void XMoveTo(int X, int Y);
// Presses or releases a button (1 left, 2 middle, 3 right) where the pointer
// is; a press waits as a move does.
void XButton(unsigned Button, bool Down);
// Presses or releases a modifier key alone (XK_Shift_L), for a click or a
// wheel step made with it held.
void XModifier(unsigned long KeySym, bool Down);
// Moves there, presses and releases the button.
void XClickAt(int X, int Y, unsigned Button = 1);
// Presses the left button at From, moves to To in Steps steps, releases it.
void XDrag(int FromX, int FromY, int ToX, int ToY, int Steps = 8);
// Presses and releases the key of the keysym (XK_Return, XK_BackSpace, 'a' ...),
// with Shift held when Shift is set and Ctrl held when Ctrl is.
void XKey(unsigned long KeySym, bool Shift = false, bool Ctrl = false);
// Presses the key of a short-cut of the window manager (XK_F4 with XK_Alt_L
// held closes the active window): the manager takes the key itself, and the
// program sees the modifier alone.
void XWindowManagerKey(unsigned long KeySym, unsigned long ModifierKeySym);
// Types the text: ASCII letters, digits, punctuation and spaces.
void XType(const std::string& Text);

// The serial of the cursor the X server shows where the pointer is now, as
// the server has it after every request the program sent (XFixes): another
// cursor shown gives another serial. 0 where the server cannot tell.
unsigned long XShownCursorSerial();

// Whether the display's keyboard focus is in one of the program's shown
// windows: keys sent now reach the program.
bool XProgramHasKeyboard();
// Whether the display's keyboard focus is in the program's shown toplevel
// Window (or a window of its own within it): keys sent now reach Window.
bool XKeyboardIn(GtkWidget* Window);
// Where the keyboard focus is, in words, for a failure message.
std::string XKeyboardFocus();
// The state of the input sent, in words, for a failure message: what was
// sent and seen, where the pointer is and whose window is under it, and
// whether another client holds or freezes the pointer or the keyboard.
std::string XInputReport();

// Runs the main loop until every key and button event sent by the functions
// above has reached the program, and the pointer's last move too where it
// ends over one of the program's windows or drags (the window manager may
// hold a click for a while before it lets it through), then through a frame
// (GDK hands a pointer move, and what follows it, to the widgets at a
// window's next frame) and until nothing is left pending, so that what the
// input started at once is done. False when the input has not come within
// Ms (it went to another window, say); input that opened a modal window,
// whose loop ran past Ms, has come.
bool XInputHandled(int Ms = 10000);

// A point of a realized widget (widget pixels) on the screen; false when the
// widget has no window yet.
bool XWidgetPoint(GtkWidget* Widget, double X, double Y, int& ScreenX, int& ScreenY);

// The X window of a realized widget's toplevel (0 when it has none), and
// whether such a window is on the screen as the server sees it (false once
// it is unmapped or gone).
unsigned long XWindowOf(GtkWidget* Widget);
bool XWindowViewable(unsigned long Window);
// The size of such a window as the server holds it; false when it is gone.
bool XWindowSize(unsigned long Window, int& Width, int& Height);
// Runs the main loop until the widget's window is on the screen as X has it
// and the widget's place there and its window's size stay the same from one
// turn of the loop to the next (a window manager places and frames a new
// window in steps; a menu is placed once it is mapped); false after Ms.
bool XWindowStandsStill(GtkWidget* Widget, int Ms = 5000);
