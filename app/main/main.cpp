// Program entry: grow the heap in large pages (platform/rtl/HeapPages.h: some
// ten thousand objects of the main window then fault in 2 MB pages instead
// of 4 KB ones), start the application object,
// the drawing layers, the scene toolkit (its classes registered) and the
// chart texts, register the shape, effect and plot grid classes and the
// add-on widgets, create the main window from its form and run the message
// loop. An exception that leaves these steps is shown by the application
// object. The toolkit shuts down after the last form is gone.
//
// One copy runs per program folder (app/ProgramCopy.h): a later start in the
// same folder brings the first copy's window to the front, says so and ends.
//
// A logout, a kill (TERM, INT, HUP) or a lost X connection ends the program
// as a close of its window does, with the same save (app/SessionEnd.h).
//
// With ESCTOOL_EXIT_AFTER_FIRST_FRAME set in the environment the program ends
// (status 0, nothing saved) as soon as the main window has drawn its first
// frame and the X server has it: the start-up benchmark times that from outside.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "app/ProgramCopy.h"
#include "app/ProgramStart.h"
#include "app/SessionEnd.h"
#include "app/WindowRaise.h"
#include "app/frmInterface.h"
#include "app/main/FirstFrameExit.h"
#include "platform/rtl/HeapPages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace {

void MainExitAfterFirstFrame() {
  if (!std::getenv("ESCTOOL_EXIT_AFTER_FIRST_FRAME") || !Application->MainForm()) return;
  first_frame::ExitAfterFirstFrame(Application->MainForm()->Handle());
}

// A later start: the first copy comes forward, and the user is told why no
// second window opens (on standard error too, for a start from a terminal).
int ReferToFirstCopy(const TProgramCopy& Copy, const std::string& Folder) {
  Copy.AskFirstToComeForward();
  const std::string text = LaterStartText(Folder);
  std::fprintf(stderr, "esctool: %s\n", text.c_str());
  try {
    Application->Initialize();
  } catch (const std::exception&) {
    return 0;  // no display: standard error has said it
  }
  MessageBox(text, LaterStartTitle(Folder), MB_OK | MB_ICONINFORMATION);
  return 0;
}

void BringMainFormForward() {
  if (Application->MainForm()) BringWindowForward(Application->MainForm()->Handle());
}

}  // namespace

int main() {
  UseLargeHeapPages();
  const std::string folder = ExtractProgramFolder();
  TProgramCopy copy(folder);
  if (copy.Later()) return ReferToFirstCopy(copy, folder);
  try {
    StartProgramLayers();
    EndSessionOnSignals();
    SaveSessionWhenDisplayLost();
    Application->CreateForm<TfrmInterface>();
    SetComeForwardHandler(BringMainFormForward);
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
