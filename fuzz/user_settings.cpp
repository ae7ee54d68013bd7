// The per-user settings file ($XDG_CONFIG_HOME/esctool/settings.ini, edited
// by hand): read by the program's loader, looked up as the chart's options
// are, and applied to a new chart (its palette and canvas), which is drawn.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "chart/Chart.h"
#include "chart/PlotRoutines.h"
#include "chart/PlotStartup.h"
#include "fuzz/fuzz_support.h"
#include "platform/rtl/UserSettings.h"

namespace fs = std::filesystem;

namespace {

// The settings file of a folder of this process's own.
std::string SettingsFile() {
  const fs::path config =
      fs::temp_directory_path() / ("esctool_fuzz_" + std::to_string(getpid()) + "_config");
  fs::create_directories(config / "esctool");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  InitializeChart();
  return TUserSettings::DefaultFileName();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const std::string file = SettingsFile();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
  const TUserSettings settings(file);
  for (const char* name : {"DefaultPalette", "DefaultCanvas", "Missing"}) {
    const bool there = settings.ValueExists(PlotOptionsKey, name);
    FuzzCheck(!there || settings.KeyExists(PlotOptionsKey), "a value lies in its key");
    (void)settings.ReadInteger(PlotOptionsKey, name, -1);
  }
  TChart chart(nullptr);
  chart.SetBounds(0, 0, 120, 90);
  try {
    std::unique_ptr<TBitmap>(chart.PlotCreateBitmap(clWhite, TRect{0, 0, 120, 90}, pf24bit, 0));
  } catch (const Exception&) {
  }
  return 0;
}
