#pragma once
// The curve editor on show: the curve editor or the sample editor, kept
// while it is open. Modal, it runs its confirmation and is freed; while the
// setup sheet's report holds a capture it is shown modeless and left open
// for the report to draw, and freed when the capture ends.

#include <functional>
#include <utility>

class TfrmGraph;
class TfrmGraph2;
class TCurveForm;

class TCurveEditors {
 public:
  // showHelpColumn brings the help column back once an editor is gone.
  explicit TCurveEditors(std::function<void()> showHelpColumn)
      : FShowHelpColumn(std::move(showHelpColumn)) {}
  TCurveEditors(const TCurveEditors&) = delete;
  TCurveEditors& operator=(const TCurveEditors&) = delete;

  // Shows the editor: modal, onOk runs when the user confirms, then the
  // editor is freed and the help column shows again; during a capture it is
  // shown modeless and kept.
  void Run(TfrmGraph* editor, const std::function<void(TfrmGraph&)>& onOk);
  void Run(TfrmGraph2* editor, const std::function<void(TfrmGraph2&)>& onOk);
  // Whether a report capture holds the editors.
  bool Capturing() const { return FCapture; }

  // Held by the report while it draws an editor: the editor a click opens
  // stays open for it. Its end frees the editors and shows the help column
  // again, however the capture ends.
  class TCapture {
   public:
    explicit TCapture(TCurveEditors& editors);
    ~TCapture();
    TCapture(const TCapture&) = delete;
    TCapture& operator=(const TCapture&) = delete;
    // The editor left open: the sample editor or the curve editor.
    TCurveForm* Editor(bool samples) const;

   private:
    TCurveEditors& FEditors;
  };

 private:
  friend class TfrmInterfaceTestPeer;

  std::function<void()> FShowHelpColumn;
  TfrmGraph* FGraphForm = nullptr;
  TfrmGraph2* FGraph2Form = nullptr;
  bool FCapture = false;
};
