#include "app/frmSpeed.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "app/GovernorValues.h"
#include "controls/SceneForms.h"
#include "chart/ChartAxis.h"
#include "chart/FastLineSeries.h"
#include "chart/Legend.h"
#include "chart/LineSeries.h"
#include "chart/SeriesPointer.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_brush.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

namespace {

// The read-out in the motor line's red; the captions dark on the window's
// light background, whatever the style's text colour.
const char* const kReadoutColor = "#FFFF0000";
const char* const kCaptionColor = "#FF000000";

std::string Caption(const TzrLabel* Label) { return UTF16ToUTF8(Label->GetText()); }

// Gives the label's text the colour, also when a style is applied to it later.
void KeepTextColor(TzrLabel* Label, const char* Color) {
  const auto apply = [Label, Color](TObject*) {
    Label->GetFontFill()->SetColor(Color);
    if (auto* text = dynamic_cast<TzrText*>(Label->FindResource("text")))
      text->GetFill()->SetColor(Color);
  };
  Label->OnApplyResource = apply;
  apply(Label);
}

// A speed axis from 0 to the speed at full throttle. Below 10 it counts in
// whole steps (speeds are whole numbers), and a speed of 0 still gets the
// range 0 to 1: a range without height would draw the 0 line at mid-height.
void SetSpeedRange(TChartAxis* Axis, int Rpm) {
  Axis->SetMinMax(0, std::max(Rpm, 1));
  Axis->SetDesiredIncrement(Rpm < 10 ? 1 : 0);
}

}  // namespace

std::function<int(TfrmSpeed& window)> TfrmSpeed::ModalHandler;

TfrmSpeed::TfrmSpeed(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmSpeed");
  SetBorderStyle(bsNone);
  ReadSceneForm(this, "frmSpeed");
  FindSceneComponent(this, "ControlsScene", ControlsScene);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "SpeedChart", SpeedChart);
  FindSceneComponent(this, "ShowMsg", ShowMsg);
  FindSceneComponent(this, "gearradio", gearradio);
  FindSceneComponent(this, "motorploes", motorploes);
  FindSceneComponent(this, "editRadio", editRadio);
  FindSceneComponent(this, "editPloes", editPloes);
  FindSceneComponent(this, "btnExit", btnExit);
  FindSceneComponent(this, "Throttle", Throttle);
  FindSceneComponent(this, "Rpm", Rpm);
  FindSceneComponent(this, "PropRPM", PropRPM);
  FindSceneComponent(this, "showProp_RPM", showProp_RPM);
  KeepTextColor(ShowMsg, kReadoutColor);
  KeepTextColor(gearradio, kCaptionColor);
  KeepTextColor(motorploes, kCaptionColor);

  OnShow = [this](TObject* s) { FormShow(s); };
  editRadio->OnChange = [this](TObject* s) { btnCalcClick(s); };
  editPloes->OnChange = [this](TObject* s) { btnCalcClick(s); };
  btnExit->OnClick = [this](TObject* s) { btnExitClick(s); };
  // Tab walks from the scene's button on to the two fields and back; Esc
  // closes the window from the fields as from the scene (Exit is the
  // scene's cancel button).
  ControlsScene->SetTabLeavesScene(true);
  for (TXwSpinEdit* field : {editRadio, editPloes})
    field->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) {
      if (Key != VK_ESCAPE) return;
      Key = 0;
      btnExit->Click();
    };
  SpeedChart->OnClickSeries = [this](TCustomChart* c, TChartSeries* s, int i, TMouseButton b,
                                     TShiftState sh, int x,
                                     int y) { SpeedChartClickSeries(c, s, i, b, sh, x, y); };
  SpeedChart->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    SpeedChartMouseDown(s, b, sh, x, y);
  };
  SpeedChart->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    SpeedChartMouseMove(s, sh, x, y);
  };
  SpeedChart->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    SpeedChartMouseUp(s, b, sh, x, y);
  };
}

TfrmSpeed::~TfrmSpeed() {
  // The series leave the chart before the components (the chart among
  // them) are freed.
  FreeSeries();
}

void TfrmSpeed::FreeSeries() {
  if (SpeedChart) SpeedChart->RemoveAllSeries();
  delete FRpmSeries;
  delete FPropSeries;
  delete FCursorSeries;
  FRpmSeries = FPropSeries = nullptr;
  FCursorSeries = nullptr;
}

void TfrmSpeed::FormShow(TObject*) {
  // The chart takes no keys (zoom and panning are off): Tab passes it by.
  if (SpeedChart->HandleAllocated()) gtk_widget_set_can_focus(SpeedChart->Handle(), FALSE);
  SetupSpeedChart(2, 1);
}

void TfrmSpeed::btnCalcClick(TObject*) {
  long double poles = 0, ratio = 0;
  // While the user types, a box may hold no number yet (the boxes read the
  // user's separators; "4,5" is no pole count): the chart stays.
  if (!editPloes->TryGetValue(poles) || !editRadio->TryGetValue(ratio)) return;
  // The boxes are held to their limits only when they are left, so that
  // 10-19 poles can be typed through "1" and a ratio's digits deleted: the
  // chart uses the values held to them.
  const auto wholePoles = static_cast<int32_t>(editPloes->ClampValue(poles));
  ratio = editRadio->ClampValue(ratio);
  if (wholePoles < 2 || ratio < 1) return;
  SetupSpeedChart(wholePoles, static_cast<float>(ratio));
}

void TfrmSpeed::SetupSpeedChart(int Poles, float Ratio) {
  FThrottleFrom = FPropThrottleFrom = 0;
  FThrottleTo = FPropThrottleTo = 100;
  FRpmFrom = FPropRpmFrom = 0;
  FRpmMax = GovernorMotorMaxRpm(FGovernorValue, Poles);
  FPropRpmMax = GovernorMaxRpm(FGovernorValue, Poles, Ratio);
  FCursorThrottle = 100 / 2;
  FCursorRpm = FRpmMax / 2;
  FCursorPropRpm = FPropRpmMax / 2;

  // The previous series are freed, not left behind with the window.
  FreeSeries();
  FRpmSeries = new TFastLineSeries(this);
  FRpmSeries->AddXY(FThrottleFrom, FRpmFrom);
  FRpmSeries->AddXY(FThrottleTo, FRpmMax);
  FRpmSeries->SetSeriesColor(clRed);
  FRpmSeries->GetLinePen()->SetColor(clRed);
  FPropSeries = new TFastLineSeries(this);
  FPropSeries->AddXY(FPropThrottleFrom, FPropRpmFrom);
  FPropSeries->AddXY(FPropThrottleTo, FPropRpmMax);
  FPropSeries->SetVertAxis(aRightAxis);
  FPropSeries->SetSeriesColor(clFuchsia);
  FPropSeries->GetLinePen()->SetColor(clFuchsia);
  FCursorSeries = new TPointSeries(this);
  FCursorSeries->AddXY(FCursorThrottle, FCursorRpm);
  FCursorSeries->GetPointer()->SetStyle(psCircle);
  FCursorSeries->GetPointer()->SetSize(6);
  FCursorSeries->SetShowInLegend(false);

  SpeedChart->AddSeries(FRpmSeries);
  SpeedChart->AddSeries(FPropSeries);
  SpeedChart->AddSeries(FCursorSeries);
  SetSpeedRange(SpeedChart->GetLeftAxis(), FRpmMax);
  SetSpeedRange(SpeedChart->GetRightAxis(), FPropRpmMax);
  SpeedChart->GetBottomAxis()->SetMinMax(0, 100);
  SpeedChart->GetBottomAxis()->SetDesiredIncrement(10);
  SpeedChart->GetLegend()->SetVisible(false);
  ShowReadout();
}

// The read-out's speeds are grouped as the axes' labels group them, with the
// user's separator ("256,000" in English, "256.000" in German).
void TfrmSpeed::ShowReadout() {
  const auto grouped = [](int value) { return FormatFloatUser("#,##0", value); };
  const std::string text = Caption(Throttle) + ":" + std::to_string(FCursorThrottle) + " / " +
                           Caption(Rpm) + ":" + grouped(FCursorRpm) + " / " + Caption(PropRPM) +
                           ":" + grouped(FCursorPropRpm);
  ShowMsg->SetText(UTF8ToUTF16(text));
}

void TfrmSpeed::SpeedChartClickSeries(TCustomChart*, TChartSeries*, int, TMouseButton, TShiftState,
                                      int X, int Y) {
  FLastX = X;
  FLastY = Y;
}

void TfrmSpeed::SpeedChartMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  FDragging = true;
}

void TfrmSpeed::SpeedChartMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  FDragging = false;
}

void TfrmSpeed::SpeedChartMouseMove(TObject*, TShiftState, int X, int) {
  if (!FDragging) return;
  bool stepped = false;
  if (X < FLastX && FCursorThrottle > 0 && FLastX - X > 4) {
    FLastX = X;
    --FCursorThrottle;
    stepped = true;
  } else if (X > FLastX && FCursorThrottle < 100 && X - FLastX > 4) {
    FLastX = X;
    ++FCursorThrottle;
    stepped = true;
  }
  if (stepped) PlaceCursor();
  ShowReadout();
}

void TfrmSpeed::PlaceCursor() {
  FCursorRpm = (FRpmMax / 100) * FCursorThrottle;
  FCursorPropRpm = (FPropRpmMax / 100) * FCursorThrottle;
  if (!FCursorSeries) return;
  SpeedChart->RemoveSeries(FCursorSeries);
  FCursorSeries->Clear();
  FCursorSeries->AddXY(FCursorThrottle, FCursorRpm);
  SpeedChart->AddSeries(FCursorSeries);
}

void TfrmSpeed::btnExitClick(TObject*) {
  SetModalResult(mrOk);
  Close();
}

int TfrmSpeed::ShowModal() {
  if (!ModalHandler) return TForm::ShowModal();
  FormShow(this);
  return ModalHandler(*this);
}
