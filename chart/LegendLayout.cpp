// The legend's layout: which items it shows, in how many rows and columns,
// how wide each column is, where the box sits and how much of the chart
// rectangle it takes.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/AxisPanel.h"
#include "chart/Legend.h"
#include "chart/PlotConst.h"
#include "chart/PlotGeometry.h"

namespace {

// Dividing by 100.0 rather than 100 keeps the fraction for PlotRound: 10 percent of 333 reaches it
// as 33.3.
int RoundPercent(int Value, int Percent) { return PlotRound(Value * Percent / 100.0); }

// The visible effect's size along one axis, 0 when hidden.
int EffectSize(const TPlotShadow* Effect, bool Horizontal) {
  // The size keeps its sign. CalcSideWidth takes the absolute value for the symbol's effects but
  // counts the legend's own shadow as no less than 0.
  if (Effect == nullptr || !Effect->GetVisible()) return 0;
  return Horizontal ? Effect->GetHorizSize() : Effect->GetVertSize();
}

}  // namespace

int TCustomChartLegend::FrameWidth() const {
  int f = GetFrame()->GetVisible() ? GetFrame()->GetWidth() : 0;
  if (GetBevel() != bvNone) f += GetBevelWidth();
  return f;
}

// Measures with whatever font the canvas holds, so CalcRect assigns the legend font first. Without
// a chart or canvas the height is 0, and CalcRect tests for that before dividing by it.
int TCustomChartLegend::CalcItemHeight() {
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr || chart->GetCanvas() == nullptr) return 0;
  int h = chart->GetCanvas()->TextHeight("W");
  if (FSymbol->GetVisible()) {
    // A symbol sized in pixels can raise the row but not lower it. One sized in percent counts
    // only above 100: text 16 high at 150 percent gives 24.
    if (FSymbol->GetHeightUnits() == lcsPixels)
      h = std::max(h, FSymbol->GetHeight());
    else if (FSymbol->GetHeight() > 100)
      h = PlotRound(h * FSymbol->GetHeight() / 100.0);
  }
  if (HasCheckBoxes()) h = std::max(h, 17);
  h += FVertSpacing;
  if (Vertical() && FDividingLines->GetVisible()) h += FDividingLines->GetWidth();
  return h;
}

// Needs ShapeBounds.Top and the title's bounds set beforehand. The 4 pixels below the title are
// added again in CalcRect's height, so the two must stay equal.
int TCustomChartLegend::FirstItemTop() {
  int top = ShapeBounds.Top;
  if (IDrawTitle) top += GetTitle()->GetHeight() + 4;
  return top;
}

int TCustomChartLegend::DividingWidth() const {
  return FDividingLines->GetVisible() ? FDividingLines->GetWidth() + 2 : 0;
}

// Adds what an item needs besides its texts: a text of 60 with a symbol of 12 and a gap of 2 gives
// 82. The 15 for a check box is repeated in CalcSideWidth and CalcTextStart.
int TCustomChartLegend::CalcItemWidthColor(int W) const {
  W += IColorWidth + FTextSymbolGap + 8;
  if (FCheckBoxes) W += 15;
  return W;
}

int TCustomChartLegend::TitleWidth() {
  if (!FTitle) return 0;
  return FTitle->GetWidth() + ISpaceWidth;
}

int TCustomChartLegend::ColumnWidth(int Column) const {
  // ColumnWidths is a flat list with three entries per item column, so column 2 reads entries 6 to
  // 8. A column outside the list is 0 wide.
  const size_t base = size_t(Column) * 3;
  if (Column < 0 || base + 2 >= ColumnWidths.size()) return 0;
  int w = ColumnWidths[base] + ColumnWidths[base + 1] + ColumnWidths[base + 2];
  w = CalcItemWidthColor(w);
  // The last column has no dividing line after it, so NumCols must be set before widths are added
  // up.
  if (Column < NumCols - 1) w += DividingWidth() + 2;
  return w;
}

// Per column of items, the widest text of each text column among the
// slots that column holds.
void TCustomChartLegend::CalcColumnWidths() {
  if (!ColumnWidthAuto) return;
  const int cols = std::max(NumCols, 1);
  ColumnWidths.assign(size_t(cols) * 3, 0);
  for (size_t slot = 0; slot < IItemsWidth.size(); ++slot) {
    // Slots fill the grid row by row: with 3 columns, slots 0, 3 and 6 share column 0.
    const size_t col = slot % size_t(cols);
    for (size_t k = 0; k < 3; ++k)
      ColumnWidths[col * 3 + k] = std::max(ColumnWidths[col * 3 + k], IItemsWidth[slot][k]);
  }
}

// Inverted is read and written: a series with an inverted legend flips the caller's value, so two
// inversions cancel out.
void TCustomChartLegend::CalcTotalItems(TChartSeries* Series, bool& Inverted) {
  TCustomAxisPanel* chart = Chart();
  const int perPage = chart ? chart->GetMaxPointsPerPage() : 0;
  if (FItems->GetCustom()) {
    ITotalItems = FItems->Count();
  } else if (InternalLegendStyle == lsSeriesGroups) {
    ITotalItems = chart ? chart->GetSeriesGroups()->Count() : 0;
  } else if (InternalLegendStyle == lsValues) {
    ITotalItems = 0;
    if (Series && Series->GetShowInLegend()) {
      ITotalItems = Series->CountLegendItems() - FFirstValue;
      if (Series->InvertedLegend()) Inverted = !Inverted;
    }
  } else {
    ITotalItems = int(LegendSeriesList().size()) - FFirstValue;
  }
  // A first value past the end gives a negative count, e.g. 5 entries from index 7 is -2, which
  // becomes 0. The page size then caps the rest.
  ITotalItems = std::max(ITotalItems, 0);
  if (perPage > 0) ITotalItems = std::min(ITotalItems, perPage);
}

// Texts and widths of the shown values, each stored at its slot.
void TCustomChartLegend::CalcItemTexts(bool Inverted) {
  // ILastValue one below FFirstValue is the empty range; the lists then end up empty and the loop
  // does not run.
  const int shown = std::max(ILastValue - FFirstValue + 1, 0);
  IItems.assign(size_t(shown), {});
  IItemsWidth.assign(size_t(shown), {0, 0, 0});
  IColorWidths.assign(size_t(shown), 0);
  IColorWidth = 0;
  TCustomAxisPanel* chart = Chart();
  for (int v = FFirstValue; v <= ILastValue; ++v) {
    // Inverted items fill the slots from the end: for values 2 to 5, value 2 goes to slot 3 and
    // value 5 to slot 0.
    const size_t slot = size_t(Inverted ? ILastValue - v : v - FFirstValue);
    std::array<std::string, 3>& texts = IItems[slot];
    if (FItems->GetCustom()) {
      if (TLegendItem* item = FItems->Peek(v)) texts = {item->FText, item->FText2, item->FText3};
    } else {
      const std::string text = FormattedLegend(v);
      // The first two separators split the text into its columns; a further one stays inside the
      // third text. Without a separator the whole text goes into the first.
      const size_t a = text.find(PlotColumnSeparator);
      texts[0] = text.substr(0, a);
      if (a != std::string::npos) {
        const std::string rest = text.substr(a + 1);
        const size_t b = rest.find(PlotColumnSeparator);
        texts[1] = rest.substr(0, b);
        if (b != std::string::npos) texts[2] = rest.substr(b + 1);
      }
    }
    int sum = 0;
    for (size_t k = 0; k < 3; ++k) {
      if (texts[k].empty()) continue;
      int lines = 0;
      IItemsWidth[slot][k] = chart->MultiLineTextWidth(texts[k], lines) + FTextSymbolGap;
      sum += IItemsWidth[slot][k];
    }
    // A symbol sized in percent depends on its own item's text width. The widest is kept in
    // IColorWidth, which CalcItemWidthColor adds to each column.
    IColorWidths[slot] = FSymbol->CalcWidth(sum + ISpaceWidth - 1);
    IColorWidth = std::max(IColorWidth, IColorWidths[slot]);
  }
}

int TCustomChartLegend::HorizAvailable() const {
  TCustomAxisPanel* chart = Chart();
  const int width = chart->ChartBounds.Width();
  // For a chart 400 wide with a frame of 1, no border, a margin of 5 and a position of 10 percent,
  // this leaves 400 - 2 - 20 - 40 = 338.
  int a = width - 2 * FrameWidth() - (chart->BorderSize() + width * FHorizMargin / 100);
  if (!FCustomPosition) a -= RoundPercent(width, FTopLeftPos);
  return a;
}

// The widest grid of columns, from Count down, whose total width fits into
// Available; its columns.
int TCustomChartLegend::CalcJustifiedGrid(int Available, int Count) {
  IJustify = true;
  while (true) {
    // NumCols is set first because CalcColumnWidths and ColumnWidth read it. Another column count
    // regroups the slots, so the widths are worked out again in each pass. Rows round up: 7 items
    // in 3 columns take 3 rows.
    NumCols = std::max(Count, 1);
    NumRows = (ITotalItems + NumCols - 1) / NumCols;
    CalcColumnWidths();
    int total = 2;
    for (int j = 0; j < NumCols; ++j) total += ColumnWidth(j);
    // A Count of 0 ends the search, so a single column is accepted even when it is wider than
    // Available.
    if (total <= Available || Count <= 0) return NumCols;
    --Count;
  }
}

void TCustomChartLegend::CalcHorizontal() {
  const int available = HorizAvailable();
  IJustify = false;
  int count = 0;
  bool justify = FHorizJustify == ljYes;
  // The first try is one row with a column per item, counting how many fit from the left.
  if (!justify) {
    NumRows = 1;
    NumCols = ITotalItems;
    CalcColumnWidths();
    int left = available;
    while (count < ITotalItems && ColumnWidth(count) <= left) left -= ColumnWidth(count++);
    NumCols = count;
    justify = count == 0 && FHorizJustify == ljAutomatic;
  }
  if (justify) count = CalcJustifiedGrid(available, count);
  const int maxRows = FMaxNumRows == 0 ? 10 : FMaxNumRows;
  auto rowsFor = [&](int cols) {
    return cols <= 0 ? 0 : std::min((ITotalItems + cols - 1) / cols, maxRows);
  };
  NumCols = count;
  NumRows = rowsFor(NumCols);
  // More than one row means items share columns, so the single-row widths no longer hold and the
  // search runs again from this count down. It sets NumRows without the row limit, which is
  // therefore applied again afterwards.
  if (NumRows > 1) {
    NumCols = CalcJustifiedGrid(available, NumCols);
    NumRows = rowsFor(NumCols);
  }
  // With 25 items, 2 columns and the limit of 10 rows, 20 items are shown and ILastValue becomes
  // FFirstValue + 19.
  if (IJustify) ILastValue = FFirstValue + std::min(ITotalItems, NumCols * NumRows) - 1;
}

// Sizes the single column of a vertical legend from the first three entries of ColumnWidths, then
// places it. The title's minimum width is applied after OnCalcSize has run.
void TCustomChartLegend::CalcSideWidth() {
  CalcColumnWidths();
  int t = 0;
  for (size_t k = 0; k < 3; ++k)
    if (ColumnWidths[k] > 0) t += ColumnWidths[k] + ISpaceWidth - 1;
  int width = t + FTextSymbolGap + 2;
  IMaxWidth = t;
  if (InternalLegendStyle == lsSeriesGroups) {
    IColorWidth = 0;
  } else {
    IColorWidth = FSymbol->CalcWidth(width);
    if (FSymbol->GetVisible())
      width += IColorWidth + 4 + std::abs(EffectSize(FSymbol->GetShadow(), true)) +
               std::abs(EffectSize(FSymbol->GetEmboss(), true));
  }
  width += FrameWidth();
  if (OnCalcSize) OnCalcSize(this, width);
  if (IDrawTitle) width = std::max(width, TitleWidth());
  TCustomAxisPanel* chart = Chart();
  const int f = FrameWidth();
  int left = ShapeBounds.Left;
  const int box = FCheckBoxes ? 15 : 0;
  if (!FCustomPosition) {
    if (FAlignment == laLeft) {
      left = chart->ChartRect.Left + f + 1;
    } else {
      const int shadow = std::max(EffectSize(GetShadow(), true), 0);
      // Works back from the chart's right edge: with the edge at 400, a shadow of 3, a frame of 1,
      // a width of 90 and no check boxes, the box runs from 306 to 396.
      left = chart->ChartRect.Right - shadow - (f / 2 + 1) - width - box;
    }
  }
  ShapeBounds.Left = left;
  XLegendBox = left + 4;
  ShapeBounds.Right = left + box + width;
}

void TCustomChartLegend::CalcHorizWidth() {
  TCustomAxisPanel* chart = Chart();
  int total = 0;
  if (IJustify) {
    total = 2;
    for (int j = 0; j < NumCols; ++j) total += ColumnWidth(j);
    total += 2 * NumCols;
  } else {
    for (int j = 0; j < NumCols; ++j) total += ColumnWidth(j);
    total += 4;
  }
  if (IDrawTitle) total = std::max(total, TitleWidth());
  const int width = chart->ChartBounds.Width();
  const int offset = FCustomPosition ? 0 : RoundPercent(width, FTopLeftPos);
  // Halving first makes the box width even, so it lies evenly around ChartXCenter: a total of 101
  // becomes 100. The position percentage limits the width here and does not shift the box.
  const int half = std::min(width - offset, total) / 2;
  if (!FCustomPosition) ShapeBounds.Left = chart->ChartXCenter - half;
  ShapeBounds.Right = ShapeBounds.Left + 2 * half;
  XLegendBox = ShapeBounds.Left + 4;
}

void TCustomChartLegend::CalcTextStart() {
  const int itemsStart = ShapeBounds.Left + (FCheckBoxes ? 15 : 0);
  const int start = itemsStart + FrameWidth() / 2 + 6;
  XLegendColor = start;
  const bool symbol = FSymbol->GetVisible();
  if (!symbol || FSymbol->GetPosition() == spRight || InternalLegendStyle == lsSeriesGroups) {
    XLegendText = start + (symbol ? 0 : 2);
    return;
  }
  // With the symbol on the left, texts start after the widest symbol: a start of 16, a symbol of
  // 12 and a gap of 2 put them at 34.
  XLegendText = start + IColorWidth + FTextSymbolGap + 4;
  TPlotShadow* shadow = FSymbol->GetShadow();
  if (shadow->GetVisible() && shadow->GetSize() != 0)
    XLegendText += std::abs(shadow->GetHorizSize());
}

void TCustomChartLegend::ShrinkChartRect() {
  TCustomAxisPanel* chart = Chart();
  TRect& r = chart->ChartRect;
  if (Vertical()) {
    // A margin of 0 selects the default share of the chart, e.g. 15 pixels for a ChartWidth of
    // 500.
    const int m = FHorizMargin != 0 ? FHorizMargin : chart->ChartWidth * 3 / 100;
    if (FAlignment == laLeft)
      r.Left = ShapeBounds.Right + m;
    else
      r.Right = ShapeBounds.Left - m;
  } else {
    const int m = FVertMargin != 0 ? FVertMargin : chart->ChartHeight * 4 / 100;
    if (FAlignment == laTop)
      r.Top = ShapeBounds.Bottom + EffectSize(chart->GetShadow(), false) +
              EffectSize(chart->GetEmboss(), false) + m;
    else
      r.Bottom = ShapeBounds.Top - m;
  }
  chart->ReCalcWidthHeight();
}

// Moves the box between coordinates relative to the chart and those of its parent. IOffset
// remembers that the shift is in place, so the next CalcRect can take it back; otherwise the box
// would drift by the chart's origin on each layout.
void TCustomChartLegend::OffsetParent(int Sign) {
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr) return;
  const int dx = Sign * chart->ChartBounds.Left;
  const int dy = Sign * chart->ChartBounds.Top;
  ShapeBounds = TRect{ShapeBounds.Left + dx, ShapeBounds.Top + dy, ShapeBounds.Right + dx,
                      ShapeBounds.Bottom + dy};
  IOffset = Sign > 0;
}

// Runs the whole layout in a fixed order: style and item count, font measurements, rows and
// columns, height, width, text positions, and last the space taken from the chart. Later steps
// read fields that earlier ones set, so they cannot be swapped freely.
void TCustomChartLegend::CalcRect() {
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr || chart->GetCanvas() == nullptr) return;
  if (IOffset) OffsetParent(-1);
  bool inverted = FInverted;
  InternalLegendStyle = CalcLegendStyle();
  const int f = FrameWidth();

  if (FCustomPosition) {
    if (FPosUnits == muPercent) {
      // The size is taken before the edges move, so a percent position shifts the box without
      // resizing it.
      const int w = ShapeBounds.Width(), h = ShapeBounds.Height();
      ShapeBounds.Left = RoundPercent(chart->GetWidth(), FLeftPercent);
      ShapeBounds.Top = RoundPercent(chart->GetHeight(), FTopPercent);
      ShapeBounds.Right = ShapeBounds.Left + w;
      ShapeBounds.Bottom = ShapeBounds.Top + h;
    }
    OffsetParent(1);
  }

  const int perPage = chart->GetMaxPointsPerPage();
  if (perPage > 0) {
    if (InternalLegendStyle == lsValues && FCurrentPage)
      FFirstValue = chart->GetPages()->FirstValueIndex();
    else if (InternalLegendStyle != lsValues)
      FFirstValue = 0;
  }
  CalcTotalItems(GetLegendSeries(), inverted);

  // TLegendSymbol::Draw compares this colour with the symbol's to keep black symbols visible on a
  // black legend.
  chart->LegendColor = GetColor();
  TCanvas3D* c = chart->GetCanvas();
  c->AssignFont(GetFont());
  ISpaceWidth = c->TextWidth(" ");
  ItemHeight = CalcItemHeight();
  IDrawTitle = FTitle && FTitle->GetVisible() && !FTitle->GetText().empty();
  if (IDrawTitle) {
    FTitle->SetAutoSize(true);
    FTitle->CalcBounds(chart);
    // Assigned again so that the item texts are measured in the legend font, whatever font the
    // title's measuring left on the canvas.
    c->AssignFont(GetFont());
  }

  if (Vertical()) {
    if (!FCustomPosition) {
      const int top =
          chart->ChartRect.Top + PlotRound(FTopLeftPos * chart->ChartRect.Height() / 100.0) + f / 2;
      ShapeBounds.Top = top;
    }
    NumCols = 1;
    const int first = FirstItemTop();
    NumRows = 0;
    // Only whole rows count: 250 pixels with items 20 high hold 12. The height test also prevents
    // a division by zero.
    if (first < chart->ChartRect.Bottom && ItemHeight > 0)
      NumRows = std::min((chart->ChartRect.Bottom - f - first) / ItemHeight, ITotalItems);
    if (FMaxNumRows != 0) NumRows = std::min(NumRows, FMaxNumRows);
    NumRows = std::max(NumRows, 0);
    // No rows puts ILastValue just below FFirstValue, which CalcItemTexts takes as empty and which
    // keeps the chart from being shrunk at the end.
    ILastValue = FFirstValue + std::min(ITotalItems, NumRows) - 1;
    IJustify = false;
    CalcItemTexts(inverted);
  } else {
    // Starts with the full range, because CalcHorizontal needs the widths of all candidates before
    // it can choose the columns.
    ILastValue = FFirstValue + ITotalItems - 1;
    CalcItemTexts(inverted);
    if (!FCustomPosition && FAlignment != laBottom)
      ShapeBounds.Top = chart->ChartRect.Top + f / 2 + 1;
    const int last = ILastValue;
    CalcHorizontal();
    // A row limit shows fewer items: their slots count from the new last.
    if (ILastValue != last) CalcItemTexts(inverted);
    CalcColumnWidths();
  }

  // Height, and the bottom legend's place.
  ItemsTopMargin = PlotRound(ItemHeight / 10.0);
  int height = ItemHeight * NumRows + 2 * ItemsTopMargin + f + 2;
  if (IDrawTitle) height += FTitle->GetHeight() + 4;
  if (FSymbol->GetVisible()) {
    // A symbol effect up to a sixth of the row needs no extra height. With rows of 18 the limit is
    // 3, so a shadow of 5 adds 2. The first effect over the limit is the one that counts.
    const int limit = ItemHeight / 6;
    for (TPlotShadow* e : {static_cast<TPlotShadow*>(FSymbol->GetShadow()),
                           static_cast<TPlotShadow*>(FSymbol->GetEmboss())}) {
      if (e->GetVisible() && e->GetVertSize() > limit) {
        height += e->GetVertSize() - limit;
        break;
      }
    }
  }
  // A bottom legend is anchored at its lower edge, so its top can be set only now that the height
  // is known.
  if (FAlignment == laBottom && !FCustomPosition) {
    int below = f / 2 + 1 + EffectSize(GetShadow(), false) +
                (HasEmboss() ? EffectSize(GetEmboss(), false) : 0);
    if (OnCalcSize) OnCalcSize(this, below);
    ShapeBounds.Bottom = chart->ChartRect.Bottom - below;
    ShapeBounds.Top = ShapeBounds.Bottom - height;
  } else {
    ShapeBounds.Bottom = ShapeBounds.Top + height;
  }

  if (Vertical())
    CalcSideWidth();
  else
    CalcHorizWidth();
  CalcTextStart();

  TRect r = ShapeBounds;
  chart->DoGetLegendRect(this, r);
  ShapeBounds = r;

  if (FResizeChart && !FCustomPosition && ILastValue >= FFirstValue) ShrinkChartRect();
}
