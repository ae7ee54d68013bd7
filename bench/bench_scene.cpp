// The scene's repaint cycle against baselines in the same run, each the
// median of interleaved rounds; the baselines draw into surfaces kept from
// one pass to the next, as the scene keeps its buffer:
// - a full repaint of a 1280 x 800 scene of 200 controls (a rounded, filled
//   and outlined box each) against the same drawing in raw Cairo (goal: at
//   most 1.3 times the baseline);
// - one control changing, which repaints only its dirty rectangle (pixels
//   painted per pass reported), against the full repaint;
// - a page of 200 real styled controls (labels, combo boxes, buttons, check
//   and text boxes, 40 of each) repainted whole, against Cairo and Pango
//   drawing what their styles draw, each caption laid out once as the
//   drawing layer keeps its texts (goal: at most 1.3 times), and one of its
//   labels changing its text against that full repaint (goal: at most 5%);
// - the CPU time of an idle second with a static scene shown, against a bare
//   window (needs a display).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/offscreen_scene.h"
#include "bench/raw_drawing.h"
#include "bench/rounded_rects.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_brush.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "scene/zr_visual.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kControls = 200, kRounds = 31;

// A control's look: a rounded box filled in one colour with a darker border.
class TBenchBox : public TzrVisualObject {
 public:
  using TzrVisualObject::TzrVisualObject;
  TzrColor Color = 0xFF5B8FD0;
  void Paint() override {
    TzrCanvas* c = GetCanvas();
    c->GetFill()->SetSolidColor(Color);
    c->FillRect(GetLocalRect(), rounded_rects::kRadius, rounded_rects::kRadius, AllCorners, 1);
    c->GetStroke()->SetSolidColor(0xFF203050);
    c->DrawRect(GetLocalRect(), rounded_rects::kRadius, rounded_rects::kRadius, AllCorners, 1);
  }
};

std::vector<TzrRect> Boxes() {
  std::vector<TzrRect> boxes;
  for (int i = 0; i < kControls; ++i) {
    const float x = float(10 + (i % 20) * 63), y = float(10 + (i / 20) * 78);
    boxes.push_back(zrRect(x, y, x + 55, y + 68));
  }
  return boxes;
}

struct TBenchScene {
  bench::TOffscreenScene Page{kWidth, kHeight, 0xFFF3F5F8};
  TzoRurev& Scene = Page.Scene;
  std::vector<TBenchBox*> Controls;
  TBenchScene() {
    for (const TzrRect& r : Boxes()) {
      auto* box = new TBenchBox(&Scene);
      box->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      box->SetParent(Page.Root);
      Controls.push_back(box);
    }
    bench::Pump();
  }
};

// The boxes drawn by Cairo on Cr, over the scene's background.
void RawBoxes(cairo_t* Cr, const std::vector<TzrRect>& ABoxes) {
  cairo_set_source_rgb(Cr, 0xF3 / 255.0, 0xF5 / 255.0, 0xF8 / 255.0);
  cairo_paint(Cr);
  for (const TzrRect& r : ABoxes) {
    rounded_rects::AddRounded(Cr, r);
    cairo_set_source_rgb(Cr, 0x5B / 255.0, 0x8F / 255.0, 0xD0 / 255.0);
    cairo_fill_preserve(Cr);
    cairo_set_source_rgb(Cr, 0x20 / 255.0, 0x30 / 255.0, 0x50 / 255.0);
    cairo_set_line_width(Cr, 1);
    cairo_stroke(Cr);
  }
  cairo_surface_flush(cairo_get_target(Cr));
}

// The scene's full repaint against the raw drawing, interleaved in the
// same run.
void BM_SceneFullRepaint(benchmark::State& state) {
  TBenchScene bench;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  const std::vector<TzrRect> boxes = Boxes();
  std::vector<double> medians;
  for (auto _ : state)
    medians = InterleavedMedians(
        kRounds, {[&] { bench.Scene.UpdateBuffer(); }, [&] { RawBoxes(cr, boxes); }});
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  const double full = medians[0], raw = medians[1];
  state.counters["ratio_to_raw"] = full / raw;
  std::printf("plain boxes: full repaint %.2f ms = %.2fx raw Cairo (goal <= 1.3x)\n", full * 1e3,
              full / raw);
}

void BM_SceneOneControlChange(benchmark::State& state) {
  TBenchScene bench;
  TBenchBox* box = bench.Controls[87];
  double pixels = 0;
  for (auto _ : state) {
    box->Color ^= 0x00FFFF00;
    box->Repaint();
    bench::Pump();
    for (const TzrRect& r : bench.Scene.LastPaintedRects())
      pixels += double((r.Right - r.Left) * (r.Bottom - r.Top));
  }
  state.counters["pixels_painted"] = pixels / double(state.iterations());
  state.counters["pixels_full"] = double(kWidth) * kHeight;
}

// ---------------------------------------------------------------- styled page

// Where control I of the page stands: 10 columns of 20 rows.
TzrRect PageCell(int I) {
  const float x = float(10 + (I % 10) * 126), y = float(10 + (I / 10) * 39);
  return zrRect(x, y, x + 118, y + 24);
}

struct TBenchPage {
  bench::TOffscreenScene Page{kWidth, kHeight, 0xFFF3F5F8};
  TzoRurev& Scene = Page.Scene;
  std::vector<TzrLabel*> Labels;
  TBenchPage() {
    for (int i = 0; i < kControls; ++i) {
      const TzrRect r = PageCell(i);
      const std::u16string text = UTF8ToUTF16("Value " + std::to_string(i));
      TzrVisualObject* control = nullptr;
      switch (i % 5) {
        case 0: {
          auto* label = new TzrLabel(&Scene);
          label->SetText(text);
          Labels.push_back(label);
          control = label;
          break;
        }
        case 1: {
          auto* combo = new TzrComboBox(&Scene);
          auto* item = new TzrListBoxItem(&Scene);
          item->SetText(text);
          item->SetParent(combo);
          combo->SetItemIndex(0);
          control = combo;
          break;
        }
        case 2: {
          auto* button = new TzrButton(&Scene);
          button->SetText(text);
          control = button;
          break;
        }
        case 3: {
          auto* check = new TzrCheckBox(&Scene);
          check->SetText(text);
          check->SetIsChecked(i % 2 == 0);
          control = check;
          break;
        }
        default: {
          auto* box = new TzrTextBox(&Scene);
          box->SetText(text);
          control = box;
        }
      }
      control->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      control->SetParent(Page.Root);
    }
    // The controls take their styles at the first paint (some on a timer).
    Page.PaintStyled();
  }
};

// The page as Cairo and Pango draw it from the controls' styles, into a
// kept surface with every caption laid out once: a label's caption alone; a
// combo box's rounded box in its gradient with its outline, caption and
// arrow; a button's box and centred caption; a check box's square, its mark
// when checked, and caption; a text box's box and text.
class TRawPage {
 public:
  void Pass() {
    FDraw.Fill(zrRect(0, 0, kWidth, kHeight), 0xFFF3F5F8);
    for (int i = 0; i < kControls; ++i) Control(i, PageCell(i));
    FDraw.Flush();
  }

 private:
  void Control(int I, const TzrRect& R) {
    const std::string text = "Value " + std::to_string(I);
    switch (I % 5) {
      case 0:
        return Centred(text, R, 0xFFE0E0E0);
      case 1:
        Combo(R);
        return FDraw.Text(text, R.Left + 4, Middle(text, R), 0xFFEAEAEA);
      case 2:
        FDraw.RoundRect(R, 0, 0xFF505050, 0xFF2A2A2A);
        return Centred(text, R, 0xFFF0F0F0);
      case 3:
        Check(R, I % 2 == 0);
        return FDraw.Text(text, R.Left + 20, Middle(text, R), 0xFFE0E0E0);
      default:
        FDraw.RoundRect(R, 1, 0xFF333333, 0xFF202020);
        FDraw.Text(text, R.Left + 3, Middle(text, R), 0xFFEAEAEA);
    }
  }
  double Middle(const std::string& Text, const TzrRect& R) {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(FDraw.Layout(Text), &w, &h);
    return (R.Top + R.Bottom - h) / 2.0;
  }
  void Centred(const std::string& Text, const TzrRect& R, TzrColor C) {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(FDraw.Layout(Text), &w, &h);
    FDraw.Text(Text, (R.Left + R.Right - w) / 2.0, (R.Top + R.Bottom - h) / 2.0, C);
  }
  void Combo(const TzrRect& R) {
    FDraw.GradientRoundRect(R, 3, 0xFF505050, 0xFF303030, 0xFF222222);
    cairo_t* cr = FDraw.Cr();
    const double x = R.Right - 11.5, y = (R.Top + R.Bottom - 5) / 2.0;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 8, y);
    cairo_line_to(cr, x + 4, y + 5);
    cairo_close_path(cr);
    FDraw.Color(0xFFFFFFFF);
    cairo_fill(cr);
  }
  void Check(const TzrRect& R, bool Checked) {
    const float top = (R.Top + R.Bottom - 15) / 2;
    const TzrRect box = zrRect(R.Left + 2.5f, top, R.Left + 17.5f, top + 15);
    FDraw.RoundRect(box, 0, 0xFF1E1E1E, 0xFF7A7A7A);
    if (!Checked) return;
    // The check mark's six points, in an 11 by 11 square in the box.
    static constexpr double kMark[][2] = {{11, 1.9}, {3.4, 11}, {0, 6.8},
                                          {0, 0},    {3.4, 5},  {11, 0}};
    cairo_t* cr = FDraw.Cr();
    for (const auto& p : kMark) cairo_line_to(cr, box.Left + 2 + p[0], box.Top + 2 + p[1]);
    cairo_close_path(cr);
    FDraw.Color(0xFFF5AB28);
    cairo_fill(cr);
  }

  bench::TRawDrawing FDraw{kWidth, kHeight, "Tahoma", 11};
};

void BM_StyledPage(benchmark::State& state) {
  constexpr int kChanges = 10;
  TBenchPage page;
  TRawPage raw;
  int changes = 0;
  double pixels = 0;
  std::vector<double> medians;
  for (auto _ : state)
    medians = InterleavedMedians(
        kRounds, {[&] { page.Scene.UpdateBuffer(); }, [&] { raw.Pass(); },
                  [&] {
                    // A batch: one change is too short to time on its own.
                    for (int i = 0; i < kChanges; ++i) {
                      TzrLabel* label = page.Labels[7];
                      label->SetText(UTF8ToUTF16("Value " + std::to_string(changes++)));
                      bench::Pump();
                      for (const TzrRect& r : page.Scene.LastPaintedRects())
                        pixels += double((r.Right - r.Left) * (r.Bottom - r.Top));
                    }
                  }});
  const double full = medians[0], rawPass = medians[1], change = medians[2] / kChanges;
  state.counters["full_ms"] = full * 1e3;
  state.counters["raw_ms"] = rawPass * 1e3;
  state.counters["ratio_to_raw"] = full / rawPass;
  state.counters["change_share"] = change / full;
  state.counters["pixels_per_change"] = changes ? pixels / changes : 0;
  std::printf(
      "styled page: full repaint %.2f ms = %.2fx Cairo+Pango (goal <= 1.3x); "
      "one label's text change %.1f%% of a full repaint (goal <= 5%%), %.0f pixels\n",
      full * 1e3, full / rawPass, 100 * change / full, changes ? pixels / changes : 0);
}

// One second of the main loop with the window shown and painted.
void IdleSecond(benchmark::State& state, bool WithScene) {
  if (!gtk_init_check(nullptr, nullptr)) {
    state.SkipWithError("needs a display");
    return;
  }
  InitializeCanvasGdiPlus();
  InitializeScene();
  Application->Initialize();
  TForm form(nullptr);
  form.SetClientSize(kWidth, kHeight);
  if (WithScene) {
    auto* scene = new TzoRurev(&form);
    scene->SetAlign(alClient);
    scene->SetParent(&form);
    auto* root = new TzrVisualObject(&form);
    scene->AddObject(root);
    for (const TzrRect& r : Boxes()) {
      auto* box = new TBenchBox(&form);
      box->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      box->SetParent(root);
    }
  }
  form.Show();
  for (int i = 0; i < 200; ++i) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(5000);
  }
  for (auto _ : state) {
    bool done = false;
    const guint source = g_timeout_add(
        1000,
        [](gpointer d) -> gboolean {
          *static_cast<bool*>(d) = true;
          return G_SOURCE_REMOVE;
        },
        &done);
    while (!done) g_main_context_iteration(nullptr, TRUE);
    (void)source;
  }
}

void BM_IdleSecondBareWindow(benchmark::State& state) { IdleSecond(state, false); }
void BM_IdleSecondStaticScene(benchmark::State& state) { IdleSecond(state, true); }

}  // namespace

BENCHMARK(BM_SceneFullRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneOneControlChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StyledPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleSecondBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleSecondStaticScene)->Iterations(1)->Unit(benchmark::kMillisecond);
