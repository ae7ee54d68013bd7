// The device link's end: the adapter closed, the listing and the enumeration
// it points into freed.

#include "link/DeviceLink.h"

using namespace hid;

TDeviceLink::~TDeviceLink() { hid_free_enumeration(FEnumeration); }

void TDeviceLink::End() {
  Close();
  FDevicePath = nullptr;
  if (FDeviceRecords) FDeviceRecords->clear();
  FAdapters.clear();
  hid_free_enumeration(FEnumeration);
  FEnumeration = nullptr;
}
