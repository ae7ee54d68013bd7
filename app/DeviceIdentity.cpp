// The window's side of the identity read: the identity and the device data
// it holds, and from the identity the settings layout.

#include <cstring>

#include "app/frmInterface.h"
#include "link/HardwareClass.h"

TSettingsLayout TfrmInterface::SettingsLayout() const {
  return ClassifyHardware(FModel, FHardware).Layout;
}

std::string TfrmInterface::ReadDeviceInfo(bool acceptAnyDevice) {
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
