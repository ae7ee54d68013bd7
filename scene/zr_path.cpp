/*
 * Builds and edits a path as a flat list of typed points, measures it, and manages its link to a
 * shared path node. The builders end in Add, and the relative ones first turn offsets into
 * absolute points from the last entry, so the list holds absolute coordinates. MoveTo keeps the
 * figure start in FStartPoint for a later ClosePath, so a figure is opened before it is closed.
 * Links are made in SetResource, which GetPath calls on demand when just a resource name is known.
 * Builders and transforms are silent, while Clear, Assign and the link setters report through
 * OnChanged.
 */
#include "scene/zr_path.h"

#include <utility>

#include "platform/rtl/RttiDecl.h"
#include "scene/zr_classes.h"
#include "scene/zr_resource_objects.h"

namespace {

TzrPoint Plus(const TzrPoint& A, const TzrPoint& B) { return {A.X + B.X, A.Y + B.Y}; }

}  // namespace

const TClassInfo* TzrPathData::Class() {
  // Built once, on the first call. Data is not stored because the entries travel in the binary
  // "Path" entry of DefineProperties, and a link travels as ResourceName.
  static const TClassInfo* info =
      TClassDecl<TzrPathData>("TzrPathData", TPersistent::Class())
          .Prop("Data", &TzrPathData::GetPathString, &TzrPathData::SetPathString)
          .Stored(false)
          .Prop("Resource", &TzrPathData::GetResource, &TzrPathData::SetResource)
          .Stored(false)
          .Prop("ResourceName", &TzrPathData::GetResourceName, &TzrPathData::SetResourceName);
  return info;
}

TzrPathData::~TzrPathData() {
  OnChanged = nullptr;
  // A node that outlives this path would otherwise call FreeNotify on a destroyed object.
  if (FResource != nullptr) FResource->RemoveFreeNotify(this);
}

void TzrPathData::DoChanged() {
  if (OnChanged) OnChanged(this);
}

void TzrPathData::Add(TzrPathPointKind Kind, const TzrPoint& P) { PathData.push_back({Kind, P}); }

TzrPoint TzrPathData::LastPoint() const {
  return PathData.empty() ? TzrPoint{} : PathData.back().Point;
}

void TzrPathData::MoveTo(const TzrPoint& P) {
  Add(zrPathPointMoveTo, P);
  FStartPoint = P;
}

// On an empty path LastPoint is (0, 0), so a relative move then acts as an absolute one.
void TzrPathData::MoveToRel(const TzrPoint& P) { MoveTo(Plus(LastPoint(), P)); }

void TzrPathData::LineTo(const TzrPoint& P) { Add(zrPathPointLineTo, P); }

void TzrPathData::LineToRel(const TzrPoint& P) { LineTo(Plus(LastPoint(), P)); }

void TzrPathData::HLineTo(float X) { LineTo({X, LastPoint().Y}); }

void TzrPathData::HLineToRel(float DX) {
  const TzrPoint last = LastPoint();
  LineTo({last.X + DX, last.Y});
}

void TzrPathData::VLineTo(float Y) { LineTo({LastPoint().X, Y}); }

void TzrPathData::VLineToRel(float DY) {
  const TzrPoint last = LastPoint();
  LineTo({last.X, last.Y + DY});
}

void TzrPathData::CurveTo(const TzrPoint& ControlPoint1, const TzrPoint& ControlPoint2,
                          const TzrPoint& EndPoint) {
  Add(zrPathPointCurveTo, ControlPoint1);
  Add(zrPathPointCurveTo, ControlPoint2);
  Add(zrPathPointCurveTo, EndPoint);
}

void TzrPathData::CurveToRel(const TzrPoint& ControlPoint1, const TzrPoint& ControlPoint2,
                             const TzrPoint& EndPoint) {
  const TzrPoint last = LastPoint();
  // The three offsets share one base, the current point before the curve; they are not chained.
  CurveTo(Plus(last, ControlPoint1), Plus(last, ControlPoint2), Plus(last, EndPoint));
}

void TzrPathData::SmoothCurveTo(const TzrPoint& ControlPoint2, const TzrPoint& EndPoint) {
  TzrPoint first = ControlPoint2;
  if (PathData.size() >= 3) {
    const TzrPoint last = LastPoint();
    const TzrPoint q = PathData[PathData.size() - 2].Point;
    // Mirrors the entry before the last through the last point: with q at (8, 2) and the last
    // point at (10, 0) the result is (12, -2).
    first = {2 * last.X - q.X, 2 * last.Y - q.Y};
  }
  CurveTo(first, ControlPoint2, EndPoint);
}

void TzrPathData::SmoothCurveToRel(const TzrPoint& ControlPoint2, const TzrPoint& EndPoint) {
  const TzrPoint last = LastPoint();
  TzrPoint first = Plus(last, ControlPoint2);
  if (PathData.size() >= 3) {
    const TzrPoint q = PathData[PathData.size() - 2].Point;
    first = {2 * last.X - q.X, 2 * last.Y - q.Y};
  }
  CurveTo(first, Plus(last, ControlPoint2), Plus(last, EndPoint));
}

// The entry carries the figure start, so LastPoint returns it after closing and relative commands
// go on from there.
void TzrPathData::ClosePath() { Add(zrPathPointClose, FStartPoint); }

TzrRect TzrPathData::GetBounds() const {
  if (PathData.empty()) return {};
  // The reversed start values let the first point set all four sides, for coordinates within this
  // range.
  TzrRect r{65535, 65535, -65535, -65535};
  for (const TzrPathPoint& p : PathData) {
    if (p.Kind == zrPathPointClose) continue;
    if (p.Point.X < r.Left) r.Left = p.Point.X;
    if (p.Point.Y < r.Top) r.Top = p.Point.Y;
    if (p.Point.X > r.Right) r.Right = p.Point.X;
    if (p.Point.Y > r.Bottom) r.Bottom = p.Point.Y;
  }
  // Keeps the size from being zero: a vertical line at X = 5 gets Left 5 and Right 5.001.
  if (r.Right - r.Left == 0) r.Right = r.Left + 0.001f;
  if (r.Bottom - r.Top == 0) r.Bottom = r.Top + 0.001f;
  return r;
}

void TzrPathData::Clear() {
  PathData.clear();
  DoChanged();
}

void TzrPathData::Scale(float ScaleX, float ScaleY) {
  for (TzrPathPoint& p : PathData) {
    if (p.Kind == zrPathPointClose) continue;
    p.Point.X *= ScaleX;
    p.Point.Y *= ScaleY;
  }
}

void TzrPathData::Offset(float DX, float DY) {
  for (TzrPathPoint& p : PathData) {
    if (p.Kind == zrPathPointClose) continue;
    p.Point.X += DX;
    p.Point.Y += DY;
  }
}

void TzrPathData::ApplyMatrix(const TzrMatrix& M) {
  for (TzrPathPoint& p : PathData) {
    if (p.Kind == zrPathPointClose) continue;
    p.Point = zrPointFromVector(zrVectorTransform(zrVector(p.Point), M));
  }
}

void TzrPathData::Assign(TPersistent* APersistent) {
  auto* Source = dynamic_cast<TzrPathData*>(APersistent);
  if (Source == nullptr) {
    TPersistent::Assign(APersistent);
    return;
  }
  if (Source == this) {
    // Nothing to copy; the owner still hears of it once, as from any Assign.
    DoChanged();
    return;
  }
  // GetPath may link Source as a side effect, which is why GetResource is read after it.
  if (Source->GetPath() != nullptr) {
    SetResource(Source->GetResource());
    // Copied after SetResource, which puts the node's own name into FResourceName.
    FResourceName = Source->GetResourceName();
  } else {
    PathData = Source->PathData;
  }
  DoChanged();
}

void TzrPathData::SetResource(TzrPathObject* Value) {
  // Also keeps this path from joining the same node's free-notify list twice.
  if (Value == FResource) return;
  if (FResource != nullptr) FResource->RemoveFreeNotify(this);
  FResource = Value;
  if (FResource != nullptr) {
    FResourceName = FResource->GetResourceName();
    FResource->AddFreeNotify(this);
  } else {
    FResourceName.clear();
  }
  DoChanged();
}

void TzrPathData::SetResourceName(const std::string& Text) {
  if (Text == FResourceName) return;
  FResourceName = Text;
  DoChanged();
}

TzrPathData* TzrPathData::GetPath() {
  if (FResource == nullptr) {
    if (FResourceName.empty()) return nullptr;
    auto* found = dynamic_cast<TzrPathObject*>(zr_classes::FindResource(FResourceName));
    if (found == nullptr) return nullptr;
    // Linking here fires OnChanged, so a handler can run inside this getter.
    SetResource(found);
  }
  return FResource->GetPath();
}

void TzrPathData::FreeNotify(TzrObject* AObject) {
  // Only the pointer is compared and cleared; the node is already being freed, so it is not called
  // back.
  if (AObject == static_cast<TzrObject*>(FResource)) FResource = nullptr;
}
