#include "app/frmUpdate.h"

#include "controls/SceneForms.h"
#include "controls/XwMemo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "platform/rtl/FlagHold.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

std::function<int(TfrmUpdate& dialog)> TfrmUpdate::ModalHandler;

TfrmUpdate::TfrmUpdate(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmUpdate");
  SetBorderStyle(bsDialog);
  ReadSceneForm(this, "frmUpdate");
  FindSceneComponent(this, "ControlsScene", ControlsScene);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "Image1", Image1);
  FindSceneComponent(this, "Label1", Label1);
  FindSceneComponent(this, "mmoDetail", mmoDetail);
  FindSceneComponent(this, "ProgressBar1", ProgressBar1);
  FindSceneComponent(this, "btnInstall", btnInstall);
  FindSceneComponent(this, "btnCancel", btnCancel);
  FindSceneComponent(this, "XwMemo1", XwMemo1);
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  btnInstall->OnClick = [this](TObject* s) { btnInstallClick(s); };
  btnCancel->OnClick = [this](TObject* s) { btnCancelClick(s); };
}

TfrmUpdate::~TfrmUpdate() = default;

void TfrmUpdate::SetTexts(const std::string& caption, const std::string& headline,
                          const std::string& install, const std::string& cancel) {
  SetCaption(caption);
  Label1->SetText(UTF8ToUTF16(headline));
  btnInstall->SetText(UTF8ToUTF16(install));
  btnCancel->SetText(UTF8ToUTF16(cancel));
}

void TfrmUpdate::ShowUpToDate(const std::string& okText) {
  btnInstall->SetVisible(false);
  XwMemo1->GetLines()->Clear();
  // There are no notes to read: the headline takes the readme box's place,
  // and the one button closes the dialog.
  XwMemo1->SetVisible(false);
  TXwMemo& readme = *XwMemo1;
  const float top = Label1->GetPosition()->GetY();
  const float bottom = float(readme.GetTop() + readme.GetHeight());
  Label1->SetBounds(float(readme.GetLeft()), top, float(readme.GetWidth()), bottom - top);
  btnCancel->SetText(UTF8ToUTF16(okText));
}

void TfrmUpdate::SetReadme(const std::string& text) { XwMemo1->SetText(text); }

void TfrmUpdate::SetDownloadSize(float bytes) { ProgressBar1->SetMax(bytes); }

void TfrmUpdate::RefuseInstall(const std::string& reason) {
  FInstallRefused = true;
  btnInstall->SetEnabled(false);
  Label1->SetText(UTF8ToUTF16(reason));
}

void TfrmUpdate::EnableInstall() {
  if (!FInstallRefused) btnInstall->SetEnabled(true);
}

void TfrmUpdate::btnInstallClick(TObject*) {
  // The link may enable the button again while a run is on (the link
  // dropped): a second press then starts nothing.
  if (FRun.Running()) return;
  const std::string failure = FRun.Install();
  // Stopped by Cancel: the dialog closes with nothing changed.
  if (!failure.empty() && FRun.FCancelled) {
    SetModalResult(mrCancel);
    Close();
    return;
  }
  if (!failure.empty()) return ShowFailure(failure);
  SetModalResult(mrOk);
  Close();
}

void TfrmUpdate::ShowFailure(const std::string& headline) {
  Label1->SetText(UTF8ToUTF16(headline));
  btnInstall->SetEnabled(false);
  btnCancel->SetEnabled(true);
}

void TfrmUpdate::btnCancelClick(TObject*) {
  FRun.Cancel();
  if (FRun.Running()) return;
  SetModalResult(mrCancel);
  Close();
}

// The close box and the window manager's close key cancel as Cancel does;
// a run keeps the dialog until it has stopped. The close that ends a run or
// a press of Cancel (the result set) is no further cancel.
void TfrmUpdate::FormClose(TObject*, TCloseAction& Action) {
  if (GetModalResult() != mrNone) return;
  FRun.Cancel();
  if (FRun.Running()) Action = caNone;
}

void TfrmUpdate::ShowDownloading() {
  ProgressBar1->SetVisible(true);
  btnInstall->SetEnabled(false);
}

void TfrmUpdate::ShowProgress(float bytes) { ProgressBar1->SetValue(bytes); }

float TfrmUpdate::ShownProgress() const { return ProgressBar1->GetValue(); }

int TfrmUpdate::ShowModal() {
  const TFlagHold showing(FShowing);
  if (ModalHandler) return ModalHandler(*this);
  SetPosition(poMainFormCenter);
  return TForm::ShowModal();
}
