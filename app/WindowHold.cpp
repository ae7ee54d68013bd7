#include "app/WindowHold.h"

#include "app/frmInterface.h"
#include "platform/vcl/Cursors.h"

TWindowHold::TWindowHold(TfrmInterface& form) : FForm(form) { FForm.HoldWindow(); }

TWindowHold::~TWindowHold() { FForm.ReleaseWindow(); }

// A window closed to input says why: the hourglass shows over the program's
// windows until the last hold ends.
void TfrmInterface::HoldWindow() {
  if (FWindowHolds++ > 0) return;
  SetEnabled(false);
  FHeldCursor = Screen().GetCursor();
  Screen().SetCursor(crHourGlass);
}

void TfrmInterface::ReleaseWindow() {
  if (FWindowHolds == 0 || --FWindowHolds > 0) return;
  SetEnabled(true);
  Screen().SetCursor(FHeldCursor);
}

void TfrmInterface::EnableWindow() {
  if (FWindowHolds == 0) SetEnabled(true);
}
