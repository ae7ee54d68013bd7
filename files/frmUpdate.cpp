/*
 * Builds the update dialog from its scene form and handles its buttons, its progress bar and its
 * closing. The constructor binds the controls, then wires both HTTP clients to one progress
 * handler. The Cancel button and the close box both go through Cancel, which sets FCancelled and
 * aborts the transfers if FRunning is set. While FRunning holds, the dialog stays open; otherwise
 * it closes.
 */
#include "files/frmUpdate.h"

#include "lang/LangCommon.h"
#include "lang/SaveFailures.h"
#include "controls/SceneForms.h"
#include "controls/XwMemo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "files/UpdateRules.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

std::function<int(TfrmUpdate& dialog)> TfrmUpdate::ModalHandler;

TfrmUpdate::TfrmUpdate(TComponent* AOwner) : TForm(AOwner) {
  SetName("frmUpdate");
  SetBorderStyle(bsDialog);
  // Has to come before the lookups below, which search this form for the controls by name.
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
  // The form owns both clients, so the destructor has nothing to delete.
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->SetName("IdHTTP1");
  IdHTTP1->SetAccept("text/html, */*");
  IdHTTP2 = new TIdHTTP(this);
  IdHTTP2->SetName("IdHTTP2");
  IdHTTP2->SetAccept("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  // Both kinds of download move the bar.
  IdHTTP1->OnWork = [this](TObject* s, TWorkMode m, int64_t n) { IdHTTP1Work(s, m, n); };
  IdHTTP2->OnWork = [this](TObject* s, TWorkMode m, int64_t n) { IdHTTP2Work(s, m, n); };
}

TfrmUpdate::~TfrmUpdate() = default;

std::string TfrmUpdate::EnglishText(const char* key) {
  const TLangPair* message = FindLangMessage(key);
  // A key without an entry is returned itself, so the gap shows up as the key and not as a blank
  // message.
  return message ? message->English : key;
}

std::string TfrmUpdate::EnglishWriteFailureReason(int code) {
  return WriteFailureReason(code, EnglishText);
}

std::string TfrmUpdate::EnglishSaveFailureReason(const std::exception& e) {
  return SaveFailureReason(e, EnglishText);
}

std::string TfrmUpdate::EnglishRequestFailure(const std::exception& e) {
  return RequestFailureText(e, "update_file_missing", EnglishText);
}

void TfrmUpdate::RefuseInstall(const std::string& reason) {
  // Outlasts the button's state: EnableInstall checks it and leaves install disabled.
  FInstallRefused = true;
  btnInstall->SetEnabled(false);
  Label1->SetText(UTF8ToUTF16(reason));
}

void TfrmUpdate::EnableInstall() {
  if (!FInstallRefused) btnInstall->SetEnabled(true);
}

void TfrmUpdate::btnCancelClick(TObject*) {
  Cancel();
  if (FRunning) return;
  // Set before Close, because FormClose takes any result but mrNone as already settled and would
  // otherwise cancel a second time.
  SetModalResult(mrCancel);
  Close();
}

// A run under way stops at its next step, removes what it fetched and
// closes the dialog itself.
void TfrmUpdate::Cancel() {
  FCancelled = true;
  if (!FRunning) return;
  IdHTTP1->Abort();
  IdHTTP2->Abort();
}

// The close box and the window manager's close key cancel as Cancel does;
// a run keeps the dialog until it has stopped. The close that ends a run or
// a press of Cancel (the result set) is no further cancel.
void TfrmUpdate::FormClose(TObject*, TCloseAction& Action) {
  if (GetModalResult() != mrNone) return;
  Cancel();
  if (FRunning) Action = caNone;
}

void TfrmUpdate::IdHTTP2Work(TObject*, TWorkMode, int64_t count) {
  // The count covers the current transfer only: with a base of 1000 and 250 bytes received, the
  // bar stands at 1250.
  ProgressBar1->SetValue(static_cast<float>(FProgressBase + count));
  // Lets a press of Cancel be handled in mid-transfer, so btnCancelClick or FormClose can run
  // inside this call.
  ProcessMessages();
}

void TfrmUpdate::IdHTTP1Work(TObject* Sender, TWorkMode mode, int64_t count) {
  IdHTTP2Work(Sender, mode, count);
}

int TfrmUpdate::ShowModal() {
  const TFlagHold showing(FShowing);
  // A handler that is set replaces the window, and its return value becomes the modal result.
  if (ModalHandler) return ModalHandler(*this);
  SetPosition(poMainFormCenter);
  return TForm::ShowModal();
}
