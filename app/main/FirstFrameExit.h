#pragma once
// Ends the process (status 0, nothing saved) once a window has drawn its
// first frame and the X server has it. The program does so when
// ESCTOOL_EXIT_AFTER_FIRST_FRAME is set, and the start-up benchmark's bare
// window always: both finish the same way, so the benchmark times the same
// thing on both sides.

#include <gtk/gtk.h>
#include <unistd.h>

namespace first_frame {

inline gboolean ExitNow(gpointer Window) {
  gdk_display_sync(gtk_widget_get_display(GTK_WIDGET(Window)));
  _exit(0);
}

// After the window's drawing: the idle call runs when the frame clock's
// paint is over, so the frame has gone out.
inline gboolean Drawn(GtkWidget* Window, cairo_t*, gpointer) {
  static bool scheduled = false;
  if (!scheduled) g_idle_add(ExitNow, Window);
  scheduled = true;
  return FALSE;
}

inline void ExitAfterFirstFrame(GtkWidget* Window) {
  g_signal_connect_after(Window, "draw", G_CALLBACK(Drawn), nullptr);
}

}  // namespace first_frame
