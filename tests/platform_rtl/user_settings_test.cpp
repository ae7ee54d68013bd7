/*
 * Checks that settings are read from an ini file found through XDG_CONFIG_HOME or else HOME, and
 * that the system's version is reported. The fixture remembers both variables, points them at a
 * temporary folder and puts them back afterwards, which keeps the user's own settings out of the
 * tests. A test that needs a file writes it first and makes its TUserSettings afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/rtl/UserSettings.h"

namespace {

// Points XDG_CONFIG_HOME and HOME at a private folder for one test.
class UserSettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    FFolder =
        std::filesystem::temp_directory_path() / ("esctool-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(FFolder / "config/esctool");
    // Both values must be saved before setenv replaces them, or TearDown would restore the private
    // folder.
    Save("XDG_CONFIG_HOME", FOldConfig);
    Save("HOME", FOldHome);
    setenv("XDG_CONFIG_HOME", (FFolder / "config").c_str(), 1);
    setenv("HOME", FFolder.c_str(), 1);
  }
  void TearDown() override {
    Restore("XDG_CONFIG_HOME", FOldConfig);
    Restore("HOME", FOldHome);
    std::filesystem::remove_all(FFolder);
  }
  void Write(const std::string& text) {
    // Binary mode keeps CR and LF as given. The temporary stream replaces the old file and closes
    // at the end of the statement, so a reader made next finds the whole text.
    std::ofstream(FFolder / "config/esctool/settings.ini", std::ios::binary) << text;
  }

  std::filesystem::path FFolder;

 private:
  static void Save(const char* name, std::pair<bool, std::string>& old) {
    const char* value = std::getenv(name);
    // The flag tells an unset variable from one set to empty text, so Restore can unset the
    // former.
    old = {value != nullptr, value ? value : ""};
  }
  static void Restore(const char* name, const std::pair<bool, std::string>& old) {
    if (old.first)
      setenv(name, old.second.c_str(), 1);
    else
      unsetenv(name);
  }
  std::pair<bool, std::string> FOldConfig, FOldHome;
};

TEST_F(UserSettingsFolder, FileFollowsXdgConfigHomeElseHome) {
  EXPECT_EQ(TUserSettings::DefaultFileName(), (FFolder / "config/esctool/settings.ini").string());
  setenv("XDG_CONFIG_HOME", "relative/folder", 1);  // not absolute: ignored
  EXPECT_EQ(TUserSettings::DefaultFileName(), (FFolder / ".config/esctool/settings.ini").string());
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(TUserSettings::DefaultFileName(), (FFolder / ".config/esctool/settings.ini").string());
}

TEST_F(UserSettingsFolder, LooksValuesUpByKeyPathAndName) {
  Write(
      "\xEF\xBB\xBF; comment\r\n"
      "[Software\\Vendor\\Chart]\r\n"
      "DefaultCanvas = TPlotCanvas3D\r\n"
      "DefaultPalette=2\r\n"
      "DefaultPalette=5\r\n"
      "no equals sign\r\n"
      "Hex=$10\r\n"
      "[Other]\n"
      "Word=\xE7\x94\xB5\n");
  const TUserSettings settings;
  EXPECT_TRUE(settings.KeyExists("software/vendor/chart/"));
  EXPECT_FALSE(settings.KeyExists("Software\\Vendor"));
  EXPECT_EQ(settings.ReadString("\\SOFTWARE\\Vendor\\Chart", "defaultcanvas", "x"),
            "TPlotCanvas3D");
  // The name stands twice in the section, as 2 and then 5: the first one counts.
  EXPECT_EQ(settings.ReadInteger("Software\\Vendor\\Chart", "DefaultPalette", -1), 2);
  EXPECT_EQ(settings.ReadInteger("Software\\Vendor\\Chart", "Hex", -1), 16);
  // "TPlotCanvas3D" is no number, so the default comes back although the value exists.
  EXPECT_EQ(settings.ReadInteger("Software\\Vendor\\Chart", "DefaultCanvas", -1), -1);
  EXPECT_FALSE(settings.ValueExists("Other", "DefaultPalette"));
  EXPECT_EQ(settings.ReadString("Other", "Word", ""), "\xE7\x94\xB5");
  EXPECT_EQ(settings.ReadString("Missing", "Word", "fallback"), "fallback");
}

// A line ends at CR, LF or CR LF, as the ini writer that saves the chart's
// options reads it: a file another editor saved with CR alone keeps every
// option.
TEST_F(UserSettingsFolder, EveryLineBreakEndsALine) {
  for (const std::string brk : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(brk == "\r" ? "CR" : brk == "\n" ? "LF" : "CR LF");
    Write("[Software\\Vendor\\Chart]" + brk + "DefaultPalette=2" + brk + "[Other]" + brk +
          "Word=\xE7\x94\xB5" + brk);
    const TUserSettings settings;
    EXPECT_EQ(settings.ReadInteger("Software\\Vendor\\Chart", "DefaultPalette", -1), 2);
    EXPECT_EQ(settings.ReadString("Other", "Word", ""), "\xE7\x94\xB5");
    // Word belongs to [Other]; finding it here would mean that the second heading had not begun a
    // new section.
    EXPECT_FALSE(settings.ValueExists("Software\\Vendor\\Chart", "Word"));
  }
}

TEST_F(UserSettingsFolder, MissingFileGivesDefaults) {
  const TUserSettings settings;
  EXPECT_FALSE(settings.KeyExists("Software"));
  EXPECT_EQ(settings.ReadInteger("Software", "x", 7), 7);
}

TEST(OSVersion, ComesFromUname) {
  const TOSVersion version = GetOSVersion();
  EXPECT_EQ(version.Name.rfind("Linux ", 0), 0u) << version.Name;
  EXPECT_GE(version.Major, 2);
}

}  // namespace
