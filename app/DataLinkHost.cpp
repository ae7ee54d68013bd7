// The window's side of the data link's channel page: the handlers the form
// binds to its buttons, and what the page asks of the window.

#include "app/DataLinkScreen.h"
#include "app/WindowHold.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "link/HardwareClass.h"

void TfrmInterface::btnScanClick(TObject*) { FDataLink->ToggleScan(); }

void TfrmInterface::UpdateChannelBoxes() { FDataLink->ClearChannelBoxes(); }

void TfrmInterface::btnUpgrade2Click(TObject*) {
  const TWindowHold window(*this);
  FDataLink->UpgradeChannels();
}

void TfrmInterface::ttMyThreadTimer(TObject*) { FDataLink->BootWaitTick(DeviceClass().ModelTold); }

std::string TfrmInterface::GetTimeString() const { return TDataLinkScreen::TimeString(); }

void TfrmInterface::WriteLog(const std::string& text) const { FDataLink->WriteLog(text); }

void TfrmInterface::EnableChannelUpgrade(bool enabled) {
  if (btnUpgrade2) btnUpgrade2->SetEnabled(enabled && scbFirmware && scbFirmware->Count() > 0);
}

void TfrmInterface::ReconnectLink() { FLink.Reconnect(); }
