/*
 * Puts an analyzer with chosen log samples behind the simulated adapter and turns what the window
 * then shows into plain text. The constructor prepares the captions, the scratch folder and a
 * scene for the plot grid; a test then calls PlugAnalyzer, acts on the window and compares cell
 * text and repaint counts. The canvas setup has to be in place for as long as the scene exists.
 */
#include "tests/window_link/analyzer_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_controls.h"
#include "controls/zr_grid.h"
#include "controls/zr_plot_grid.h"
#include "lang/LangCommon.h"
#include "platform/rtl/SysUtils.h"
#include "tests/scene/visual_scene.h"
#include "tests/support/FrmInterfaceTestPeer.h"

AnalyzerFixture::AnalyzerFixture() {
  // The process id keeps test processes running side by side out of each other's folder.
  // current_test_info() is null outside a running test, so the fixture can only be built within
  // one.
  Folder = std::filesystem::temp_directory_path() /
           ("analyzer_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(Folder);
  TPeer::LangIni(*Form) = std::make_unique<TMemIniFile>(Path("lang.ini"));
  TPeer::LangIni(*Form)->WriteString(LangCommonSection, "eStart1", "Start");
  TPeer::LangIni(*Form)->WriteString(LangCommonSection, "eStart2", "Stop");
  TPeer::LangIni(*Form)->WriteString(LangCommonSection, "cStart1", "开始");
  TPeer::LangIni(*Form)->WriteString(LangCommonSection, "cStart2", "停止");
  TPeer::Analyzer(*Form).btnStart->SetText(u"Start");
  InitializeCanvasGdiPlus();
  Scene = std::make_unique<TTestRurev>(520, 330);
  // The plot grid leaves the analyzer page for this scene of its own size.
  TPeer::Analyzer(*Form).PlotGrid1->SetParent(nullptr);
  Scene->AddObject(TPeer::Analyzer(*Form).PlotGrid1);
  TPeer::Analyzer(*Form).PlotGrid1->SetBounds(0, 0, 520, 330);
  Scene->Rects.clear();  // only the repaints of what the test does count
}

AnalyzerFixture::~AnalyzerFixture() {
  // Members are destroyed after this body, so without the reset the scene would outlast the canvas
  // shutdown below.
  Scene.reset();
  FinalizeCanvasGdiPlus();
  std::error_code ignored;
  std::filesystem::remove_all(Folder, ignored);
}

TSimAnalyzer& AnalyzerFixture::PlugAnalyzer(const std::vector<TSimLogSample>& samples) {
  auto analyzer = std::make_unique<TSimAnalyzer>();
  analyzer->SetSamples(samples);
  // Taken before the move gives the analyzer away; a further call points it at the new one.
  Analyzer = analyzer.get();
  Controller = Analyzer;
  Device = &Adapter.Plug(std::move(analyzer));
  Arrive();
  // Connected in the analyzer's mode, as the start button asks; the frames
  // of the connection are not the test's.
  TPeer::MarkMode(*Form, TPeer::MotorChecker1(*Form));
  TPeer::Timer1Timer(*Form, Form.get());
  EXPECT_TRUE(TPeer::Connected(*Form)) << "the analyzer did not connect";
  // Written[0] is now the first frame the test itself causes.
  Device->Written.clear();
  return *Analyzer;
}

std::string AnalyzerFixture::Cell(TzrStringGrid* grid, int col, int row) {
  return UTF16ToUTF8(grid->GetCells(col, row));
}

std::string AnalyzerFixture::Row(TzrStringGrid* grid, int row) {
  return Cell(grid, 1, row) + " " + Cell(grid, 2, row) + " " + Cell(grid, 3, row);
}

// Columns are mean, maximum and minimum: speeds 1000 to 1703 in steps of 37 give "1351 1703 1000"
// first.
std::string AnalyzerFixture::Stats() const {
  return Row(TPeer::Analyzer(*Form).StringGrid2, 1) + " | " +
         Row(TPeer::Analyzer(*Form).StringGrid2, 2) + " | " +
         Row(TPeer::Analyzer(*Form).StringGrid2, 3);
}

int AnalyzerFixture::PlotRepaints() const { return int(Scene->Rects.size()); }

std::string AnalyzerFixture::Path(const std::string& name) const {
  return (Folder / name).string();
}

std::string AnalyzerFixture::ReadFile(const std::string& path) {
  // A file that cannot be opened gives an empty string.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void AnalyzerFixture::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}
