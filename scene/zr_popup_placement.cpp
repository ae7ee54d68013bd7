// Where a popup goes: the placement table against a target (in the
// target's local coordinates, then in the scene and on the screen), the
// screen placements without a target, the absolute and pointer placements,
// and the monitor rule that keeps a window's right and bottom edges on its
// monitor.

#include <cmath>

#include "scene/zr_popup.h"
#include "scene/zr_position.h"
#include "scene/zr_scene.h"

namespace {

// A zero or negative width or height counts as empty, so an unset placement rectangle selects the
// target's own bounds in zrPlaceAtTarget.
bool RectEmpty(const TzrRect& R) { return R.Right - R.Left <= 0 || R.Bottom - R.Top <= 0; }

// Against the target's own rectangle (0, 0, TW, TH).
TzrPoint PlaceAtTargetRect(TzrPlacement Placement, const TzrPlacementInput& In) {
  switch (Placement) {
    case zrPlacementTop:
      // For top and left placements a positive offset moves the popup away from the target: height
      // 40 and offset 5 give Y = -45.
      return {In.HO, -In.H - In.VO};
    case zrPlacementLeft:
      return {-In.W - In.HO, In.VO};
    case zrPlacementRight:
      return {In.TW + In.HO, In.VO};
    case zrPlacementCenter:
      return {(In.TW - In.W) / 2 + In.HO, (In.TH - In.H) / 2 + In.VO};
    case zrPlacementBottomCenter:
      // A popup wider than its target sticks out equally on both sides: width 100 over a target of
      // 60 gives X = -20 before the offset.
      return {In.HO - In.W / 2 + In.TW / 2, In.TH + In.VO};
    case zrPlacementTopCenter:
      return {In.HO - In.W / 2 + In.TW / 2, -In.H - In.VO};
    case zrPlacementLeftCenter:
      return {-In.W - In.HO, In.VO - In.H / 2 + In.TH / 2};
    case zrPlacementRightCenter:
      return {In.TW + In.HO, In.VO - In.H / 2 + In.TH / 2};
    // Takes zrPlacementBottom and every value without a case of its own.
    default:
      return {In.HO, In.TH + In.VO};
  }
}

TzrPoint PlaceCentred(const TzrPlacementInput& In) {
  const TzrRect& r = In.PR;
  // Half of the spare space goes before the popup. A rectangle from 100 to 300 and a width of 50
  // give 100 + 150 / 2 = 175.
  return {r.Left + (r.Right - r.Left - In.W) / 2 + In.HO,
          r.Top + (r.Bottom - r.Top - In.H) / 2 + In.VO};
}

// Against the placement rectangle; the side-centred placements centre
// horizontally only (left and right ones align with the rectangle's top).
TzrPoint PlaceAtRect(TzrPlacement Placement, const TzrPlacementInput& In) {
  const TzrRect& r = In.PR;
  switch (Placement) {
    case zrPlacementTop:
      return {r.Left + In.HO, r.Top - In.H - In.VO};
    case zrPlacementLeft:
    case zrPlacementLeftCenter:
      return {r.Left - In.W - In.HO, r.Top + In.VO};
    case zrPlacementRight:
    case zrPlacementRightCenter:
      return {r.Right + In.HO, r.Top + In.VO};
    case zrPlacementCenter:
      return PlaceCentred(In);
    case zrPlacementBottomCenter:
      return {(r.Left + r.Right) / 2 - In.W / 2 + In.HO, r.Bottom + In.VO};
    case zrPlacementTopCenter:
      return {(r.Left + r.Right) / 2 - In.W / 2 + In.HO, r.Top - In.H - In.VO};
    default:
      return {r.Left + In.HO, r.Bottom + In.VO};
  }
}

// Drops the fraction toward zero: 12.7 becomes 12 and -12.7 becomes -12.
TzrPoint Truncated(const TzrPoint& P) { return {std::trunc(P.X), std::trunc(P.Y)}; }

}  // namespace

TzrPoint zrPlaceAtTarget(TzrPlacement Placement, const TzrPlacementInput& In) {
  // A non-empty rectangle replaces the target's bounds completely. It is still read in the
  // target's local coordinates, since PlaceAtTarget maps the result with LocalToAbsolute.
  return RectEmpty(In.PR) ? PlaceAtTargetRect(Placement, In) : PlaceAtRect(Placement, In);
}

// On the screen the centred placements keep only their side: the rectangle
// placement of that side.
TzrPoint zrPlaceOnScreen(TzrPlacement Placement, const TzrPlacementInput& In) {
  // Left-centre and right-centre need no case, because PlaceAtRect already treats them as left and
  // right. Plain centre still centres. For a rectangle from 100 to 300, bottom-centre gives X =
  // 100, where PlaceAtRect alone would give 175 for a width of 50.
  switch (Placement) {
    case zrPlacementBottomCenter:
      return PlaceAtRect(zrPlacementBottom, In);
    case zrPlacementTopCenter:
      return PlaceAtRect(zrPlacementTop, In);
    default:
      return PlaceAtRect(Placement, In);
  }
}

void zrKeepOnMonitor(int& X, int& Y, int W, int H, const TzrRect& Monitor) {
  // The window is moved, never resized: X = 1800 and width 300 on a monitor ending at 1920 give X
  // = 1620.
  if (X + W > Monitor.Right) X = int(Monitor.Right) - W;
  if (Y + H > Monitor.Bottom) Y = int(Monitor.Bottom) - H;
}

// ---------------------------------------------------------------- TzrPopup

void TzrPopup::ApplyPlacement() {
  TzrVisualObject* target = PlacementTargetNode();
  // Relies on the order of the enum: the absolute and pointer placements must stay at its end,
  // after the placements handled by the tables.
  if (FPlacement >= zrPlacementAbsolute) {
    ApplySpecialPlacement(target != nullptr);
    return;
  }
  if (target) {
    PlaceAtTarget(target);
    return;
  }
  // Without a target only a popup in its own window can be placed; otherwise its position stays as
  // it is. The rectangle is then taken as screen coordinates, and the target size is passed as
  // zero because PlaceAtRect does not read it.
  if (FPlacementScene != zrPlacementSceneNew) return;
  TzrPlacementInput in{
      FWidth, FHeight, FHorizontalOffset, FVerticalOffset, FPlacementRectangle->GetRect(), 0, 0};
  PlaceWindow(Truncated(zrPlaceOnScreen(FPlacement, in)), true);
}

void TzrPopup::PlaceAtTarget(TzrVisualObject* Target) {
  TzrPlacementInput in{FWidth,
                       FHeight,
                       FHorizontalOffset,
                       FVerticalOffset,
                       FPlacementRectangle->GetRect(),
                       Target->GetWidth(),
                       Target->GetHeight()};
  // The scene point is cut to whole units before it is used, for both the in-scene and the window
  // route.
  const TzrPoint scenePoint = Truncated(Target->LocalToAbsolute(zrPlaceAtTarget(FPlacement, in)));
  if (FPlacementScene == zrPlacementSceneTarget) {
    PlaceInTarget(Target, scenePoint);
    return;
  }
  IzoRurev* scene = Target->GetScene();
  // When the target has no scene, the popup's own scene stands in, but only while there is no
  // popup window.
  if (!scene) scene = FPopupForm ? nullptr : GetScene();
  const TzrPoint screen = scene ? scene->LocalToScreen(scenePoint) : scenePoint;
  PlaceWindow({std::nearbyint(screen.X), std::nearbyint(screen.Y)}, true);
}

void TzrPopup::PlaceInTarget(TzrVisualObject*, const TzrPoint& ScenePoint) {
  TzrVisualObject* parent = VisualParent();
  // The position is relative to the parent, so the scene point is mapped back into the parent's
  // coordinates. SetPoint fires OnChange even when the point is unchanged.
  GetPosition()->SetPoint(parent ? parent->AbsoluteToLocal(ScenePoint) : ScenePoint);
}

void TzrPopup::PlaceWindow(const TzrPoint& Screen, bool KeepOnMonitor) {
  // Placement has no effect until the popup window exists.
  if (!FPopupForm) return;
  int x = zrPopupPixels(Screen.X), y = zrPopupPixels(Screen.Y);
  TzrRect monitor;
  // The monitor is looked up from the wanted position, and the limit uses the window's client
  // size, not FWidth and FHeight. If no monitor is reported, the position is used unchanged.
  if (KeepOnMonitor && FPopupForm->MonitorRect(x, y, monitor))
    zrKeepOnMonitor(x, y, FPopupForm->GetClientWidth(), FPopupForm->GetClientHeight(), monitor);
  FPopupForm->MoveTo(x, y);
}

void TzrPopup::ApplySpecialPlacement(bool HasTarget) {
  if (FPlacementScene != zrPlacementSceneNew) return;
  if (FPlacement == zrPlacementAbsolute) {
    const TzrRect r = FPlacementRectangle->GetRect();
    // Only the rectangle's left and top matter, and the monitor rule is off, so the window goes
    // exactly where it was asked to go.
    PlaceWindow({float(zrPopupPixels(r.Left)), float(zrPopupPixels(r.Top))}, false);
    return;
  }
  // The pointer's position is taken once, when opening.
  if (FPopupForm && FPopupForm->GetShowing()) return;
  int x = 0, y = 0;
  if (!zrPointerPosition(x, y)) return;
  // Half the width to the left puts the pointer over the popup's horizontal middle; Y stays at the
  // pointer.
  if (FPlacement == zrPlacementMouseCenter) x -= zrPopupPixels(FWidth / 2);
  // A pointer placement is kept on the monitor only when the popup has a target.
  PlaceWindow({float(x), float(y)}, HasTarget);
}
