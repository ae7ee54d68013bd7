// A string grid of 10,000 rows and four columns scrolled by one row (the
// columns move and their cell pools are refilled) with the repaint of the
// visible rows, against Cairo and Pango drawing what the grid shows at the
// same two positions (its rounded background, the header's column boxes,
// the row and column lines, the visible cells' texts and the scroll bar)
// into a kept surface, each text laid out once as the grid's drawing layer
// keeps its texts. The two run interleaved; each time is the median of the
// rounds. The counter "ratio_to_raw" is the grid's time per step over the
// raw drawing's time per pass (goal: a small constant, not growing with the
// number of rows).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/offscreen_scene.h"
#include "bench/raw_drawing.h"
#include "controls/zr_grid.h"
#include "controls/zr_scroll_bar.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr int kWidth = 540, kHeight = 420, kRows = 10000, kColumns = 4, kSteps = 20, kRounds = 15;
constexpr float kRow = 21;
constexpr float kColumnWidths[kColumns] = {62, 148, 148, 148};

std::string CellText(int Col, int Row) {
  return Col == 0 ? std::to_string(Row) : std::to_string(Row * 7 % 1000 + Col) + ".25";
}

// The grid as Cairo and Pango draw it from its style, scrolled by Value
// pixels.
class TRawGrid {
 public:
  void Pass(double Value) {
    FDraw.ListBackground(kWidth, kHeight);
    const TzrRect content = zrRect(2, 2 + kRow, kWidth - 18, kHeight - 2);
    float x = content.Left;
    for (float width : kColumnWidths) {
      FDraw.GradientRoundRect(zrRect(x, 2, x + width, 2 + kRow), 3, 0xFF505050, 0xFF303030,
                              0xFF222222);
      x += width;
    }
    cairo_t* cr = FDraw.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, content.Left, content.Top, content.Right - content.Left,
                    content.Bottom - content.Top);
    cairo_clip(cr);
    const int first = int(Value / kRow), last = int((Value + content.Bottom) / kRow) + 1;
    for (int r = first; r <= last; ++r) {
      const float y = content.Top + r * kRow - float(Value);
      x = content.Left;
      for (int c = 0; c < kColumns; ++c) {
        FDraw.Text(CellText(c, r), x + 3, y + 3, 0xFFEAEAEA);
        x += kColumnWidths[c];
      }
      cairo_move_to(cr, content.Left, y - 0.5);
      cairo_line_to(cr, x, y - 0.5);
    }
    x = content.Left;
    for (float width : kColumnWidths) {
      x += width;
      cairo_move_to(cr, x + 0.5, content.Top);
      cairo_line_to(cr, x + 0.5, content.Bottom);
    }
    FDraw.Color(0xFF202020);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    FDraw.VScrollBar(zrRect(content.Right, content.Top, kWidth - 2, kHeight - 2), Value,
                     kRows * kRow);
    FDraw.Flush();
  }

 private:
  bench::TRawDrawing FDraw{kWidth, kHeight, "Tahoma", 11};
};

struct TBenchGrid {
  bench::TOffscreenScene Page{kWidth, kHeight};
  TzrStringGrid* Grid = nullptr;
  TBenchGrid() {
    Grid = new TzrStringGrid(&Page.Scene);
    Grid->SetBounds(0, 0, kWidth, kHeight);
    Grid->SetAnimated(false);
    Grid->SetRowCount(kRows);
    for (float width : kColumnWidths) {
      auto* column = new TzrStringColumn(Grid);
      column->SetWidth(width);
      column->SetParent(Grid);
    }
    Grid->SetParent(Page.Root);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) Grid->SetCells(c, r, UTF8ToUTF16(CellText(c, r)));
    // The grid takes its style, and with it its bars, at the first paint.
    Page.PaintUntil([this] { return Grid->GetVScrollBar() != nullptr; });
    if (TzrScrollBar* bar = Grid->GetVScrollBar()) bar->SetValue(kRows * kRow / 2);
    bench::Pump();
  }
};

void BM_StringGridScrollStep(benchmark::State& state) {
  TBenchGrid bench;
  TzrScrollBar* bar = bench.Grid->GetVScrollBar();
  if (!bar) {
    state.SkipWithError("the grid has no scroll bar");
    return;
  }
  const double from = bar->GetValue();
  TRawGrid raw;
  const auto steps = [&] {
    for (int i = 0; i < kSteps; ++i) {
      bar->SetValue(float(i % 2 ? from : from + kRow));
      bench::Pump();
    }
  };
  const auto passes = [&] {
    for (int i = 0; i < kSteps; ++i) raw.Pass(i % 2 ? from : from + kRow);
  };
  std::vector<double> medians;
  for (auto _ : state) medians = InterleavedMedians(kRounds, {steps, passes});
  const double step = medians[0] / kSteps, pass = medians[1] / kSteps;
  state.counters["step_us"] = step * 1e6;
  state.counters["raw_us"] = pass * 1e6;
  state.counters["ratio_to_raw"] = step / pass;
  state.counters["cells"] = double(bench.Grid->PoolSize() * kColumns);
  std::printf(
      "string grid, %d rows: one step %.0f us = %.2fx raw Cairo and Pango of the same drawing "
      "(goal: a small constant, whatever the number of rows)\n",
      kRows, step * 1e6, step / pass);
}

}  // namespace

BENCHMARK(BM_StringGridScrollStep)->Iterations(1)->Unit(benchmark::kMillisecond);
