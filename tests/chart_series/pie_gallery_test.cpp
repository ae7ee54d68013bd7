// Compares with tests/reference/chart_pie.png and chart_pie_zh.png (slice labels in
// English and in Chinese): 2D and 3D pies, an exploded slice, a donut, a
// bevel ring, patterns, a half pie, concentric rings, a circular frame,
// marks inside the slices and marks outside with legs and tails, a 3D donut
// with slices of their own heights, and an other slice with its own legend.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/Callout.h"
#include "chart/CircularFrame.h"
#include "chart/Legend.h"
#include "chart/PlotGradient.h"
#include "chart/PlotView3D.h"
#include "pie_fixture.h"
#include "tests/support/GalleryPng.h"

namespace {

// Builds one contact sheet per label set and compares the whole sheet with its reference image.
// Each cell is a separate chart with its own bitmap: a setup function configures it and adds the
// pies, the shared paint steps draw them, and the finished pixels are copied into the cell's place
// on the sheet. Every setup draws on the same labels, values and colours, so cells differ only in
// the options they set.
constexpr int kPieCellWidth = 260, kPieCellHeight = 220, kPieColumns = 4, kPieRows = 4;

using Labels = std::vector<std::string>;

// Labels, values and colours are matched by index, so the two label lists, kValues and kPieColors
// must keep the same length and order.
const Labels kEnglish = {"Cars", "Phones", "Tables", "Lamps", "Bikes"};
const Labels kChinese = {"汽车", "手机", "桌子", "台灯", "自行车"};
// The values add up to 100, so each one is also its slice's share in percent.
const double kValues[] = {35, 20, 15, 18, 12};
const TColor kPieColors[] = {TColor(0x3050E0), TColor(0x40B040), TColor(0xE08030), TColor(0x20C0E0),
                             TColor(0xA040A0)};

// Adds the first N sample points; N may not exceed 5, since the arrays are read without a bounds
// check. Only the marks are switched off here, so a cell that wants no gradient has to say so
// itself.
TPieSeries& Pie(TSeriesChart& F, const Labels& L, int N = 5) {
  auto& p = F.Add<TPieSeries>();
  p.GetMarks()->SetVisible(false);
  for (int i = 0; i < N; ++i) p.Add(kValues[i], L[i], kPieColors[i]);
  return p;
}

// A rotated 3D view of the whole cell, depth Depth.
void View3D(TSeriesChart& F, int Depth) {
  // The view options are filled in before the canvas receives them in its own Begin3D, and the
  // white fill comes last, before anything is drawn.
  F.Begin3D(Depth, Depth, true);
  TView3DOptions* o = F.Panel.GetView3DOptions();
  o->SetOrthogonal(false);
  o->SetRotation(0);
  o->SetElevation(305);
  o->SetPerspective(0);
  F.Canvas->Begin3D(o, Depth);
  F.Canvas->Fill(clWhite);
}

// Setup has to add the series, because PaintPies draws only what the chart holds by then. The
// caption is written in between, so a pie reaching that far would cover it.
void PieCell(TBitmap& Sheet, int Col, int Row, const std::string& Caption,
             const std::function<void(TSeriesChart&)>& Setup) {
  // A new chart for each cell keeps one setup's options from leaking into the next.
  TSeriesChart f(kPieCellWidth, kPieCellHeight);
  // Leaves 10 pixels at the sides and bottom and 24 at the top, where the caption goes.
  f.Place(TRect{10, 24, kPieCellWidth - 10, kPieCellHeight - 10});
  Setup(f);
  // The caption goes through the bitmap's own canvas, as Setup may have put f.Canvas into 3D mode.
  TCanvas* c = f.Canvas->Bitmap.GetCanvas();
  c->GetFont()->SetColor(clBlack);
  c->GetBrush()->SetStyle(bsClear);
  c->TextOut(6, 4, Caption);
  PaintPies(f);
  for (int y = 0; y < kPieCellHeight; ++y) {
    const uint8_t* from = f.Canvas->Bitmap.GetScanLine(y);
    uint8_t* to = Sheet.GetScanLine(Row * kPieCellHeight + y) + 3 * Col * kPieCellWidth;
    std::copy(from, from + 3 * kPieCellWidth, to);
  }
}

void WriteSheet(const Labels& L, const std::string& Name) {
  TBitmap sheet;
  // PieCell copies raw 3-byte pixels, so the sheet must be 24 bit.
  sheet.SetPixelFormat(pf24bit);
  sheet.SetSize(kPieColumns * kPieCellWidth, kPieRows * kPieCellHeight);
  PieCell(sheet, 0, 0, "2D, gradient",
          [&](TSeriesChart& f) { Pie(f, L).GetCircleGradient()->SetVisible(true); });
  PieCell(sheet, 1, 0, "3D", [&](TSeriesChart& f) {
    View3D(f, 25);
    Pie(f, L).GetCircleGradient()->SetVisible(false);
  });
  PieCell(sheet, 2, 0, "exploded, shadow", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.SetExplodeBiggest(25);
    p.GetShadow()->SetSize(6);
  });
  PieCell(sheet, 3, 0, "donut 50 %", [&](TSeriesChart& f) { Pie(f, L).SetDonutPercent(50); });
  PieCell(sheet, 0, 1, "bevel", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.GetCircleGradient()->SetVisible(false);
    p.SetBevelPercent(15);
    p.GetBevel()->SetBright(80);
  });
  PieCell(sheet, 1, 1, "patterns, dark pen", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.GetCircleGradient()->SetVisible(false);
    p.SetUsePatterns(true);
    p.SetDarkPen(60);
  });
  PieCell(sheet, 2, 1, "half pie, rotated 90", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.SetAngleSize(180);
    p.SetRotationAngle(90);
  });
  PieCell(sheet, 3, 1, "concentric", [&](TSeriesChart& f) {
    // The pies become rings in the order they are added, the first one innermost. Turning them by
    // 0, 30 and 60 degrees keeps their slice borders from lining up.
    for (int k = 0; k < 3; ++k) {
      auto& p = Pie(f, L);
      p.SetMultiPie(mpConcentric);
      p.SetRotationAngle(30 * k);
    }
  });
  PieCell(sheet, 0, 2, "circular frame", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.GetFrame()->SetVisible(true);
    p.GetFrame()->SetWidth(12);
  });
  PieCell(sheet, 1, 2, "marks inside", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.GetCircleGradient()->SetVisible(false);
    p.GetMarks()->SetVisible(true);
    p.GetMarks()->SetTransparent(true);
    p.GetMarks()->GetFont()->SetColor(clWhite);
    p.GetPieMarks()->SetInsideSlice(true);
  });
  PieCell(sheet, 2, 2, "marks, legs, tails", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.GetMarks()->SetVisible(true);
    p.GetMarks()->GetArrow()->SetColor(clBlack);
    p.GetMarks()->GetCallout()->SetLength(12);
    p.GetMarks()->GetTail()->SetVisible(true);
    p.GetPieMarks()->SetLegSize(10);
  });
  PieCell(sheet, 3, 2, "3D donut, heights", [&](TSeriesChart& f) {
    View3D(f, 30);
    auto& p = Pie(f, L);
    p.GetCircleGradient()->SetVisible(false);
    p.SetDonutPercent(40);
    // Gives the slices the heights 40, 55, 70, 85 and 100.
    for (int i = 0; i < 5; ++i) p.SliceHeights().Put(i, 40 + 15 * i);
  });
  PieCell(sheet, 0, 3, "other slice below 16 %, its legend", [&](TSeriesChart& f) {
    auto& p = Pie(f, L);
    p.GetOtherSlice()->SetStyle(poBelowPercent);
    // With shares of 35, 20, 15, 18 and 12 percent, the limit of 16 groups the third and fifth
    // points into a slice of 27 percent.
    p.GetOtherSlice()->SetValue(16);
    p.GetOtherSlice()->SetColor(clGray);
    p.GetOtherSlice()->GetLegend()->SetVisible(true);
  });
  // The last row has a single pie; empty charts fill its other three cells, so every part of the
  // sheet gets written.
  for (int col = 1; col < kPieColumns; ++col) PieCell(sheet, col, 3, "", [](TSeriesChart&) {});
  ExpectSheetMatchesReference(sheet, Name);
}

TEST(PieGallery, WritesTheSheets) {
  WriteSheet(kEnglish, "chart_pie_en");
  WriteSheet(kChinese, "chart_pie_zh");
}

}  // namespace
