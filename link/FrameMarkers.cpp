// The frame markers in force: those of the device kind served, and the data
// link box's markers while it scans and selects its channels and once a
// channel's device is selected.

#include "link/DeviceLink.h"

void TDeviceLink::UseMarkersOf(TDeviceKind kind) {
  switch (kind) {
    case TDeviceKind::DataLink:
      FFrameStart = 0xA8;
      FFrameEnd = 0x8A;
      return;
    case TDeviceKind::ProgramCard:
      FFrameStart = 0xC3;
      FFrameEnd = 0x3C;
      return;
    case TDeviceKind::Analyzer:
      FFrameStart = 0xA6;
      FFrameEnd = 0x6A;
      return;
    case TDeviceKind::Controller:
      FFrameStart = 0xA5;
      FFrameEnd = 0x5A;
      return;
  }
}

void TDeviceLink::SelectMode(TDeviceKind kind, int dataLinkMode) {
  FMode = kind;
  FDataLinkMode = kind == TDeviceKind::DataLink ? dataLinkMode : 0;
}

bool TDeviceLink::DataLinkModeIn(int first, int last) const {
  return FDataLinkMode >= first && FDataLinkMode <= last;
}

void TDeviceLink::UseModeMarkers() {
  UseMarkersOf(FMode == TDeviceKind::DataLink || FMode == TDeviceKind::ProgramCard
                   ? FMode
                   : TDeviceKind::Controller);
}

void TDeviceLink::LeaveChannelMarkers() {
  if (FFrameStart == 0xA6) UseMarkersOf(TDeviceKind::DataLink);
}

void TDeviceLink::StartScan() {
  FScanning = true;
  UseScanMarkers();
}

// The UART mode (data link 2) scans with the box's own markers, the other
// modes with the channels' CAN markers.
void TDeviceLink::UseScanMarkers() {
  if (DataLinkModeIn(2, 2)) {
    UseMarkersOf(TDeviceKind::DataLink);
    return;
  }
  FFrameStart = 0xA6;
  FFrameEnd = 0x6A;
}

// A CAN device in the CAN mode (data link 3), a speed controller otherwise.
void TDeviceLink::UseChannelMarkers() {
  if (DataLinkModeIn(3, 3)) {
    FFrameStart = 0xA6;
    FFrameEnd = 0x6A;
    return;
  }
  UseMarkersOf(TDeviceKind::Controller);
}
