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
  FAnalyzer->ShowStartEnabled();
}

void TfrmInterface::btnUpdateClick(TObject* Sender) {
  (void)Sender;
  if (DemoShown() || LinkBusy() || !FLink.Connected()) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy = MarkLinkBusy();
    const protocol::TResult result = WriteSettings();
    const bool done = result == protocol::TResult::Done;
    // The adapter pulled out after the block went: the device may hold it or
    // not, and the next connection reads what it holds.
    const char* key = done ? "setting_succ" : "setting_fail";
    ShowTitledText(result == protocol::TResult::AdapterPulled ? LangText("setting_unsure")
                                                              : LangText(key, key),
                   TMessageKind::Box, done ? "InfoTitle" : "ErrorTitle");
  }
  UpdateWriteButtons();
}

// The device did not acknowledge command 10: nothing was restored, or, with
// the adapter pulled while its answer was awaited, perhaps it was.
std::string TfrmInterface::DefaultsOutcome(protocol::TResult result) const {
  if (result == protocol::TResult::AdapterPulled) return LangText("default_unsure");
  return LangText("default_fail", "default_fail");
}

// The device acknowledged command 10: it holds its factory settings whatever
// the read-back that follows gives, and a read-back that fails is told as
// that, never as a restore that failed. One the device ends early is named as
// every settings read names it, and the page is neither enabled nor written
// until the settings are read whole; one the adapter's removal cuts short is
// done by the next connection's read.
std::string TfrmInterface::RestoredOutcome(protocol::TResult readBack, bool adapterWent) const {
  if (readBack == protocol::TResult::Done) return LangText("default_succ", "default_succ");
  if (adapterWent) return LangText("default_restored_pulled");
  return LangText("default_restored_unread") + "\n" + LinkResultText(readBack);
}

void TfrmInterface::btnDefaultClick(TObject* Sender) {
  (void)Sender;
  if (DemoShown() || LinkBusy() || !FLink.Connected()) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy = MarkLinkBusy();
    PickPageMode();
    const protocol::TResult result = FLink.RestoreDefaults();
    if (result != protocol::TResult::Done) {
      ShowTitledText(DefaultsOutcome(result), TMessageKind::Box, "ErrorTitle");
    } else {
      // Cleared as the connection's read clears it: a read the device ends
      // early leaves the bytes it did not send at zero, not at the values the
      // page held before the reset.
      std::memset(SettingsBuffer(), 0, kSettingsBufferSize);
      const int losses = FLink.AdapterLosses();
      const protocol::TResult readBack = ReadSettingsWithProgress(
          DeviceClass().LargeCarHardware ? protocol::kLargeCarSettingsReadProgress
                                         : protocol::kSettingsReadProgress);
      const bool adapterWent = FLink.AdapterLosses() != losses;
      FPageUnread = readBack != protocol::TResult::Done;
      if (!FPageUnread) {
        ShowParameters();
      } else {
        SetParameterControlsEnabled(false);
      }
      ShowTitledText(RestoredOutcome(readBack, adapterWent), TMessageKind::Box,
                     !FPageUnread || adapterWent ? "InfoTitle" : "ErrorTitle");
    }
  }
  UpdateWriteButtons();
}
