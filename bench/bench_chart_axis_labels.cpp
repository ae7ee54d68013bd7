// Laying out a 10,000-pixel horizontal axis and working out its 10,000
// point labels (each measured and tested against its neighbour), against
// measuring the same 10,000 texts with Pango directly.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "chart/PlotStartup.h"
#include "tests/support/AxisPanelFixture.h"

namespace {

constexpr int kPoints = 10000;

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (int i = 0; i < kPoints; ++i) texts.push_back("P" + std::to_string(i));
  return texts;
}

// The chart library is started once for the whole program.
struct TChartStarted {
  TChartStarted() { InitializeChart(); }
};

struct TLabelledAxis {
  TLabelledAxis() {
    static TChartStarted started;
    const std::vector<std::string> texts = Texts();
    Series.SetParentChart(&Panel);
    for (int i = 0; i < kPoints; ++i) Series.AddXY(i, 1, texts[size_t(i)]);
    Panel.GetBottomAxis()->SetMinMax(0, kPoints - 1);
    Panel.PlaceAxes(TRect{0, 0, kPoints, 400});
  }
  ~TLabelledAxis() { Series.SetParentChart(nullptr); }
  int Run() {
    TRect r{0, 0, kPoints, 400};
    TChartAxis* axis = Panel.GetBottomAxis();
    axis->CalcRect(r, true);
    axis->CalcLabels();
    return axis->GetItems()->Count();
  }
  TTestAxisPanel Panel;
  TChartSeries Series;
};

struct TPangoMeasure {
  TPangoMeasure() : Texts(::Texts()) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cr = cairo_create(surface);
    layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans 8");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
  }
  ~TPangoMeasure() {
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  int Run() {
    int total = 0;
    for (const std::string& t : Texts) {
      pango_layout_set_text(layout, t.c_str(), -1);
      int w = 0, h = 0;
      pango_layout_get_pixel_size(layout, &w, &h);
      total += w;
    }
    return total;
  }
  std::vector<std::string> Texts;
  cairo_surface_t* surface;
  cairo_t* cr;
  PangoLayout* layout;
};

// The same texts measured through the chart's canvas, as the axis does,
// against Pango measuring them, interleaved.
void BM_CanvasMeasureAgainstPango(benchmark::State& state) {
  TLabelledAxis a;
  TPangoMeasure m;
  const std::vector<std::string> texts = Texts();
  a.Panel.PrepareFont3D(a.Panel.GetBottomAxis()->GetLabelsFont());
  ReportRatio(
      state, "chart canvas measuring 10,000 labels", "Pango measuring them",
      [&] {
        int total = 0;
        for (const std::string& t : texts) total += a.Panel.GetCanvas()->TextWidth(t);
        benchmark::DoNotOptimize(total);
      },
      [&] { m.Run(); }, 11);
}
BENCHMARK(BM_CanvasMeasureAgainstPango)->Iterations(1)->Unit(benchmark::kMillisecond);

// The axis costs at most twice the bare measuring of its texts, the two
// interleaved in the same run.
void BM_LabelsAgainstPango(benchmark::State& state) {
  TLabelledAxis a;
  TPangoMeasure m;
  const double ratio = ReportRatio(
      state, "axis of 10,000 labels", "Pango measuring the same texts", [&] { a.Run(); },
      [&] { m.Run(); }, 11, 2);
  if (ratio > 2) state.SkipWithError("axis labels cost more than twice the measuring");
}
BENCHMARK(BM_LabelsAgainstPango)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
