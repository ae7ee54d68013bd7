// The window's side of adapter discovery: the adapter list and its picker,
// opening the picked adapter, the link's display state, and the reactions to
// device arrival and removal. The HID work is the device link's.

#include <memory>
#include <vector>

#include "app/frmHid.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "link/LinkDebug.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/hid/HidApi.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "scene/zr_ani.h"

using namespace hid;

void TfrmInterface::ReleaseAdapter() { FLink.ReleaseAdapter(); }

void TfrmInterface::ForgetAdapter() {
  ReleaseAdapter();
  FinishDefinitionWorker();
  FLink.ForgetPickedPath();
  // No scan without an adapter.
  if (TzrButton* scan = FDataLink->btnScan) scan->SetEnabled(false);
  // Clears the identity and the connection flags as well.
  ResetLinkUi();
  ShowAdapterState();
}

void TfrmInterface::ResetLinkUi() {
  // The worker reads the identity: let it end before the identity goes.
  FinishDefinitionWorker();
  // A transfer the reset cuts short shows no more progress, and the device
  // picker that may follow opens over no window left standing empty.
  if (FPendingFirmware == 0) FProgressForm.reset();
  SetLinkTimerEnabled(false);
  if (eMessage) eMessage->Lines()->Clear();
  // A demo model's page stays as it is while demo mode lasts: the model key holds
  // its section name and its controls are the user's; the link starts once
  // demo mode ends.
  const bool demo = DemoShown();
  if (demo)
    FLink.ForgetDeviceButModelKey();
  else
    FLink.ForgetIdentity();
  FPolling = false;
  // A busy span ends; an operation still running keeps the link busy until
  // its own mark ends (it ends soon: the adapter or the connection is gone).
  EndLinkBusy();
  for (TzrColorKeyAnimation* animation : {ColorKeyAnimation1, ColorKeyAnimation2})
    if (animation) animation->Stop();
  FLink.Drop();
  if (Circle2) Circle2->GetFill()->SetColor(kLampOff);
  if (btnUpgrade) btnUpgrade->SetEnabled(false);
  UpdateWriteButtons();
  if (!demo) SetParameterControlsEnabled(false);
  if (Version1)
    for (int i = 0; i < Version1->Count(); ++i) Version1->Items(i)->SetEnabled(true);
}

void TfrmInterface::ShowStartPage(bool hideScanButton) {
  ListBoxItemClick(ListBoxItem1);
  LoadModelDefinition("");
  BuildParameterPages();
  if (FDataLink->Scanning()) {
    // The channel scan cannot go on without the adapter.
    btnScanClick(this);
    if (hideScanButton && FDataLink->btnScan) FDataLink->btnScan->SetVisible(false);
  }
  FLink.LeaveChannelMarkers();
  if (InChannelMode()) FDataLink->UncheckChannelBoxes();
}

void TfrmInterface::ClearAdapterList() {
  DevListBox->Clear();
  FLink.ForgetAdapters();
}

void TfrmInterface::HidConnect() {
  // The lines of an earlier listing go with it.
  ClearAdapterList();
  FLink.ListAdapters(
      [this](const TDeviceLink::TAdapterSlot& slot) { DevListBox->AddItem(slot.Line); });
  int slot = 0;
  if (DevListBox->Count() > 1) {
    delete FHidForm;
    FHidForm = new TfrmHid(this, DevListBox);
    slot = FHidForm->ShowModal() - 1;
    // Closing the picker without a choice uses no adapter.
    if (slot < 0 || slot >= DevListBox->Count()) ClearAdapterList();
  }
  if (FLink.AdapterListed()) {
    FLink.PickAdapter(slot);
    SetLinkTimerEnabled(true);
    return;
  }
  ForgetAdapter();
  ShowStartPage(false);
  EnableWindow();
}

bool TfrmInterface::HidCtlEnumerate() {
  if (!FLink.AdapterOpen()) {
    HidConnect();
    return true;
  }
  if (!FLink.AnswersProbes()) {
    ReleaseAdapter();
    HidConnect();
  }
  return true;
}

void TfrmInterface::HidCtlDeviceArrival() {
  LinkDebugText("HID device arrival");
  FLink.KeepAdapterRecords();
  ResetLinkUi();
  ClearAdapterList();
  HidCtlEnumerate();
  OpenSelectedDevice();
  FLink.UseModeMarkers();
}

void TfrmInterface::HidCtlDeviceRemove() {
  LinkDebugText("HID device removal");
  if (!FLink.KeepsAdapterRecords()) return;
  ClearAdapterList();
  HidCtlEnumerate();
  // The removed device may have been another one: an adapter still listed is
  // opened again, so that the link goes on with it.
  if (!FLink.AdapterOpen() && FLink.AdapterListed()) OpenSelectedDevice();
  ShowAdapterState();
}

void TfrmInterface::BeginLinkBusy() {
  if (!FLinkBusySpan) FLinkBusySpan.emplace(FLinkBusy);
}

void TfrmInterface::EndLinkBusy() { FLinkBusySpan.reset(); }

bool TfrmInterface::LinkOperationRunning() const {
  return LinkBusy() || FPolling || FUpgrading || FLoadingSettings;
}

// Only the open adapter's own removal may end a running operation. Any other
// change (a mouse plugged or pulled) waits until the operation is over: the
// arrival's handling resets the link and the removal's lists the adapters
// again, and either would cut a transfer short. A removal without a path
// cannot be told apart from the adapter's and is handled at once. Background
// work that is no link operation (a record load) is not the adapter's to end:
// every change waits for it, so that none turns the page or the window under it.
void TfrmInterface::HidDeviceChanged(TDeviceChange change, const std::string& path) {
  // A node's rights set anew: an adapter found but not opened is tried again
  // as at its arrival; nothing else heeds it.
  if (change == TDeviceChange::Change) {
    if (!AdapterUnopened()) return;
    change = TDeviceChange::Arrival;
  }
  // The open adapter's removal is the link's loss however it arrives: here
  // before any read fails, or after one did.
  if (change == TDeviceChange::Removal) FLink.RemovalNoticed(path);
  const bool adapterLeft = change == TDeviceChange::Removal && FLink.RemovalIsTheAdapters(path);
  const bool waits = LinkOperationRunning() ? !adapterLeft : WindowHeld();
  if (waits) {
    if (change == TDeviceChange::Arrival)
      FHeldArrival = true;
    else
      FHeldRemoval = true;
    if (DeviceChangeTimer) DeviceChangeTimer->SetEnabled(true);
    return;
  }
  if (change == TDeviceChange::Arrival)
    HidCtlDeviceArrival();
  else
    HidCtlDeviceRemove();
}

// Runs a held change once no operation runs. An arrival lists and opens the
// adapters afresh, which covers a removal held with it.
void TfrmInterface::DeviceChangeTimerTimer(TObject*) {
  if (LinkOperationRunning() || WindowHeld()) return;
  if (DeviceChangeTimer) DeviceChangeTimer->SetEnabled(false);
  const bool arrival = FHeldArrival, removal = FHeldRemoval;
  FHeldArrival = FHeldRemoval = false;
  if (arrival)
    HidCtlDeviceArrival();
  else if (removal)
    HidCtlDeviceRemove();
}

void TfrmInterface::OpenSelectedDevice() {
  if (FPendingFirmware == 0) FProgressForm.reset();
  FLink.Close();
  if (!FLink.HasAdapterRecords()) return;
  ResetLinkUi();
  FLink.OpenPicked();
  // The scan button, hidden when an adapter was lost, serves this one.
  if (TzrButton* scan = FDataLink->btnScan) {
    scan->SetVisible(true);
    scan->SetEnabled(FLink.AdapterOpen());
  }
  FReadAttempts = 0;
  SetLinkTimerEnabled(true);
  ShowAdapterState();
  // The status bar holds only the start of what to do: the message area,
  // emptied for this attempt, takes it whole, and where no area shows (the
  // About page) a box does, once for the node until it opens.
  if (!AdapterRefused()) {
    FRefusalTold.clear();
    return;
  }
  const std::string node = FLink.DevicePath();
  const bool told = node == FRefusalTold;
  FRefusalTold = node;
  ShowTitledText(AdapterRefusedText(),
                 told || MessageAreaShown() ? TMessageKind::Area : TMessageKind::AreaAndBox,
                 "ErrorTitle");
}

// An adapter listed but not opened: it is tried again as at its arrival once
// udev has changed its node (the rule that grants it installed and applied)
// and at the person's next pick of a device mode, as its rights may have been
// set meanwhile.
bool TfrmInterface::AdapterUnopened() const { return !FLink.AdapterOpen() && FLink.DevicePath(); }

void TfrmInterface::ShowAdapterState() {
  if (!StatusBar1 || StatusBar1->GetPanels()->Count() == 0) return;
  std::string text;
  const char* node = FLink.DevicePath();
  if (!FLink.AdapterOpen() && !node) text = LangText("NoAdapter");
  if (!FLink.AdapterOpen() && node) text = LangText("AdapterNotOpened") + " " + node;
  if (AdapterRefused()) text = AdapterRefusedText();
  StatusBar1->GetPanels()->Panel(0)->SetText(text);
}

// A node this user may not open.
bool TfrmInterface::AdapterRefused() const {
  return !FLink.AdapterOpen() && NodeRefusesUser(FLink.DevicePath());
}

// The node refused, the rule that grants it and what to run.
std::string TfrmInterface::AdapterRefusedText() const {
  return ReplaceAllText(ReplaceAllText(LangText("AdapterNodeRefused"), "%1", FLink.DevicePath()),
                        "%2", ExtractProgramFolder() + "udev/70-esctool-adapters.rules");
}
