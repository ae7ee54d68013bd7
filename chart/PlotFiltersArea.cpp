// Filters that work on the area as a whole: mosaic, flip, reverse, bevel,
// equalize, Sobel edges and the sharpen, emboss and soften kernels.

#include <cstdint>
#include <vector>

#include "chart/PlotConst.h"
#include "chart/PlotFilters.h"
#include "chart/PlotFiltersCommon.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"

using plot_filters::Clamp255;
using plot_filters::ClipArea;

// ---------------- mosaic ----------------

const TClassInfo* TMosaicFilter::Class() {
  using F = TMosaicFilter;
  // The static is built on the first call. Naming TAmountFilter::Class() as the parent builds that
  // class's info first, so no start-up order between source files matters. The two defaults repeat
  // the values the constructor sets; change them together.
  static const TClassInfo* info = TClassDecl<F>("TMosaicFilter", TAmountFilter::Class())
                                      .Prop("Percent", &F::GetPercent, &F::SetPercent)
                                      .Default(0)
                                      .Prop("Amount", &F::GetAmount, &F::SetAmount)
                                      .Default(8);
  return info;
}

// Replaces the amount and percent settings of TAmountFilter with a block size of 8 pixels.
// IOnlyPositive makes ScrollMin() return 0, so the editor's scroll bar offers no negative sizes.
TMosaicFilter::TMosaicFilter(TCollection* ACollection) : TAmountFilter(ACollection) {
  FAmount = 8;
  FPercent = false;
  IOnlyPositive = true;
}

namespace {

// Block starts along one direction: full blocks of s while the start is
// below End - s, then one block up to End (inclusive).
std::vector<std::pair<int, int>> Blocks(int Start, int End, int s) {
  // The ranges are inclusive and join without gap or overlap. With Start 0, End 9 and s 4 they are
  // 0-3, 4-7 and 8-9. With End 8 they are 0-3 and 4-8, so the last block can be one longer than s.
  // The step s must be at least 1, or the loop would not advance.
  std::vector<std::pair<int, int>> blocks;
  int at = Start;
  for (; at < End - s; at += s) blocks.emplace_back(at, at + s - 1);
  blocks.emplace_back(at, End);
  return blocks;
}

// Averages the three colours over an inclusive rectangle and paints the rectangle with the result.
// The corners must already lie inside the bitmap.
void MeanOfBlock(const TRGBArray& Lines, int x0, int y0, int x1, int y1) {
  // 64 bits: a block of more than 8421504 white pixels passes an int.
  int64_t sum[3] = {0, 0, 0};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const TRGB& p = Lines[size_t(y)][x];
      sum[0] += p.Blue;
      sum[1] += p.Green;
      sum[2] += p.Red;
    }
  // The pixel count is widened to 64 bits before the multiplication, for the same reason as the
  // sums. It is at least 1 because the corners are inclusive, so the division is defined.
  const float k = 1.0f / float(int64_t(x1 - x0 + 1) * (y1 - y0 + 1));
  const TRGB mean{Clamp255(PlotRound(float(sum[0]) * k)), Clamp255(PlotRound(float(sum[1]) * k)),
                  Clamp255(PlotRound(float(sum[2]) * k))};
  // Writing starts after the whole block has been summed. Blocks do not overlap, so a painted
  // block does not feed into the mean of the next one.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Lines[size_t(y)][x] = mean;
}

}  // namespace

// An amount below 1 leaves the bitmap as it is. That test also keeps a zero or negative step away
// from Blocks() when FPercent is off.
void TMosaicFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  if (FAmount < 1) return;
  TPlotFilter::Apply(Bitmap, R);
  // ClipArea() narrows the rectangle in place, so it works on a copy of the const argument. The
  // base Apply comes first because Empty() and Lines are used from here on.
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  int s = FAmount;
  // In percent mode the block size follows the shorter side. An area spanning 0-100 by 0-60 with
  // amount 8 gives 60 * 8 * 0.01 = 4.8, so 5 pixels. The lower limit of 1 keeps a small area from
  // rounding to a step of 0.
  if (FPercent)
    s = std::max(1, PlotRound(std::min(a.Right - a.Left, a.Bottom - a.Top) * FAmount * 0.01));
  for (auto [y0, y1] : Blocks(a.Top, a.Bottom, s))
    for (auto [x0, x1] : Blocks(a.Left, a.Right, s)) MeanOfBlock(Lines, x0, y0, x1, y1);
}

std::string TMosaicFilter::Description() { return PlotMsg_Mosaic; }

// ---------------- flip and reverse ----------------

const TClassInfo* TFlipFilter::Class() {
  static const TClassInfo* info = TClassDecl<TFlipFilter>("TFlipFilter", TPlotFilter::Class());
  return info;
}

TFlipFilter::TFlipFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TFlipFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // Row y trades places with its mirror row until the two meet. For rows 2 to 6 that swaps 2 with
  // 6 and 3 with 5, and row 4 stays. Running on to Bottom would swap the rows back again.
  for (int y = a.Top; y < a.Top + a.Bottom - y; ++y) {
    TRGB* upper = Lines[size_t(y)];
    TRGB* lower = Lines[size_t(a.Top + a.Bottom - y)];
    // Only the columns of the area are exchanged, pixel by pixel, so the rest of both rows keeps
    // its place.
    for (int x = a.Left; x <= a.Right; ++x) std::swap(upper[x], lower[x]);
  }
}

std::string TFlipFilter::Description() { return PlotMsg_Flip; }

const TClassInfo* TReverseFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TReverseFilter>("TReverseFilter", TPlotFilter::Class());
  return info;
}

TReverseFilter::TReverseFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TReverseFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  for (int y = a.Top; y <= a.Bottom; ++y) {
    TRGB* row = Lines[size_t(y)];
    // The same meeting-point rule as in TFlipFilter, along the row: for columns 0 to 4 it swaps 0
    // with 4 and 1 with 3.
    for (int x = a.Left; x < a.Left + a.Right - x; ++x)
      std::swap(row[x], row[a.Left + a.Right - x]);
  }
}

std::string TReverseFilter::Description() { return PlotMsg_Reverse; }

// ---------------- bevel ----------------

const TClassInfo* TBevelFilter::Class() {
  using F = TBevelFilter;
  static const TClassInfo* info = TClassDecl<F>("TBevelFilter", TPlotFilter::Class())
                                      .Prop("Bright", &F::GetBright, &F::SetBright)
                                      .Default(64)
                                      .Prop("Size", &F::GetSize, &F::SetSize)
                                      .Default(15);
  return info;
}

TBevelFilter::TBevelFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

// The cast gives null for a source of another class, and then the bevel settings stay as they are.
// The base Assign runs in both cases.
void TBevelFilter::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TBevelFilter*>(Source)) {
    FBright = source->FBright;
    FSize = source->FSize;
  }
  TPlotFilter::Assign(Source);
}

void TBevelFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // Half the extent limits how deep the rings may go, so that opposite edges do not meet or cross
  // when FSize is larger than the area.
  const int halfW = (a.Right - a.Left) / 2, halfH = (a.Bottom - a.Top) / 2;
  // Adds d to the three colours in int and clamps, so a dark shift stops at 0 and a bright one at
  // 255 instead of wrapping.
  auto shift = [](TRGB& p, int d) {
    p.Blue = Clamp255(p.Blue + d);
    p.Green = Clamp255(p.Green + d);
    p.Red = Clamp255(p.Red + d);
  };
  // Step k handles the frame lying k pixels inside the area: top and left get brighter, bottom and
  // right darker. With rows 0 to 10, halfH is 5, so the last pair of rows is 4 and 6.
  for (int k = 0; k < FSize; ++k) {
    if (k < halfH)
      for (int x = a.Left + k; x <= a.Right - k; ++x) {
        shift(Lines[size_t(a.Top + k)][x], FBright);
        shift(Lines[size_t(a.Bottom - k)][x], -FBright);
      }
    // The columns start one row below the frame's top row, whose corners the row loop has already
    // brightened.
    if (k < halfW)
      for (int y = a.Top + k + 1; y <= a.Bottom - k; ++y) {
        shift(Lines[size_t(y)][a.Left + k], FBright);
        shift(Lines[size_t(y)][a.Right - k], -FBright);
      }
  }
}

void TBevelFilter::CreateEditor(TFilterEditorCreator* Creator, const TNotifyEvent& AChanged) {
  TPlotFilter::CreateEditor(Creator, AChanged);
  if (!Creator) return;
  // The names are the property names declared in Class(), so a renamed property has to be renamed
  // here too.
  Creator->AddScroll("Bright", 1, 255);
  Creator->AddScroll("Size", 1, 1000);
}

std::string TBevelFilter::Description() { return PlotMsg_Bevel; }

// ---------------- equalize ----------------

const TClassInfo* TEqualizeFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TEqualizeFilter>("TEqualizeFilter", TPlotFilter::Class());
  return info;
}

TEqualizeFilter::TEqualizeFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

// Stretches each colour on its own so that its lowest value becomes 0 and its highest 255. It is a
// linear stretch and builds no histogram. The outermost ring of pixels is neither measured nor
// changed.
void TEqualizeFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  // Returns a reference, so the same helper serves for reading in the first pass and for writing
  // in the second.
  auto channel = [](TRGB& p, int c) -> uint8_t& {
    return c == 0 ? p.Blue : c == 1 ? p.Green : p.Red;
  };
  // The limits start the wrong way round so that the first pixel sets both. An area under three
  // pixels wide or high has no inner pixels, and then neither pass touches anything.
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int y = a.Top + 1; y <= a.Bottom - 1; ++y)
    for (int x = a.Left + 1; x <= a.Right - 1; ++x)
      for (int c = 0; c < 3; ++c) {
        const int v = channel(Lines[size_t(y)][x], c);
        lo[c] = std::min(lo[c], v);
        hi[c] = std::max(hi[c], v);
      }
  // With the full range in use in all three colours the factors would be 1 and the offsets 0, so
  // the second pass is skipped.
  if (lo[0] == 0 && lo[1] == 0 && lo[2] == 0 && hi[0] == 255 && hi[1] == 255 && hi[2] == 255)
    return;
  float factor[3];
  // A colour with one single value would divide by zero. Its factor is 0 instead, which makes that
  // colour 0 in the pass below.
  for (int c = 0; c < 3; ++c) factor[c] = hi[c] == lo[c] ? 0.0f : 255.0f / float(hi[c] - lo[c]);
  for (int y = a.Top + 1; y <= a.Bottom - 1; ++y)
    for (int x = a.Left + 1; x <= a.Right - 1; ++x)
      for (int c = 0; c < 3; ++c) {
        uint8_t& v = channel(Lines[size_t(y)][x], c);
        // With lo 50 and hi 200 the factor is 255 / 150 = 1.7, so a value of 100 becomes 50 * 1.7
        // = 85.
        v = Clamp255(PlotRound(float(v - lo[c]) * factor[c]));
      }
}

std::string TEqualizeFilter::Description() { return PlotMsg_Equalize; }

// ---------------- Sobel ----------------

const TClassInfo* TSobelFilter::Class() {
  static const TClassInfo* info = TClassDecl<TSobelFilter>("TSobelFilter", TPlotFilter::Class());
  return info;
}

TSobelFilter::TSobelFilter(TCollection* ACollection) : TPlotFilter(ACollection) {}

void TSobelFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  TPlotFilter::Apply(Bitmap, R);
  TRect a = R;
  if (Empty() || !ClipArea(a, Bitmap)) return;
  const int w = a.Right - a.Left + 1, h = a.Bottom - a.Top + 1;
  // The gradients need the neighbours as they were before filtering, while the result is written
  // into the same rows. This separate grey copy keeps the input intact.
  std::vector<uint8_t> grey(size_t(w) * size_t(h), 0);
  // Takes bitmap coordinates and subtracts the area's corner, so both passes can use the same x
  // and y for the copy and for Lines.
  auto g = [&](int y, int x) -> uint8_t& {
    return grey[size_t(y - a.Top) * size_t(w) + size_t(x - a.Left)];
  };
  for (int y = a.Top + 1; y <= a.Bottom - 1; ++y)
    for (int x = a.Left + 1; x <= a.Right - 1; ++x) {
      const TRGB& p = Lines[size_t(y)][x];
      g(y, x) = uint8_t((p.Blue + p.Green + p.Red) / 3);
    }
  for (int y = a.Top + 1; y <= a.Bottom - 1; ++y)
    for (int x = a.Left + 1; x <= a.Right - 1; ++x) {
      // Left column minus right column, the middle row counting twice. With 10 in the left column
      // and 30 in the right one, gx is 40 - 120 = -80.
      const int gx = g(y - 1, x - 1) + 2 * g(y, x - 1) + g(y + 1, x - 1) - g(y - 1, x + 1) -
                     2 * g(y, x + 1) - g(y + 1, x + 1);
      const int gy = g(y - 1, x - 1) + 2 * g(y - 1, x) + g(y - 1, x + 1) - g(y + 1, x - 1) -
                     2 * g(y + 1, x) - g(y + 1, x + 1);
      // The sum of the absolute values stands in for the length of the gradient and needs no
      // square root. It can exceed a byte, hence the limit of 255. The example above has gy 0 and
      // gives 80.
      const uint8_t v = uint8_t(std::min(255, std::abs(gx) + std::abs(gy)));
      TRGB& p = Lines[size_t(y)][x];
      p.Blue = p.Green = p.Red = v;
    }
}

std::string TSobelFilter::Description() { return PlotMsg_Sobel; }

// ---------------- kernels ----------------

const TClassInfo* TSharpenFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TSharpenFilter>("TSharpenFilter", TConvolveFilter::Class());
  return info;
}

TSharpenFilter::TSharpenFilter(TCollection* ACollection) : TConvolveFilter(ACollection) {}

void TSharpenFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  // The weights are set on each call, before the base Apply that works with them. Eight times
  // -0.125 plus 2 in the centre adds up to 1.
  Weights.fill(-0.125f);
  Weights[4] = 2;
  TConvolveFilter::Apply(Bitmap, R);
}

std::string TSharpenFilter::Description() { return PlotMsg_Sharpen; }

const TClassInfo* TEmbossFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TEmbossFilter>("TEmbossFilter", TConvolveFilter::Class());
  return info;
}

TEmbossFilter::TEmbossFilter(TCollection* ACollection) : TConvolveFilter(ACollection) {}

void TEmbossFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  // The nine weights form a 3 by 3 kernel with the centre at index 4. They are not symmetric: the
  // 1 at index 5 faces a -1 at index 3.
  Weights = {0, -1, 0, -1, 1, 1, 0, -1, 0};
  TConvolveFilter::Apply(Bitmap, R);
}

std::string TEmbossFilter::Description() { return PlotMsg_Emboss; }

const TClassInfo* TSoftenFilter::Class() {
  static const TClassInfo* info =
      TClassDecl<TSoftenFilter>("TSoftenFilter", TConvolveFilter::Class());
  return info;
}

TSoftenFilter::TSoftenFilter(TCollection* ACollection) : TConvolveFilter(ACollection) {}

void TSoftenFilter::Apply(TBitmap* Bitmap, const TRect& R) {
  // Four equal weights, the centre and three neighbours towards one corner. They add up to 4, and
  // this method does no scaling of its own.
  Weights = {0, 0, 0, 0, 1, 1, 0, 1, 1};
  TConvolveFilter::Apply(Bitmap, R);
}

std::string TSoftenFilter::Description() { return PlotMsg_AntiAlias; }
