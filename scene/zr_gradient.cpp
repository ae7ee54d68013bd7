/*
 * Holds the data of a colour gradient and works out the colour at any offset along it. The
 * gradient owns its stops, its two axis positions and a radial transform that is made on demand.
 * Changes to the positions or the transform arrive through handlers at PositionChanged and leave
 * through OnChanged. The stops have no such link, so code that edits them calls Change itself when
 * listeners must know. Setters that take an object copy its content and leave ownership with the
 * caller.
 */
#include "scene/zr_gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_ani_interp.h"
#include "scene/zr_color_text.h"

// ---------------------------------------------------------------- stops

const TClassInfo* TzrGradientPoint::Class() {
  // The class description is built once, on the first call, and shared afterwards. Default applies
  // to the property named just before it, here Offset.
  static const TClassInfo* info =
      TClassDecl<TzrGradientPoint>("TzrGradientPoint", TCollectionItem::Class())
          .Prop("Color", &TzrGradientPoint::GetColor, &TzrGradientPoint::SetColor)
          .Prop("Offset", &TzrGradientPoint::GetOffset, &TzrGradientPoint::SetOffset)
          .Default(0);
  return info;
}

TzrGradientPoint::TzrGradientPoint(TCollection* ACollection) : TCollectionItem(ACollection) {}

std::string TzrGradientPoint::GetColor() const { return UTF16ToUTF8(zrColorToStr(FColor)); }

void TzrGradientPoint::SetColor(const std::string& Value) {
  FColor = zrStrToColor(UTF8ToUTF16(Value));
}

void TzrGradientPoint::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrGradientPoint*>(Source);
  // A source of another class, or none at all, is left to the inherited method.
  if (!source) return TCollectionItem::Assign(Source);
  FColor = source->FColor;
  FOffset = source->FOffset;
}

const TClassInfo* TzrGradientPoints::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrGradientPoints>("TzrGradientPoints", TCollection::Class());
  return info;
}

// The item class handed over here is what the collection creates in Add, and the static casts in
// GetPoint and AddPoint rely on it.
TzrGradientPoints::TzrGradientPoints() : TCollection(TzrGradientPoint::Class()) {}

TzrGradientPoint* TzrGradientPoints::GetPoint(int Index) const {
  return static_cast<TzrGradientPoint*>(GetItem(Index));
}

TzrGradientPoint* TzrGradientPoints::AddPoint(TzrColor AColor, float AOffset) {
  auto* point = static_cast<TzrGradientPoint*>(Add());
  point->SetIntColor(AColor);
  point->SetOffset(AOffset);
  return point;
}

// ---------------------------------------------------------------- gradient

const TEnumInfo& zrGradientStyleInfo() {
  // The names must stand in the order of the enum values, because they are matched by position.
  static const TEnumInfo info("TzrGradientStyle", {"zrLinearGradient", "zrRadialGradient"});
  return info;
}

const TClassInfo* TzrGradient::Class() {
  // Each Stored condition belongs to the property just before it, so the style decides which
  // geometry is written with the gradient.
  static const TClassInfo* info =
      TClassDecl<TzrGradient>("TzrGradient", TPersistent::Class())
          .Prop("Points", &TzrGradient::GetPoints, &TzrGradient::SetPoints)
          .Enum("Style", &TzrGradient::GetStyle, &TzrGradient::SetStyle, zrGradientStyleInfo())
          .Prop("StartPosition", &TzrGradient::GetStartPosition, &TzrGradient::SetStartPosition)
          .Stored(&TzrGradient::IsLinear)
          .Prop("StopPosition", &TzrGradient::GetStopPosition, &TzrGradient::SetStopPosition)
          .Stored(&TzrGradient::IsLinear)
          .Prop("RadialTransform", &TzrGradient::GetRadialTransform,
                &TzrGradient::SetRadialTransform)
          .Stored(&TzrGradient::IsRadial);
  return info;
}

TzrGradient::TzrGradient()
    : FPoints(std::make_unique<TzrGradientPoints>()),
      FStartPosition(std::make_unique<TzrPosition>(TzrPoint{0, 0})),
      FStopPosition(std::make_unique<TzrPosition>(TzrPoint{0, 1})) {
  FPoints->AddPoint(0xFF000000, 0);
  FPoints->AddPoint(0xFFFFFFFF, 1);
  // The handler holds a bare pointer to this gradient. That works because the gradient owns both
  // positions, so they end with it.
  auto changed = [this](TObject* Sender) { PositionChanged(Sender); };
  FStartPosition->OnChange = changed;
  FStopPosition->OnChange = changed;
}

TzrGradient::~TzrGradient() = default;

// Asking for the transform can create it even on a const gradient, hence the mutable field and the
// cast for the handler. Creation itself fires no event; later changes to the transform do.
TzrTransform* TzrGradient::GetRadialTransform() const {
  if (!FRadialTransform) {
    FRadialTransform = std::make_unique<TzrTransform>();
    auto* self = const_cast<TzrGradient*>(this);
    FRadialTransform->OnChanged = [self](TObject* Sender) { self->PositionChanged(Sender); };
  }
  return FRadialTransform.get();
}

void TzrGradient::Change() {
  if (OnChanged) OnChanged(this);
}

void TzrGradient::PositionChanged(TObject*) { Change(); }

void TzrGradient::SetPoints(TzrGradientPoints* Value) { FPoints->Assign(Value); }
void TzrGradient::SetStartPosition(TzrPosition* Value) { FStartPosition->Assign(Value); }
void TzrGradient::SetStopPosition(TzrPosition* Value) { FStopPosition->Assign(Value); }
void TzrGradient::SetRadialTransform(TzrTransform* Value) { GetRadialTransform()->Assign(Value); }

void TzrGradient::SetStyle(TzrGradientStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Change();
}

void TzrGradient::SetColor(const std::string& Value) {
  if (FPoints->Count() > 0) FPoints->GetPoint(0)->SetColor(Value);
}

void TzrGradient::SetColorValue(TzrColor Value) {
  if (FPoints->Count() > 0) FPoints->GetPoint(0)->SetIntColor(Value);
}

void TzrGradient::SetColor1(const std::string& Value) {
  if (FPoints->Count() > 1) FPoints->GetPoint(1)->SetColor(Value);
}

TzrColor TzrGradient::InterpolateColor(float Offset) const {
  const int count = FPoints->Count();
  if (count < 2) return 0;
  // NaN would fail every comparison below and slip through the clamp, so it is treated as 0.
  Offset = std::isnan(Offset) ? 0 : std::clamp(Offset, 0.0f, 1.0f);
  const TzrGradientPoint* first = FPoints->GetPoint(0);
  const TzrGradientPoint* last = FPoints->GetPoint(count - 1);
  // Before the first stop and after the last one the end colours continue unchanged; with stops at
  // 0.2 and 0.8, offset 0.9 takes the last colour.
  if (first->GetOffset() > Offset) return first->GetIntColor();
  if (last->GetOffset() < Offset) return last->GetIntColor();
  // The last pair that starts at or before Offset decides.
  TzrColor result = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const TzrGradientPoint* a = FPoints->GetPoint(i);
    const TzrGradientPoint* b = FPoints->GetPoint(i + 1);
    // The loop runs on after a match, so a later pair overrides an earlier one. With stops at 0,
    // 0.5, 0.5 and 1, offset 0.5 ends with the third pair at ratio 0, which makes the later of the
    // two coinciding stops win.
    if (a->GetOffset() > Offset) continue;
    const float span = b->GetOffset() - a->GetOffset();
    // Two stops at one offset have no distance between them; taking the first colour avoids
    // dividing by zero.
    if (span <= 0)
      result = a->GetIntColor();
    else
      result =
          zrInterpolateColor(a->GetIntColor(), b->GetIntColor(), (Offset - a->GetOffset()) / span);
  }
  return result;
}

void TzrGradient::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TzrGradient*>(Source);
  if (!source) return TPersistent::Assign(Source);
  // The handler is set aside so that events raised by the copying below reach nobody. The explicit
  // nullptr is needed because a move alone does not promise to leave the old handler empty.
  TNotifyEvent saved = std::move(OnChanged);
  OnChanged = nullptr;
  FPoints->Assign(source->FPoints.get());
  FStyle = source->FStyle;
  // Only the geometry the style uses is copied; the other part of the target keeps its old values.
  // In the radial case a missing transform on either side is created if the other side has one.
  if (FStyle == zrRadialGradient) {
    // Two transforms never made are both in their default state.
    if (FRadialTransform || source->FRadialTransform)
      GetRadialTransform()->Assign(source->GetRadialTransform());
  } else {
    FStopPosition->Assign(source->FStopPosition.get());
    FStartPosition->Assign(source->FStartPosition.get());
  }
  // The handler must be back before Change, or the single closing event would be lost.
  OnChanged = std::move(saved);
  Change();
}
