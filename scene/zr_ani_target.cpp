/*
 * Turns a dotted property name into the object, property and node to act on, and reads or writes
 * such a property as a colour. The result holds plain pointers, valid only as long as those
 * objects live. The colour reader and writer use Prop without a nil test, so zrIsColorProp has to
 * accept it first.
 */
#include "scene/zr_ani_target.h"

#include "platform/rtl/SysUtils.h"
#include "scene/zr_brush.h"
#include "scene/zr_color_text.h"
#include "scene/zr_object.h"
#include "scene/zr_text_forms.h"

TzrAniTarget zrResolveAniTarget(TzrObject* AParent, const std::string& APropertyName) {
  if (!AParent || APropertyName.empty()) return {};
  TObject* instance = AParent;
  TzrObject* node = AParent;
  std::string path = APropertyName;
  while (path.find('.') != std::string::npos) {
    const std::string segment = zrGetToken(path, ".", "");
    const TPropInfo* prop = GetPropInfo(instance, segment);
    // zrGetToken has already cut this segment off path, so the loop still moves on.
    if (!prop || prop->Kind != tkClass) continue;
    TObject* next = prop->GetObj(instance);
    if (!next) return {};
    instance = next;
    // Node stays behind when the object is not a TzrObject itself.
    if (auto* n = dynamic_cast<TzrObject*>(next)) node = n;
  }
  path = zrGetToken(path, "", "");
  // An unknown last name gives a nil Prop beside a valid Instance, so callers must test both.
  return {instance, GetPropInfo(instance, path), node};
}

bool zrIsColorProp(const TPropInfo* Prop) {
  if (!Prop) return false;
  return Prop->Kind == tkString || Prop->Kind == tkWString || Prop->Kind == tkInteger ||
         Prop->Kind == tkInt64;
}

namespace {

// A brush's colour, the usual target ("Fill.Color"), is read and written as a
// value: an animation step then makes no colour text.
TzrBrush* zrAniBrushColor(TObject* Instance, const TPropInfo* Prop) {
  auto* brush = dynamic_cast<TzrBrush*>(Instance);
  // Prop->Name is the declared spelling, so an exact comparison will do however the path was
  // typed.
  return brush && Prop->Name == "Color" ? brush : nullptr;
}

}  // namespace

TzrColor zrGetColorProp(TObject* Instance, const TPropInfo* Prop) {
  if (TzrBrush* brush = zrAniBrushColor(Instance, Prop)) return brush->GetColorValue();
  if (Prop->Kind == tkString || Prop->Kind == tkWString)
    return zrStrToColor(Prop->GetWStr(Instance));
  return TzrColor(Prop->GetOrd(Instance));
}

void zrSetColorProp(TObject* Instance, const TPropInfo* Prop, TzrColor Value) {
  if (TzrBrush* brush = zrAniBrushColor(Instance, Prop)) {
    brush->SetColorValue(Value);
    return;
  }
  if (Prop->Kind == tkString || Prop->Kind == tkWString)
    Prop->SetWStr(Instance, zrColorToStr(Value));
  else if (Prop->Kind == tkInteger || Prop->Kind == tkInt64)
    Prop->SetOrd(Instance, Value);
}
