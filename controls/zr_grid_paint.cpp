// TzrCustomGrid: the row highlight and the current-cell frame, stripes and
// lines painted around the cells, and the style parts.

#include <algorithm>

#include "controls/zr_grid.h"
#include "controls/zr_header.h"
#include "scene/zr_brush.h"
#include "scene/zr_canvas.h"
#include "scene/zr_resource_objects.h"

namespace {

// Accepts null as well as parts that are not visual, so the result of FindResource can be passed
// in directly.
TzrVisualObject* VisualOf(TzrObject* APart) {
  return APart && APart->GetIsVisual() ? APart->GetVisual() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- highlight

std::vector<TzrRect> TzrCustomGrid::SelectionRects(TzrVisualObject* AParent) {
  // Only the current row is ever selected, so one copy serves.
  if (FSelected < 0 || FSelected >= FRowCount) return {};
  // The highlight takes the wider of view and content: it fills the view when the columns are
  // narrow and spans the whole row when they overflow.
  const float width = std::max(ClientWidth(), FContent->GetWidth());
  // Row 3 at a row height of 20 starts at Y 60 in the content. The way through absolute
  // coordinates is needed because the highlight is a child of AParent, not of the content; without
  // a parent the result stays absolute.
  TzrPoint p = FContent->LocalToAbsolute({0, FSelected * FRowHeight});
  if (AParent) p = AParent->AbsoluteToLocal(p);
  return {zrRect(p.X, p.Y, p.X + width, p.Y + FRowHeight)};
}

// ARow must be in AParent's coordinates, and FFocus must not be null. The column gives X and
// width, the row gives Y and height. With no visible current column the frame is hidden.
void TzrCustomGrid::PlaceFocusFrame(TzrVisualObject* AParent, const TzrRect& ARow) {
  TzrColumn* column = ColumnByIndex(FColumnIndex);
  if (!column || !column->GetVisible()) {
    FFocus->SetVisible(false);
    return;
  }
  TzrPoint p = FContent->LocalToAbsolute({column->GetPosition()->GetX(), 0});
  if (AParent) p = AParent->AbsoluteToLocal(p);
  const TzrRect pad = FFocus->GetPadding()->GetRect();
  FFocus->SetVisible(true);
  FFocus->BringToFront();
  // The frame's own padding insets it from the cell: with 2 on each side, a column 100 wide gets a
  // frame 96 wide.
  FFocus->SetBounds(p.X + pad.Left, ARow.Top + pad.Top, column->GetWidth() - pad.Left - pad.Right,
                    ARow.Bottom - ARow.Top - pad.Top - pad.Bottom);
}

// The style's "selection" part is a template that stays hidden; clones of it are what shows.
// Columns are told at the end, so that their cells can follow the current row.
void TzrCustomGrid::UpdateSelection() {
  if (!FSelection || !FContent || GetColumnCount() == 0) return;
  TzrObject* parentObject = FSelection->GetParent();
  TzrVisualObject* parent = VisualOf(parentObject);
  std::vector<TzrRect> rects;
  if (FRowCount > 0) rects = SelectionRects(parent);
  // Clones are added only when there are too few. Surplus ones are hidden below and kept for the
  // next selection.
  while (FSelections.size() < rects.size()) {
    TzrObject* copy = FSelection->Clone(this);
    copy->SetResourceName("");
    copy->SetParent(parentObject);
    copy->SetStored(false);
    FSelections.push_back(copy->GetVisual());
  }
  for (size_t k = 0; k < FSelections.size(); ++k) {
    TzrVisualObject* copy = FSelections[k];
    copy->SetVisible(k < rects.size());
    if (k >= rects.size()) continue;
    const TzrRect& r = rects[k];
    copy->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  if (FFocus) {
    // The frame lies on the highlighted row, so without a selected row there is nothing to place
    // it on.
    if (FShowSelectedCell && !rects.empty())
      PlaceFocusFrame(parent, rects.front());
    else
      FFocus->SetVisible(false);
  }
  for (int i = 0; i < GetColumnCount(); ++i) ColumnByIndex(i)->UpdateSelected();
}

// ---------------------------------------------------------------- painting

void TzrCustomGrid::PaintStripes(TzrCanvas* Canvas, const TzrRect& ADirty,
                                 TzrVisualObject* APainted) {
  // Walks the pooled rows from the top row down and fills the odd ones that touch the dirty area.
  if (!FAlternatingRowBackground || !FContent || !Canvas || !APainted) return;
  const float opacity = GetAbsoluteOpacity();
  Canvas->GetFill()->Assign(FOddFill.get());
  const int top = GetTopRow();
  for (int i = 0; i < PoolSize(); ++i) {
    const int row = top + i;
    if (row >= FRowCount) break;
    // Parity comes from the row's own index, not from its place in the view, so a row keeps its
    // stripe while scrolling. With top row 3 the first band is striped and row 4 is plain.
    if (row % 2 == 0) continue;
    const TzrPoint p = APainted->AbsoluteToLocal(FContent->LocalToAbsolute({0, row * FRowHeight}));
    const TzrRect band = zrRect(p.X, p.Y, p.X + FContent->GetWidth(), p.Y + FRowHeight);
    if (zrIntersectRect(band, ADirty)) Canvas->FillRect(band, 0, 0, AllCorners, opacity);
  }
}

void TzrCustomGrid::PaintLines(TzrCanvas* Canvas, const TzrRect& ADirty,
                               TzrVisualObject* APainted) {
  if ((!FShowHorzLines && !FShowVertLines) || !FContent || !Canvas || !APainted) return;
  const float opacity = GetAbsoluteOpacity();
  // With a pool of 20, 12 rows in the grid and top row 5, 7 rows get lines. A top row past the end
  // gives 0 instead of a negative count.
  const int top = GetTopRow();
  // Lines stop at the last row.
  const int rows = std::max(0, std::min(PoolSize(), FRowCount - top));
  TCanvasState state(Canvas);
  Canvas->IntersectClipRect(ADirty);
  Canvas->GetStroke()->Assign(FLineFill.get());
  Canvas->SetStrokeThickness(1);
  if (FShowHorzLines) {
    const float width = FContent->GetWidth();
    // One line more than there are rows, so the last row is closed at its bottom: 7 rows take 8
    // lines.
    for (int i = 0; i <= rows; ++i) {
      const TzrPoint p =
          APainted->AbsoluteToLocal(FContent->LocalToAbsolute({0, (top + i) * FRowHeight}));
      // A line of thickness 1 centred half a unit above a whole Y covers just the pixel row from Y
      // - 1 to Y instead of being smeared over two.
      Canvas->DrawLine({p.X, p.Y - 0.5f}, {p.X + width, p.Y - 0.5f}, opacity);
    }
  }
  if (!FShowVertLines) return;
  for (int i = 0; i < GetColumnCount(); ++i) {
    TzrColumn* column = ColumnByIndex(i);
    if (!column->GetVisible()) continue;
    // The point is the column's top right corner; the half unit puts the line on the pixel column
    // just to the right of it.
    const TzrPoint p = APainted->AbsoluteToLocal(column->LocalToAbsolute({column->GetWidth(), 0}));
    Canvas->DrawLine({p.X + 0.5f, p.Y}, {p.X + 0.5f, p.Y + rows * FRowHeight}, opacity);
  }
}

// ---------------------------------------------------------------- style

void TzrCustomGrid::ApplyStyle() {
  TzrScrollBox::ApplyStyle();
  if (FContentLayout) {
    // Stripes are drawn before the layout paints and lines in its OnPaint, so the stripes lie
    // beneath the lines. A sender that is not visual becomes null, and the painters then return.
    FContentLayout->OnBeforePaint = [this](TObject* Sender, TzrCanvas* Canvas,
                                           const TzrRect& ARect) {
      PaintStripes(Canvas, ARect, dynamic_cast<TzrVisualObject*>(Sender));
    };
    FContentLayout->OnPaint = [this](TObject* Sender, TzrCanvas* Canvas, const TzrRect& ARect) {
      PaintLines(Canvas, ARect, dynamic_cast<TzrVisualObject*>(Sender));
    };
  }
  FSelection = VisualOf(FindResource("selection"));
  if (FSelection) FSelection->SetVisible(false);
  FFocus = VisualOf(FindResource("focus"));
  if (FFocus) FFocus->SetVisible(false);
  FHeader = dynamic_cast<TzrHeader*>(FindResource("header"));
  if (FHeader) {
    FHeader->SetVisible(FShowHeader);
    FHeader->OnRealignItem = [this](TObject* Sender, int OldIndex, int NewIndex) {
      HeaderRealignItem(Sender, OldIndex, NewIndex);
    };
    FHeader->OnResizeItem = [this](TObject* Sender, float& NewSize) {
      HeaderResizeItem(Sender, NewSize);
    };
  }
  // A style without these brushes leaves the present fills as they are.
  if (auto* odd = dynamic_cast<TzrBrushObject*>(FindResource("AlternatingRowBackground")))
    FOddFill->Assign(odd->GetBrush());
  if (auto* line = dynamic_cast<TzrBrushObject*>(FindResource("LineFill")))
    FLineFill->Assign(line->GetBrush());
  // The selection comes last because the focus frame reads the position and width of the current
  // column.
  UpdateColumns();
  UpdateHeader();
  UpdateSelection();
}

// Forgets the style's parts. Until ApplyStyle finds them again, UpdateSelection returns at its
// first test, and fresh clones are made for the new style.
void TzrCustomGrid::FreeStyle() {
  TzrScrollBox::FreeStyle();
  FSelection = FFocus = nullptr;
  FHeader = nullptr;
  FSelections.clear();
}
