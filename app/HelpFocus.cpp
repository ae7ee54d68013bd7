// The help on focus of the window's own boxes: the identity and firmware
// boxes of the upgrade page (help codes 100 to 103) and the calculator
// boxes (104).

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_text_box.h"

void TfrmInterface::BindHelpFocus() {
  const auto bind = [this](TzrControl* Control, int Code) {
    if (!Control) return;
    Control->SetTag(Code);
    Control->OnEnterFocus = [this](TObject* s) { itemEnterFocus(s); };
  };
  bind(eController, 100);
  bind(eHardware, 101);
  bind(eFirmware, 102);
  bind(cbFirmware, 103);
  for (TzrCustomTextBox* box : FCalculator->calcTextBox) bind(box, 104);
  bind(FCalculator->calcTextBox16, 104);
  bind(FCalculator->calcTextBox17, 104);
}
