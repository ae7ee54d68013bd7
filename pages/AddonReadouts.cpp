// The four add-on read-outs of the device data, with the user's decimal
// separator.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "controls/zr_text_box.h"
#include "pages/PageBuilder.h"
#include "pages/ParameterPages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"

namespace {

// The read-out's raw text: the device data bytes First..Last up to the first zero.
std::string RawReadout(const uint8_t* data, int first, int last) {
  std::string text;
  for (int i = first; i <= last && data[i] != 0; ++i) text += static_cast<char>(data[i]);
  return text;
}

// Fixed decimals as the user reads them: to_chars writes "." whatever the C
// library's locale says, and the read-out shows the user's separator.
std::string Fixed(double value, int decimals) {
  char text[400];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return ToUserNumberText(std::string(text, result.ptr));
}

}  // namespace

void TParameterPages::ShowAddonReadouts() {
  const VERSION& def = Definition();
  if (def.addon != 1) return;
  const bool demo = FHost.DemoShown();
  const bool chinese = FHost.IsChinese();
  struct TReadout {
    int First, Last;
  };
  const TReadout readouts[4] = {{1, 3}, {4, 6}, {7, 9}, {10, 15}};
  for (int r = 0; r < 4; ++r) {
    const int n = def.max + r;
    auto* box = ItemBox<TzrTextBox>(*this, n);
    if (!box || n < 0 || n >= VERSION::MaxItems) continue;
    const ITEM& item = def.items[n];
    const std::string raw =
        demo ? "0" : RawReadout(FHost.DeviceData(), readouts[r].First, readouts[r].Last);
    std::string text;
    if (r == 2) {
      const std::optional<double> value = ParseNumber(raw);
      if (!value) return;  // a device that left the bytes blank: the rest stay empty
      text = Fixed(*value / 10, 2) + " " + (chinese ? item.cunit : item.eunit);
    } else {
      const std::optional<int> value = ParseWholeNumber(raw);
      if (!value) return;
      if (r == 3) {
        text = std::to_string(*value) + " " + (chinese ? item.cunit : item.eunit);
      } else {
        text = std::to_string(*value) + " " + (chinese ? item.cunit1 : item.eunit1) + " / " +
               Fixed(*value * 1.8 + 32, 2) + " " + (chinese ? item.cunit2 : item.eunit2);
      }
    }
    box->SetText(UTF8ToUTF16(text));
  }
}
