// The window's side of the settings transfers: the link and identity checks,
// the page's mode that reads and defaults are for, the lamp animation of a
// read, the page's values collected before a write, and the progress window,
// which the window opens and frees around every transfer.

#include <functional>
#include <utility>

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_ani.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

namespace {

// Frees the progress window at the end of a scope, however it is left.
class TProgressEnd {
 public:
  explicit TProgressEnd(std::function<void()> end) : FEnd(std::move(end)) {}
  ~TProgressEnd() { FEnd(); }
  TProgressEnd(const TProgressEnd&) = delete;
  TProgressEnd& operator=(const TProgressEnd&) = delete;

 private:
  std::function<void()> FEnd;
};

}  // namespace

int TfrmInterface::ModePick() const {
  const TzrStringComboBox* modeList = FPages->ModeList();
  return modeList ? modeList->GetItemIndex() : -1;
}

bool TfrmInterface::LinkUpWithIdentity() const {
  return FLink.LinkUp() && !Identity().Model.empty() && !Identity().Hardware.empty();
}

void TfrmInterface::PickPageMode() { FLink.PickMode(FLoadingSettings ? -1 : ModePick()); }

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
  if (!LinkUpWithIdentity()) return "USB Error";
  PickPageMode();
  if (ColorKeyAnimation1) ColorKeyAnimation1->Start();
  const std::string result = FLink.ReadSettings();
  if (ColorKeyAnimation1) ColorKeyAnimation1->Stop();
  return result;
}

std::string TfrmInterface::ReadSettingsWithProgress(int maximum) {
  ShowSettingsProgress(maximum);
  const TProgressEnd progressEnds([this] { FreeProgressForm(); });
  return ReadSettings();
}

std::string TfrmInterface::WriteSettings() {
  if (!LinkUpWithIdentity()) return "USB Error";
  CollectParameters();
  // The bar counts the bytes of the block the device's layout names.
  ShowSettingsProgress(DeviceClass().Layout.Length);
  const TProgressEnd progressEnds([this] { FreeProgressForm(); });
  return FLink.WriteSettings();
}
