// The scene's design-time editor: selection with handles, moving, resizing
// and rotating the selected node, grid and lines snapping with their guides,
// the Delete key and the form designer's hit test. Only a scene created
// inside a designing form gets here; the designer hook zrDesigner is told
// about selections and modifications when it is set.

#include <algorithm>
#include <cmath>

#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

namespace {

constexpr float kHandle = 3;     // half the side of a handle
constexpr float kLinesSnap = 2;  // a sibling's line this close is a guide
constexpr float kPointSnap = 4;  // a resize point this close jumps to a guide

// Null for a null node, for a node without a parent and for a parent that is not visual. Callers
// then work in absolute coordinates or fall back to the root, so check the result before using it.
TzrVisualObject* VisualParent(TzrVisualObject* Node) {
  TzrObject* parent = Node ? Node->GetParent() : nullptr;
  return parent && parent->GetIsVisual() ? parent->GetVisual() : nullptr;
}

TComponent* FormOf(TzrCustomScene* Scene) { return Scene->GetOwner(); }

// The empty list tells the designer that Node is the whole selection; DesignSelectMore passes the
// other selected nodes there instead. Without a designer this does nothing.
void TellSelected(TzrCustomScene* Scene, TzrObject* Node) {
  if (zrDesigner) zrDesigner->SelectObject(FormOf(Scene), Node, {});
}

// The centre of a span, to the nearest integer with halves to even.
float SpanCentre(float Start, float Size) { return std::nearbyint(Start + Size / 2); }

}  // namespace

// Left and top handles are centred on local 0, right and bottom ones on the Bounds edges, and the
// middles come from W and H. For a node of 100 by 40 with Bounds (0, 0, 100, 40), dhRight gives
// (97, 17, 103, 23). The rotate handle floats above the top edge, clear of dhTop, which ends at
// -3.
TzrRect zrDesignHandleRect(TzrDesignHandle Handle, float W, float H, const TzrRect& Bounds) {
  const float r = Bounds.Right, b = Bounds.Bottom, k = kHandle;
  switch (Handle) {
    case dhRotate:
      return zrRect(W / 2 - k, -13, W / 2 + k, -7);
    case dhLeftTop:
      return zrRect(-k, -k, k, k);
    case dhRightTop:
      return zrRect(r - k, -k, r + k, k);
    case dhLeftBottom:
      return zrRect(-k, b - k, k, b + k);
    case dhRightBottom:
      return zrRect(r - k, b - k, r + k, b + k);
    case dhTop:
      return zrRect(W / 2 - k, -k, W / 2 + k, k);
    case dhBottom:
      return zrRect(W / 2 - k, b - k, W / 2 + k, b + k);
    case dhLeft:
      return zrRect(-k, H / 2 - k, k, H / 2 + k);
    case dhRight:
      return zrRect(r - k, H / 2 - k, r + k, H / 2 + k);
    case dhNone:
      break;
  }
  return {};
}

TzrDesignHandle zrDesignHandleAt(TzrVisualObject* Node, const TzrPoint& P) {
  // DisableDesignResize takes away the rotate handle along with the sizing ones.
  if (!Node || Node->DisableDesignResize) return dhNone;
  const TzrRect bounds = Node->GetBoundsRect();
  // The loop relies on the enum running without gaps from dhRotate to dhRight. Where handles
  // overlap on a small node the earlier value wins: on a node 6 wide, the point (1, 0) lies in
  // both dhLeftTop and dhTop and answers dhLeftTop.
  for (int h = dhRotate; h <= dhRight; ++h) {
    const auto handle = TzrDesignHandle(h);
    if (zrPtInRect(P, zrDesignHandleRect(handle, Node->GetWidth(), Node->GetHeight(), bounds)))
      return handle;
  }
  return dhNone;
}

// ---------------------------------------------------------------- selection

void TzrCustomScene::Watch(TzrVisualObject*& Ref, TzrVisualObject* Value) {
  // Setting the same node again must leave its notification alone, or the one-per-reference count
  // would drift.
  if (Ref == Value) return;
  // Each reference holds one free notification of its node.
  if (Ref) Ref->RemoveFreeNotify(this);
  Ref = Value;
  if (Value) Value->AddFreeNotify(this);
}

void TzrCustomScene::ChangeSelection() {
  if (FDesignChangeSelection) FDesignChangeSelection(this);
}

// Gives back the notification that DesignSelectMore took for each node and repaints the node, as
// it no longer belongs to the selection. FSelected is not touched; its notification belongs to
// Watch.
void TzrCustomScene::ClearDesignSelection() {
  for (TzrVisualObject* n : FSelection) {
    n->Repaint();
    n->RemoveFreeNotify(this);
  }
  FSelection.clear();
}

// Needs a selection to be present and Node to differ from it, which DesignMouseDown checks first.
// With A selected and B, C in the list, a Ctrl press on C leaves C selected and B, A in the list.
void TzrCustomScene::DesignSelectMore(TzrVisualObject* Node) {
  auto it = std::find(FSelection.begin(), FSelection.end(), Node);
  if (it != FSelection.end()) {
    // Each node keeps its one free notification: only the places change.
    *it = FSelected;
    FSelected = Node;
  } else {
    // A newly added node needs its own notification, which ClearDesignSelection later removes.
    FSelection.push_back(Node);
    Node->AddFreeNotify(this);
  }
  for (TzrVisualObject* n : FSelection) n->Repaint();
  FSelected->Repaint();
  if (!zrDesigner) return;
  const std::vector<TzrObject*> more(FSelection.begin(), FSelection.end());
  zrDesigner->SelectObject(FormOf(this), FSelected, more);
}

// The node losing the selection and the one gaining it are both repainted. The whole client area
// is then queued and drawn at once rather than in a later pass. Null clears the selection.
void TzrCustomScene::SetSelected(TzrVisualObject* Value) {
  if (FSelected) FSelected->Repaint();
  Watch(FSelected, Value);
  if (FSelected) FSelected->Repaint();
  ChangeSelection();
  AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
  Draw();
}

void TzrCustomScene::DoDesignSelect(TObject* AObject) {
  auto* node = dynamic_cast<TzrVisualObject*>(AObject);
  // Objects that are not visual nodes, and nodes that belong to another scene, leave the selection
  // as it is.
  if (!node || node->GetScene() != static_cast<IzoRurev*>(this)) return;
  Watch(FSelected, node);
  node->DesignSelect();
  AddUpdateRect(zrRect(0, 0, 10000, 10000));
  Draw();
}

// Repaints the old and the new container around the change; null means that there is no drop
// container.
void TzrCustomScene::SetDesignPlaceObject(TzrVisualObject* Value) {
  if (FDesignPlaceObject == Value) return;
  if (FDesignPlaceObject) FDesignPlaceObject->Repaint();
  Watch(FDesignPlaceObject, Value);
  if (FDesignPlaceObject) FDesignPlaceObject->Repaint();
}

// ---------------------------------------------------------------- grid

float TzrCustomScene::SnapToGridValue(float Value) const {
  // With a grid of 8, 13 becomes 8 and -13 becomes -8. The zero test keeps the division below
  // defined.
  if (!FSnapToGrid || FSnapGridSize == 0) return Value;
  return std::trunc(Value / FSnapGridSize) * FSnapGridSize;
}

void TzrCustomScene::SetSnapGridSize(float Value) {
  // The lower bound keeps zero and negative sizes out, since SnapToGridValue divides by this
  // value.
  FSnapGridSize = std::max(Value, 0.01f);
  if (FSnapGridShow) AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
}

void TzrCustomScene::SetSnapGridShow(bool Value) {
  FSnapGridShow = Value;
  AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
}

// The pairs are tried in a fixed order and the first one closer than the
// snap distance wins; each pair is (sibling's line, selection's line) along
// one axis.
void TzrCustomScene::SnapToGridLines(bool Snap) {
  // Each sibling contributes at most one matching pair. Guides pile up in FDesignGridLines over
  // the whole drag, and DesignMouseUp releases them.
  if (!FSnapToLines || !FSelected) return;
  TzrObject* parent = FSelected->GetParent();
  if (!parent) return;
  TzrVisualObject* s = FSelected;
  for (int i = 0; i < parent->GetChildrenCount(); ++i) {
    TzrObject* child = parent->GetChild(i);
    if (child == s || !child->GetIsVisual()) continue;
    TzrVisualObject* g = child->GetVisual();
    // The selection's position is read again for each sibling, so a later one is compared with the
    // place an earlier one has already snapped it to.
    const TzrPoint gp = g->GetPosition()->GetPoint(), sp = s->GetPosition()->GetPoint();
    const float gw = g->GetWidth(), gh = g->GetHeight(), sw = s->GetWidth(), sh = s->GetHeight();
    struct TPair {
      bool Vertical;  // the pair moves Y
      float Guide, Own;
    };
    const TPair pairs[] = {
        {true, SpanCentre(gp.Y, gh), SpanCentre(sp.Y, sh)},
        {false, SpanCentre(gp.X, gw), SpanCentre(sp.X, sw)},
        {false, gp.X, sp.X},
        {true, gp.Y, sp.Y},
        {false, gp.X, sp.X + sw},
        {true, gp.Y, sp.Y + sh},
        {false, gp.X + gw, sp.X},
        {true, gp.Y + gh, sp.Y},
        {false, gp.X + gw, sp.X + sw},
        {true, gp.Y + gh, sp.Y + sh},
    };
    for (const TPair& pair : pairs) {
      const float d = pair.Guide - pair.Own;
      if (std::fabs(d) >= kLinesSnap) continue;
      // A sibling can match on many moves of one drag. Listing it once keeps it to one free
      // notification, matching the single removal in DesignMouseUp.
      if (std::find(FDesignGridLines.begin(), FDesignGridLines.end(), g) ==
          FDesignGridLines.end()) {
        FDesignGridLines.push_back(g);
        g->AddFreeNotify(this);
      }
      if (Snap) {
        // The remembered pointer position shifts with the node, so the next move makes up for the
        // snap. If X snaps from 101 to 100, a pointer at 250 is remembered as 249; moving on to
        // 252 then gives a step of 3 and X 103, just as without the snap (in an unscaled parent).
        if (pair.Vertical) {
          s->GetPosition()->SetY(sp.Y + d);
          FMousePos.Y += d;
        } else {
          s->GetPosition()->SetX(sp.X + d);
          FMousePos.X += d;
        }
      }
      break;
    }
  }
}

TzrPoint TzrCustomScene::SnapPointToGridLines(const TzrPoint& P) {
  if (!FSnapToLines || !FSelected) return P;
  // Only gathers guides; the selection itself stays where it is.
  SnapToGridLines(false);
  if (FDesignGridLines.empty()) return P;
  TzrVisualObject* parent = VisualParent(FSelected);
  // Guide positions are relative to the shared parent, while P is local to the selection. The
  // point therefore goes through absolute to parent coordinates, and back again at the end.
  TzrPoint p = FSelected->LocalToAbsolute(P);
  if (parent) p = parent->AbsoluteToLocal(p);
  for (TzrVisualObject* g : FDesignGridLines) {
    const TzrPoint gp = g->GetPosition()->GetPoint();
    // Both edges of the guide are tried on each axis. With a guide at X 100 and 50 wide, a point
    // at 147 jumps to 150. The loop goes on after a hit, so later guides test the point already
    // moved.
    for (float x : {gp.X, gp.X + g->GetWidth()})
      if (std::fabs(p.X - x) < kPointSnap) p.X = x;
    for (float y : {gp.Y, gp.Y + g->GetHeight()})
      if (std::fabs(p.Y - y) < kPointSnap) p.Y = y;
  }
  if (parent) p = parent->LocalToAbsolute(p);
  return FSelected->AbsoluteToLocal(p);
}

// Strips 2 units wide along the lines between the selection and each guide:
// the two centre lines and the pairs of edges, in the parent's coordinates.
void TzrCustomScene::AddUpdateRectsFromGridLines() {
  // Works from the current positions and drag state, so callers run it before a change to cover
  // the old lines and after it to cover the new ones.
  if (!FDesignTime || !FSelected || FSelected->DisableDesignResize) return;
  if (!FMoving && FDesignMode == dhNone) return;
  TzrVisualObject* parent = VisualParent(FSelected);
  if (FDesignGridLines.empty() || !parent) return;
  const TzrPoint sp = FSelected->GetPosition()->GetPoint();
  const float sw = FSelected->GetWidth(), sh = FSelected->GetHeight();
  for (TzrVisualObject* g : FDesignGridLines) {
    const TzrPoint gp = g->GetPosition()->GetPoint();
    const float gw = g->GetWidth(), gh = g->GetHeight();
    const float left = std::min(gp.X, sp.X), right = std::max(gp.X + gw, sp.X + sw);
    const float top = std::min(gp.Y, sp.Y), bottom = std::max(gp.Y + gh, sp.Y + sh);
    const float ys[] = {SpanCentre(gp.Y, gh), gp.Y, gp.Y + gh, sp.Y + sh};
    const float xs[] = {SpanCentre(gp.X, gw), gp.X, gp.X + gw, sp.X + sw};
    std::vector<TzrRect> strips;
    for (float y : ys) strips.push_back(zrRect(left, y - 1, right, y + 1));
    for (float x : xs) strips.push_back(zrRect(x - 1, top, x + 1, bottom));
    for (const TzrRect& local : strips) {
      // The conversion to absolute coordinates can swap the corners, for instance under a turned
      // parent, so they are put back in order.
      const TzrRect r = zrNormalizeRect({parent->LocalToAbsolute({local.Left, local.Top}),
                                         parent->LocalToAbsolute({local.Right, local.Bottom})});
      // Pending rectangles are kept in whole pixels.
      const TzrRect w = zrRect(std::trunc(r.Left), std::trunc(r.Top), std::trunc(r.Right) + 1,
                               std::trunc(r.Bottom) + 1);
      // Keeps a strip from being queued again by later moves before the next paint. The comparison
      // uses the whole-pixel form: an extent from 10.4 to 50.7 is looked up as 10 to 51.
      const bool pending =
          std::any_of(FUpdateRects.begin(), FUpdateRects.end(), [&](const TzrRect& u) {
            return u.Left == w.Left && u.Top == w.Top && u.Right == w.Right && u.Bottom == w.Bottom;
          });
      if (!pending) AddUpdateRect(r);
    }
  }
}

// ---------------------------------------------------------------- mouse

void TzrCustomScene::DesignMouseDown(TMouseButton Button, TShiftState Shift) {
  // Takes no position: FMousePos must already hold the press point. The tests run in a fixed
  // order: popup, handles of the selection, double click, Ctrl press, then plain selection.
  if (FChildren.empty()) {
    // An empty scene first gets a background as its root.
    auto* root = new TzrBackground(FormOf(this));
    if (zrDesigner) root->SetName(zrDesigner->UniqueName(FormOf(this), "Root"));
    AddObject(root);
    root->SetBounds(0, 0, float(GetWidth()), float(GetHeight()));
  }
  if (Button == mbRight) {
    OpenDesignPopup();
    return;
  }
  if (Button != mbLeft) return;
  // Handles come before the node hit test because they reach past the node's edges, where a press
  // could otherwise select a neighbour.
  if (FSelected) {
    const TzrDesignHandle handle =
        zrDesignHandleAt(FSelected, FSelected->AbsoluteToLocal(FMousePos));
    if (handle != dhNone) {
      FDesignMode = handle;
      FMoving = false;
      TellSelected(this, FSelected);
      ChangeSelection();
      return;
    }
  }
  TzrVisualObject* node = NodeAt(FMousePos);
  if (!node) return;
  if ((Shift & ssDouble) && node == FSelected) {
    node->DesignClick();
    return;
  }
  if ((Shift & ssCtrl) && FSelected && node != FSelected) {
    DesignSelectMore(node);
    return;
  }
  // A plain press ends the multiple selection, even when it lands on one of its nodes.
  ClearDesignSelection();
  if (FSelected) FSelected->Repaint();
  Watch(FSelected, node);
  node->DesignSelect();
  TellSelected(this, node);
  ChangeSelection();
  node->Repaint();
  // Arms the move: the next DesignMouseMove with the left button held goes to DesignMove, until
  // DesignMouseUp clears the flag.
  FMoving = true;
}

void TzrCustomScene::DesignMove(TShiftState Shift, const TzrPoint& At) {
  TzrVisualObject* parent = VisualParent(FSelected);
  const TzrVector d{At.X - FMousePos.X, At.Y - FMousePos.Y, 0};
  // The step is converted as a vector, so the parent's rotation and scale count but its offset
  // does not.
  const TzrVector v = (parent ? parent : FSelected)->AbsoluteToLocalVector(d);
  const TzrPoint p = FSelected->GetPosition()->GetPoint();
  // Must come before SnapToGridLines, which adds its own shift to FMousePos; setting it afterwards
  // would lose that correction.
  FMousePos = At;
  FSelected->GetPosition()->SetPoint({SnapToGridValue(p.X + v.X), SnapToGridValue(p.Y + v.Y)});
  SnapToGridLines(true);
  // The drop container: the node under the pointer other than the
  // selection and its parent.
  const bool wasHitTest = FSelected->GetLocked();
  FSelected->SetLocked(true);
  TzrVisualObject* under = NodeAt(At);
  // Puts back the earlier state, so a node that was locked before the drag stays locked.
  FSelected->SetLocked(wasHitTest);
  SetDesignPlaceObject(under && under != FSelected && under != parent ? under : nullptr);
  // With Alt held the node changes parent during the move itself, not when the button is released.
  if (!(Shift & ssAlt) || !FDesignPlaceObject) return;
  // Positions are relative to the parent, so the absolute corner is taken before the change and
  // converted afterwards, which keeps the node in place. A corner at (120, 80) becomes (20, 30) in
  // an unscaled, unturned container at (100, 50).
  const TzrPoint abs = FSelected->LocalToAbsolute({0, 0});
  FSelected->SetParent(FDesignPlaceObject);
  FSelected->GetPosition()->SetPoint(FDesignPlaceObject->AbsoluteToLocal(abs));
  SetDesignPlaceObject(nullptr);
}

void TzrCustomScene::DesignRotate(const TzrPoint& At) {
  const TzrPoint c{FSelected->GetWidth() / 2, FSelected->GetHeight() / 2};
  // Both points are measured in the node's present rotation, and before FMousePos is overwritten,
  // so the angle between them is the step to add.
  const TzrPoint a = FSelected->AbsoluteToLocal(FMousePos), b = FSelected->AbsoluteToLocal(At);
  const float ax = a.X - c.X, ay = a.Y - c.Y, bx = b.X - c.X, by = b.Y - c.Y;
  const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  FMousePos = At;
  // A pointer exactly on the centre gives no direction, and the division below would be by zero.
  if (la == 0 || lb == 0) return;
  // Rounding can push the quotient slightly past 1, for which acos gives NaN.
  const float cosine = std::clamp((ax * bx + ay * by) / (la * lb), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180 / float(M_PI);
  // The sign tells which way the pointer turned, which acos cannot. Going from (0, -10) to (10, 0)
  // about the centre gives cosine 0 and cross 100, so 90 degrees are added.
  const float cross = ax * by - ay * bx;
  FSelected->SetRotateAngle(FSelected->GetRotateAngle() + (cross >= 0 ? angle : -angle));
}

void TzrCustomScene::DesignResize(const TzrPoint& At) {
  // The new edge comes from the pointer's position itself, not from a step since the last move, so
  // errors do not add up over the drag.
  const TzrPoint p = SnapPointToGridLines(FSelected->AbsoluteToLocal(At));
  TzrRect r = FSelected->GetBoundsRect();
  const TzrDesignHandle m = FDesignMode;
  // A corner handle passes two of these tests and an edge handle one; the other sides keep their
  // values. Dragging dhLeftTop to (5, 3) turns (0, 0, 100, 40) into (5, 3, 100, 40).
  if (m == dhLeftTop || m == dhLeftBottom || m == dhLeft) r.Left = p.X;
  if (m == dhRightTop || m == dhRightBottom || m == dhRight) r.Right = p.X;
  if (m == dhLeftTop || m == dhRightTop || m == dhTop) r.Top = p.Y;
  if (m == dhLeftBottom || m == dhRightBottom || m == dhBottom) r.Bottom = p.Y;
  FMousePos = At;
  FSelected->SetBoundsRect(r);
}

void TzrCustomScene::InvalidateHandle(TzrDesignHandle Handle) {
  if (!FSelected || Handle == dhNone) return;
  const TzrRect r = zrDesignHandleRect(Handle, FSelected->GetWidth(), FSelected->GetHeight(),
                                       FSelected->GetBoundsRect());
  // All four corners are converted because on a rotated node two opposite ones would not span the
  // handle's area.
  TzrRect a = zrNormalizeRect({FSelected->LocalToAbsolute({r.Left, r.Top}),
                               FSelected->LocalToAbsolute({r.Right, r.Top}),
                               FSelected->LocalToAbsolute({r.Right, r.Bottom}),
                               FSelected->LocalToAbsolute({r.Left, r.Bottom})});
  zrInflateRect(a, 2, 2);
  AddUpdateRect(a);
}

void TzrCustomScene::SetHotHandle(TzrDesignHandle Value) {
  if (FHotHandle == Value) return;
  // The old handle is queued before the change and the new one after it, so both get repainted;
  // dhNone queues nothing.
  InvalidateHandle(FHotHandle);
  FHotHandle = Value;
  InvalidateHandle(FHotHandle);
}

void TzrCustomScene::DesignMouseMove(TShiftState Shift, const TzrPoint& At) {
  // The hot handle follows the pointer only while the left button is up, so it does not change
  // during a drag.
  if (FSelected && !(Shift & ssLeft))
    SetHotHandle(zrDesignHandleAt(FSelected, FSelected->AbsoluteToLocal(At)));
  if (!FSelected || !(Shift & ssLeft)) {
    FMousePos = At;
    FUnsnapMousePos = At;
    return;
  }
  AddUpdateRectsFromGridLines();
  if (FMoving)
    DesignMove(Shift, At);
  else if (FDesignMode == dhRotate)
    DesignRotate(At);
  else if (FDesignMode != dhNone)
    DesignResize(At);
  else
    FMousePos = At;
  AddUpdateRectsFromGridLines();
  // FDownPos takes over the shift that snapping put into FMousePos, while FUnsnapMousePos keeps
  // the raw pointer position.
  FDownPos = FMousePos;
  FUnsnapMousePos = At;
}

void TzrCustomScene::DesignMouseUp() {
  SetDesignPlaceObject(nullptr);
  // Has to run while the guides and the drag state are still set; once they are cleared it returns
  // early and the guide lines would not be queued for repainting.
  AddUpdateRectsFromGridLines();
  for (TzrVisualObject* g : FDesignGridLines) g->RemoveFreeNotify(this);
  FDesignGridLines.clear();
  const bool corner = FDesignMode == dhLeftTop || FDesignMode == dhRightTop ||
                      FDesignMode == dhLeftBottom || FDesignMode == dhRightBottom;
  if (FSelected && (FMoving || corner)) {
    // Lets the container lay out its children again after the change; a selection without a visual
    // parent is realigned through the scene's root handling.
    if (TzrVisualObject* parent = VisualParent(FSelected))
      parent->Realign();
    else
      RealignRoot();
    if (zrDesigner) zrDesigner->Modified(FormOf(this));
  }
  FMoving = false;
  FDesignMode = dhNone;
}

// ---------------------------------------------------------------- keys, hit test

// The root is never freed from the keyboard, as the menu's "Delete object"
// refuses it too.
void TzrCustomScene::DesignDelete() { doDesignPopupDel(); }

int TzrCustomScene::DesignHitTest(float X, float Y) {
  // An empty scene takes the press because DesignMouseDown answers it by creating the root.
  if (FChildren.empty()) return 1;
  const bool corner = FDesignMode == dhLeftTop || FDesignMode == dhRightTop ||
                      FDesignMode == dhLeftBottom || FDesignMode == dhRightBottom;
  // A drag in progress keeps the mouse even where the pointer is over no node.
  if (FMoving || corner) return 1;
  if (NodeAt({X, Y})) return 1;
  if (FSelected && zrPtInRect({X, Y}, FSelected->GetAbsoluteRect())) return 1;
  return 0;
}
