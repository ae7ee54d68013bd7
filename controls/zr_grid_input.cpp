// TzrCustomGrid: keys and mouse on the grid, and the header's resize and
// reorder events.

#include <algorithm>

#include "controls/zr_grid.h"
#include "controls/zr_header.h"
#include "controls/zr_keys.h"

namespace {

// HeaderResizeItem raises anything narrower to this width, so a column dragged to 4 ends up at 10.
constexpr float MinColumnWidth = 10;

}  // namespace

// ---------------------------------------------------------------- keys

TzrControl* TzrCustomGrid::CurrentCell() {
  // Nil when the column does not exist or when the selected row has no visible cell, for example
  // after scrolling away from it.
  TzrColumn* column = ColumnByIndex(FColumnIndex);
  return column ? column->CellControlByRow(FSelected) : nullptr;
}

void TzrCustomGrid::StartEditing(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrColumn* column = ColumnByIndex(FColumnIndex);
  if (FReadOnly || !column || column->GetReadOnly()) return;
  TzrControl* cell = column->CellControlByRow(FSelected);
  if (!cell) return;
  // Taking the focus runs handlers that may delete the cell, so it is touched again only after the
  // watch has been asked. The focus can also be refused by CellCanFocused, and then the character
  // is not passed on.
  TzrFreeWatch watch(cell);
  cell->SetFocus();
  // The typed character goes into the cell that now has the focus.
  if (!watch.Freed() && cell->GetIsFocused()) cell->KeyDown(Key, KeyChar, Shift);
  KeyChar = 0;
}

bool TzrCustomGrid::NavigationKey(uint16_t Key, TShiftState Shift) {
  const bool ctrl = Shift & ssCtrl;
  switch (Key) {
    case VkPageUp:
      // The step is one pool of rows: with 12 cells, row 30 goes to 18. From row 5 the sum is -7,
      // which SetSelected clamps to the first row.
      if (FSelected >= 1) SetSelected(FSelected - PoolSize());
      return true;
    case VkPageDown:
      if (FSelected < FRowCount - 1) SetSelected(FSelected + PoolSize());
      return true;
    case VkHome:
      ctrl ? SetSelected(0) : SetColumnIndex(0);
      return true;
    case VkEnd:
      ctrl ? SetSelected(FRowCount - 1) : SetColumnIndex(GetColumnCount() - 1);
      return true;
    case VkLeft:
      // At the edge nothing moves, but the key still counts as handled, so KeyDown clears it.
      if (FColumnIndex > 0) SetColumnIndex(FColumnIndex - 1);
      return true;
    case VkRight:
      if (FColumnIndex < GetColumnCount() - 1) SetColumnIndex(FColumnIndex + 1);
      return true;
    case VkUp:
      if (FSelected > 0) SetSelected(FSelected - 1);
      return true;
    case VkDown:
      if (FSelected < FRowCount - 1) SetSelected(FSelected + 1);
      return true;
    case VkF2:
      if (TzrControl* cell = CurrentCell()) cell->SetFocus();
      return true;
    default:
      return false;
  }
}

void TzrCustomGrid::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the grid
  TzrScrollBox::KeyDown(Key, KeyChar, Shift);
  if (watch.Freed() || FRowCount < 1) return;
  // Characters from the space upwards go to the current cell and skip navigation; control
  // characters fall through to the key codes.
  if (KeyChar >= 32) {
    StartEditing(Key, KeyChar, Shift);
    return;
  }
  if (NavigationKey(Key, Shift)) Key = 0;
}

// ---------------------------------------------------------------- mouse

void TzrCustomGrid::SelectByPoint(float X, float Y) {
  const int row = RowByPoint(X, Y);
  // The row and the column are looked up separately, so a point that misses one of them can still
  // change the other.
  if (row >= 0) SetSelected(row);
  if (TzrColumn* column = ColumnByPoint(X, Y)) SetColumnIndex(column->ColumnIndex());
}

void TzrCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrScrollBox::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft) return;
  SelectByPoint(X, Y);
}

void TzrCustomGrid::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);
  TzrScrollBox::MouseMove(Shift, X, Y, Dx, Dy);
  // Moving with the button held drags the current cell along under the pointer.
  if (watch.Freed() || !GetPressed()) return;
  SelectByPoint(X, Y);
}

// ---------------------------------------------------------------- header events

void TzrCustomGrid::HeaderRealignItem(TObject*, int OldIndex, int NewIndex) {
  TzrColumn* column = ColumnByIndex(OldIndex);
  TzrColumn* target = ColumnByIndex(NewIndex);
  if (!column || !target) return;
  const bool wasCurrent = FColumnIndex == OldIndex;
  // The header counts columns, while SetIndex expects a place among the parent's children, so the
  // target's own child index is used.
  column->SetIndex(target->GetIndex());
  if (wasCurrent) FColumnIndex = NewIndex;
  Realign();
}

void TzrCustomGrid::HeaderResizeItem(TObject* Sender, float& NewSize) {
  // NewSize is a reference, so the header receives the raised width too and stays as wide as the
  // column.
  NewSize = std::max(NewSize, MinColumnWidth);
  auto* item = dynamic_cast<TzrHeaderItem*>(Sender);
  TzrColumn* column = item ? ColumnByIndex(item->GetIndex()) : nullptr;
  if (!column) return;
  column->SetWidth(NewSize);
  Realign();
}
