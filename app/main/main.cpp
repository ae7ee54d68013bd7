// Program entry: start the drawing layers, the scene toolkit (its classes
// registered) and the chart texts, register the shape, effect and plot grid
// classes and the add-on widgets, start the application object, create the
// main window from its form and run the message loop. An exception that leaves these steps is shown
// by the application object. The toolkit shuts down after the last form is gone.
//
// With ESCTOOL_EXIT_AFTER_FIRST_FRAME set in the environment the program ends
// (status 0, nothing saved) as soon as the main window has drawn its first
// frame and the X server has it: the start-up benchmark times that from outside.

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>

#include "app/ProgramStart.h"
#include "app/frmInterface.h"
#include "platform/rtl/SysUtils.h"

namespace {

gboolean MainExitNow(gpointer window) {
  gdk_display_sync(gtk_widget_get_display(GTK_WIDGET(window)));
  _exit(0);
}

// After the window's drawing, once the frame has gone out: the idle call
// runs when the frame clock's paint is over.
gboolean MainFirstFrameDrawn(GtkWidget* window, cairo_t*, gpointer) {
  static bool scheduled = false;
  if (!scheduled) g_idle_add(MainExitNow, window);
  scheduled = true;
  return FALSE;
}

void MainExitAfterFirstFrame() {
  if (!std::getenv("ESCTOOL_EXIT_AFTER_FIRST_FRAME") || !Application->MainForm()) return;
  g_signal_connect_after(Application->MainForm()->Handle(), "draw", G_CALLBACK(MainFirstFrameDrawn),
                         nullptr);
}

}  // namespace

int main() {
  try {
    StartProgramLayers();
    Application->CreateForm<TfrmInterface>();
    MainExitAfterFirstFrame();
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(Exception(""));
  }
  StopProgramLayers();
  return 0;
}
