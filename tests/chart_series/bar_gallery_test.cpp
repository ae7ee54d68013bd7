// Compares with tests/reference/chart_bars.png: every bar style flat and in 3D, each
// way of sharing a category, horizontal bars, marks at the start, centre
// and end of the bars and beyond them (with Chinese labels), tick lines,
// gradients, shadows and rounded bars.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "bar_fixture.h"
#include "chart/PlotGradient.h"
#include "chart/PlotShadow.h"
#include "tests/support/GalleryPng.h"

namespace {

// Draws 24 small bar charts into one sheet of 4 by 6 cells and compares the sheet with a stored
// reference picture. Each cell gets its own chart: BarCell runs a setup callback on it, draws it
// through DrawBars and copies the pixels into the sheet, so settings made for one cell cannot leak
// into the next. The callbacks build their series with the helpers below or add them directly. The
// sheet needs its pixel format and size before the first cell is copied, and the comparison comes
// after the last one.
constexpr int kBarCellWidth = 200, kBarCellHeight = 150, kBarColumns = 4, kBarRows = 6;

// Setup runs before anything is drawn, so it may still change the axes, switch to 3D or add
// series.
void BarCell(TBitmap& Sheet, int Col, int Row, const std::function<void(TSeriesChart&)>& Setup,
             bool Marks = false) {
  TSeriesChart f(kBarCellWidth, kBarCellHeight);
  Setup(f);
  // The grey frame lies just outside the plot area of x 20..180 and y 10..130 and goes in first,
  // so the bars paint over it. 3D cells skip it.
  if (!f.Panel.GetView3D()) {
    f.Canvas->GetPen()->SetColor(clSilver);
    f.Canvas->GetPen()->SetStyle(psSolid);
    f.Canvas->GetPen()->SetWidth(1);
    f.Canvas->GetBrush()->SetStyle(bsClear);
    f.Canvas->Rectangle(19, 9, 182, 132);
  }
  DrawBars(f, Marks);
  for (int y = 0; y < kBarCellHeight; ++y) {
    const uint8_t* from = f.Canvas->Bitmap.GetScanLine(y);
    uint8_t* to = Sheet.GetScanLine(Row * kBarCellHeight + y) + 3 * Col * kBarCellWidth;
    std::copy(from, from + 3 * kBarCellWidth, to);
  }
}

const TColor kBarColors[] = {TColor(0x3060E0), TColor(0x40B050), TColor(0xC07830),
                             TColor(0x2090F0)};

// Bars of the styles First.. (at most 8), one per category 1..8.
void Styles(TSeriesChart& F, int First, int Last) {
  auto& s = F.Add<TBarSeries>();
  // Heights cycle through 45, 81, 69 and 57. With a step of 1.1 the eighth bar stands at 8.7,
  // still inside the axis 0..10.
  for (int i = First; i <= Last; ++i) s.AddXY(1 + (i - First) * 1.1, 45 + 12 * ((i * 7) % 4));
  s.SetMultiBar(mbNone);
  s.SetBarWidthPercent(75);
  s.SetColorEachPoint(true);
  s.GetMarks()->SetVisible(false);
  // The series keeps this handler and calls it after Styles has returned, so First is captured by
  // value. Index 2 with First 8 gives style 10.
  s.OnGetBarStyle = [First](TCustomBarSeries*, int Index, TBarStyle& Style) {
    Style = TBarStyle(First + Index);
  };
}

// Count series of bars sharing the categories in Mode.
std::vector<TBarSeries*> Shared(TSeriesChart& F, TMultiBar Mode, int Count = 3, int Points = 5) {
  std::vector<TBarSeries*> all;
  for (int k = 0; k < Count; ++k) {
    auto& s = F.Add<TBarSeries>();
    for (int i = 0; i < Points; ++i) s.AddXY(1 + i * 2, 12 + 9 * ((i + 2 * k) % 4) + 4 * k);
    s.SetSeriesColor(kBarColors[k]);
    s.GetMarks()->SetVisible(false);
    all.push_back(&s);
  }
  // Set once all series exist; one call is enough because they share the mode.
  all[0]->SetMultiBar(Mode);
  return all;
}

// Values run along the bottom axis and categories 1..5 along the left one. Shift both moves the
// cycle and adds to the values: 0 gives 20, 32, 44, 56, 20 and 5 gives 37, 49, 61, 25, 37. A
// second call sets the same ranges again and adds another series.
THorizBarSeries& HorizBars(TSeriesChart& F, TColor Color, double Shift) {
  F.Panel.GetBottomAxis()->SetMinMax(0, 100);
  F.Panel.GetLeftAxis()->SetMinMax(0, 6);
  F.Place(TRect{20, 10, 180, 130});
  auto& s = F.Add<THorizBarSeries>();
  for (int i = 0; i < 5; ++i) s.AddXY(20 + 12 * ((i + int(Shift)) % 4) + Shift, 1 + i);
  s.SetSeriesColor(Color);
  s.GetMarks()->SetVisible(false);
  return s;
}

// Leaves the marks visible, so its cells must also pass true to BarCell to get them drawn.
TBarSeries& MarkedBars(TSeriesChart& F, TMarksLocation Location) {
  auto& s = F.Add<TBarSeries>();
  for (int i = 0; i < 4; ++i) s.AddXY(1.5 + i * 2.3, 35 + 15 * i);
  s.SetSeriesColor(kBarColors[3]);
  s.SetMultiBar(mbNone);
  s.SetMarksOnBar(true);
  s.SetMarksLocation(Location);
  s.GetMarks()->SetVisible(true);
  return s;
}

TEST(BarGallery, WritesTheSheet) {
  TBitmap sheet;
  sheet.SetPixelFormat(pf24bit);
  sheet.SetSize(kBarColumns * kBarCellWidth, kBarRows * kBarCellHeight);

  // Row 0: the fifteen styles flat, then in an orthogonal and a rotated view.
  BarCell(sheet, 0, 0, [](TSeriesChart& f) { Styles(f, 0, 7); });
  BarCell(sheet, 1, 0, [](TSeriesChart& f) { Styles(f, 8, 14); });
  BarCell(sheet, 2, 0, [](TSeriesChart& f) {
    f.Begin3D(14, 14, true);
    Styles(f, 0, 7);
  });
  BarCell(sheet, 3, 0, [](TSeriesChart& f) {
    f.Begin3D(14, 14, false);
    Styles(f, 8, 14);
  });

  // Rows 1 and 2: the ways of sharing a category.
  const TMultiBar modes[] = {mbNone, mbSide, mbStacked, mbStacked100, mbSideAll, mbSelfStack};
  for (int m = 0; m < 6; ++m)
    BarCell(sheet, m % 4, 1 + m / 4, [&](TSeriesChart& f) {
      // Three series of four points follow one another here, twelve bars at 0 to 11.
      if (modes[m] == mbSideAll) f.Panel.GetBottomAxis()->SetMinMax(-1, 15);
      // The tallest stack is 39 + 25 + 47 = 111.
      if (modes[m] == mbStacked) f.Panel.GetLeftAxis()->SetMinMax(0, 160);
      if (modes[m] == mbSelfStack) {
        f.Panel.GetBottomAxis()->SetMinMax(-1, 3);
        // Each series piles up its own points, the highest to 20 + 29 + 38 + 47 + 20 = 154.
        f.Panel.GetLeftAxis()->SetMinMax(0, 220);
      }
      f.Place(TRect{20, 10, 180, 130});
      Shared(f, modes[m], 3, modes[m] == mbSideAll ? 4 : 5);
    });
  // Row 2 continued: horizontal bars side by side with English labels
  // beyond them, stacked in 3D.
  BarCell(
      sheet, 2, 2,
      [](TSeriesChart& f) {
        auto& a = HorizBars(f, kBarColors[0], 0);
        HorizBars(f, kBarColors[1], 5).SetBarStyle(bsCilinder);
        const char* labels[] = {"Motor", "ESC", "Servo", "Battery", "Prop"};
        for (int i = 0; i < 5; ++i) a.SetXLabel(i, labels[i]);
        a.GetMarks()->SetVisible(true);
        a.GetMarks()->SetStyle(smsLabel);
      },
      true);
  BarCell(sheet, 3, 2, [](TSeriesChart& f) {
    f.Begin3D(12, 12, true);
    auto& a = HorizBars(f, kBarColors[0], 0);
    HorizBars(f, kBarColors[1], 3);
    a.SetMultiBar(mbStacked);
  });

  // Row 3: marks on the bars at the start, centre and end, and marks beyond
  // the bars with Chinese labels.
  BarCell(
      sheet, 0, 3, [](TSeriesChart& f) { MarkedBars(f, mlStart); }, true);
  BarCell(
      sheet, 1, 3, [](TSeriesChart& f) { MarkedBars(f, mlCenter); }, true);
  BarCell(
      sheet, 2, 3, [](TSeriesChart& f) { MarkedBars(f, mlEnd); }, true);
  BarCell(
      sheet, 3, 3,
      [](TSeriesChart& f) {
        f.Panel.GetLeftAxis()->SetMinMax(-60, 60);
        f.Place(TRect{20, 10, 180, 130});
        auto& s = f.Add<TBarSeries>();
        const char* labels[] = {"电机", "电调", "舵机", "电池"};
        for (int i = 0; i < 4; ++i)
          s.AddXY(1.5 + i * 2.3, i % 2 ? -15 - 5 * i : 15 + 5 * i, labels[i]);
        s.SetSeriesColor(kBarColors[2]);
        s.SetMultiBar(mbNone);
        s.GetMarks()->SetStyle(smsLabel);
      },
      true);

  // Row 4: tick lines flat and in 3D, gradients plain and relative.
  BarCell(sheet, 0, 4, [](TSeriesChart& f) {
    // The returned vector is a temporary, but the chart holds the series, so the pointer stays
    // valid.
    TBarSeries* s = Shared(f, mbNone, 1)[0];
    s->GetTickLines()->Show();
    s->GetTickLines()->SetColor(clWhite);
    // DrawBars draws no axes, so the ticks that the lines follow are filled in by hand.
    f.Panel.GetLeftAxis()->Tick = {30, 50, 70, 90, 110};
    s->SetBarStyle(bsCilinder);
  });
  BarCell(sheet, 1, 4, [](TSeriesChart& f) {
    f.Begin3D(14, 14, true);
    TBarSeries* s = Shared(f, mbNone, 1)[0];
    s->GetTickLines()->Show();
    s->GetTickLines()->SetColor(clBlack);
    f.Panel.GetLeftAxis()->Tick = {30, 50, 70, 90, 110};
  });
  BarCell(sheet, 2, 4, [](TSeriesChart& f) {
    for (TBarSeries* s : Shared(f, mbSide, 2)) s->SetBarStyle(bsRectGradient);
  });
  BarCell(sheet, 3, 4, [](TSeriesChart& f) {
    f.Panel.GetLeftAxis()->SetMinMax(-60, 60);
    f.Place(TRect{20, 10, 180, 130});
    auto& s = f.Add<TBarSeries>();
    // Values go from -52.5 to 52.5 in steps of 15, so no bar is zero and both signs show the
    // gradient.
    for (int i = 0; i < 8; ++i) s.AddXY(1 + i * 1.1, (i - 3.5) * 15);
    s.SetSeriesColor(kBarColors[0]);
    s.SetMultiBar(mbNone);
    s.GetMarks()->SetVisible(false);
    s.GetGradient()->SetVisible(true);
    s.SetGradientRelative(true);
  });

  // Row 5: shadow and emboss, rounded ends, bevel and transparency, dark pens.
  BarCell(sheet, 0, 5, [](TSeriesChart& f) {
    TBarSeries* s = Shared(f, mbNone, 1)[0];
    s->GetShadow()->SetSize(5);
    s->GetShadow()->SetSmooth(false);
    s->GetEmboss()->SetSize(2);
    s->GetEmboss()->SetSmooth(false);
  });
  BarCell(sheet, 1, 5, [](TSeriesChart& f) {
    f.Panel.GetLeftAxis()->SetMinMax(-60, 60);
    f.Place(TRect{20, 10, 180, 130});
    auto& s = f.Add<TBarSeries>();
    for (int i = 0; i < 5; ++i) s.AddXY(1 + i * 2, i % 2 ? -40 : 45);
    s.SetSeriesColor(kBarColors[1]);
    s.SetMultiBar(mbNone);
    s.GetMarks()->SetVisible(false);
    s.SetBarStyle(bsRoundRectangle);
    s.SetRoundSize(20);
  });
  BarCell(sheet, 2, 5, [](TSeriesChart& f) {
    auto all = Shared(f, mbSide, 2);
    all[0]->SetBarStyle(bsBevel);
    all[0]->SetBevelSize(3);
    all[1]->SetTransparency(50);
    all[1]->SetBarWidthPercent(100);
  });
  BarCell(sheet, 3, 5, [](TSeriesChart& f) {
    f.Begin3D(14, 14, false);
    for (TBarSeries* s : Shared(f, mbSide, 2)) {
      s->SetBarStyle(bsCone);
      s->SetDarkPen(100);
      s->SetConePercent(30);
    }
  });

  ExpectSheetMatchesReference(sheet, "chart_bars");
}

}  // namespace
