/*
 * Draws a rectangle or round rectangle with soft edges by painting it into a cached bitmap,
 * blurring that and copying it to the canvas. Both shapes hold a TzrBlurBuffer and hand its Paint
 * a small function that draws their own figure. Setters and change notices only mark the cache
 * stale; the costly work waits for the next Paint, so several changes in a row cost one rebuild.
 * The overrides mark it before calling the inherited method, since that may lead to a paint.
 */
#include "controls/zr_objects_blur.h"

#include <cmath>

#include "controls/zr_blur.h"
#include "controls/zr_objects_decl.h"

// ---------------------------------------------------------------- TzrBlurBuffer

bool TzrBlurBuffer::SetSoftness(float Value) {
  // An equal value keeps the cache, and the false result tells the caller that no repaint is
  // needed.
  if (FSoftness == Value) return false;
  FSoftness = Value;
  FRecreate = true;
  return true;
}

void TzrBlurBuffer::Paint(TzrShape* Shape, TBody Body) {
  // The object's size rounded halves to even, as every size of the toolkit.
  const int w = int(std::lrint(Shape->GetWidth())), h = int(std::lrint(Shape->GetHeight()));
  // Returning here leaves FRecreate as it was, so a change made while the object has no area is
  // still picked up once it has one. A width of 0.5 rounds to 0 and counts as none.
  if (w <= 0 || h <= 0) return;
  if (!FBuffer) FBuffer = std::make_unique<TzrBitmap>(w, h);
  // Rounded sizes are compared: growing from 100.2 to 100.4 keeps the bitmap.
  if (FBuffer->GetWidth() != w || FBuffer->GetHeight() != h) {
    FBuffer->SetSize(w, h);
    FRecreate = true;
  }
  if (FRecreate) Rebuild(Shape, Body);
  const TzrRect local = zrRect(0, 0, Shape->GetWidth(), Shape->GetHeight());
  Shape->GetCanvas()->DrawBitmap(*FBuffer, local, local, Shape->GetAbsoluteOpacity(), true);
}

void TzrBlurBuffer::Rebuild(TzrShape* Shape, TBody Body) {
  FRecreate = false;
  FBuffer->Clear(0);
  // Softness is not limited: a radius beyond half the size leaves no body
  // to draw, and the blur itself costs the same for any radius.
  const double radius = std::trunc(double(FSoftness) * 15);
  // The negated test also sends NaN and negative values to 0, and the upper limit keeps the cast
  // within int. Softness 0.3 gives 4.5, cut to 4; softness 0.05 gives 0.75, so 0.
  const int r = !(radius >= 1) ? 0 : radius > 1e9 ? 1000000000 : int(radius);
  const TzrRect inner = zrRect(float(r), float(r), Shape->GetWidth() - float(r),
                               Shape->GetHeight() - float(r));
  // At radius 4 a 100 by 20 object leaves 4..96 by 4..16 for the body. At radius 15 the top (15)
  // lies below the bottom (5), so nothing is drawn and the cleared buffer stays empty.
  if (inner.Right > inner.Left && inner.Bottom > inner.Top) {
    TzrCanvas* canvas = FBuffer->GetCanvas();
    if (!canvas || !canvas->BeginScene()) return;
    canvas->SetMatrix(IdentityMatrix);
    // The buffer has a canvas of its own, so the shape's brushes and thickness must be copied
    // there before Body draws.
    canvas->GetFill()->Assign(Shape->GetFill());
    canvas->GetStroke()->Assign(Shape->GetStroke());
    canvas->SetStrokeThickness(Shape->GetStrokeThickness());
    Body(Shape, canvas, inner, Shape->GetAbsoluteOpacity());
    canvas->EndScene();
  }
  // Must follow EndScene, because the blur works on the finished drawing.
  Blur(nullptr, FBuffer.get(), r);
  FBuffer->SetNeedUpdate(true);
}

// ---------------------------------------------------------------- TzrBlurRectangle

TzrBlurRectangle::TzrBlurRectangle(TComponent* AOwner) : TzrRectangle(AOwner) {
  FStroke->SetDefaultStyle(zrBrushNone);
  FStroke->SetStyle(zrBrushNone);
}

const TClassInfo* TzrBlurRectangle::Class() {
  using T = TzrBlurRectangle;
  static const TClassInfo* info =
      PublishRectangle(TClassDecl<T>("TzrBlurRectangle", TzrRectangle::Class()))
          .Prop("Softness", &T::GetSoftness, &T::SetSoftness);
  return info;
}

void TzrBlurRectangle::SetSoftness(float Value) {
  if (FBlur.SetSoftness(Value)) Repaint();
}

void TzrBlurRectangle::SetxRadius(float Value) {
  // Without this test, setting the same radius again would throw away a valid buffer.
  if (Value == FxRadius) return;
  FBlur.Invalidate();
  TzrRectangle::SetxRadius(Value);
}

void TzrBlurRectangle::SetyRadius(float Value) {
  if (Value == FyRadius) return;
  FBlur.Invalidate();
  TzrRectangle::SetyRadius(Value);
}

void TzrBlurRectangle::SetCorners(TzrCorners Value) {
  if (Value == FCorners) return;
  FBlur.Invalidate();
  TzrRectangle::SetCorners(Value);
}

void TzrBlurRectangle::SetCornerType(TzrCornerType Value) {
  if (Value == FCornerType) return;
  FBlur.Invalidate();
  TzrRectangle::SetCornerType(Value);
}

void TzrBlurRectangle::FillChanged(TObject* Sender) {
  FBlur.Invalidate();
  TzrRectangle::FillChanged(Sender);
}

// The buffer holds the outline too, so a stroke change must rebuild it.
void TzrBlurRectangle::StrokeChanged(TObject* Sender) {
  FBlur.Invalidate();
  TzrRectangle::StrokeChanged(Sender);
}

void TzrBlurRectangle::Paint() {
  // TBody is a plain function pointer, so the lambda can capture nothing and gets the object back
  // through Shape. The downcast holds because this very object is passed in. The fill comes first
  // so that the outline lies on top of it.
  FBlur.Paint(this, [](TzrShape* Shape, TzrCanvas* Canvas, const TzrRect& I, float Opacity) {
    auto* self = static_cast<TzrBlurRectangle*>(Shape);
    Canvas->FillRect(I, self->FxRadius, self->FyRadius, self->FCorners, Opacity,
                     self->FCornerType);
    Canvas->DrawRect(I, self->FxRadius, self->FyRadius, self->FCorners, Opacity,
                     self->FCornerType);
  });
}

// ---------------------------------------------------------------- TzrBlurRoundRect

TzrBlurRoundRect::TzrBlurRoundRect(TComponent* AOwner) : TzrRoundRect(AOwner) {
  FStroke->SetDefaultStyle(zrBrushNone);
  FStroke->SetStyle(zrBrushNone);
}

const TClassInfo* TzrBlurRoundRect::Class() {
  using T = TzrBlurRoundRect;
  static const TClassInfo* info =
      PublishShape(TClassDecl<T>("TzrBlurRoundRect", TzrRoundRect::Class()))
          .Set("Corners", &T::GetCorners, &T::SetCorners, zrCornerInfo())
          .Default(AllCorners)
          .Prop("Softness", &T::GetSoftness, &T::SetSoftness);
  return info;
}

void TzrBlurRoundRect::SetSoftness(float Value) {
  if (FBlur.SetSoftness(Value)) Repaint();
}

void TzrBlurRoundRect::SetCorners(TzrCorners Value) {
  if (Value == GetCorners()) return;
  FBlur.Invalidate();
  TzrRoundRect::SetCorners(Value);
}

void TzrBlurRoundRect::FillChanged(TObject* Sender) {
  FBlur.Invalidate();
  TzrRoundRect::FillChanged(Sender);
}

void TzrBlurRoundRect::StrokeChanged(TObject* Sender) {
  FBlur.Invalidate();
  TzrRoundRect::StrokeChanged(Sender);
}

void TzrBlurRoundRect::Paint() {
  FBlur.Paint(this, [](TzrShape* Shape, TzrCanvas* Canvas, const TzrRect& I, float Opacity) {
    // The radius follows the inset rectangle, not the object: 100 by 20 at softness 0.3 has an
    // inner height of 12, so the radius is 6.
    const float r = zrRectHeight(I) / 2;
    const TzrCorners corners = static_cast<TzrBlurRoundRect*>(Shape)->GetCorners();
    Canvas->FillRect(I, r, r, corners, Opacity, zrCornerRound);
    Canvas->DrawRect(I, r, r, corners, Opacity, zrCornerRound);
  });
}
