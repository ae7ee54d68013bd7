#pragma once
// The model families of the settings block: which family a model and its
// hardware belong to, where the family's values, limits and defaults lie and
// how the page shows them.

#include <cstdint>
#include <string>

enum class TModelFamily { Airplane, LargeCar, Ardent, General };

// The six offsets of a family's settings block: the block's start (A, the
// mode byte) and length (B), the current values (C), the mode information
// (D), the limits (E) and the factory defaults (F), as byte positions in
// the parameter buffer.
struct TSettingsLayout {
  int32_t Settings = 0, Length = 0, Value = 0, ModeInfo = 0, Limit = 0, Default = 0;
};
TSettingsLayout SettingsLayoutOf(TModelFamily Family);

// True when the hardware version begins with "VELORIN_456"; or begins with
// "VL45" and has "SD" as characters 6 and 7 or "BSD" as characters 6 to 8; or
// begins with "VL46", "VL47" or "VL48" and has "SD" as characters 6 and 7
// (characters counted from 1). A text too short for a test fails that test.
// A demo hardware version is tested without its demo prefix. The large car
// family has its own settings layout, device data and progress sizes.
bool IsLargeCarHardware(const std::string& Hardware);

// The family of a model key and hardware version as a device reports them:
// the airplane models first, then the large car (model "CAR_ESC" on large car
// hardware), then the Ardent models; every other model is general.
TModelFamily DeviceFamilyOf(const std::string& Model, const std::string& Hardware);
// The same for FModel: a device's model key, or a demo model's section name,
// whose first word is the model and whose rest stands in for an empty Hardware.
TModelFamily ModelFamilyOf(const std::string& Identity, const std::string& Hardware);
// The model key of FModel: the model a device reports, or, while a demo model
// is shown (FModel then holds its section name, "<model> <hardware>"), the
// section name's first word.
std::string ModelKeyOf(const std::string& Model);
// "AIRPLANE_V2" and "AIRPLANE_PID_V2" (FModel, as for ModelFamilyOf): the
// eight-combo airplane table.
bool IsAirplaneV2(const std::string& Identity);

// The settings name of the block: UTF-8 up to the first zero byte (all 15
// bytes when there is none); bytes that are not valid UTF-8 read as Windows-1252.
std::string SettingsNameText(const uint8_t* Bytes, int Count);
// The name's bytes: at most Count, cut at a character boundary.
std::string SettingsNameBytes(const std::string& Text, int Count);
