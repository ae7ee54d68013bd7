// A one-line paste into each kind of one-line box in an off-screen scene, as the user
// meets it: the whole text selected, the clipboard's text taken and the
// scene drawn. A 10 KB and a 1 MB paste are timed side by side in the same
// run (their rounds interleaved); "ratio" is the 1 MB time over the 10 KB
// time beside its "goal", the ratio of the sizes: the time may grow with the
// text's length but not faster (a paste that measured the text again for
// each stride of the scroll took seconds for the 1 MB line).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/interleaved.h"
#include "bench/offscreen_scene.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_number_box.h"
#include "controls/zr_text_box.h"

namespace {

constexpr size_t kSmall = 10 << 10, kLarge = 1 << 20;
constexpr int kRounds = 5;

std::u16string Line(size_t Size, const std::u16string& Piece) {
  std::u16string text;
  while (text.size() < Size) text += Piece;
  text.resize(Size);
  return text;
}

// A box of class T in a scene of its own, styled and focused.
template <class T>
struct TScenePaste {
  bench::TOffscreenScene Page{420, 120};
  T* Box = nullptr;
  TScenePaste() {
    Box = new T(&Page.Scene);
    Box->SetBounds(10, 10, 300, 30);
    Box->SetParent(Page.Root);
    Page.PaintStyled();
    Box->SetFocus();
  }
  // One paste of Text over the whole text, with the drawing that follows.
  void Paste(const std::u16string& Text) {
    Box->SelectAll();
    Box->TakeText(Text);
    Page.Scene.Draw();
    bench::Pump();
  }
};

template <class T>
void PasteSmallAndLarge(benchmark::State& State, const char* What, const std::u16string& Piece) {
  TScenePaste<T> small, large;
  const std::u16string textSmall = Line(kSmall, Piece), textLarge = Line(kLarge, Piece);
  ReportRatio(
      State, std::string(What) + ", 1 MB paste", "the 10 KB paste", [&] { large.Paste(textLarge); },
      [&] { small.Paste(textSmall); }, kRounds, double(kLarge) / double(kSmall));
}

void BM_PasteTextBox(benchmark::State& State) {
  PasteSmallAndLarge<TzrTextBox>(State, "text box", u"Governor gain 0.42, \u7535\u8c03 ");
}
BENCHMARK(BM_PasteTextBox)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteNumberBox(benchmark::State& State) {
  PasteSmallAndLarge<TzrNumberBox>(State, "number box", u"1234567890");
}
BENCHMARK(BM_PasteNumberBox)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteComboTextBox(benchmark::State& State) {
  PasteSmallAndLarge<TzrComboTextBox>(State, "combo text box", u"3.7V 4.2V 3.85V ");
}
BENCHMARK(BM_PasteComboTextBox)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
