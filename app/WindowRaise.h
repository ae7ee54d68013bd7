#pragma once
// Brings a toplevel window to the front and gives it the keyboard, as a
// user's pick in the task bar does.

typedef struct _GtkWidget GtkWidget;

// Shows the window again when it was minimised, raises it and activates it:
// through the window manager (_NET_ACTIVE_WINDOW, a request on the user's
// behalf) where one runs, else by raising and focusing the window itself.
void BringWindowForward(GtkWidget* Window);
