#pragma once
// The screen as GDK has it (its monitors, a shown window's outer rectangle),
// and the shown windows following it as it changes under them: a resolution
// switched, a monitor plugged or unplugged, a panel added or moved.

#include <gdk/gdk.h>

#include <functional>
#include <vector>

#include "platform/vcl/WindowPlacement.h"

typedef struct _GtkWidget GtkWidget;

// A shown window's outer rectangle (with the window manager's frame) and
// how much the frame adds to its size.
bool OuterRect(GtkWidget* Window, GdkRectangle& Outer, int& FrameW, int& FrameH);

TScreenRect ScreenRectOf(const GdkRectangle& R);

// Every monitor as GDK has it; none without a display.
std::vector<TMonitorArea> Monitors();

// Fits the shown windows to the screen after each change of it, once a
// display.
void WatchScreenChanges();

// Takes the shown window's place as where it belongs while the screen
// changes (see the fits), where it lies wholly within the work area and the
// screen stands still.
void NoteWindowPlace(GtkWidget* Window);

// After each change of the screen, Fit fits the shown Window in place of
// keeping it on screen as it stands (a form fits its own window: its
// control area, its size and place).
void SetScreenFit(GtkWidget* Window, std::function<void()> Fit);

// A shown window's outer rectangle fitted to the work area it is on
// (FitShownWindow) and moved there; a resizable one made smaller where it
// is larger. Width and Height: the outer size the window is about to take.
// Answers the place it went to (the rectangle's X and Y); an empty one where
// the window shows not.
TScreenRect KeepShownWindowOnScreen(GtkWidget* Window, int Width, int Height);
