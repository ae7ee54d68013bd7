// The channel upgrade: for every checked channel box, select the channel and
// upgrade the device behind it through the channel gate, then report how
// many channels were upgraded and how many failed.

#include "app/DataLinkScreen.h"
#include "controls/zr_checks.h"
#include "platform/rtl/SysUtils.h"

void TDataLinkScreen::UpgradeChannels() {
  int succeeded = 0;
  int failed = 0;
  // A demo has no channels: nothing is sent, and every checked channel is
  // told as not upgraded.
  if (FHost.DemoShown()) {
    for (TzrCheckBox* box : cbChannel)
      if (box && box->GetIsChecked()) ++failed;
    FHost.ShowMessageText(UpgradeSummary(succeeded, failed), TMessageKind::Area);
    return;
  }
  try {
    UpgradeCheckedChannels(succeeded, failed);
  } catch (...) {
    FHost.EndLinkBusy();
    throw;
  }
  FLink.EndChannelUpgrade();
  FHost.EndLinkBusy();
  FHost.ShowMessageText(UpgradeSummary(succeeded, failed), TMessageKind::Area);
  FHost.SetLinkTimerEnabled(true);
}

void TDataLinkScreen::UpgradeCheckedChannels(int& succeeded, int& failed) {
  for (int k = 0; k < 8; ++k) {
    TzrCheckBox* box = ChannelBox(k);
    if (!box || !box->GetIsChecked()) continue;
    // Busy until the channel is selected; the channel's upgrade marks the
    // link busy again itself.
    FHost.BeginLinkBusy();
    if (FLink.EnterChannelToUpgrade(k + 1) == TDeviceLink::TChannelSelect::Selected) {
      FHost.EndLinkBusy();
      if (FHost.UpgradeChannelFirmware(UTF16ToUTF8(box->GetText())))
        ++succeeded;
      else
        ++failed;
    } else {
      ++failed;
    }
    FLink.LeaveUpgradedChannel();
  }
}

std::string TDataLinkScreen::UpgradeSummary(int succeeded, int failed) const {
  const bool chinese = FHost.IsChinese();
  if (succeeded == 0)
    return FHost.LangText("ChannelUF", chinese ? "没有更新任何通道" : "No update any channel");
  const std::string done = FHost.LangText(
      "ChannelFinish", chinese ? "个通道更新固件完成，" : "Update the firmware successfully ");
  const std::string fail =
      FHost.LangText("ChannelFail", chinese ? "个通道更新固件失败" : "Update the firmware failed ");
  const std::string s = std::to_string(succeeded);
  const std::string f = std::to_string(failed);
  if (chinese) return s + done + f + fail;
  return done + s + " channels, " + fail + f + " channels";
}
