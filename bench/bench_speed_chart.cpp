// Redrawing the RPM chart window's chart (626 x 390: title, axes with their
// labels and titles, grid, the two speed lines and the round cursor) against
// drawing the same shapes and texts with Cairo and Pango on a surface of the
// same size, timed in the same run. The ratio tells what the chart's way of
// drawing costs on each redraw over drawing what it shows directly.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/frmSpeed.h"
#include "canvas/zr_gdiplus_unit.h"
#include "chart/ChartAxis.h"
#include "chart/ChartAxisTitle.h"
#include "chart/ChartTitle.h"
#include "chart/PlotStartup.h"
#include "platform/vcl/Forms.h"

namespace {

struct TStarted {
  TStarted() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
    InitializeChart();
  }
};

// The window as it opens in demo mode (K 512, 2 poles, ratio 1), its chart
// redrawn onto a bitmap of its size.
struct TSpeedChartRedraw {
  TSpeedChartRedraw() {
    static TStarted started;
    Window = std::make_unique<TfrmSpeed>(nullptr);
    Window->FGovernorValue = 512;
    Window->FormShow(Window.get());
    Chart = Window->SpeedChart;
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(Chart->GetWidth(), Chart->GetHeight());
    Run();
  }
  int Run() {
    Chart->Draw(Bitmap.GetCanvas(), TRect{0, 0, Chart->GetWidth(), Chart->GetHeight()});
    return Chart->ChartRect.Right;
  }
  std::unique_ptr<TfrmSpeed> Window;
  TChart* Chart = nullptr;
  TBitmap Bitmap;
};

// What the chart shows, drawn straight with Cairo and Pango: the grey
// background and wall, the grid and tick lines at each label, the three
// axis lines, the red and fuchsia lines and the cursor circle at the pixels
// the chart puts them (antialiased), and every text the chart draws (title,
// the labels of three axes, the two turned axis titles) in an 8 point Arial
// layout kept from one redraw to the next.
struct TCairoChart {
  struct TText {
    std::string Text;
    double X, Y;
    double Angle;  // degrees, counter-clockwise
    double Align;  // 0 left, 0.5 centre, 1 right
  };
  explicit TCairoChart(TSpeedChartRedraw& C) {
    TChart* chart = C.Chart;
    W = chart->GetWidth();
    H = chart->GetHeight();
    Rect = chart->ChartRect;
    TChartAxis* left = chart->GetLeftAxis();
    TChartAxis* right = chart->GetRightAxis();
    TChartAxis* bottom = chart->GetBottomAxis();
    X0 = bottom->CalcXPosValue(0);
    X1 = bottom->CalcXPosValue(100);
    Y0 = left->CalcYPosValue(0);
    Y1 = left->CalcYPosValue(C.Window->RpmMax());
    P1 = right->CalcYPosValue(C.Window->PropRpmMax());
    Cx = bottom->CalcXPosValue(50);
    Cy = left->CalcYPosValue(C.Window->CursorRpm());
    for (double v = 0; v <= C.Window->RpmMax(); v += left->CalcIncrement()) {
      const int y = left->CalcYPosValue(v);
      Grid.push_back({Rect.Left, y, Rect.Right, y});
      Ticks.push_back({Rect.Left - 4, y, Rect.Left, y});
      Texts.push_back({left->LabelValue(v), Rect.Left - 6.0, y - 6.0, 0, 1});
    }
    for (double v = 0; v <= C.Window->PropRpmMax(); v += right->CalcIncrement()) {
      const int y = right->CalcYPosValue(v);
      Ticks.push_back({Rect.Right, y, Rect.Right + 4, y});
      Texts.push_back({right->LabelValue(v), Rect.Right + 6.0, y - 6.0, 0, 0});
    }
    for (double v = 0; v <= 100; v += bottom->CalcIncrement()) {
      const int x = bottom->CalcXPosValue(v);
      Grid.push_back({x, Rect.Top, x, Rect.Bottom});
      Ticks.push_back({x, Rect.Bottom, x, Rect.Bottom + 4});
      Texts.push_back({bottom->LabelValue(v), double(x), Rect.Bottom + 6.0, 0, 0.5});
    }
    Texts.push_back({chart->GetTitle()->GetCaption(), (Rect.Left + Rect.Right) / 2.0, 4, 0, 0.5});
    Texts.push_back(
        {left->GetAxisTitle()->GetCaption(), 12, (Rect.Top + Rect.Bottom) / 2.0, 90, 0.5});
    Texts.push_back(
        {right->GetAxisTitle()->GetCaption(), W - 12.0, (Rect.Top + Rect.Bottom) / 2.0, -90, 0.5});
    Axes = {{Rect.Left, Rect.Top, Rect.Left, Rect.Bottom},
            {Rect.Right, Rect.Top, Rect.Right, Rect.Bottom},
            {Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom}};
    Speed = {{X0, Y0, X1, Y1}};
    PropSpeed = {{X0, Y0, X1, P1}};
    Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    Cr = cairo_create(Surface);
    Layout = pango_cairo_create_layout(Cr);
    PangoFontDescription* font = pango_font_description_from_string("Arial");
    pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE);
    pango_layout_set_font_description(Layout, font);
    pango_font_description_free(font);
  }
  ~TCairoChart() {
    g_object_unref(Layout);
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  void Lines(const std::vector<TRect>& lines) {
    for (const TRect& l : lines) {
      cairo_move_to(Cr, l.Left + 0.5, l.Top + 0.5);
      cairo_line_to(Cr, l.Right + 0.5, l.Bottom + 0.5);
    }
    cairo_stroke(Cr);
  }
  void Text(const TText& t) {
    pango_layout_set_text(Layout, t.Text.c_str(), int(t.Text.size()));
    int w, h;
    pango_layout_get_pixel_size(Layout, &w, &h);
    cairo_save(Cr);
    cairo_translate(Cr, t.X, t.Y);
    cairo_rotate(Cr, -t.Angle * 3.141592653589793 / 180);
    cairo_move_to(Cr, -w * t.Align, 0);
    pango_cairo_show_layout(Cr, Layout);
    cairo_restore(Cr);
  }
  int Run() {
    cairo_set_source_rgb(Cr, 0.95, 0.95, 0.95);
    cairo_paint(Cr);
    cairo_set_source_rgb(Cr, 0.88, 0.88, 0.88);
    cairo_rectangle(Cr, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    cairo_fill(Cr);
    cairo_set_line_width(Cr, 1);
    cairo_set_source_rgb(Cr, 0.6, 0.6, 0.6);
    Lines(Grid);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    Lines(Ticks);
    Lines(Axes);
    cairo_set_source_rgb(Cr, 1, 0, 0);
    Lines(Speed);
    cairo_set_source_rgb(Cr, 1, 0, 1);
    Lines(PropSpeed);
    cairo_arc(Cr, Cx, Cy, 6, 0, 6.283185307179586);
    cairo_set_source_rgb(Cr, 1, 0, 0);
    cairo_fill_preserve(Cr);
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_stroke(Cr);
    for (const TText& t : Texts) Text(t);
    cairo_surface_flush(Surface);
    return 0;
  }
  int W, H, X0, X1, Y0, Y1, P1, Cx, Cy;
  TRect Rect;
  std::vector<TRect> Grid, Ticks, Axes, Speed, PropSpeed;
  std::vector<TText> Texts;
  cairo_surface_t* Surface;
  cairo_t* Cr;
  PangoLayout* Layout;
};

template <class F>
double Best(F&& Run) {
  double best = 1e9;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Run());
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

void BM_SpeedChartRedraw(benchmark::State& state) {
  TSpeedChartRedraw c;
  for (auto _ : state) benchmark::DoNotOptimize(c.Run());
}
BENCHMARK(BM_SpeedChartRedraw)->Unit(benchmark::kMicrosecond);

void BM_CairoShapesAndTexts(benchmark::State& state) {
  TSpeedChartRedraw c;
  TCairoChart cairo(c);
  for (auto _ : state) benchmark::DoNotOptimize(cairo.Run());
}
BENCHMARK(BM_CairoShapesAndTexts)->Unit(benchmark::kMicrosecond);

// The figure: the chart's redraw over Cairo and Pango drawing the same, best
// of twenty each, in the same run, beside its goal.
void BM_SpeedChartAgainstCairo(benchmark::State& state) {
  TSpeedChartRedraw chart;
  TCairoChart cairo(chart);
  double ratio = 0;
  for (auto _ : state) {
    const double base = Best([&] { return cairo.Run(); });
    ratio = Best([&] { return chart.Run(); }) / base;
  }
  state.counters["ratio"] = ratio;
  state.counters["goal"] = 3;
}
BENCHMARK(BM_SpeedChartAgainstCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
