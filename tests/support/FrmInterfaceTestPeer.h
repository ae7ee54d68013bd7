#pragma once
// The one way tests reach the main window's private state: each accessor
// returns a reference to the member of the same name (without its "F").

#include "app/frmInterface.h"
#include "platform/vcl/Menus.h"
#include "tests/support/DeviceLinkTestPeer.h"

class TfrmInterfaceTestPeer {
 public:
  static auto& SpeedForm(TfrmInterface& form) { return form.FGovernor->FSpeedForm; }
  static auto& GraphForm(TfrmInterface& form) { return form.FCurveEditors.FGraphForm; }
  static auto& Graph2Form(TfrmInterface& form) { return form.FCurveEditors.FGraph2Form; }
  static auto& ReportCapture(TfrmInterface& form) { return form.FCurveEditors.FCapture; }
  static auto& Device(TfrmInterface& form) { return TDeviceLinkTestPeer::Device(form.FLink); }
  static auto& DeviceRecords(TfrmInterface& form) {
    return TDeviceLinkTestPeer::DeviceRecords(form.FLink);
  }
  static auto& DevicePath(TfrmInterface& form) {
    return TDeviceLinkTestPeer::DevicePath(form.FLink);
  }
  static auto& Product(TfrmInterface& form) { return TDeviceLinkTestPeer::Product(form.FLink); }
  static auto& ReadLength(TfrmInterface& form) {
    return TDeviceLinkTestPeer::ReadLength(form.FLink);
  }
  static auto& WriteLength(TfrmInterface& form) {
    return TDeviceLinkTestPeer::WriteLength(form.FLink);
  }
  static auto& Connected(TfrmInterface& form) { return TDeviceLinkTestPeer::Connected(form.FLink); }
  static auto& Polling(TfrmInterface& form) { return form.FPolling; }
  static auto& Busy(TfrmInterface& form) { return form.FBusy; }
  static auto& LoadingSettings(TfrmInterface& form) { return form.FLoadingSettings; }
  static auto& ReadAttempts(TfrmInterface& form) { return form.FReadAttempts; }
  static auto& SettingsRead(TfrmInterface& form) { return form.FSettingsRead; }
  static auto& Upgrading(TfrmInterface& form) { return form.FUpgrading; }
  static auto& Reconnect(TfrmInterface& form) { return TDeviceLinkTestPeer::Reconnect(form.FLink); }
  // The connection has started and nothing will start it again: no start
  // runs and no new one is wished. A mode pick that the program handles
  // during a tick's handshake (a data-link mode's handshake runs for seconds)
  // lets that handshake start the connection in the new mode, and the
  // reconnect the pick asked for starts it once more at the next tick, whose
  // page display selects an entry of its own: an entry clicked between the
  // two starts does not stay selected. The tuning mode's start leaves the
  // link timer off, and a wish for a new start then waits for the timer.
  static bool Settled(TfrmInterface& form) {
    return Connected(form) && !Busy(form) && !(Reconnect(form) && form.LinkTimerEnabled());
  }
  static auto& ConnectSwitch(TfrmInterface& form) {
    return TDeviceLinkTestPeer::SwitchedOn(form.FLink);
  }
  static auto& DisconnectSent(TfrmInterface& form) {
    return TDeviceLinkTestPeer::DisconnectSent(form.FLink);
  }
  static auto& DefinitionsLoaded(TfrmInterface& form) { return form.FDefinitionsLoaded; }
  static auto& Thread(TfrmInterface& form) { return form.FThread; }
  static auto& StatusKey(TfrmInterface& form) { return form.FStatusKey; }
  static auto& PendingFirmware(TfrmInterface& form) { return form.FPendingFirmware; }
  static auto& BootWait(TfrmInterface& form) { return form.FDataLink->FBootWait; }
  static auto& ProgressForm(TfrmInterface& form) { return form.FProgressForm; }
  static auto& FrameStart(TfrmInterface& form) {
    return TDeviceLinkTestPeer::FrameStart(form.FLink);
  }
  static auto& FrameEnd(TfrmInterface& form) { return TDeviceLinkTestPeer::FrameEnd(form.FLink); }
  static auto& ScanMode(TfrmInterface& form) { return TDeviceLinkTestPeer::Scanning(form.FLink); }
  static TDeviceLink& Link(TfrmInterface& form) { return form.FLink; }
  static auto& PageOutdated(TfrmInterface& form) { return form.FPages->FOutdated; }
  // The language in force, its marks following, as a language pick sets it;
  // and the language itself (unset before the first ApplyLanguage).
  static void SetChinese(TfrmInterface& form, bool chinese) { form.SetLanguage(chinese); }
  static auto& Language(TfrmInterface& form) { return form.FChinese; }
  // Demo mode on without a model's item (Demo1 stands for it) or off, the
  // marks following.
  static void SetDemo(TfrmInterface& form, bool on) {
    form.SetDemoItem(on ? form.Demo1 : nullptr);
  }
  // Has the link serve the mode of a device menu item, whose mark then shows
  // it, as a mode switch does before the rest of its work.
  static void MarkMode(TfrmInterface& form, TMenuItem* item) {
    using TKind = TDeviceLink::TDeviceKind;
    const auto dataLinkMode = form.DataLinkModeOf(item);
    const TKind kind = dataLinkMode != TDeviceLink::TDataLinkMode::None ? TKind::DataLink
                       : item == form.LCDProgramCard1 ? TKind::ProgramCard
                       : item == form.MotorChecker1   ? TKind::Analyzer
                                                      : TKind::Controller;
    form.FLink.SelectMode(kind, dataLinkMode);
    form.ShowProductMode();
  }
  static auto& ChannelPresent(TfrmInterface& form) {
    return TDeviceLinkTestPeer::ChannelPresent(form.FLink);
  }
  static auto& ChannelTuning(TfrmInterface& form) { return form.FChannelTuning->FKeptRegisters; }
  static auto& BlockBuffer(TfrmInterface& form) {
    return TDeviceLinkTestPeer::BlockBuffer(form.FLink);
  }
  static auto& NotifyRegistered(TfrmInterface& form) { return form.FNotifyRegistered; }
  static auto& HeldClicks(TfrmInterface& form) { return form.FHeldClicks; }
  static auto& InfoForm(TfrmInterface& form) { return form.FInfoForm; }
  static auto& GovernorBase(TfrmInterface& form) { return form.FGovernor->FGovernorBase; }
  static auto& GovernorPoles(TfrmInterface& form) { return form.FGovernor->FGovernorPoles; }
  static auto& GovernorRatio(TfrmInterface& form) { return form.FGovernor->FGovernorRatio; }
  static auto& GovernorMaxRpm(TfrmInterface& form) { return form.FGovernor->FGovernorMaxRpm; }
  static auto& LogFileName(TfrmInterface& form) { return form.FDataLink->FLogFileName; }
  static auto& Identity(TfrmInterface& form) { return TDeviceLinkTestPeer::Identity(form.FLink); }
  static auto& DeviceData(TfrmInterface& form) { return Identity(form).Data; }
  static auto& LocalDatabaseVersion(TfrmInterface& form) {
    return form.FUpdates->FLocalDatabaseVersion;
  }
  static auto& XmlNode(TfrmInterface& form) { return form.FUpdates->FXmlNode; }
  static auto& LocalSoftwareVersion(TfrmInterface& form) {
    return form.FUpdates->FLocalSoftwareVersion;
  }
  static auto& RemoteSoftwareVersion(TfrmInterface& form) {
    return form.FUpdates->FRemoteSoftwareVersion;
  }
  static auto& RemoteDatabaseVersion(TfrmInterface& form) {
    return form.FUpdates->FRemoteDatabaseVersion;
  }
  static auto& CheckUpdates(TfrmInterface& form) { return form.FUpdates->FCheckUpdates; }
  static auto& UpdateForm(TfrmInterface& form) { return form.FUpdates->FUpdateForm; }
};

using TPeer = TfrmInterfaceTestPeer;
