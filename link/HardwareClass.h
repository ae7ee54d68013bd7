#pragma once
// What the program knows of a device from its model key and hardware version:
// its model family and settings layout, where the identity read puts the
// device data, whether its firmware images are transformed, when its settings
// are read, which pages and setup-sheet parts it has and how the identity
// boxes name it. Every decision by model key or hardware version asks here,
// so that a new hardware is a change of HardwareClass.cpp alone.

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
// The settings buffer, which holds a settings block at these offsets: 32 KB.
inline constexpr int kSettingsBufferSize = 32768;

// Where the identity read puts information bytes 48 to 79.
enum class TDeviceDataPlace {
  Keep,        // nowhere: the device data and the extra identifier stay as they are
  LowerHalf,   // bytes 48 to 63 to device data 0 to 15
  UpperHalf,   // bytes 48 to 63 to device data 16 to 31
  BothHalves,  // bytes 48 to 63 to device data 0 to 15, bytes 64 to 79 to 16 to 31
  ExtraId,     // bytes 48 to 63 are the extra identifier
};

// In which product modes the connection start reads the settings block.
enum class TSettingsRead { Never, ControllerMode, AnyMode };

// The shipped demo models' hardware versions begin with this prefix, which no
// real controller reports, so a real device never finds their pages or
// firmware rows. A demo hardware version belongs to the family of the
// hardware it names ("DEMO-VL450SD" is a large car controller).
inline constexpr char kDemoHardwarePrefix[] = "DEMO-";

// True when the hardware version carries the demo prefix.
bool IsDemoHardware(const std::string& Hardware);
// The hardware version without a demo prefix: what the family rules read.
std::string FamilyHardware(const std::string& Hardware);

struct THardwareClass {
  TModelFamily Family = TModelFamily::General;
  TSettingsLayout Layout;  // the family's settings layout
  // The hardware version begins with "VELORIN_456"; or begins with "VL45" and
  // has "SD" as characters 6 and 7 or "BSD" as characters 6 to 8; or begins
  // with "VL46", "VL47" or "VL48" and has "SD" as characters 6 and 7
  // (characters counted from 1; a text too short for a test fails it). Read
  // from the hardware alone: it sizes the settings progress of every model.
  bool LargeCarHardware = false;
  bool Demo = false;  // the hardware version carries the demo prefix
  // Whether the model has told its key: a booting device reports "0".
  bool ModelTold = false;
  TDeviceDataPlace DeviceData = TDeviceDataPlace::Keep;
  // The firmware images are combined with a key from device data 18 to 31.
  bool ImageTransform = false;
  TSettingsRead SettingsRead = TSettingsRead::Never;
  // The airplane family's display table: 7 or 8 fixed combos; 0 elsewhere.
  int FixedCombos = 0;
  // kReadCommand and kDefaultsCommand carry the mode byte ("AIRPLANE" and "AIRPLANE_PID" have
  // none).
  bool ReadCarriesMode = true;
  // A non-empty extra identifier stands in for the firmware version in the
  // firmware look-ups.
  bool ExtraIdIsFirmware = false;
  // What kind of product the model key names (by containment, except the
  // analyzer); a key may name a program card and a data link at once.
  bool MotorAnalyzer = false, ProgramCard = false, DataLinkBox = false, Hub = false;
  // In the controller mode the shown page is group 0's page once the
  // device's values are shown; otherwise the status page.
  bool OpensGroupPage = false;
  bool GovernorPage = false;     // the fourth navigation entry shows the governor page
  bool SpeedCalculator = false;  // the speed calculator page, on screen and on the sheet
  bool SheetHeader = false;      // the setup sheet starts with the header dialog
  // How the identity boxes name the device: the model, the hardware, and the
  // hardware in the LCD program card mode.
  std::string ShownModel, ShownHardware, ShownCardHardware;

  // Whether the connection start reads the settings in this product mode.
  bool ReadsSettings(bool ControllerMode) const {
    return SettingsRead == TSettingsRead::AnyMode ||
           (ControllerMode && SettingsRead == TSettingsRead::ControllerMode);
  }
  // The firmware version for the look-ups of the firmware list and gates.
  std::string LookupFirmware(const std::string& Firmware, const std::string& ExtraId) const {
    return ExtraIdIsFirmware && !ExtraId.empty() ? ExtraId : Firmware;
  }
};

// A device's model key and hardware version, as the device reports them.
THardwareClass ClassifyHardware(const std::string& Model, const std::string& Hardware);

// The identity a page was built for (FModel, FHardware): a device's, or while
// a demo model is shown its section name "<model> <hardware>" with no
// hardware beside it, which stands for that model and hardware.
THardwareClass ClassifyPage(const std::string& Model, const std::string& Hardware);
