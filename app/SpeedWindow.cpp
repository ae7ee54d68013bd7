// The governor page's RPM chart window: opened over the page area with K as
// the page takes it and the texts of the language in force.

#include <memory>

#include "app/GovernorValues.h"
#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "chart/ChartAxis.h"
#include "chart/ChartTitle.h"
#include "controls/zr_buttons.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_panels.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

namespace {

void SetLabel(TzrLabel* Label, const std::string& Text) { Label->SetText(UTF8ToUTF16(Text)); }

// Hides a shown control for the object's life, however that ends.
class THiddenWhileOpen {
 public:
  explicit THiddenWhileOpen(TzrLayout* Control)
      : FControl(Control && Control->GetVisible() ? Control : nullptr) {
    if (FControl) FControl->SetVisible(false);
  }
  ~THiddenWhileOpen() {
    if (FControl) FControl->SetVisible(true);
  }
  THiddenWhileOpen(const THiddenWhileOpen&) = delete;
  THiddenWhileOpen& operator=(const THiddenWhileOpen&) = delete;

 private:
  TzrLayout* FControl;
};

}  // namespace

void TfrmInterface::PlaceOverPageArea(TForm& Window) {
  int left = 0, top = 0;
  ClientScreenOrigin(left, top);
  if (auto* panel = FindComponentAs<TzrControl>("Panel1"))
    left += static_cast<int>(panel->GetWidth());
  Window.SetCentered(false);
  Window.SetBounds(left, top, Window.GetClientWidth(), Window.GetClientHeight());
}

void TfrmInterface::btnShowClick(TObject*) {
  auto window = std::make_unique<TfrmSpeed>(this);
  const bool demo = Demo1 && Demo1->GetChecked();
  window->FGovernorValue = GovernorBase(demo, FDeviceData, sizeof FDeviceData);
  window->ControlsScene->SetStyle(SceneStyle);

  PlaceOverPageArea(*window);

  window->SpeedChart->GetTitle()->SetCaption(LangText("ChartTitle"));
  window->SpeedChart->GetLeftAxis()->GetAxisTitle()->SetCaption(LangText("ChartLeft"));
  window->SpeedChart->GetRightAxis()->GetAxisTitle()->SetCaption(LangText("ChartRight"));
  window->btnExit->SetText(UTF8ToUTF16(LangText("btn_Exit")));
  SetLabel(window->gearradio, LangText("GearRadio"));
  SetLabel(window->motorploes, LangText("MotorPloes"));
  SetLabel(window->Throttle, LangText("Throttle"));
  SetLabel(window->Rpm, LangText("Rpm"));
  SetLabel(window->PropRPM, LangText("PropRPM"));

  if (Panel6) Panel6->SetVisible(false);
  if (FReportCapture) {
    // Left open for the report, which draws it; freed at the latest with
    // this window, its owner.
    delete FSpeedForm;
    FSpeedForm = window.release();
    FSpeedForm->Show();
    return;
  }
  // The window covers most of the page area: what the page shows beside it
  // (the low-speed figure just below it) would read as part of the window,
  // so the pages stay hidden while it is open.
  {
    const THiddenWhileOpen pages(FindComponentAs<TzrLayout>("Panel3"));
    window->ShowModal();
    window.reset();
  }
  if (Panel6) Panel6->SetVisible(true);
}
