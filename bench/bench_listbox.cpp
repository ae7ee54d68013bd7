// A list box scrolled by one wheel step (no animation), with the repaint
// that follows, against two others in the same run, the three interleaved:
// - Cairo and Pango drawing what the list shows at the same two positions
//   (its rounded background, the stripes, the visible rows' texts and the
//   scroll bar with its buttons and thumb) into a kept surface, each text
//   laid out once, as the list's drawing layer keeps its texts;
// - a GtkTreeView of the same rows (fixed row height, as a GTK program
//   shows a long list) in an off-screen window, scrolled by the same number
//   of pixels and repainted (needs a display).
// Three sizes run one after the other, 1,000, 10,000 and 30,000 items; each
// time is the median of interleaved rounds. Counters: "ratio_to_raw" (goal
// at most 2 at every size), "ratio_to_gtk" and, on the larger lists,
// "growth" (the step over the 1,000-item list's; goal: flat, at most 1.3).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/offscreen_scene.h"
#include "bench/raw_drawing.h"
#include "controls/zr_listbox.h"
#include "controls/zr_scroll_bar.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr int kWidth = 240, kHeight = 600, kSteps = 20, kRounds = 15;
constexpr float kRow = 24;

std::string ItemText(int I) { return "Item " + std::to_string(I); }

struct TBenchList {
  bench::TOffscreenScene Page{kWidth, kHeight};
  TzrListBox* List = nullptr;
  TzrScrollBar* Bar = nullptr;
  explicit TBenchList(int AItems) {
    TzoRurev& scene = Page.Scene;
    List = new TzrListBox(&scene);
    List->SetBounds(0, 0, kWidth, kHeight);
    List->SetAnimated(false);
    List->SetAlternatingRowBackground(true);
    List->SetParent(Page.Root);
    List->BeginUpdate();
    for (int i = 0; i < AItems; ++i) {
      auto* item = new TzrListBoxItem(&scene);
      item->SetText(UTF8ToUTF16(ItemText(i)));
      item->SetHeight(kRow);
      item->SetParent(List);
    }
    List->EndUpdate();
    List->SetItemIndex(3);
    // The list takes its style, and with it its bars, at the first paint.
    Page.PaintUntil([this] { return List->GetVScrollBar() != nullptr; });
    Bar = List->GetVScrollBar();
    if (Bar) Bar->SetValue(AItems * kRow / 2);
    bench::Pump();
  }
  // Steps wheel steps, down and up in turn, each with its repaint.
  void Steps(int Steps) {
    int direction = -120;
    for (int i = 0; i < Steps; ++i) {
      bool handled = false;
      List->MouseWheel(0, direction, handled);
      direction = -direction;
      bench::Pump();
    }
  }
};

// The list as Cairo and Pango draw it, from the list's style: the rounded
// background with its outline, then, clipped to the content, the stripes
// behind every other row and the rows' texts, and the scroll bar (its
// background, two buttons and the thumb).
class TRawList {
 public:
  explicit TRawList(int AItems) : FItems(AItems) {}
  void Pass(double Value) {
    FDraw.ListBackground(kWidth, kHeight);
    const TzrRect content = zrRect(2, 2, kWidth - 18, kHeight - 2);
    cairo_t* cr = FDraw.Cr();
    cairo_save(cr);
    cairo_rectangle(cr, content.Left, content.Top, content.Right - content.Left,
                    content.Bottom - content.Top);
    cairo_clip(cr);
    const int first = int(Value / kRow), last = int((Value + content.Bottom) / kRow);
    for (int r = first; r <= last && r < FItems; ++r) {
      const float y = content.Top + r * kRow - float(Value);
      if (r % 2) FDraw.Fill(zrRect(content.Left, y, content.Right, y + kRow), 0x20000000);
      FDraw.Text(ItemText(r), content.Left + 3, y + 5, 0xFFEEEEEE);
    }
    cairo_restore(cr);
    FDraw.VScrollBar(zrRect(content.Right, 2, kWidth - 2, kHeight - 2), Value, FItems * kRow);
    FDraw.Flush();
  }

 private:
  int FItems;
  bench::TRawDrawing FDraw{kWidth, kHeight, "Tahoma", 11};
};

// The same rows in a GtkTreeView in a scrolled window, as a GTK program
// shows a long list: one text column, fixed row height.
class TGtkList {
 public:
  explicit TGtkList(int AItems) {
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    for (int i = 0; i < AItems; ++i)
      gtk_list_store_insert_with_values(store, nullptr, -1, 0, ItemText(i).c_str(), -1);
    GtkWidget* tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    g_object_set(text, "font", "Tahoma 11px", nullptr);
    gtk_cell_renderer_set_fixed_size(text, -1, int(kRow));
    GtkTreeViewColumn* column =
        gtk_tree_view_column_new_with_attributes("", text, "text", 0, nullptr);
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_fixed_width(column, kWidth - 20);
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), column);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree), FALSE);
    gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(tree), TRUE);
    g_signal_connect(tree, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer d) -> gboolean {
                       ++*static_cast<int*>(d);
                       return FALSE;
                     }),
                     &FDraws);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(scrolled), tree);
    FWindow = gtk_offscreen_window_new();
    gtk_window_set_default_size(GTK_WINDOW(FWindow), kWidth, kHeight);
    gtk_container_add(GTK_CONTAINER(FWindow), scrolled);
    gtk_widget_show_all(FWindow);
    FAdjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled));
    Settle();
    gtk_adjustment_set_value(FAdjustment, AItems * kRow / 2);
    Settle();
  }
  ~TGtkList() { gtk_widget_destroy(FWindow); }
  // Steps scroll steps of Distance pixels, down and up in turn, each with
  // the repaint GTK makes of it. False when the list did not repaint.
  bool Steps(int Steps, double Distance) {
    const int draws = FDraws;
    for (int i = 0; i < Steps; ++i) {
      gtk_adjustment_set_value(FAdjustment, gtk_adjustment_get_value(FAdjustment) + Distance);
      Distance = -Distance;
      Paint();
    }
    return FDraws >= draws + Steps;
  }

 private:
  // Paints what is invalid now, as the frame clock's next frame would.
  void Paint() {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(gtk_widget_get_window(FWindow), TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    bench::Pump();
  }
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      Paint();
      g_usleep(5000);
    }
  }
  GtkWidget* FWindow = nullptr;
  GtkAdjustment* FAdjustment = nullptr;
  int FDraws = 0;
};

bool HasDisplay() {
  static const bool display = gtk_init_check(nullptr, nullptr);
  return display;
}

double gSmallestStep = 0;  // the step of the first (smallest) list of the run

void BM_ListBoxWheelStep(benchmark::State& state) {
  const int items = int(state.range(0));
  TBenchList list(items);
  if (!list.Bar) {
    state.SkipWithError("the list has no scroll bar");
    return;
  }
  // The distance of one step, and the two positions the steps go between.
  const double from = list.Bar->GetValue();
  list.Steps(1);
  const double distance = list.Bar->GetValue() - from;
  list.Steps(1);
  TRawList raw(items);
  std::unique_ptr<TGtkList> gtk;
  if (HasDisplay()) gtk = std::make_unique<TGtkList>(items);
  bool gtkDrew = true;
  std::vector<std::function<void()>> sides = {[&] { list.Steps(kSteps); },
                                              [&] {
                                                for (int i = 0; i < kSteps; ++i)
                                                  raw.Pass(i % 2 ? from : from + distance);
                                              }};
  if (gtk) sides.push_back([&] { gtkDrew = gtk->Steps(kSteps, distance) && gtkDrew; });
  std::vector<double> medians;
  for (auto _ : state) medians = InterleavedMedians(kRounds, sides);
  const double step = medians[0] / kSteps, rawStep = medians[1] / kSteps;
  state.counters["step_us"] = step * 1e6;
  state.counters["raw_us"] = rawStep * 1e6;
  state.counters["ratio_to_raw"] = step / rawStep;
  std::printf(
      "list box, %d rows: one step (%.0f px) %.0f us = %.2fx raw Cairo and Pango of the same "
      "drawing (goal <= 2x)\n",
      items, distance, step * 1e6, step / rawStep);
  if (gtk && gtkDrew) {
    const double gtkStep = medians[2] / kSteps;
    state.counters["gtk_us"] = gtkStep * 1e6;
    state.counters["ratio_to_gtk"] = step / gtkStep;
    std::printf("  GtkTreeView, %d rows: one step %.0f us; the list box takes %.2fx its time\n",
                items, gtkStep * 1e6, step / gtkStep);
  } else {
    std::printf("  GtkTreeView: %s\n", gtk ? "did not repaint" : "needs a display");
  }
  if (gSmallestStep == 0) {
    gSmallestStep = step;
    return;
  }
  state.counters["growth"] = step / gSmallestStep;
  std::printf("  list box growth to %d rows: %.2fx (goal <= 1.3x)\n", items, step / gSmallestStep);
}

}  // namespace

BENCHMARK(BM_ListBoxWheelStep)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
