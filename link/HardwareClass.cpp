#include "link/HardwareClass.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

using TNames = std::initializer_list<const char*>;

bool IsOneOf(const std::string& model, TNames names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return model == name; });
}

bool ContainsAny(const std::string& model, TNames parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const char* part) { return model.find(part) != std::string::npos; });
}

bool BeginsWithAny(const std::string& hardware, TNames prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char* prefix) { return hardware.starts_with(prefix); });
}

// Characters from position (counted from 1) equal to part, as the hardware
// naming counts them.
bool HasAt(const std::string& text, size_t position, const char* part) {
  const size_t n = std::strlen(part);
  return text.size() >= position - 1 + n && text.compare(position - 1, n, part) == 0;
}

// The model keys of the families with settings layouts of their own.
constexpr TNames kAirplaneModels = {"AIRPLANE", "AIRPLANE_PID", "AIRPLANE_V2", "AIRPLANE_PID_V2"};
constexpr TNames kArdentModels = {"Ardent_V4", "Ardent_HV_V4", "Ardent_V4_FL"};

// The large car hardware without its "VELORIN_456" line: the hardware whose
// device data fill both halves and whose images are transformed.
bool IsLargeCarSd(const std::string& hardware) {
  if (hardware.starts_with("VL45")) return HasAt(hardware, 6, "SD") || HasAt(hardware, 6, "BSD");
  return BeginsWithAny(hardware, {"VL46", "VL47", "VL48"}) && HasAt(hardware, 6, "SD");
}

bool IsLargeCar(const std::string& hardware) {
  return hardware.starts_with("VELORIN_456") || IsLargeCarSd(hardware);
}

TModelFamily FamilyOf(const std::string& model, const std::string& hardware) {
  if (IsOneOf(model, kAirplaneModels)) return TModelFamily::Airplane;
  if (model == "CAR_ESC" && IsLargeCar(hardware)) return TModelFamily::LargeCar;
  if (IsOneOf(model, kArdentModels)) return TModelFamily::Ardent;
  return TModelFamily::General;
}

// The devices whose device data's upper half comes from information bytes
// 48 to 63 and whose firmware images are transformed: the Ardent V3 models,
// the car controllers on "VL46" to "VL48" hardware with "SL" as characters 6
// and 7, and the boat controllers on "VL80" hardware with "_YT" as characters
// 6 to 8.
bool IsUpperHalfTransformed(const std::string& model, const std::string& hardware) {
  if (model == "Ardent_V3" || model == "Ardent_HV_V3") return true;
  if (model == "CAR_ESC")
    return BeginsWithAny(hardware, {"VL46", "VL47", "VL48"}) && HasAt(hardware, 6, "SL");
  return model == "BOAT_ESC" && hardware.starts_with("VL80") && HasAt(hardware, 6, "_YT");
}

// The first rule that applies, in the order the identity read tests them.
TDeviceDataPlace DeviceDataOf(const std::string& model, const std::string& hardware) {
  const bool car = model == "CAR_ESC";
  if (car && hardware.starts_with("VELORIN_456")) return TDeviceDataPlace::LowerHalf;
  if (IsUpperHalfTransformed(model, hardware)) return TDeviceDataPlace::UpperHalf;
  if (car && IsLargeCarSd(hardware)) return TDeviceDataPlace::BothHalves;
  if (IsOneOf(model, kArdentModels)) return TDeviceDataPlace::UpperHalf;
  if (model == "VO_VAV_OVI_V5" || ContainsAny(model, {"VL_DATALINK"}))
    return TDeviceDataPlace::ExtraId;
  return TDeviceDataPlace::Keep;
}

bool TakesImageTransform(const std::string& model, const std::string& hardware) {
  return IsUpperHalfTransformed(model, hardware) || (model == "CAR_ESC" && IsLargeCarSd(hardware));
}

// The airplane family's models read their 16-byte block in the controller
// mode as "AIRPLANE_ESC" does: their page shows the device's bytes, and a
// page never filled from the device is never written.
TSettingsRead SettingsReadOf(const std::string& model, const std::string& hardware) {
  if (IsOneOf(model, {"Ardent_V4", "Ardent_HV_V4", "BOAT_ESC", "CAR_ESC", "MOTOR_CHECKER"}))
    return TSettingsRead::AnyMode;
  if (hardware != "0" &&
      (model == "AIRPLANE_ESC" || model == "Ardent_V3" || IsOneOf(model, kAirplaneModels)))
    return TSettingsRead::ControllerMode;
  return TSettingsRead::Never;
}

std::string ShownModelOf(const std::string& model) {
  if (model.find("VL") == std::string::npos) return model;
  return "QB" + model.substr(std::min<size_t>(2, model.size()));
}

std::string ShownHardwareOf(const std::string& hardware) {
  if (hardware.find("VL316") == std::string::npos) return hardware;
  return "QB" + hardware.substr(2);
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

bool IsDemoHardware(const std::string& Hardware) {
  return Hardware.starts_with(kDemoHardwarePrefix);
}

std::string FamilyHardware(const std::string& Hardware) {
  return IsDemoHardware(Hardware) ? Hardware.substr(std::strlen(kDemoHardwarePrefix)) : Hardware;
}

THardwareClass ClassifyHardware(const std::string& Model, const std::string& Hardware) {
  const std::string& m = Model;
  const std::string h = FamilyHardware(Hardware);
  THardwareClass c;
  c.Family = FamilyOf(m, h);
  c.Layout = SettingsLayoutOf(c.Family);
  c.LargeCarHardware = IsLargeCar(h);
  c.Demo = IsDemoHardware(Hardware);
  c.ModelTold = !m.empty() && m != "0";
  c.DeviceData = DeviceDataOf(m, h);
  c.ImageTransform = TakesImageTransform(m, h);
  c.SettingsRead = SettingsReadOf(m, Hardware);
  if (c.Family == TModelFamily::Airplane)
    c.FixedCombos = IsOneOf(m, {"AIRPLANE_V2", "AIRPLANE_PID_V2"}) ? 8 : 7;
  c.ReadCarriesMode = !IsOneOf(m, {"AIRPLANE", "AIRPLANE_PID"});
  c.ExtraIdIsFirmware = m == "VO_VAV_OVI_V5";
  c.MotorAnalyzer = m == "MOTOR_CHECKER";
  c.ProgramCard = ContainsAny(m, {"PROGRAMECARD"});
  c.DataLinkBox = ContainsAny(m, {"DATALINK"});
  c.Hub = ContainsAny(m, {"HUB"});
  c.OpensGroupPage = ContainsAny(m, {"AIRPLANE_ESC", "Ardent_V3", "Ardent_V4", "Ardent_HV_V4",
                                     "BOAT_ESC", "MOTOR_CHECKER", "CAR_ESC"});
  c.GovernorPage = ContainsAny(m, {"Ardent_HV_V4", "Ardent_V4"});
  c.SpeedCalculator = IsOneOf(m, {"AIRPLANE_ESC", "AIRPLANE_ESC_HV"});
  c.SheetHeader = !IsOneOf(m, {"AIRPLANE_ESC", "AIRPLANE_ESC_HV", "BOAT_ESC", "Ardent_V3",
                               "Ardent_HV_V3", "Ardent_HV_V4", "Ardent_V4", "Ardent_V4_FL"});
  c.ShownModel = ShownModelOf(m);
  c.ShownHardware = ShownHardwareOf(Hardware);
  c.ShownCardHardware =
      m == "PROGRAMECARD" && Hardware == "MYXHarLINKV1.0" ? "VL310 V1.0" : Hardware;
  return c;
}

THardwareClass ClassifyPage(const std::string& Model, const std::string& Hardware) {
  const size_t blank = Model.find(' ');
  if (!Hardware.empty() || blank == std::string::npos) return ClassifyHardware(Model, Hardware);
  return ClassifyHardware(Model.substr(0, blank), Model.substr(blank + 1));
}
