// The grid's columns and their cell pools: placing and refilling the cells,
// which cell can be edited, the keys inside a cell and writing edits back.

#include <algorithm>
#include <cmath>

#include "controls/zr_grid.h"
#include "controls/zr_header.h"
#include "controls/zr_keys.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_strings.h"
#include "scene/zr_text_forms.h"

// ---------------------------------------------------------------- cells

const TClassInfo* TzrTextCell::Class() {
  static const TClassInfo* info = TClassDecl<TzrTextCell>("TzrTextCell", TzrTextBox::Class());
  return info;
}

const TClassInfo* TzrCheckCell::Class() {
  static const TClassInfo* info = TClassDecl<TzrCheckCell>("TzrCheckCell", TzrCheckBox::Class());
  return info;
}

const TClassInfo* TzrProgressCell::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrProgressCell>("TzrProgressCell", TzrProgressBar::Class());
  return info;
}

const TClassInfo* TzrPopupCell::Class() {
  static const TClassInfo* info = TClassDecl<TzrPopupCell>("TzrPopupCell", TzrPopupBox::Class());
  return info;
}

const TClassInfo* TzrImageCell::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrImageCell>("TzrImageCell", TzrImageControl::Class());
  return info;
}

// ---------------------------------------------------------------- column

const TClassInfo* TzrColumn::Class() {
  using T = TzrColumn;
  static const TClassInfo* info = TClassDecl<T>("TzrColumn", TzrControl::Class())
                                      .Prop("Header", &T::GetHeader, &T::SetHeader)
                                      .Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly)
                                      .Default(false);
  return info;
}

TzrColumn::TzrColumn(TComponent* AOwner) : TzrControl(AOwner) {
  SetAutoTranslate(true);
  SetWidth(100);
  // The column takes neither the mouse nor the focus itself; UpdateSelected opens one of its cells
  // for both when that cell is the current one.
  SetHitTest(false);
  FCanFocused = false;
}

TzrColumn::~TzrColumn() {
  Destroying();
  // The cells go while the column is whole: a cell losing the focus may
  // still write its edit back.
  ClearColumn();
}

TzrCustomGrid* TzrColumn::Grid() const { return zrAncestorOf<TzrCustomGrid>(this); }

int TzrColumn::ColumnIndex() const {
  // A linear search over the grid's columns. The result counts columns, so it can differ from
  // GetIndex, the place among the parent's children, and must not be mixed with it.
  TzrCustomGrid* grid = Grid();
  if (!grid) return -1;
  for (int i = 0; i < grid->GetColumnCount(); ++i)
    if (grid->ColumnByIndex(i) == this) return i;
  return -1;
}

void TzrColumn::SetHeader(const std::u16string& Value) {
  if (FHeader == Value) return;
  FHeader = Value;
  TzrCustomGrid* grid = Grid();
  if (!grid || !grid->GetHeader()) return;
  if (TzrHeaderItem* item = grid->GetHeader()->GetItem(ColumnIndex())) item->SetText(Value);
}

TzrControl* TzrColumn::NewTextCell() {
  auto* cell = new TzrTextCell(this);
  // Handing the change handler to the cell is what makes an edit reach WriteBack; a cell made
  // without one would show values but not store them.
  cell->OnChange = [this](TObject* Sender) { TextCellChange(Sender); };
  return cell;
}

TzrControl* TzrColumn::CreateCellControl() { return NewTextCell(); }

void TzrColumn::AddCellControl() {
  TzrControl* cell = CreateCellControl();
  cell->SetParent(this);
  // A new cell starts closed and hidden because it has no row yet: UpdateColumn gives it one and
  // shows it, and UpdateSelected then decides whether it may be edited.
  cell->SetHitTest(false);
  cell->SetCanFocused(false);
  cell->SetVisible(false);
  cell->SetLocked(true);
  cell->SetStored(false);
  cell->OnCanFocused = [this](TObject* Sender, bool& Can) { CellCanFocused(Sender, Can); };
  cell->OnEnterFocus = [this](TObject* Sender) { CellEnterFocus(Sender); };
  cell->OnKeyDown = [this](TObject* Sender, uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
    CellKeyDown(Sender, Key, KeyChar, Shift);
  };
  FCellControls.push_back(cell);
}

void TzrColumn::UpdateColumn() {
  TzrCustomGrid* grid = Grid();
  if (!grid) return;
  // SetData can set off a cell's change handler, and WriteBack does nothing while this flag is up,
  // so a refill is not mistaken for an edit. The flag stays up through UpdateSelected too: a cell
  // that loses the focus there already carries its new row in the tag, and its old edit must not
  // land in that row.
  const TFlagHold hold(FUpdateColumn);
  // With rows 21 high and a client height of 210, VisibleRows is 10 + 2 = 12. The pool then needs
  // 12 cells for 100 rows, but 5 for 5 rows.
  const int n = grid->PoolSize();
  while (int(FCellControls.size()) < n) AddCellControl();
  const int top = grid->GetTopRow();
  const int col = ColumnIndex();
  const float height = grid->GetRowHeight();
  for (int i = 0; i < int(FCellControls.size()); ++i) {
    TzrControl* cell = FCellControls[i];
    // Pool cell i shows row top + i. With top 95, 100 rows and 12 cells, cells 0 to 4 show rows 95
    // to 99 and cells 5 to 11 hide.
    const int row = top + i;
    // Past the last row a cell would show a stale value: it hides.
    if (i >= n || row >= grid->GetRowCount()) {
      cell->SetVisible(false);
      continue;
    }
    cell->SetVisible(true);
    // The place follows the pool index, not the row number: scrolling leaves the cells where they
    // are and changes the row each one stands for.
    cell->SetBounds(0, i * height, GetWidth(), height);
    // The tag holds (column, row) and is the link from a cell back to its value: CellControlByRow
    // and WriteBack both read it, so it has to change together with the data.
    cell->SetTagString(zrPointToString({float(col), float(row)}));
    cell->SetData(grid->GetValue(col, row));
  }
  UpdateSelected();
}

void TzrColumn::UpdateSelected() {
  TzrCustomGrid* grid = Grid();
  if (!grid || grid->GetReadOnly() || FReadOnly) return;
  // The pool can be larger than PoolSize after the grid shrinks, and smaller until UpdateColumn
  // has run, so the loop keeps to the lower of the two.
  const int n = std::min(grid->PoolSize(), int(FCellControls.size()));
  const int top = grid->GetTopRow();
  const bool currentColumn = grid->GetColumnIndex() == ColumnIndex();
  for (int i = 0; i < n; ++i) {
    TzrControl* cell = FCellControls[i];
    const bool current = currentColumn && grid->IsSelected(top + i) && cell->GetVisible();
    cell->SetCanFocused(current);
    cell->SetHitTest(current);
    // The focus goes to the grid when the focused cell is no longer the current one. Outside
    // UpdateColumn the change handler still works at this moment, so a text committed on leaving
    // is stored under the row in the cell's tag.
    if (!current && cell->GetIsFocused()) grid->SetFocus();
  }
}

void TzrColumn::UpdateRow(int Row) {
  TzrCustomGrid* grid = Grid();
  TzrControl* cell = CellControlByRow(Row);
  // A focused cell is left alone, otherwise a refresh would overwrite what the user is typing.
  if (!grid || !cell || cell->GetIsFocused()) return;
  // Without the flag, the refill could come back through the change handler as an edit and call
  // SetValue again.
  const TFlagHold hold(FUpdateColumn);
  cell->SetData(grid->GetValue(ColumnIndex(), Row));
}

TzrControl* TzrColumn::CellControlByRow(int Row) {
  for (TzrControl* cell : FCellControls) {
    // A hidden cell keeps the tag of the row it showed last, so it has to be skipped or it could
    // be taken for the cell of that row.
    if (!cell->GetVisible() || cell->GetTagString().empty()) continue;
    if (int(std::trunc(zrStringToPoint(cell->GetTagString()).Y)) == Row) return cell;
  }
  return nullptr;
}

TzrControl* TzrColumn::CellControlByPoint(float X, float Y) {
  TzrCustomGrid* grid = Grid();
  if (!grid) return nullptr;
  // PointInObject is asked with absolute coordinates, so the grid-local point is converted once
  // before the search.
  const TzrPoint p = grid->LocalToAbsolute({X, Y});
  for (TzrControl* cell : FCellControls)
    if (cell->GetVisible() && cell->PointInObject(p.X, p.Y)) return cell;
  return nullptr;
}

void TzrColumn::ClearColumn() {
  std::vector<TzrControl*> cells;
  // The list is emptied before the first delete: a handler that runs while a cell goes away and
  // searches the pool finds nothing instead of a pointer to a deleted cell.
  cells.swap(FCellControls);
  for (TzrControl* cell : cells) delete cell;
}

// ---------------------------------------------------------------- cell handlers

void TzrColumn::CellCanFocused(TObject*, bool& ACanFocused) {
  // Both the grid, through the virtual CanEditModify, and the column must allow editing; outside a
  // grid the answer is no.
  TzrCustomGrid* grid = Grid();
  ACanFocused = grid && grid->CanEditModify() && !FReadOnly;
}

void TzrColumn::CellEnterFocus(TObject* Sender) {
  TzrCustomGrid* grid = Grid();
  auto* cell = dynamic_cast<TzrControl*>(Sender);
  if (!grid || !cell) return;
  grid->SetColumnIndex(ColumnIndex());
  // Keeps the value from before the edit, which CellKeyDown puts back on Escape. One field per
  // column is enough because a single cell has the focus at a time.
  FSaveData = cell->GetData();
}

void TzrColumn::CellKeyDown(TObject* Sender, uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrCustomGrid* grid = Grid();
  auto* cell = dynamic_cast<TzrControl*>(Sender);
  if (!grid || !cell) return;
  // A refused character is cleared, but the key code still goes through the switch below, so
  // Return, Escape and the arrows work whatever the grid accepts.
  if (KeyChar != 0 && !grid->CanEditAcceptKey(KeyChar)) KeyChar = 0;
  switch (Key) {
    case VkReturn:
      // The text cell commits its text as it loses the focus.
      Key = 0;
      grid->SetFocus();
      break;
    case VkEscape: {
      // Nothing is written back while the old value returns and the
      // focus leaves the cell.
      Key = 0;
      const TFlagHold hold(FDisableChange);
      cell->SetData(FSaveData);
      grid->Reset();
      break;
    }
    case VkUp:
    case VkDown:
      // The focus leaves before the selection moves, so the text is committed while the cell still
      // stands for the edited row. The grid then handles the arrow as its own key.
      grid->SetFocus();
      grid->KeyDown(Key, KeyChar, Shift);
      // The grid's KeyDown can return without clearing the key, so it is cleared here to keep the
      // cell from acting on it as well.
      Key = 0;
      break;
    default:
      break;
  }
}

void TzrColumn::TextCellChange(TObject* Sender) {
  if (FDisableChange) return;
  if (auto* cell = dynamic_cast<TzrControl*>(Sender)) WriteBack(cell);
}

void TzrColumn::CheckCellChange(TObject* Sender) {
  // FDisableChange is not looked at here, unlike in TextCellChange: a change that a check cell
  // reports while Escape restores its value is still written back.
  if (auto* cell = dynamic_cast<TzrControl*>(Sender)) WriteBack(cell);
}

void TzrColumn::WriteBack(TzrControl* Cell) {
  TzrCustomGrid* grid = Grid();
  // An empty tag means that the cell was never given a row, so there is nowhere to store its
  // value.
  if (!grid || FUpdateColumn || Cell->GetTagString().empty()) return;
  const TzrPoint p = zrStringToPoint(Cell->GetTagString());
  // The target comes from the tag, not from the grid's selection, which may have moved on by now.
  // A tag of (2, 40) writes column 2, row 40.
  const int col = int(std::trunc(p.X)), row = int(std::trunc(p.Y));
  grid->SetValue(col, row, Cell->GetData());
  // The event follows SetValue, so a handler that asks the grid for the cell meets the stored
  // value.
  if (grid->OnEdititingDone) grid->OnEdititingDone(grid, col, row);
}

// ---------------------------------------------------------------- column kinds

const TClassInfo* TzrStringColumn::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrStringColumn>("TzrStringColumn", TzrColumn::Class());
  return info;
}

void TzrStringColumn::UpdateColumn() {
  // The array must have its new size before the base class asks the grid for values. Growing adds
  // empty texts; shrinking drops the texts past the end, and a later growth does not bring them
  // back. A negative count is taken as 0.
  if (TzrCustomGrid* grid = Grid()) FCells.resize(std::max(0, grid->GetRowCount()));
  TzrColumn::UpdateColumn();
}

const TClassInfo* TzrCheckColumn::Class() {
  static const TClassInfo* info = TClassDecl<TzrCheckColumn>("TzrCheckColumn", TzrColumn::Class());
  return info;
}

TzrControl* TzrCheckColumn::CreateCellControl() {
  auto* cell = new TzrCheckCell(this);
  cell->OnChange = [this](TObject* Sender) { CheckCellChange(Sender); };
  return cell;
}

const TClassInfo* TzrProgressColumn::Class() {
  using T = TzrProgressColumn;
  static const TClassInfo* info = TClassDecl<T>("TzrProgressColumn", TzrColumn::Class())
                                      .Prop("Min", &T::GetMin, &T::SetMin)
                                      .Prop("Max", &T::GetMax, &T::SetMax);
  return info;
}

TzrControl* TzrProgressColumn::CreateCellControl() {
  auto* cell = new TzrProgressCell(this);
  cell->SetMin(FMin);
  cell->SetMax(FMax);
  return cell;
}

const TClassInfo* TzrPopupColumn::Class() {
  using T = TzrPopupColumn;
  static const TClassInfo* info =
      TClassDecl<T>("TzrPopupColumn", TzrColumn::Class()).Prop("Items", &T::GetItems, &T::SetItems);
  return info;
}

TzrPopupColumn::TzrPopupColumn(TComponent* AOwner)
    : TzrColumn(AOwner), FItems(std::make_unique<TzrWideStringList>()) {}

TzrPopupColumn::~TzrPopupColumn() = default;

TzrWideStrings* TzrPopupColumn::GetItems() const { return FItems.get(); }

void TzrPopupColumn::SetItems(TzrWideStrings* Value) {
  // A null list is ignored and the present items stay.
  if (Value) FItems->Assign(Value);
}

TzrControl* TzrPopupColumn::CreateCellControl() {
  auto* cell = new TzrPopupCell(this);
  cell->SetItems(FItems.get());
  return cell;
}

const TClassInfo* TzrImageColumn::Class() {
  static const TClassInfo* info = TClassDecl<TzrImageColumn>("TzrImageColumn", TzrColumn::Class());
  return info;
}

TzrControl* TzrImageColumn::CreateCellControl() {
  auto* cell = new TzrImageCell(this);
  cell->SetEnableOpenDialog(false);
  return cell;
}
