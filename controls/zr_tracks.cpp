/*
 * Turns pointer, key and data input into one number and derives the thumb's rectangle from it.
 * Input ends in TzrCustomTrack::SetValue, which rounds, compares, clamps, fires the events and
 * then calls Realign to move the thumb. The two classes share state: looking the thumb up hands it
 * its FTrack pointer, so it drives nothing before the first lookup, and SetValue reads the thumb's
 * FPressed to choose between OnTracking and OnChange. Event handlers may free a control, which is
 * why a TzrFreeWatch is tested after calls that run them.
 */
#include "controls/zr_tracks.h"

#include <cmath>
#include <limits>

#include "controls/zr_keys.h"
#include "platform/rtl/RangeValues.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_classes.h"

// Tests the stored type, not the content: a string holding "12" is no number here, and SetData
// then falls back to FMin.
bool zrVarIsNumber(const Variant& V) {
  const TVarType t = V.VarType();
  return t == varInt64 || t == varDouble || t == varBoolean;
}

const TEnumInfo& zrOrientationInfo() {
  static const TEnumInfo info("TzrOrientation", {"zrHorizontal", "zrVertical"});
  return info;
}

// ---------------------------------------------------------------- thumb

const TClassInfo* TzrThumb::Class() {
  static const TClassInfo* info = TClassDecl<TzrThumb>("TzrThumb", TzrControl::Class());
  return info;
}

TzrThumb::TzrThumb(TComponent* AOwner) : TzrControl(AOwner) {
  FCanFocused = false;
  FAutoCapture = true;
}

void TzrThumb::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseDown may free the thumb
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft || !GetEnabled()) return;
  FPressed = true;
  // Kept in the thumb's own coordinates for the whole drag; MouseMove subtracts it so that a
  // proportional thumb does not jump to the pointer.
  FDownOffset = {X, Y};
  if (FTrack) FTrack->SetFocus();
}

void TzrThumb::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);
  TzrControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (watch.Freed() || !FPressed || !FTrack || !GetEnabled() || !VisualParent()) return;
  TzrCustomTrack* track = FTrack;
  const bool vertical = track->FOrientation == zrVertical;
  // The move arrives relative to the thumb, which itself shifts with each new value, so it is
  // converted through absolute coordinates into the track's fixed frame.
  const TzrPoint at =
      track->AbsoluteToLocal(LocalToAbsolute(vertical ? TzrPoint{0, Y} : TzrPoint{X, 0}));
  const bool proportional = track->FViewportSize != 0;
  // With a track 200 wide, range 0 to 100 and page 20, a thumb gripped 10 from its left edge and a
  // pointer at 70 give 60 / 200 * 100 = 30. A point thumb is centred on its value, so it needs no
  // offset.
  const float grip = proportional ? (vertical ? FDownOffset.Y : FDownOffset.X) : 0;
  track->SetValue(vertical ? track->ValueAt(0, at.Y - grip) : track->ValueAt(at.X - grip, 0));
}

void TzrThumb::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrControl::MouseUp(Button, Shift, X, Y);
  if (watch.Freed()) return;
  TzrCustomTrack* track = FTrack;
  // A press released without any move passes this test too, so it also fires OnChange.
  if (FPressed && track && !track->FTracking && track->OnChange) {
    // The drag fired only OnTracking: one change with the final value now.
    // The stored value is made to differ from any request so that SetValue
    // runs its events whatever the final value is.
    track->FTracking = true;
    const float final = track->FValue;
    track->FValue = std::numeric_limits<float>::quiet_NaN();
    track->SetValue(final);
    track->FTracking = false;
  }
  // Cleared only after the SetValue above, which therefore still sees a drag and fires OnTracking
  // before OnChange.
  FPressed = false;
}

// ---------------------------------------------------------------- custom track

const TClassInfo* TzrCustomTrack::Class() {
  static const TClassInfo* info = TClassDecl<TzrCustomTrack>("TzrCustomTrack", TzrControl::Class());
  return info;
}

TzrCustomTrack::TzrCustomTrack(TComponent* AOwner) : TzrControl(AOwner) {
  SetBounds(0, 0, 100, 15);
}

void TzrCustomTrack::SetValue(float Value) {
  // Rounding precedes the comparison, so small drags within a step stay silent: with Frequency 5
  // and value 10, a request for 11.9 rounds to 10 and returns.
  if (FFrequency != 0) Value = RoundedToStep(Value, FFrequency);
  if (Value == FValue) return;
  // The upper bound leaves room for the page: Max 100 with ViewportSize 20 caps the value at 80. A
  // request for 150 while the value is already 80 still fires the events, because it was compared
  // before clamping.
  FValue = ::SteppedValue(Value, FMin, FMax - FViewportSize, 0);
  // Read once before the handlers run, so both event decisions rest on the same state even if a
  // handler changes it.
  const bool dragging = GetIsTracking();
  TzrFreeWatch watch(this);  // handlers may free the track
  if (dragging && OnTracking) OnTracking(this);
  if (watch.Freed()) return;
  if (FTracking && !GetBindingObjects().empty()) ToBindingObjects();
  if ((!dragging || FTracking) && OnChange) OnChange(this);
  if (watch.Freed()) return;
  // Comes last, so handlers see the new value while the thumb is still at its old place.
  Realign();
}

void TzrCustomTrack::SetMin(float Value) {
  if (FMin == Value) return;
  FMin = Value;
  // A value left below the new Min is drawn at the start of the track, since GetThumbRect shifts a
  // negative start to 0.
  Realign();
}

void TzrCustomTrack::SetMax(float Value) {
  if (FMax == Value) return;
  FMax = Value;
  if (FMax < FMin) FMax = FMin + 0.001f;
  // The page shrinks before the value is capped, because the cap depends on it. Both fields are
  // written directly, so no event fires: value 80 with page 20 becomes 30 after SetMax(50),
  // silently.
  if (FMax - FMin < FViewportSize) FViewportSize = FMax - FMin;
  if (FMax - FViewportSize < FValue) FValue = FMax - FViewportSize;
  Realign();
}

void TzrCustomTrack::SetViewportSize(float Value) {
  if (FViewportSize == Value) return;
  FViewportSize = Value;
  if (FViewportSize > FMax - FMin) FViewportSize = FMax - FMin;
  // Unlike SetMax this goes through SetValue, so a value pushed down by a larger page is reported
  // to the handlers.
  if (FMax - FViewportSize < FValue) SetValue(FMax - FViewportSize);
  Realign();
}

void TzrCustomTrack::SetFrequency(float Value) {
  if (FFrequency == Value) return;
  FFrequency = Value;
  // Zero turns rounding off and leaves the value alone. Frequency has no part in the thumb's
  // geometry, so no Realign is needed here.
  if (FFrequency != 0) SetValue(RoundedToStep(FValue, FFrequency));
}

void TzrCustomTrack::SetOrientation(TzrOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  // Height is passed as width and width as height: a 100 by 15 track becomes 15 by 100. At run
  // time and while loading the size stays as it is.
  if (Designing() && !IsLoading())
    SetBounds(GetPosition()->GetX(), GetPosition()->GetY(), FHeight, FWidth);
  Realign();
}

bool TzrCustomTrack::GetIsTracking() {
  TzrThumb* thumb = GetThumb();
  return thumb && thumb->FPressed;
}

// Looked up afresh on each call instead of being cached. A "thumb" part of another class gives
// nil, and the track then works without one.
TzrThumb* TzrCustomTrack::GetThumb() {
  auto* thumb = dynamic_cast<TzrThumb*>(FindResource("thumb"));
  if (thumb) thumb->FTrack = this;
  return thumb;
}

TzrRect TzrCustomTrack::GetThumbRect() {
  const float w = FWidth, h = FHeight, range = FMax - FMin;
  TzrRect r = zrRect(0, 0, w, h);
  // SetMax accepts a Max equal to Min, so the range can be zero; the thumb then fills the track
  // and the divisions below are avoided.
  if (range <= 0) return r;
  const bool vertical = FOrientation == zrVertical;
  const float extent = vertical ? h : w, across = vertical ? w : h;
  const float length = FViewportSize / range * extent;
  const float at = std::nearbyint((FValue - FMin) / range * extent);
  float start = at, stop = at + length;
  // A point thumb has length 0, and a short page can be narrower than the track is thick; both
  // become roughly square, centred on the value. With extent 200, thickness 20 and value 30 of
  // 100, at is 60 and the thumb spans 50 to 70.
  if (stop - start < across) {
    const float half = std::trunc(across / 2);
    start = at - half;
    stop = at + half;
  }
  // Shifts the thumb back without changing its length: at the end of that track 190 to 210 becomes
  // 180 to 200.
  if (stop > extent) {
    start -= stop - extent;
    stop = extent;
  }
  // Tested after the far end, so the near end wins when the thumb does not fit: a track 10 long
  // and 20 thick gets 0 to 20.
  if (start < 0) {
    stop -= start;
    start = 0;
  }
  r = vertical ? zrRect(0, start, w, stop) : zrRect(start, 0, stop, h);
  TzrThumb* thumb = GetThumb();
  TzrVisualObject* parent = thumb ? thumb->VisualParent() : nullptr;
  if (!parent) return r;
  const TzrRect m = parent->GetMargins()->GetRect(), q = thumb->GetPadding()->GetRect();
  r.Top += m.Top + q.Top;
  r.Bottom -= m.Bottom + q.Bottom;
  // The horizontal inset is skipped when it would use up the width. The vertical one is not, so
  // the height can reach zero or less, and Realign then keeps the thumb's old height.
  if (r.Right - r.Left > m.Left + q.Left + m.Right + q.Right) {
    r.Left += m.Left + q.Left;
    r.Right -= m.Right + q.Right;
  }
  return r;
}

void TzrCustomTrack::Realign() {
  // The inherited layout goes first so that it cannot override the thumb's place set below.
  TzrControl::Realign();
  TzrThumb* thumb = GetThumb();
  if (!thumb) return;
  const TzrRect r = GetThumbRect();
  thumb->GetPosition()->SetPoint({r.Left, r.Top});
  const float w = std::nearbyint(r.Right - r.Left), h = std::nearbyint(r.Bottom - r.Top);
  if (w > 0) thumb->SetWidth(w);
  if (h > 0) thumb->SetHeight(h);
}

// The inverse of the position formula in GetThumbRect. The result is not clamped, since points
// outside the track are legal during a drag and SetValue limits them. A track without extent
// answers the current value.
float TzrCustomTrack::ValueAt(float X, float Y) const {
  const bool vertical = FOrientation == zrVertical;
  const float extent = vertical ? FHeight : FWidth;
  if (extent <= 0) return FValue;
  return FMin + (vertical ? Y : X) / extent * (FMax - FMin);
}

void TzrCustomTrack::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft) return;
  const float v = ValueAt(X, Y);
  if (FViewportSize == 0)
    SetValue(v);
  else
    SetValue(v > FValue ? FValue + FViewportSize : FValue - FViewportSize);
}

void TzrCustomTrack::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the track
  TzrControl::KeyDown(Key, KeyChar, Shift);
  if (watch.Freed()) return;
  const float step = FFrequency != 0 ? FFrequency : 1;
  switch (Key) {
    case VkEnd:
      // SetValue lowers this to FMax - FViewportSize, the last position of a proportional thumb.
      SetValue(FMax);
      break;
    case VkHome:
      SetValue(FMin);
      break;
    case VkLeft:
    case VkUp:
      SetValue(FValue - step);
      break;
    case VkRight:
    case VkDown:
      SetValue(FValue + step);
      break;
    default:
      // Other keys leave Key untouched so that the caller can still handle them.
      return;
  }
  if (watch.Freed()) return;
  if (!FTracking && OnChange) OnChange(this);
  Key = 0;
}

Variant TzrCustomTrack::GetData() { return double(FValue); }

void TzrCustomTrack::SetData(const Variant& Value) {
  if (VarIsEvent(Value)) {
    OnChange = VariantToEvent(Value);
    return;
  }
  SetValue(zrVarIsNumber(Value) ? float(Value.ToDouble()) : FMin);
}

// ---------------------------------------------------------------- track, track bar

const TClassInfo* TzrTrack::Class() {
  using T = TzrTrack;
  // Built once, on the first call; asking for the parent's Class() in the initialiser makes sure
  // the parent's description exists first.
  static const TClassInfo* info =
      TClassDecl<T>("TzrTrack", TzrCustomTrack::Class())
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("Min", &T::GetMin, &T::SetMin)
          .Prop("Max", &T::GetMax, &T::SetMax)
          .Prop("Frequency", &T::GetFrequency, &T::SetFrequency)
          .Enum("Orientation", &T::GetOrientation, &T::SetOrientation, zrOrientationInfo())
          .Prop("Value", &T::GetValue, &T::SetValue)
          .Prop("ViewportSize", &T::GetViewportSize, &T::SetViewportSize)
          .Prop("Tracking", &T::GetTracking, &T::SetTracking)
          .Event("OnChange", &T::OnChange);
  return info;
}

const TClassInfo* TzrTrackBar::Class() {
  using T = TzrTrackBar;
  // ViewportSize is left unpublished because this class relies on its being 0. The CanFocused
  // default repeats what the constructor sets, so change both together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrTrackBar", TzrCustomTrack::Class())
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("Min", &T::GetMin, &T::SetMin)
          .Prop("Max", &T::GetMax, &T::SetMax)
          .Prop("Frequency", &T::GetFrequency, &T::SetFrequency)
          .Enum("Orientation", &T::GetOrientation, &T::SetOrientation, zrOrientationInfo())
          .Prop("Value", &T::GetValue, &T::SetValue)
          .Prop("Tracking", &T::GetTracking, &T::SetTracking)
          .Event("OnChange", &T::OnChange);
  return info;
}

TzrTrackBar::TzrTrackBar(TComponent* AOwner) : TzrCustomTrack(AOwner) {
  SetViewportSize(0);
  FCanFocused = true;
}

const TClassInfo* TzrHudTrack::Class() {
  static const TClassInfo* info = TClassDecl<TzrHudTrack>("TzrHudTrack", TzrTrack::Class());
  return info;
}

const TClassInfo* TzrHudTrackBar::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudTrackBar>("TzrHudTrackBar", TzrTrackBar::Class());
  return info;
}
