// TzrVisualObject: the painting walk, effects, off-screen rendering, hit
// testing and the text caret.

#include <cmath>
#include <optional>

#include "platform/rtl/Rtti.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_brush.h"
#include "scene/zr_canvas.h"
#include "scene/zr_effect.h"
#include "scene/zr_nodes_by_name.h"
#include "scene/zr_resources.h"
#include "scene/zr_visual.h"

namespace {

// How visual brushes have their object paint itself (the canvas calls it).
void PaintVisualTo(TzrObject* AVisual, TzrCanvas* ACanvas, const TzrRect& ARect) {
  // The null parent makes PaintTo place the object by ARect alone, whatever node it really sits
  // in.
  if (AVisual && AVisual->GetIsVisual()) AVisual->GetVisual()->PaintTo(ACanvas, ARect, nullptr);
}

// The comma expression installs the hook while this unit's globals are initialised; the value true
// itself carries nothing. PaintChild mentions the constant so that it counts as used.
const bool kPaintVisualHook = (zrPaintVisualTo = &PaintVisualTo, true);

// With no pending rects the answer is false, so PaintChild then draws a node only at design time
// or during PaintTo.
bool TouchesPendingRects(IzoRurev* AScene, const TzrRect& R) {
  for (int i = 0; i < AScene->GetUpdateRectsCount(); ++i)
    if (zrIntersectRect(R, AScene->GetUpdateRect(i))) return true;
  return false;
}

// A frame just inside a node's edges, in the node's space: the drop-target
// frame and the design tool's outline of its selection.
void StrokeFrame(TzrCanvas* C, TzrVisualObject* ANode, TzrColor AColor, TzrStrokeDash ADash,
                 float AThickness) {
  // Under the node's own matrix the frame turns and scales with it. The matrix stays set
  // afterwards, so later drawing has to set its own.
  C->SetMatrix(ANode->GetAbsoluteMatrix());
  C->GetStroke()->SetStyle(zrBrushSolid);
  C->GetStroke()->SetSolidColor(AColor);
  C->SetStrokeCap(zrCapFlat);
  C->SetStrokeJoin(zrJoinMiter);
  C->SetStrokeDash(ADash);
  C->SetStrokeThickness(AThickness);
  TzrRect r = zrRect(0, 0, ANode->GetWidth(), ANode->GetHeight());
  zrInflateRect(r, -1, -1);
  C->DrawRect(r, 1, 1, AllCorners, 1, zrCornerRound);
  // Only the dash goes back to solid; style, colour, cap, join and thickness stay as set above.
  C->SetStrokeDash(zrDashSolid);
}

// Whether an attached design tool holds the node selected; the scene's own
// selected node is marked by the scene, not outlined here.
bool DesignToolSelects(IzoRurev* AScene, TzrVisualObject* ANode) {
  return zrDesigner && ANode != AScene->GetSelected() &&
         zrDesigner->IsSelected(AScene->GetOwner(), ANode);
}

// Scales about the origin, so the position moves along with the size: 10,10,20,20 by 2 becomes
// 20,20,40,40. ApplyEffect uses it both ways, with s and with 1/s.
TzrRect ScaledRect(const TzrRect& R, float Sx, float Sy) {
  return zrRect(R.Left * Sx, R.Top * Sy, R.Right * Sx, R.Bottom * Sy);
}

}  // namespace

TzrCanvas* TzrVisualObject::GetCanvas() {
  if (FTempCanvas) return FTempCanvas;
  IzoRurev* scene = GetScene();
  return scene ? scene->GetCanvas() : nullptr;
}

// ---------------------------------------------------------------- painting walk

void TzrVisualObject::PaintChildren() {
  IzoRurev* scene = GetScene();
  if (!scene || GetChildrenCount() == 0) return;
  const bool designing = scene->GetDesignTime();
  // Later children paint over earlier ones. ObjectByPoint and FindTarget walk backwards to match,
  // so a change of order here has to be made there too.
  for (int i = 0; i < GetChildrenCount(); ++i) PaintChild(GetChild(i), scene, designing);
}

void TzrVisualObject::PaintChild(TzrObject* AObject, IzoRurev* AScene, bool ADesigning) {
  (void)kPaintVisualHook;
  IzoRurev* scene = AScene;
  const bool designing = ADesigning;
  if (!AObject->GetIsVisual()) return;
  TzrVisualObject* child = AObject->GetVisual();
  // At design time a hidden node is still painted unless it is locked.
  if (!child->FVisible && !(designing && !child->FLocked)) return;
  if (designing && child->FDesignHide) return;
  // A node without area is not painted, nor is anything it holds.
  if (child->FWidth == 0 || child->FHeight == 0) return;
  const TzrRect u = child->GetUpdateRect();
  if (zrRectWidth(u) == 0 || zrRectHeight(u) == 0) return;
  child->FScene = scene;
  if (FClipChildren && !zrIntersectRect(u, GetUpdateRect())) return;
  // The children's rect counts too, since a child may stick out: with a node 0 to 50 wide, a child
  // reaching 80 and a pending rect from 60 to 70, the node must still be entered. PaintTo ignores
  // pending rects because they describe the scene, not its target canvas.
  const bool draw = designing || child->FInPaintTo ||
                    TouchesPendingRects(scene, zrUnionRect(u, child->GetChildrenRect()));
  TzrCanvas* canvas = child->GetCanvas();
  if (draw && canvas) {
    // The optionals hold saved canvas states for as long as their clips should last. This one
    // lives to the end of the block, so the parent's clip covers the child, its subtree and the
    // frames. The clip rect is in the parent's space, hence the parent's matrix first.
    std::optional<TCanvasState> s1;
    if (FClipChildren && child->FCanClipped) {
      s1.emplace(canvas);
      canvas->SetMatrix(GetAbsoluteMatrix());
      canvas->IntersectClipRect(GetClipRect());
    }
    canvas->SetMatrix(child->GetAbsoluteMatrix());
    child->BeforePaint();
    // An effect that is not an after-paint one is drawn first and so lies beneath the node.
    if (child->FHasEffect && !child->HasAfterPaintEffect()) child->ApplyEffect();
    canvas->SetMatrix(child->GetAbsoluteMatrix());
    // When this is true, the node's own painting, its children and OnPaint are all skipped;
    // BeforePaint, AfterPaint and the frames still run.
    if (!child->HasDisablePaintEffect()) {
      std::optional<TCanvasState> s2;
      // Cuts the rect of the node HasClipParent returns out of this child's own painting, under
      // that node's matrix. The state is dropped before PaintChildren, so the cut does not reach
      // the grandchildren through it.
      if (TzrObject* cut = child->FClipParentChildren > 0 ? child->HasClipParent() : nullptr) {
        s2.emplace(canvas);
        canvas->SetMatrix(cut->GetVisual()->GetAbsoluteMatrix());
        canvas->ExcludeClipRect(cut->GetVisual()->GetLocalRect());
        canvas->SetMatrix(child->GetAbsoluteMatrix());
      }
      {
        // This clip covers just OnBeforePaint and Paint. The children get theirs from s1 in their
        // own PaintChild call, where FCanClipped can exempt one.
        std::optional<TCanvasState> s3;
        if (child->FClipChildren) {
          s3.emplace(canvas);
          canvas->IntersectClipRect(child->GetClipRect());
        }
        if (child->OnBeforePaint) {
          child->OnBeforePaint(child, canvas, child->GetLocalRect());
          canvas->SetMatrix(child->GetAbsoluteMatrix());
        }
        child->Paint();
      }
      s2.reset();
      child->PaintChildren();
      if (child->OnPaint) {
        // The children left their own matrices on the canvas, so the node's must be set again.
        // OnPaint draws over the children.
        canvas->SetMatrix(child->GetAbsoluteMatrix());
        child->OnPaint(child, canvas, child->GetLocalRect());
      }
    }
    child->AfterPaint();
    if (DesignToolSelects(scene, child)) StrokeFrame(canvas, child, 0xB200CC5A, zrDashDash, 1);
    if (child->FIsDragOver && !child->FDragDisableHighlight)
      StrokeFrame(canvas, child, 0xB2005ACC, zrDashSolid, 3);
  }
  // This stands outside the draw test, so it also runs when no pending rect was touched, and
  // without the parent's clip, which ended with s1.
  if (canvas && child->HasAfterPaintEffect()) {
    canvas->SetMatrix(child->GetAbsoluteMatrix());
    child->ApplyEffect();
  }
}

// ---------------------------------------------------------------- effects

void TzrVisualObject::ApplyEffect() {
  if (GetChildrenCount() == 0 || !GetScene() || !FHasEffect || FDisableEffect) return;
  TzrCanvas* canvas = GetCanvas();
  if (!canvas) return;
  TCanvasState state(canvas);
  const TzrRect local = zrRect(0, 0, FWidth, FHeight);
  const bool highSpeed = FRotateAngle == 0;
  const float opacity = GetAbsoluteOpacity();
  // While nothing asks for an update, the stored bitmap is drawn again and the node is not
  // rendered anew.
  if (FEffectBitmap && !FUpdateEffects) {
    canvas->SetMatrix(GetAbsoluteMatrix());
    for (int i = 0; i < GetChildrenCount(); ++i) {
      auto* effect = dynamic_cast<TzrEffect*>(GetChild(i));
      if (!effect || !effect->GetEnabled()) continue;
      canvas->DrawBitmap(*FEffectBitmap,
                         zrRect(0, 0, FEffectBitmap->GetWidth(), FEffectBitmap->GetHeight()),
                         effect->GetRect(local), opacity, highSpeed);
    }
    return;
  }
  if (!DefaultCanvasClass) return;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    auto* effect = dynamic_cast<TzrEffect*>(GetChild(i));
    if (!effect || !effect->GetEnabled()) continue;
    const TzrPoint s = GetAbsoluteScale();
    // The bitmap is sized in scaled units, with fractions cut off: an effect rect 33 wide at scale
    // 1.5 gives 49.5, so 49 pixels.
    TzrRect r = ScaledRect(effect->GetRect(local), s.X, s.Y);
    const int bw = int(std::trunc(zrRectWidth(r))), bh = int(std::trunc(zrRectHeight(r)));
    if (!FEffectBitmap)
      FEffectBitmap = std::make_unique<TzrBitmap>(bw, bh);
    else if (FEffectBitmap->GetWidth() != bw || FEffectBitmap->GetHeight() != bh)
      FEffectBitmap->SetSize(bw, bh);
    if (FEffectBitmap->IsEmpty()) continue;
    {
      std::unique_ptr<TzrCanvas> bitmapCanvas =
          DefaultCanvasClass->CreateFromBitmap(FEffectBitmap.get());
      TCanvasState bitmapState(bitmapCanvas.get());
      bitmapCanvas->BeginScene();
      bitmapCanvas->Clear(0);
      bitmapCanvas->SetMatrix(IdentityMatrix);
      const TzrPoint o = effect->GetOffset();
      // The offset leaves room for the effect around the node. With offset 5,5, a node of 100 by
      // 40 and scale 2, the target is 10,10,210,90, and PaintTo gets its scale of 2 back from 200
      // / 100. PaintTo does not apply this node's own effects, so this does not recurse.
      PaintTo(bitmapCanvas.get(),
              ScaledRect(zrRect(o.X, o.Y, o.X + FWidth, o.Y + FHeight), s.X, s.Y), nullptr);
      bitmapCanvas->EndScene();
      FEffectBitmap->SetNeedUpdate(true);
      effect->ProcessEffect(bitmapCanvas.get(), FEffectBitmap.get(), s.X);
    }
    FEffectBitmap->SetNeedUpdate(true);
    // Back to node units, because the absolute matrix set next applies the scale again.
    r = ScaledRect(r, 1 / s.X, 1 / s.Y);
    canvas->SetMatrix(GetAbsoluteMatrix());
    canvas->DrawBitmap(*FEffectBitmap, zrRect(0, 0, bw, bh), r, opacity, highSpeed);
  }
  // Reached only after a rendering pass; the early returns above leave the request standing.
  FUpdateEffects = false;
}

// ---------------------------------------------------------------- off-screen rendering

void TzrVisualObject::SetInPaintTo(bool Value) {
  // Each node needs its own flag, since PaintChild reads it from the child it is about to paint.
  FInPaintTo = Value;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual())
      child->GetVisual()->SetInPaintTo(Value);
}

void TzrVisualObject::SetTempCanvas(TzrCanvas* ACanvas) {
  FTempCanvas = ACanvas;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual())
      child->GetVisual()->SetTempCanvas(ACanvas);
}

// Paints the node into ARect by briefly giving it another parent, position, scale and no rotation,
// then undoing all of it. The node itself is changed meanwhile, so code run by the painting sees
// the temporary values.
void TzrVisualObject::PaintTo(TzrCanvas* ACanvas, const TzrRect& ARect, TzrObject* AParent) {
  IzoRurev* scene = GetScene();
  // The area test also guards the divisions by FWidth and FHeight below.
  if (!scene || !ACanvas || FWidth * FHeight == 0) return;
  scene->SetDisableUpdate(true);
  const bool savedDisableAlign = FDisableAlign;
  FDisableAlign = true;
  SetInPaintTo(true);
  // Kept for nested calls: an effect rendered during an outer PaintTo must hand the outer canvas
  // back to the subtree.
  TzrCanvas* savedCanvas = FTempCanvas;
  SetTempCanvas(ACanvas);
  const uint32_t canvasState = ACanvas->SaveCanvas();
  const TzrPoint savedPosition = FPosition->GetPoint(), savedScale = FScale->GetPoint();
  TzrObject* savedParent = FParent;
  const float savedAngle = FRotateAngle;
  // Takes OnChange out while the point is set, so the temporary move notifies nobody.
  // MatrixChanged therefore has to be called by hand afterwards.
  auto quiet = [](TzrPosition& P, const TzrPoint& V) {
    TNotifyEvent saved = std::move(P.OnChange);
    P.OnChange = nullptr;
    P.SetPoint(V);
    P.OnChange = std::move(saved);
  };
  // The fields go back before the recalculations, which would otherwise work from the temporary
  // placement.
  auto putBack = [&] {
    FRotateAngle = savedAngle;
    quiet(*FPosition, savedPosition);
    quiet(*FScale, savedScale);
    FParent = savedParent;
    MatrixChanged(this);
    RecalcUpdateRect();
    RecalcAbsoluteNow();
    RecalcOpacity();
    RecalcEnabled();
  };
  auto restore = [&] {
    SetInPaintTo(false);
    FDisableAlign = savedDisableAlign;
    ACanvas->RestoreCanvas(canvasState);
    SetTempCanvas(savedCanvas);
    scene->SetDisableUpdate(false);
  };
  // Painting runs event handlers that may throw. Both ways out undo the same state, and the
  // exception travels on.
  try {
    // Only the parent link stands in: the child lists stay as they are.
    FParent = AParent;
    quiet(*FPosition, ARect.TopLeft());
    // This replaces the node's scale instead of multiplying it: a node of 200 by 100 painted into
    // 100 by 50 gets 0.5 and 0.5.
    quiet(*FScale, {zrRectWidth(ARect) / FWidth, zrRectHeight(ARect) / FHeight});
    FRotateAngle = 0;
    MatrixChanged(this);
    ACanvas->SetMatrix(GetAbsoluteMatrix());
    BeforePaint();
    Paint();
    AfterPaint();
    PaintChildren();
  } catch (...) {
    putBack();
    restore();
    throw;
  }
  putBack();
  restore();
}

// The result is never null: without a canvas class or without area the caller gets the bitmap as
// cleared. Painting into the rounded size stretches the node slightly, so 100.4 wide fits into 100
// pixels.
std::unique_ptr<TzrBitmap> TzrVisualObject::MakeScreenshot() {
  auto bitmap =
      std::make_unique<TzrBitmap>(int(std::nearbyint(FWidth)), int(std::nearbyint(FHeight)));
  bitmap->Clear(0);
  if (!DefaultCanvasClass || bitmap->IsEmpty()) return bitmap;
  std::unique_ptr<TzrCanvas> canvas = DefaultCanvasClass->CreateFromBitmap(bitmap.get());
  if (canvas->BeginScene()) {
    PaintTo(canvas.get(), zrRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()), nullptr);
    canvas->EndScene();
  }
  bitmap->SetNeedUpdate(true);
  return bitmap;
}

// ---------------------------------------------------------------- hit testing

bool TzrVisualObject::PointInObject(float X, float Y) {
  const TzrPoint p = AbsoluteToLocal({X, Y});
  // The edges do not count as inside, so a node without area is never hit.
  return p.X > 0 && p.X < FWidth && p.Y > 0 && p.Y < FHeight;
}

bool TzrVisualObject::CheckHitTest() {
  // At design time FHitTest is ignored, so that nodes which let the mouse through can still be
  // picked.
  if (!Designing()) return FHitTest;
  return !FLocked && !FDesignHide;
}

// Takes absolute coordinates and passes them down unchanged. Children are asked before the node
// itself, last one first, so the topmost and deepest hit wins. Unless the node clips, a child
// sticking out of it can be hit as well.
TzrVisualObject* TzrVisualObject::ObjectByPoint(float X, float Y) {
  const bool designing = Designing();
  if (!FVisible && !designing) return nullptr;
  // A disabled control drops out with its whole subtree, and the search goes on with what lies
  // behind it.
  if (!designing && zrClassIs(this, "TzrControl") && !GetAbsoluteEnabled()) return nullptr;
  if (FClipChildren && !PointInObject(X, Y)) return nullptr;
  if (!(designing && FDesignHide))
    for (int i = GetChildrenCount() - 1; i >= 0; --i) {
      TzrObject* object = GetChild(i);
      if (!object->GetIsVisual()) continue;
      TzrVisualObject* child = object->GetVisual();
      if (!child->FVisible && !designing) continue;
      if (TzrVisualObject* found = child->ObjectByPoint(X, Y)) return found;
    }
  return PointInObject(X, Y) && CheckHitTest() ? this : nullptr;
}

TzrVisualObject* TzrVisualObject::FindTarget(const TzrPoint& APoint, const TzrDragObject& Data) {
  const bool designing = Designing();
  if (!FVisible && !designing) return nullptr;
  if (!designing && zrClassIs(this, "TzrControl") && !GetAbsoluteEnabled()) return nullptr;
  // Unlike in ObjectByPoint, a point outside a clipping node skips only the children; the node
  // itself is still asked below.
  const bool askChildren =
      !(designing && FDesignHide) && !(FClipChildren && !PointInObject(APoint.X, APoint.Y));
  if (askChildren)
    for (int i = GetChildrenCount() - 1; i >= 0; --i) {
      TzrObject* object = GetChild(i);
      if (!object->GetIsVisual()) continue;
      TzrVisualObject* child = object->GetVisual();
      if (!child->FVisible && !designing) continue;
      if (TzrVisualObject* found = child->FindTarget(APoint, Data)) return found;
    }
  // Without a handler that sets it, accept stays false and the node declines. DragOver comes
  // before the point test, so a handler must not take the call as proof that the pointer is over
  // its node.
  bool accept = false;
  DragOver(Data, APoint, accept);
  return PointInObject(APoint.X, APoint.Y) && CheckHitTest() && accept ? this : nullptr;
}

// ---------------------------------------------------------------- caret

void TzrVisualObject::CreateCaret() {
  // Every caret call but HideCaret comes through here, so the caret is made on first need and just
  // once.
  if (FCaret) return;
  const TClassInfo* cls = GetClass("TzrRectangle");
  TObject* made = cls ? cls->Create(this) : nullptr;
  auto* caret = dynamic_cast<TzrVisualObject*>(made);
  // If the class is not registered or is not a visual one, FCaret stays null, which is why callers
  // test it again.
  if (!caret) {
    delete made;
    return;
  }
  caret->FVisible = false;
  caret->SetParent(this);
  caret->SetWidth(3);
  caret->SetHeight(20);
  caret->SetStored(false);
  caret->SetHitTest(false);
  caret->SetLocked(true);
  zrSetPropIfAny(caret, "Fill.Color", Variant(std::string("#FF0000FF")));
  zrSetPropIfAny(caret, "Stroke.Style", Variant(std::string("zrBrushNone")));
  // Set before the animation is tried, so a failure there still leaves a usable caret that does
  // not blink.
  FCaret = caret;
  IzoRurev* scene = GetScene();
  // The setting is read only when the caret is made; changing it later does not affect an existing
  // caret.
  if (!scene || !scene->GetAnimatedCaret()) return;
  const TClassInfo* animationClass = GetClass("TzrFloatAnimation");
  TObject* animationMade = animationClass ? animationClass->Create(this) : nullptr;
  auto* animation = dynamic_cast<TzrObject*>(animationMade);
  if (!animation) {
    delete animationMade;
    return;
  }
  animation->SetParent(caret);
  // ShowCaretProc finds the animation by this name, so the two strings must match. It is created
  // disabled and runs Opacity from 1 to 0 and back in a loop once started.
  animation->SetBindingName("caret");
  zrSetPropIfAny(animation, "StartValue", Variant(1.0));
  zrSetPropIfAny(animation, "StopValue", Variant(0.0));
  zrSetPropIfAny(animation, "Duration", Variant(0.1));
  zrSetPropIfAny(animation, "PropertyName", Variant(std::string("Opacity")));
  zrSetPropIfAny(animation, "AutoReverse", Variant(true));
  zrSetPropIfAny(animation, "Loop", Variant(true));
  zrSetPropIfAny(animation, "Enabled", Variant(false));
}

void TzrVisualObject::ShowCaretProc() {
  CreateCaret();
  if (!FCaret) return;
  FCaret->SetVisible(true);
  TzrObject* found = FCaret->FindBinding("caret");
  auto* animation = found && found != FCaret ? dynamic_cast<IzrAnimation*>(found) : nullptr;
  // The running test keeps repeated calls from restarting the blink.
  if (animation && !animation->GetRunning()) animation->Start();
}

void TzrVisualObject::HideCaret() {
  if (FCaret) FCaret->SetVisible(false);
}

void TzrVisualObject::SetCaretPos(const TzrPoint& APoint) {
  CreateCaret();
  // Rounded to whole units, so 10.6 becomes 11. Setting the position does not show a hidden caret.
  if (FCaret) FCaret->FPosition->SetPoint({std::nearbyint(APoint.X), std::nearbyint(APoint.Y)});
}

void TzrVisualObject::SetCaretSize(const TzrPoint& ASize) {
  CreateCaret();
  if (!FCaret) return;
  FCaret->SetWidth(ASize.X);
  FCaret->SetHeight(ASize.Y);
}

void TzrVisualObject::SetCaretColor(TzrColor AColor) {
  CreateCaret();
  if (!FCaret) return;
  // The property is looked up before it is read, and a Fill that is not a TzrBrush leaves the
  // colour as it was.
  if (auto* fill = dynamic_cast<TzrBrush*>(
          FindPropPath(FCaret, "Fill") ? GetObjectProp(FCaret, "Fill") : nullptr))
    fill->SetSolidColor(AColor);
}
