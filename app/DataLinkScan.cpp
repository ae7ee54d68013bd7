// The channel scan of the data link: the scan button starts and stops it
// (the link timer polls the channel status meanwhile), and stopping it
// selects the first channel that has a device, so that the link timer
// connects to that device.

#include "app/DataLinkScreen.h"
#include "controls/XwThreadTimer.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_controls.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_form_components.h"

TDataLinkScreen::TDataLinkScreen(TDataLinkHost& host, TDeviceLink& link)
    : FHost(host), FLink(link) {}

void TDataLinkScreen::FindComponents(const TComponent& form) {
  FindSceneComponent(&form, "btnScan", btnScan);
  FindSceneComponent(&form, "gbChannel", gbChannel);
  FindSceneComponent(&form, "ttMyThread", ttMyThread);
  for (int k = 0; k < protocol::kChannels; ++k)
    FindSceneComponent(&form, "cbChannel" + std::to_string(k + 1), cbChannel[k]);
}

TzrCheckBox* TDataLinkScreen::ChannelBox(int index) const {
  return index >= 0 && index < protocol::kChannels ? cbChannel[index] : nullptr;
}

void TDataLinkScreen::ToggleScan() {
  if (Scanning()) {
    StopScan();
    return;
  }
  // A demo has no channels to scan; a scan polls the box through the open
  // adapter, so none starts without one.
  if (FHost.DemoShown() || !FLink.AdapterOpen()) return;
  StartScan();
}

void TDataLinkScreen::StartScan() {
  FLink.StartScan();
  const bool chinese = FHost.IsChinese();
  FHost.EnableChannelUpgrade(false);
  FHost.EnableDeviceMenus(false);
  if (btnScan) btnScan->SetText(UTF8ToUTF16(FHost.LangText("StopScan", chinese ? "停止" : "Stop")));
  FHost.BeginLinkBusy();
  FHost.EnableWindow();
}

void TDataLinkScreen::StopScan() {
  FLink.EndScan();
  const bool chinese = FHost.IsChinese();
  FHost.SetLinkTimerEnabled(false);
  FHost.EnableDeviceMenus(true);
  if (btnScan)
    btnScan->SetText(UTF8ToUTF16(FHost.LangText("StartScan", chinese ? "扫描" : "Scan")));
  FHost.EndLinkBusy();
  if (const int first = FLink.FirstChannelPresent(); first > 0) {
    FHost.EnableChannelUpgrade(true);
    // Without an adapter the link timer stays off until one comes.
    if (FLink.EnterChannel(first) == TDeviceLink::TChannelSelect::NoAdapter) return;
  }
  FHost.SetLinkTimerEnabled(true);
  FHost.ReconnectLink();
}

void TDataLinkScreen::PollChannels() {
  if (!FLink.PollChannels()) return;
  for (int k = 0; k < protocol::kChannels; ++k)
    if (TzrCheckBox* box = ChannelBox(k)) {
      box->SetIsChecked(FLink.ChannelPresent(k));
      box->SetEnabled(FLink.ChannelPresent(k));
    }
}

void TDataLinkScreen::ClearChannelBoxes() {
  for (TzrCheckBox* box : cbChannel)
    if (box) {
      box->SetIsChecked(false);
      box->SetEnabled(false);
    }
}

void TDataLinkScreen::UncheckChannelBoxes() {
  for (TzrCheckBox* box : cbChannel)
    if (box) box->SetIsChecked(false);
}
