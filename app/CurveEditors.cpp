// The curve editor on show, kept for a report capture, and the window's
// placing of the wave-table adjuster at its right edge.

#include "app/CurveEditors.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>

#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "app/frmInterface.h"

namespace {

// Height of the window's frame above its client area (the menu bar); 0
// while the window is not made.
int FrameHeight(TForm& Form) {
  if (!Form.HandleAllocated()) return 0;
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(Form.Handle()), &width, &height);
  return std::max(0, height - Form.GetClientHeight());
}

// Shows the editor kept in Slot while it is open: modal, with OnOk run when
// the user confirms, then frees it and shows the help column again; during a
// report capture it is shown modeless and left open for the report.
template <class TEditor>
void RunEditor(TEditor*& Slot, TEditor* Editor, bool Capture,
               const std::function<void(TEditor&)>& OnOk, const std::function<void()>& Gone) {
  Slot = Editor;
  if (Capture) {
    Editor->Show();
    return;
  }
  if (Editor->ShowModal() == mrOk) OnOk(*Editor);
  delete Editor;
  Slot = nullptr;
  Gone();
}

}  // namespace

void TCurveEditors::Run(TfrmGraph* editor, const std::function<void(TfrmGraph&)>& onOk) {
  RunEditor(FGraphForm, editor, FCapture, onOk, FShowHelpColumn);
}

void TCurveEditors::Run(TfrmGraph2* editor, const std::function<void(TfrmGraph2&)>& onOk) {
  RunEditor(FGraph2Form, editor, FCapture, onOk, FShowHelpColumn);
}

TCurveEditors::TCapture::TCapture(TCurveEditors& editors) : FEditors(editors) {
  FEditors.FCapture = true;
}

TCurveEditors::TCapture::~TCapture() {
  delete FEditors.FGraphForm;
  FEditors.FGraphForm = nullptr;
  delete FEditors.FGraph2Form;
  FEditors.FGraph2Form = nullptr;
  FEditors.FShowHelpColumn();
  FEditors.FCapture = false;
}

TCurveForm* TCurveEditors::TCapture::Editor(bool samples) const {
  if (samples) return FEditors.FGraph2Form;
  return FEditors.FGraphForm;
}

// At the main window's right edge, half way down it, where the window is now
// (the user may have moved it since it was placed).
void TfrmInterface::PlaceAtRightEdge(TForm& Window) {
  int left = 0, top = 0;
  ClientScreenOrigin(left, top);
  const int menu = FrameHeight(*this), height = GetClientHeight() + menu;
  Window.SetCentered(false);
  Window.SetBounds(left + GetClientWidth() - Window.GetClientWidth() - 10,
                   top - menu + (height - Window.GetClientHeight()) / 2, Window.GetClientWidth(),
                   Window.GetClientHeight());
}
