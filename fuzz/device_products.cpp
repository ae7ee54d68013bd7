// Product texts of the HID devices found (any wide characters, as hidapi
// hands them over): the adapter list with the lines that show it to the
// user, and the product of the adapter picked and opened.
//
// The input: the slot picked (a byte, 0 picks none), then per device a byte
// for its kind (controller adapter, data link box, mouse) and its product
// text in 32-bit little-endian units up to a unit 0.

#include <glib.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/link_harness.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/DeviceLinkTestPeer.h"

namespace {

struct TKind {
  uint16_t Vendor, Product;
};
constexpr TKind kKinds[] = {{0x10C4, 0x82CD}, {0x0483, 0x5720}, {0x046D, 0xC077}};

std::wstring WideText(const uint8_t* Data, size_t Size, size_t& Pos) {
  std::wstring text;
  while (Pos + 4 <= Size) {
    const uint32_t unit = uint32_t(Data[Pos]) | uint32_t(Data[Pos + 1]) << 8 |
                          uint32_t(Data[Pos + 2]) << 16 | uint32_t(Data[Pos + 3]) << 24;
    Pos += 4;
    if (unit == 0) break;
    text += wchar_t(unit);
  }
  return text;
}

bool ValidUtf8(const std::u16string& line) {
  const std::string text = UTF16ToUTF8(line);
  return g_utf8_validate(text.data(), gssize(text.size()), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  TLinkHarness& harness = TLinkHarness::Get();
  harness.Reset();
  const int choice = Data[0];
  std::vector<std::u16string> products;  // of the adapters, in order
  for (size_t pos = 1; pos < Size;) {
    const TKind kind = kKinds[Data[pos++] % 3];
    const std::wstring text = WideText(Data, Size, pos);
    harness.Adapter.Plug(nullptr, kind.Vendor, kind.Product, text);
    if (kind.Vendor != 0x046D) products.push_back(hid::WideToUTF16(text.c_str()));
  }
  TDeviceLink& link = *harness.Link;
  int passed = 0;
  link.ListAdapters([&](const TDeviceLink::TAdapterSlot& slot) {
    FuzzCheck(ValidUtf8(slot.Line), "an adapter's line is text");
    FuzzCheck(passed < int(products.size()) && slot.Product == products[size_t(passed)],
              "the adapters are listed in order with their products");
    ++passed;
  });
  const int listed = std::min<int>(int(products.size()), TDeviceLink::kMaxAdapterSlots);
  FuzzCheck(passed == listed && int(TDeviceLinkTestPeer::Adapters(link).size()) == listed,
            "every adapter is listed, up to the slots");
  const int picked = choice - 1;
  link.PickAdapter(picked);
  if (picked >= 0 && picked < listed) {
    FuzzCheck(TDeviceLinkTestPeer::Product(link) == products[size_t(picked)],
              "the product of the adapter picked");
    FuzzCheck(link.OpenPicked() && link.AdapterOpen(), "the adapter picked opens");
  } else {
    FuzzCheck(link.DevicePath() == nullptr, "no adapter is picked without a choice");
  }
  return 0;
}
