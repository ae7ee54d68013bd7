// The window's calls of the device link's report layer, and what the window
// does when the link loses its adapter.

#include "app/frmInterface.h"

int TfrmInterface::OutputReportLength() const { return FLink.OutputReportLength(); }

bool TfrmInterface::WriteAdapterReport(const uint8_t* buffer) {
  return FLink.WriteAdapterReport(buffer);
}

int TfrmInterface::ReadAdapterReport(uint8_t* buffer, int timeout, bool pump) {
  return FLink.ReadAdapterReport(buffer, timeout, pump);
}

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

bool TfrmInterface::FrameFromReport(const uint8_t* buffer, int count, uint8_t* destination,
                                    int* frameLength) const {
  return FLink.FrameFromReport(buffer, count, destination, frameLength);
}

bool TfrmInterface::IsShortFrame(const uint8_t* frame, uint8_t command) const {
  return FLink.IsShortFrame(frame, command);
}

TDeviceLink::TDrainedReplies TfrmInterface::DrainInput() { return FLink.DrainInput(); }

void TfrmInterface::WaitMs(uint32_t milliseconds) { TDeviceLink::WaitMs(milliseconds); }
