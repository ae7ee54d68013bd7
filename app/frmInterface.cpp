#include "app/frmInterface.h"

#include "app/frmProgress.h"
#include "controls/SceneForms.h"
#include "controls/XwThreadTimer.h"
#include "controls/XwTimer.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"
#include "scene/zr_visual.h"

TfrmInterface* frmInterface = nullptr;

TfrmInterface::TfrmInterface(TComponent* AOwner)
    : TForm(AOwner),
      FDataLink(std::make_unique<TDataLinkScreen>(*this, FLink)),
      FChannelTuning(std::make_unique<TChannelTuningScreen>(*this)),
      FAnalyzer(std::make_unique<TAnalyzerScreen>(*this)),
      FCalculator(std::make_unique<TCalculatorScreen>(*this)),
      FGovernor(std::make_unique<TGovernorScreen>(*this)),
      FUpdates(std::make_unique<TUpdateChecks>(*this)),
      FSetupSheet(std::make_unique<TSetupSheet>(*this)),
      FParameterFiles(std::make_unique<TParameterFiles>(*this)),
      FModels(std::make_unique<TModelCatalogue>(*this)),
      FPages(std::make_unique<TParameterPages>(*this)) {
  SetName("frmInterface");
  SetBorderStyle(bsSingle);
  ReadForm();
  FindFormComponents();
  CreateHelperComponents();
  BindFormHandlers();
  SetMenu(MainMenu1);
  if (frmInterface) return;
  frmInterface = this;
  // What a handler leaves to the application object reads in the language
  // in force, never as the exception's own text.
  Application->OnException = [this](TObject*, const std::exception& e) {
    ShowActionFailure(e, "not_done_action");
  };
}

TfrmInterface::~TfrmInterface() {
  // The timers are freed after the window is gone, and freeing a worker
  // runs the ticks it queued for the GUI thread: without a handler none of
  // them calls into the window any more.
  if (Timer1) Timer1->SetOnTimer(nullptr);
  if (TXwThreadTimer* boot = FDataLink->ttMyThread) boot->SetOnTimer(nullptr);
  if (HeldClickTimer) HeldClickTimer->SetOnTimer(nullptr);
  CloseLink();
  // The component tree frees the boxes after the window is gone: a box that
  // loses the focus then must not call back into the window.
  for (TzrCustomTextBox* box : FCalculator->calcTextBox)
    if (box) box->OnKillFocus = nullptr;
  if (frmInterface == this) {
    frmInterface = nullptr;
    Application->OnException = nullptr;
  }
}

// The window's form resource: its size and caption, the scene with every
// control of the frame and the fixed pages, the status bar, the menus, the
// link timer and the file dialogs. The classes it names must be registered,
// whoever creates the window.
void TfrmInterface::ReadForm() {
  ReadSceneForm(this, "frmInterface");
  FindSceneComponent(this, "ControlsScene", ControlsScene);
  FindSceneComponent(this, "Backgroup", Backgroup);
  FindSceneComponent(this, "SceneStyle", SceneStyle);
  ControlsScene->SetStyle(SceneStyle);
}
