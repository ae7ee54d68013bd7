// Animations of plain values: colours, gradients, numbers and bounds.

#include <type_traits>
#include <utility>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_ani.h"
#include "scene/zr_ani_target.h"
#include "scene/zr_color_text.h"
#include "scene/zr_gradient.h"
#include "scene/zr_position.h"

// The object a resolved object-valued property holds, when it is a T.
template <class T>
static T* TargetObject(TObject* Instance, const TPropInfo* Prop) {
  // One nil result covers a missing target, a property that holds no object, an empty one and an
  // object of another class.
  if (!Instance || !Prop || Prop->Kind != tkClass) return nullptr;
  return dynamic_cast<T*>(Prop->GetObj(Instance));
}

// ---------------------------------------------------------------- the kinds

// What each kind of value does for the shared part: its first value, what
// StartValue and StopValue show and take, and the target's present value.

static void InitAniValue(TzrColor& Value) { Value = 0xFFFFFFFF; }
static void InitAniValue(float& Value) { Value = 0; }
template <class T>
static void InitAniValue(std::unique_ptr<T>& Value) {
  // The value object exists from construction on, so FStart and FStop can be used without nil
  // tests in the steps.
  Value = std::make_unique<T>();
}

static std::string ShownAniValue(TzrColor Value) { return UTF16ToUTF8(zrColorToStr(Value)); }
static float ShownAniValue(float Value) { return Value; }
template <class T>
static T* ShownAniValue(const std::unique_ptr<T>& Value) {
  // The pointer stays owned by the animation; a caller may change the object through it but not
  // delete it.
  return Value.get();
}

static void TakeAniValue(TzrColor& Held, const std::string& Value) {
  Held = zrStrToColor(UTF8ToUTF16(Value));
}
static void TakeAniValue(float& Held, float Value) { Held = Value; }
template <class T>
static void TakeAniValue(std::unique_ptr<T>& Held, T* Value) {
  // Copies the content, so the caller keeps Value; nil leaves the held object as it is.
  if (Value) Held->Assign(Value);
}

// Leaves Held alone when the target holds a value of another kind.
static void TakeCurrentAniValue(TzrColor& Held, TObject* Instance, const TPropInfo* Prop) {
  // Colour text and ARGB integers both end up as a TzrColor here, so the steps need not care which
  // kind the target is.
  if (zrIsColorProp(Prop)) Held = zrGetColorProp(Instance, Prop);
}
static void TakeCurrentAniValue(float& Held, TObject* Instance, const TPropInfo* Prop) {
  // Prop is used without a nil test: Start calls these overloads only after ResolveTarget has
  // succeeded.
  if (Prop->Kind == tkFloat) Held = float(Prop->GetFloat(Instance));
}
template <class T>
static void TakeCurrentAniValue(std::unique_ptr<T>& Held, TObject* Instance,
                                const TPropInfo* Prop) {
  // Has to be a copy. The steps write into the target's object, and a shared one would shift the
  // start value while the animation runs.
  if (T* current = TargetObject<T>(Instance, Prop)) Held->Assign(current);
}

// ---------------------------------------------------------------- shared part

template <class THeld, class TShown>
TzrValueAnimation<THeld, TShown>::TzrValueAnimation(TComponent* AOwner) : TzrAnimation(AOwner) {
  // The type of the held value picks the overload, so this one body serves colours, numbers and
  // objects.
  InitAniValue(FStart);
  InitAniValue(FStop);
}

template <class THeld, class TShown>
TzrValueAnimation<THeld, TShown>::~TzrValueAnimation() = default;

template <class THeld, class TShown>
TShown TzrValueAnimation<THeld, TShown>::GetStartValue() const {
  // Colours come out as text, numbers as they are and objects as a pointer to the held one.
  return ShownAniValue(FStart);
}

template <class THeld, class TShown>
void TzrValueAnimation<THeld, TShown>::SetStartValue(TShown Value) {
  TakeAniValue(FStart, Value);
}

template <class THeld, class TShown>
TShown TzrValueAnimation<THeld, TShown>::GetStopValue() const {
  return ShownAniValue(FStop);
}

template <class THeld, class TShown>
void TzrValueAnimation<THeld, TShown>::SetStopValue(TShown Value) {
  TakeAniValue(FStop, Value);
}

template <class THeld, class TShown>
void TzrValueAnimation<THeld, TShown>::Start() {
  // The start value must be taken before the base Start, which may run an immediate animation to
  // its end. It overwrites StartValue, so later starts see it too.
  if (ResolveTarget(FPropertyName) && FStartFromCurrent)
    TakeCurrentAniValue(FStart, FInstance, FTargetProp);
  TzrAnimation::Start();
}

// The template's members are defined in this file, so other files can link only to the kinds
// instantiated here. A new kind needs its line here and its own set of the four helper overloads
// above.
template class TzrValueAnimation<TzrColor, std::string>;
template class TzrValueAnimation<std::unique_ptr<TzrGradient>, TzrGradient*>;
template class TzrValueAnimation<float, float>;
template class TzrValueAnimation<std::unique_ptr<TzrBounds>, TzrBounds*>;

// The published properties of a value animation class; numbers are written
// only when they are not 0.
template <class T>
static const TClassInfo* DeclareValueAnimation(const char* Name) {
  // True only where GetStartValue returns float: colours return a string, and gradients and bounds
  // a pointer. The declval expression is never evaluated, so no animation is created.
  constexpr bool number = std::is_same_v<decltype(std::declval<T>().GetStartValue()), float>;
  TClassDecl<T> decl(Name, TzrAnimation::Class());
  decl.Prop("StartValue", &T::GetStartValue, &T::SetStartValue);
  // Default applies to the property declared just before it, so it has to follow that Prop
  // directly.
  if constexpr (number) decl.Default(0);
  decl.Prop("StopValue", &T::GetStopValue, &T::SetStopValue);
  if constexpr (number) decl.Default(0);
  decl.Prop("StartFromCurrent", &T::GetStartFromCurrent, &T::SetStartFromCurrent).Default(0);
  decl.Prop("PropertyName", &T::GetPropertyName, &T::SetPropertyName).Default(0);
  return decl;
}

// ---------------------------------------------------------------- colour

const TClassInfo* TzrColorAnimation::Class() {
  // The static keeps the declaration to a single run, however often Class() is called.
  static const TClassInfo* info = DeclareValueAnimation<TzrColorAnimation>("TzrColorAnimation");
  return info;
}

TzrColorAnimation::TzrColorAnimation(TComponent* AOwner) : TzrValueAnimation(AOwner) {}

void TzrColorAnimation::ProcessAnimation() {
  // The name may lead to a property that holds no colour; the animation then runs without writing.
  if (!FInstance || !zrIsColorProp(FTargetProp)) return;
  zrSetColorProp(FInstance, FTargetProp, zrInterpolateColor(FStart, FStop, NormalizedTime()));
}

// ---------------------------------------------------------------- gradient

const TClassInfo* TzrGradientAnimation::Class() {
  static const TClassInfo* info =
      DeclareValueAnimation<TzrGradientAnimation>("TzrGradientAnimation");
  return info;
}

TzrGradientAnimation::TzrGradientAnimation(TComponent* AOwner) : TzrValueAnimation(AOwner) {}

void TzrGradientAnimation::ProcessAnimation() {
  // Looked up at each step, so a gradient object exchanged during the run is followed.
  TzrGradient* target = TargetObject<TzrGradient>(FInstance, FTargetProp);
  if (!target) return;
  TzrGradientPoints* points = target->GetPoints();
  TzrGradientPoints* from = FStart->GetPoints();
  TzrGradientPoints* to = FStop->GetPoints();
  // Points are paired by index, and the shortest list sets the limit. With 3 points in the target,
  // 2 in the start and 4 in the stop value, two are recoloured and the target's third keeps its
  // colour. Only colours are written, not the places of the points.
  const int count = std::min({points->Count(), from->Count(), to->Count()});
  const float t = NormalizedTime();
  for (int i = 0; i < count; ++i)
    points->GetPoint(i)->SetIntColor(
        zrInterpolateColor(from->GetPoint(i)->GetIntColor(), to->GetPoint(i)->GetIntColor(), t));
  // Called once after the loop, when all the new colours are in place.
  target->Change();
}

// ---------------------------------------------------------------- number

const TClassInfo* TzrFloatAnimation::Class() {
  static const TClassInfo* info = DeclareValueAnimation<TzrFloatAnimation>("TzrFloatAnimation");
  return info;
}

TzrFloatAnimation::TzrFloatAnimation(TComponent* AOwner) : TzrValueAnimation(AOwner) {}

// A start during a run keeps the target already found. Otherwise the clearing must come before the
// inherited Start, which resolves the name and may read the present value.
void TzrFloatAnimation::Start() {
  // Resolved afresh at every start: a float animation follows its parent.
  if (!GetRunning()) ClearTarget();
  TzrValueAnimation::Start();
}

void TzrFloatAnimation::Stop() {
  // Stopping may free the animation in a handler, so the flag is held locally and checked before
  // the target is cleared.
  const std::shared_ptr<bool> alive = FAlive;
  TzrAnimation::Stop();
  if (*alive) ClearTarget();
}

void TzrFloatAnimation::ProcessAnimation() {
  if (!FInstance || !FTargetProp || FTargetProp->Kind != tkFloat) return;
  FTargetProp->SetFloat(FInstance, zrInterpolateSingle(FStart, FStop, NormalizedTime()));
}

// ---------------------------------------------------------------- bounds

const TClassInfo* TzrRectAnimation::Class() {
  static const TClassInfo* info = DeclareValueAnimation<TzrRectAnimation>("TzrRectAnimation");
  return info;
}

// FCurrent is a work object kept for the animation's whole life, so a step does not allocate one.
TzrRectAnimation::TzrRectAnimation(TComponent* AOwner)
    : TzrValueAnimation(AOwner), FCurrent(std::make_unique<TzrBounds>()) {}

TzrRectAnimation::~TzrRectAnimation() = default;

void TzrRectAnimation::ProcessAnimation() {
  const float t = NormalizedTime();
  // The four edges are interpolated on their own; width and height follow from them.
  const TzrRect a = FStart->GetRect(), b = FStop->GetRect();
  FCurrent->SetRect({zrInterpolateSingle(a.Left, b.Left, t), zrInterpolateSingle(a.Top, b.Top, t),
                     zrInterpolateSingle(a.Right, b.Right, t),
                     zrInterpolateSingle(a.Bottom, b.Bottom, t)});
  // FCurrent is brought up to date even without a target. A target gets all four edges in one
  // Assign and keeps no link to FCurrent.
  if (TzrBounds* target = TargetObject<TzrBounds>(FInstance, FTargetProp))
    target->Assign(FCurrent.get());
}
