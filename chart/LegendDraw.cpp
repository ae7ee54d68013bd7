// The legend's drawing: the box, the title, and per shown item its texts,
// symbol, check box and dividing line, as the last CalcRect laid them out.

#include <algorithm>
#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/Legend.h"
#include "chart/PlotBlend.h"
#include "chart/PlotGeometry.h"
#include "platform/gdi/Gdi.h"

namespace {

// Whether text column Column of a value item is right-aligned.
bool RightAligned(TLegendStyle Style, TLegendTextStyle Text, int Column) {
  // Series titles stay left-aligned whatever the text style; the other styles go by the text
  // style. For example, ltsLeftValue aligns column 0 right and the text after it left, while
  // ltsRightValue does the reverse.
  if (Style == lsSeries) return false;
  switch (Text) {
    case ltsLeftValue:
    case ltsLeftPercent:
    case ltsXValue:
    case ltsValue:
    case ltsPercent:
      return Column == 0;
    case ltsRightValue:
    case ltsRightPercent:
      return Column >= 1;
    case ltsXAndValue:
    case ltsXAndPercent:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TCustomChartLegend::DrawLegend() {
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr || chart->GetCanvas() == nullptr) return;
  TCanvas3D* c = chart->GetCanvas();
  c->BeginEntity("Legend", nullptr, nullptr);
  // A last value below the first means there are no items, so no box is drawn. The offset and the
  // entity are still closed below.
  if (ILastValue >= FFirstValue) {
    TPlotBlend* blend = FGlobalTransp != 0 ? c->BeginBlending(ShapeBounds, FGlobalTransp) : nullptr;
    if (c->GetSupportsFullRotation())
      Draw(ShapeBounds, 0, 0);
    else
      Draw();
    if (IDrawTitle) {
      TLegendTitle* title = FTitle.get();
      const int w = title->GetWidth();
      int x = ShapeBounds.Left + 2;
      if (title->GetAlignment() == taCenter)
        x = (ShapeBounds.Left + ShapeBounds.Right - w - ISpaceWidth) / 2;
      else if (title->GetAlignment() == taRightJustify)
        x = ShapeBounds.Right - w - 2;
      title->MoveTo(x, ShapeBounds.Top + 2);
      title->Draw();
    }
    // The items need the legend's own font, whatever drawing the box and title left on the canvas.
    c->AssignFont(GetFont());
    c->BeginEntity("Items", nullptr, nullptr);
    DrawItems();
    c->EndEntity();
    if (blend) c->EndBlending(blend);
  }
  // Takes back the shift of the bounds made for this drawing, also when nothing was drawn, so it
  // can't add up.
  if (IOffset) OffsetParent(-1);
  c->EndEntity();
}

void TCustomChartLegend::DrawItems() {
  TChartSeries* legendSeries = GetLegendSeries();
  // Items that aren't custom are emptied and filled again by DrawItem; custom ones hold texts and
  // places that must survive.
  if (!FItems->GetCustom()) FItems->ClearItems();
  ICustomFont = false;
  const bool inverted = CalcInverted();
  int slot = 0;
  if (inverted) {
    // The slot always counts upwards, as the laid-out texts and widths are stored by slot. Values
    // 0 to 2 inverted put 2, 1, 0 in slots 0, 1, 2.
    for (int v = ILastValue; v >= FFirstValue; --v) DrawItem(v, slot++, legendSeries);
  } else {
    for (int v = FFirstValue; v <= ILastValue; ++v) DrawItem(v, slot++, legendSeries);
  }
}

void TCustomChartLegend::DrawItem(int Value, int Slot, TChartSeries* LegendSeries) {
  if (Slot >= ITotalItems || Slot >= int(IItems.size())) return;
  TCustomAxisPanel* chart = Chart();
  TCanvas3D* c = chart->GetCanvas();
  const bool named = c->SupportsID;
  if (named) c->BeginEntity(std::to_string(Value), nullptr, nullptr);
  const TLegendStyle style = InternalLegendStyle;
  const int f = FrameWidth();
  c->GetBrush()->SetColor(GetColor());
  c->GetBrush()->SetStyle(bsClear);
  c->SetBackMode(cbmTransparent);

  // Places: the row, and the column's offset in a top or bottom legend.
  int row = Slot, col = 0, colOffset = 0;
  // Top and bottom legends fill row by row: with three columns, slot 4 is row 1, column 1, shifted
  // by the width of column 0.
  if (!Vertical() && NumCols > 0) {
    row = Slot / NumCols;
    col = Slot % NumCols;
    for (int j = 0; j < col; ++j) colOffset += ColumnWidth(j);
  }
  int x = XLegendText + colOffset;
  int y = FirstItemTop() + 1 + ItemsTopMargin + ItemHeight * row + FVertSpacing / 2;
  // Check boxes push the symbol right by 11 pixels plus the gap.
  int symX = ShapeBounds.Left + f / 2 + 6 + (FCheckBoxes ? FTextSymbolGap + 11 : 0) + colOffset;
  // ColumnWidths holds three text widths for each legend column, so column 2 starts at entry 6.
  // Side legends share the first three.
  const size_t base = Vertical() ? 0 : size_t(col) * 3;
  if (FSymbol->GetPosition() == spRight && base + 2 < ColumnWidths.size())
    symX +=
        ColumnWidths[base] + ColumnWidths[base + 1] + ColumnWidths[base + 2] + FTextSymbolGap + 2;
  // The hook gets the places before the text is moved 2 pixels left, so that shift also applies to
  // a changed x.
  chart->DoGetLegendPos(this, Value, x, y, symX);
  x -= 2;

  // The item's colour and series.
  TChartSeries* itemSeries = nullptr;
  TColor itemColor = clBlack;
  if (style == lsSeries || style == lsLastValues) {
    itemSeries = ItemSeries(Value, !FCheckBoxes);
    if (itemSeries) itemColor = itemSeries->GetSeriesColor();
  } else if (style == lsValues && LegendSeries) {
    itemColor = LegendSeries->LegendItemColor(Value);
  }
  if (FFontSeriesColor) c->GetFont()->SetColor(itemColor);

  const bool custom = FItems->GetCustom();
  TLegendItem* customItem = custom ? FItems->Peek(Value) : nullptr;
  const bool fittedRow = !Vertical() && !IJustify;
  for (int k = 0; k < 3; ++k) {
    std::string text = IItems[size_t(Slot)][size_t(k)];
    if (customItem)
      text = k == 0 ? customItem->FText : k == 1 ? customItem->FText2 : customItem->FText3;
    const int colWidth =
        base + size_t(k) < ColumnWidths.size() ? ColumnWidths[base + size_t(k)] : 0;
    const bool right = RightAligned(style, FTextStyle, k);
    // Right-aligned text is anchored at its right edge, so x moves before drawing; left-aligned
    // text moves it afterwards. With x 50 and a column of 34 the anchor is 80. An unjustified row
    // uses the item's own text width instead.
    if (right) x += fittedRow ? IItemsWidth[size_t(Slot)][size_t(k)] : colWidth - 4;
    if (!text.empty()) {
      const int yText = y + (FCheckBoxes ? 1 : 0);
      int tx = x, ty = yText;
      unsigned align = right ? gdi::TA_RIGHT : gdi::TA_LEFT;
      // Only the first text can take its place from the item or record it there; the other two
      // follow the running x.
      if (k == 0) {
        if (custom) {
          TLegendItem* item = FItems->GetItem(Value);
          if (FItems->GetCustomPosition()) {
            tx = item->FLeft;
            ty = item->FTop;
            align = unsigned(item->FAlign);
          } else {
            item->FLeft = tx;
            item->FTop = ty;
            item->FAlign = int(align);
          }
          // ICustomFont remembers that an item's own font is on the canvas, so the next item
          // without one puts the legend's font and colour back.
          if (item->HasFont()) {
            c->AssignFont(item->GetFont());
            ICustomFont = true;
          } else if (ICustomFont) {
            c->AssignFont(GetFont());
            if (FFontSeriesColor) c->GetFont()->SetColor(itemColor);
            ICustomFont = false;
          }
        } else {
          TLegendItem* item = FItems->GetItem(Value);
          item->FLeft = tx;
          item->FTop = ty;
          item->FAlign = int(align);
          item->FText = IItems[size_t(Slot)][0];
          item->FText2 = IItems[size_t(Slot)][1];
          item->FText3 = IItems[size_t(Slot)][2];
        }
      }
      // Assigning the font again removes a hover colour left by an earlier text. It is skipped
      // when it would wipe out the series colour or an item's own font.
      if (!FFontSeriesColor && !ICustomFont) c->AssignFont(GetFont());
      if (chart->HoverVisible() && FSelected && FSelected->GetHover()->GetVisible() &&
          FSelected->GetHoverIndex() == Value)
        c->GetFont()->SetColor(FSelected->GetHover()->GetFont()->GetColor());
      c->SetTextAlign(align);
      c->TextOut(tx, ty, text, GetTextFormat() == ttfHtml);
    }
    if (!right) x += colWidth;
    x += ISpaceWidth;
  }
  c->SetTextAlign(gdi::TA_LEFT);

  // Symbol rectangle.
  TRect r;
  TLegendItem* symbolItem = FItems->GetItem(Value);
  if (custom && FItems->GetCustomPosition()) {
    r = symbolItem->FSymbol;
  } else {
    r.Left = symX;
    r.Right = r.Left + IColorWidths[size_t(Slot)];
    r.Top = y;
    if (FSymbol->GetHeightUnits() == lcsPixels) {
      r.Bottom = y + FSymbol->GetHeight();
    } else {
      // Continuous symbols reach into the next row so that they join; only the outer ends are
      // trimmed. For a separate symbol at y 100 with rows of 16 and no spacing, the rectangle runs
      // from 102 to 114, and a height of 50 percent ends it at 108.
      r.Bottom = y + ItemHeight + 1;
      const bool continuous = FSymbol->GetContinuous();
      const bool last = Slot == ILastValue - FFirstValue;
      if (!continuous || Slot == 0) r.Top = y + 2;
      if (!continuous || last) r.Bottom -= FVertSpacing + 3;
      if (FSymbol->GetHeight() <= 100)
        r.Bottom = r.Top + PlotRound(FSymbol->GetHeight() * (r.Bottom - r.Top) / 100.0);
    }
    symbolItem->FSymbol = r;
  }

  // Symbol and check box.
  bool box = false, checked = false;
  TChartSeries* symbolSeries = nullptr;
  // Stays -1 when the symbol stands for a whole series rather than one of its values.
  int symbolIndex = -1;
  if (style == lsSeriesGroups) {
    box = FCheckBoxes;
    TSeriesGroups* groups = chart->GetSeriesGroups();
    checked = Value < groups->Count() && groups->Get(Value)->GetActive() == gaYes;
  } else if (style == lsSeries || style == lsLastValues) {
    box = FCheckBoxes;
    symbolSeries = itemSeries;
    checked = itemSeries && itemSeries->GetActive();
  } else {
    symbolSeries = LegendSeries;
    symbolIndex = Value;
  }
  if (style != lsSeriesGroups) {
    // A handler replaces the built-in symbol and is called even when the symbol width is zero.
    if (FSymbol->OnDraw) {
      FSymbol->OnDraw(FSymbol.get(), symbolSeries, symbolIndex, r);
    } else if (IColorWidth > 0) {
      if (symbolSeries)
        symbolSeries->DrawLegend(symbolIndex, r);
      else
        FSymbol->Draw(clWhite, r);
    }
    // Drawn after the symbol so that the selection frame lies on top of it.
    if (FSelected && FSelected->GetVisible() && FSelected->GetItemIndex() == Value) {
      c->AssignVisiblePen(FSelected->GetPen());
      c->GetBrush()->SetStyle(bsClear);
      c->Rectangle(r);
    }
  }
  if (box) {
    const int bx = XLegendBox + colOffset;
    // Centres the 11 pixel box in the row without its spacing, one pixel higher: a row of 17 puts
    // it at y + 2.
    const int by = y + (ItemHeight - FVertSpacing - 11) / 2 - 1;
    c->DrawCheckBox(bx, by, checked, GetColor(), FCheckBoxesStyle == cbsCheck);
  }

  // Dividing line above every item but the first.
  if (Slot > 0 && FDividingLines->GetVisible()) {
    c->AssignVisiblePen(FDividingLines.get());
    c->SetBackMode(cbmTransparent);
    // Half the frame width, rounded up, keeps the lines off the frame: a width of 3 gives 2.
    const int e = GetFrame()->GetVisible() ? (GetFrame()->GetWidth() + 1) / 2 : 0;
    if (Vertical()) {
      const int ly = y - FVertSpacing / 2;
      c->DoHorizLine(ShapeBounds.Left + e, ShapeBounds.Right - e, ly);
    } else if (Slot < NumCols) {
      const int lx = ShapeBounds.Left + 1 + colOffset;
      c->DoVertLine(lx, ShapeBounds.Top + e, ShapeBounds.Bottom - e);
    }
  }
  if (named) c->EndEntity();
}
