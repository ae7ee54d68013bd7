// The window's side of the identity read: the identity and the device data
// it holds, and from the identity the settings layout.

#include <cstring>

#include "app/frmInterface.h"
#include "link/HardwareClass.h"
#include "platform/vcl/Cursors.h"

TSettingsLayout TfrmInterface::SettingsLayout() const { return DeviceClass().Layout; }

// The read waits up to ten passes of the block read (some 15 s on a device
// that does not answer): the hourglass shows meanwhile.
TDeviceLink::TIdentityRead TfrmInterface::ReadDeviceInfo(bool acceptAnyDevice) {
  const TCursorHold busy(crHourGlass);
  FinishDefinitionWorker();  // it may still read the identity the read replaces
  return FLink.ReadDeviceInfo(acceptAnyDevice);
}
