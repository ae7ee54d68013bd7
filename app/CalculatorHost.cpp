// The window's side of the gear and battery calculator page: the handlers
// the form binds to its boxes.

#include "app/CalculatorScreen.h"
#include "app/frmInterface.h"

void TfrmInterface::RecalculateGearCalculator() { FCalculator->Recalculate(); }

void TfrmInterface::calcChange(TObject* Sender) {
  // A focused box loses its focus when the window frees it, after some of
  // the boxes this would read are gone.
  if (IsDestroying()) return;
  FCalculator->InputChange(Sender);
}

void TfrmInterface::calcTextBoxChange(TObject* Sender) { FCalculator->BatteryChange(Sender); }

void TfrmInterface::calcTextBoxKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar,
                                       TShiftState Shift) {
  FCalculator->InputKeyDown(Sender, Key, KeyChar, Shift);
}

void TfrmInterface::test1Click(TObject*) {}
