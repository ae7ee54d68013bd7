/*
 * Runs an animation from start to finish and finds the property it changes. Start sets the local
 * time and lists the animation with the shared aniThread; ProcessTick then moves FTime, has the
 * subclass apply the progress through ProcessAnimation, and fires OnProcess and, at the end,
 * OnFinish. FRunning, FDelayTime and FInverse carry the state from one tick to the next. A handler
 * may free the animation, so code that continues after one checks a copy of FAlive first.
 */
#include "scene/zr_ani.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_ani_target.h"
#include "scene/zr_classes.h"
#include "scene/zr_text_forms.h"

namespace {

// A quick substring test without regard to case, so IsOver is also found inside a longer name.
// ConditionsHold then decides by the full property names.
bool Mentions(const std::string& AConditions, const std::string& ATrigger) {
  return !AConditions.empty() &&
         AsciiLowerCase(AConditions).find(AsciiLowerCase(ATrigger)) != std::string::npos;
}

}  // namespace

const TClassInfo* TzrAnimation::Class() {
  using T = TzrAnimation;
  static const TClassInfo* info =
      TClassDecl<T>("TzrAnimation", TzrObject::Class())
          .Enum("AnimationType", &T::GetAnimationType, &T::SetAnimationType, zrAnimationTypeInfo())
          .Default(zrAnimationIn)
          .Prop("AutoReverse", &T::GetAutoReverse, &T::SetAutoReverse)
          .Default(0)
          .Prop("Enabled", &T::GetEnabled, &T::SetEnabled)
          .Default(0)
          .Prop("Delay", &T::GetDelay, &T::SetDelay)
          .Default(0)
          .Prop("Duration", &T::GetDuration, &T::SetDuration)
          .Default(0)
          .Enum("Interpolation", &T::GetInterpolation, &T::SetInterpolation,
                zrInterpolationTypeInfo())
          .Default(zrInterpolationLinear)
          .Prop("Inverse", &T::GetInverse, &T::SetInverse)
          .Default(0)
          .Prop("HideOnFinish", &T::GetHideOnFinish, &T::SetHideOnFinish)
          .Default(0)
          .Prop("Loop", &T::GetLoop, &T::SetLoop)
          .Default(0)
          .Prop("Trigger", &T::GetTrigger, &T::SetTrigger)
          .Default(0)
          .Prop("TriggerInverse", &T::GetTriggerInverse, &T::SetTriggerInverse)
          .Default(0)
          .Event("OnProcess", &T::OnProcess)
          .Event("OnFinish", &T::OnFinish);
  return info;
}

TzrAnimation::TzrAnimation(TComponent* AOwner) : TzrObject(AOwner) {}

TzrAnimation::~TzrAnimation() {
  *FAlive = false;
  Destroying();
  // The timer keeps plain pointers, so the animation has to leave its list before the memory goes.
  if (aniThread) aniThread->Remove(this);
  WatchNode(nullptr);
}

void TzrAnimation::Loaded() {
  TzrObject::Loaded();
  IzoRurev* scene = GetScene();
  // SetEnabled only stores the flag while loading, so an enabled animation starts here. Without a
  // scene, Start goes straight to the end value.
  if ((!scene || !scene->GetDesignTime()) && FEnabled) Start();
}

void TzrAnimation::Notification(TComponent* AComponent, TOperation Operation) {
  TzrObject::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FWatched) {
    // Cleared first, so that ClearTarget finds nothing watched and does not call RemoveFreeNotify
    // on the node being freed.
    FWatched = nullptr;
    ClearTarget();
  }
}

void TzrAnimation::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  IzoRurev* scene = GetScene();
  if ((scene && scene->GetDesignTime()) || IsLoading()) return;
  if (Value)
    Start();
  else
    Stop();
}

// ---------------------------------------------------------------- progress

float TzrAnimation::NormalizedTime() const {
  if (FDuration <= 0 || FDelayTime > 0) return 0;
  // Each curve is asked to run from 0 to 1 over d seconds: linear at 0.05 of 0.2 gives 0.25.
  // FInverse is not consulted, because an inverse run counts FTime down instead.
  const double t = FTime, d = FDuration;
  const TzrAnimationType a = FAnimationType;
  switch (FInterpolation) {
    case zrInterpolationLinear:
      return float(zrInterpolateLinear(t, 0, 1, d));
    case zrInterpolationQuadratic:
      return float(zrInterpolateQuad(t, 0, 1, d, a));
    case zrInterpolationCubic:
      return float(zrInterpolateCubic(t, 0, 1, d, a));
    case zrInterpolationQuartic:
      return float(zrInterpolateQuart(t, 0, 1, d, a));
    case zrInterpolationQuintic:
      return float(zrInterpolateQuint(t, 0, 1, d, a));
    case zrInterpolationSinusoidal:
      return float(zrInterpolateSine(t, 0, 1, d, a));
    case zrInterpolationExponential:
      return float(zrInterpolateExpo(t, 0, 1, d, a));
    case zrInterpolationCircular:
      return float(zrInterpolateCirc(t, 0, 1, d, a));
    case zrInterpolationElastic:
      return float(zrInterpolateElastic(t, 0, 1, d, 0, 0, a));
    case zrInterpolationBack:
      return float(zrInterpolateBack(t, 0, 1, d, 0, a));
    case zrInterpolationBounce:
      return float(zrInterpolateBounce(t, 0, 1, d, a));
  }
  return 0;
}

// ---------------------------------------------------------------- running

TzrObject* TzrAnimation::VisualParent() const {
  TzrObject* parent = GetParent();
  return parent && parent->GetIsVisual() ? parent : nullptr;
}

bool TzrAnimation::ParentHidden() const {
  TzrObject* parent = VisualParent();
  if (!parent) return false;
  // Visible is looked up by name, so a visual parent that publishes no such property counts as
  // shown.
  const TPropInfo* visible = GetPropInfo(parent, "Visible");
  return visible && visible->Kind == tkEnumeration && visible->GetOrd(parent) == 0;
}

bool TzrAnimation::Fire(const TNotifyEvent& Event) {
  if (!Event) return true;
  // Both copies live on the stack: the handler may free this object, and with it Event and FAlive.
  // A missing handler counts as survived.
  const std::shared_ptr<bool> alive = FAlive;
  const TNotifyEvent handler = Event;
  handler(this);
  return *alive;
}

void TzrAnimation::FireFinish() { Fire(OnFinish); }

void TzrAnimation::Start() {
  if (ParentHidden()) return;
  IzoRurev* scene = GetScene();
  if (std::fabs(FDuration) < 0.001f || !scene || scene->GetDesignTime()) {
    // Immediate: the end value at once. Enabled is cleared before OnFinish,
    // whose handler may free the animation.
    FDelayTime = 0;
    // With a duration of 1, time 1 gives the full progress and time 0 the start, which is where an
    // inverse run ends. The real duration may be 0, for which NormalizedTime gives 0.
    FTime = FInverse ? 0 : 1;
    FDuration = 1;
    FRunning = true;
    ProcessAnimation();
    FRunning = false;
    FTime = 0;
    FDuration = 0.00001f;
    FEnabled = false;
    FireFinish();
    return;
  }
  FDelayTime = FDelay;
  FRunning = true;
  FTime = FInverse ? FDuration : 0;
  // With a delay the target is left alone until the delay has passed.
  if (FDelay == 0) ProcessAnimation();
  if (!aniThread) aniThread = new TzrAniThread;
  aniThread->Add(this);
  FEnabled = true;
}

void TzrAnimation::Stop() {
  if (!FRunning) return;
  if (aniThread) aniThread->Remove(this);
  // The current direction decides the end value: an inverse run finishes at time 0, a forward one
  // at FDuration.
  FTime = FInverse ? 0 : FDuration;
  ProcessAnimation();
  FRunning = false;
  FEnabled = false;
  FireFinish();
}

void TzrAnimation::StopAtCurrent() {
  if (!FRunning) return;
  if (aniThread) aniThread->Remove(this);
  // The time jumps to the end, but ProcessAnimation is not called, so the target does not follow.
  FTime = FInverse ? 0 : FDuration;
  FRunning = false;
  FEnabled = false;
  FireFinish();
}

void TzrAnimation::ProcessTick(float Time, float DeltaTime) {
  (void)Time;
  IzoRurev* scene = GetScene();
  if ((scene && scene->GetDesignTime()) || IsDestroying()) return;
  // Hiding the parent ends the run at its end value, and OnFinish still fires.
  if (ParentHidden()) return Stop();
  if (!FRunning || FPause) return;

  if (FDelay > 0 && FDelayTime != 0) {
    if (FDelayTime <= 0) return;
    // FDelayTime counts down to 0, and 0 means the delay is over. With a delay of 0.5 and steps of
    // 0.033 the sixteenth step reaches it.
    FDelayTime -= DeltaTime;
    if (FDelayTime <= 0) {
      const std::shared_ptr<bool> alive = FAlive;
      Start();  // re-arms the run
      // Start has just set FDelayTime back to the full delay, so it is zeroed here or the wait
      // would begin again. Start may also have fired OnFinish, hence the test.
      if (*alive) FDelayTime = 0;
    }
    return;
  }

  FTime += FInverse ? -DeltaTime : DeltaTime;
  if (FTime >= FDuration) {
    // Time past the end is dropped: 0.21 of 0.2 becomes 0.2, or 0 when a loop starts over.
    // FAutoReverse matters only together with FLoop, where it turns the direction at each end.
    FTime = FDuration;
    if (!FLoop)
      FRunning = false;
    else if (FAutoReverse)
      FInverse = true;
    else
      FTime = 0;
  } else if (FTime <= 0) {
    FTime = 0;
    if (!FLoop)
      FRunning = false;
    else if (FAutoReverse)
      FInverse = false;
    else
      FTime = FDuration;
  }

  ProcessAnimation();
  // The run ends only when OnProcess has not started it again on its last
  // tick (nor stopped it itself, which has finished it already).
  const bool ended = !FRunning;
  // False means the handler freed the animation, so no member may be read from here on.
  if (!Fire(OnProcess)) return;
  if (!ended || FRunning || !scene) return;
  if (aniThread) aniThread->Remove(this);
  FireFinish();
}

// ---------------------------------------------------------------- triggers

bool TzrAnimation::ConditionsHold(TzrObject* AInstance, const std::string& AConditions) const {
  // The conditions that can be checked must all match: IsOver=True;IsPressed=False needs both.
  // Names that are not enumeration properties of the instance are skipped, and a text made up only
  // of those gives false.
  bool matched = false;
  std::string rest = AConditions;
  while (!rest.empty()) {
    std::string condition = zrGetToken(rest, ";", "");
    const std::string name = zrGetToken(condition, "=", "");
    const TPropInfo* prop = name.empty() ? nullptr : GetPropInfo(AInstance, name);
    if (!prop || prop->Kind != tkEnumeration) continue;
    const std::string value = zrGetToken(condition, "", "");
    if (!AsciiSameText(prop->GetEnum(AInstance), value)) return false;
    matched = true;
  }
  return matched;
}

void TzrAnimation::StartTrigger(TzrObject* AInstance, const std::string& ATrigger) {
  if (!AInstance) return;
  // The inverse trigger is tried first, so when both texts match only the inverse run starts.
  if (Mentions(FTriggerInverse, ATrigger) && ConditionsHold(AInstance, FTriggerInverse)) {
    FInverse = true;
    Start();
    return;
  }
  if (Mentions(FTrigger, ATrigger) && ConditionsHold(AInstance, FTrigger)) {
    // The direction is reset only if an inverse trigger could have changed it; otherwise the
    // Inverse set on the animation stands.
    if (!FTriggerInverse.empty()) FInverse = false;
    Start();
  }
}

// ---------------------------------------------------------------- target

void TzrAnimation::WatchNode(TzrObject* ANode) {
  if (FWatched == ANode) return;
  if (FWatched) FWatched->RemoveFreeNotify(this);
  FWatched = ANode;
  if (FWatched) FWatched->AddFreeNotify(this);
}

void TzrAnimation::ClearTarget() {
  FInstance = nullptr;
  FTargetProp = nullptr;
  WatchNode(nullptr);
}

bool TzrAnimation::ResolveTarget(const std::string& APropertyName) {
  // FInstance also marks that the search is done: an object found without the property keeps
  // giving false, with no new search until ClearTarget.
  if (FInstance) return FTargetProp != nullptr;
  TzrAniTarget target = zrResolveAniTarget(GetParent(), APropertyName);
  if (!target.Instance) return false;
  FInstance = target.Instance;
  FTargetProp = target.Prop;
  WatchNode(target.Node);
  return FTargetProp != nullptr;
}

// ---------------------------------------------------------------- registry

void RegisterAnimationClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterZRObjects("Animations", {TzrColorAnimation::Class(), TzrGradientAnimation::Class(),
                                   TzrFloatAnimation::Class(), TzrRectAnimation::Class(),
                                   TzrBitmapAnimation::Class(), TzrBitmapListAnimation::Class(),
                                   TzrColorKeyAnimation::Class(), TzrFloatKeyAnimation::Class(),
                                   TzrPathAnimation::Class(), TzrPathSwitcher::Class()});
}
