#pragma once
// The data link box's channel page: the scan button that starts and stops
// the channel scan (the link timer polls the channel status meanwhile, and
// stopping selects the first channel that has a device), the channel boxes
// cbChannel1 .. 8 that show the channels found and choose the ones to
// upgrade, the channel upgrade run over the checked channels, the boot wait
// that keeps the scan button off until a device has told its model, and the
// debug log. The page
// reaches the window only through TDataLinkHost and drives the device link
// through its public operations; the window's handlers (btnScanClick,
// btnUpgrade2Click, ttMyThreadTimer, the data-link mode picks) call it.

#include <string>

#include "link/DeviceLink.h"
#include "pages/MessageKind.h"

class TComponent;
class TzrButton;
class TzrCheckBox;
class TzrControl;
class TXwThreadTimer;

// What the data link's channel page needs of the window.
class TDataLinkHost {
 public:
  virtual ~TDataLinkHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force,
  // with the given default; whether the language in force is Chinese.
  virtual std::string LangText(const std::string& Base, const std::string& Default) const = 0;
  virtual bool IsChinese() const = 0;
  // Whether a demo model is shown: a demo has no channels.
  virtual bool DemoShown() const = 0;
  // The language and product menus and the channel group, locked while a
  // scan runs.
  virtual void EnableDeviceMenus(bool enabled) = 0;
  // The channel upgrade button: disabled, or enabled while the firmware
  // list has an entry to install.
  virtual void EnableChannelUpgrade(bool enabled) = 0;
  // The link held for the scan or a channel of the upgrade run.
  virtual void BeginLinkBusy() = 0;
  virtual void EndLinkBusy() = 0;
  // The window enabled unless background work holds it.
  virtual void EnableWindow() = 0;
  virtual void SetLinkTimerEnabled(bool enabled) = 0;
  // The next link tick starts the connection over, with the markers now in
  // force.
  virtual void ReconnectLink() = 0;
  // The firmware upgrade of the device behind the selected channel, named by
  // its caption: Done when it was upgraded, VerdictLost when the adapter went
  // before the device answered the last part (its outcome is not known).
  virtual protocol::TUpgradeResult UpgradeChannelFirmware(const std::string& channel) = 0;
  // Shown where kind says (pages/MessageKind.h).
  virtual void ShowMessageText(const std::string& text, TMessageKind kind) = 0;
  // The newest message the message area holds.
  virtual std::string NewestMessage() const = 0;
};

class TDataLinkScreen {
 public:
  TDataLinkScreen(TDataLinkHost& host, TDeviceLink& link);
  TDataLinkScreen(const TDataLinkScreen&) = delete;
  TDataLinkScreen& operator=(const TDataLinkScreen&) = delete;

  // The page's components of the main window's form; raises when one is
  // missing or of another class.
  void FindComponents(const TComponent& form);

  // Scan and Stop. It stands over the channel boxes' group but is not in it:
  // the scan disables the group, and Stop must stay usable meanwhile.
  TzrButton* btnScan = nullptr;
  TzrCheckBox* cbChannel[protocol::kChannels] = {};  // cbChannel1 .. cbChannel8
  TzrControl* gbChannel = nullptr;  // the channel boxes' group
  // cbChannel1 .. cbChannel8 by index 0 .. 7; null outside.
  TzrCheckBox* ChannelBox(int index) const;

  // Whether the channel scan runs.
  bool Scanning() const { return FLink.Scanning(); }
  // The scan button: starts the scan (not in a demo, nor without an open
  // adapter) or stops it, selecting the first channel that has a device.
  void ToggleScan();
  // One poll of the channel status while the scan runs: the boxes show the
  // channels that answered, the others are unchecked and disabled.
  void PollChannels();
  // Every channel box unchecked and disabled (a data-link mode's pick).
  void ClearChannelBoxes();
  // Every channel box unchecked (the adapter was lost).
  void UncheckChannelBoxes();

  // The channel upgrade button: each checked channel selected and its
  // device upgraded, then the link given back to the box and the summary
  // shown in the message area; when the adapter went during the run, the
  // window has left the channel page: the summary comes in a box as well,
  // after the lines of the channels the loss cut. In a demo nothing is sent
  // and every checked channel counts as failed.
  void UpgradeChannels();
  // What a run gave: the channels upgraded, those that failed, and those
  // whose outcome is not known (the adapter went before the device answered
  // the last part); whether the adapter went during the run.
  struct TChannelRun {
    int Succeeded = 0;
    int Failed = 0;
    int Unknown = 0;
    bool AdapterGone = false;
    std::string CutLine;  // what the channel the loss cut was told
  };
  // The run's steps: each checked channel selected and upgraded, and
  // counted. A channel that cannot be selected was not upgraded: it counts as
  // a failure, so that the summary never reads as a clean success when a
  // channel was left out. The run ends when the adapter has gone: no channel
  // after it is tried.
  TChannelRun UpgradeCheckedChannels();
  // The summary line of a channel upgrade.
  std::string UpgradeSummary(const TChannelRun& run) const;
  // "1 channel", "2 channels" in English; the bare number in Chinese.
  std::string ChannelCount(int count) const;

  // The thread timer (2500 ms) that waits for a booting device; nothing
  // enables it.
  TXwThreadTimer* ttMyThread = nullptr;
  // One tick of the boot wait: while the scan button is shown, it is usable
  // once the device has told its model (modelTold), and the wait ends then;
  // until then it is disabled.
  void BootWaitTick(bool modelTold);
  void EndBootWait() { FBootWait = false; }

  // Local time as "year-month-day hour:minute:second:millisecond".
  static std::string TimeString();
  // Appends "text---->date time" and CR LF to the debug log's file, when one
  // is named; failures are ignored.
  void WriteLog(const std::string& text) const;

 private:
  // Tests reach this state through their one peer.
  friend class TfrmInterfaceTestPeer;

  void StartScan();
  void StopScan();

  TDataLinkHost& FHost;
  TDeviceLink& FLink;
  bool FBootWait = false;
  std::string FLogFileName;  // the debug log's file
};
