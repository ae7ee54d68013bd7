// The firmware version gates: which version may replace the device's current
// one (the version file beside the model database), the readme and interim
// questions, and the report of the transfer's outcome; one gate for the
// connected device, one for the device behind a data-link channel.

#include "app/FirmwareGate.h"

#include "app/WindowHold.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "link/HardwareClass.h"
#include "link/LinkDebug.h"
#include "pages/ModelDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"

namespace {

constexpr uint32_t kProgramCardWait = 5000;
constexpr uint32_t kProgramCardPoll = 100;
// The LCD program card is upgraded again after a failure while it comes back;
// this many runs at most.
constexpr int kProgramCardRuns = 5;

std::string ItemText(const TzrComboBox* list) { return UTF16ToUTF8(zrComboText(list)); }

bool HasEntries(const TzrComboBox* list) { return list && list->Count() > 0; }

// A question about the upgrade, titled in the language in force.
bool AskYesNo(const TfrmInterface& form, const std::u16string& text) {
  return MessageBox(UTF16ToUTF8(text), form.LangText("ConfirmTitle"), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

// The language file's text of key in the language in force with %1 the
// current version and %2 the chosen one.
std::string VersionsText(const TfrmInterface& form, const char* key, const std::string& current,
                         const std::string& chosen) {
  return ReplaceAllText(ReplaceAllText(form.LangText(key), "%1", current), "%2", chosen);
}

std::string RefusalText(const TfrmInterface& form, const std::string& current,
                        const std::string& chosen) {
  return VersionsText(form, "firmware_refused", current, chosen);
}

std::string InterimQuestion(const TfrmInterface& form, const std::string& current,
                            const std::string& chosen) {
  return VersionsText(form, "firmware_interim", current, chosen);
}

// What one run of a gate found before the transfer.
struct TGateChoice {
  bool Declined = false;  // the readme question was answered No
  std::string Version;    // what to install; empty when nothing is
};

}  // namespace

// The gates' steps that read the window's own state.
struct TfrmInterface::TGateSteps {
  static std::string CurrentVersion(const TfrmInterface& form);
  static TGateChoice ChooseVersion(TfrmInterface& form, const std::string& chosen,
                                   const std::string& currentName);
  static TUpgradeOutcome RunTransfer(TfrmInterface& form, const std::string& version,
                                     const std::string& channel);
  static bool WaitForProgramCard(TfrmInterface& form);
};

// The current version for the version file: the extra identifier where it
// stands in for the firmware version.
std::string TfrmInterface::TGateSteps::CurrentVersion(const TfrmInterface& form) {
  return form.DeviceClass().LookupFirmware(form.Identity().Firmware, form.Identity().ExtraId);
}

// The readme question and the batch rules, shared by both gates. Refusals are
// shown in the message area and the information box.
TGateChoice TfrmInterface::TGateSteps::ChooseVersion(TfrmInterface& form, const std::string& chosen,
                                                     const std::string& currentName) {
  TGateChoice choice;
  const TMemIniFile filter(VersionControlPath(form.Models().DatabasePath()), kFilterFileLimit);
  const std::string section = form.Identity().Model + " " + form.Identity().Hardware;
  const std::string readme = filter.ReadString(section, form.LangKey(chosen + "_readme"), "");
  if (!readme.empty() && !AskYesNo(form, form.ReadmeToWide(readme))) {
    choice.Declined = true;
    return choice;
  }
  const std::string chosenName = form.MapFirmwareName(chosen);
  const TFirmwarePath path = FindFirmwarePath(
      filter, form.Identity().Model, form.Identity().Hardware, CurrentVersion(form), chosen);
  if (path.Kind == TFirmwarePath::fpRefused) {
    form.ShowFailureText(RefusalText(form, currentName, chosenName), TMessageKind::AreaAndBox);
    return choice;
  }
  if (path.Kind == TFirmwarePath::fpInterim &&
      !AskYesNo(form, UTF8ToUTF16(InterimQuestion(form, currentName, chosenName))))
    return choice;
  choice.Version = path.Version;
  return choice;
}

// Runs the transfer; an exception inside is the upgrade's fault.
TfrmInterface::TUpgradeOutcome TfrmInterface::TGateSteps::RunTransfer(TfrmInterface& form,
                                                                      const std::string& version,
                                                                      const std::string& channel) {
  try {
    return form.UpgradeFirmware(version, channel);
  } catch (const std::exception&) {
    return {protocol::TUpgradeResult::Fault};
  }
}

// Waits up to 5 s for the LCD program card to come back after a failed
// upgrade: true when the connect command can be sent again or no adapter is
// listed.
bool TfrmInterface::TGateSteps::WaitForProgramCard(TfrmInterface& form) {
  const uint32_t start = GetTickCount();
  while (GetTickCount() - start < kProgramCardWait) {
    ProcessMessages();
    form.WaitMs(kProgramCardPoll);
    if (!form.AdapterListed() || form.SendConnect()) return true;
  }
  return false;
}

// One run of the device gate up to the transfer's report. A failed transfer
// of the LCD program card asks for another run.
bool TfrmInterface::DeviceGateOpen() {
  TzrComboBox* list = cbFirmware;
  if (FPendingFirmware > 0 && list) list->SetItemIndex(FPendingFirmware - 1);
  return !DemoShown() && !(LinkBusy() && FPendingFirmware == 0) && FLink.Connected() &&
         btnUpgrade && btnUpgrade->GetEnabled();
}

TfrmInterface::TGateRun TfrmInterface::RunDeviceGate(bool& upgraded, TUpgradeOutcome& failure) {
  TzrComboBox* list = cbFirmware;
  // The keyboard goes to the list whose entry is installed.
  if (list) list->SetFocus();
  FPendingFirmware = (list ? list->GetItemIndex() : -1) + 1;
  const std::string currentName = MapFirmwareName(Identity().Firmware);
  const std::string chosen = MapFirmwareName(ItemText(list));
  const TGateChoice choice = TGateSteps::ChooseVersion(*this, chosen, currentName);
  if (choice.Declined) {
    btnUpgrade->SetEnabled(HasEntries(list));
    return TGateRun::Done;
  }
  if (choice.Version.empty()) return TGateRun::Done;

  const bool programCard = InMode(TDeviceLink::TDeviceKind::ProgramCard);
  // The main window has no stay-on-top style here, so the program card's
  // switch back to the normal form style has nothing to change.
  const TUpgradeOutcome result = TGateSteps::RunTransfer(*this, choice.Version, "");
  if (result.Result == protocol::TUpgradeResult::Done) {
    FStatusKey = "upgrade_succ";
    upgraded = true;
    ShowMessageText(UpgradeResultText(result), TMessageKind::AreaAndBox);
    FLink.Disconnect();  // the link timer connects to the new firmware
    FPendingFirmware = 0;
    FReadAttempts = 0;
    return TGateRun::Done;
  }
  FStatusKey = "upgrade_fail";
  failure = result;
  if (programCard) return TGateRun::Repeat;
  FPendingFirmware = 0;
  FReadAttempts = 0;
  ShowFailureText(UpgradeResultText(result), TMessageKind::AreaAndBox);
  return TGateRun::Done;
}

TFirmwarePath FindFirmwarePath(const TMemIniFile& filter, const std::string& model,
                               const std::string& hardware, const std::string& current,
                               const std::string& chosen) {
  TFirmwarePath path;
  const auto batches = ReadVersionBatches(filter, model, hardware);
  const int from = FindVersionBatch(batches, current);
  const int to = FindVersionBatch(batches, chosen);
  if (from == 0 || to == 0) return path;
  if (from == to) {
    path.Kind = TFirmwarePath::fpDirect;
    path.Version = chosen;
    return path;
  }
  const std::string section = model + " " + hardware;
  const std::string key = (to < from ? "down" : "up") + std::to_string(from);
  const std::string interim = filter.ReadString(section, key, "");
  if (interim.empty()) return path;
  path.Kind = TFirmwarePath::fpInterim;
  path.Version = interim;
  return path;
}

std::u16string TfrmInterface::ReadmeToWide(const std::string& readme) const {
  return UTF8ToUTF16(readme);
}

void TfrmInterface::btnUpgradeClick(TObject*) {
  const TWindowHold window(*this);
  const bool upgraded = UpgradeDeviceFirmware();
  LinkDebugText(upgraded ? "更新固件完成" : "更新固件失败");
}

bool TfrmInterface::UpgradeDeviceFirmware() {
  if (!DeviceGateOpen()) return false;
  bool upgraded = false;
  TUpgradeOutcome failure;
  // A program card that does not come back, fails every run, or can no longer
  // be upgraded ends the repeats with the failure shown as for any device.
  const auto giveUp = [&] {
    FPendingFirmware = 0;
    FReadAttempts = 0;
    ShowFailureText(UpgradeResultText(failure), TMessageKind::AreaAndBox);
  };
  // The link is busy from the first run to the end.
  const TFlagHold busy = MarkLinkBusy();
  for (int run = 1;; ++run) {
    if (RunDeviceGate(upgraded, failure) == TGateRun::Done) break;
    if (run >= kProgramCardRuns || !TGateSteps::WaitForProgramCard(*this) || !DeviceGateOpen()) {
      giveUp();
      break;
    }
  }
  if (FLink.LinkUp() && btnUpgrade) btnUpgrade->SetEnabled(HasEntries(cbFirmware));
  return upgraded;
}

protocol::TUpgradeResult TfrmInterface::UpgradeChannelFirmware(const std::string& channel) {
  using protocol::TUpgradeResult;
  TzrComboBox* list = scbFirmware;
  if (FPendingFirmware > 0 && list) list->SetItemIndex(FPendingFirmware - 1);
  if (DemoShown() || (LinkBusy() && FPendingFirmware == 0) || !FLink.Connected() || !btnUpgrade2 ||
      !btnUpgrade2->GetEnabled())
    return TUpgradeResult::NoLink;

  // Busy past a success: the channel run frees the link when all its
  // channels are done.
  BeginLinkBusy();
  if (list) list->SetFocus();
  FPendingFirmware = (list ? list->GetItemIndex() : -1) + 1;
  const std::string currentName = MapFirmwareName(TGateSteps::CurrentVersion(*this));
  const std::string chosen = MapFirmwareName(ItemText(list));
  // The same batch rules as the device gate: a channel's device is refused the
  // same moves, and offered the same interim versions.
  const TGateChoice choice = TGateSteps::ChooseVersion(*this, chosen, currentName);
  TUpgradeResult upgraded = TUpgradeResult::Stopped;
  if (choice.Declined) {
    btnUpgrade2->SetEnabled(HasEntries(list));
    EndLinkBusy();
  } else if (choice.Version.empty()) {
    EndLinkBusy();
  } else {
    const TUpgradeOutcome result = TGateSteps::RunTransfer(*this, choice.Version, channel);
    FPendingFirmware = 0;
    FReadAttempts = 0;
    upgraded = result.Result;
    FStatusKey = upgraded == TUpgradeResult::Done ? "upgrade_succ" : "upgrade_fail";
    // Busy past a success only.
    if (upgraded != TUpgradeResult::Done) EndLinkBusy();
    // A channel's device has its firmware version read again by a scan, not
    // by the next connection.
    const std::string told = upgraded == TUpgradeResult::VerdictLost
                                 ? LangText("upgrade_verdict_lost_channel")
                                 : UpgradeResultText(result);
    ShowMessageText(channel + ": " + told, TMessageKind::Area);
  }
  if (FLink.LinkUp()) btnUpgrade2->SetEnabled(HasEntries(list));
  return upgraded;
}
