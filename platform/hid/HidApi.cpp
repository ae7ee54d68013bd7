/*
 * Forwards the flat hid_ calls to the back end in force, looked up anew on each call. A device or
 * list must therefore be given back while the back end that made it is still installed. Null is
 * dealt with here: closing or freeing it does nothing, opening a null path gives null, and reading
 * or writing a null device returns -1.
 */
#include "platform/hid/HidApi.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/hid/HidRawBackend.h"
#include "platform/rtl/SysUtils.h"

namespace hid {

namespace {

THidRawBackend& RawBackend() {
  static THidRawBackend backend;
  return backend;
}

// Null stands for the hidraw back end, which RawBackend builds on first use.
std::atomic<THidBackend*> gBackend{nullptr};

}  // namespace

hid_device_info* NewDeviceInfo(const char* path, unsigned short vendor, unsigned short product,
                               const wchar_t* productText, int inputLength, int outputLength) {
  auto* info = new hid_device_info;
  // strdup and wcsdup allocate with malloc, so FreeDeviceInfoList uses free for the texts and
  // delete for the record.
  info->path = strdup(path ? path : "");
  info->vendor_id = vendor;
  info->product_id = product;
  info->product_string = wcsdup(productText ? productText : L"");
  info->input_report_length = inputLength;
  info->output_report_length = outputLength;
  return info;
}

void FreeDeviceInfoList(hid_device_info* list) {
  while (list) {
    hid_device_info* next = list->next;
    std::free(list->path);
    std::free(list->product_string);
    delete list;
    list = next;
  }
}

void SetHidBackend(THidBackend* backend) { gBackend.store(backend); }

THidBackend& HidBackend() {
  // Loaded once, so the test and the use see the same pointer.
  THidBackend* backend = gBackend.load();
  return backend ? *backend : RawBackend();
}

int hid_init() { return HidBackend().Init(); }
int hid_exit() { return HidBackend().Exit(); }

hid_device_info* hid_enumerate(unsigned short vendor_id, unsigned short product_id) {
  return HidBackend().Enumerate(vendor_id, product_id);
}

void hid_free_enumeration(hid_device_info* devices) {
  if (devices) HidBackend().FreeEnumeration(devices);
}

hid_device* hid_open_path(const char* path) {
  if (!path) return nullptr;
  return HidBackend().OpenPath(path);
}

void hid_close(hid_device* device) {
  if (device) HidBackend().Close(device);
}

int hid_read_timeout(hid_device* device, unsigned char* data, size_t length, int milliseconds) {
  if (!device) return -1;
  return HidBackend().ReadTimeout(device, data, length, milliseconds);
}

int hid_write_to(hid_device* device, const unsigned char* data, size_t length, int milliseconds) {
  if (!device) return -1;
  return HidBackend().WriteTimeout(device, data, length, milliseconds);
}

std::u16string WideToUTF16(const wchar_t* text) {
  if (!text) return {};
  std::u32string wide;
  // On Linux a wchar_t holds a whole code point: U+1F600 is one unit here and becomes the pair
  // D83D DE00 in the result.
  for (; *text; ++text) wide += static_cast<char32_t>(*text);
  return UTF32ToUTF16(wide);
}

// The rights as they hold for this process (its effective user and
// capabilities), which are the ones an open is judged by.
bool NodeRefusesUser(const char* path) {
  if (!path || !*path) return false;
  // errno counts only after a failure; a missing node gives ENOENT and so false.
  return faccessat(AT_FDCWD, path, R_OK | W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM);
}

}  // namespace hid
