#pragma once
// The test process's own top-level windows that are on the screen, looked up
// by what the caller asks of them.

#include <gtk/gtk.h>

#include <functional>

// The last-listed mapped top-level window for which Matches holds, or null.
inline GtkWidget* ShownToplevel(const std::function<bool(GtkWidget*)>& Matches) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w; w = w->next) {
    GtkWidget* window = GTK_WIDGET(w->data);
    if (gtk_widget_get_mapped(window) && Matches(window)) found = window;
  }
  g_list_free(windows);
  return found;
}

// The shown window of a kind that holds the keyboard, or null.
inline GtkWidget* ActiveToplevelOf(GType Kind) {
  return ShownToplevel([Kind](GtkWidget* Window) {
    return G_TYPE_CHECK_INSTANCE_TYPE(Window, Kind) && gtk_window_is_active(GTK_WINDOW(Window));
  });
}

// The file dialog on screen with the keyboard, or null.
inline GtkWidget* ActiveFileChooser() { return ActiveToplevelOf(GTK_TYPE_FILE_CHOOSER_DIALOG); }

// The question box on screen with the keyboard, or null.
inline GtkWidget* ActiveQuestionBox() { return ActiveToplevelOf(GTK_TYPE_MESSAGE_DIALOG); }

// A modal window shown, or null.
inline GtkWidget* ShownModal() {
  return ShownToplevel([](GtkWidget* Window) { return gtk_window_get_modal(GTK_WINDOW(Window)); });
}
