// The window's calls of the device link (its report layer, command frames and
// block transfers), and what the window reads and shows for the link
// (TLinkView): the adapter lost, the busy flag, the device identified, the
// link lamp, the activity lamp and the progress window.

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "scene/zr_ani.h"

int TfrmInterface::OutputReportLength() const { return FLink.OutputReportLength(); }

void TfrmInterface::AdapterLost() {
  ForgetAdapter();
  ShowStartPage(true);
  HidCtlDeviceArrival();
}

bool TfrmInterface::WriteReport(const uint8_t* frame, int length) {
  return FLink.WriteReport(frame, length);
}

bool TfrmInterface::ReadReport(uint8_t* destination, int timeout, int* frameLength) {
  return FLink.ReadReport(destination, timeout, frameLength);
}

bool TfrmInterface::IsShortFrame(const uint8_t* frame, uint8_t command) const {
  return FLink.IsShortFrame(frame, command);
}

TDeviceLink::TDrainedReplies TfrmInterface::DrainInput() { return FLink.DrainInput(); }

void TfrmInterface::WaitMs(uint32_t milliseconds) { TDeviceLink::WaitMs(milliseconds); }

bool TfrmInterface::SendCommand(uint8_t command) { return FLink.SendCommand(command); }

bool TfrmInterface::SendCommandArg(uint8_t command, uint8_t argument) {
  return FLink.SendCommandArg(command, argument);
}

bool TfrmInterface::SendConnect() { return FLink.SendConnect(); }

int TfrmInterface::ReadReply(uint8_t expected) { return FLink.ReadReply(expected); }

int TfrmInterface::WaitAck(uint8_t expected) { return FLink.WaitAck(expected); }

bool TfrmInterface::WriteBlock(uint8_t command, const uint8_t* data, int postDelay, int length) {
  return FLink.WriteBlock(command, data, postDelay, length);
}

bool TfrmInterface::ReadBlock(uint8_t command, uint8_t* destination, bool ackFirst) {
  return FLink.ReadBlock(command, destination, ackFirst);
}

void TfrmInterface::ShowLinkLamp(bool on) {
  if (Circle1) Circle1->GetFill()->SetColor(on ? kLampOn : kLampOff);
}

void TfrmInterface::ShowActivity(bool active) {
  if (!ColorKeyAnimation2) return;
  if (active)
    ColorKeyAnimation2->Start();
  else
    ColorKeyAnimation2->Stop();
}

void TfrmInterface::ShowProgressWindow() {
  if (FProgressForm) FProgressForm->Show();
}

void TfrmInterface::AdvanceProgress(int n) {
  if (!FProgressForm) return;
  TzrProgressBar* bar = FProgressForm->ProgressBar1;
  if (bar->GetValue() + static_cast<float>(n) > bar->GetMax()) return;
  bar->SetValue(bar->GetValue() + static_cast<float>(n));
}

void TfrmInterface::ShowReceived(int received) {
  if (!FProgressForm) return;
  TzrProgressBar* bar = FProgressForm->ProgressBar1;
  if (static_cast<float>(received) <= bar->GetMax()) bar->SetValue(static_cast<float>(received));
}
