#include "app/WindowHold.h"

#include "app/frmInterface.h"

TWindowHold::TWindowHold(TfrmInterface& form) : FForm(form) { FForm.HoldWindow(); }

TWindowHold::~TWindowHold() { FForm.ReleaseWindow(); }

void TfrmInterface::HoldWindow() {
  if (FWindowHolds++ == 0) SetEnabled(false);
}

void TfrmInterface::ReleaseWindow() {
  if (FWindowHolds > 0 && --FWindowHolds == 0) SetEnabled(true);
}

void TfrmInterface::EnableWindow() {
  if (FWindowHolds == 0) SetEnabled(true);
}
