#pragma once
// The governor page: the throttle track bar, the motor's poles and the gear
// ratio give the highest rotor speeds (GovernorValues.h), the speed
// read-outs, the throttle warning and the throttle each required rotor speed
// needs (GovernorCalc.h); and the RPM chart window its button opens. The
// page reaches the window only through TGovernorHost; the window's handlers
// of its controls (tbPercentChange, nbPolesChange ... btnShowClick) call it.

#include <cstdint>
#include <memory>
#include <string>

#include "app/GovernorCalc.h"

class TComponent;
class TObject;
class TfrmSpeed;
class TzrButton;
class TzrLayout;
class TzrNumberBox;
class TzrRadioButton;
class TzrTextControl;
class TzrTrackBar;

// What the governor page needs of the window.
class TGovernorHost {
 public:
  virtual ~TGovernorHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force.
  virtual std::string LangText(const std::string& Base) const = 0;
  // The governor value K: of the connected controller, or the demo value
  // while a demo model is shown.
  virtual int32_t GovernorValue() const = 0;
  // An RPM chart window owned by the window, in its style, placed over the
  // page area.
  virtual std::unique_ptr<TfrmSpeed> NewSpeedWindow() = 0;
  // Whether a report capture is held: a window opened then is left open for
  // the report to draw.
  virtual bool ReportCaptureHeld() const = 0;
  // The help column shown or hidden.
  virtual void ShowHelpColumn(bool visible) = 0;
  // The page area that holds the pages, if the form has one.
  virtual TzrLayout* PageArea() = 0;
};

class TGovernorScreen {
 public:
  explicit TGovernorScreen(TGovernorHost& host);
  TGovernorScreen(const TGovernorScreen&) = delete;
  TGovernorScreen& operator=(const TGovernorScreen&) = delete;

  // The page's components of the main window's form; raises when one is
  // missing or of another class.
  void FindComponents(const TComponent& form);

  TzrTrackBar* tbPercent = nullptr;  // throttle, 40-100 %
  TzrNumberBox *nbPoles = nullptr, *nbDJC = nullptr, *nbZC = nullptr, *nbCB = nullptr;
  TzrRadioButton *rbDJC = nullptr, *rbCB = nullptr;  // ratio from the teeth or entered
  TzrNumberBox *nbRPM1 = nullptr, *nbRPM2 = nullptr, *nbRPM3 = nullptr;  // required speeds
  TzrTextControl *lblHighRPM = nullptr, *lblLowRPM = nullptr, *lblRightRPM = nullptr,
                 *lblTips = nullptr, *lblPercent = nullptr;
  TzrTextControl* lblRP[3] = {};     // throttle each required speed needs
  TzrTextControl* lblRPTip[3] = {};  // and its warning
  TzrButton* btnShow = nullptr;      // opens the RPM chart window

  // The page as the navigation list shows it: K from the host, the governor
  // values from the controls, the read-outs, the throttle tip and the limits
  // of the required-speed boxes.
  void ShowValues();
  // The warnings of the throttle and the rows again, in the language in force.
  void ShowWarnings();

  // The controls' change handlers. The pole box writes the speeds in
  // general format, the ratio controls as whole numbers.
  void ThrottleChange();
  void PolesChange();
  void PinionChange();
  void MainGearChange();
  void DirectRatioChange();
  void ByTeethChange();
  void ByRatioChange();
  // A required-speed box changed: its text selected, its row shown.
  void RequiredSpeedChange(TObject* Sender);
  // Recomputes required-speed row 0, 1 or 2.
  void ShowRequiredSpeed(int row);

  // The RPM chart window over the page area, K taken as the page takes it.
  // Modal, or left open while a report capture is held, for the report to
  // draw, free and clear (owned by the window, it is freed with it at the
  // latest; a second opening frees the first).
  void ShowSpeedWindow();

 private:
  // Tests reach this state through their one peer.
  friend class TfrmInterfaceTestPeer;

  // The governor values from K and the page's poles and gear boxes.
  void ReadControls();
  // The shared step of the pole and ratio handlers: the governor values,
  // the speed labels, the maxima of nbRPM1-3 and the rows.
  void UpdateMaximum(TGovernorNumberFormat format);
  // The maximum of nbRPM1-3 := the maximum rotor speed.
  void LimitRequiredSpeeds();

  TGovernorHost& FHost;
  int32_t FGovernorBase = 0;  // K
  int32_t FGovernorPoles = 0;
  float FGovernorRatio = 0;
  int32_t FGovernorMaxRpm = 0;  // main rotor speed at full throttle
  // The RPM chart window left open for the report.
  TfrmSpeed* FSpeedForm = nullptr;
};
