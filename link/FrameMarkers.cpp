// The frame markers in force: those of the device kind served, and the data
// link box's markers while it scans and selects its channels and once a
// channel's device is selected.

#include "link/DeviceLink.h"

void TDeviceLink::UseMarkersOf(TDeviceKind kind) {
  switch (kind) {
    case TDeviceKind::DataLink:
      return SetMarkers(protocol::kDataLinkMarkers);
    case TDeviceKind::ProgramCard:
      return SetMarkers(protocol::kProgramCardMarkers);
    case TDeviceKind::Analyzer:
      return SetMarkers(protocol::kAnalyzerMarkers);
    case TDeviceKind::Controller:
      return SetMarkers(protocol::kControllerMarkers);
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
  if (FFrameStart == protocol::kAnalyzerMarkers.Start) UseMarkersOf(TDeviceKind::DataLink);
}

void TDeviceLink::StartScan() {
  FScanMode = true;
  UseScanMarkers();
}

// The UART mode scans with the box's own markers, the other modes with the
// channels' CAN markers (the analyzer's).
void TDeviceLink::UseScanMarkers() {
  if (FDataLinkMode == TDataLinkMode::Uart) {
    UseMarkersOf(TDeviceKind::DataLink);
    return;
  }
  SetMarkers(protocol::kAnalyzerMarkers);
}

// A CAN device in the CAN mode, a speed controller otherwise.
void TDeviceLink::UseChannelMarkers() {
  if (FDataLinkMode == TDataLinkMode::Can) {
    SetMarkers(protocol::kAnalyzerMarkers);
    return;
  }
  UseMarkersOf(TDeviceKind::Controller);
}
