// The five data-link modes of the device menu: switching to a mode, and the
// menus and channel boxes that a scan locks and a mode change clears.

#include <utility>

#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::DATALINK1Click(TObject*) { SwitchDataLinkMode(DATALINK1); }

void TfrmInterface::DATALINK2Click(TObject*) {
  // The boxes are cleared only when the switch returns true; otherwise they keep the marks of the
  // last scan.
  if (SwitchDataLinkMode(DATALINK2)) UpdateChannelBoxes();
}

void TfrmInterface::DATALINK3Click(TObject*) {
  if (SwitchDataLinkMode(DATALINK3)) UpdateChannelBoxes();
}

void TfrmInterface::DATALINK4Click(TObject*) {
  if (SwitchDataLinkMode(DATALINK4)) UpdateChannelBoxes();
}

void TfrmInterface::DATALINK5Click(TObject*) {
  // Tuning is entered only after a switch that returned true, and the channel boxes are left as
  // they are.
  if (!SwitchDataLinkMode(DATALINK5)) return;
  FChannelTuning->Enter();
}

TDeviceLink::TDataLinkMode TfrmInterface::DataLinkModeOf(const TMenuItem* item) const {
  using TMode = TDataLinkMode;
  const std::pair<const TMenuItem*, TMode> items[] = {{DATALINK1, TMode::Box},
                                                      {DATALINK2, TMode::Uart},
                                                      {DATALINK3, TMode::Can},
                                                      {DATALINK4, TMode::CanToController},
                                                      {DATALINK5, TMode::Tuning}};
  // The null test comes first because a menu field that is itself null would equal a null item and
  // wrongly give its mode. An item outside the table falls through to None.
  for (const auto& [menu, mode] : items)
    if (item && item == menu) return mode;
  return TMode::None;
}

bool TfrmInterface::SwitchDataLinkMode(TMenuItem* item) {
  return SwitchProductMode(item, TDeviceLink::TDeviceKind::DataLink);
}

void TfrmInterface::EnableDeviceMenus(bool enabled) {
  // StartScan passes false and StopScan true, so none of these menus can be picked while a scan
  // runs. A null menu is skipped.
  for (TMenuItem* menu : {English1, Chinese1, ESCSpeedController1, MotorChecker1, LCDProgramCard1,
                          DATALINK1, DATALINK2, DATALINK3, DATALINK4, DATALINK5})
    if (menu) menu->SetEnabled(enabled);
  // FDataLink itself is not tested, so it must exist before the first call.
  if (FDataLink->gbChannel) FDataLink->gbChannel->SetEnabled(enabled);
}
