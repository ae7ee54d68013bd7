#include "pages/ModelFamily.h"

#include <glib.h>

#include <cstdint>

#include "link/CarHardware.h"
#include "platform/rtl/AnsiText.h"

TModelFamily ModelFamilyOf(const std::string& Identity, const std::string& Hardware) {
  // A demo model's section name, "<model> <hardware>", stands for both texts.
  const std::string model = ModelKeyOf(Identity);
  const size_t blank = Identity.find(' ');
  const std::string hardware =
      Hardware.empty() && blank != std::string::npos ? Identity.substr(blank + 1) : Hardware;
  if (model == "AIRPLANE" || model == "AIRPLANE_PID" || model == "AIRPLANE_V2" ||
      model == "AIRPLANE_PID_V2")
    return TModelFamily::Airplane;
  if (model == "CAR_ESC" && IsLargeCarHardware(hardware)) return TModelFamily::LargeCar;
  if (model == "Ardent_HV_V4" || model == "Ardent_V4" || model == "Ardent_V4_FL")
    return TModelFamily::Ardent;
  return TModelFamily::General;
}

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
  int cut = Count;
  // Step back over continuation bytes to the start of the cut character.
  while (cut > 0 && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80) --cut;
  return Text.substr(0, cut);
}
