// Program entry: grow the heap in large pages (platform/rtl/HeapPages.h: some
// ten thousand objects of the main window then fault in 2 MB pages instead
// of 4 KB ones), start the application object,
// the drawing layers, the scene toolkit (its classes registered) and the
// chart texts, register the shape, effect and plot grid classes and the
// add-on widgets, create the main window from its form and run the message
// loop. An exception that leaves these steps is shown by the application
// object. The toolkit shuts down after the last form is gone.
//
// With ESCTOOL_EXIT_AFTER_FIRST_FRAME set in the environment the program ends
// (status 0, nothing saved) as soon as the main window has drawn its first
// frame and the X server has it: the start-up benchmark times that from outside.

#include <gtk/gtk.h>

#include <cstdlib>

#include "app/ProgramStart.h"
#include "app/frmInterface.h"
#include "app/main/FirstFrameExit.h"
#include "platform/rtl/HeapPages.h"
#include "platform/rtl/SysUtils.h"

namespace {

void MainExitAfterFirstFrame() {
  if (!std::getenv("ESCTOOL_EXIT_AFTER_FIRST_FRAME") || !Application->MainForm()) return;
  first_frame::ExitAfterFirstFrame(Application->MainForm()->Handle());
}

}  // namespace

int main() {
  UseLargeHeapPages();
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
