// The channel scan of the data link: the scan button starts and stops it
// (the link timer polls the channel status meanwhile), and stopping it
// selects the first channel that has a device, so that the link timer
// connects to that device.

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"

namespace {

constexpr uint32_t kSelectSettle = 150;

}  // namespace

TfrmInterface::TChannelSelect TfrmInterface::SelectDataLinkChannel(int channel) {
  return FLink.SelectChannel(channel);
}

void TfrmInterface::btnScanClick(TObject*) {
  // A demo has no channels to scan.
  if (!FScanMode && Demo1 && Demo1->GetChecked()) return;
  const bool chinese = Chinese1 && Chinese1->GetChecked();
  // A scan polls the box through the open adapter: none starts without one.
  if (!FScanMode && !FLink.AdapterOpen()) return;
  FScanMode = !FScanMode;
  if (FScanMode) {
    if (btnUpgrade2) btnUpgrade2->SetEnabled(false);
    EnableDeviceMenus(false);
    if (btnScan) btnScan->SetText(UTF8ToUTF16(LangText("StopScan", chinese ? "停止" : "Stop")));
    HoldLink();
    EnableWindow();
    FLink.UseScanMarkers();
    return;
  }
  SetLinkTimerEnabled(false);
  EnableDeviceMenus(true);
  if (btnScan) btnScan->SetText(UTF8ToUTF16(LangText("StartScan", chinese ? "扫描" : "Scan")));
  ReleaseLink();
  int first = 0;
  for (int k = 0; k < 8 && first == 0; ++k)
    if (FLink.ChannelPresent(k)) first = k + 1;
  if (first > 0) {
    if (btnUpgrade2) btnUpgrade2->SetEnabled(scbFirmware && scbFirmware->Count() > 0);
    const TChannelSelect selection = SelectDataLinkChannel(first);
    if (selection == TChannelSelect::NoAdapter) return;
    if (selection == TChannelSelect::Selected) {
      WaitMs(kSelectSettle);
      FLink.UseChannelMarkers();
      FLink.ShakeHandsOnce();
    } else {
      // The channel would not be selected: the link goes back to the box.
      FLink.UseMarkersOf(TDeviceLink::TDeviceKind::DataLink);
    }
  }
  SetLinkTimerEnabled(true);
  FReconnect = true;
}
