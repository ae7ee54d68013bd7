// The window's side of the settings transfers: the link lamp and identity
// checks, the lamp animation of a read, the page's values collected before a
// write, and the progress window.

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_ani.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

bool TfrmInterface::IsLinkLampOn() const {
  return Circle1 && Circle1->GetFill()->GetColor() == kLampOn;
}

void TfrmInterface::ShowSettingsProgress(int maximum) {
  FreeProgressForm();
  FProgressForm = new TfrmProgress(this);
  FProgressForm->ControlsScene->SetStyle(SceneStyle);
  FProgressForm->Label1->SetText(UTF8ToUTF16(LangText("Process", "处理中，请稍候...")));
  FProgressForm->ProgressBar1->SetMax(static_cast<float>(maximum));
  FProgressForm->ProgressBar1->SetValue(0);
  FProgressForm->Show();
}

std::string TfrmInterface::ReadSettings() {
  if (!IsLinkLampOn() || FModel.empty() || FHardware.empty()) return "USB Error";
  if (ColorKeyAnimation1) ColorKeyAnimation1->Start();
  const std::string result = FLink.ReadSettings();
  if (ColorKeyAnimation1) ColorKeyAnimation1->Stop();
  return result;
}

std::string TfrmInterface::WriteSettings() {
  if (!IsLinkLampOn() || FModel.empty() || FHardware.empty()) return "USB Error";
  CollectParameters();
  return FLink.WriteSettings();
}
