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

// The adapter pulled out after the block went leaves open whether the device
// holds it, and the next connection reads what it holds; any other failure is
// told with its reason in the link's words.
void TfrmInterface::btnUpdateClick(TObject* Sender) {
  (void)Sender;
  if (DemoShown() || LinkBusy() || !FLink.Connected()) return;
  const TWindowHold window(*this);
  {
    const TFlagHold busy = MarkLinkBusy();
    const protocol::TResult result = WriteSettings();
    std::string text;
    if (result == protocol::TResult::Done)
      text = LangText("setting_succ", "setting_succ");
    else if (result == protocol::TResult::VerdictLost)
      text = LangText("setting_verdict_lost");
    else
      text = LangText("setting_fail", "setting_fail") + "\n" + LinkResultText(result);
    ShowTitledText(text, TMessageKind::Box,
                   result == protocol::TResult::Done ? "InfoTitle" : "ErrorTitle");
  }
  UpdateWriteButtons();
}

// The device did not acknowledge kDefaultsCommand: nothing was restored, or,
// with the adapter pulled while its answer was awaited, perhaps it was.
std::string TfrmInterface::DefaultsOutcome(protocol::TResult result) const {
  if (result == protocol::TResult::VerdictLost) return LangText("default_verdict_lost");
  return LangText("default_fail", "default_fail") + "\n" + LinkResultText(result);
}

// The device acknowledged kDefaultsCommand: it holds its factory settings
// whatever the read-back that follows gives, and a read-back that fails is
// told as that, never as a restore that failed. One the device ends early is
// named as every settings read names it, and the page is neither enabled nor
// written until the settings are read whole; one the adapter's loss cuts
// short (a read that fails or the removal notice) is done by the next
// connection's read.
std::string TfrmInterface::RestoredOutcome(protocol::TResult readBack) const {
  if (readBack == protocol::TResult::Done) return LangText("default_succ", "default_succ");
  if (readBack == protocol::TResult::CutShort) return LangText("default_restored_pulled");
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
      const protocol::TResult readBack = ReadSettingsWithProgress();
      const bool pulled = readBack == protocol::TResult::CutShort;
      FPageUnread = readBack != protocol::TResult::Done;
      if (!FPageUnread) {
        ShowParameters();
      } else {
        SetParameterControlsEnabled(false);
      }
      ShowTitledText(RestoredOutcome(readBack), TMessageKind::Box,
                     !FPageUnread || pulled ? "InfoTitle" : "ErrorTitle");
    }
  }
  UpdateWriteButtons();
}
