/*
 * Keeps a scroll position in the bar's own fields and mirrors it into the parts of its style.
 * Requests from the track, the arrows, bound data or the range setters meet in SetValue, which
 * clamps, notifies and then refreshes the track. Realign copies the complete model into the parts
 * and attaches their handlers, while ValueToTrack is the short way for a change of value alone.
 * The parts get their values by direct field writes where a setter would send the change back to
 * the bar.
 */
#include "controls/zr_scroll_bar.h"

#include "controls/zr_buttons.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_classes.h"

const TClassInfo* TzrScrollBar::Class() {
  using T = TzrScrollBar;
  static const TClassInfo* info =
      TClassDecl<T>("TzrScrollBar", TzrControl::Class())
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("Min", &T::GetMin, &T::SetMin)
          .Prop("Max", &T::GetMax, &T::SetMax)
          .Enum("Orientation", &T::GetOrientation, &T::SetOrientation, zrOrientationInfo())
          .Prop("Value", &T::GetValue, &T::SetValue)
          .Prop("ViewportSize", &T::GetViewportSize, &T::SetViewportSize)
          .Prop("SmallChange", &T::GetSmallChange, &T::SetSmallChange)
          .Event("OnChange", &T::OnChange);
  return info;
}

TzrScrollBar::TzrScrollBar(TComponent* AOwner) : TzrControl(AOwner) { SetBounds(0, 0, 150, 18); }

void TzrScrollBar::SetValue(float Value) {
  TzrFreeWatch watch(this);  // the handlers may free the bar
  if (OnValueAsked) OnValueAsked(this);
  if (watch.Freed() || FValue == Value) return;
  FValue = Value;
  // The lower limit is applied last and so wins: Min 0, Max 10 and ViewportSize 20 give -10, then
  // 0. As the equality test came before the clamp, asking for 100 at a limit of 80 fires OnChange
  // even if the bar already stands at 80.
  if (FValue > FMax - FViewportSize) FValue = FMax - FViewportSize;
  if (FValue < FMin) FValue = FMin;
  if (!GetBindingObjects().empty()) ToBindingObjects();
  if (OnChange) OnChange(this);
  // Either notification may have run code that freed the bar, so it is checked again before its
  // fields are used.
  if (!watch.Freed()) ValueToTrack();
}

void TzrScrollBar::ValueToTrack() {
  if (FDisableAlign) return;
  auto* track = dynamic_cast<TzrCustomTrack*>(
      FindResource(FOrientation == zrHorizontal ? "htrack" : "vtrack"));
  // A track the bar has not driven with its present model gets all of it.
  if (!track || !track->OnChange || !track->GetVisible() || track->FOrientation != FOrientation ||
      track->FMin != FMin || track->FMax != FMax || track->FViewportSize != FViewportSize) {
    Realign();
    return;
  }
  track->FValue = FValue;
  track->Realign();
}

void TzrScrollBar::SetMin(float Value) {
  if (FMin == Value) return;
  FMin = Value;
  // FMin is already stored, so the clamp in SetValue works with the new limit.
  if (FMin > FValue) SetValue(FMin);
  Realign();
}

void TzrScrollBar::SetMax(float Value) {
  if (FMax == Value) return;
  // A Max below Min is lifted just above it, so the range stays positive: Min 10 and a request of
  // 5 give 10.001.
  FMax = Value < FMin ? FMin + 0.001f : Value;
  // With Min 0, ViewportSize 80 and Value 10, a new Max of 50 asks for -30, which SetValue raises
  // to 0; only then is ViewportSize cut to 50.
  if (FMax - FViewportSize < FValue) SetValue(FMax - FViewportSize);
  if (FMax - FMin < FViewportSize) FViewportSize = FMax - FMin;
  Realign();
}

void TzrScrollBar::SetViewportSize(float Value) {
  if (FViewportSize == Value) return;
  FViewportSize = Value;
  // Cut before the limit is worked out, so Max - ViewportSize cannot fall below Min here.
  if (FViewportSize > FMax - FMin) FViewportSize = FMax - FMin;
  if (FMax - FViewportSize < FValue) SetValue(FMax - FViewportSize);
  Realign();
}

void TzrScrollBar::SetOrientation(TzrOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  if (Designing() && !IsLoading())
    SetBounds(GetPosition()->GetX(), GetPosition()->GetY(), FHeight, FWidth);
  Realign();
}

void TzrScrollBar::Realign() {
  if (FDisableAlign) return;
  // Changing the parts can call back into Realign or ValueToTrack; both return while the flag is
  // up.
  FDisableAlign = true;
  // Both orientations are driven each time, since this is also what hides the parts of the other
  // one. Parts the style lacks are skipped.
  DriveTrack("htrack", zrHorizontal);
  DriveTrack("vtrack", zrVertical);
  DriveButton("leftbutton", zrHorizontal, false);
  DriveButton("rightbutton", zrHorizontal, true);
  DriveButton("topbutton", zrVertical, false);
  DriveButton("bottombutton", zrVertical, true);
  FDisableAlign = false;
  TzrControl::Realign();
}

void TzrScrollBar::DriveTrack(const char* Name, TzrOrientation Orientation) {
  auto* track = dynamic_cast<TzrCustomTrack*>(FindResource(Name));
  if (!track) return;
  // The bar's model goes in as it is: the track's setters would fire its
  // events back at the bar.
  track->FOrientation = Orientation;
  track->FMax = FMax;
  track->FMin = FMin;
  track->FValue = FValue;
  track->SetViewportSize(FViewportSize);
  const bool shown = FOrientation == Orientation;
  track->SetVisible(shown);
  track->OnChange = [this](TObject* Sender) { DoTrackChanged(Sender); };
  // Clicking a part must not take the focus away from the bar.
  track->SetCanFocused(false);
  if (shown) track->Realign();
}

void TzrScrollBar::DriveButton(const char* Name, TzrOrientation Orientation, bool MaxSide) {
  auto* button = dynamic_cast<TzrCustomButton*>(FindResource(Name));
  if (!button) return;
  button->SetVisible(FOrientation == Orientation);
  if (MaxSide)
    button->OnClick = [this](TObject* Sender) { DoMaxButtonClick(Sender); };
  else
    button->OnClick = [this](TObject* Sender) { DoMinButtonClick(Sender); };
  button->SetCanFocused(false);
}

void TzrScrollBar::DoTrackChanged(TObject* Sender) {
  // SetValue writes the clamped result back through the track's field, not its setter, so a drag
  // does not set off a loop of events.
  if (auto* track = dynamic_cast<TzrCustomTrack*>(Sender)) SetValue(track->GetValue());
}

void TzrScrollBar::DoMinButtonClick(TObject*) { SetValue(FValue - FSmallChange); }

// The step needs no range check of its own: 79.5 + 1 with a limit of 80 is clamped to 80.
void TzrScrollBar::DoMaxButtonClick(TObject*) { SetValue(FValue + FSmallChange); }

Variant TzrScrollBar::GetData() { return double(FValue); }

void TzrScrollBar::SetData(const Variant& Value) {
  // Tested first, because an event handle would otherwise fall through to SetValue and move the
  // bar.
  if (VarIsEvent(Value)) {
    OnChange = VariantToEvent(Value);
    return;
  }
  SetValue(zrVarIsNumber(Value) ? float(Value.ToDouble()) : FMin);
}

// ---------------------------------------------------------------- small, HUD

const TClassInfo* TzrSmallScrollBar::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrSmallScrollBar>("TzrSmallScrollBar", TzrScrollBar::Class());
  return info;
}

// Only the height differs from the base constructor's 150 x 18.
TzrSmallScrollBar::TzrSmallScrollBar(TComponent* AOwner) : TzrScrollBar(AOwner) { SetHeight(8); }

const TClassInfo* TzrHudScrollBar::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudScrollBar>("TzrHudScrollBar", TzrScrollBar::Class());
  return info;
}
