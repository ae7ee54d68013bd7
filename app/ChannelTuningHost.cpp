// The window's side of the channel tuning page: the handlers the form binds
// to its controls, and what the page asks of the window.

#include "app/ChannelTuningScreen.h"
#include "app/frmInterface.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::btnReadClick(TObject*) { FChannelTuning->Read(); }
void TfrmInterface::btnWriteClick(TObject*) { FChannelTuning->Write(); }
void TfrmInterface::rbChannelChange(TObject*) { FChannelTuning->ChannelChange(); }

bool TfrmInterface::SendToSelectedChannel(int length, const uint8_t* frame) {
  return FChannelTuning->SendToSelectedChannel(length, frame);
}

void TfrmInterface::ShowChannelMessage(const std::string& text) {
  FChannelTuning->ShowMessage(text);
}

bool TfrmInterface::SendModbusReport(const uint8_t* frame, int length) {
  return FLink.SendModbusReport(frame, length);
}

bool TfrmInterface::ReadModbusReport(uint8_t* destination, int length, int timeout) {
  return FLink.ReadModbusReport(destination, length, timeout);
}

bool TfrmInterface::DemoShown() const { return FDemoItem != nullptr; }

bool TfrmInterface::SelectTuningChannel(int channel) {
  return FLink.SelectChannel(channel) == TDeviceLink::TChannelSelect::Selected;
}
