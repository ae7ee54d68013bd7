// The link timer's cycle on the window's side: the channel boxes while
// scanning, the handshake's outcome (the device link shakes hands), and the
// connection start with the identity read, the definition worker and the
// settings read.

#include <cstring>

#include "app/MyThread.h"
#include "app/WindowHold.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "files/UpdateView.h"
#include "link/HardwareClass.h"
#include "link/Protocol.h"
#include "platform/rtl/Clock.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"

// An exception that escapes a cycle must not stop the link: it is reported in
// the message area, the cycle's flags are released and the timer keeps running.
void TfrmInterface::Timer1Timer(TObject*) {
  try {
    if (FDataLink->Scanning()) {
      FDataLink->PollChannels();
      return;
    }
    if (DemoShown() || !FLink.AdapterListed()) return;
    // A connection starts once background work (a record load) has ended.
    if (LinkBusy() || FPolling || FUpgrading || WindowHeld()) return;
    PollLink();
  } catch (const std::exception& e) {
    EnableWindow();
    if (FLink.AdapterListed()) SetLinkTimerEnabled(true);
    // The program's own exceptions say what went wrong with the device; any
    // other (no memory) is told in the language in force.
    ShowMessageText(
        dynamic_cast<const Exception*>(&e) ? e.what() : ActionFailureText(e, "not_done_link"),
        TMessageKind::Area);
  }
}

void TfrmInterface::PollLink() {
  const TFlagHold polling(FPolling);
  bool finished = false;
  if (Circle2) Circle2->GetFill()->SetColor(kLampOff);
  // A connection that stood before the handshake and not after it was
  // started anew at a wish for it (TDeviceLink::Reconnect).
  const bool stood = FLink.Connected();
  const TDeviceLink::THandshake outcome = FLink.Handshake();
  if (outcome == TDeviceLink::THandshake::Lost) HidCtlDeviceArrival();
  const bool handshake = outcome == TDeviceLink::THandshake::Answered;
  if (handshake && !FLink.Connected()) {
    const TFlagHold busy = MarkLinkBusy();
    finished = RunConnectionStart(stood);
  }
  if (!finished && !FLink.Connected()) ShowDisconnected();
  // The connection start has let go of the link, whichever way it ended.
  FAnalyzer->ShowStartEnabled();
}

bool TfrmInterface::RunConnectionStart(bool restart) {
  // A start anew of the connection that stood goes on with what the user
  // was told of its page.
  if (!restart) FOutdatedTold.clear();
  const TWindowHold window(*this);
  SetLinkTimerEnabled(false);
  FLink.AnnounceDataLinkMode();
  if (ReadDeviceInfo(true) != TDeviceLink::TIdentityRead::Accepted) {
    SetLinkTimerEnabled(true);
    return false;
  }
  SetLinkTimerEnabled(true);
  SetParameterControlsEnabled(false);
  StartDefinitionWorker();
  SelectModelDatabase();
  LoadFirmwareList();
  FLink.Connect();
  try {
    return RunConnectedStart();
  } catch (...) {
    // A page that was not built, or not filled with the device's values,
    // must not be written over the device: the connection goes, with the
    // write button, and the next tick starts it again.
    FLink.Disconnect();
    FSettingsRead = false;
    ShowDisconnected();
    throw;
  }
}

bool TfrmInterface::RunConnectedStart() {
  if (Version1)
    for (int i = 0; i < Version1->Count(); ++i) Version1->Items(i)->SetEnabled(false);
  FLink.SetLinkUp(true);
  std::memset(SettingsBuffer(), 0, kSettingsBufferSize);
  // Whichever way the start ends, an exception included.
  const TFlagHold loading(FLoadingSettings);
  const THardwareClass device = DeviceClass();
  if (!device.ReadsSettings(InMode(TDeviceLink::TDeviceKind::Controller))) {
    WaitForDefinitions();
    BuildParameterPages();
  } else if (++FReadAttempts >= 3) {
    if (FReadAttempts == 3) {
      ShowFailureText(LangText("parameter_error", "Error to Read Parameter."), TMessageKind::Box);
      WaitForDefinitions();
      BuildParameterPages();
    }
  } else {
    if (ReadSettingsWithProgress() != protocol::TResult::Done) {
      FLink.Disconnect();
      FSettingsRead = false;
      SetParameterControlsEnabled(false);
      FLink.SetLinkUp(true);
      UpdateWriteButtons();
      return false;
    }
    FReadAttempts = 0;
    FSettingsRead = true;
    FPageUnread = false;
    LoadFirmwareList();
    WaitForDefinitions();
    BuildParameterPages();
    FLink.SetLinkUp(true);
  }
  if (InDataLinkMode(TDataLinkMode::Tuning)) SetLinkTimerEnabled(false);
  return true;
}

void TfrmInterface::ShowDisconnected() {
  FLink.SetLinkUp(false);
  FStatusKey.clear();
  // The message areas keep what they were told: every tick without a device
  // shows this display, and would take a message away before it was read.
  for (TzrControl* control : std::initializer_list<TzrControl*>{
           eController, eHardware, eFirmware, cbFirmware, btnUpgrade, tbController, tbHardware,
           tbFirmware, scbFirmware, btnUpgrade2})
    if (control) control->SetEnabled(false);
  UpdateWriteButtons();
  if (ListBox1 && ListBox1->GetItemIndex() > 0) {
    ListBox1->SetItemIndex(0);
    ListBoxItemClick(ListBoxItem1);
  }
  SetParameterControlsEnabled(false);
  // A database update waits for the device to be off the link.
  TUpdateView* dialog = FUpdates->UpdateForm();
  if (dialog && dialog->Showing()) dialog->EnableInstall();
}

// One worker per connection start. A previous worker is asked to stop and
// joined first, so that two workers never fill the page definition at once.
void TfrmInterface::StartDefinitionWorker() {
  if (FThread) {
    FThread->Terminate();
    FThread->WaitFor();
    delete FThread;
    FThread = nullptr;
  }
  FDefinitionsLoaded.store(false);
  FThread = new MyThread(false, this);
}

void TfrmInterface::FinishDefinitionWorker() {
  if (FThread && !FThread->Finished()) FThread->WaitFor();
}

void TfrmInterface::WaitForDefinitions() {
  while (!FDefinitionsLoaded.load()) ProcessMessages();
}
