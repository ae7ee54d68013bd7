// The curve editors' pointer read-out ("X: ... Y: ...") with the pointer
// moved over the plot through the X server: it shows the pointer's place
// and covers nothing of the plot, its curve and its nodes (the plot's
// pixels on the screen are the same with the read-out shown and hidden).

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "controls/zr_labels.h"
#include "controls/zr_plot_grid.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"
#include "tests/walks/page_walk.h"

namespace {

struct TReadOut {
  bool Shown = false;
  std::string Text;
  bool PlotUnchanged = false;
};

// Moves the pointer onto the plot at (X, Y) of the plot's pixels, next to
// the curve, reads the read-out and the plot's pixels; then moves it below
// the plot (the read-out hides) and reads the plot again.
TReadOut Visit(TCurveForm* Editor, TzrLabel* ReadOut, float X, float Y) {
  TReadOut seen;
  TzrPlotGrid* plot = Editor->PlotGrid1;
  const TzrPoint on = plot->LocalToAbsolute({X, Y});
  const TzrPoint below = Editor->Label3->LocalToAbsolute({Editor->Label3->GetWidth() / 2, 30});
  int sx = 0, sy = 0;
  if (!XWidgetPoint(Editor->ControlsScene->Handle(), on.X - 20, on.Y, sx, sy)) return seen;
  XMoveTo(sx, sy);  // entering the plot
  EXPECT_TRUE(XInputHandled()) << "the move did not come";
  XWidgetPoint(Editor->ControlsScene->Handle(), on.X, on.Y, sx, sy);
  XMoveTo(sx, sy);
  EXPECT_TRUE(XInputHandled()) << "the move did not come";
  walk::TWalk::WaitAnimations(Editor->ControlsScene);
  seen.Shown = ReadOut->GetVisible();
  seen.Text = UTF16ToUTF8(ReadOut->GetText());
  const std::vector<unsigned> with = walk::ScreenPixels(Editor->ControlsScene, plot);
  XWidgetPoint(Editor->ControlsScene->Handle(), below.X, below.Y, sx, sy);
  XMoveTo(sx, sy);
  EXPECT_TRUE(XInputHandled()) << "the move did not come";
  walk::TWalk::WaitAnimations(Editor->ControlsScene);
  const std::vector<unsigned> without = walk::ScreenPixels(Editor->ControlsScene, plot);
  seen.PlotUnchanged = !with.empty() && with == without;
  EXPECT_FALSE(ReadOut->GetVisible()) << "the read-out hides when the pointer leaves the plot";
  return seen;
}

class CurveReadOutWalk : public walk::TPageWalk {};

TEST_P(CurveReadOutWalk, TheReadOutCoversNothingOfThePlot) {
  StartWindow();
  // Brake & Power -> Brake Curve -> Custom: the 256-point editor, its
  // straight curve through the point (60, 60) at plot pixel (136, 211).
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(4));
  auto* brake = Find<TzrStringComboBox>("cbItem19");
  ASSERT_NE(brake, nullptr);
  TReadOut curve;
  WhileEditorShown<TfrmGraph>(
      [&] { return TPeer::GraphForm(*Form); },
      [&](TfrmGraph* editor) { curve = Visit(editor, editor->Label65, 136, 206); },
      [&] {
        ASSERT_NE(OpenList(Scene, brake), 0u);
        ClickEntry(brake, 1);
      });
  EXPECT_TRUE(curve.Shown);
  EXPECT_EQ(curve.Text.rfind("X: 23%", 0), 0u) << curve.Text;
  EXPECT_TRUE(curve.PlotUnchanged) << "the read-out is drawn over the plot";

  // Sound & Light -> Start-up Tune -> Custom: the 64-sample editor.
  ASSERT_NO_FATAL_FAILURE(OpenGroup(6));
  auto* tune = Find<TzrStringComboBox>("cbItem30");
  ASSERT_NE(tune, nullptr);
  TReadOut samples;
  WhileEditorShown<TfrmGraph2>(
      [&] { return TPeer::Graph2Form(*Form); },
      [&](TfrmGraph2* editor) { samples = Visit(editor, editor->PointTips, 264, 180); },
      [&] {
        ASSERT_NE(OpenList(Scene, tune), 0u);
        ClickEntry(tune, 1);
      });
  EXPECT_TRUE(samples.Shown);
  EXPECT_EQ(samples.Text.rfind("X: ", 0), 0u) << samples.Text;
  EXPECT_TRUE(samples.PlotUnchanged) << "the read-out is drawn over the plot";
}

INSTANTIATE_TEST_SUITE_P(Language, CurveReadOutWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
