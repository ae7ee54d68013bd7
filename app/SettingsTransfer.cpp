// The window's side of the settings transfers: the link and identity checks,
// the page's mode that reads and defaults are for, the lamp animation of a
// read, the page's values collected before a write, and the progress window,
// which the window opens and frees around every transfer.

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_ani.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

int TfrmInterface::ModePick() const {
  const TzrStringComboBox* modeList = FPages->ModeList();
  return modeList ? modeList->GetItemIndex() : -1;
}

bool TfrmInterface::LinkUpWithIdentity() const {
  return FLink.LinkUp() && !Identity().Model.empty() && !Identity().Hardware.empty();
}

void TfrmInterface::PickPageMode() { FLink.PickMode(FLoadingSettings ? -1 : ModePick()); }

void TfrmInterface::ShowSettingsProgress(int maximum) {
  FProgressForm.reset();
  FProgressForm = NewProgressWindow();
  FProgressForm->Label1->SetText(UTF8ToUTF16(LangText("Process", "处理中，请稍候...")));
  FProgressForm->ProgressBar1->SetMax(static_cast<float>(maximum));
  FProgressForm->ProgressBar1->SetValue(0);
  FProgressForm->Show();
}

protocol::TResult TfrmInterface::ReadSettings() {
  if (!LinkUpWithIdentity()) return protocol::TResult::NoLink;
  PickPageMode();
  if (ColorKeyAnimation1) ColorKeyAnimation1->Start();
  const protocol::TResult result = FLink.ReadSettings();
  if (ColorKeyAnimation1) ColorKeyAnimation1->Stop();
  return result;
}

protocol::TResult TfrmInterface::ReadSettingsWithProgress() {
  const TProgressScope progress(FProgressForm);
  const bool largeCar = DeviceClass().LargeCarHardware;
  ShowSettingsProgress(!largeCar          ? protocol::kSettingsReadProgress
                       : FLoadingSettings ? protocol::kLargeCarConnectionReadProgress
                                          : protocol::kLargeCarSettingsReadProgress);
  return ReadSettings();
}

protocol::TResult TfrmInterface::WriteSettings() {
  if (!LinkUpWithIdentity()) return protocol::TResult::NoLink;
  CollectParameters();
  // The progress window opens once the device has answered the connect
  // command (SettingsWriteAnswered), and goes as the write ends.
  const TProgressScope progress(FProgressForm);
  return FLink.WriteSettings();
}
