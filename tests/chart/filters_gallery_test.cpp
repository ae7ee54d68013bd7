// Compares with tests/reference/chart_filter_classes.png: every registered filter,
// prepared for the gallery, applied to one sample picture, to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include "chart/PlotFilters.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/support/GalleryPng.h"

namespace {

// Draws the same picture each time it is called. The test calls it anew for each cell, because a
// filter changes the bitmap it is applied to.
void DrawSample(TBitmap& b) {
  b.SetPixelFormat(pf24bit);
  b.SetSize(80, 60);
  TCanvas* c = b.GetCanvas();
  // TColor keeps red in the lowest byte, so this is red 0x20, green 0x40, blue 0x80.
  c->GetBrush()->SetColor(TColor(0x804020));
  c->FillRect(TRect{0, 0, 80, 60});
  c->GetBrush()->SetColor(clYellow);
  c->FillRect(TRect{0, 0, 40, 30});
  c->GetBrush()->SetColor(clRed);
  c->GetPen()->SetColor(clWhite);
  c->GetPen()->SetWidth(2);
  c->Ellipse(30, 15, 70, 55);
  c->GetBrush()->SetColor(clLime);
  c->FillRect(TRect{8, 38, 24, 54});
  c->GetFont()->SetHeight(-11);
  c->GetFont()->SetColor(clBlack);
  c->GetBrush()->SetStyle(bsClear);
  c->TextOut(4, 4, u"Abc");
}

TEST(ChartFilterGallery, EveryFilterClassOnOnePicture) {
  ASSERT_NE(PlotFilterClasses, nullptr);
  const int cols = 6, cellW = 130, cellH = 150;
  const int count = PlotFilterClasses->GetCount() + 1;  // the original first
  TBitmap sheet;
  sheet.SetPixelFormat(pf32bit);
  // Rounds the number of rows up: 26 cells in 6 columns give (26 + 5) / 6 = 5 rows, 750 pixels
  // high.
  sheet.SetSize(cols * cellW, ((count + cols - 1) / cols) * cellH);
  TCanvas* s = sheet.GetCanvas();
  s->GetFont()->SetHeight(-11);
  TBitmap original;
  DrawSample(original);
  for (int i = 0; i < count; ++i) {
    // Cell 7, for example, is column 1 of row 1, so its corner is at (135, 155).
    const int x = (i % cols) * cellW + 5, y = (i / cols) * cellH + 5;
    TBitmap picture;
    DrawSample(picture);
    std::string label = "original";
    if (i > 0) {
      // Cell 0 is the unfiltered original, so the class for cell i is entry i - 1.
      const TClassInfo* c = GetClass(PlotFilterClasses->Get(i - 1));
      ASSERT_NE(c, nullptr);
      // This pointer owns the new filter; the cast pointer below only borrows it and must not
      // outlive the loop pass.
      std::unique_ptr<TObject> made(c->Create(nullptr));
      auto* filter = dynamic_cast<TPlotFilter*>(made.get());
      ASSERT_NE(filter, nullptr);
      filter->PrepareForGallery();
      filter->Apply(&picture);
      label = filter->Description();
    }
    // The picture sits 16 pixels below the corner, which leaves room for the label.
    s->Draw(x, y + 16, &picture);
    s->GetBrush()->SetStyle(bsClear);
    s->TextOut(x, y, label);
  }
  ExpectSheetMatchesReference(sheet, "chart_filter_classes");
  // Stands for 25 registered filters plus the original. Registering another one changes this
  // number and the reference sheet.
  EXPECT_EQ(count, 26);
}

}  // namespace
