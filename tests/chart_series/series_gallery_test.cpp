// Compares with tests/reference/chart_series.png: lines, stairs, stacked and 100 %
// areas, every pointer style, horizontal line and area, the all-at-once
// polyline and curve, a smoothed line, outline and shadow, and 3D bands,
// areas, stairs and pointers in orthogonal and rotated views.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/rtl/Streams.h"
#include "platform/vcl/GraphicsCodec.h"
#include "series_fixture.h"
#include "tests/support/GalleryPng.h"

namespace {

// The sheet is 800 by 750 pixels. Col must stay below kSeriesColumns and Row below kSeriesRows,
// because SeriesCell writes straight into the sheet's scan lines.
constexpr int kSeriesCellWidth = 200, kSeriesCellHeight = 150, kSeriesColumns = 4, kSeriesRows = 5;

// One chart drawn by Setup's series into cell (Col, Row) of the sheet.
void SeriesCell(TBitmap& Sheet, int Col, int Row, const std::function<void(TSeriesChart&)>& Setup) {
  // Each cell gets a chart of its own, so axes, stacking and 3D settings cannot carry over to the
  // next one.
  TSeriesChart f(kSeriesCellWidth, kSeriesCellHeight);
  Setup(f);
  // Only flat charts get a frame around the plot. It is drawn before the series so that they lie
  // over it, and its clear brush leaves the white background as it is.
  if (!f.Panel.GetView3D()) {
    f.Canvas->GetPen()->SetColor(clSilver);
    f.Canvas->GetPen()->SetStyle(psSolid);
    f.Canvas->GetPen()->SetWidth(1);
    f.Canvas->GetBrush()->SetStyle(bsClear);
    f.Canvas->Rectangle(19, 9, 182, 132);
  }
  f.DrawAll();
  for (int y = 0; y < kSeriesCellHeight; ++y) {
    const uint8_t* from = f.Canvas->Bitmap.GetScanLine(y);
    uint8_t* to = Sheet.GetScanLine(Row * kSeriesCellHeight + y) + 3 * Col * kSeriesCellWidth;
    std::copy(from, from + 3 * kSeriesCellWidth, to);
  }
}

template <class S>
S& Wave(TSeriesChart& F, double Base, double Amplitude, double Phase, int Points = 11) {
  // The points spread evenly over the whole bottom axis: 11 points are 1 apart and 8 are about
  // 1.43 apart. Points must be at least 2, as the step divides by Points - 1. The sine advances by
  // index, not by x, so fewer points also show fewer waves.
  S& s = F.template Add<S>();
  for (int i = 0; i < Points; ++i)
    s.AddXY(i * 10.0 / (Points - 1), Base + Amplitude * std::sin(i * 0.8 + Phase));
  return s;
}

TEST(SeriesGallery, WritesTheSheet) {
  TBitmap sheet;
  // SeriesCell copies three bytes per pixel, so the sheet has to be 24-bit before any cell is
  // drawn.
  sheet.SetPixelFormat(pf24bit);
  sheet.SetSize(kSeriesColumns * kSeriesCellWidth, kSeriesRows * kSeriesCellHeight);

  // Row 0: lines, stairs, stacked and 100 % areas.
  SeriesCell(sheet, 0, 0, [](TSeriesChart& f) {
    auto& a = Wave<TLineSeries>(f, 60, 25, 0);
    a.SetSeriesColor(clRed);
    a.GetLinePen()->SetWidth(2);
    auto& b = Wave<TLineSeries>(f, 35, 20, 1.5);
    b.SetSeriesColor(clBlue);
    b.GetPointer()->SetVisible(true);
  });
  SeriesCell(sheet, 1, 0, [](TSeriesChart& f) {
    // Both lines share one phase and one number of points, so the only difference in shape comes
    // from the inverted stairs.
    auto& a = Wave<TLineSeries>(f, 70, 15, 0, 8);
    a.SetStairs(true);
    a.SetSeriesColor(clNavy);
    auto& b = Wave<TLineSeries>(f, 30, 15, 0, 8);
    b.SetStairs(true);
    b.SetInvertedStairs(true);
    b.SetSeriesColor(clMaroon);
  });
  SeriesCell(sheet, 2, 0, [](TSeriesChart& f) {
    const TColor colors[] = {TColor(0x4080F0), TColor(0x40C060), TColor(0xC08040)};
    for (int k = 0; k < 3; ++k) {
      // Each layer peaks at 28, so the stack of three stays below 84 and inside the axis' 0..100.
      auto& s = Wave<TAreaSeries>(f, 20, 8, k);
      s.SetSeriesColor(colors[k]);
      s.SetMultiArea(maStacked);
    }
  });
  SeriesCell(sheet, 3, 0, [](TSeriesChart& f) {
    const TColor colors[] = {TColor(0x4080F0), TColor(0x40C060), TColor(0xC08040)};
    for (int k = 0; k < 3; ++k) {
      // The phases lie 2 apart and the swing is wider than in the plain stack, so the layers'
      // shares of the total change clearly from point to point.
      auto& s = Wave<TAreaSeries>(f, 20, 12, k * 2);
      s.SetSeriesColor(colors[k]);
      s.SetMultiArea(maStacked100);
    }
  });

  // Row 1: every pointer style, plain and dressed; horizontal line and area.
  auto styles = [](TSeriesChart& f, bool Dressed) {
    auto& s = f.Add<TPointSeries>();
    s.SetSeriesColor(TColor(0x2060D0));
    for (int i = 0; i < 16; ++i) {
      // The 16 points form a grid of four by four: point 5 stands at x 3.7 and y 61, and point 15
      // at x 9.1 and y 13, which leaves room for the markers and their shadows.
      s.AddXY(1 + (i % 4) * 2.7, 85 - (i / 4) * 24);
      // Get makes a pointer for this point alone, so the style and size set below do not reach the
      // other points.
      TSeriesPointer* p = s.GetPointer()->Get(i);
      p->SetStyle(TSeriesPointerStyle(i));
      p->SetSize(8);
      if (!Dressed) continue;
      p->GetShadow()->SetVisible(true);
      p->GetShadow()->SetSize(3);
      p->GetGradient()->SetVisible(true);
      // Points 0, 3, 6, 9, 12 and 15 are see-through and the rest opaque, so both kinds appear in
      // one cell.
      p->SetTransparency(i % 3 == 0 ? 40 : 0);
    }
  };
  SeriesCell(sheet, 0, 1, [&](TSeriesChart& f) { styles(f, false); });
  SeriesCell(sheet, 1, 1, [&](TSeriesChart& f) { styles(f, true); });
  SeriesCell(sheet, 2, 1, [](TSeriesChart& f) {
    auto& s = f.Add<THorizLineSeries>();
    // For a horizontal series y is the running coordinate, in steps of 10 up to 100, and x carries
    // the value, between 2 and 8.
    for (int i = 0; i <= 10; ++i) s.AddXY(5 + 3 * std::sin(i * 0.7), i * 10);
    s.SetSeriesColor(clPurple);
    s.GetPointer()->SetVisible(true);
    s.GetPointer()->SetStyle(psDiamond);
  });
  SeriesCell(sheet, 3, 1, [](TSeriesChart& f) {
    auto& s = f.Add<THorizAreaSeries>();
    for (int i = 0; i <= 10; ++i) s.AddXY(5 + 3 * std::sin(i * 0.7), i * 10);
    s.SetSeriesColor(clTeal);
  });

  // Row 2: dsAll, dsCurve, a smoothed line, outline and shadow.
  SeriesCell(sheet, 0, 2, [](TSeriesChart& f) {
    auto& a = Wave<TAreaSeries>(f, 30, 15, 0);
    a.SetDrawStyle(dsAll);
    a.SetSeriesColor(TColor(0x80C0FF));
    auto& b = Wave<TLineSeries>(f, 70, 15, 1);
    b.SetDrawStyle(dsAll);
    b.SetSeriesColor(clRed);
    b.GetPointer()->SetVisible(true);
    // The line and its pointers stop about three quarters of the way along, while the area below
    // runs to the end.
    b.DisplayLast = 0.75f;
  });
  SeriesCell(sheet, 1, 2, [](TSeriesChart& f) {
    // Six points are 2 units apart, far enough for the curve between them to differ visibly from
    // straight segments.
    auto& a = Wave<TAreaSeries>(f, 30, 15, 0, 6);
    a.SetDrawStyle(dsCurve);
    a.SetSeriesColor(TColor(0x80FFC0));
    auto& b = Wave<TLineSeries>(f, 70, 15, 1, 6);
    b.SetDrawStyle(dsCurve);
    b.SetSeriesColor(clRed);
    b.GetPointer()->SetVisible(true);
  });
  SeriesCell(sheet, 2, 2, [](TSeriesChart& f) {
    // The raw points use the same wave as the smoothed line, so the sheet shows whether the curve
    // passes through them. DrawAll goes from the last series to the first, so these dots end up on
    // top of the curve.
    auto& raw = Wave<TPointSeries>(f, 50, 35, 0, 6);
    raw.SetSeriesColor(clBlack);
    raw.GetPointer()->SetSize(3);
    auto& s = Wave<TLineSeries>(f, 50, 35, 0, 6);
    s.SetSeriesColor(clRed);
    s.SetSmoothed(true);
  });
  SeriesCell(sheet, 3, 2, [](TSeriesChart& f) {
    auto& s = Wave<TLineSeries>(f, 50, 30, 0);
    s.SetSeriesColor(clLime);
    s.GetLinePen()->SetWidth(4);
    s.GetOutLine()->SetVisible(true);
    s.GetOutLine()->SetColor(clBlack);
    s.GetShadow()->SetVisible(true);
    s.GetShadow()->SetSize(8);
    s.GetShadow()->SetColor(clGray);
  });

  // Rows 3 and 4: 3D bands, areas, stairs and pointers.
  SeriesCell(sheet, 0, 3, [](TSeriesChart& f) {
    // The last argument is the number of depth rows: two unstacked series of depth 12 need a total
    // depth of 24. The call also switches the chart to 3D, so SeriesCell draws no frame.
    f.Begin3D(12, 12, true, 2);
    auto& a = Wave<TLineSeries>(f, 60, 20, 0);
    a.SetSeriesColor(clRed);
    auto& b = Wave<TLineSeries>(f, 35, 20, 1.5);
    b.SetSeriesColor(clBlue);
    b.SetLineHeight(6);
  });
  SeriesCell(sheet, 1, 3, [](TSeriesChart& f) {
    f.Begin3D(12, 12, true, 2);
    auto& a = Wave<TAreaSeries>(f, 55, 20, 0);
    a.SetSeriesColor(TColor(0x4080F0));
    auto& b = Wave<TAreaSeries>(f, 30, 15, 2);
    b.SetSeriesColor(TColor(0x40C060));
  });
  SeriesCell(sheet, 2, 3, [](TSeriesChart& f) {
    // With orthogonal off, the fixture turns the same two lines by its rotation and elevation
    // without perspective, so this cell compares directly with the orthogonal one at the left of
    // the row.
    f.Begin3D(12, 12, false, 2);
    auto& a = Wave<TLineSeries>(f, 60, 20, 0);
    a.SetSeriesColor(clRed);
    auto& b = Wave<TLineSeries>(f, 35, 20, 1.5);
    b.SetSeriesColor(clBlue);
    b.SetLineHeight(6);
  });
  SeriesCell(sheet, 3, 3, [](TSeriesChart& f) {
    f.Begin3D(12, 12, false, 2);
    auto& a = Wave<TAreaSeries>(f, 55, 20, 0);
    a.SetSeriesColor(TColor(0x4080F0));
    auto& b = Wave<TAreaSeries>(f, 30, 15, 2);
    b.SetSeriesColor(TColor(0x40C060));
  });
  SeriesCell(sheet, 0, 4, [](TSeriesChart& f) {
    // A single series needs only one depth row, so the default count is kept.
    f.Begin3D(15, 15, true);
    auto& s = Wave<TLineSeries>(f, 50, 25, 0, 8);
    s.SetStairs(true);
    s.SetSeriesColor(TColor(0x60A0E0));
  });
  SeriesCell(sheet, 1, 4, [](TSeriesChart& f) {
    f.Begin3D(15, 15, true);
    auto& s = Wave<TAreaSeries>(f, 50, 25, 0, 8);
    s.SetStairs(true);
    s.SetSeriesColor(TColor(0x60E0A0));
  });
  SeriesCell(sheet, 2, 4, [](TSeriesChart& f) {
    f.Begin3D(12, 12, true);
    auto& s = f.Add<TPointSeries>();
    const TSeriesPointerStyle shapes[] = {psRectangle, psTriangle, psDownTriangle, psCircle,
                                          psDiamond,   psStar,     psDonut,        psHexagon};
    for (int i = 0; i < 8; ++i) {
      // The shapes alternate between y 30 and 70 and end at x 9.05, so neighbours do not cover
      // each other's depth sides.
      s.AddXY(1 + i * 1.15, 30 + (i % 2) * 40);
      s.GetPointer()->Get(i)->SetStyle(shapes[i]);
      s.GetPointer()->Get(i)->SetSize(7);
    }
    s.SetSeriesColor(TColor(0x2080E0));
  });
  SeriesCell(sheet, 3, 4, [](TSeriesChart& f) {
    // Stacked areas share one depth row, so one row is enough for all three.
    f.Begin3D(12, 12, true);
    const TColor colors[] = {TColor(0x4080F0), TColor(0x40C060), TColor(0xC08040)};
    for (int k = 0; k < 3; ++k) {
      auto& s = Wave<TAreaSeries>(f, 20, 8, k);
      s.SetSeriesColor(colors[k]);
      s.SetMultiArea(maStacked);
    }
  });

  // The comparison runs once, after every cell is in place, so a change in one cell fails the
  // whole sheet.
  ExpectSheetMatchesReference(sheet, "chart_series");
}

}  // namespace
