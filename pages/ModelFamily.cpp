/*
 * Sorts a model and its hardware version into a family, gives the family's settings offsets, and
 * converts the settings name between bytes and text. ModelFamilyOf splits a demo section name at
 * its first blank and passes both parts to DeviceFamilyOf, which consults IsLargeCarHardware only
 * for "CAR_ESC".
 */
#include "pages/ModelFamily.h"

#include <glib.h>

#include <cstdint>

#include "link/DemoFirmware.h"
#include "platform/rtl/AnsiText.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Characters from position (counted from 1) equal to part.
bool HasAt(const std::string& text, size_t position, const std::string& part) {
  // The size test comes first because compare throws when its start lies past the end; position
  // must be at least 1.
  return text.size() >= position - 1 + part.size() &&
         text.compare(position - 1, part.size(), part) == 0;
}

}  // namespace

TSettingsLayout SettingsLayoutOf(TModelFamily Family) {
  switch (Family) {
    case TModelFamily::Airplane:
      return {0, 16, 7, 0, 0, 0};
    case TModelFamily::LargeCar:
      return {48, 688, 64, 1376, 1424, 16};
    case TModelFamily::Ardent:
      return {48, 96, 64, 96, 144, 16};
    case TModelFamily::General:
      break;
  }
  return {176, 64, 192, 0, 96, 32};
}

bool IsLargeCarHardware(const std::string& demoOrHardware) {
  const std::string hardware = FamilyHardware(demoOrHardware);
  if (StartsWith(hardware, "VELORIN_456")) return true;
  // Character 5 may be anything: "VL45_SD" and "VL45XBSD" both pass here, while "VL46XBSD" fails
  // the loop below.
  if (StartsWith(hardware, "VL45") && (HasAt(hardware, 6, "SD") || HasAt(hardware, 6, "BSD")))
    return true;
  for (const char* prefix : {"VL46", "VL47", "VL48"})
    if (StartsWith(hardware, prefix) && HasAt(hardware, 6, "SD")) return true;
  return false;
}

TModelFamily DeviceFamilyOf(const std::string& model, const std::string& hardware) {
  if (model == "AIRPLANE" || model == "AIRPLANE_PID" || model == "AIRPLANE_V2" ||
      model == "AIRPLANE_PID_V2")
    return TModelFamily::Airplane;
  if (model == "CAR_ESC" && IsLargeCarHardware(hardware)) return TModelFamily::LargeCar;
  if (model == "Ardent_HV_V4" || model == "Ardent_V4" || model == "Ardent_V4_FL")
    return TModelFamily::Ardent;
  return TModelFamily::General;
}

TModelFamily ModelFamilyOf(const std::string& Identity, const std::string& Hardware) {
  // A demo model's section name, "<model> <hardware>", stands for both texts.
  const size_t blank = Identity.find(' ');
  // "CAR_ESC VL45_SD" with an empty Hardware yields "VL45_SD"; a Hardware that is given wins over
  // the section name.
  const std::string hardware =
      Hardware.empty() && blank != std::string::npos ? Identity.substr(blank + 1) : Hardware;
  return DeviceFamilyOf(ModelKeyOf(Identity), hardware);
}

// Without a blank, find returns npos and substr keeps the whole text.
std::string ModelKeyOf(const std::string& Model) { return Model.substr(0, Model.find(' ')); }

bool IsAirplaneV2(const std::string& Identity) {
  const std::string model = ModelKeyOf(Identity);
  return model == "AIRPLANE_V2" || model == "AIRPLANE_PID_V2";
}

std::string SettingsNameText(const uint8_t* Bytes, int Count) {
  int length = 0;
  while (length < Count && Bytes[length] != 0) ++length;
  const std::string raw(reinterpret_cast<const char*>(Bytes), length);
  if (g_utf8_validate(raw.data(), static_cast<gssize>(raw.size()), nullptr)) return raw;
  return AnsiToUTF8(raw);
}

std::string SettingsNameBytes(const std::string& Text, int Count) {
  if (static_cast<int>(Text.size()) <= Count) return Text;
  // Text[cut] is the first byte left out. With Count 4, the five bytes of "abcé" have a
  // continuation byte at index 4, so the cut moves to 3 and "abc" remains.
  int cut = Count;
  // Step back over continuation bytes to the start of the cut character.
  while (cut > 0 && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80) --cut;
  return Text.substr(0, cut);
}
