// TzrEffect and what a visual node asks of its effect children.

#include "scene/zr_effect.h"

#include <algorithm>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_text_forms.h"
#include "scene/zr_visual.h"

namespace {

// Answers nil for a nil object, a child that is no effect and a disabled effect, so the loops
// below need a single test per child.
TzrEffect* EnabledEffect(TzrObject* AObject) {
  auto* effect = dynamic_cast<TzrEffect*>(AObject);
  return effect && effect->GetEnabled() ? effect : nullptr;
}

}  // namespace

const TClassInfo* TzrEffect::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrEffect>("TzrEffect", TzrObject::Class())
          .Prop("Enabled", &TzrEffect::GetEnabled, &TzrEffect::SetEnabled)
          .Default(1)
          .Prop("Trigger", &TzrEffect::GetTrigger, &TzrEffect::SetTrigger);
  return info;
}

TzrEffect::TzrEffect(TComponent* AOwner) : TzrObject(AOwner) {}

TzrEffect::~TzrEffect() {
  Destroying();
  if (FParent) FParent->RemoveObject(this);
}

void TzrEffect::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  // Stored before the parent is asked to recalculate, because RecalcHasEffect reads the new state
  // through GetEnabled.
  FEnabled = Value;
  TzrVisualObject* parent = FParent && FParent->GetIsVisual() ? FParent->GetVisual() : nullptr;
  if (FEnabled && parent) parent->RecalcHasEffect();
  UpdateParentEffects();
}

void TzrEffect::UpdateParentEffects() {
  if (IsLoading() || !FParent || !FParent->GetIsVisual()) return;
  TzrVisualObject* parent = FParent->GetVisual();
  parent->UpdateEffects();
  parent->RecalcUpdateRect();
  // Counted as enabled for the repaint, so that the area includes the
  // effect's margins also when it has just been switched off.
  const bool saved = FEnabled;
  FEnabled = true;
  parent->Repaint();
  FEnabled = saved;
  // The rectangle may have been computed during the repaint with the effect counted as enabled, so
  // it is marked stale again now that the real state is back.
  parent->RecalcUpdateRect();
}

void TzrEffect::ApplyTrigger(TzrObject* AInstance, const std::string& ATrigger) {
  if (FTrigger.empty() || !AInstance) return;
  // A change of a property that Trigger does not mention leaves the effect as it is. The test
  // ignores case and accepts a match anywhere in the text.
  if (AsciiLowerCase(FTrigger).find(AsciiLowerCase(ATrigger)) == std::string::npos) return;
  bool result = false;
  std::string rest = FTrigger;
  // Conditions are not combined; each usable one overwrites the result. With "A=true;B=true", A
  // true and B false, the result goes true, then false, and the effect is switched off.
  while (!rest.empty()) {
    std::string condition = zrGetToken(rest, ";", "");
    std::string name = zrGetToken(condition, "=", "");
    const std::string& value = condition;
    const TPropInfo* prop = GetPropInfo(AInstance, name);
    // An unknown or non-enumeration property is skipped. If no condition can be evaluated, the
    // result stays false and the effect is switched off.
    if (!prop || prop->Kind != tkEnumeration || !prop->EnumType) continue;
    const std::string ident = prop->EnumType->NameOf(int(prop->GetOrd(AInstance)));
    result = AsciiSameText(ident, value);
  }
  SetEnabled(result);
}

// ---------------------------------------------------------------- queries of the node

TzrRect TzrVisualObject::GetEffectsRect() {
  TzrRect r = GetLocalRect();
  if (FNonVisualChildren == 0) return r;
  // Each effect gets the bare local rectangle, not the one grown so far, so margins overlap
  // instead of adding up: 3 and 5 on one side give 5.
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrEffect* effect = EnabledEffect(GetChild(i)))
      r = zrUnionRect(r, effect->GetRect(GetLocalRect()));
  return r;
}

// Stops at the first enabled effect, which is enough for the flag. When none is found the flag is
// cleared without asking for a repaint.
void TzrVisualObject::RecalcHasEffect() {
  FHasEffect = false;
  if (FDisableEffect || FNonVisualChildren == 0) return;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (EnabledEffect(GetChild(i))) {
      FHasEffect = true;
      UpdateEffects();
      Repaint();
      return;
    }
}

// One enabled effect with DisablePaint is enough to answer true; FDisableEffect overrules them
// all.
bool TzrVisualObject::HasDisablePaintEffect() {
  if (FDisableEffect || FNonVisualChildren == 0) return false;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrEffect* effect = EnabledEffect(GetChild(i)); effect && effect->GetDisablePaint())
      return true;
  return false;
}

bool TzrVisualObject::HasAfterPaintEffect() {
  if (FDisableEffect || FNonVisualChildren == 0) return false;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrEffect* effect = EnabledEffect(GetChild(i)); effect && effect->GetAfterPaint())
      return true;
  return false;
}
