/*
 * Builds a small GTK dialog whose button and close box only set a flag; the waiting code polls
 * that flag through Turn, which first works off the pending GTK events.
 */
#include "platform/vcl/WaitWindow.h"

#include <gtk/gtk.h>

#include <exception>

#include "platform/vcl/Forms.h"

namespace {

// The longest line of the window's text, in characters.
constexpr int kWaitTextWidth = 50;

gboolean OnWaitClosed(GtkWidget*, GdkEvent*, gpointer stopped) {
  *static_cast<bool*>(stopped) = true;
  // TRUE keeps GTK from destroying the window itself, which would leave FWindow pointing at a dead
  // widget.
  return TRUE;  // the wait takes the window away
}

void OnStopWaiting(GtkButton*, gpointer stopped) { *static_cast<bool*>(stopped) = true; }

void HandlePendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace

TWaitWindow::~TWaitWindow() { Close(); }

bool TWaitWindow::Show(const std::string& Title, const std::string& Text, const std::string& Stop) {
  try {
    Application->Initialize();
  } catch (const std::exception&) {
    return false;
  }
  // A second Show replaces the first window; FStopped keeps its value, so an earlier stop still
  // counts.
  Close();
  FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(FWindow);
  gtk_window_set_title(window, Title.c_str());
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_container_set_border_width(GTK_CONTAINER(FWindow), 12);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  GtkWidget* label = gtk_label_new(Text.c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), kWaitTextWidth);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  GtkWidget* button = gtk_button_new_with_label(Stop.c_str());
  gtk_widget_set_halign(button, GTK_ALIGN_END);
  gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(FWindow), box);
  // The handlers hold the address of FStopped, so the window must not outlive this object; the
  // destructor's Close sees to that.
  g_signal_connect(FWindow, "delete-event", G_CALLBACK(OnWaitClosed), &FStopped);
  g_signal_connect(button, "clicked", G_CALLBACK(OnStopWaiting), &FStopped);
  gtk_widget_grab_focus(button);
  gtk_widget_show_all(FWindow);
  return true;
}

bool TWaitWindow::Turn() {
  if (FWindow) HandlePendingEvents();
  return !FStopped;
}

void TWaitWindow::Close() {
  if (!FWindow) return;
  gtk_widget_destroy(FWindow);
  FWindow = nullptr;
  // The caller may not return to a main loop soon, so the events of the removal are handled here.
  HandlePendingEvents();
}
