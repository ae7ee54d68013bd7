// Layout of a visual node's children by their Align values, update
// brackets, and the container node TzrContent.
//
// One layout runs a pass per Align value in a fixed order; all passes share
// the remaining rectangle R, which starts as the node less its Margins and
// shrinks as edge-docked children take their bands. A child's Padding is
// kept around it inside the space it is given. Children's geometry is
// written directly (no change events), so a layout does not set off nested
// layouts of the same node; only the child's own Realign and MatrixChanged
// run.

#include <cmath>
#include <vector>

#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_visual.h"

namespace {

// The order decides who is given space first. A vaTop child takes its band before a vaLeft child,
// so the left one starts below it, and vaClient gets what the docked children leave. vaNone and
// vaTopLeft have no pass, so those children stay where they are.
constexpr TzrAlign kPasses[] = {vaMostTop,    vaMostBottom, vaMostLeft, vaMostRight,  vaTop,
                                vaBottom,     vaLeft,       vaRight,    vaClient,     vaHorizontal,
                                vaVertical,   vaContents,   vaCenter,   vaHorzCenter, vaVertCenter,
                                vaScale,      vaFit,        vaFitLeft,  vaFitRight,   vaTopRight,
                                vaBottomLeft, vaBottomRight};

// Tells AlignChild when the child's width, not that of R, decides the space it takes. Centred
// children are not listed, because their case sets the size itself.
bool KeepsOwnWidth(TzrAlign A) {
  switch (A) {
    case vaTopLeft:
    case vaTopRight:
    case vaBottomLeft:
    case vaBottomRight:
    case vaLeft:
    case vaRight:
    case vaMostLeft:
    case vaMostRight:
    case vaVertical:
      return true;
    default:
      return false;
  }
}

bool KeepsOwnHeight(TzrAlign A) {
  switch (A) {
    case vaTopLeft:
    case vaTopRight:
    case vaBottomLeft:
    case vaBottomRight:
    case vaTop:
    case vaBottom:
    case vaMostTop:
    case vaMostBottom:
    case vaHorizontal:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TzrVisualObject::SetAlign(TzrAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  TzrVisualObject* parent = VisualParent();
  if (!parent) return;
  // The flag is set even while loading, so that the layout run later does not skip this parent. It
  // is also set when Value is vaNone; RecalcNeedAlign works it out exactly.
  parent->FNeedAlign = true;
  if (!IsLoading()) parent->Realign();
}

void TzrVisualObject::SetMargins(TzrBounds* Value) {
  if (Value) FMargins->Assign(Value);
}

void TzrVisualObject::SetPadding(TzrBounds* Value) {
  if (Value) FPadding->Assign(Value);
}

void TzrVisualObject::MarginsChanged(TObject* Sender) {
  (void)Sender;
  Realign();
}

void TzrVisualObject::PaddingChanged(TObject* Sender) {
  (void)Sender;
  // Padding takes part in how the parent divides its space, so the parent is laid out again, not
  // this node.
  if (TzrVisualObject* parent = VisualParent()) parent->Realign();
}

// Repaints are held back inside a bracket; the node that opens the
// outermost one notes the area it covers then (its children's included),
// and closing the bracket asks for that old area and the new one.
void TzrVisualObject::BeginUpdate() {
  TzrVisualObject* parent = VisualParent();
  if (FUpdating == 0 && (!parent || parent->FUpdating == 0) && GetScene()) {
    FBracketRect = GetUpdateRect();
    FBracketOpen = true;
  }
  // Raised before the children are visited: each child then finds its parent updating and does not
  // open a bracket of its own.
  ++FUpdating;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual()) child->GetVisual()->BeginUpdate();
}

void TzrVisualObject::EndUpdate() {
  --FUpdating;
  // The children are released before this node's Realign, because the layout calls their Realign,
  // which returns at once while their own counter is above 0.
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual()) child->GetVisual()->EndUpdate();
  if (FUpdating != 0) return;
  Realign();
  if (!FBracketOpen) return;
  FBracketOpen = false;
  IzoRurev* scene = GetScene();
  if (scene && !scene->GetDisableUpdate()) scene->AddUpdateRect(FBracketRect);
  Repaint();
}

void TzrVisualObject::RecalcNeedAlign() {
  // Visibility is not looked at, so a hidden child with an Align value keeps the flag set and the
  // flag still holds when that child is shown.
  FNeedAlign = false;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i);
        child->GetIsVisual() && child->GetVisual()->FAlign != vaNone)
      FNeedAlign = true;
}

TzrRect TzrVisualObject::MarginRect() const {
  return zrRect(FMargins->GetLeft(), FMargins->GetTop(), FWidth - FMargins->GetRight(),
                FHeight - FMargins->GetBottom());
}

void TzrVisualObject::Realign() {
  if (IsDestroying()) return;
  // A nearly collapsed node is not laid out and its last size is kept. Going from width 100 to 1
  // and then to 200 therefore scales children by 200 / 100, not by 200 / 1.
  if ((FWidth > -2 && FWidth < 2) || (FHeight > -2 && FHeight < 2)) return;
  if (FDisableDefaultAlign || FDisableAlign || FUpdating > 0) return;
  if (IsLoading()) {
    // The size met while loading becomes the reference, so the first real layout does not shift or
    // scale children that were loaded for that same size.
    FLastWidth = FWidth;
    FLastHeight = FHeight;
    return;
  }
  if ((FWidth != FLastWidth || FHeight != FLastHeight) && FHasEffect) UpdateEffects();
  if (!FNeedAlign || GetChildrenCount() == 0) return;
  {
    // While this is held, a Realign of this node set off by a child returns at the FDisableAlign
    // test. The corner alignments need it, as they move the child with its change event attached.
    const TFlagHold guard(FDisableAlign);
    TzrRect r = MarginRect();
    for (TzrAlign pass : kPasses) AlignChildren(pass, r);
  }
  // Stored only after the passes, since the corner and scale cases measure the growth of the node
  // against the previous size.
  FLastWidth = FWidth;
  FLastHeight = FHeight;
  Repaint();
}

bool TzrVisualObject::AlignSortBefore(TzrVisualObject* A, TzrVisualObject* B, TzrAlign Value) {
  const TzrPoint a = A->FPosition->GetPoint(), b = B->FPosition->GetPoint();
  switch (Value) {
    case vaTop:
    case vaMostTop:
      return a.Y < b.Y;
    case vaLeft:
    case vaMostLeft:
      return a.X < b.X;
    case vaBottom:
    case vaMostBottom:
      // Bottom and right children are ordered by their far edge, the outermost first. With >= a
      // later child goes before an equal one, while the < used for top and left puts it after.
      // This is not a strict ordering, so it suits the insertion in AlignChildren but not
      // std::sort.
      return a.Y + A->FHeight >= b.Y + B->FHeight;
    case vaRight:
    case vaMostRight:
      return a.X + A->FWidth >= b.X + B->FWidth;
    default:
      return false;
  }
}

void TzrVisualObject::AlignChildren(TzrAlign Value, TzrRect& R) {
  std::vector<TzrVisualObject*> list;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    TzrObject* object = GetChild(i);
    if (!object->GetIsVisual()) continue;
    TzrVisualObject* child = object->GetVisual();
    if (!child->FVisible || child->FAlign != Value) continue;
    // Inserts the child before the first entry it should precede. Values without an ordering rule
    // keep the child order. The list is complete before AlignChild moves anything, so the order
    // rests on the positions from before this pass.
    auto at = list.begin();
    while (at != list.end() && !AlignSortBefore(child, *at, Value)) ++at;
    list.insert(at, child);
  }
  for (TzrVisualObject* child : list) AlignChild(child, Value, R);
}

// Places one child: picks the space from R or from the child's own size, cuts a docked band off R,
// writes position and size without the padding, then returns to R what the child did not use.
void TzrVisualObject::AlignChild(TzrVisualObject* C, TzrAlign Value, TzrRect& R) {
  const TzrRect p = C->FPadding->GetRect();
  const float W = C->FWidth, H = C->FHeight;
  const float ownW = W + p.Left + p.Right, ownH = H + p.Top + p.Bottom;
  // R can be used up: in a node 100 wide without margins, a vaLeft child taking 120 leaves R from
  // 120 to 100. w is then -20, and a vaClient child falls back to its own width.
  float w = R.Right - R.Left;
  if (w < 0 || KeepsOwnWidth(Value)) w = ownW;
  float h = R.Bottom - R.Top;
  if (h < 0 || KeepsOwnHeight(Value)) h = ownH;
  float x = R.Left, y = R.Top;
  // The padding is taken off here because it is added again when the position is written, so the
  // child keeps its own X.
  if (Value == vaVertical) x = C->FPosition->GetX() - p.Left;
  if (Value == vaHorizontal) y = C->FPosition->GetY() - p.Top;
  TzrPosition& pos = *C->FPosition;

  switch (Value) {
    case vaTopRight:
      // Corner children take nothing from R and move by the growth of the node: from width 100 to
      // 140 the child goes 40 to the right.
      pos.SetX(pos.GetX() + FWidth - FLastWidth);
      return;
    case vaBottomLeft:
      pos.SetY(pos.GetY() + FHeight - FLastHeight);
      return;
    case vaBottomRight:
      pos.SetPoint({pos.GetX() + FWidth - FLastWidth, pos.GetY() + FHeight - FLastHeight});
      return;
    case vaTop:
    case vaMostTop:
      R.Top += h;
      break;
    case vaLeft:
    case vaMostLeft:
      R.Left += w;
      break;
    case vaRight:
    case vaMostRight:
      // The edge moves first and the child starts at the new edge: with R.Right 200 and w 60, x
      // becomes 140.
      R.Right -= w;
      x = R.Right;
      break;
    case vaBottom:
    case vaMostBottom:
      R.Bottom -= h;
      y = R.Bottom;
      break;
    case vaCenter:
    case vaHorzCenter:
    case vaVertCenter:
      if (Value != vaVertCenter) {
        // Truncation drops the fraction of the offset: 101 of space and an own width of 50 give
        // 25.5, so 25.
        x = R.Left + std::trunc((w - ownW) / 2);
        w = ownW;
      }
      if (Value != vaHorzCenter) {
        y = R.Top + std::trunc((h - ownH) / 2);
        h = ownH;
      }
      break;
    case vaContents: {
      TNotifyEvent saved = std::move(pos.OnChange);
      // Cleared explicitly, because an object that was moved from need not be empty, and SetPoint
      // must not fire the handler here.
      pos.OnChange = nullptr;
      pos.SetPoint({p.Left, p.Top});
      pos.OnChange = std::move(saved);
      // The child covers the whole node less its own padding; neither the Margins nor the bands
      // already taken from R count.
      C->FWidth = FWidth - p.Left - p.Right;
      C->FHeight = FHeight - p.Top - p.Bottom;
      C->MatrixChanged(this);
      C->Realign();
      return;
    }
    case vaScale: {
      // Without a positive previous size there is no factor to scale by. Otherwise growth from 100
      // to 150 gives 1.5, and a child at 20 with width 40 goes to 30 with width 60.
      if (FLastWidth <= 0 || FLastHeight <= 0 || FWidth <= 0 || FHeight <= 0) return;
      const float kx = FWidth / FLastWidth, ky = FHeight / FLastHeight;
      TNotifyEvent saved = std::move(pos.OnChange);
      pos.OnChange = nullptr;
      pos.SetPoint({pos.GetX() * kx, pos.GetY() * ky});
      pos.OnChange = std::move(saved);
      C->FWidth = W * kx;
      C->FHeight = H * ky;
      C->MatrixChanged(this);
      C->Realign();
      return;
    }
    case vaFit:
    case vaFitLeft:
    case vaFitRight: {
      // A child without area has no aspect ratio to keep: it stays as it is.
      if (ownW == 0 || ownH == 0) return;
      // The fit uses the whole margin rectangle, not R, so docked children do not reduce it.
      const TzrRect t = MarginRect();
      TzrRect s = zrRect(pos.GetX() - p.Left, pos.GetY() - p.Top, pos.GetX() + W + p.Right,
                         pos.GetY() + H + p.Bottom);
      const float ratio = zrFitRect(s, t);
      if (ratio > 0 && ratio < 1) {
        // Dividing by a ratio below 1 enlarges: at 0.5, sides at 10 and 30 become 20 and 60. That
        // shifts the rectangle as well, hence the centring after it.
        s = zrRect(s.Left / ratio, s.Top / ratio, s.Right / ratio, s.Bottom / ratio);
        zrRectCenter(s, t);
      }
      if (Value == vaFitLeft) zrOffsetRect(s, t.Left - s.Left, 0);
      if (Value == vaFitRight) zrOffsetRect(s, t.Right - s.Right, 0);
      TNotifyEvent saved = std::move(pos.OnChange);
      pos.OnChange = nullptr;
      pos.SetPoint({s.Left + p.Left, s.Top + p.Top});
      pos.OnChange = std::move(saved);
      C->FWidth = zrRectWidth(s) - p.Left - p.Right;
      C->FHeight = zrRectHeight(s) - p.Top - p.Bottom;
      C->MatrixChanged(this);
      C->Realign();
      return;
    }
    default:
      break;
  }

  TNotifyEvent saved = std::move(pos.OnChange);
  pos.OnChange = nullptr;
  pos.SetPoint({x + p.Left, y + p.Top});
  pos.OnChange = std::move(saved);
  // The child lays out its own children only when its size changes; a mere move needs just
  // MatrixChanged.
  if (w - p.Left - p.Right != W || h - p.Top - p.Bottom != H) {
    C->FWidth = w - p.Left - p.Right;
    C->FHeight = h - p.Top - p.Bottom;
    C->Realign();
  }
  C->MatrixChanged(this);
  // A child that kept a size of its own gives back what it did not use.
  const float dw = w - (C->FWidth + p.Left + p.Right);
  // Measured after the child's Realign, which may have changed its size. If a vaTop child was
  // given 40 and ends at 30, dh is 10 and R.Top moves back up by 10. The vaMost values return
  // nothing.
  const float dh = h - (C->FHeight + p.Top + p.Bottom);
  if (dw == 0 && dh == 0) return;
  switch (Value) {
    case vaTop:
      R.Top -= dh;
      break;
    case vaBottom:
      R.Bottom += dh;
      break;
    case vaLeft:
      R.Left -= dw;
      break;
    case vaRight:
      R.Right += dw;
      break;
    case vaClient:
      R.Right += dw;
      R.Bottom += dh;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- TzrContent

const TClassInfo* TzrContent::Class() {
  static const TClassInfo* info = TClassDecl<TzrContent>("TzrContent", TzrVisualObject::Class());
  return info;
}

TzrContent::TzrContent(TComponent* AOwner) : TzrVisualObject(AOwner) {}

void TzrContent::Realign() {
  if (FParent && !FParent->IsLoading()) TzrVisualObject::Realign();
  // The parent's layout can call this method again. That inner call still lays out the children
  // above but stops here, which breaks the loop between parent and child.
  if (FParentAligning || IsLoading()) return;
  const TFlagHold guard(FParentAligning);
  if (TzrVisualObject* parent = VisualParent(); parent && !parent->IsLoading()) parent->Realign();
}
