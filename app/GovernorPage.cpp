// The governor page as the navigation list shows it: the governor values
// from the page's controls and K, and the speed read-outs, the throttle tip
// and the limits of the required-speed boxes.

#include "app/GovernorCalc.h"
#include "app/GovernorValues.h"
#include "controls/SceneForms.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_number_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_position.h"

// Binds the page's members to the form's components by name, then fills the read-outs from them.
// The binding must come first, because the read-outs use the pointers without a null check.
// Showing the page takes K, reads the controls, and derives the speed texts, the tip position, the
// box limits and the warnings from the result.
void TfrmInterface::FindGovernorComponents() {
  FindSceneComponent(this, "tbPercent", tbPercent);
  FindSceneComponent(this, "nbPoles", nbPoles);
  FindSceneComponent(this, "rbDJC", rbDJC);
  FindSceneComponent(this, "nbDJC", nbDJC);
  FindSceneComponent(this, "nbZC", nbZC);
  FindSceneComponent(this, "nbCB", nbCB);
  FindSceneComponent(this, "nbRPM1", nbRPM1);
  FindSceneComponent(this, "nbRPM2", nbRPM2);
  FindSceneComponent(this, "nbRPM3", nbRPM3);
  FindSceneComponent(this, "lblHighRPM", lblHighRPM);
  FindSceneComponent(this, "lblLowRPM", lblLowRPM);
  FindSceneComponent(this, "lblRightRPM", lblRightRPM);
  FindSceneComponent(this, "lblTips", lblTips);
  FindSceneComponent(this, "rbCB", rbCB);
  FindSceneComponent(this, "lblPercent", lblPercent);
  for (int k = 0; k < 3; ++k) {
    // The component names count from 1 and the arrays from 0: k = 0 binds lblRP1 and lblRP1Tip.
    FindSceneComponent(this, "lblRP" + std::to_string(k + 1), lblRP[k]);
    FindSceneComponent(this, "lblRP" + std::to_string(k + 1) + "Tip", lblRPTip[k]);
  }
  FindSceneComponent(this, "test1", test1);
  FindSceneComponent(this, "btnShow", btnShow);
}

void TfrmInterface::ShowGovernorValues() {
  // Without a Demo1 component the page counts as not in demo mode.
  const bool demo = Demo1 && Demo1->GetChecked();
  FGovernorBase = GovernorBase(demo, FDeviceData, sizeof FDeviceData);
  ReadGovernorControls();

  const double throttle = tbPercent->GetValue();
  const TGovernorSpeedTexts texts =
      GovernorSpeedTexts(FGovernorMaxRpm, throttle, TGovernorNumberFormat::General);
  lblHighRPM->SetText(UTF8ToUTF16(texts.High));
  lblLowRPM->SetText(UTF8ToUTF16(texts.Low));
  lblRightRPM->SetText(UTF8ToUTF16(texts.Right));

  const TThrottleTip tip = ThrottleTipFor(throttle);
  // The read-out is not moved here; the tip is placed from the read-out's present position, and
  // with no tip its own Y comes back unchanged.
  lblTips->GetPosition()->SetY(
      ThrottleTipY(tip, lblRightRPM->GetPosition()->GetY(), lblTips->GetPosition()->GetY()));
  LimitRequiredSpeeds();
  ShowGovernorWarnings();
}
