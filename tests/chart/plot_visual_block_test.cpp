// Visual blocks, editors, optional libraries and compiled-in data.

#include <gtest/gtest.h>

#include <memory>

#include "chart/PlotModules.h"
#include "chart/PlotVisualBlock.h"
#include "chart/PlotWidgets.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"

namespace {

// The smallest concrete block: it only counts the notifications, so a test can tell a silent
// change from one that is announced.
class TTestBlock : public TVisualBlock {
 public:
  using TVisualBlock::TVisualBlock;
  void SetFormatting(TPlotPen*, TPlotBrush*, bool, TColor, uint8_t) override {}
  void Repaint() override { Repaints++; }
  TControl* Editor(TComponent*, bool) override { return nullptr; }
  void SizeChanged(TObject*) override { SizeChanges++; }
  int Repaints = 0, SizeChanges = 0;
};

// SetBounds takes the rectangle for X and Z and two numbers for Y, and stores middle and size. X
// is (10 + 50) / 2 = 30 with size 40, Y is (4 + 10) / 2 = 7 with size 6, and Z has size 80 - 20 =
// 60.
TEST(PlotVisualBlock, BoundsAreWrittenWithoutNotifying) {
  TTestBlock b;
  EXPECT_FLOAT_EQ(b.GetSize()->GetX(), 100);
  b.SetBounds(TRect{10, 20, 50, 80}, 4, 10);
  EXPECT_FLOAT_EQ(b.GetLocation()->GetX(), 30);
  EXPECT_FLOAT_EQ(b.GetLocation()->GetY(), 7);
  EXPECT_FLOAT_EQ(b.GetLocation()->GetZ(), 60 - 50);
  EXPECT_FLOAT_EQ(b.GetSize()->GetX(), 40);
  EXPECT_FLOAT_EQ(b.GetSize()->GetY(), 6);
  EXPECT_FLOAT_EQ(b.GetSize()->GetZ(), 60);
  EXPECT_EQ(b.Repaints, 0);
  EXPECT_EQ(b.SizeChanges, 0);
  // Changing one coordinate directly does notify, once for each kind.
  b.GetSize()->SetX(5);
  EXPECT_EQ(b.SizeChanges, 1);
  EXPECT_EQ(b.Repaints, 1);
  TTestBlock copy;
  // Set to false first, so that the true found afterwards must come from Assign.
  copy.IsCloneable = false;
  copy.Assign(&b);
  EXPECT_FLOAT_EQ(copy.GetSize()->GetX(), 5);
  EXPECT_TRUE(copy.IsCloneable);
}

TEST(PlotVisualBlock, EditorTellsItsOwnerWhenDirty) {
  TVisualEditor editor(nullptr);
  int dirty = 0;
  editor.FOnDirty = [&](TObject*) { dirty++; };
  editor.MarkDirty();
  EXPECT_EQ(dirty, 1);
}

// Each of these answers null instead of raising an error, even for the name of a real Windows
// library, so callers must check the result.
TEST(PlotModules, MissingLibraryAndDataAnswerNil) {
  EXPECT_EQ(PlotLoadLibrary("gdi32.dll"), nullptr);
  EXPECT_EQ(PlotGetProcAddress(nullptr, "AlphaBlend"), nullptr);
  EXPECT_EQ(PlotResourceStream("PLOTNOSUCHDATA"), nullptr);
  static const char data[] = "font bytes";
  // sizeof counts the closing zero, so the stream holds 11 bytes. The name is found whatever its
  // case.
  RegisterResource("PLOTTESTDATA", data, sizeof data);
  std::unique_ptr<TResourceStream> s(PlotResourceStream("plottestdata"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSize(), int64_t(sizeof data));
}

TEST(PlotWidgets, WhitePenAndClassLookup) {
  TWhitePen pen;
  EXPECT_EQ(pen.GetColor(), clWhite);
  RegisterClass(TWhitePen::Class());
  EXPECT_EQ(PlotGetClass("twhitepen"), TWhitePen::Class());
  EXPECT_EQ(PlotGetClass("TNoSuchChartClass"), nullptr);
}

}  // namespace
