// The thread timer that waits for a booting device behind the data link: once
// the device has told its model, the scan button is usable again.

#include "app/DataLinkScreen.h"
#include "controls/XwThreadTimer.h"
#include "controls/zr_buttons.h"

void TDataLinkScreen::BootWaitTick(bool modelTold) {
  if (!btnScan || !btnScan->GetVisible()) return;
  if (!modelTold) {
    btnScan->SetEnabled(false);
    return;
  }
  btnScan->SetEnabled(true);
  if (ttMyThread) ttMyThread->SetEnabled(false);
  FBootWait = false;
}
