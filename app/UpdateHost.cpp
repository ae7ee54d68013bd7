// The window's side of the update checks: the handlers of the update menu's
// items, the version file's read, and what the checks ask of the window.

#include "app/MemoryNeeds.h"
#include "app/frmInterface.h"
#include "app/frmUpdate.h"
#include "lang/LangCommon.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"

void TfrmInterface::GetXMLDBVersion() { FUpdates->GetXMLDBVersion(); }
// A check the person asked for looks at its room first; the quiet one of the
// first activation tells nothing it cannot do anyway.
void TfrmInterface::Update1Click(TObject* Sender) {
  if (Sender == this || RoomForStep(kUpdateCheckMemory, "not_done_action"))
    FUpdates->CheckSoftware(Sender == this);
}
void TfrmInterface::DBUpdateClick(TObject* Sender) {
  if (Sender == this || RoomForStep(kUpdateCheckMemory, "not_done_action"))
    FUpdates->CheckDatabase(Sender == this);
}
void TfrmInterface::History1Click(TObject*) {
  if (RoomForStep(kUpdateCheckMemory, "not_done_action")) FUpdates->ShowHistory();
}

std::string TfrmInterface::CommonSetting(const std::string& key) const {
  return FLangIni ? FLangIni->ReadString(LangCommonSection, key, "") : "";
}

std::unique_ptr<TUpdateView> TfrmInterface::NewUpdateView() {
  auto dialog = std::make_unique<TfrmUpdate>(this);
  dialog->ControlsScene->SetStyle(SceneStyle);
  return dialog;
}

bool TfrmInterface::ConnectSwitchOn() const { return FLink.SwitchedOn(); }
void TfrmInterface::PressConnectSwitch() { btnConnectClick(this); }
void TfrmInterface::CloseWindow() { Close(); }
