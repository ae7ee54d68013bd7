// Redrawing the RPM chart window's chart (626 x 390: title, axes with their
// labels and titles, grid, the two speed lines and the round cursor) against
// drawing the same shapes and texts with Cairo and Pango on a surface of the
// same size, kept from one redraw to the next with every text's layout (as
// the chart's drawing layer keeps the layouts of its texts). The two run
// interleaved in the same run; the ratio of their median times tells what
// the chart's way of drawing costs on each redraw over drawing what it
// shows directly.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/frmSpeed.h"
#include "bench/interleaved.h"
#include "bench/raw_drawing.h"
#include "canvas/zr_gdiplus_unit.h"
#include "chart/ChartAxis.h"
#include "chart/ChartAxisTitle.h"
#include "chart/ChartTitle.h"
#include "chart/PlotStartup.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr int kRounds = 201;
constexpr double kGoal = 3;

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
// the labels of three axes, the two turned axis titles) in 8 point Arial.
struct TCairoChart {
  struct TText {
    std::string Text;
    double X, Y;
    double Angle;  // degrees, counter-clockwise
    double Align;  // 0 left, 0.5 centre, 1 right
  };
  explicit TCairoChart(TSpeedChartRedraw& C)
      : W(C.Chart->GetWidth()),
        H(C.Chart->GetHeight()),
        Draw(W, H, "Arial", 11, CAIRO_FORMAT_RGB24),
        Cr(Draw.Cr()) {
    TChart* chart = C.Chart;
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
  }
  void Lines(const std::vector<TRect>& lines) {
    for (const TRect& l : lines) {
      cairo_move_to(Cr, l.Left + 0.5, l.Top + 0.5);
      cairo_line_to(Cr, l.Right + 0.5, l.Bottom + 0.5);
    }
    cairo_stroke(Cr);
  }
  void Text(const TText& t) {
    PangoLayout* layout = Draw.Layout(t.Text);
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_save(Cr);
    cairo_translate(Cr, t.X, t.Y);
    cairo_rotate(Cr, -t.Angle * 3.141592653589793 / 180);
    cairo_move_to(Cr, -w * t.Align, 0);
    pango_cairo_show_layout(Cr, layout);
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
    Draw.Flush();
    return 0;
  }
  int W, H;
  bench::TRawDrawing Draw;
  cairo_t* Cr;
  int X0, X1, Y0, Y1, P1, Cx, Cy;
  TRect Rect;
  std::vector<TRect> Grid, Ticks, Axes, Speed, PropSpeed;
  std::vector<TText> Texts;
};

// The figure: the chart's redraw over Cairo and Pango drawing the same, the
// medians of interleaved redraws in the same run, beside its goal.
void BM_SpeedChartAgainstCairo(benchmark::State& state) {
  TSpeedChartRedraw chart;
  TCairoChart cairo(chart);
  std::vector<double> medians;
  for (auto _ : state)
    medians = InterleavedMedians(kRounds, {[&] { chart.Run(); }, [&] { cairo.Run(); }});
  const double ratio = medians[0] / medians[1];
  state.counters["chart_us"] = medians[0] * 1e6;
  state.counters["cairo_us"] = medians[1] * 1e6;
  state.counters["ratio"] = ratio;
  state.counters["goal"] = kGoal;
  std::printf(
      "RPM chart redraw: %.2f ms = %.2fx Cairo and Pango of the same drawing (goal <= %.0fx)\n",
      medians[0] * 1e3, ratio, kGoal);
}
BENCHMARK(BM_SpeedChartAgainstCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
