#include "app/WindowRaise.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

// Xlib's macros (None, Status...) clash with the program's names: this file
// stays out of the unity batches.

void BringWindowForward(GtkWidget* Window) {
  if (!Window) return;
  gtk_window_deiconify(GTK_WINDOW(Window));
  gtk_widget_show(Window);
  GdkWindow* window = gtk_widget_get_window(Window);
  if (!window || !GDK_IS_X11_WINDOW(window)) {
    gtk_window_present(GTK_WINDOW(Window));
    return;
  }
  const guint32 now = gdk_x11_get_server_time(window);
  GdkScreen* screen = gdk_window_get_screen(window);
  if (!gdk_x11_screen_supports_net_wm_hint(screen,
                                           gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"))) {
    gdk_window_raise(window);
    gdk_window_focus(window, now);
    return;
  }
  // Source 2: the request comes from the user (a second start of the
  // program), so the window manager does not hold it back as a window
  // stealing the focus.
  Display* display = GDK_WINDOW_XDISPLAY(window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = GDK_WINDOW_XID(window);
  event.xclient.message_type =
      gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), "_NET_ACTIVE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;
  event.xclient.data.l[1] = now;
  XSendEvent(display, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}
