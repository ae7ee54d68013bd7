// The write and default buttons: the page's values to the device, and the
// device's factory settings back into the page.

#include <cstring>
#include <string>

#include "app/WindowHold.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "link/HardwareClass.h"
#include "platform/rtl/FlagHold.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::UpdateWriteButtons() {
  const bool demo = Demo1 && Demo1->GetChecked();
  const bool usable =
      IsLinkLampOn() && FConnectSwitch && !demo && FSettingsRead && FPageDef.tab > 0;
  if (btnUpdate) btnUpdate->SetEnabled(usable && !FPageOutdated);
  if (btnDefault) btnDefault->SetEnabled(usable);
}

void TfrmInterface::btnUpdateClick(TObject* Sender) {
  (void)Sender;
  if ((Demo1 && Demo1->GetChecked()) || FBusy || !FLink.Connected) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy(FBusy);
    const bool written = WriteSettings().empty();
    ShowMessageText(LangText(written ? "setting_succ" : "setting_fail",
                             written ? "setting_succ" : "setting_fail"),
                    1);
  }
  UpdateWriteButtons();
}

void TfrmInterface::btnDefaultClick(TObject* Sender) {
  (void)Sender;
  if ((Demo1 && Demo1->GetChecked()) || FBusy || !FLink.Connected) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy(FBusy);
    std::string result = FLink.RestoreDefaults();
    if (result.empty()) {
      // Cleared as the connection's read clears it: a read the device ends
      // early leaves the bytes it did not send at zero, not at the values the
      // page held before the reset.
      std::memset(Params(), 0, kParamsSize);
      ShowSettingsProgress(ClassifyHardware(FModel, FHardware).LargeCarHardware ? 736 : 240);
      result = ReadSettings();
      if (result.empty())
        ShowParameters();
      else
        SetParameterControlsEnabled(false);
      FreeProgressForm();
    }
    const bool restored = result.empty();
    ShowMessageText(LangText(restored ? "default_succ" : "default_fail",
                             restored ? "default_succ" : "default_fail"),
                    1);
  }
  UpdateWriteButtons();
}
