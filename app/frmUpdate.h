#pragma once
// The update dialog of the program and database checks (files/UpdateView.h).
// The checks fill its texts, readme and offer and show it modally; the
// install button starts the download run (files/UpdateRun.h), whose
// progress the bar shows, and closes the dialog when it succeeded. A failed
// run says in the headline what failed and enables Cancel. Cancel stays
// enabled during a run: it stops the transfer, the run removes what was
// fetched and the dialog closes with nothing changed. Closing the dialog (its
// close box, the window manager's close key) is a press of Cancel, during a
// run too.
//
// Its scene and the readme memo are read from its form resource; the
// picture is the form's own unless the caller loads another into Image1.

#include <functional>
#include <string>

#include "files/UpdateRun.h"
#include "files/UpdateView.h"
#include "platform/vcl/Forms.h"

class TzoRurev;
class TzrBackground;
class TzrImage;
class TzrLabel;
class TzrMemo;
class TzrProgressBar;
class TzrRoundButton;
class TXwMemo;

class TfrmUpdate : public TForm, public TUpdateView {
 public:
  explicit TfrmUpdate(TComponent* AOwner);
  ~TfrmUpdate() override;
  std::string ClassName() const override { return "TfrmUpdate"; }

  TzoRurev* ControlsScene = nullptr;  // the caller gives it the main window's style
  TzrBackground* Root1 = nullptr;
  TzrImage* Image1 = nullptr;              // the built-in picture unless the caller loads another
  TzrLabel* Label1 = nullptr;              // headline
  TzrMemo* mmoDetail = nullptr;            // hidden
  TzrProgressBar* ProgressBar1 = nullptr;  // hidden until a download starts
  TzrRoundButton* btnInstall = nullptr;
  TzrRoundButton* btnCancel = nullptr;
  TXwMemo* XwMemo1 = nullptr;  // the readme text

  void btnInstallClick(TObject* Sender);
  void btnCancelClick(TObject* Sender);

  // TUpdateView.
  void SetTexts(const std::string& caption, const std::string& headline,
                const std::string& install, const std::string& cancel) override;
  void ShowUpToDate(const std::string& okText) override;
  TzrImage* Picture() override { return Image1; }
  void SetReadme(const std::string& text) override;
  void SetDownloadSize(float bytes) override;
  void RefuseInstall(const std::string& reason) override;
  void EnableInstall() override;
  int ShowModal() override;
  bool Showing() const override { return FShowing; }
  TUpdateRun& Run() override { return FRun; }
  void ShowDownloading() override;
  void ShowProgress(float bytes) override;
  float ShownProgress() const override;

  // When set, ShowModal hands the dialog to it instead of showing a window
  // (tests press the buttons there); its result is the dialog's result.
  static std::function<int(TfrmUpdate& dialog)> ModalHandler;

 private:
  void ShowFailure(const std::string& headline);
  void FormClose(TObject* Sender, TCloseAction& Action);
  TUpdateRun FRun{*this};
  bool FShowing = false;
  bool FInstallRefused = false;
};
