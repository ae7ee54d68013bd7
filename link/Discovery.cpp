// Adapter discovery: enumerating the HID devices, listing the adapters among
// them, picking and opening one.

#include <string>

#include "link/DeviceLink.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"

using namespace hid;

namespace {

bool IsAdapter(const hid_device_info* record) {
  return (record->vendor_id == 0x10C4 && record->product_id == 0x82CD) ||
         (record->vendor_id == 0x0483 && record->product_id == 0x5720);
}

// An excerpt of the device path that tells two adapters apart (the node name
// of a hidraw path), four blanks and the product text.
std::u16string DisplayLine(const hid_device_info* record) {
  std::string path = record->path ? record->path : "";
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) path = path.substr(slash + 1);
  return UTF8ToUTF16(path) + u"    " + WideToUTF16(record->product_string);
}

}  // namespace

// The slots point into the enumeration freed here: no path of an earlier
// listing survives it.
void TDeviceLink::ListAdapters(const std::function<void(const TAdapterSlot& slot)>& listed) {
  FAdapters.clear();
  hid_free_enumeration(FEnumeration);
  FEnumeration = nullptr;
  FDevicePath = nullptr;
  FEnumeration = hid_enumerate(0, 0);
  for (hid_device_info* record = FEnumeration; record; record = record->next) {
    ProcessMessages();
    if (!IsAdapter(record) || static_cast<int>(FAdapters.size()) >= kMaxAdapterSlots) continue;
    TAdapterSlot slot;
    slot.Path = record->path;
    slot.ReadLength = record->input_report_length;
    slot.WriteLength = record->output_report_length;
    slot.Product = WideToUTF16(record->product_string);
    slot.Line = DisplayLine(record);
    FAdapters.push_back(slot);
    if (listed) listed(FAdapters.back());
    if (FDeviceRecords) FDeviceRecords->push_back(record);
  }
}

void TDeviceLink::PickAdapter(int slot) {
  if (slot < 0 || slot >= static_cast<int>(FAdapters.size())) return;
  const TAdapterSlot& picked = FAdapters[static_cast<size_t>(slot)];
  FDevicePath = picked.Path;
  FProduct = picked.Product;
  FReadLength = picked.ReadLength;
  FWriteLength = picked.WriteLength;
}

bool TDeviceLink::OpenPicked() {
  FDevice = hid_open_path(FDevicePath);
  if (FDevice) return true;
  FReadLength = 0;
  FWriteLength = 0;
  return false;
}

void TDeviceLink::KeepAdapterRecords() {
  FDeviceRecords = std::make_unique<std::vector<hid_device_info*>>();
}

void TDeviceLink::ReleaseAdapter() {
  Close();
  hid_exit();
  hid_init();
}
