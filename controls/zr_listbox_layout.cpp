// TzrListBox: laying the items out in rows or columns, scrolling the current
// item into view, the highlight copies, painting behind the items and the
// style parts.

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/zr_listbox.h"
#include "controls/zr_scroll_bar.h"
#include "controls/zr_selection_copies.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_brush.h"
#include "scene/zr_canvas.h"
#include "scene/zr_in_window.h"
#include "scene/zr_resource_objects.h"

namespace {

// The outer spacing of a node: left, top, right, bottom.
TzrRect ListBoxLayoutPadding(TzrVisualObject* V) { return V->GetPadding()->GetRect(); }

// How far beyond its row an item may paint (its focus frame, a glow or a
// shadow of its style): rows this close to the visible window are painted.
constexpr float kListBoxItemOverhang = 32;

}  // namespace

// ---------------------------------------------------------------- layout

TzrRect TzrListBox::GetContentBounds() {
  // During an update, and while there is no content layout, the items are left where they are.
  // Sorting comes before the layout because both layouts place items by index.
  if (FUpdating > 0) return GetLocalRect();
  SortItems();
  if (!FContentLayout) return GetLocalRect();
  TzrRect r = FContentLayout->GetLocalRect();
  if (FContent) {
    if (!FMultiSelect)
      if (TzrListBoxItem* current = GetSelected()) current->SetIsSelected(true);
    if (FListStyle == zrListVertical)
      LayoutVertical(r);
    else
      LayoutHorizontal(r);
  }
  // The highlight is placed last, since it is measured from the items' new positions.
  UpdateSelection();
  return r;
}

void TzrListBox::LayoutVertical(TzrRect& R) {
  // Works in three passes: fixed sizes are applied, each row is brought to one height, then the
  // items are placed. Without an item width FColumns is not computed here but used as it stands.
  const int count = GetCount();
  const float width = R.Right - R.Left;
  if (FItemWidth != 0) {
    // A width of 250 with items of 80 gives trunc(3.125) = 3 columns. A view narrower than one
    // item would give 0; the minimum of 1 matters because the loops below step by FColumns and
    // would not end.
    FColumns = std::max(1, int(std::trunc(width / FItemWidth)));
    for (int i = 0; i < count; ++i) {
      TzrObject* child = FContent->GetChild(i);
      if (!child->GetIsVisual()) continue;
      TzrVisualObject* v = child->GetVisual();
      v->SetBounds(v->GetPosition()->GetX(), v->GetPosition()->GetY(), FItemWidth,
                   FItemHeight != 0 ? FItemHeight : v->GetHeight());
    }
  } else if (FItemHeight != 0) {
    for (int i = 0; i < count; ++i)
      if (TzrListBoxItem* item = ItemByIndex(i))
        item->SetBounds(item->GetPosition()->GetX(), item->GetPosition()->GetY(), item->GetWidth(),
                        FItemHeight);
  }
  // Rows of Columns items share the height of their tallest item.
  float total = 0;
  for (int first = 0; first < count; first += FColumns) {
    const int last = std::min(count, first + FColumns);
    float row = 0;
    for (int i = first; i < last; ++i)
      if (TzrListBoxItem* item = ItemByIndex(i)) {
        const TzrRect p = ListBoxLayoutPadding(item);
        row = std::max(row, item->GetHeight() + p.Top + p.Bottom);
      }
    for (int i = first; i < last; ++i)
      if (TzrListBoxItem* item = ItemByIndex(i)) {
        const TzrRect p = ListBoxLayoutPadding(item);
        // The row height counts the padding, so each item gets what its own padding leaves. An
        // item of 20 with 2 above and 2 below needs 24; beside an item of 30 without padding the
        // row is 30 and the first item becomes 26 high.
        item->SetHeight(row - p.Top - p.Bottom);
      }
    total += row;
  }
  FContent->SetHeight(total);
  // Without an item width the columns divide the view evenly: 300 across 3 columns gives 100 each.
  const float column = FItemWidth != 0 ? FItemWidth : width / FColumns;
  float top = 0;
  for (int first = 0; first < count; first += FColumns) {
    const int last = std::min(count, first + FColumns);
    float row = 0;
    for (int i = first; i < last; ++i) {
      TzrListBoxItem* item = ItemByIndex(i);
      if (!item) continue;
      const TzrRect p = ListBoxLayoutPadding(item);
      // The column is the item's outer box and the padding comes out of it: in a column of 80 with
      // 4 on each side the item is 72 wide.
      item->SetBounds((i - first) * column + p.Left, top + p.Top, column - p.Left - p.Right,
                      item->GetHeight());
      row = std::max(row, item->GetHeight() + p.Top + p.Bottom);
    }
    top += row;
  }
  // An empty list leaves R at the size of the view; otherwise R grows or shrinks to the rows, and
  // GetContentBounds returns it.
  if (top > 0) R.Bottom = R.Top + top;
  if (FItemWidth != 0) R.Right = R.Left + FItemWidth * FColumns;
  // Set only once each row has its final top. The binary search in ItemsBetween relies on tops
  // that increase with the row number.
  FRowsInOrder = true;
}

void TzrListBox::LayoutHorizontal(TzrRect& R) {
  // Items now run down and then to the right, so the search by row tops must not be used on them.
  FRowsInOrder = false;
  const int count = GetCount();
  const float height = R.Bottom - R.Top;
  if (FItemHeight != 0) {
    const TzrRect own = ListBoxLayoutPadding(this);
    // Here FColumns counts the items stacked in one column, not the columns. A height of 210 with
    // 5 of padding above and below and items of 50 gives 200 / 50 = 4.
    FColumns = std::max(1, int(std::trunc((height - own.Top - own.Bottom) / FItemHeight)));
    for (int i = 0; i < count; ++i) {
      TzrObject* child = FContent->GetChild(i);
      if (!child->GetIsVisual()) continue;
      TzrVisualObject* v = child->GetVisual();
      v->SetBounds(v->GetPosition()->GetX(), v->GetPosition()->GetY(),
                   FItemWidth != 0 ? FItemWidth : v->GetWidth(), FItemHeight);
    }
  } else if (FItemWidth != 0) {
    for (int i = 0; i < count; ++i) {
      TzrObject* child = FContent->GetChild(i);
      if (!child->GetIsVisual()) continue;
      TzrVisualObject* v = child->GetVisual();
      v->SetBounds(v->GetPosition()->GetX(), v->GetPosition()->GetY(), FItemWidth, v->GetHeight());
    }
  }
  // Columns of Columns items share the width of their widest item.
  for (int first = 0; first < count; first += FColumns) {
    const int last = std::min(count, first + FColumns);
    float column = 0;
    for (int i = first; i < last; ++i)
      if (TzrListBoxItem* item = ItemByIndex(i)) {
        const TzrRect p = ListBoxLayoutPadding(item);
        column = std::max(column, item->GetWidth() + p.Left + p.Right);
      }
    for (int i = first; i < last; ++i)
      if (TzrListBoxItem* item = ItemByIndex(i)) {
        const TzrRect p = ListBoxLayoutPadding(item);
        item->SetWidth(column - p.Left - p.Right);
      }
  }
  // The field is written directly, without going through SetItemIndex. An empty list ends with -1.
  if (FItemIndex > count - 1) FItemIndex = count - 1;
  const float rowHeight = FItemHeight != 0 ? FItemHeight : height / FColumns;
  float left = 0;
  for (int first = 0; first < count; first += FColumns) {
    const int last = std::min(count, first + FColumns);
    float column = 0;
    for (int i = first; i < last; ++i) {
      TzrListBoxItem* item = ItemByIndex(i);
      if (!item) continue;
      const TzrRect p = ListBoxLayoutPadding(item);
      // The place in the column comes from the index: with 3 items per column, item 5 belongs to
      // the group starting at 3 and sits at 2 * rowHeight.
      item->SetBounds(left + p.Left, (i - first) * rowHeight + p.Top, item->GetWidth(),
                      rowHeight - p.Top - p.Bottom);
      column = std::max(column, item->GetWidth() + p.Left + p.Right);
    }
    left += column;
  }
  if (left > 0) R.Right = R.Left + left;
  // With a fixed item height the bottom follows whole items, so the space left below the last full
  // one is not counted.
  if (FItemHeight != 0) R.Bottom = R.Top + FItemHeight * FColumns;
}

// ---------------------------------------------------------------- visible rows

bool TzrListBox::ItemsBetween(float ALow, float AHigh, int& First, int& Last) {
  const int count = GetCount();
  // The search holds only for vertical rows laid out in order with nothing but items in the
  // content. On false, First and Last are left untouched, and PaintBehindItems depends on that.
  if (!FContent || !FRowsInOrder || FOtherContentChildren > 0 || FListStyle != zrListVertical ||
      FUpdating > 0 || count == 0)
    return false;
  // Rounded up so that a part-filled row counts: 10 items in 4 columns make 3 rows.
  const int rows = (count + FColumns - 1) / FColumns;
  // The top of a row is that of its first item's outer box; rows run down.
  auto rowTop = [&](int Row) {
    TzrListBoxItem* item = ItemByIndex(Row * FColumns);
    return item ? item->GetPosition()->GetY() - ListBoxLayoutPadding(item).Top : 0.0f;
  };
  // The last row starting at or above ALow, then the last starting before AHigh.
  int lo = 0, hi = rows - 1;
  while (lo < hi) {
    // Rounding up is needed because lo can be set to mid: with hi = lo + 1, rounding down would
    // pick lo again and the loop would not end.
    const int mid = (lo + hi + 1) / 2;
    // Take row tops 0, 20, 40 and 60 and ALow 25. Row 2 starts at 40, so hi becomes 1; row 1
    // starts at 20, so lo becomes 1. Row 1 is the answer, as it is the row in force at 25.
    if (rowTop(mid) <= ALow)
      lo = mid;
    else
      hi = mid - 1;
  }
  const int firstRow = lo;
  // The second search goes on from the first row found, so the last row cannot come before it.
  // With the same tops and AHigh 45 it ends on row 2, since row 3 starts at 60.
  hi = rows - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (rowTop(mid) < AHigh)
      lo = mid;
    else
      hi = mid - 1;
  }
  First = firstRow * FColumns;
  // Last is inclusive and stops at the final item: for row 2 of 10 items in 4 columns, min(10, 12)
  // - 1 = 9.
  Last = std::min(count, (lo + 1) * FColumns) - 1;
  return true;
}

bool TzrListBox::ContentPaintRange(int& First, int& Last) {
  if (!FContent) return false;
  const TzrRect view = FContent->GetClipRect();
  // The view is widened on both sides, so a row just outside it still paints the frame or glow
  // that reaches in.
  return ItemsBetween(view.Top - kListBoxItemOverhang, view.Bottom + kListBoxItemOverhang, First,
                      Last);
}

// ---------------------------------------------------------------- scrolling

void TzrListBox::ScrollIntoView(TzrListBoxItem* AItem) {
  if (!FContent || !FContentLayout) return;
  const TzrRect p = ListBoxLayoutPadding(AItem);
  const TzrPoint c = FContent->GetPosition()->GetPoint();
  const TzrPoint item = AItem->GetPosition()->GetPoint();
  const TzrPoint vp = FContentLayout->GetPosition()->GetPoint();
  if (FVScrollBar) {
    const float bottom = c.Y + item.Y + p.Top + p.Bottom + AItem->GetHeight();
    const float limit = vp.Y + FContentLayout->GetHeight();
    // The bar moves by the overshoot only: a bottom of 230 against a limit of 200 adds 30, which
    // brings the item just into view.
    if (bottom > limit) FVScrollBar->SetValue(FVScrollBar->GetValue() + bottom - limit);
    // The content's position is read again, because the change of the bar above may have moved it
    // and c is then out of date. As the top is checked after the bottom, an item taller than the
    // view ends up showing its top.
    const float top = FContent->GetPosition()->GetY() + item.Y;
    if (top < vp.Y) FVScrollBar->SetValue(FVScrollBar->GetValue() + top - vp.Y);
  }
  if (FHScrollBar) {
    const float cx = FContent->GetPosition()->GetX();
    const float right = cx + item.X + p.Left + p.Right + AItem->GetWidth();
    const float limit = vp.X + FContentLayout->GetWidth();
    if (right > limit) FHScrollBar->SetValue(FHScrollBar->GetValue() + right - limit);
    const float left = FContent->GetPosition()->GetX() + item.X;
    if (left < 0) FHScrollBar->SetValue(FHScrollBar->GetValue() + left - vp.X);
  }
  zrShowKeyedInWindow(AItem, zrRect(0, 0, AItem->GetWidth(), AItem->GetHeight()));
}

void TzrListBox::VScrollChange(TObject* Sender) {
  TzrScrollBox::VScrollChange(Sender);
  // The base class handles the scroll first; the rows and then the highlight are worked out from
  // the position the content has after that.
  PlaceRowsInView();
  UpdateSelection();
}

void TzrListBox::PlaceRowsInView() {
  int first = 0, last = -1;
  if (!ContentPaintRange(first, last)) return;
  // The rows' matrices are computed now rather than while they are painted:
  // the repaint each computation asks for then joins this frame's area
  // instead of making another frame.
  for (int i = std::max(first, 0); i <= last && i < GetCount(); ++i)
    if (TzrListBoxItem* item = ItemByIndex(i)) item->RecalcAbsoluteNow();
}

void TzrListBox::HScrollChange(TObject* Sender) {
  TzrScrollBox::HScrollChange(Sender);
  UpdateSelection();
}

// ---------------------------------------------------------------- highlight

void TzrListBox::UpdateSelection() {
  if (!FSelection) return;
  TzrObject* parentObject = FSelection->GetParent();
  TzrVisualObject* parent =
      parentObject && parentObject->GetIsVisual() ? parentObject->GetVisual() : nullptr;
  const TzrRect own = GetUpdateRect();
  // The selected items in index order.
  std::vector<std::pair<int, TzrListBoxItem*>> selected;
  selected.reserve(FSelectedItems.size());
  for (TzrListBoxItem* item : FSelectedItems) selected.emplace_back(item->GetIndex(), item);
  // The joining below looks only at the last rectangle, so neighbours have to come one after the
  // other.
  std::sort(selected.begin(), selected.end());
  std::vector<TzrRect> rects;
  for (const auto& [i, item] : selected) {
    if (!zrIntersectRect(item->GetUpdateRect(), own)) continue;
    TzrPoint p = item->LocalToAbsolute({0, 0});
    // The rectangles are given in the coordinates of the parent that holds FSelection; when it has
    // no visual parent they stay absolute.
    if (parent) p = parent->AbsoluteToLocal(p);
    const TzrRect r = zrRect(p.X, p.Y, p.X + item->GetWidth(), p.Y + item->GetHeight());
    TzrListBoxItem* before = ItemByIndex(i - 1);
    // Neighbouring selected items share one rectangle, so their highlight has no seams: items 2, 3
    // and 5 give two rectangles, one for 2 and 3 together and one for 5.
    if (!rects.empty() && before && before->GetIsSelected())
      rects.back() = zrUnionRect(rects.back(), r);
    else
      rects.push_back(r);
  }
  // The last argument is false only when FHideSelectionUnfocused is set and the list is without
  // focus.
  zrPlaceSelectionCopies(FSelection, this, FSelections, rects,
                         !(FHideSelectionUnfocused && !FIsFocused));
}

// ---------------------------------------------------------------- painting

void TzrListBox::PaintBehindItems(TzrCanvas* Canvas, const TzrRect& ADirty,
                                  TzrVisualObject* APainted) {
  if (!FContent || !FContentLayout || !Canvas || !APainted) return;
  const float opacity = GetAbsoluteOpacity();
  // The background bitmap goes first, so the row bands painted after it lie on top.
  if (FBackground && FBackgroundBitmap && !FBackgroundBitmap->IsEmpty()) {
    TzrBrush* fill = Canvas->GetFill();
    fill->SetStyle(zrBrushBitmap);
    fill->GetBitmap()->SetBitmap(FBackgroundBitmap.get());
    Canvas->FillRect(ADirty, 0, 0, AllCorners, opacity);
  }
  if (!FAlternatingRowBackground) return;
  Canvas->GetFill()->Assign(FOddFill.get());
  // Only the rows under the dirty rectangle can get a band.
  int first = 0, last = GetCount() - 1;
  // The dirty rectangle's height span in the scrolled content, which runs far
  // beyond the ±61440 that zrNormalizeRect starts from.
  float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
  // All four corners are converted, because under a rotation the highest and lowest points can be
  // at any of them.
  for (const TzrPoint& corner : {ADirty.TopLeft(), TzrPoint{ADirty.Right, ADirty.Top},
                                 ADirty.BottomRight(), TzrPoint{ADirty.Left, ADirty.Bottom}}) {
    const float y = FContent->AbsoluteToLocal(APainted->LocalToAbsolute(corner)).Y;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // The result may be ignored: on false, first and last still span the whole list, and the test
  // against ADirty below sorts the bands out.
  ItemsBetween(top - kListBoxItemOverhang, bottom + kListBoxItemOverhang, first, last);
  // Bands go to the odd rows, and | 1 moves an even row on to the next odd one. With 4 columns, a
  // first item of 16 is row 4, which has no band, so the loop starts at row 5; a first item of 20
  // is row 5 already.
  const int firstGroup = std::max(1, (first / FColumns) | 1);
  for (int g = firstGroup; g * FColumns < GetCount() && g * FColumns <= last; g += 2) {
    TzrListBoxItem* item = ItemByIndex(g * FColumns);
    if (!item) continue;
    const TzrPoint p = APainted->AbsoluteToLocal(item->LocalToAbsolute({0, 0}));
    // One band covers a whole row: it starts at the row's first item, takes that item's height and
    // runs the width of the view.
    const TzrRect band =
        zrRect(p.X, p.Y, p.X + FContentLayout->GetWidth(), p.Y + item->GetHeight());
    if (zrIntersectRect(band, ADirty)) Canvas->FillRect(band, 0, 0, AllCorners, opacity);
  }
}

// ---------------------------------------------------------------- style

void TzrListBox::ApplyStyle() {
  TzrScrollBox::ApplyStyle();
  if (FContentLayout)
    FContentLayout->OnBeforePaint = [this](TObject* Sender, TzrCanvas* Canvas,
                                           const TzrRect& ARect) {
      PaintBehindItems(Canvas, ARect, dynamic_cast<TzrVisualObject*>(Sender));
    };
  TzrObject* selection = FindResource("selection");
  FSelection = selection && selection->GetIsVisual() ? selection->GetVisual() : nullptr;
  if (FSelection) {
    // The style's own selection part stays hidden; it serves as the pattern from which
    // zrPlaceSelectionCopies places the visible ones.
    FSelection->SetVisible(false);
    UpdateSelection();
  }
  if (auto* odd = dynamic_cast<TzrBrushObject*>(FindResource("AlternatingRowBackground")))
    FOddFill->Assign(odd->GetBrush());
}

void TzrListBox::FreeStyle() {
  TzrScrollBox::FreeStyle();
  // FSelection points into the style, so it must not outlive it. While it is null, UpdateSelection
  // returns at once.
  FSelection = nullptr;
  FSelections.clear();
}
