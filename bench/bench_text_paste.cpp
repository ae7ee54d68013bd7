// A one-line paste into the memo and into each kind of one-line box in an
// off-screen scene, as the user meets it, and what the user does next.
//
// For each box, text and size (10 KB, 1 MB and 10 MB; Latin, and Latin mixed
// with Chinese and zero-width characters): the whole text selected, the
// text taken as a paste and the scene drawn ("paste"); then, each timed
// alone with the drawing it causes, End, Ctrl+A, a click, a drag and one
// paint of the whole scene ("after": the slowest of them, goal one 60 Hz
// frame, 16.7 ms). "ratio" is the paste's time over the 10 KB paste's time
// beside its goal, the ratio of the sizes: the time may grow with the
// text's length but not faster. "bytes/char" is the heap the box holds
// after the paste and the steps, over the characters pasted (goal under
// 20). Each size runs in a box of its own, the smaller sizes first; the
// 10 KB figures are medians of five rounds, the larger ones of three and one.
#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_scene.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_memo.h"
#include "controls/zr_number_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_text_editing.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

const std::u16string kLatin = u"Governor gain 0.42, throttle 1520 us; ";
// Chinese runs and zero-width characters (a zero-width space, a joiner and
// a combining acute) among the Latin.
const std::u16string kMixed = u"Governor \u200b gain 0.42, \u7535\u8c03\u200d\u8bbe\u7f6e e\u0301 ";
const std::u16string kDigits = u"1234567890";

struct TSize {
  const char* Name;
  size_t Units;
  int Rounds;
};
const TSize kSizes[] = {{"10 KB", 10 << 10, 5}, {"1 MB", 1 << 20, 3}, {"10 MB", 10 << 20, 1}};

std::u16string Line(size_t Size, const std::u16string& Piece) {
  std::u16string text;
  text.reserve(Size + Piece.size());
  while (text.size() < Size) text += Piece;
  text.resize(Size);
  // Never end on half a pair or before a mark's base.
  while (!text.empty() && (IsSurrogate(text.back()) || text.back() == u'e')) text.pop_back();
  return text;
}

double Ms(const std::function<void()>& Step) {
  const auto start = std::chrono::steady_clock::now();
  Step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> V) {
  std::nth_element(V.begin(), V.begin() + V.size() / 2, V.end());
  return V[V.size() / 2];
}

// The bytes the program's heap holds (the sanitizer's allocator keeps its own
// count, where the tests' build runs the benchmark).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A box of some kind in a scene of its own, styled and focused, driven as
// the scene drives it.
struct TBoxScene {
  bench::TOffscreenScene Page{420, 200};
  TzrVisualObject* Box = nullptr;
  // Takes the text as a paste takes the clipboard's: its own copy, moved in.
  std::function<void(std::u16string)> Take;
  std::function<void()> SelectAll;

  template <class T>
  static std::unique_ptr<TBoxScene> Make(float Height) {
    auto s = std::make_unique<TBoxScene>();
    T* box = new T(&s->Page.Scene);
    box->SetBounds(10, 10, 300, Height);
    box->SetParent(s->Page.Root);
    s->Box = box;
    s->Page.PaintStyled();
    box->SetFocus();
    return s;
  }
  void Draw() {
    Page.Scene.Draw();
    bench::Pump();
  }
  void Key(uint16_t AKey, char16_t Char, TShiftState Shift) {
    Box->KeyDown(AKey, Char, Shift);
    Draw();
  }
  void Click(float X) {
    Box->MouseDown(mbLeft, 0, X, 12);
    Box->MouseUp(mbLeft, 0, X, 12);
    Draw();
  }
  void Drag(float From, float To) {
    Box->MouseDown(mbLeft, 0, From, 12);
    Box->MouseMove(0, (From + To) / 2, 12, (To - From) / 2, 0);
    Box->MouseMove(0, To, 12, (To - From) / 2, 0);
    Box->MouseUp(mbLeft, 0, To, 12);
    Draw();
  }
  void Paste(std::u16string Text) {
    SelectAll();
    Take(std::move(Text));
    Draw();
  }
};

using TMaker = std::function<std::unique_ptr<TBoxScene>()>;

TMaker MemoMaker() {
  return [] {
    auto s = TBoxScene::Make<TzrMemo>(120);
    auto* memo = static_cast<TzrMemo*>(s->Box);
    s->Take = [memo](std::u16string T) { memo->PasteText(T); };
    s->SelectAll = [memo] { memo->SelectAll(); };
    return s;
  };
}

template <class T>
TMaker BoxMaker() {
  return [] {
    auto s = TBoxScene::Make<T>(30);
    auto* box = static_cast<T*>(s->Box);
    s->Take = [box](std::u16string Text) { box->TakeText(std::move(Text)); };
    s->SelectAll = [box] { box->SelectAll(); };
    return s;
  };
}

struct TFigures {
  double Paste = 0, After = 0, BytesPerChar = 0;
  std::string Slowest;
  // Each step's median, in the steps' order.
  std::string Steps;
};

// One size: Rounds fresh boxes, each pasted into and then driven.
TFigures Measure(const TMaker& Maker, const std::u16string& Text, int Rounds) {
  std::vector<double> pastes, afters;
  std::vector<double> bytes;
  std::string slowest;
  std::vector<std::vector<double>> each(5);
  const char* names[] = {"End", "Ctrl+A", "click", "drag", "paint"};
  for (int round = 0; round < Rounds; ++round) {
    std::unique_ptr<TBoxScene> s = Maker();
    s->Draw();
    const size_t before = HeapInUse();
    // The copy the paste gets is made before the timing, as the clipboard's
    // text is read before it is taken; the box keeps it or frees it.
    std::u16string copy = Text;
    pastes.push_back(Ms([&] { s->Paste(std::move(copy)); }));
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"End", [&] { s->Key(zrKeyEnd, 0, 0); }},
        {"Ctrl+A", [&] { s->Key(0, u'a', ssCtrl); }},
        {"click", [&] { s->Click(150); }},
        {"drag", [&] { s->Drag(60, 240); }},
        {"paint", [&] {
           s->Page.Root->Repaint();
           s->Draw();
         }},
    };
    double worst = 0;
    size_t index = 0;
    for (const auto& [name, step] : steps) {
      const double ms = Ms(step);
      each[index++].push_back(ms);
      if (ms > worst) {
        worst = ms;
        slowest = name;
      }
    }
    afters.push_back(worst);
    bytes.push_back(double(HeapInUse() - std::min(HeapInUse(), before)) / double(Text.size()));
  }
  std::string list;
  for (size_t i = 0; i < each.size(); ++i) {
    char item[48];
    std::snprintf(item, sizeof item, "%s%s %.2f", i ? ", " : "", names[i], Median(each[i]));
    list += item;
  }
  return {Median(pastes), Median(afters), Median(bytes), slowest, list};
}

void Report(benchmark::State& State, const char* Box, const TMaker& Maker,
            const std::vector<std::pair<const char*, std::u16string>>& Texts) {
  for (auto _ : State) {
    for (const auto& [textName, piece] : Texts) {
      double small = 0;
      for (const TSize& size : kSizes) {
        const TFigures f = Measure(Maker, Line(size.Units, piece), size.Rounds);
        if (small == 0) small = f.Paste;
        const double ratio = f.Paste / small;
        const double goal = double(size.Units) / double(kSizes[0].Units);
        std::printf(
            "%s, %s, %s: paste %.1f ms = %.1fx the 10 KB paste (goal <= %.0fx); after %.2f ms "
            "(slowest: %s; goal <= %.1f ms); %.1f bytes/char (goal < 20)\n  steps (ms): %s\n",
            Box, textName, size.Name, f.Paste, ratio, goal, f.After, f.Slowest.c_str(), kFrameMs,
            f.BytesPerChar, f.Steps.c_str());
        std::fflush(stdout);
        const std::string key = std::string(textName) + " " + size.Name;
        State.counters[key + " paste ms"] = f.Paste;
        State.counters[key + " after ms"] = f.After;
        State.counters[key + " B/char"] = f.BytesPerChar;
      }
    }
  }
}

void BM_PasteMemo(benchmark::State& State) {
  Report(State, "memo", MemoMaker(), {{"Latin", kLatin}, {"Latin+Chinese", kMixed}});
}
BENCHMARK(BM_PasteMemo)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteTextBox(benchmark::State& State) {
  Report(State, "text box", BoxMaker<TzrTextBox>(), {{"Latin", kLatin}, {"Latin+Chinese", kMixed}});
}
BENCHMARK(BM_PasteTextBox)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteNumberBox(benchmark::State& State) {
  Report(State, "number box", BoxMaker<TzrNumberBox>(), {{"digits", kDigits}});
}
BENCHMARK(BM_PasteNumberBox)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteComboTextBox(benchmark::State& State) {
  Report(State, "combo text box", BoxMaker<TzrComboTextBox>(),
         {{"Latin", kLatin}, {"Latin+Chinese", kMixed}});
}
BENCHMARK(BM_PasteComboTextBox)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
