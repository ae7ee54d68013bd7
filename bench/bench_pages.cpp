// Building the parameter page of the largest shipped model section (6 groups,
// 40 items) against loading that section's page definition alone, the two
// interleaved in the same run. The figure is the ratio build / load; both
// times are reported in milliseconds as well.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/frmInterface.h"
#include "bench/interleaved.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

// The demo section with the most items.
std::string LargestSection(const TMemIniFile& lang) {
  std::string largest;
  int most = -1;
  for (const std::string& section : lang.ReadSections()) {
    if (!lang.ReadBool(section, "demo", false)) continue;
    const int items = lang.ReadInteger(section, "item", 0);
    if (items > most) {
      most = items;
      largest = section;
    }
  }
  return largest;
}

void BM_PageBuildAgainstDefinitionLoad(benchmark::State& state) {
  TfrmInterface form(nullptr);
  TPeer::LangIni(form) =
      std::make_unique<TMemIniFile>(std::string(ESCTOOL_SOURCE_DIR) + "/resources/lang.ini");
  TPeer::ESCSpeedController1(form)->SetChecked(true);
  TPeer::SetDemo(form, true);
  const std::string section = LargestSection(*TPeer::LangIni(form));
  TPeer::LoadModelDefinition(form, section);
  if (TPeer::PageDef(form).item != 40) state.SkipWithError("no section of 40 items");
  // The page is built from the definition loaded just before it, as the
  // program does on each connection.
  ReportRatio(
      state, "parameter page of 40 items built", "loading its definition",
      [&] { TPeer::BuildParameterPages(form); }, [&] { TPeer::LoadModelDefinition(form, section); },
      31);
}
BENCHMARK(BM_PageBuildAgainstDefinitionLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
