// A change of a chart font repaints the chart on the screen (run under
// xvfb-run), also a size change that keeps the font's pixel height.

#include <string>

#include "chart/ChartAxisTitle.h"
#include "chart_screen.h"

namespace {

using FontOnScreen = ChartScreen;

// 8 to 8.5 and 8.75 and back to 8 keep the height of 11 pixels that the
// framework font holds; 9 changes it. Each repaints, for the axis title's
// font and for the labels' font alike.
TEST_F(FontOnScreen, SizeChangesRepaintTheChartAlsoWithinOnePixelHeight) {
  TChartAxisTitle* title = Left()->GetAxisTitle();
  title->SetCaption("RPM");
  Repaint();
  for (TPlotFont* font : {title->GetFont(), Left()->GetLabelsFont()}) {
    for (float size : {8.5f, 8.75f, 8.0f, 9.0f}) {
      const int before = Paints;
      font->SetSizeFloat(size);
      EXPECT_TRUE(PumpUntil([&] { return Paints > before; }, 1500))
          << (font == title->GetFont() ? "title " : "labels ") << size;
    }
  }
}

}  // namespace
