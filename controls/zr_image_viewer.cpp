/*
 * Draws a bitmap as a stretched image over an optional background rectangle, both children of the
 * viewer that ignore the mouse. A changed bitmap or scale leads to Realign, and GetContentBounds
 * then sizes both parts from bitmap size times scale, besides reporting the area to scroll. The
 * wheel and BestFit change the scale through SetBitmapScale, so its limits hold for them too.
 */
#include "controls/zr_image_viewer.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_scroll_bar.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Cursors.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_classes.h"

const TClassInfo* TzrImageViewer::Class() {
  using T = TzrImageViewer;
  static const TClassInfo* info =
      TClassDecl<T>("TzrImageViewer", TzrScrollBox::Class())
          .Prop("BackgroundFill", &T::GetBackgroundFill, &T::SetBackgroundFill)
          .Prop("Bitmap", &T::GetBitmap, &T::SetBitmap)
          .Prop("BitmapScale", &T::GetBitmapScale, &T::SetBitmapScale)
          .Prop("ShowBackground", &T::GetShowBackground, &T::SetShowBackground)
          .Default(false)
          .Prop("MouseScaling", &T::GetMouseScaling, &T::SetMouseScaling)
          .Default(true);
  return info;
}

TzrImageViewer::TzrImageViewer(TComponent* AOwner) : TzrScrollBox(AOwner) {
  SetResourceLater("framedscrollboxstyle");
  SetMouseTracking(true);
  SetCursor(crHandPoint);
  FBack = new TzrRectangle(this);
  FBack->GetStroke()->SetStyle(zrBrushNone);
  FBack->SetVisible(false);
  FImage = new TzrImage(this);
  FImage->SetWrapMode(zrImageStretch);
  for (TzrVisualObject* part :
       {static_cast<TzrVisualObject*>(FBack), static_cast<TzrVisualObject*>(FImage)}) {
    part->SetHitTest(false);
    part->SetLocked(true);
    part->SetStored(false);
    part->SetParent(this);
  }
  // The image keeps repainting itself on a new bitmap; the viewer re-lays
  // out its content at the current scale as well.
  TzrBitmap* bitmap = FImage->GetBitmap();
  bitmap->OnChange = [this, image = FImage](TObject* Sender) {
    image->DoBitmapChanged(Sender);
    Realign();
  };
}

TzrImageViewer::~TzrImageViewer() {
  // The image can outlive this destructor as an owned component, so the handler that captured the
  // viewer is replaced by one that touches the image alone. Without this a late bitmap change
  // would call Realign on a destroyed viewer.
  if (FImage)
    FImage->GetBitmap()->OnChange = [image = FImage](TObject* Sender) {
      image->DoBitmapChanged(Sender);
    };
}

void TzrImageViewer::SetBitmapScale(float Value) {
  if (FScale == Value) return;
  FScale = std::clamp(Value, 0.01f, 10.0f);
  Realign();
  Centre();
}

void TzrImageViewer::SetShowBackground(bool Value) {
  if (FShowBackground == Value) return;
  FShowBackground = Value;
  FBack->SetVisible(Value);
}

TzrRect TzrImageViewer::GetContentBounds() {
  TzrBitmap* bitmap = FImage->GetBitmap();
  const float w = bitmap->GetWidth() * FScale;
  const float h = bitmap->GetHeight() * FScale;
  float x = 0;
  float y = 0;
  // An image of width 50 in a view 103 wide gets x = 26.5, rounded to 26. One at least as large as
  // the view keeps 0 on that axis.
  if (FContent && FContentLayout) {
    // On whole units, halves to the even one.
    if (w < FContentLayout->GetWidth()) x = std::nearbyint((FContentLayout->GetWidth() - w) / 2);
    if (h < FContentLayout->GetHeight()) y = std::nearbyint((FContentLayout->GetHeight() - h) / 2);
  }
  FImage->SetBounds(x, y, w, h);
  FBack->SetBounds(x, y, w, h);
  return zrUnionRect(zrRect(0, 0, 0, 0), FImage->GetParentedRect());
}

void TzrImageViewer::MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  if (FMouseScaling) {
    // One wheel notch is 120, so it moves the scale by 0.04, from 1 to 1.04 or 0.96.
    SetBitmapScale(FScale + (WheelDelta / 120.0f) * 0.04f);
    Handled = true;
  }
  TzrScrollBox::MouseWheel(Shift, WheelDelta, Handled);
}

// The scale at which the bitmap fits the view, 1 when it fits already.
float TzrImageViewer::FitScale() {
  TzrBitmap* bitmap = FImage->GetBitmap();
  TzrRect r = zrRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
  // The ratio is taken as bitmap size over view size: 2 gives a scale of 0.5, and below 1 the
  // bitmap is not enlarged.
  const float ratio = zrFitRect(r, FContentLayout->GetLocalRect());
  return ratio >= 1 ? 1 / ratio : 1;
}

void TzrImageViewer::BestFit() {
  if (!FContent || !FContentLayout) return;
  // Read before the first scaling, because that call may itself disable the bars.
  const bool barEnabled =
      (FVScrollBar && FVScrollBar->GetEnabled()) || (FHScrollBar && FHScrollBar->GetEnabled());
  SetBitmapScale(FitScale());
  // The bars may have gone, which gives the view its full size back.
  if (barEnabled) SetBitmapScale(FitScale());
}

// Variants carry components only: the bitmap travels as the image that
// holds it.
Variant TzrImageViewer::GetData() { return ObjectToVariant(FImage); }

void TzrImageViewer::SetData(const Variant& Value) {
  TzrBitmap* bitmap = FImage->GetBitmap();
  if (Value.IsNull()) return bitmap->SetSize(1, 1);
  if (VarIsObject(Value)) {
    TObject* object = VariantToObject(Value);
    // Tested before TPersistent so that an image control, which is what GetData hands out,
    // contributes its bitmap and is not itself assigned.
    if (auto* image = dynamic_cast<TzrImage*>(object)) return bitmap->Assign(image->GetBitmap());
    if (auto* source = dynamic_cast<TPersistent*>(object)) bitmap->Assign(source);
    return;
  }
  bitmap->LoadFromFile(Value.ToString());
}
