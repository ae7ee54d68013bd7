// TzrCustomGrid: published properties, columns and rows, the current row
// and column, values, layout and the pools' refill; TzrGrid; TzrStringGrid.

#include "controls/zr_grid.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_header.h"
#include "controls/zr_panels.h"
#include "controls/zr_scroll_bar.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_brush.h"
#include "scene/zr_in_window.h"

// ---------------------------------------------------------------- grid

const TClassInfo* TzrCustomGrid::Class() {
  using T = TzrCustomGrid;
  static const TClassInfo* info =
      TClassDecl<T>("TzrCustomGrid", TzrScrollBox::Class())
          .Prop("AlternatingRowBackground", &T::GetAlternatingRowBackground,
                &T::SetAlternatingRowBackground)
          .Default(false)
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("RowHeight", &T::GetRowHeight, &T::SetRowHeight)
          .Prop("ShowSelectedCell", &T::GetShowSelectedCell, &T::SetShowSelectedCell)
          .Default(true)
          .Prop("ShowVertLines", &T::GetShowVertLines, &T::SetShowVertLines)
          .Default(true)
          .Prop("ShowHorzLines", &T::GetShowHorzLines, &T::SetShowHorzLines)
          .Default(true)
          .Prop("ShowHeader", &T::GetShowHeader, &T::SetShowHeader)
          .Default(true)
          .Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly)
          .Default(false)
          .Prop("TabOrder", &T::GetTabOrderValue, &T::SetTabOrderValue)
          .Event("OnEdititingDone", &T::OnEdititingDone);
  return info;
}

TzrCustomGrid::TzrCustomGrid(TComponent* AOwner)
    : TzrScrollBox(AOwner),
      FOddFill(std::make_unique<TzrBrush>(zrBrushSolid, 0x20000000)),
      FLineFill(std::make_unique<TzrBrush>(zrBrushSolid, 0xFF202020)) {
  FOddFill->SetSolidColor(0x20000000);
  FLineFill->SetSolidColor(0xFF202020);
  // The grid places its columns itself.
  if (FContent) FContent->SetDisableDefaultAlign(true);
  FCanFocused = true;
  FAutoCapture = true;
  SetWidth(100);
  SetHeight(100);
}

TzrCustomGrid::~TzrCustomGrid() {
  Destroying();
  // These references are cleared before the base class is torn down, so nothing that runs later in
  // the destruction can follow them.
  FSelections.clear();
  FSelection = FFocus = nullptr;
  FHeader = nullptr;
}

std::string TzrCustomGrid::ItemClass() {
  return "TzrColumn;TzrCheckColumn;TzrProgressColumn;TzrPopupColumn;TzrImageColumn";
}

void TzrCustomGrid::AddObject(TzrObject* AObject) {
  // Columns and highlights go into the content so that they scroll with it; other children take
  // the scroll box's route. During an update the realign is left out.
  if (FContent && (dynamic_cast<TzrColumn*>(AObject) || dynamic_cast<TzrSelectionItem*>(AObject))) {
    FContent->AddObject(AObject);
    if (FUpdating == 0) Realign();
    return;
  }
  TzrScrollBox::AddObject(AObject);
}

// ---------------------------------------------------------------- columns and rows

int TzrCustomGrid::GetColumnCount() const {
  if (!FContent) return 0;
  // The content also holds highlights, so its child count is not the column count. Hidden columns
  // are counted.
  int count = 0;
  for (int i = 0; i < FContent->GetChildrenCount(); ++i)
    if (dynamic_cast<TzrColumn*>(FContent->GetChild(i))) ++count;
  return count;
}

TzrColumn* TzrCustomGrid::ColumnByIndex(int Idx) const {
  if (!FContent || Idx < 0) return nullptr;
  for (int i = 0; i < FContent->GetChildrenCount(); ++i)
    if (auto* column = dynamic_cast<TzrColumn*>(FContent->GetChild(i)))
      if (Idx-- == 0) return column;
  return nullptr;
}

void TzrCustomGrid::SetRowCount(int Value) {
  Value = std::max(0, Value);
  if (FRowCount == Value) return;
  // The new count must be stored before SetSelected runs, because that clamps against FRowCount.
  // Going from 100 rows to 10 with row 50 selected selects row 9.
  FRowCount = Value;
  Realign();
  if (FSelected >= Value && Value > 0) SetSelected(Value - 1);
  // With no rows every highlight copy hides.
  if (Value == 0) UpdateSelection();
}

void TzrCustomGrid::SetRowHeight(float Value) {
  // The minimum of 5 also keeps the height from being zero where it is used as a divisor, as in
  // GetTopRow and RowByPoint.
  Value = std::max(5.0f, Value);
  if (FRowHeight == Value) return;
  FRowHeight = Value;
  Realign();
}

int TzrCustomGrid::GetTopRow() {
  if (!FVScrollBar) return 0;
  // A partly scrolled row still counts as the top one: with rows of 20 and a scroll value of 130,
  // 6.5 becomes row 6.
  return int(std::trunc(VScrollBarValue() / FRowHeight));
}

// The two extra rows cover those cut off at the top and bottom edges. A client height of 100 with
// rows of 20 gives 5 + 2 = 7.
int TzrCustomGrid::GetVisibleRows() { return int(std::trunc(ClientHeight() / FRowHeight)) + 2; }

// A short grid needs no more than its row count: 3 rows with room for 7 give 3.
int TzrCustomGrid::PoolSize() { return std::min(FRowCount, GetVisibleRows()); }

void TzrCustomGrid::SetSelected(int Row) {
  if (Row == FSelected) return;
  // Rows outside the grid are clamped to the nearest one; with no rows at all the result is 0.
  Row = std::max(0, std::min(Row, FRowCount - 1));
  FSelected = Row;
  if (BarShown(FVScrollBar)) {
    const float y = Row * FRowHeight;
    // The test includes equality because the top row may be partly scrolled out; its top edge is
    // then brought fully into view.
    if (GetTopRow() >= Row) FVScrollBar->SetValue(y);
    // Scrolls just far enough to show the row's bottom edge. With rows of 20, a client height of
    // 100 and the bar at 0, row 10 starts at 200, which is beyond 80, so the bar moves to 20 + 200
    // - 100 = 120.
    if (y > ClientHeight() + FVScrollBar->GetValue() - FRowHeight)
      FVScrollBar->SetValue(FRowHeight + y - ClientHeight());
  }
  UpdateSelection();
  ShowCurrentCellInWindow();
}

void TzrCustomGrid::ShowCurrentCellInWindow() {
  if (TzrControl* cell = CurrentCell())
    zrShowKeyedInWindow(cell, zrRect(0, 0, cell->GetWidth(), cell->GetHeight()));
}

void TzrCustomGrid::SetColumnIndex(int Col) {
  if (Col == FColumnIndex) return;
  // The index is stored without a range check; one that names no column ends at the null test
  // below, without scrolling.
  FColumnIndex = Col;
  UpdateSelection();
  TzrColumn* column = ColumnByIndex(Col);
  if (!column || !BarShown(FHScrollBar)) return;
  const float x = column->GetPosition()->GetX();
  float value = FHScrollBar->GetValue();
  // Scrolls left to the column's left edge, or right until its right edge fits. A column at 90
  // with width 40 in a client width of 100 moves the bar from 0 to 30.
  if (x < value) value = x;
  if (x + column->GetWidth() > ClientWidth() + value)
    value = x + column->GetWidth() - ClientWidth();
  FHScrollBar->SetValue(value);
  ShowCurrentCellInWindow();
}

int TzrCustomGrid::RowByPoint(float X, float Y) {
  if (!FContent) return -1;
  // Converting through absolute coordinates into the content's own includes the scroll offset. The
  // result is not limited to FRowCount, so a point below the last row gives an index past the end.
  const TzrPoint p = FContent->AbsoluteToLocal(LocalToAbsolute({X, Y}));
  return int(std::trunc(p.Y / FRowHeight));
}

TzrColumn* TzrCustomGrid::ColumnByPoint(float X, float Y) {
  const TzrPoint p = LocalToAbsolute({X, Y});
  const TzrRect own = GetUpdateRect();
  for (int i = 0; i < GetColumnCount(); ++i) {
    TzrColumn* column = ColumnByIndex(i);
    // Columns that are hidden or lie outside the grid's update rectangle cannot be hit.
    if (!column->GetVisible() || !zrIntersectRect(column->GetUpdateRect(), own)) continue;
    if (column->PointInObject(p.X, p.Y)) return column;
  }
  return nullptr;
}

// ---------------------------------------------------------------- values

Variant TzrCustomGrid::GetValue(int Col, int Row) {
  Variant value;
  // The grid keeps no data itself. Without a handler the cell's value stays an empty Variant, and
  // SetValue likewise drops what it is given.
  if (OnGetValue) OnGetValue(this, Col, Row, value);
  return value;
}

void TzrCustomGrid::SetValue(int Col, int Row, const Variant& Value) {
  if (OnSetValue) OnSetValue(this, Col, Row, Value);
}

void TzrCustomGrid::Reset() { SetFocus(); }

void TzrCustomGrid::UpdateColumns() {
  // Columns are only as tall as the view, so they are moved down the content to the top row before
  // being refilled. With rows of 20 and a scroll value of 130 they sit at 120, and row 6 starts 10
  // units above the view.
  const float y = GetTopRow() * FRowHeight;
  for (int i = 0; i < GetColumnCount(); ++i) {
    TzrColumn* column = ColumnByIndex(i);
    column->GetPosition()->SetY(y);
    column->UpdateColumn();
  }
}

void TzrCustomGrid::UpdateCell(int Col, int Row) {
  if (TzrColumn* column = ColumnByIndex(Col)) column->UpdateRow(Row);
}

// ---------------------------------------------------------------- layout

TzrRect TzrCustomGrid::GetContentBounds() {
  const TzrRect own = GetLocalRect();
  // Besides measuring, this method lays out the columns; during an update, or without the content
  // parts, it does neither and returns the grid's own rectangle.
  if (FUpdating > 0 || !FContentLayout || !FContent) return own;
  const TzrRect l = FContentLayout->GetLocalRect();
  float right = l.Right, bottom = l.Bottom;
  if (GetColumnCount() > 0) {
    float x = l.Left;
    const float top = GetTopRow() * FRowHeight;
    for (int i = 0; i < GetColumnCount(); ++i) {
      TzrColumn* column = ColumnByIndex(i);
      // A hidden column takes no room.
      if (!column->GetVisible()) continue;
      // Visible columns are placed side by side, each one starting where the previous ended.
      column->SetBounds(x, top, column->GetWidth(), ClientHeight());
      column->UpdateColumn();
      x += column->GetWidth();
    }
    // The height comes from the row count, not from the columns, so the scroll range covers every
    // row: 100 rows of 20 give 2000.
    bottom = l.Top + FRowCount * FRowHeight;
    right = x;
  }
  // The content is never smaller than its layout area, even with few rows or narrow columns.
  if (right - l.Left < FContentLayout->GetWidth()) right = l.Left + FContentLayout->GetWidth();
  if (bottom - l.Top < FContentLayout->GetHeight()) bottom = l.Top + FContentLayout->GetHeight();
  // These follow the loop because the header copies the column widths and the highlights depend on
  // where the cells now are.
  UpdateColumns();
  UpdateHeader();
  UpdateSelection();
  return zrRect(l.Left, l.Top, right, bottom);
}

void TzrCustomGrid::VScrollChange(TObject* Sender) {
  TzrScrollBox::VScrollChange(Sender);
  // Vertical scrolling changes which rows are in view, so the columns are moved and refilled; the
  // header does not depend on it.
  UpdateColumns();
  UpdateSelection();
}

void TzrCustomGrid::HScrollChange(TObject* Sender) {
  TzrScrollBox::HScrollChange(Sender);
  UpdateSelection();
  // The columns move sideways with the content, but the header has to be shifted by its own
  // offset.
  UpdateHeader();
}

void TzrCustomGrid::UpdateHeader() {
  if (!FHeader) return;
  FHeader->SetOffset(-HScrollBarValue());
  const int count = GetColumnCount();
  // Every column has an item before the filler; surplus items stay.
  while (FHeader->GetChildrenCount() - 1 < count) {
    auto* item = new TzrHeaderItem(this);
    item->SetParent(FHeader);
    item->SetLocked(true);
    // The items are rebuilt from the columns, so they are not saved with the form.
    item->SetStored(false);
  }
  // Newly added items come after the filler, so it is moved back to the end; otherwise item i
  // would not match column i.
  FHeader->GetLastItem()->SetIndex(FHeader->GetChildrenCount() - 1);
  for (int i = 0; i < count; ++i) {
    TzrColumn* column = ColumnByIndex(i);
    // Items and columns are paired by index, hidden ones included, so a hidden column hides its
    // item instead of shifting the later ones.
    TzrHeaderItem* item = FHeader->GetItem(i);
    if (!item) continue;
    item->SetText(column->GetHeader());
    item->SetWidth(column->GetWidth());
    item->SetVisible(column->GetVisible());
  }
  FHeader->Realign();
}

// ---------------------------------------------------------------- published

void TzrCustomGrid::SetAlternatingRowBackground(bool Value) {
  if (FAlternatingRowBackground == Value) return;
  FAlternatingRowBackground = Value;
  // Only the painting depends on this setting, so no new layout is needed; the line settings below
  // work the same way.
  Repaint();
}

void TzrCustomGrid::SetShowSelectedCell(bool Value) {
  if (FShowSelectedCell == Value) return;
  FShowSelectedCell = Value;
  UpdateSelection();
}

void TzrCustomGrid::SetShowVertLines(bool Value) {
  if (FShowVertLines == Value) return;
  FShowVertLines = Value;
  Repaint();
}

void TzrCustomGrid::SetShowHorzLines(bool Value) {
  if (FShowHorzLines == Value) return;
  FShowHorzLines = Value;
  Repaint();
}

void TzrCustomGrid::SetShowHeader(bool Value) {
  if (FShowHeader == Value) return;
  FShowHeader = Value;
  if (FHeader) FHeader->SetVisible(Value);
  // Showing or hiding the header changes the room left for the rows.
  Realign();
}

// ---------------------------------------------------------------- grid kinds

const TClassInfo* TzrGrid::Class() {
  using T = TzrGrid;
  // The values of this grid come from its two events, which are therefore published here;
  // TzrStringGrid stores its cells and publishes only the row count.
  static const TClassInfo* info = TClassDecl<T>("TzrGrid", TzrCustomGrid::Class())
                                      .Prop("RowCount", &T::GetRowCount, &T::SetRowCount)
                                      .Default(100)
                                      .Event("OnGetValue", &T::OnGetValue)
                                      .Event("OnSetValue", &T::OnSetValue);
  return info;
}

const TClassInfo* TzrStringGrid::Class() {
  using T = TzrStringGrid;
  static const TClassInfo* info = TClassDecl<T>("TzrStringGrid", TzrCustomGrid::Class())
                                      .Prop("RowCount", &T::GetRowCount, &T::SetRowCount)
                                      .Default(100);
  return info;
}

TzrStringGrid::TzrStringGrid(TComponent* AOwner) : TzrCustomGrid(AOwner) {
  SetResourceLater("gridstyle");
}

TzrStringColumn* TzrStringGrid::StringColumn(int Col) {
  auto* column = dynamic_cast<TzrStringColumn*>(ColumnByIndex(Col));
  // The cell list is brought to the row count on access, not when the count changes. Lowering the
  // count and then reading or writing a column loses the text of the removed rows, even if the
  // count is raised again.
  if (column && int(column->Cells().size()) != FRowCount)
    column->Cells().resize(std::max(0, FRowCount));
  return column;
}

Variant TzrStringGrid::GetValue(int Col, int Row) {
  TzrStringColumn* column = StringColumn(Col);
  // A column of another class, or a row outside the grid, reads as an empty Variant; SetValue
  // ignores the same cases.
  if (!column || Row < 0 || Row >= int(column->Cells().size())) return Variant();
  return Variant(column->Cells()[Row]);
}

void TzrStringGrid::SetValue(int Col, int Row, const Variant& Value) {
  TzrStringColumn* column = StringColumn(Col);
  if (!column || Row < 0 || Row >= int(column->Cells().size())) return;
  // Values are kept as text whatever type they arrive in. This only stores; the visible cell is
  // refreshed by SetCells.
  column->Cells()[Row] = Value.ToWideString();
}

std::u16string TzrStringGrid::GetCells(int ACol, int ARow) {
  return GetValue(ACol, ARow).ToWideString();
}

void TzrStringGrid::SetCells(int ACol, int ARow, const std::u16string& Value) {
  // The text is stored first so that the refresh of the cell finds the new value.
  SetValue(ACol, ARow, Variant(Value));
  UpdateCell(ACol, ARow);
}
