// Product texts of the HID devices found (any wide characters, as hidapi
// hands them over): the adapter list, the lines of the picker shown when
// more than one adapter is found, and the product of the adapter opened.
//
// The input: the picker's choice (a byte, 0 closes it without one), then per
// device a byte for its kind (controller adapter, data link box, mouse) and
// its product text in 32-bit little-endian units up to a unit 0.

#include <glib.h>

#include <string>
#include <vector>

#include "app/frmHid.h"
#include "app/frmInterface.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/link_harness.h"
#include "platform/vcl/ListBox.h"
#include "tests/support/FrmInterfaceTestPeer.h"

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
  TLinkHarness& link = TLinkHarness::Get();
  link.Reset();
  const int choice = Data[0];
  std::vector<std::u16string> products;  // of the adapters, in order
  for (size_t pos = 1; pos < Size;) {
    const TKind kind = kKinds[Data[pos++] % 3];
    const std::wstring text = WideText(Data, Size, pos);
    link.Adapter.Plug(nullptr, kind.Vendor, kind.Product, text);
    if (kind.Vendor != 0x046D) products.push_back(hid::WideToUTF16(text.c_str()));
  }
  int shown = 0;
  TfrmHid::ModalHandler = [&](TfrmHid& picker) {
    shown = picker.HidList->Count();
    for (int i = 0; i < shown; ++i)
      FuzzCheck(ValidUtf8(picker.HidList->Item(i)), "a picker line is text");
    picker.HidList->SetItemIndex(choice - 1);
    picker.HidListDblClick(picker.HidList);
  };
  link.Arrive();
  TfrmHid::ModalHandler = nullptr;
  TfrmInterface& form = *link.Form;
  const int listed = std::min<int>(int(products.size()), TDeviceLink::kMaxAdapterSlots);
  FuzzCheck(shown == (listed > 1 ? listed : 0), "the picker lists every adapter");
  const int picked = listed == 1 ? 0 : choice - 1;
  if (picked >= 0 && picked < listed) {
    FuzzCheck(TPeer::Product(form) == products[size_t(picked)],
              "the product of the adapter picked");
    FuzzCheck(TPeer::Device(form) != nullptr, "the adapter picked is open");
  } else {
    FuzzCheck(TPeer::Device(form) == nullptr, "no adapter is open without a choice");
  }
  return 0;
}
