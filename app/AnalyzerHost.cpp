// The window's side of the analyzer's page: the handlers the form binds to
// its buttons, and what the page asks of the window.

#include <vector>

#include "app/AnalyzerScreen.h"
#include "app/MemoryNeeds.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "link/Protocol.h"
#include "platform/rtl/FlagHold.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"

void TfrmInterface::btnStartClick(TObject*) { FAnalyzer->StartClick(); }
void TfrmInterface::btnSaveClick(TObject*) { FAnalyzer->SaveClick(); }
void TfrmInterface::btnLoadClick(TObject*) {
  if (RoomForStep(kRecordLoadMemory, "not_done_action")) FAnalyzer->LoadClick();
}
// The print button has no action.
void TfrmInterface::btnPrintClick(TObject*) {}
void TfrmInterface::PlotGrid1Paint(TObject*, TzrCanvas* Canvas, const TzrRect&) {
  FAnalyzer->PaintPlotGrid(Canvas);
}

bool TfrmInterface::LogReadPossible() const {
  return InMode(TDeviceLink::TDeviceKind::Analyzer) && FLink.Connected() && FLink.LinkUp() &&
         FLink.SwitchedOn() && !DemoShown() && !LinkBusy();
}

void TfrmInterface::ReadLog() {
  const TFlagHold busy = MarkLinkBusy();
  const TFlagHold reading(FLogReading);
  const TFlagHold stopped(FLogReadStopped, false);
  std::vector<uint8_t> buffer(kBlockBufferSize, 0);
  const bool open = FLink.AdapterOpen();
  ReadBlock(protocol::kLogCommand, buffer.data(), true);
  // The window has gone to its start page with the adapter: what was cut is
  // told in a box there, beside the status bar's "no adapter".
  if (open && !FLink.AdapterOpen() && !FLogReadStopped)
    ShowFailureSeen(LangText("log_read_cut"), "ErrorTitle");
}

void TfrmInterface::StopLogRead() { FLogReadStopped = true; }

// The program's end (the window closed, File > Exit, a signal) does not wait
// for the rest of a log: the log read only fills the tables that end with it.
bool TfrmInterface::LogReadEnding() const {
  return FLogReading && (FLogReadStopped || (Application && Application->Terminated()));
}

std::unique_ptr<TfrmProgress> TfrmInterface::NewProgressWindow() {
  auto progress = std::make_unique<TfrmProgress>(this);
  progress->ControlsScene->SetStyle(SceneStyle);
  return progress;
}
