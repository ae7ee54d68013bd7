// The governor page's RPM chart window: opened over the page area with K as
// the page takes it and the texts of the language in force.

#include <memory>

#include "app/GovernorScreen.h"
#include "app/frmSpeed.h"
#include "chart/ChartAxis.h"
#include "chart/ChartTitle.h"
#include "controls/zr_buttons.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "platform/rtl/SysUtils.h"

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

void TGovernorScreen::ShowSpeedWindow() {
  std::unique_ptr<TfrmSpeed> window = FHost.NewSpeedWindow();
  window->FGovernorValue = FHost.GovernorValue();

  window->SpeedChart->GetTitle()->SetCaption(FHost.LangText("ChartTitle"));
  window->SpeedChart->GetLeftAxis()->GetAxisTitle()->SetCaption(FHost.LangText("ChartLeft"));
  window->SpeedChart->GetRightAxis()->GetAxisTitle()->SetCaption(FHost.LangText("ChartRight"));
  window->btnExit->SetText(UTF8ToUTF16(FHost.LangText("btn_Exit")));
  SetLabel(window->gearradio, FHost.LangText("GearRadio"));
  SetLabel(window->motorploes, FHost.LangText("MotorPloes"));
  SetLabel(window->Throttle, FHost.LangText("Throttle"));
  SetLabel(window->Rpm, FHost.LangText("Rpm"));
  SetLabel(window->PropRPM, FHost.LangText("PropRPM"));

  FHost.ShowHelpColumn(false);
  if (FHost.ReportCaptureHeld()) {
    // Left open for the report, which draws it; freed at the latest with
    // the main window, its owner.
    delete FSpeedForm;
    FSpeedForm = window.release();
    FSpeedForm->Show();
    return;
  }
  // The window covers most of the page area: what the page shows beside it
  // (the low-speed figure just below it) would read as part of the window,
  // so the pages stay hidden while it is open.
  {
    const THiddenWhileOpen pages(FHost.PageArea());
    window->ShowModal();
    window.reset();
  }
  FHost.ShowHelpColumn(true);
}
