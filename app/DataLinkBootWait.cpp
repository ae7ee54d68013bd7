// The thread timer that waits for a booting device behind the data link: once
// the device has told its model, the scan button is usable again.

#include "app/frmInterface.h"
#include "controls/XwThreadTimer.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "link/HardwareClass.h"

void TfrmInterface::ttMyThreadTimer(TObject*) {
  TzrButton* scan = FDataLink->btnScan;
  if (!scan || !scan->GetVisible()) return;
  if (!ClassifyHardware(FModel, FHardware).ModelTold) {
    scan->SetEnabled(false);
    return;
  }
  scan->SetEnabled(true);
  if (ttMyThread) ttMyThread->SetEnabled(false);
  FBootWait = false;
}
