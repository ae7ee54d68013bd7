// The start-up benchmark's yardstick: a bare GTK 3 window of the program's
// client size, with nothing in it, that ends as soon as it has drawn its
// first frame and the X server has it (the same finish as the program's
// ESCTOOL_EXIT_AFTER_FIRST_FRAME).

#include <gtk/gtk.h>
#include <unistd.h>

namespace {

gboolean StartupWindowExit(gpointer window) {
  gdk_display_sync(gtk_widget_get_display(GTK_WIDGET(window)));
  _exit(0);
}

gboolean StartupWindowDrawn(GtkWidget* window, cairo_t*, gpointer) {
  static bool scheduled = false;
  if (!scheduled) g_idle_add(StartupWindowExit, window);
  scheduled = true;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 797, 623);
  g_signal_connect_after(window, "draw", G_CALLBACK(StartupWindowDrawn), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 1;  // only the first frame ends it
}
