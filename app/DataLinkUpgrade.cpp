// The channel upgrade: for every checked channel box, select the channel and
// upgrade the device behind it through the channel gate, then report how
// many channels were upgraded, how many failed and how many were cut by the
// adapter's loss before their device answered.

#include "app/DataLinkScreen.h"
#include "controls/zr_checks.h"
#include "platform/rtl/SysUtils.h"

void TDataLinkScreen::UpgradeChannels() {
  TChannelRun run;
  // A demo has no channels: nothing is sent, and every checked channel is
  // told as not upgraded.
  if (FHost.DemoShown()) {
    for (TzrCheckBox* box : cbChannel)
      if (box && box->GetIsChecked()) ++run.Failed;
    FHost.ShowMessageText(UpgradeSummary(run), TMessageKind::Area);
    return;
  }
  try {
    run = UpgradeCheckedChannels();
  } catch (...) {
    FHost.EndLinkBusy();
    throw;
  }
  FLink.EndChannelUpgrade();
  FHost.EndLinkBusy();
  FHost.ShowMessageText(UpgradeSummary(run), TMessageKind::Area);
  // The window has left the channel page with the adapter: the box tells
  // the channel the loss cut and the summary there and then.
  if (run.AdapterGone) {
    const std::string cut = run.CutLine.empty() ? "" : run.CutLine + "\n";
    FHost.ShowMessageText(cut + UpgradeSummary(run), TMessageKind::Box);
  }
  FHost.SetLinkTimerEnabled(true);
}

TDataLinkScreen::TChannelRun TDataLinkScreen::UpgradeCheckedChannels() {
  TChannelRun run;
  for (int k = 0; k < protocol::kChannels && !run.AdapterGone; ++k) {
    TzrCheckBox* box = ChannelBox(k);
    if (!box || !box->GetIsChecked()) continue;
    // Busy until the channel is selected; the channel's upgrade marks the
    // link busy again itself.
    FHost.BeginLinkBusy();
    if (FLink.EnterChannelToUpgrade(k + 1) == TDeviceLink::TChannelSelect::Selected) {
      FHost.EndLinkBusy();
      const protocol::TUpgradeResult result =
          FHost.UpgradeChannelFirmware(UTF16ToUTF8(box->GetText()));
      if (result == protocol::TUpgradeResult::Done)
        ++run.Succeeded;
      else if (result == protocol::TUpgradeResult::VerdictLost)
        ++run.Unknown;
      else
        ++run.Failed;
      if (!FLink.AdapterOpen()) run.CutLine = FHost.NewestMessage();
    } else {
      ++run.Failed;
    }
    run.AdapterGone = !FLink.AdapterOpen();
    FLink.LeaveUpgradedChannel();
  }
  return run;
}

std::string TDataLinkScreen::ChannelCount(int count) const {
  if (FHost.IsChinese()) return std::to_string(count);
  return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

std::string TDataLinkScreen::UpgradeSummary(const TChannelRun& run) const {
  const bool chinese = FHost.IsChinese();
  if (run.Succeeded == 0 && run.Unknown == 0)
    return FHost.LangText("ChannelUF", chinese ? "没有更新任何通道" : "No update any channel");
  const std::string done = FHost.LangText(
      "ChannelFinish", chinese ? "个通道更新固件完成，" : "Update the firmware successfully ");
  const std::string fail =
      FHost.LangText("ChannelFail", chinese ? "个通道更新固件失败" : "Update the firmware failed ");
  std::string summary =
      chinese ? ChannelCount(run.Succeeded) + done + ChannelCount(run.Failed) + fail
              : done + ChannelCount(run.Succeeded) + ", " + fail + ChannelCount(run.Failed);
  if (run.Unknown == 0) return summary;
  const std::string unknown = FHost.LangText(
      "ChannelUnknown", chinese ? "个通道在设备应答前适配器被拔出，固件可能没有完成"
                                : "Not known (the adapter was pulled out before the answer) ");
  return summary + (chinese ? "，" + ChannelCount(run.Unknown) + unknown
                            : ", " + unknown + ChannelCount(run.Unknown));
}
