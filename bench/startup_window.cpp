// The start-up benchmark's yardstick: a bare GTK 3 window of the program's
// client size, with nothing in it, that ends as soon as it has drawn its
// first frame and the X server has it (the same finish as the program's
// ESCTOOL_EXIT_AFTER_FIRST_FRAME).

#include <gtk/gtk.h>

#include "app/main/FirstFrameExit.h"

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 797, 623);
  first_frame::ExitAfterFirstFrame(window);
  gtk_widget_show_all(window);
  gtk_main();
  return 1;  // only the first frame ends it
}
