// The frame markers in force: those of the device kind served, and the data
// link box's markers while it scans and selects its channels and once a
// channel's device is selected.

#include "link/DeviceLink.h"

namespace {

// The markers of the devices behind the data link box's CAN channels.
constexpr uint8_t kCanStart = 0xA6;
constexpr uint8_t kCanEnd = 0x6A;

}  // namespace

void TDeviceLink::UseMarkersOf(TDeviceKind kind) {
  switch (kind) {
    case TDeviceKind::DataLink:
      return SetMarkers(0xA8, 0x8A);
    case TDeviceKind::ProgramCard:
      return SetMarkers(0xC3, 0x3C);
    case TDeviceKind::Analyzer:
      return SetMarkers(0xA6, 0x6A);
    case TDeviceKind::Controller:
      return SetMarkers(0xA5, 0x5A);
  }
}

void TDeviceLink::SelectMode(TDeviceKind kind, TDataLinkMode dataLinkMode) {
  FMode = kind;
  FDataLinkMode = kind == TDeviceKind::DataLink ? dataLinkMode : TDataLinkMode::None;
  FModePicked = true;
}

void TDeviceLink::UseModeMarkers() {
  UseMarkersOf(FMode == TDeviceKind::DataLink || FMode == TDeviceKind::ProgramCard
                   ? FMode
                   : TDeviceKind::Controller);
}

void TDeviceLink::LeaveChannelMarkers() {
  if (FFrameStart == kCanStart) UseMarkersOf(TDeviceKind::DataLink);
}

void TDeviceLink::StartScan() {
  FScanning = true;
  UseScanMarkers();
}

// The UART mode scans with the box's own markers, the other modes with the
// channels' CAN markers.
void TDeviceLink::UseScanMarkers() {
  if (FDataLinkMode == TDataLinkMode::Uart) {
    UseMarkersOf(TDeviceKind::DataLink);
    return;
  }
  SetMarkers(kCanStart, kCanEnd);
}

// A CAN device in the CAN mode, a speed controller otherwise.
void TDeviceLink::UseChannelMarkers() {
  if (FDataLinkMode == TDataLinkMode::Can) {
    SetMarkers(kCanStart, kCanEnd);
    return;
  }
  UseMarkersOf(TDeviceKind::Controller);
}
