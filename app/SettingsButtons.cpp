// The write and default buttons: the page's values to the device, and the
// device's factory settings back into the page.

#include <cstring>
#include <string>

#include "app/WindowHold.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "link/HardwareClass.h"
#include "link/Protocol.h"
#include "platform/rtl/FlagHold.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::UpdateWriteButtons() {
  const bool demo = DemoShown();
  const bool usable =
      FLink.LinkUp() && FLink.SwitchedOn() && !demo && FSettingsRead && FPageDef.tab > 0;
  if (btnUpdate) btnUpdate->SetEnabled(usable && !FPages->Outdated() && !FPageUnread);
  if (btnDefault) btnDefault->SetEnabled(usable);
}

void TfrmInterface::btnUpdateClick(TObject* Sender) {
  (void)Sender;
  if (DemoShown() || LinkBusy() || !FLink.Connected()) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy = MarkLinkBusy();
    const std::string result = WriteSettings();
    // The adapter pulled out after the block went: the device may hold it or
    // not, and the next connection reads what it holds.
    const char* key = result.empty() ? "setting_succ" : "setting_fail";
    ShowTitledText(result == TDeviceLink::kAdapterPulledResult ? LangText("setting_unsure")
                                                               : LangText(key, key),
                   TMessageKind::Box, result.empty() ? "InfoTitle" : "ErrorTitle");
  }
  UpdateWriteButtons();
}

// A read-back that ends early leaves a page that is not the device's: it is
// named as every settings read names it, and the page is neither enabled nor
// written until the settings are read whole.
std::string TfrmInterface::DefaultsOutcome(const std::string& result) const {
  if (result.empty()) return LangText("default_succ", "default_succ");
  if (result == TDeviceLink::kAdapterPulledResult) return LangText("default_unsure");
  const std::string failed = LangText("default_fail", "default_fail");
  if (result == TDeviceLink::kShortBlockResult) return failed + "\n" + SettingsReadFailure(result);
  return failed;
}

void TfrmInterface::btnDefaultClick(TObject* Sender) {
  (void)Sender;
  if (DemoShown() || LinkBusy() || !FLink.Connected()) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy = MarkLinkBusy();
    PickPageMode();
    std::string result = FLink.RestoreDefaults();
    if (result.empty()) {
      // Cleared as the connection's read clears it: a read the device ends
      // early leaves the bytes it did not send at zero, not at the values the
      // page held before the reset.
      std::memset(SettingsBuffer(), 0, kSettingsBufferSize);
      result = ReadSettingsWithProgress(DeviceClass().LargeCarHardware
                                            ? protocol::kLargeCarSettingsReadProgress
                                            : protocol::kSettingsReadProgress);
      FPageUnread = !result.empty();
      if (result.empty()) {
        ShowParameters();
      } else {
        SetParameterControlsEnabled(false);
      }
    }
    ShowTitledText(DefaultsOutcome(result), TMessageKind::Box,
                   result.empty() ? "InfoTitle" : "ErrorTitle");
  }
  UpdateWriteButtons();
}
