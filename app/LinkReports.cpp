// The window's calls of the device link (the link's pause, the program card's
// connect command, the analyzer log's block read), and what the window reads
// and shows for the link (TLinkView): the adapter lost, whether the operation goes on, the
// device identified, the link lamp, the activity lamp and the progress window
// (opened for a settings write once its device has answered).

#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "scene/zr_ani.h"

void TfrmInterface::AdapterLost() {
  ForgetAdapter();
  ShowStartPage(true);
  HidCtlDeviceArrival();
}

void TfrmInterface::WaitMs(uint32_t milliseconds) { TDeviceLink::WaitMs(milliseconds); }

bool TfrmInterface::SendConnect() { return FLink.SendConnect(); }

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

// The bar counts the bytes of the block the device's layout names.
void TfrmInterface::SettingsWriteAnswered(int length) { ShowSettingsProgress(length); }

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
