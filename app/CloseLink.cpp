// The device link's end with the window: the notifier, the held device
// changes and the definition worker go before the link ends.

#include "app/MyThread.h"
#include "app/frmInterface.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/vcl/Timers.h"

void TfrmInterface::CloseLink() {
  delete FDeviceNotifier;
  FDeviceNotifier = nullptr;
  // A change held for an operation has nothing left to act on.
  if (DeviceChangeTimer) DeviceChangeTimer->SetEnabled(false);
  FHeldArrival = FHeldRemoval = false;
  delete FThread;  // joins a running worker
  FThread = nullptr;
  FLink.End();
}
