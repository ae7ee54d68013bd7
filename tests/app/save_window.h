#pragma once
// Draws a whole window (menu bar and status bar included) and compares it
// with its reference picture NAME.

#include <cairo.h>
#include <gtk/gtk.h>

#include <string>

#include "platform/vcl/Forms.h"
#include "tests/support/ReferencePicture.h"

inline void ExpectWholeWindowMatchesReference(TForm& form, const std::string& name) {
  GtkWidget* window = form.Handle();
  const int w = gtk_widget_get_allocated_width(window);
  const int h = gtk_widget_get_allocated_height(window);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(shot);
  gtk_widget_draw(window, cr);
  cairo_destroy(cr);
  ExpectMatchesReference(name, shot);
  cairo_surface_destroy(shot);
}
