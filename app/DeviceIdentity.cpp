// The window's side of the identity read: the identity and the device data
// it holds, and from the identity the settings layout.

#include <cstring>

#include "app/frmInterface.h"
#include "link/HardwareClass.h"
#include "platform/vcl/Cursors.h"

TSettingsLayout TfrmInterface::SettingsLayout() const {
  return ClassifyHardware(FModel, FHardware).Layout;
}

// The read waits up to ten passes of the block read (some 15 s on a device
// that does not answer): the hourglass shows meanwhile.
std::string TfrmInterface::ReadDeviceInfo(bool acceptAnyDevice) {
  const TCursorHold busy(crHourGlass);
  TDeviceLink::TDeviceIdentity identity{FModel, FHardware, FFirmware, FDeviceExtraId};
  std::memcpy(identity.Data, FDeviceData, sizeof FDeviceData);
  const TDeviceLink::TIdentityRead read = FLink.ReadDeviceInfo(acceptAnyDevice, identity);
  if (read == TDeviceLink::TIdentityRead::Failed) return "Get Information Fail.";
  std::memcpy(FDeviceData, identity.Data, sizeof FDeviceData);
  FDeviceExtraId = identity.ExtraId;
  FinishDefinitionWorker();  // it may still read the identity being replaced
  FModel = identity.Model;
  FHardware = identity.Hardware;
  FFirmware = identity.Firmware;  // and with the identity its settings layout
  return read == TDeviceLink::TIdentityRead::Accepted ? "" : "Error.";
}
