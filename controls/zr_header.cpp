/*
 * Lays the caption items out in a row and turns mouse work on them into new widths and a new
 * order. A move over a pressed grip ends in ResizeTo, which lets OnResizeItem adjust the width,
 * applies it and realigns the header. A drop moves the dragged item to the target's index first
 * and reports through OnRealignItem afterwards. Realign runs PlaceItems, which walks the children
 * from left to right and gives the filler the rest.
 */
#include "controls/zr_header.h"

#include <algorithm>

#include "controls/zr_objects.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"

namespace {

constexpr float kGripWidth = 3;
constexpr int kSplitCursor = -14;  // the horizontal-split cursor
// Turns an enum value into its bit in the set: ordinal 2 becomes 1 << 2 = 4.
constexpr TzrSides Side(TzrSide S) { return TzrSides(1u << S); }
constexpr TzrCorners Corner(TzrCorner C) { return TzrCorners(1u << C); }

}  // namespace

// ---------------------------------------------------------------- header item

const TClassInfo* TzrHeaderItem::Class() {
  using T = TzrHeaderItem;
  // The defaults declared here repeat what the constructor sets, so the two have to change
  // together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrHeaderItem", TzrCornerButton::Class())
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(false)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignNear)
          .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, zrDragModeInfo())
          .Default(zrDragAutomatic);
  return info;
}

TzrHeaderItem::TzrHeaderItem(TComponent* AOwner) : TzrCornerButton(AOwner) {
  FCanFocused = false;
  SetTextAlign(zrTextAlignNear);
  SetDragMode(zrDragAutomatic);
  FSplitter = MakeGrip(vaRight);
  FLeftSplitter = MakeGrip(vaLeft);
}

TzrHeaderGrip* TzrHeaderItem::MakeGrip(TzrAlign AAlign) {
  auto* grip = new TzrHeaderGrip(this);
  grip->SetParent(this);
  grip->SetWidth(kGripWidth);
  grip->SetAlign(AAlign);
  grip->SetLocked(true);
  grip->SetStored(false);
  grip->SetHitTest(true);
  // A drag soon leaves a grip this narrow, so the grip captures the mouse to keep receiving the
  // moves.
  grip->SetAutoCapture(true);
  grip->SetCursor(kSplitCursor);
  grip->OnMouseMove = [this](TObject* Sender, TShiftState Shift, float X, float Y, float Dx,
                             float Dy) { GripMouseMove(Sender, Shift, X, Y, Dx, Dy); };
  return grip;
}

TzrHeader* TzrHeaderItem::Header() const { return dynamic_cast<TzrHeader*>(GetParent()); }

void TzrHeaderItem::GripMouseMove(TObject* Sender, TShiftState Shift, float X, float Y, float,
                                  float) {
  // The cast holds because this handler is attached only to grips from MakeGrip, and
  // ResizePrevious passes such a grip too.
  auto* grip = static_cast<TzrHeaderGrip*>(Sender);
  if (!grip->GetPressed()) return;
  if (grip == FLeftSplitter)
    ResizePrevious(X, Y, Shift);
  else
    ResizeTo(grip, X, Y);
}

void TzrHeaderItem::ResizeTo(TzrHeaderGrip* AGrip, float X, float Y) {
  // In the item's coordinates the left edge is 0, so the pointer's X is the new width. A pointer
  // 13 into a grip that starts at 97 gives 110; one to the left of the item gives 0.
  const TzrPoint p = AbsoluteToLocal(AGrip->LocalToAbsolute({X, Y}));
  float width = std::max(p.X, 0.0f);
  TzrHeader* header = Header();
  // The width goes by reference, so the handler can change it before it is applied.
  if (header && header->OnResizeItem) header->OnResizeItem(this, width);
  SetWidth(width);
  if (header) header->Realign();
}

// Translates the pointer into the previous item's right grip and lets that item resize itself. The
// first item has no predecessor, so its left grip does nothing.
void TzrHeaderItem::ResizePrevious(float X, float Y, TShiftState Shift) {
  TzrHeader* header = Header();
  if (!header || GetIndex() <= 0) return;
  TzrHeaderItem* previous = header->GetItem(GetIndex() - 1);
  if (!previous) return;
  TzrHeaderGrip* grip = previous->FSplitter;
  const TzrPoint p = grip->AbsoluteToLocal(FLeftSplitter->LocalToAbsolute({X, Y}));
  // GripMouseMove ignores a grip that is not pressed, and here the mouse holds the left grip of
  // another item. The mark is taken back right after the call.
  grip->SetPressedMark(true);
  previous->GripMouseMove(grip, Shift, p.X, p.Y, 0, 0);
  grip->SetPressedMark(false);
}

void TzrHeaderItem::DragOver(const TzrDragObject& Data, const TzrPoint& Point, bool& Accept) {
  TzrCornerButton::DragOver(Data, Point, Accept);
  auto* source = dynamic_cast<TzrHeaderItem*>(Data.Source);
  // Replaces the base class's answer. Only items of the same header are accepted, and the filler
  // refuses drops because its drag mode is manual.
  Accept =
      source && Header() && source->GetParent() == GetParent() && GetDragMode() == zrDragAutomatic;
}

void TzrHeaderItem::DragDrop(const TzrDragObject& Data, const TzrPoint& Point) {
  TzrCornerButton::DragDrop(Data, Point);
  auto* source = dynamic_cast<TzrHeaderItem*>(Data.Source);
  TzrHeader* header = Header();
  if (!source || !header || source->GetParent() != header) return;
  // Both indices are read before SetIndex changes them. Dropping item 0 on item 2 reports 0 and 2.
  const int oldIndex = source->GetIndex();
  const int newIndex = GetIndex();
  source->SetIndex(newIndex);
  if (header->OnRealignItem) header->OnRealignItem(source, oldIndex, newIndex);
}

// ---------------------------------------------------------------- header

const TClassInfo* TzrHeader::Class() {
  using T = TzrHeader;
  static const TClassInfo* info =
      TClassDecl<T>("TzrHeader", TzrControl::Class())
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(false)
          .Prop("ClipChildren", &T::GetClipChildren, &T::SetClipChildren)
          .Default(true)
          .Event("OnRealignItem", &T::OnRealignItem)
          .Event("OnResizeItem", &T::OnResizeItem)
          .Prop("Radius", &T::GetRadius, &T::SetRadius)
          .Set("Sides", &T::GetSides, &T::SetSides, zrSideInfo())
          .Default(AllSides);
  return info;
}

TzrHeader::TzrHeader(TComponent* AOwner) : TzrControl(AOwner) {
  FCanFocused = false;
  SetClipChildren(true);
  FLastItem = new TzrHeaderItem(this);
  FLastItem->SetParent(this);
  FLastItem->SetStored(false);
  FLastItem->SetLocked(true);
  FLastItem->SetWidth(50);
  FLastItem->SetDragMode(zrDragManual);
}

// A child that is not a header item also gives null.
TzrHeaderItem* TzrHeader::GetItem(int Index) const {
  if (Index < 0 || Index >= GetChildrenCount()) return nullptr;
  return dynamic_cast<TzrHeaderItem*>(GetChild(Index));
}

void TzrHeader::SetRadius(float Value) {
  if (FRadius == Value) return;
  FRadius = Value;
  Realign();
}

void TzrHeader::SetSides(TzrSides Value) {
  if (FSides == Value) return;
  FSides = Value;
  Realign();
}

void TzrHeader::Realign() {
  TzrControl::Realign();
  if (IsDestroying() || FDisableAlign || GetChildrenCount() == 0) return;
  // Placing the items can ask for another Realign; while the flag is held, that call returns at
  // the test above instead of recursing.
  const TFlagHold hold(FDisableAlign);
  PlaceItems();
}

void TzrHeader::PlaceItems() {
  // The filler has to be the last child, since its place is known only after the others have moved
  // r.Left along.
  if (FLastItem) FLastItem->BringToFront();
  // A negative offset starts the row left of the header: at -30 with no margin the first 30 units
  // are cut off.
  TzrRect r = zrRect(FOffset, 0, GetWidth(), GetHeight());
  r.Left += FMargins->GetLeft();
  r.Top += FMargins->GetTop();
  r.Right -= FMargins->GetRight();
  r.Bottom -= FMargins->GetBottom();
  bool first = true;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    auto* item = dynamic_cast<TzrHeaderItem*>(GetChild(i));
    if (!item) continue;
    if (item->GetVisible()) {
      item->SetBounds(r.Left, r.Top, item->GetWidth(), GetHeight());
      if (item != FLastItem) r.Left += item->GetWidth();
    }
    DressItem(item, first);
    first = false;
  }
  // In a header 300 wide without offset or margins, items of 100 and 120 leave 80 for the filler.
  // Items that overflow leave it 0, not a negative width.
  if (FLastItem) FLastItem->SetWidth(r.Left > r.Right ? 0 : r.Right - r.Left);
}

// Rounds the outer corners only and draws each inner edge once: every item
// but the first draws its left side, none but the filler its right side.
void TzrHeader::DressItem(TzrHeaderItem* AItem, bool First) {
  AItem->SetxRadius(FRadius);
  AItem->SetyRadius(FRadius);
  // Tested before First, so a header that holds only the filler is dressed as the filler.
  if (AItem == FLastItem) {
    AItem->SetCorners(Corner(zrCornerTopRight));
    AItem->SetSides(FSides | Side(zrSideLeft));
  } else if (First) {
    AItem->SetCorners(Corner(zrCornerTopLeft));
    AItem->SetSides(FSides & TzrSides(~Side(zrSideRight)));
  } else {
    AItem->SetCorners(0);
    // The left side is added even when FSides lacks it, because it is the divider between two
    // items. The cast is needed since ~ widens its operand to int.
    AItem->SetSides((FSides | Side(zrSideLeft)) & TzrSides(~Side(zrSideRight)));
  }
}

void TzrHeader::Paint() {
  if (Designing()) zrDrawDesignOutline(this);
}
