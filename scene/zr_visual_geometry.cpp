// TzrVisualObject: matrices, coordinate conversions, rectangles, the geometry
// setters and the repaint requests.

#include <algorithm>
#include <cmath>

#include "scene/zr_translation_matrix.h"
#include "scene/zr_visual.h"

namespace {

// Bits of FFreshIn: one for each list of the parent's FFresh that currently holds the node.
constexpr uint8_t kFreshMatrix = 1, kFreshRect = 2;

// Counts the changes of position, size, visibility and children of all
// nodes; cached children rectangles of an older count are recomputed.
uint64_t gGeometryStamp = 1;

// Writes a point without firing the value's change event.
void SetPointQuiet(TzrPosition& P, const TzrPoint& Value) {
  // The handler is cleared explicitly, since a moved-from one need not be empty. Callers must run
  // MatrixChanged themselves afterwards.
  TNotifyEvent saved = std::move(P.OnChange);
  P.OnChange = nullptr;
  P.SetPoint(Value);
  P.OnChange = std::move(saved);
}

}  // namespace

// ---------------------------------------------------------------- matrices

void TzrVisualObject::GuardedRepaint() {
  IzoRurev* scene = GetScene();
  if (scene && !scene->GetDisableUpdate() && !FInPaintTo && FUpdating == 0) Repaint();
}

void TzrVisualObject::MatrixChanged(TObject* Sender) {
  (void)Sender;
  GeometryChanged();
  // Asked for while FLocalMatrix still holds the old placement; the request at the end covers the
  // new one, after the caches have been marked stale.
  GuardedRepaint();
  TzrMatrix m = IdentityMatrix;
  m.m11 = FScale->GetX();
  m.m22 = FScale->GetY();
  m.m31 = FPosition->GetX();
  m.m32 = FPosition->GetY();
  if (FRotateAngle != 0) {
    // Turned about the rotation centre, then scaled, then moved.
    const float cx = FRotateCenter->GetX() * FWidth;
    const float cy = FRotateCenter->GetY() * FHeight;
    const TzrMatrix r = zrCreateRotationMatrix(zrDegToRad(FRotateAngle));
    // Points are row vectors, so the leftmost factor acts first. With Position (10, 20), scale 1,
    // size 100 x 50 and centre (0.5, 0.5), the pivot (50, 25) survives the rotation unmoved and
    // lands at (60, 45) in the parent.
    m = zrMatrixMultiply(zrMatrixMultiply(zrMatrixMultiply(zrTranslationMatrix(-cx, -cy), r),
                                          zrTranslationMatrix(cx, cy)),
                         m);
  }
  FLocalMatrix = m;
  RecalcAbsolute();
  RecalcUpdateRect();
  UpdateEffects();
  GuardedRepaint();
}

// Recomputes lazily and recursively: a stale node asks its parent, which refreshes itself first if
// needed. A node without a visual parent uses its local matrix as the absolute one.
TzrMatrix TzrVisualObject::GetAbsoluteMatrix() {
  if (!FRecalcAbsolute) return FAbsoluteMatrix;
  if (TzrVisualObject* parent = VisualParent())
    FAbsoluteMatrix = zrMatrixMultiply(zrMatrixMultiply(FLocalMatrix, parent->GetChildrenMatrix()),
                                       parent->GetAbsoluteMatrix());
  else
    FAbsoluteMatrix = FLocalMatrix;
  // Cleared before the repaint request, because that request can read this matrix again through
  // GetUpdateRect and must find the cache valid.
  FRecalcAbsolute = false;
  NoteMatrixFresh();
  GuardedRepaint();
  return FAbsoluteMatrix;
}

TzrMatrix TzrVisualObject::GetChildrenMatrix() { return IdentityMatrix; }

// Inverts a copy, so the cached matrix stays intact. The inverse is not cached: every conversion
// to local coordinates computes it again.
TzrMatrix TzrVisualObject::GetInvertAbsoluteMatrix() {
  TzrMatrix m = GetAbsoluteMatrix();
  zrInvertMatrix(m);
  return m;
}

void TzrVisualObject::RecalcAbsolute() {
  GeometryChanged();
  FRecalcAbsolute = true;
  if (FFresh) {
    std::vector<TzrVisualObject*> fresh;
    // The list is emptied before the walk, and each child enters it again when its matrix is next
    // computed. Children not listed are already stale along with their subtrees, so skipping them
    // loses nothing.
    fresh.swap(FFresh->Matrix);
    for (TzrVisualObject* child : fresh) {
      child->FFreshIn &= ~kFreshMatrix;
      child->RecalcAbsolute();
    }
    return;
  }
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual()) child->GetVisual()->RecalcAbsolute();
}

// Recomputes at once instead of on the next read, parent before children, so that each child
// multiplies with a matrix that is already current.
void TzrVisualObject::RecalcAbsoluteNow() {
  FRecalcAbsolute = true;
  GetAbsoluteMatrix();
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual())
      child->GetVisual()->RecalcAbsoluteNow();
}

// ---------------------------------------------------------------- conversions

TzrPoint TzrVisualObject::LocalToAbsolute(const TzrPoint& P) {
  return zrPointFromVector(zrVectorTransform(zrVector(P), GetAbsoluteMatrix()));
}

TzrPoint TzrVisualObject::AbsoluteToLocal(const TzrPoint& P) {
  return zrPointFromVector(zrVectorTransform(zrVector(P), GetInvertAbsoluteMatrix()));
}

TzrVector TzrVisualObject::LocalToAbsoluteVector(const TzrVector& V) {
  // The zero third component cancels the translation row (m31, m32): a vector is scaled and
  // rotated but not moved.
  TzrVector v = zrVectorTransform(zrVector(V.X, V.Y, 0), GetAbsoluteMatrix());
  v.W = 0;
  return v;
}

TzrVector TzrVisualObject::AbsoluteToLocalVector(const TzrVector& V) {
  TzrVector v = zrVectorTransform(zrVector(V.X, V.Y, 0), GetInvertAbsoluteMatrix());
  v.W = 0;
  return v;
}

// Product of the scale factors up the visual parents, ignoring rotation: a node scaled 2 inside a
// parent scaled 1.5 gives 3. A mirrored ancestor makes the result negative.
TzrPoint TzrVisualObject::GetAbsoluteScale() {
  TzrPoint s{FScale->GetX(), FScale->GetY()};
  for (TzrVisualObject* p = VisualParent(); p; p = p->VisualParent()) {
    s.X *= p->FScale->GetX();
    s.Y *= p->FScale->GetY();
  }
  return s;
}

float TzrVisualObject::GetAbsoluteWidth() {
  return LocalToAbsoluteVector(zrVector(FWidth, FHeight, 0)).X;
}

float TzrVisualObject::GetAbsoluteHeight() {
  return LocalToAbsoluteVector(zrVector(FWidth, FHeight, 0)).Y;
}

// ---------------------------------------------------------------- rectangles

TzrRect TzrVisualObject::GetLocalRect() { return zrRect(0, 0, FWidth, FHeight); }

TzrRect TzrVisualObject::GetClipRect() { return zrRect(0, 0, FWidth, FHeight); }

TzrRect TzrVisualObject::GetBoundsRect() { return zrRect(0, 0, FWidth, FHeight); }

TzrRect TzrVisualObject::GetParentedRect() {
  TzrRect r = GetBoundsRect();
  zrOffsetRect(r, FPosition->GetX(), FPosition->GetY());
  return r;
}

// All four corners are mapped because under rotation any of them can be the outermost one.
TzrRect TzrVisualObject::GetAbsoluteRect() {
  return zrNormalizeRect({LocalToAbsolute({0, 0}), LocalToAbsolute({FWidth, 0}),
                          LocalToAbsolute({FWidth, FHeight}), LocalToAbsolute({0, FHeight})});
}

// Unites the node's rectangle with those of its visible descendants, not descending below a node
// that clips its children. The stamp starts at 0 and the global count at 1, so the first call
// computes.
TzrRect TzrVisualObject::GetChildrenRect() {
  // The painting walk asks every node for it at every level: a rectangle
  // stays good until something in the scenes moves, sizes or changes.
  if (FChildrenRectStamp == gGeometryStamp) return FChildrenRect;
  TzrRect r = GetAbsoluteRect();
  if (!FClipChildren)
    for (int i = 0; i < GetChildrenCount(); ++i) {
      TzrObject* child = GetChild(i);
      if (child->GetIsVisual() && child->GetVisual()->FVisible)
        r = zrUnionRect(r, child->GetVisual()->GetChildrenRect());
    }
  FChildrenRect = r;
  FChildrenRectStamp = gGeometryStamp;
  return r;
}

// One increment outdates the children rectangles of all nodes without a walk; it must accompany
// every change these rectangles depend on.
void TzrVisualObject::GeometryChanged() { ++gGeometryStamp; }

TzrRect TzrVisualObject::GetUpdateRect() {
  if (!FRecalcUpdateRect) return FUpdateRect;
  // Cleared before the work, so a stale mark set during the computation survives and the next read
  // recomputes.
  FRecalcUpdateRect = false;
  ++FUpdating;  // no repaints while the matrices are recomputed
  TzrRect r = GetAbsoluteRect();
  IzoRurev* scene = GetScene();
  if (scene && !scene->GetDisableUpdate() && !IsLoading()) {
    // Only clipping ancestors limit the area. The margins for focus and design marks are added
    // afterwards and may therefore reach beyond the clip.
    for (TzrVisualObject* p = VisualParent(); p; p = p->VisualParent())
      if (p->FClipChildren) zrIntersectRect(r, r, p->GetUpdateRect());
    if (FCanFocused && FIsFocused) zrInflateRect(r, 5, 5);
    if (scene->GetDesignTime()) {
      if (scene->GetSelected() == this) {
        zrInflateRect(r, 4, 4);
        r.Top -= 13;
      }
      if (scene->GetDesignPlaceObject() == this) {
        zrInflateRect(r, 1, 1);
        r.Top -= 20;
        // Leaves at least 160 units of width. A node spanning 100 to 150 with top 100 that is both
        // selected and the place object grows to 96..154, top 83, then to 95..155, top 62; being
        // 60 wide, its right edge moves to 255.
        if (r.Right - r.Left < 160) r.Right = r.Left + 160;
      }
    }
    if (FHasEffect && !FClipChildren) {
      const TzrRect e = GetEffectsRect();
      r = zrUnionRect(
          r, zrNormalizeRect({LocalToAbsolute({e.Left, e.Top}), LocalToAbsolute({e.Right, e.Top}),
                              LocalToAbsolute({e.Right, e.Bottom}),
                              LocalToAbsolute({e.Left, e.Bottom})}));
    }
    // Each child has already intersected its own rectangle with the clipping ancestors, so the
    // union needs no further clipping.
    if (!FClipChildren)
      for (int i = 0; i < GetChildrenCount(); ++i) {
        TzrObject* child = GetChild(i);
        if (child->GetIsVisual() && child->GetVisual()->FVisible)
          r = zrUnionRect(r, child->GetVisual()->GetUpdateRect());
      }
  }
  --FUpdating;
  FUpdateRect = r;
  NoteUpdateRectFresh();
  return r;
}

void TzrVisualObject::MarkUpdateRectStale() {
  FRecalcUpdateRect = true;
  if (FFresh) {
    std::vector<TzrVisualObject*> fresh;
    // As in RecalcAbsolute, only listed children can hold a current rectangle, themselves or
    // somewhere below them.
    fresh.swap(FFresh->Rect);
    for (TzrVisualObject* child : fresh) {
      child->FFreshIn &= ~kFreshRect;
      child->MarkUpdateRectStale();
    }
    return;
  }
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual())
      child->GetVisual()->MarkUpdateRectStale();
}

void TzrVisualObject::RecalcUpdateRect() {
  GeometryChanged();
  MarkUpdateRectStale();
  // Every ancestor that does not clip its children unites their rectangles
  // into its own; the first one that clips does not depend on them.
  for (TzrVisualObject* p = VisualParent(); p && !p->FClipChildren; p = p->VisualParent())
    p->FRecalcUpdateRect = true;
}

// ---------------------------------------------------------------- fresh children

void TzrVisualObject::TrackFreshChildren() {
  // Must be called while the children are still stale: one computed earlier is on no list, and
  // later stale marks would pass it by. Repeated calls keep the existing lists.
  if (!FFresh) FFresh = std::make_unique<TFreshChildren>();
}

void TzrVisualObject::NoteMatrixFresh() {
  // Matrices are computed from the root down: a fresh node's parent is fresh.
  TzrVisualObject* parent = VisualParent();
  // The bit keeps a node from being listed twice. Only the direct parent is told, unlike with
  // update rectangles.
  if (!parent || !parent->FFresh || (FFreshIn & kFreshMatrix)) return;
  FFreshIn |= kFreshMatrix;
  parent->FFresh->Matrix.push_back(this);
}

void TzrVisualObject::NoteUpdateRectFresh() {
  // A rectangle is computed without those of the ancestors that do not clip,
  // so every tracking container above learns which of its children holds it.
  TzrVisualObject* node = this;
  for (TzrVisualObject* p = VisualParent(); p; node = p, p = p->VisualParent()) {
    // The walk continues past containers that don't track or already list the node, since another
    // tracking container may sit higher up.
    if (!p->FFresh || (node->FFreshIn & kFreshRect)) continue;
    node->FFreshIn |= kFreshRect;
    p->FFresh->Rect.push_back(node);
  }
}

// The lists hold plain pointers, so a child must be dropped before it leaves or a later stale walk
// would reach a node that is gone. Clearing the bits lets a new parent list it.
void TzrVisualObject::ForgetFreshChild(TzrVisualObject* AChild) {
  if (!FFresh || !AChild->FFreshIn) return;
  auto drop = [AChild](std::vector<TzrVisualObject*>& List) {
    List.erase(std::remove(List.begin(), List.end(), AChild), List.end());
  };
  drop(FFresh->Matrix);
  drop(FFresh->Rect);
  AChild->FFreshIn = 0;
}

// ---------------------------------------------------------------- size and position

void TzrVisualObject::StoreSize(float& Size, float Value, bool Horizontal) {
  // While designing, a width dragged to -30 is stored as 30 and the X scale changes from 1 to -1.
  // The size is made positive first because changing the scale recomputes the matrix, which reads
  // the size when the node is rotated. Outside design time a negative size is kept.
  Size = Value;
  if (Size >= 0 || !Designing()) return;
  Size = -Size;
  if (Horizontal)
    FScale->SetX(-FScale->GetX());
  else
    FScale->SetY(-FScale->GetY());
}

void TzrVisualObject::SizeChanged() {
  if (IsLoading() || !GetScene()) return;
  UpdateEffects();
  RecalcUpdateRect();
  Repaint();  // the new area (the old one was asked for before the change)
  TzrVisualObject* parent = VisualParent();
  // An aligned node shares its parent's space with its siblings, so they must be laid out again; a
  // scroll content is laid out again for unaligned children too.
  if (parent && (FAlign != vaNone || zrClassIs(parent, "TzrScrollContent"))) parent->Realign();
  if (FChildren) Realign();
}

void TzrVisualObject::SetWidth(float Value) {
  if (Value == FWidth) return;
  Repaint();
  StoreSize(FWidth, Value, true);
  SizeChanged();
}

void TzrVisualObject::SetHeight(float Value) {
  if (Value == FHeight) return;
  Repaint();
  StoreSize(FHeight, Value, false);
  SizeChanged();
}

// Changes size and position together, so the layouts run once at the end rather than once per
// dimension.
void TzrVisualObject::SetBounds(float X, float Y, float AWidth, float AHeight) {
  Repaint();
  bool sized = false;
  if (AHeight != FHeight) {
    StoreSize(FHeight, AHeight, false);
    sized = true;
  }
  if (AWidth != FWidth) {
    StoreSize(FWidth, AWidth, true);
    sized = true;
  }
  if (X != FPosition->GetX() || Y != FPosition->GetY()) {
    // Written quietly and followed by one explicit call, so the matrix is recomputed once, with
    // the new size already stored.
    SetPointQuiet(*FPosition, {X, Y});
    MatrixChanged(this);
  }
  // While loading, the matrix is kept current but layout and repaint are skipped.
  if (IsLoading()) return;
  if (sized) {
    TzrVisualObject* parent = VisualParent();
    if (parent && FAlign != vaNone) parent->Realign();
    if (FChildren) Realign();
  }
  RecalcUpdateRect();
  Repaint();
}

void TzrVisualObject::SetBoundsRect(const TzrRect& ARect) {
  Repaint();
  FWidth = zrRectWidth(ARect);
  FHeight = zrRectHeight(ARect);
  const float rx = FRotateCenter->GetX(), ry = FRotateCenter->GetY();
  // Maps the new rectangle's centre through the old matrix, which stays in force until
  // MatrixChanged. With Position X 10, scale 1, centre 0.5 and a rectangle from -20 to 50, the
  // width is 70, the centre 15 is at 25 in the parent, and the new X is 25 - 35 = -10.
  TzrPoint p = LocalToAbsolute({rx * FWidth + ARect.Left, ry * FHeight + ARect.Top});
  if (TzrVisualObject* parent = VisualParent()) p = parent->AbsoluteToLocal(p);
  SetPointQuiet(*FPosition,
                {p.X - FScale->GetX() * rx * FWidth, p.Y - FScale->GetY() * ry * FHeight});
  // Position stays valid when both signs flip, since it depends on the product of scale and width.
  // Unlike StoreSize, this happens outside design time too.
  if (FWidth < 0) {
    FWidth = -FWidth;
    FScale->SetX(-FScale->GetX());
  }
  if (FHeight < 0) {
    FHeight = -FHeight;
    FScale->SetY(-FScale->GetY());
  }
  MatrixChanged(this);
  Realign();
}

void TzrVisualObject::SetSizeWithoutChange(float AWidth, float AHeight) {
  // Outdates the children rectangles only; the matrix, update rectangle, layout and repaint are
  // left to the caller.
  GeometryChanged();
  FWidth = AWidth;
  FHeight = AHeight;
  FLastWidth = AWidth;
  FLastHeight = AHeight;
}

void TzrVisualObject::SetPosition(TzrPosition* Value) {
  // Copies the coordinates into the node's own object; the caller keeps Value, and null is
  // ignored.
  if (Value) FPosition->SetPoint(Value->GetPoint());
}

void TzrVisualObject::SetScale(TzrPosition* Value) {
  if (Value) FScale->Assign(Value);
}

void TzrVisualObject::SetRotateCenter(TzrPosition* Value) {
  if (Value) FRotateCenter->Assign(Value);
}

void TzrVisualObject::SetRotateAngle(float Value) {
  // Compares with the stored, normalised angle, so an unnormalised form of the same angle still
  // recomputes the matrix.
  if (Value == FRotateAngle) return;
  FRotateAngle = zrNormalizeAngle(Value);
  MatrixChanged(this);
}

// ---------------------------------------------------------------- repaint requests

void TzrVisualObject::Repaint() {
  IzoRurev* scene = GetScene();
  if (!scene) return;
  const bool designing = scene->GetDesignTime();
  // At design time invisible nodes are repainted as well, unless FDesignHide is set, and the
  // parents' visibility is not asked.
  if (!FVisible && !designing) return;
  if (designing && FDesignHide) return;
  if (scene->GetDisableUpdate()) return;
  if (!designing && !CheckParentVisible()) return;
  if (FUpdating > 0) return;
  // Marks this node's bitmap only; the ancestors' bitmaps are marked by UpdateEffects.
  if (HasDisablePaintEffect()) FUpdateEffects = true;
  scene->AddUpdateRect(GetUpdateRect());
}

void TzrVisualObject::InvalidateRect(const TzrRect& ARect) {
  // Passes the same checks as Repaint except FUpdating, so it also goes through inside an update
  // bracket, and it leaves the effect bitmap's stale flag alone.
  IzoRurev* scene = GetScene();
  if (!scene) return;
  const bool designing = scene->GetDesignTime();
  if (!FVisible && !designing) return;
  if (designing && FDesignHide) return;
  if (scene->GetDisableUpdate()) return;
  if (!designing && !CheckParentVisible()) return;
  scene->AddUpdateRect(
      zrNormalizeRect({LocalToAbsolute(ARect.TopLeft()), LocalToAbsolute(ARect.BottomRight())}));
}

void TzrVisualObject::UpdateEffects() {
  for (TzrVisualObject* v = this; v; v = v->VisualParent())
    if (v->FHasEffect) v->FUpdateEffects = true;
}
