/*
 * Converts a settings name between a fixed-size byte field and UTF-8 text.
 */
#include "pages/SettingsName.h"

#include <glib.h>

#include "platform/rtl/AnsiText.h"

std::string SettingsNameText(const uint8_t* Bytes, int Count) {
  int length = 0;
  while (length < Count && Bytes[length] != 0) ++length;
  const std::string raw(reinterpret_cast<const char*>(Bytes), length);
  if (g_utf8_validate(raw.data(), static_cast<gssize>(raw.size()), nullptr)) return raw;
  return AnsiToUTF8(raw);
}

std::string SettingsNameBytes(const std::string& Text, int Count) {
  if (static_cast<int>(Text.size()) <= Count) return Text;
  // Text[cut] is the first byte dropped: "abé" (4 bytes) with Count 3 steps from 3 to 2 and gives
  // "ab".
  int cut = Count;
  // Step back over continuation bytes to the start of the cut character.
  while (cut > 0 && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80) --cut;
  return Text.substr(0, cut);
}
