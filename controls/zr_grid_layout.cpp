/*
 * Places visual children one after another in cells of equal size, in rows or in columns depending
 * on the orientation. A changed cell size or orientation, or a visual child added after loading,
 * leads to Realign, which recomputes all positions from the first child on. Child order therefore
 * decides the place, and no position is remembered between runs.
 */
#include "controls/zr_grid_layout.h"

#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"

const TClassInfo* TzrGridLayout::Class() {
  using T = TzrGridLayout;
  static const TClassInfo* info =
      TClassDecl<T>("TzrGridLayout", TzrVisualObject::Class())
          .Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight)
          .Prop("ItemWidth", &T::GetItemWidth, &T::SetItemWidth)
          .Enum("Orientation", &T::GetOrientation, &T::SetOrientation, zrOrientationInfo());
  return info;
}

TzrGridLayout::TzrGridLayout(TComponent* AOwner) : TzrVisualObject(AOwner) {}

void TzrGridLayout::SetItemWidth(float Value) {
  if (FItemWidth == Value) return;
  FItemWidth = Value;
  Realign();
}

void TzrGridLayout::SetItemHeight(float Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  Realign();
}

void TzrGridLayout::SetOrientation(TzrOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  Realign();
}

void TzrGridLayout::DoAddObject(TzrObject* AObject) {
  TzrVisualObject::DoAddObject(AObject);
  if (AObject->GetIsVisual() && !IsLoading()) Realign();
}

void TzrGridLayout::Realign() {
  // Setting a child's bounds may lead back here; the flag makes such a nested call return at once.
  if (FDisableAlign || IsDestroying()) return;
  const TFlagHold guard(FDisableAlign);
  const TzrBounds* m = GetMargins();
  float x = m->GetLeft();
  float y = m->GetTop();
  for (int i = 0; i < GetChildrenCount(); ++i) {
    TzrObject* child = GetChild(i);
    if (!child->GetIsVisual()) continue;
    TzrVisualObject* c = child->GetVisual();
    const TzrBounds* p = c->GetPadding();
    // Padding is taken out of the cell, not added to it: a 100 wide cell with 5 on both sides
    // gives a 90 wide child, and the cursor still moves by 100.
    c->SetBounds(x + p->GetLeft(), y + p->GetTop(), FItemWidth - p->GetLeft() - p->GetRight(),
                 FItemHeight - p->GetTop() - p->GetBottom());
    // The cursor already holds the leading margin and is compared with the
    // extent less both margins, so the last cell keeps clear of the far one.
    if (FOrientation == zrHorizontal) {
      x += FItemWidth;
      // The test asks whether another whole cell fits. With width 300, no margins and cells of
      // 100, x = 200 passes (300 >= 300) and x = 300 wraps, giving three per row. As it comes
      // after placing, a layout narrower than one cell still gets one per row.
      if (!(GetWidth() - m->GetLeft() - m->GetRight() >= x + FItemWidth)) {
        x = m->GetLeft();
        y += FItemHeight;
      }
    } else {
      y += FItemHeight;
      if (!(GetHeight() - m->GetTop() - m->GetBottom() >= y + FItemHeight)) {
        y = m->GetTop();
        x += FItemWidth;
      }
    }
  }
}
