// A chart with line, bar and pie series written as a text form and read
// back: the same points (the pie's other slice is not stored, the next
// drawing groups the small slices again) and the same pixels. Writes
// tests/reference/chart_round_trip.png: each chart beside its read-back copy,
// in English and in Chinese.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/AreaSeries.h"
#include "chart/BarSeries.h"
#include "chart/FastLineSeries.h"
#include "chart/LineSeries.h"
#include "chart/PieSeries.h"
#include "chart/SeriesMarks.h"
#include "chart/SeriesRegistry.h"
#include "chart/SeriesSources.h"
#include "chart/StandardSeries.h"
#include "chart_fixture.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_strict.h"
#include "scene/zr_stream_text.h"
#include "tests/support/GalleryPng.h"

namespace {

// Builds a chart with four series, turns it into a text form, reads that back and compares the two
// charts by points and by pixels. MakeChart supplies the original, WriteForm and ReadForm carry it
// through the streams, and CheckAndPlace runs the steps for one language and paints both pictures
// on one row of a shared sheet. The test then compares that sheet with its reference picture.
// Order matters: the original is drawn before it is written, and the copy's slice count is checked
// before its first drawing, because drawing adds a slice to the pie.
constexpr int kWidth = 420, kHeight = 320;

struct TTexts {
  const char* Title;
  const char* Line;
  const char* Bar;
  const char* Pie;
  const char* Fed;
  const char* Other;
};

const TTexts kEnglish{"Motor test", "Speed", "Current", "Share", "Sum", "Other"};
const TTexts kChinese{"电机测试", "转速", "电流", "份额", "合计", "其他"};

// Line, bar, pie and a series fed by the line and the bar, all owned by the
// chart; the chart has been drawn once, so the pie holds its other slice.
std::unique_ptr<TChart> MakeChart(const TTexts& T) {
  auto chart = std::make_unique<TChart>();
  chart->SetName("Chart1");
  chart->SetBounds(0, 0, kWidth, kHeight);
  chart->SetView3D(false);
  chart->SetColor(clWhite);
  chart->GetTitle()->SetCaption(T.Title);

  auto* line = new TLineSeries(chart.get());
  line->SetName("Line1");
  line->SetTitle(T.Line);
  line->SetParentChart(chart.get());
  line->SetSeriesColor(clRed);
  line->AddXY(0, 30, "a", clRed);
  line->AddXY(1, 55, "b", clGreen);
  line->AddXY(2, 40, "c", clBlue);
  line->AddXY(3, 70, "d", clRed);
  line->GetPointer()->SetVisible(true);
  line->GetMarks()->SetVisible(true);
  // A mark position for point 1. Custom is not set here, yet CheckAndPlace expects it to be true
  // on the copy.
  TSeriesMarkPosition moved;
  moved.LeftTop = TPoint{60, 60};
  moved.Width = 24;
  moved.Height = 14;
  moved.ArrowFrom = TPoint{100, 120};
  moved.ArrowTo = TPoint{72, 74};
  line->GetMarks()->GetPositions()->Put(1, moved);
  auto* picture = new TPlotPicture();
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  picture->Assign(&bitmap);
  line->Pictures()->Put(2, picture);
  // Set on the line, bar and pie but not on the fed series, whose form entry is expected not to
  // open with its data.
  line->ManualData = true;

  auto* bar = new TBarSeries(chart.get());
  bar->SetName("Bar1");
  bar->SetTitle(T.Bar);
  bar->SetParentChart(chart.get());
  bar->SetSeriesColor(clTeal);
  // Each bar sums its detail series.
  bar->Add(std::vector<double>{20}, "p", clDefault);
  bar->Add(std::vector<double>{15, 20}, "q", clDefault);
  // Comes to 5 + 10 + 15 = 30, the value checked on the copy; the two bars before it come to 20
  // and 35.
  bar->Add(std::vector<double>{5, 10, 15}, "r", clPurple);
  bar->ManualData = true;

  auto* pie = new TPieSeries(chart.get());
  pie->SetName("Pie1");
  pie->SetTitle(T.Pie);
  pie->SetParentChart(chart.get());
  pie->AddPie(50, "x", clYellow);
  pie->AddPie(30, "y", clAqua);
  pie->AddPie(3, "z", clFuchsia);
  pie->AddPie(2, "w", clMaroon);
  // The slices add up to 85, so 3 and 2 are about 3.5 and 2.4 percent and fall below the limit of
  // 10, while 30 is about 35 percent. Drawing therefore adds one other slice to the four, which
  // makes five.
  pie->GetOtherSlice()->SetStyle(poBelowPercent);
  pie->GetOtherSlice()->SetValue(10);
  pie->GetOtherSlice()->SetText(T.Other);
  pie->ManualData = true;

  auto* fed = new TLineSeries(chart.get());
  fed->SetName("Fed1");
  fed->SetTitle(T.Fed);
  fed->SetParentChart(chart.get());
  fed->SetSeriesColor(clNavy);
  fed->DataSources()->Add(line);
  fed->DataSources()->Add(bar);

  // The picture is dropped at once; the drawing is done for what it changes in the chart.
  std::unique_ptr<TBitmap>(
      chart->PlotCreateBitmap(clWhite, TRect{0, 0, kWidth, kHeight}, pf24bit, 0));
  return chart;
}

std::string WriteForm(TChart& C) {
  TMemoryStream binary, text;
  {
    // The inner scope ends the writer before the stream is read, so whatever it does on
    // destruction is done by then.
    TWriter w(&binary);
    w.WriteRootComponent(&C);
  }
  // Writing leaves the position at the end, so the conversion needs the stream rewound. The text
  // stream does not: its bytes are taken straight from memory.
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  return std::string(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
}

std::unique_ptr<TChart> ReadForm(const std::string& Form) {
  TMemoryStream in;
  in.WriteBuffer(Form.data(), int32_t(Form.size()));
  in.SetPosition(0);
  std::unique_ptr<TComponent> c = ReadObjectTextStrict(&in);
  auto* chart = dynamic_cast<TChart*>(c.get());
  if (!chart) return nullptr;
  // Released only after the cast has succeeded. With another kind of root, c still owns the object
  // and frees it when null is returned.
  c.release();
  chart->SetBounds(0, 0, kWidth, kHeight);
  return std::unique_ptr<TChart>(chart);
}

std::unique_ptr<TBitmap> Draw(TChart& C) {
  return std::unique_ptr<TBitmap>(
      C.PlotCreateBitmap(clWhite, TRect{0, 0, kWidth, kHeight}, pf24bit, 0));
}

// Both bitmaps must cover kWidth by kHeight. Returning a count lets a failure show how far the
// pictures differ.
int DifferentPixels(TBitmap& A, TBitmap& B) {
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (A.GetCanvas()->GetPixels(x, y) != B.GetCanvas()->GetPixels(x, y)) ++n;
  return n;
}

void ExpectSamePoints(TChartSeries* A, TChartSeries* B) {
  // A fatal check here leaves just this helper, before the loop can index past the end of the
  // shorter series; the caller carries on.
  ASSERT_EQ(A->Count(), B->Count()) << A->GetName();
  for (int i = 0; i < A->Count(); ++i) {
    EXPECT_EQ(A->GetxValue(i), B->GetxValue(i)) << A->GetName() << " " << i;
    EXPECT_EQ(A->GetyValue(i), B->GetyValue(i)) << A->GetName() << " " << i;
    EXPECT_EQ(A->GetXLabel(i), B->GetXLabel(i)) << A->GetName() << " " << i;
    EXPECT_EQ(A->GetValueColor(i), B->GetValueColor(i)) << A->GetName() << " " << i;
  }
}

class ChartRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPlotStandardSeries(); }
  static void TearDownTestSuite() {
    UnRegisterPlotSeries({TLineSeries::Class(), TBarSeries::Class(), THorizBarSeries::Class(),
                          TAreaSeries::Class(), TPointSeries::Class(), TPieSeries::Class(),
                          TFastLineSeries::Class(), THorizLineSeries::Class(),
                          THorizAreaSeries::Class()});
  }

  // The chart and its copy side by side on the sheet's row.
  void CheckAndPlace(const TTexts& T, TBitmap& Sheet, int Row) {
    std::unique_ptr<TChart> chart = MakeChart(T);
    auto* pie = static_cast<TPieSeries*>(chart->GetSeries(2));
    ASSERT_EQ(pie->Count(), 5) << "the other slice is made by drawing";
    const std::string form = WriteForm(*chart);
    EXPECT_NE(form.find("object Pie1: TPieSeries"), std::string::npos) << form;
    EXPECT_NE(form.find("Detail = {"), std::string::npos) << form;
    EXPECT_NE(form.find("DataSources = ("), std::string::npos) << form;
    // Looks at the first property after the object line only, and a name there that merely starts
    // with Data would match too. The pattern relies on the CR LF line ends and the four-space
    // indent of the written text.
    EXPECT_EQ(form.find("Fed1: TLineSeries\r\n    Data"), std::string::npos) << form;

    std::unique_ptr<TChart> back = ReadForm(form);
    ASSERT_NE(back, nullptr) << form;
    ASSERT_EQ(back->SeriesCount(), 4);
    EXPECT_EQ(back->GetTitle()->GetCaption(), T.Title);
    // Has to come before the copy is drawn, since that brings the count to five.
    EXPECT_EQ(back->GetSeries(2)->Count(), 4) << "no other slice stored";
    // The pie numbers its slices again when drawn: compared below.
    for (int i : {0, 1, 3}) ExpectSamePoints(chart->GetSeries(i), back->GetSeries(i));
    TChartSeries* line = back->GetSeries(0);
    const TSeriesMarkPosition* moved = line->GetMarks()->GetPositions()->Get(1);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->Custom);
    EXPECT_EQ(moved->LeftTop.X, 60);
    ASSERT_NE(line->Pictures()->Get(2), nullptr);
    EXPECT_EQ(line->Pictures()->Get(2)->GetWidth(), 4);
    TChartSeries* bar = back->GetSeries(1);
    ASSERT_TRUE(bar->HasDetail());
    ASSERT_EQ(bar->Detail()->Count(), 3);
    EXPECT_EQ(bar->Detail()->Get(2)->Count(), 3);
    EXPECT_EQ(bar->GetyValue(2), 30);
    TChartSeries* fed = back->GetSeries(3);
    ASSERT_EQ(fed->DataSources()->Count(), 2);
    // The sources must be the copy's own line and bar, in the order they were added, not the
    // original's.
    EXPECT_EQ(fed->DataSources()->Get(0), line);
    EXPECT_EQ(fed->DataSources()->Get(1), bar);

    std::unique_ptr<TBitmap> before = Draw(*chart);
    std::unique_ptr<TBitmap> after = Draw(*back);
    // Not fatal, so differing pictures still reach the sheet, where they can be looked at.
    EXPECT_EQ(DifferentPixels(*before, *after), 0);
    // Drawn again, the copy groups its small slices as the original does.
    EXPECT_EQ(back->GetSeries(2)->Count(), 5);
    ExpectSamePoints(chart->GetSeries(2), back->GetSeries(2));
    // Row 1 starts at y = 320, and the copy is placed at x = 420, right beside its original.
    Sheet.GetCanvas()->Draw(0, Row * kHeight, before.get());
    Sheet.GetCanvas()->Draw(kWidth, Row * kHeight, after.get());
  }
};

TEST_F(ChartRoundTrip, WrittenAndReadBackHoldsTheSamePointsAndPixels) {
  TBitmap sheet;
  sheet.SetPixelFormat(pf24bit);
  sheet.SetSize(2 * kWidth, 2 * kHeight);
  // A fatal failure inside returns from that call alone: its row may stay unpainted, but the other
  // language and the comparison with the reference still run.
  CheckAndPlace(kEnglish, sheet, 0);
  CheckAndPlace(kChinese, sheet, 1);
  ExpectSheetMatchesReference(sheet, "chart_round_trip");
}

}  // namespace
