// The window's side of the governor page: the handlers of its controls, and
// what the page asks of the window.

#include "app/GovernorScreen.h"
#include "app/GovernorValues.h"
#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "controls/zr_layouts.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"

// Passes the change events of the page's controls to FGovernor and answers what the page asks of
// the window. The required-speed handlers hand on Sender, because the page finds the row by
// comparing it with its boxes. Values flow back through the window's answers: K, a new chart
// window, the capture state, the help column and the page area.
void TfrmInterface::tbPercentChange(TObject*) { FGovernor->ThrottleChange(); }
void TfrmInterface::nbPolesChange(TObject*) { FGovernor->PolesChange(); }
void TfrmInterface::nbDJCChange(TObject*) { FGovernor->PinionChange(); }
void TfrmInterface::nbZCChange(TObject*) { FGovernor->MainGearChange(); }
void TfrmInterface::nbCBChange(TObject*) { FGovernor->DirectRatioChange(); }
void TfrmInterface::rbDJCChange(TObject*) { FGovernor->ByTeethChange(); }
void TfrmInterface::rbCBChange(TObject*) { FGovernor->ByRatioChange(); }
void TfrmInterface::nbRPM1Change(TObject* Sender) { FGovernor->RequiredSpeedChange(Sender); }
void TfrmInterface::nbRPM2Change(TObject* Sender) { FGovernor->RequiredSpeedChange(Sender); }
void TfrmInterface::nbRPM3Change(TObject* Sender) { FGovernor->RequiredSpeedChange(Sender); }
void TfrmInterface::rpmChange(int row) { FGovernor->ShowRequiredSpeed(row); }
void TfrmInterface::btnShowClick(TObject*) { FGovernor->ShowSpeedWindow(); }

int32_t TfrmInterface::GovernorValue() const {
  const bool demo = DemoShown();
  // GovernorBase checks this size before it reads bytes 19 and 20, so sizeof must measure the
  // whole array, not a pointer.
  return GovernorBase(demo, Identity().Data, sizeof Identity().Data);
}

std::unique_ptr<TfrmSpeed> TfrmInterface::NewSpeedWindow() {
  auto window = std::make_unique<TfrmSpeed>(this);
  window->ControlsScene->SetStyle(SceneStyle);
  PlaceOverPageArea(*window);
  return window;
}

bool TfrmInterface::ReportCaptureHeld() const { return FCurveEditors.Capturing(); }

void TfrmInterface::ShowHelpColumn(bool visible) {
  // A form without Panel6 has no column to switch, and the call does nothing.
  if (Panel6) Panel6->SetVisible(visible);
}

TzrLayout* TfrmInterface::PageArea() { return FindComponentAs<TzrLayout>("Panel3"); }
