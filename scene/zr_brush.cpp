/*
 * Keeps the state of a fill, a colour, a style and four parts made on demand, and tells the owner
 * when it changes. A part that fires its OnChanged reaches the brush, whose own OnChanged carries
 * the news outward. Links to visual objects and shared brushes are not owned; registering with the
 * target for FreeNotify lets the link be cleared when the target goes. The static class tables
 * list the published properties and the tests that decide which are stored.
 */
#include "scene/zr_brush.h"

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_classes.h"
#include "scene/zr_color_text.h"
#include "scene/zr_resource_objects.h"

namespace {

void Fire(const TNotifyEvent& Event, TObject* Sender) {
  if (Event) Event(Sender);
}

}  // namespace

// ---------------------------------------------------------------- TzrVisual

const TClassInfo* TzrVisual::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrVisual>("TzrVisual", TPersistent::Class())
          .Prop("VisualObject", &TzrVisual::GetVisualNode, &TzrVisual::SetVisualObject);
  return info;
}

TzrVisual::~TzrVisual() {
  if (FVisualObject) FVisualObject->RemoveFreeNotify(this);
}

TzrVisualObject* TzrVisual::GetVisualObject() const {
  return FVisualObject ? FVisualObject->GetVisual() : nullptr;
}

void TzrVisual::SetVisualObject(TzrObject* Value) {
  if (Value && !Value->GetIsVisual()) Value = nullptr;
  // Leaving early keeps an unchanged target registered once and fires no event. A non-visual node
  // has become nil by now, so it clears an existing reference.
  if (Value == FVisualObject) return;
  if (FVisualObject) FVisualObject->RemoveFreeNotify(this);
  FVisualObject = Value;
  Fire(OnChanged, this);
  if (FVisualObject) FVisualObject->AddFreeNotify(this);
}

void TzrVisual::FreeNotify(TzrObject* AObject) {
  if (AObject == FVisualObject) FVisualObject = nullptr;
}

void TzrVisual::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrVisual*>(Source);
  if (!source) return TPersistent::Assign(Source);
  SetVisualObject(source->FVisualObject);
}

// ---------------------------------------------------------------- TzrBrushResource

const TClassInfo* TzrBrushResource::Class() {
  // Only the name is streamed; after loading, GetBrush finds the link again by that name.
  static const TClassInfo* info =
      TClassDecl<TzrBrushResource>("TzrBrushResource", TPersistent::Class())
          .Prop("Resource", &TzrBrushResource::GetResource, &TzrBrushResource::SetResource)
          .Stored(false)
          .Prop("ResourceName", &TzrBrushResource::GetResourceName,
                &TzrBrushResource::SetResourceName)
          .Default(0);
  return info;
}

TzrBrushResource::~TzrBrushResource() {
  if (FResource) FResource->RemoveFreeNotify(this);
}

void TzrBrushResource::SetResource(TzrBrushObject* Value) {
  if (Value == FResource) return;
  if (FResource) FResource->RemoveFreeNotify(this);
  FResource = Value;
  // With nil the name survives, so the next GetBrush may look the object up and link it again.
  if (!FResource) return;
  FResourceName = FResource->GetResourceName();
  FResource->AddFreeNotify(this);
}

void TzrBrushResource::SetResourceName(const std::string& Value) { FResourceName = Value; }

TzrBrush* TzrBrushResource::GetBrush() {
  if (!FResource && !FResourceName.empty()) {
    // An object of another class gives nil here and links nothing, so the lookup runs again on the
    // next call; a match is kept by SetResource and spares later calls the search.
    if (auto* found = dynamic_cast<TzrBrushObject*>(zr_classes::FindResource(FResourceName)))
      SetResource(found);
  }
  return FResource ? FResource->GetBrush() : nullptr;
}

void TzrBrushResource::FreeNotify(TzrObject* AObject) {
  if (AObject == FResource) FResource = nullptr;
}

void TzrBrushResource::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrBrushResource*>(Source);
  if (!source) return TPersistent::Assign(Source);
  SetResource(source->FResource);
  // Copied last, since SetResource may have just written the linked object's name, or with an
  // unlinked source left the old one.
  FResourceName = source->FResourceName;
}

// ---------------------------------------------------------------- TzrBrushBitmap

const TEnumInfo& zrWrapModeInfo() {
  static const TEnumInfo info("TzrWrapMode",
                              {"zrWrapTile", "zrWrapTileOriginal", "zrWrapTileStretch"});
  return info;
}

const TClassInfo* TzrBrushBitmap::Class() {
  // The default must equal FWrapMode's initial value, because a value left out of a stream is not
  // set on reading.
  static const TClassInfo* info =
      TClassDecl<TzrBrushBitmap>("TzrBrushBitmap", TPersistent::Class())
          .Prop("Bitmap", &TzrBrushBitmap::GetBitmap, &TzrBrushBitmap::SetBitmap)
          .Enum("WrapMode", &TzrBrushBitmap::GetWrapMode, &TzrBrushBitmap::SetWrapMode,
                zrWrapModeInfo())
          .Default(zrWrapTile);
  return info;
}

TzrBrushBitmap::TzrBrushBitmap() = default;

TzrBrushBitmap::~TzrBrushBitmap() = default;

TzrBitmap* TzrBrushBitmap::GetBitmap() const {
  if (!FBitmap) FBitmap = std::make_unique<TzrBitmap>();
  return FBitmap.get();
}

void TzrBrushBitmap::SetBitmap(TzrBitmap* Value) {
  if (Value) GetBitmap()->Assign(Value);
}

void TzrBrushBitmap::SetWrapMode(TzrWrapMode Value) {
  if (Value == FWrapMode) return;
  FWrapMode = Value;
  Fire(OnChanged, this);
}

void TzrBrushBitmap::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrBrushBitmap*>(Source);
  if (!source) return TPersistent::Assign(Source);
  // The field is set directly, not through SetWrapMode, so that the wrap mode fires no event ahead
  // of the bitmap copy.
  FWrapMode = source->FWrapMode;
  // Two bitmaps never made are both empty already.
  if (FBitmap || source->FBitmap) GetBitmap()->Assign(source->GetBitmap());
  Fire(OnChanged, this);
}

// ---------------------------------------------------------------- TzrBrush

const TEnumInfo& zrBrushStyleInfo() {
  static const TEnumInfo info("TzrBrushStyle",
                              {"zrBrushNone", "zrBrushSolid", "zrBrushGradient", "zrBrushBitmap",
                               "zrBrushResource", "zrBrushVisual"});
  return info;
}

const TClassInfo* TzrBrush::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrBrush>("TzrBrush", TPersistent::Class())
          .Prop("Color", &TzrBrush::GetColor, &TzrBrush::SetColor)
          .Stored(&TzrBrush::IsColorStored)
          .Prop("Bitmap", &TzrBrush::GetBitmap, &TzrBrush::SetBitmap)
          .Stored(&TzrBrush::IsBitmapStored)
          .Enum("Style", &TzrBrush::GetStyle, &TzrBrush::SetStyle, zrBrushStyleInfo())
          .Stored(&TzrBrush::IsStyleStored)
          .Prop("Gradient", &TzrBrush::GetGradient, &TzrBrush::SetGradient)
          .Stored(&TzrBrush::IsGradientStored)
          .Prop("Resource", &TzrBrush::GetResource, &TzrBrush::SetResource)
          .Stored(&TzrBrush::IsResourceStored)
          .Prop("Visual", &TzrBrush::GetVisual, &TzrBrush::SetVisual)
          .Stored(&TzrBrush::IsVisualStored);
  return info;
}

TzrBrush::TzrBrush(TzrBrushStyle ADefaultStyle, TzrColor ADefaultColor)
    : FColor(ADefaultColor),
      FStyle(ADefaultStyle),
      FDefaultStyle(ADefaultStyle),
      FDefaultColor(ADefaultColor) {}

TzrBrush::~TzrBrush() = default;

void TzrBrush::Changed() { Fire(OnChanged, this); }

// The raw pointer stays valid because the brush owns its parts and cannot be copied or moved.
// Changed reads OnChanged at the moment of the call, so a handler set later, or taken away during
// Assign, also counts for parts made earlier.
TNotifyEvent TzrBrush::PartChanged() const {
  auto* self = const_cast<TzrBrush*>(this);
  return [self](TObject*) { self->Changed(); };
}

TzrGradient* TzrBrush::GetGradient() const { return PartMadeOnFirstUse(FGradient); }

TzrBrushBitmap* TzrBrush::GetBitmap() const { return PartMadeOnFirstUse(FBitmap); }

TzrBrushResource* TzrBrush::GetResource() const { return PartMadeOnFirstUse(FResource); }

TzrVisual* TzrBrush::GetVisual() const { return PartMadeOnFirstUse(FVisual); }

// With the default 0xFFFFFFFF, a solid brush at 0xFFFF0000 stores its colour; a gradient brush
// with the same FColor does not.
bool TzrBrush::IsColorStored() const { return FStyle == zrBrushSolid && FColor != FDefaultColor; }

std::string TzrBrush::GetColor() const { return UTF16ToUTF8(zrColorToStr(FColor)); }

void TzrBrush::SetColor(const std::string& Value) {
  SetColorValue(zrStrToColor(UTF8ToUTF16(Value)));
}

void TzrBrush::SetColorValue(TzrColor Value) {
  SetSolidColor(Value);
  // Reached even when FColor already equals Value, so the gradient is recoloured in that case too.
  if (FStyle == zrBrushGradient) GetGradient()->SetColorValue(Value);
}

TzrColor TzrBrush::GetSolidColor() const {
  // If A names B and B names A, asking A marks A, then B, and comes back to A, whose mark makes it
  // answer with its own FColor; both calls return that colour.
  if (FStyle != zrBrushResource || FResolving) return FColor;
  FResolving = true;
  TzrColor result = FColor;
  if (const TzrBrush* shared = GetResource()->GetBrush()) result = shared->GetSolidColor();
  FResolving = false;
  return result;
}

void TzrBrush::SetSolidColor(TzrColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

// Parts of the former style are kept, so going back to it finds them as they were.
void TzrBrush::SetStyle(TzrBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

// These setters copy into the brush's own part; the pointer is not kept and stays the caller's.
void TzrBrush::SetGradient(TzrGradient* Value) { GetGradient()->Assign(Value); }
void TzrBrush::SetBitmap(TzrBrushBitmap* Value) { GetBitmap()->Assign(Value); }
void TzrBrush::SetResource(TzrBrushResource* Value) { GetResource()->Assign(Value); }
void TzrBrush::SetVisual(TzrVisual* Value) { GetVisual()->Assign(Value); }

void TzrBrush::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrBrush*>(Source);
  if (!source) return TPersistent::Assign(Source);
  if (source == this) {
    // Nothing to copy but the resolved colour; the owner still hears of it once.
    FColor = GetSolidColor();
    Changed();
    return;
  }
  TNotifyEvent saved = std::move(OnChanged);
  // A moved-from event need not be empty; clearing it makes the parts' reports during the copy
  // find no handler.
  OnChanged = nullptr;
  FDefaultStyle = source->FDefaultStyle;
  FDefaultColor = source->FDefaultColor;
  // A named brush hands on its resolved colour, which the copy falls back on when the name finds
  // no brush.
  FColor = source->GetSolidColor();
  FStyle = source->FStyle;
  // Only the part in use is copied; this brush's other parts keep their earlier content.
  switch (FStyle) {
    case zrBrushGradient:
      AssignPart(FGradient, *source, source->FGradient);
      break;
    case zrBrushBitmap:
      AssignPart(FBitmap, *source, source->FBitmap);
      break;
    case zrBrushResource:
      AssignPart(FResource, *source, source->FResource);
      break;
    case zrBrushVisual:
      AssignPart(FVisual, *source, source->FVisual);
      break;
    default:
      break;
  }
  OnChanged = std::move(saved);
  Changed();
}
