// The product modes of the device menu: which kind of device the window
// serves. Every mode switch runs one outline; the controller, analyzer and
// card modes and the data-link modes differ only where the outline says.

#include <algorithm>
#include <array>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"

void TfrmInterface::ESCSpeedController1Click(TObject*) {
  SwitchProductMode(ESCSpeedController1, TDeviceLink::TDeviceKind::Controller);
}

void TfrmInterface::MotorChecker1Click(TObject*) {
  SwitchProductMode(MotorChecker1, TDeviceLink::TDeviceKind::Analyzer);
}

void TfrmInterface::LCDProgramCard1Click(TObject*) {
  SwitchProductMode(LCDProgramCard1, TDeviceLink::TDeviceKind::ProgramCard);
}

std::array<TMenuItem*, 8> TfrmInterface::ModeItems() const {
  return {ESCSpeedController1, MotorChecker1, LCDProgramCard1, DATALINK1,
          DATALINK2,           DATALINK3,     DATALINK4,       DATALINK5};
}

TMenuItem* TfrmInterface::ModeItem() const {
  using TKind = TDeviceLink::TDeviceKind;
  switch (FLink.Mode()) {
    case TKind::Analyzer:
      return MotorChecker1;
    case TKind::ProgramCard:
      return LCDProgramCard1;
    case TKind::DataLink:
      // The item the one table of the data-link items (DataLinkModeOf) gives
      // the box's mode; the box's own item while no mode is set.
      if (FLink.DataLinkMode() == TDataLinkMode::None) return DATALINK1;
      for (TMenuItem* item : ModeItems())
        if (item && DataLinkModeOf(item) == FLink.DataLinkMode()) return item;
      return DATALINK1;
    case TKind::Controller:
      break;
  }
  return ESCSpeedController1;
}

void TfrmInterface::ShowProductMode() {
  if (TMenuItem* item = ModeItem()) item->SetChecked(true);
}

bool TfrmInterface::SwitchProductMode(TMenuItem* item, TDeviceLink::TDeviceKind kind) {
  const bool dataLink = kind == TDeviceLink::TDeviceKind::DataLink;
  if (FDataLink->Scanning()) btnScanClick(this);
  // Another operation owns the link (a settings read or write, a connection
  // start): the switch waits until it has ended, and the link serves the
  // mode in force meanwhile, which the marks go on showing.
  if (HoldWhileBusy(item)) return false;
  const TDataLinkMode dataLinkMode = DataLinkModeOf(item);
  const bool sameMode =
      FLink.ModePicked() && FLink.Mode() == kind && FLink.DataLinkMode() == dataLinkMode;
  FLink.SelectMode(kind, dataLinkMode);
  ShowProductMode();
  // An adapter found but not opened is tried again at the person's pick.
  if (AdapterUnopened()) HidCtlDeviceArrival();
  // Any mode pick ends demo mode: the page of the mode without a device
  // comes back and the link runs again.
  const bool leftDemo = LeaveDemoMode();
  // Choosing the active device mode again changes nothing more; a data-link
  // mode always starts over (its channel state is the mode's own).
  if (!dataLink && !leftDemo && sameMode) return true;
  // A definition worker still reads the identity and fills the page
  // definition that this switch clears and reloads: let it end first.
  FinishDefinitionWorker();
  // The tuning mode leaves the link timer as it was: its connection start
  // ends with the timer off, and the tuning pages talk to the channel alone.
  if (dataLinkMode != TDataLinkMode::Tuning && !LinkTimerEnabled()) SetLinkTimerEnabled(true);
  if (Label1) Label1->SetText(UTF8ToUTF16(ModeItem()->GetCaption()));
  ApplyWriteCaption();
  // The first page, with its own entry selected in every mode.
  ListBoxItemClick(ListBoxItem1);
  FLink.UseMarkersOf(kind);
  if (GroupBox2) GroupBox2->SetVisible(!dataLink);
  // The connection ends; the next link tick handshakes in the new mode, and
  // the lamp is dark until that handshake is answered.
  FLink.Reconnect();
  FPolling = false;
  FLink.Drop();
  UpdateWriteButtons();
  FLink.ForgetIdentity();
  LoadModelDefinition("");
  BuildParameterPages();
  if (btnConnect) btnConnect->SetVisible(!dataLink);
  for (TMenuItem* menu : {Export1, Import1, Print1})
    if (menu) menu->SetEnabled(!dataLink);
  return true;
}

bool TfrmInterface::LeaveDemoMode() {
  if (!DemoShown()) return false;
  SetDemoItem(nullptr);
  FModels->ShowDemoIdentity(false);
  // The device buttons a demo turned off; the channel upgrade comes back
  // with the next scan that finds a channel, the analyzer's start with a
  // connected analyzer (UpdateWriteButtons).
  for (TzrButton* button : {FDataLink->btnScan, FChannelTuning->btnRead})
    if (button) button->SetEnabled(true);
  return true;
}

void TfrmInterface::SetDemoItem(TMenuItem* item) {
  FDemoItem = item;
  if (Demo1) Demo1->SetChecked(item != nullptr);
  if (Version1)
    for (int i = 2; i < Version1->Count(); ++i)
      Version1->Items(i)->SetChecked(Version1->Items(i) == item);
}

bool TfrmInterface::HoldWhileBusy(TObject* Sender) {
  if (!LinkBusy()) return false;
  if (auto* item = dynamic_cast<TMenuItem*>(Sender))
    if (std::find(FHeldClicks.begin(), FHeldClicks.end(), item) == FHeldClicks.end())
      FHeldClicks.push_back(item);
  if (HeldClickTimer) HeldClickTimer->SetEnabled(true);
  return true;
}

void TfrmInterface::HeldClickTimerTimer(TObject*) {
  if (LinkBusy()) return;
  if (HeldClickTimer) HeldClickTimer->SetEnabled(false);
  const std::vector<TMenuItem*> held = std::move(FHeldClicks);
  FHeldClicks.clear();
  for (TMenuItem* item : held)
    if (item->OnClick) item->OnClick(item);
}
