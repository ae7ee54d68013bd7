// The governor page's values, read-outs and handlers: they copy the
// controls' values into the calculation core (GovernorValues.h,
// GovernorCalc.h) and its texts and positions back.

#include "app/GovernorScreen.h"

#include "app/GovernorValues.h"
#include "controls/SceneForms.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_number_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_position.h"

namespace {

// A throttle warning in the language in force; none is no text.
std::u16string TipText(const TGovernorHost& host, TThrottleTip tip) {
  // None is tested first because its key base is empty, and LangText would then look up a key made
  // of the language prefix alone.
  return tip == TThrottleTip::None ? u"" : UTF8ToUTF16(host.LangText(ThrottleTipKey(tip)));
}

void SelectLeading(TzrNumberBox* box, int length) {
  box->SetSelStart(0);
  box->SetSelLength(length);
}

}  // namespace

// The host is kept by reference and must outlive the page. The component pointers stay null until
// FindComponents has run, and the other methods use them unchecked.
TGovernorScreen::TGovernorScreen(TGovernorHost& host) : FHost(host) {}

void TGovernorScreen::FindComponents(const TComponent& form) {
  FindSceneComponent(&form, "tbPercent", tbPercent);
  FindSceneComponent(&form, "nbPoles", nbPoles);
  FindSceneComponent(&form, "rbDJC", rbDJC);
  FindSceneComponent(&form, "nbDJC", nbDJC);
  FindSceneComponent(&form, "nbZC", nbZC);
  FindSceneComponent(&form, "nbCB", nbCB);
  FindSceneComponent(&form, "nbRPM1", nbRPM1);
  FindSceneComponent(&form, "nbRPM2", nbRPM2);
  FindSceneComponent(&form, "nbRPM3", nbRPM3);
  FindSceneComponent(&form, "lblHighRPM", lblHighRPM);
  FindSceneComponent(&form, "lblLowRPM", lblLowRPM);
  FindSceneComponent(&form, "lblRightRPM", lblRightRPM);
  FindSceneComponent(&form, "lblTips", lblTips);
  FindSceneComponent(&form, "rbCB", rbCB);
  FindSceneComponent(&form, "lblPercent", lblPercent);
  for (int k = 0; k < 3; ++k) {
    // Row k belongs to the labels numbered k + 1: row 2 is lblRP3 with lblRP3Tip.
    FindSceneComponent(&form, "lblRP" + std::to_string(k + 1), lblRP[k]);
    FindSceneComponent(&form, "lblRP" + std::to_string(k + 1) + "Tip", lblRPTip[k]);
  }
  FindSceneComponent(&form, "btnShow", btnShow);
}

void TGovernorScreen::ShowValues() {
  // K is fetched from the host only here for the page's read-outs. The change handlers reuse the
  // stored value, so after a change of controller or demo mode this method must run before their
  // speeds are right.
  FGovernorBase = FHost.GovernorValue();
  ReadControls();

  const double throttle = tbPercent->GetValue();
  const TGovernorSpeedTexts texts =
      GovernorSpeedTexts(FGovernorMaxRpm, throttle, TGovernorNumberFormat::General);
  lblHighRPM->SetText(UTF8ToUTF16(texts.High));
  lblLowRPM->SetText(UTF8ToUTF16(texts.Low));
  lblRightRPM->SetText(UTF8ToUTF16(texts.Right));

  const TThrottleTip tip = ThrottleTipFor(throttle);
  // Uses the Y that lblRightRPM has now, as last set by ThrottleChange; this method moves only the
  // tip.
  lblTips->GetPosition()->SetY(
      ThrottleTipY(tip, lblRightRPM->GetPosition()->GetY(), lblTips->GetPosition()->GetY()));
  LimitRequiredSpeeds();
  ShowWarnings();
}

void TGovernorScreen::ReadControls() {
  TGovernorControls controls;
  controls.Poles = nbPoles->GetValue();
  controls.ByTeeth = rbDJC->GetIsChecked();
  controls.PinionTeeth = nbDJC->GetValue();
  controls.MainGearTeeth = nbZC->GetValue();
  controls.DirectRatio = nbCB->GetValue();
  // With K 512, 8 poles and 110 over 10 teeth, the motor speed is 512 / 4 x 1000 = 128000, the
  // ratio 11 and the maximum 11636. Base is not copied back, since it is the value passed in.
  const TGovernorValues values = ComputeGovernorValues(FGovernorBase, controls);
  FGovernorPoles = values.Poles;
  FGovernorRatio = values.Ratio;
  FGovernorMaxRpm = values.MaxRpm;
}

void TGovernorScreen::UpdateMaximum(TGovernorNumberFormat format) {
  // Comes first because the labels, limits and rows below all work from FGovernorMaxRpm. The
  // throttle warning is left alone: it depends on the throttle, not on the maximum.
  ReadControls();
  const TGovernorSpeedTexts texts =
      GovernorSpeedTexts(FGovernorMaxRpm, tbPercent->GetValue(), format);
  lblHighRPM->SetText(UTF8ToUTF16(texts.High));
  lblLowRPM->SetText(UTF8ToUTF16(texts.Low));
  lblRightRPM->SetText(UTF8ToUTF16(texts.Right));
  LimitRequiredSpeeds();
  // Each row is a percentage of the maximum, so it changes even when its box does not.
  for (int row = 0; row < 3; ++row) ShowRequiredSpeed(row);
}

void TGovernorScreen::LimitRequiredSpeeds() {
  // Single precision holds whole numbers exactly up to 16777216; a larger maximum is rounded.
  const float max = static_cast<float>(FGovernorMaxRpm);
  // The boxes only store the maximum: a required speed above it stays as the
  // user gave it, and its row shows it as too high.
  for (TzrNumberBox* box : {nbRPM1, nbRPM2, nbRPM3}) box->SetMax(max);
}

void TGovernorScreen::ShowRequiredSpeed(int row) {
  TzrNumberBox* const boxes[] = {nbRPM1, nbRPM2, nbRPM3};
  // Must stand before the arrays are indexed; rpmChange passes its row on unchecked.
  if (row < 0 || row > 2) return;
  // A required speed of 2500 at a maximum of 11636 needs 21.48 %, shown as "-->21.5%".
  const TRequiredSpeedRow shown = RequiredSpeedRow(boxes[row]->GetValue(), FGovernorMaxRpm);
  lblRP[row]->SetText(UTF8ToUTF16(shown.Text));
  lblRPTip[row]->SetText(TipText(FHost, shown.Tip));
}

void TGovernorScreen::ShowWarnings() {
  // Sets the text only. The label's position comes from ShowValues or ThrottleChange.
  lblTips->SetText(TipText(FHost, ThrottleTipFor(tbPercent->GetValue())));
  for (int row = 0; row < 3; ++row) ShowRequiredSpeed(row);
}

void TGovernorScreen::ThrottleChange() {
  // The throttle does not affect the maximum, so the stored FGovernorMaxRpm serves and the high
  // and low speeds and the rows stay as they are.
  const double throttle = tbPercent->GetValue();
  lblPercent->SetText(UTF8ToUTF16(ThrottlePercentText(throttle)));
  lblRightRPM->SetText(UTF8ToUTF16(ThrottleSpeedText(FGovernorMaxRpm, throttle)));
  // The index is held to 0..56, so the table lookup stays in range: throttle 40 gives 0, 75 gives
  // 33 and 100 gives 56.
  const float y = static_cast<float>(PercentLabelY[PercentLabelIndex(throttle)]);
  lblPercent->GetPosition()->SetY(y);
  lblRightRPM->GetPosition()->SetY(y);
  const TThrottleTip tip = ThrottleTipFor(throttle);
  lblTips->SetText(TipText(FHost, tip));
  // Takes the new y, so that the tip follows the read-out just moved.
  lblTips->GetPosition()->SetY(ThrottleTipY(tip, y, lblTips->GetPosition()->GetY()));
}

void TGovernorScreen::PolesChange() {
  SelectLeading(nbPoles, 4);
  UpdateMaximum(TGovernorNumberFormat::General);
}

void TGovernorScreen::PinionChange() {
  SelectLeading(nbDJC, 4);
  UpdateMaximum(TGovernorNumberFormat::Whole);
}

void TGovernorScreen::MainGearChange() {
  SelectLeading(nbZC, 4);
  UpdateMaximum(TGovernorNumberFormat::Whole);
}

void TGovernorScreen::DirectRatioChange() {
  SelectLeading(nbCB, 3);
  UpdateMaximum(TGovernorNumberFormat::Whole);
}

void TGovernorScreen::ByTeethChange() {
  const bool byTeeth = rbDJC->GetIsChecked();
  nbCB->SetEnabled(!byTeeth);
  nbDJC->SetEnabled(byTeeth);
  nbZC->SetEnabled(byTeeth);
  // Only the button that is now checked recomputes; for an unchecked one just the boxes' enabled
  // states are set.
  if (byTeeth) UpdateMaximum(TGovernorNumberFormat::Whole);
}

void TGovernorScreen::ByRatioChange() {
  const bool direct = rbCB->GetIsChecked();
  nbCB->SetEnabled(direct);
  nbDJC->SetEnabled(!direct);
  nbZC->SetEnabled(!direct);
  // ReadControls chooses the ratio by rbDJC, not rbCB, so rbDJC must already be unchecked here for
  // the entered ratio to count.
  if (direct) UpdateMaximum(TGovernorNumberFormat::Whole);
}

void TGovernorScreen::RequiredSpeedChange(TObject* Sender) {
  TzrNumberBox* const boxes[] = {nbRPM1, nbRPM2, nbRPM3};
  for (int row = 0; row < 3; ++row) {
    // The row is found by object identity; a Sender that is none of the three boxes changes
    // nothing.
    if (boxes[row] != Sender) continue;
    SelectLeading(boxes[row], 6);
    ShowRequiredSpeed(row);
  }
}
