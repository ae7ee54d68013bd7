// The plot grid: where its lines fall, which are major, and what repaints it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/zr_plot_grid.h"
#include "platform/rtl/Rtti.h"
#include "tests/controls/effects_fixture.h"
#include "tests/platform_gdiplus/color_near.h"
#include "tests/support/TestColors.h"

namespace {

using color_test::Near;

// A major line is opaque. A minor one has alpha 0x66, which is 102 / 255 = 0.4, so over white each
// channel becomes 0.4 x 80 + 0.6 x 255 = 185, or 0xB9.
constexpr TzrColor Full = 0xFF505050;
// #66505050 over white.
constexpr TzrColor Minor = 0xFFB9B9B9;

// A scene of its own size holding one grid under a root node.
struct GridScene {
  // The grid gets no bounds here, because tests need widths that differ from the scene's, such as
  // 0.
  GridScene(int W, int H) : Scene(W, H) {
    Root = new TzrVisualObject(&Owner);
    Scene.AddObject(Root);
    Root->SetBounds(0, 0, float(W), float(H));
    Grid = new TzrPlotGrid(&Owner);
    Grid->SetParent(Root);
  }
  // Members are destroyed in reverse order, so the scene goes before the owner that frees the root
  // and the grid.
  TComponent Owner{nullptr};
  TTestRurev Scene;
  TzrVisualObject* Root;
  TzrPlotGrid* Grid;
};

using PlotGrid = EffectsTest;

// What a probed pixel should show: a major line, a minor line, the white background, or a line
// that covers the pixel only in part.
enum TKind { kFull, kMinor, kNone, kPartial };

TEST_F(PlotGrid, LinesFallOnHalfUnitsAroundTheRoundedCentre) {
  struct Probe {
    int X;
    TKind Kind;
  };
  struct Case {
    const char* Name;
    float W, H, Marks, Frequency;
    int Row;  // a pixel row no level line touches
    std::vector<Probe> Probes;
  };
  const Case cases[] = {
      {"defaults",
       200,
       100,
       25,
       5,
       54,
       {{100, kFull},
        {101, kFull},
        {102, kNone},
        {99, kNone},
        {105, kMinor},
        {95, kMinor},
        {195, kMinor},
        {5, kMinor},
        {0, kNone},
        {199, kNone}}},
      {"odd width 545",
       545,
       100,
       25,
       5,
       54,
       {{272, kFull}, {273, kFull}, {271, kNone}, {274, kNone}}},
      {"odd width 547", 547, 100, 25, 5, 54, {{274, kFull}, {275, kFull}, {273, kNone}}},
      {"width 0", 0, 100, 25, 5, 54, {{0, kNone}, {1, kNone}}},
      {"frequency half the width", 200, 100, 25, 100, 54, {{100, kFull}, {0, kNone}, {5, kNone}}},
      {"marks 1", 200, 100, 1, 5, 54, {{105, kFull}, {95, kFull}, {195, kFull}}},
      {"fractional frequency",
       200,
       100,
       1,
       2.5f,
       54,
       {{105, kFull}, {110, kFull}, {102, kPartial}, {97, kPartial}}},
      {"marks 0", 200, 100, 0, 5, 54, {{100, kFull}, {105, kMinor}, {195, kMinor}}},
      {"curve editor",
       544,
       286,
       8,
       8,
       147,
       {{272, kFull}, {280, kMinor}, {336, kFull}, {208, kFull}, {344, kMinor}}},
      {"analyzer", 520, 330, 25, 10, 170, {{260, kFull}, {270, kMinor}, {510, kFull}, {10, kFull}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The scene is kept at least 10 wide so that the case of width 0 still has pixels to probe;
    // the grid itself gets the true width.
    GridScene s(std::max(int(c.W), 10), int(c.H));
    s.Grid->SetBounds(0, 0, c.W, c.H);
    s.Grid->SetMarks(c.Marks);
    s.Grid->SetFrequency(c.Frequency);
    s.Scene.DrawAll();
    for (const Probe& p : c.Probes) {
      const TzrColor got = s.Scene.Pixel(p.X, c.Row);
      SCOPED_TRACE(p.X);
      switch (p.Kind) {
        case kFull:
          EXPECT_EQ(got, Full);
          break;
        case kMinor:
          EXPECT_TRUE(Near(got, Minor, 2));
          break;
        case kNone:
          EXPECT_EQ(got, White);
          break;
        case kPartial:
          // The exact shade is left open: it only has to differ from the background and from a
          // fully covered pixel.
          EXPECT_NE(got, White);
          EXPECT_FALSE(Near(got, Full, 10));
          break;
      }
    }
  }
}

TEST_F(PlotGrid, LevelLinesSpreadFromTheirOwnRoundedCentre) {
  GridScene s(200, 100);
  s.Grid->SetBounds(0, 0, 200, 100);
  s.Scene.DrawAll();
  // Column 32 lies between the vertical lines at 30 and 35, so only level lines can colour it.
  EXPECT_EQ(s.Scene.Pixel(32, 50), Full);
  EXPECT_EQ(s.Scene.Pixel(32, 51), Full);
  EXPECT_TRUE(Near(s.Scene.Pixel(32, 55), Minor, 2));
  EXPECT_TRUE(Near(s.Scene.Pixel(32, 45), Minor, 2));
  EXPECT_TRUE(Near(s.Scene.Pixel(32, 95), Minor, 2));
  EXPECT_EQ(s.Scene.Pixel(32, 53), White);
  EXPECT_EQ(s.Scene.Pixel(32, 99), White);
  // Two translucent lines crossing darken each other.
  EXPECT_LT(s.Scene.Pixel(30, 55) & 0xFF, Minor & 0xFF);
}

TEST_F(PlotGrid, FrequencyNeverFallsBelowAThousandth) {
  // The setter is used here on a grid with no owner and no scene. Zero, negative and tiny values
  // all end at 0.001, so the distance between lines stays positive.
  TzrPlotGrid grid(nullptr);
  for (float f : {0.0f, -4.0f, 0.0004f}) {
    grid.SetFrequency(f);
    EXPECT_EQ(grid.GetFrequency(), 0.001f) << f;
  }
  grid.SetFrequency(2.5f);
  EXPECT_EQ(grid.GetFrequency(), 2.5f);
}

TEST_F(PlotGrid, ChangesRepaintAndEqualValuesDoNot) {
  GridScene s(200, 100);
  s.Grid->SetBounds(0, 0, 200, 100);
  s.Scene.DrawAll();
  // These are the default values, so neither call may ask for a repaint.
  s.Grid->SetMarks(25);
  s.Grid->SetFrequency(5);
  EXPECT_TRUE(s.Scene.Rects.empty());
  s.Grid->SetFrequency(4);
  EXPECT_TRUE(s.Scene.Covered(zrRect(0, 0, 200, 100)));
  // Without this the repaint caused by the frequency would satisfy the next check as well.
  s.Scene.Rects.clear();
  s.Grid->SetMarks(4);
  EXPECT_FALSE(s.Scene.Rects.empty());
}

TEST_F(PlotGrid, LineFillRecoloursEveryLineWhetherAssignedOrChangedInPlace) {
  GridScene s(200, 100);
  s.Grid->SetBounds(0, 0, 200, 100);
  s.Scene.DrawAll();
  TzrBrush blue(zrBrushSolid, 0xFF0000FF);
  s.Grid->SetLineFill(&blue);
  EXPECT_NE(s.Grid->GetLineFill(), &blue) << "copied into the owned brush";
  EXPECT_FALSE(s.Scene.Rects.empty());
  s.Scene.Draw();
  EXPECT_EQ(s.Scene.Pixel(100, 32), 0xFF0000FFu);
  // The change goes through the brush the grid owns, with no setter of the grid involved, so the
  // brush itself has to tell the grid to repaint.
  s.Grid->GetLineFill()->SetSolidColor(0xFF00A000);
  EXPECT_FALSE(s.Scene.Rects.empty());
  s.Scene.Draw();
  EXPECT_EQ(s.Scene.Pixel(100, 32), 0xFF00A000u);
  // Green 160 at 0.4 over white gives 64 + 153 = 217, or 0xD9, and the empty channels give 153, or
  // 0x99.
  EXPECT_TRUE(Near(s.Scene.Pixel(105, 32), 0xFF99D999, 2)) << "minor lines at 0.4";
}

TEST_F(PlotGrid, StreamsByItsPublishedNames) {
  const TClassInfo* info = GetClass("TzrPlotGrid");
  ASSERT_NE(info, nullptr);
  std::unique_ptr<TObject> grid(info->Create(nullptr));
  GetPropInfo(grid.get(), "Marks")->SetFloat(grid.get(), 8);
  // Writing through the type information must pass the same lower limit as the setter, so the 0 is
  // read back as 0.001.
  GetPropInfo(grid.get(), "Frequency")->SetFloat(grid.get(), 0);
  auto* g = static_cast<TzrPlotGrid*>(grid.get());
  EXPECT_EQ(g->GetMarks(), 8);
  EXPECT_EQ(g->GetFrequency(), 0.001f);
  EXPECT_NE(GetPropInfo(grid.get(), "LineFill"), nullptr);
}

}  // namespace
