#include "app/ProgramCopyWait.h"

#include <gtk/gtk.h>

#include <exception>

#include "app/ProgramCopy.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/Guarded.h"
#include "platform/vcl/Forms.h"

namespace {

// How long a wait lasts before the window says so: a running copy answers
// well within it.
constexpr uint32_t kWaitShowAfter = 400;
// The longest line of the window's text, in characters.
constexpr int kWaitTextWidth = 50;

gboolean OnWaitClosed(GtkWidget*, GdkEvent*, gpointer stopped) {
  *static_cast<bool*>(stopped) = true;
  return TRUE;  // the wait takes the window away
}

void OnStopWaiting(GtkButton*, gpointer stopped) { *static_cast<bool*>(stopped) = true; }

}  // namespace

TCopyWaitWindow::TCopyWaitWindow(const std::string& Folder)
    : FFolder(Folder), FStart(GetTickCount()) {}

TCopyWaitWindow::~TCopyWaitWindow() { Close(); }

bool TCopyWaitWindow::Turn() {
  if (!FShown && GetTickCount() - FStart >= kWaitShowAfter) Show();
  if (FWindow)
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  return !FStopped;
}

void TCopyWaitWindow::Close() {
  FShown = false;  // a wait that follows is said anew
  FStart = GetTickCount();
  if (!FWindow) return;
  gtk_widget_destroy(FWindow);
  FWindow = nullptr;
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Said on standard error too, for a start from a terminal.
void TCopyWaitWindow::Show() {
  FShown = true;
  const std::string text = FolderLangText(FFolder, "program_waiting");
  WriteErrorLine("esctool: " + text);
  try {
    Application->Initialize();
  } catch (const std::exception&) {
    return;  // no display: standard error has said it
  }
  FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(FWindow),
                       FolderLangText(FFolder, "program_waiting_title").c_str());
  gtk_window_set_type_hint(GTK_WINDOW(FWindow), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_resizable(GTK_WINDOW(FWindow), FALSE);
  gtk_window_set_position(GTK_WINDOW(FWindow), GTK_WIN_POS_CENTER);
  gtk_container_set_border_width(GTK_CONTAINER(FWindow), 12);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), kWaitTextWidth);
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  GtkWidget* button =
      gtk_button_new_with_label(FolderLangText(FFolder, "program_stop_waiting").c_str());
  gtk_widget_set_halign(button, GTK_ALIGN_END);
  gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(FWindow), box);
  g_signal_connect(FWindow, "delete-event", G_CALLBACK(Guarded<OnWaitClosed>()), &FStopped);
  g_signal_connect(button, "clicked", G_CALLBACK(Guarded<OnStopWaiting>()), &FStopped);
  gtk_widget_grab_focus(button);
  gtk_widget_show_all(FWindow);
}
