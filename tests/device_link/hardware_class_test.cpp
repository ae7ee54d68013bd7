// The hardware classifier: every known model key and hardware version with
// its answers, and the edges of the rules behind them. No window is made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/HardwareClass.h"

namespace {

const char* FamilyText(TModelFamily family) {
  switch (family) {
    case TModelFamily::Airplane:
      return "airplane";
    case TModelFamily::LargeCar:
      return "large-car";
    case TModelFamily::Ardent:
      return "ardent";
    case TModelFamily::General:
      break;
  }
  return "general";
}

const char* DeviceDataText(TDeviceDataPlace place) {
  switch (place) {
    case TDeviceDataPlace::LowerHalf:
      return " data:lower";
    case TDeviceDataPlace::UpperHalf:
      return " data:upper";
    case TDeviceDataPlace::BothHalves:
      return " data:both";
    case TDeviceDataPlace::ExtraId:
      return " data:extra-id";
    case TDeviceDataPlace::Keep:
      break;
  }
  return "";
}

const char* SettingsReadText(TSettingsRead read) {
  switch (read) {
    case TSettingsRead::ControllerMode:
      return " read:controller";
    case TSettingsRead::AnyMode:
      return " read:any";
    case TSettingsRead::Never:
      break;
  }
  return "";
}

// Every answer in one line, so that a row of the table reads as what the
// program does with that device; answers at their usual value are left out.
std::string AnswerLine(const THardwareClass& c, const std::string& model,
                       const std::string& hardware) {
  std::string t = FamilyText(c.Family);
  if (c.LargeCarHardware) t += " large-hardware";
  if (c.Demo) t += " demo";
  if (!c.ModelTold) t += " untold";
  t += DeviceDataText(c.DeviceData);
  if (c.ImageTransform) t += " transform";
  t += SettingsReadText(c.SettingsRead);
  if (c.FixedCombos) t += " combos:" + std::to_string(c.FixedCombos);
  if (!c.ReadCarriesMode) t += " no-mode-byte";
  if (c.ExtraIdIsFirmware) t += " extra-id-is-firmware";
  if (c.MotorAnalyzer) t += " analyzer";
  if (c.ProgramCard) t += " card";
  if (c.DataLinkBox) t += " datalink";
  if (c.Hub) t += " hub";
  if (c.OpensGroupPage) t += " group-page";
  if (c.GovernorPage) t += " governor";
  if (c.SpeedCalculator) t += " calculator";
  if (!c.SheetHeader) t += " no-header";
  if (c.ShownModel != model) t += " shown:" + c.ShownModel;
  if (c.ShownHardware != hardware) t += " shown-hw:" + c.ShownHardware;
  if (c.ShownCardHardware != hardware) t += " card-hw:" + c.ShownCardHardware;
  return t;
}

struct TKnownName {
  const char *Model, *Hardware, *Answers;
};

// Every model key the program knows, on each kind of hardware its rules tell
// apart, as the device reports them.
const TKnownName kKnownDevices[] = {
    {"AIRPLANE", "AP40", "airplane read:controller combos:7 no-mode-byte"},
    {"AIRPLANE_PID", "AP40", "airplane read:controller combos:7 no-mode-byte"},
    {"AIRPLANE_V2", "AP40", "airplane read:controller combos:8"},
    {"AIRPLANE_PID_V2", "AP40", "airplane read:controller combos:8"},
    {"AIRPLANE_ESC", "AP60", "general read:controller group-page calculator no-header"},
    {"AIRPLANE_ESC_HV", "AP60", "general group-page calculator no-header"},
    {"CAR_ESC", "VELORIN_456", "large-car large-hardware data:lower read:any group-page"},
    {"CAR_ESC", "VL450SD", "large-car large-hardware data:both transform read:any group-page"},
    {"CAR_ESC", "VL45_BSD", "large-car large-hardware data:both transform read:any group-page"},
    {"CAR_ESC", "VL460SD", "large-car large-hardware data:both transform read:any group-page"},
    {"CAR_ESC", "VL470SD", "large-car large-hardware data:both transform read:any group-page"},
    {"CAR_ESC", "VL480SD", "large-car large-hardware data:both transform read:any group-page"},
    {"CAR_ESC", "VL46_SL01", "general data:upper transform read:any group-page"},
    {"CAR_ESC", "VL80_SD01", "general read:any group-page"},
    {"Ardent_V3", "ARD60", "general data:upper transform read:controller group-page no-header"},
    {"Ardent_HV_V3", "ARD60", "general data:upper transform no-header"},
    {"Ardent_V4", "ARD80", "ardent data:upper read:any group-page governor no-header"},
    {"Ardent_HV_V4", "ARD80", "ardent data:upper read:any group-page governor no-header"},
    {"Ardent_V4_FL", "ARD80", "ardent data:upper group-page governor no-header"},
    {"BOAT_ESC", "VL80__YT", "general data:upper transform read:any group-page no-header"},
    {"BOAT_ESC", "G60_HW1", "general read:any group-page no-header"},
    {"MOTOR_CHECKER", "MC10", "general read:any analyzer group-page"},
    {"PROGRAMECARD", "MYXHarLINKV1.0", "general card card-hw:VL310 V1.0"},
    {"VL_DATALINK", "DL8", "general data:extra-id datalink shown:QB_DATALINK"},
    {"VO_VAV_OVI_V5", "VL316_V2", "general data:extra-id extra-id-is-firmware shown-hw:QB316_V2"},
    // A booting device behind the data link tells "0" for its model and hardware.
    {"0", "0", "general untold"},
};

TEST(HardwareClass, EveryKnownDeviceWithItsAnswers) {
  for (const TKnownName& name : kKnownDevices) {
    const THardwareClass c = ClassifyHardware(name.Model, name.Hardware);
    EXPECT_EQ(AnswerLine(c, name.Model, name.Hardware), name.Answers)
        << name.Model << " " << name.Hardware;
    const TSettingsLayout own = SettingsLayoutOf(c.Family);
    EXPECT_EQ(
        (std::vector{c.Layout.Settings, c.Layout.Length, c.Layout.Value, c.Layout.ModeInfo,
                     c.Layout.Limit, c.Layout.Default}),
        (std::vector{own.Settings, own.Length, own.Value, own.ModeInfo, own.Limit, own.Default}))
        << name.Model;
  }
}

// The shipped demo models' pages hold their section name in FModel and no
// hardware: each has the answers of the model and the hardware it names,
// and the demo mark on top.
TEST(HardwareClass, EveryShippedDemoPageWithItsAnswers) {
  const TKnownName demos[] = {
      {"AIRPLANE DEMO-AP40_V1", "AP40_V1", "airplane demo read:controller combos:7 no-mode-byte"},
      {"CAR_ESC DEMO-VL450SD", "VL450SD",
       "large-car large-hardware demo data:both transform read:any group-page"},
      {"Ardent_V4 DEMO-ARD80_V2", "ARD80_V2",
       "ardent demo data:upper read:any group-page governor no-header"},
      {"BOAT_ESC DEMO-G60_HW1", "G60_HW1", "general demo read:any group-page no-header"},
      {"AIRPLANE_ESC DEMO-AP60_V1", "AP60_V1",
       "general demo read:controller group-page calculator no-header"},
      {"MOTOR_CHECKER DEMO-MC10_V1", "MC10_V1", "general demo read:any analyzer group-page"},
      {"PROGRAMECARD DEMO-LCD10_V1", "LCD10_V1", "general demo card"},
      {"VL_DATALINK DEMO-DL8_V1", "DL8_V1",
       "general demo data:extra-id datalink shown:QB_DATALINK"},
  };
  for (const TKnownName& demo : demos) {
    const std::string section = demo.Model;
    const std::string model = section.substr(0, section.find(' '));
    const std::string hardware = section.substr(section.find(' ') + 1);
    EXPECT_EQ(FamilyHardware(hardware), demo.Hardware);
    const THardwareClass page = ClassifyPage(section, "");
    EXPECT_EQ(AnswerLine(page, model, hardware), demo.Answers) << section;
    // The real hardware the demo names has the same answers but the demo mark.
    const THardwareClass real = ClassifyHardware(model, demo.Hardware);
    EXPECT_FALSE(real.Demo) << section;
    EXPECT_EQ(real.Family, page.Family) << section;
    EXPECT_EQ(real.ImageTransform, page.ImageTransform) << section;
    EXPECT_EQ(real.DeviceData, page.DeviceData) << section;
  }
}

TEST(HardwareClass, SettingsLayoutOfEachFamily) {
  const struct {
    TModelFamily family;
    std::vector<int> offsets;
  } cases[] = {{TModelFamily::Airplane, {0, 16, 7, 0, 0, 0}},
               {TModelFamily::LargeCar, {48, 688, 64, 1376, 1424, 16}},
               {TModelFamily::Ardent, {48, 96, 64, 96, 144, 16}},
               {TModelFamily::General, {176, 64, 192, 0, 96, 32}}};
  for (const auto& c : cases) {
    const TSettingsLayout l = SettingsLayoutOf(c.family);
    EXPECT_EQ((std::vector{l.Settings, l.Length, l.Value, l.ModeInfo, l.Limit, l.Default}),
              c.offsets)
        << FamilyText(c.family);
  }
}

TEST(HardwareClass, LargeCarHardwareByCharacterPosition) {
  const struct {
    const char* hardware;
    bool large;
  } cases[] = {{"VELORIN_456", true},
               {"VELORIN_456X", true},
               {"VELORIN_45", false},
               {"VL45_SD", true},
               {"VL45_BSD", true},
               {"VL45_B", false},
               {"VL45_", false},
               {"VL46_SD1", true},
               {"VL47XSD", true},
               {"VL48_SL", false},
               {"VL49_SD", false},
               {"VL46", false},
               {"", false},
               // demo hardware belongs to the family it names
               {"DEMO-VL450SD", true},
               {"DEMO-VL46", false},
               {"X-VL450SD", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyHardware("CAR_ESC", c.hardware).LargeCarHardware, c.large) << c.hardware;
    // The hardware alone decides, whatever the model.
    EXPECT_EQ(ClassifyHardware("BOAT_ESC", c.hardware).LargeCarHardware, c.large) << c.hardware;
  }
}

TEST(HardwareClass, ImageTransformEdges) {
  const struct {
    const char* model;
    const char* hardware;
    bool expected;
  } cases[] = {
      {"Ardent_V3", "", true},           {"Ardent_HV_V3", "X", true},
      {"CAR_ESC", "VL46_SL", true},      {"CAR_ESC", "VL48XSD", true},
      {"CAR_ESC", "VL45_SD", true},      {"CAR_ESC", "VL45_BSD", true},
      {"CAR_ESC", "VL45_SL", false},     {"CAR_ESC", "VELORIN_456", false},
      {"BOAT_ESC", "VL80__YT", true},    {"BOAT_ESC", "VL80_YT", false},
      {"CAR_ESC", "VL4", false},         {"Ardent_V2", "VL46_SL", false},
      {"CAR_ESC", "DEMO-VL450SD", true},  // demo hardware as the hardware it names
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyHardware(c.model, c.hardware).ImageTransform, c.expected)
        << c.model << " " << c.hardware;
}

// A model "0" never reads its settings, and neither does a controller-mode
// model on hardware "0"; the models read in any mode whatever their hardware.
TEST(HardwareClass, SettingsReadByModeAndHardware) {
  EXPECT_TRUE(ClassifyHardware("AIRPLANE_ESC", "AP60").ReadsSettings(true));
  EXPECT_FALSE(ClassifyHardware("AIRPLANE_ESC", "AP60").ReadsSettings(false));
  EXPECT_FALSE(ClassifyHardware("AIRPLANE_ESC", "0").ReadsSettings(true));
  EXPECT_TRUE(ClassifyHardware("CAR_ESC", "0").ReadsSettings(false));
  EXPECT_FALSE(ClassifyHardware("Ardent_V4_FL", "ARD80").ReadsSettings(true));
}

// Containment rules find a known key inside a longer one; exact rules do not.
TEST(HardwareClass, ContainedAndExactNames) {
  const THardwareClass fl = ClassifyHardware("Ardent_V4_FL2", "X");
  EXPECT_TRUE(fl.GovernorPage);
  EXPECT_TRUE(fl.OpensGroupPage);
  EXPECT_EQ(fl.Family, TModelFamily::General);
  EXPECT_TRUE(fl.SheetHeader);
  const THardwareClass hub = ClassifyHardware("VL_HUB", "H1");
  EXPECT_TRUE(hub.Hub);
  EXPECT_FALSE(hub.DataLinkBox);
  const THardwareClass both = ClassifyHardware("PROGRAMECARD_DATALINK", "MYXHarLINKV1.0");
  EXPECT_TRUE(both.ProgramCard);
  EXPECT_TRUE(both.DataLinkBox);
  // The card's hardware is renamed for the model "PROGRAMECARD" alone.
  EXPECT_EQ(both.ShownCardHardware, "MYXHarLINKV1.0");
  EXPECT_FALSE(ClassifyHardware("MOTOR_CHECKER2", "M").MotorAnalyzer);
  EXPECT_EQ(ClassifyHardware("ESC_A", "VL310").ShownModel, "ESC_A");
  EXPECT_EQ(ClassifyHardware("ESC_A", "VL310").ShownHardware, "VL310");
}

// A demo model's page holds its section name in FModel and no hardware: the
// answers are those of the section's model key and hardware; with a hardware
// beside it FModel is a device's model key, taken whole.
TEST(HardwareClass, PageIdentity) {
  const struct {
    const char *identity, *hardware;
    TModelFamily family;
  } cases[] = {
      {"AIRPLANE DEMO-AP40_V1", "", TModelFamily::Airplane},
      {"AIRPLANE_PID_V2 DEMO-X", "", TModelFamily::Airplane},
      {"CAR_ESC DEMO-VL450SD", "", TModelFamily::LargeCar},
      {"CAR_ESC DEMO-VL80_SD01", "", TModelFamily::General},
      {"Ardent_V4 DEMO-ARD80_V2", "", TModelFamily::Ardent},
      {"BOAT_ESC DEMO-G60_HW1", "", TModelFamily::General},
      {"CAR_ESC", "VL450SD", TModelFamily::LargeCar},
      {"CAR_ESC", "", TModelFamily::General},
      {"AIRPLANE_V2", "H1", TModelFamily::Airplane},
      {"CAR_ESC X", "VL450SD", TModelFamily::General},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassifyPage(c.identity, c.hardware).Family, c.family) << c.identity;
  EXPECT_EQ(ClassifyPage("AIRPLANE_V2 DEMO-AP40_V2", "").FixedCombos, 8);
  EXPECT_EQ(ClassifyPage("AIRPLANE DEMO-AP40_V1", "").FixedCombos, 7);
}

TEST(HardwareClass, FirmwareForTheLookups) {
  const THardwareClass extra = ClassifyHardware("VO_VAV_OVI_V5", "H");
  EXPECT_EQ(extra.LookupFirmware("V1.0", "X2"), "X2");
  EXPECT_EQ(extra.LookupFirmware("V1.0", ""), "V1.0");
  // The data link keeps an extra identifier too, but its firmware is its own.
  EXPECT_EQ(ClassifyHardware("VL_DATALINK", "H").LookupFirmware("V1.0", "X2"), "V1.0");
}

}  // namespace
