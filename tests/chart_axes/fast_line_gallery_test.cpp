// Compares with tests/reference/fast_line.png: a 10,000-point noisy fast line with
// every point drawn and with one stroke per pixel column, stairs, a wide
// pen with marks, in English and Chinese.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "chart/FastLineSeries.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "tests/support/AxisPanelFixture.h"
#include "tests/support/GalleryPng.h"

namespace {

constexpr int kFastLineCellW = 420, kFastLineCellH = 300;

// A repeatable noise in -1 … 1.
double Noise(int I) {
  // The large factor leaves a fraction that jumps from one index to the next. It lies from 0 up to
  // 1 and is stretched to -1 up to 1: 0.75 becomes 0.5. No random generator is used, so the
  // picture stays the same.
  const double s = std::sin(I * 12.9898) * 43758.5453;
  return 2 * (s - std::floor(s)) - 1;
}

void FastLineCell(TBitmap& Sheet, int Col, int Row, const std::string& Title, int Points,
                  const std::function<void(TFastLineSeries&)>& Setup) {
  TTestAxisPanel panel;
  panel.SetBounds(0, 0, kFastLineCellW, kFastLineCellH);
  panel.SetColor(clWhite);
  panel.SetView3D(false);
  panel.Title->SetCaption(Title);
  TFastLineSeries series;
  series.SetSeriesColor(clRed);
  // Brackets the up to 10,000 additions, so the series handles them as one change.
  series.BeginUpdate();
  for (int i = 0; i < Points; ++i)
    series.AddXY(i, 5000 + 3000 * std::sin(i * 6.2832 / Points) + 800 * Noise(i));
  series.EndUpdate();
  series.SetParentChart(&panel);
  // Runs after the defaults and after attaching, so a cell can replace the red colour and has a
  // chart for its settings to act on.
  Setup(series);
  std::unique_ptr<TBitmap> b(
      panel.PlotCreateBitmap(clWhite, TRect{0, 0, kFastLineCellW, kFastLineCellH}, pf24bit, 0));
  // Copies the cell to its column and row on the sheet; the bitmap itself is freed when the
  // function ends.
  Sheet.GetCanvas()->Draw(Col * kFastLineCellW, Row * kFastLineCellH, b.get());
  series.SetParentChart(nullptr);
}

TEST(FastLineGallery, WritesFastLines) {
  TBitmap sheet;
  sheet.SetPixelFormat(pf24bit);
  sheet.SetSize(2 * kFastLineCellW, 2 * kFastLineCellH);
  sheet.GetCanvas()->GetBrush()->SetColor(clWhite);
  sheet.GetCanvas()->FillRect(TRect{0, 0, 2 * kFastLineCellW, 2 * kFastLineCellH});
  FastLineCell(sheet, 0, 0, "10,000 points, DrawAllPoints on", 10000,
               [](TFastLineSeries& s) { s.SetDrawStyle(flAll); });
  // 10,000 points on at most 420 pixel columns put more than 20 points in each, so the reduction
  // has real work to do.
  FastLineCell(sheet, 1, 0, "转速 10,000 点, DrawAllPoints off (daMinMax)", 10000,
               [](TFastLineSeries& s) {
                 s.SetDrawAllPoints(false);
                 s.SetDrawAllPointsStyle(daMinMax);
                 s.SetSeriesColor(clFuchsia);
               });
  FastLineCell(sheet, 0, 1, "Stairs, 40 points", 40, [](TFastLineSeries& s) {
    s.SetStairs(true);
    s.SetSeriesColor(clNavy);
  });
  FastLineCell(sheet, 1, 1, "Pen 3, marks with connectors", 12, [](TFastLineSeries& s) {
    s.GetLinePen()->SetWidth(3);
    s.SetSeriesColor(clGreen);
    s.GetMarks()->SetVisible(true);
    s.GetMarks()->SetStyle(smsValue);
    s.GetMarks()->GetArrow()->SetColor(clBlack);
    s.SetValueFormat("0");
  });
  // One comparison covers all four cells, so a change in any of them fails the whole test.
  ExpectSheetMatchesReference(sheet, "fast_line");
}

}  // namespace
