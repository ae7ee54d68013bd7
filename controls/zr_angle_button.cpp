/*
 * Implements a round control whose value is an angle set by dragging. MouseMove turns the
 * pointer's position into an angle for SetValue, which rounds it, turns the style's "tick"
 * element, refreshes the texts and raises OnChange. With Tracking off the event is held back
 * during the drag and raised by MouseUp, which compares the value with the one MouseDown saved.
 * The visible parts come from the style by name and may be absent.
 */
#include "controls/zr_angle_button.h"

#include <cmath>

#include "controls/zr_objects_text.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_classes.h"

const TClassInfo* TzrAngleButton::Class() {
  using T = TzrAngleButton;
  static const TClassInfo* info =
      TClassDecl<T>("TzrAngleButton", TzrControl::Class())
          .Prop("Resource", &T::GetResource, &T::SetResource)
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("Frequency", &T::GetFrequency, &T::SetFrequency)
          .Prop("Tracking", &T::GetTracking, &T::SetTracking)
          .Default(true)
          .Prop("ShowValue", &T::GetShowValue, &T::SetShowValue)
          .Default(false)
          .Prop("Value", &T::GetValue, &T::SetValue)
          .Event("OnChange", &T::OnChange);
  return info;
}

const TClassInfo* TzrHudAngleButton::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudAngleButton>("TzrHudAngleButton", TzrAngleButton::Class());
  return info;
}

TzrAngleButton::TzrAngleButton(TComponent* AOwner) : TzrControl(AOwner) {
  SetWidth(30);
  SetHeight(30);
  SetAutoCapture(true);
}

void TzrAngleButton::SetValue(float Value) {
  // Rounds to the nearest multiple: with a Frequency of 15, 52 becomes 45. This precedes the
  // comparison, so moves within one step cause neither a redraw nor an event. A Frequency of 0
  // turns rounding off and avoids the division.
  if (FFrequency != 0) Value = float(std::nearbyint(Value / FFrequency) * FFrequency);
  if (Value == FValue) return;
  FValue = Value;
  if (!Tick()) Repaint();
  Text();
  if (FPressing && !FTracking) return;
  if (OnChange) OnChange(this);
}

void TzrAngleButton::SetShowValue(bool Value) {
  if (FShowValue == Value) return;
  FShowValue = Value;
  Text();
  Repaint();
}

// Returns null when the style has no such element or one of another type; SetValue then repaints
// the whole control.
TzrVisualObject* TzrAngleButton::Tick() {
  auto* tick = dynamic_cast<TzrVisualObject*>(FindResource("tick"));
  if (tick) tick->SetRotateAngle(-FValue);
  return tick;
}

void TzrAngleButton::Text() {
  // Only the text is rounded to whole degrees: 44.6 shows as 45° while FValue keeps its fraction.
  const std::u16string text = UTF8ToUTF16(std::to_string(int(std::nearbyint(FValue)))) + u"°";
  if (auto* track = dynamic_cast<TzrText*>(FindResource("tracktext"))) {
    track->SetVisible(false);
    track->SetText(text);
    track->SetOpacity(FPressing && !FTracking ? 1 : 0);
  }
  if (auto* shown = dynamic_cast<TzrText*>(FindResource("text"))) {
    shown->SetVisible(FShowValue);
    shown->SetText(text);
    shown->SetOpacity(FShowValue ? 1 : 0);
  }
}

// An event replaces OnChange and leaves the value alone. Numbers, booleans and dates become the
// value; other types, strings included, set it to 0.
void TzrAngleButton::SetData(const Variant& Value) {
  if (VarIsEvent(Value)) {
    OnChange = VariantToEvent(Value);
    return;
  }
  TVarType type = Value.VarType();
  bool numeric = type == varBoolean || type == varInt64 || type == varDouble || type == varDate;
  SetValue(numeric ? float(Value.ToDouble()) : 0);
}

void TzrAngleButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FPressing = true;
  FOldPos = {X, Y};
  // MouseUp compares against this to tell whether the drag changed anything.
  FSaveValue = FValue;
  Text();
}

void TzrAngleButton::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (!(Shift & ssLeft) || !FPressing) return;
  // Measured from the centre: in a control of 30 by 30, the point (30, 15) gives (15, 0), which
  // lies along the reference direction (1, 0). The angle follows the pointer's place and not the
  // distance moved, so the value jumps to the pointer on the first move.
  TzrVector v = zrVector(X - GetWidth() / 2, Y - GetHeight() / 2);
  SetValue(zrVectorAngle(zrVector(1, 0), v));
  FOldPos = {X, Y};
  Text();
}

void TzrAngleButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrControl::MouseUp(Button, Shift, X, Y);
  if (!FPressing) return;
  // Cleared before Text(), which shows the drag text according to this flag.
  FPressing = false;
  Text();
  // A drag that ends on its starting value raises nothing here. With Tracking on, this event comes
  // in addition to those raised during the drag.
  if (FValue != FSaveValue && OnChange) OnChange(this);
}

void TzrAngleButton::ApplyStyle() {
  TzrControl::ApplyStyle();
  // A newly applied style brings elements that do not know the value yet, so the angle and texts
  // are set again once the base class has finished.
  Tick();
  Text();
}
