#pragma once
// The progress window of long operations: a label and a progress bar in a
// small borderless window centred on the main window, its scene read from its
// form resource. It has no behaviour of its own; whoever creates it sets the
// texts, values and style, and holds it in a unique_ptr, which frees it.

#include <memory>

#include "platform/vcl/Forms.h"

class TzoRurev;
class TzrBackground;
class TzrPanel;
class TzrLabel;
class TzrProgressBar;
class TzrGroupBox;

class TfrmProgress : public TForm {
 public:
  explicit TfrmProgress(TComponent* AOwner);
  std::string ClassName() const override { return "TfrmProgress"; }

  TzoRurev* ControlsScene = nullptr;
  TzrBackground* Root1 = nullptr;
  TzrPanel* Panel1 = nullptr;
  TzrLabel* Label1 = nullptr;
  TzrProgressBar* ProgressBar1 = nullptr;
  TzrGroupBox* GroupBox1 = nullptr;  // draws the window's frame

  // Shows the window without blocking, centred on its owner form. Without a
  // display (no GTK started) only the state is kept.
  void Show();
  bool Showing() const { return FShowing; }

 private:
  bool FShowing = false;
};

// Frees the progress window held in window as the scope ends, however it is
// left: a transfer's progress window goes with the transfer.
class TProgressScope {
 public:
  explicit TProgressScope(std::unique_ptr<TfrmProgress>& window) : FWindow(window) {}
  ~TProgressScope() { FWindow.reset(); }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

 private:
  std::unique_ptr<TfrmProgress>& FWindow;
};
