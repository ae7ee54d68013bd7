// TzrScrollBox: the mouse wheel, mouse tracking with its fling and the eased
// scroll animations.

#include <algorithm>

#include "controls/zr_scroll_box.h"
#include "controls/zr_scroll_bar.h"
#include "platform/rtl/FlagHold.h"
#include "scene/zr_ani.h"

namespace {

// Seven times the last step of a tracking drag: how far a fling goes on.
constexpr float FlingFactor = 7;
constexpr float ScrollDuration = 0.7f;

// A bar's scroll animation, which marks its steps as its own.
class TzrScrollAnimation : public TzrFloatAnimation {
 public:
  TzrScrollAnimation(TComponent* AOwner, bool& Moves) : TzrFloatAnimation(AOwner), FMoves(Moves) {}
  void ProcessAnimation() override {
    const TFlagHold moving(FMoves);
    TzrFloatAnimation::ProcessAnimation();
  }

 private:
  bool& FMoves;
};

TzrFloatAnimation* MakeScrollAni(TzrScrollBox* Box, TzrScrollBar* Bar, bool& Moves) {
  auto* ani = new TzrScrollAnimation(Box, Moves);
  ani->SetParent(Bar);
  ani->SetAnimationType(zrAnimationOut);
  ani->SetInterpolation(zrInterpolationQuadratic);
  ani->SetDuration(ScrollDuration);
  ani->SetPropertyName("Value");
  ani->SetStartFromCurrent(true);
  return ani;
}

bool InsideBar(TzrVisualObject* Hit, TzrScrollBar* Bar) {
  for (TzrObject* p = Hit; p; p = p->GetParent())
    if (p == Bar) return true;
  return false;
}

}  // namespace

void TzrScrollBox::CreateHScrollAni() {
  if (!FHScrollAni && FHScrollBar) FHScrollAni = MakeScrollAni(this, FHScrollBar, FAnimationMoves);
}

void TzrScrollBox::CreateVScrollAni() {
  if (!FVScrollAni && FVScrollBar) FVScrollAni = MakeScrollAni(this, FVScrollBar, FAnimationMoves);
}

void TzrScrollBox::StopAnimations() {
  for (TzrFloatAnimation* ani : {FHScrollAni, FVScrollAni})
    if (ani && ani->GetRunning()) ani->StopAtCurrent();
}

void TzrScrollBox::BarMovedElsewhere(const TzrScrollBar* Bar) {
  if (FAnimationMoves) return;
  TzrFloatAnimation* ani = Bar == FVScrollBar   ? FVScrollAni
                           : Bar == FHScrollBar ? FHScrollAni
                                                : nullptr;
  if (ani && ani->GetRunning()) ani->StopAtCurrent();
}

void TzrScrollBox::ScrollBarTo(TzrScrollBar* Bar, float Target) {
  const float end = std::max(Bar->GetMin(), Bar->GetMax() - Bar->GetViewportSize());
  Target = std::clamp(Target, Bar->GetMin(), end);
  if (!FAnimated) {
    Bar->SetValue(Target);
    return;
  }
  if (Bar == FVScrollBar) CreateVScrollAni();
  if (Bar == FHScrollBar) CreateHScrollAni();
  TzrFloatAnimation* ani = Bar == FVScrollBar ? FVScrollAni : FHScrollAni;
  if (!ani) return;
  // The running animation stops where it stands and the next one eases from
  // there to the new target, which already holds what was left of the last.
  if (ani->GetRunning()) ani->StopAtCurrent();
  ani->SetStopValue(Target);
  ani->Start();
}

float TzrScrollBox::ScrollTarget(const TzrScrollBar* Bar) const {
  const TzrFloatAnimation* ani = Bar == FVScrollBar   ? FVScrollAni
                                 : Bar == FHScrollBar ? FHScrollAni
                                                      : nullptr;
  return ani && ani->GetRunning() ? ani->GetStopValue() : Bar->GetValue();
}

float TzrScrollBox::WheelStep(const TzrScrollBar* Bar) const { return Bar->GetSmallChange() * 3; }

TzrScrollBar* TzrScrollBox::WheelBar(TShiftState Shift, bool Sideways) const {
  // Shift turns the wheel sideways and a sideways wheel down, as in a GTK view.
  if (Shift & ssShift) Sideways = !Sideways;
  if (Sideways) return BarShown(FHScrollBar) ? FHScrollBar : nullptr;
  if (BarShown(FVScrollBar)) return FVScrollBar;
  return BarShown(FHScrollBar) ? FHScrollBar : nullptr;
}

// A wheel step a notch, up or to the left for a positive Notches, from
// where the bar is heading: N notches move N steps however fast they come.
void TzrScrollBox::WheelScroll(TzrScrollBar* Bar, float Notches, bool& Handled) {
  if (!Bar) return;
  ScrollBarTo(Bar, ScrollTarget(Bar) - Notches * WheelStep(Bar));
  Handled = true;
}

void TzrScrollBox::MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  TzrControl::MouseWheel(Shift, WheelDelta, Handled);
  if (Handled || FDisableMouseWheel) return;
  WheelScroll(WheelBar(Shift, false), float(WheelDelta) / 120, Handled);
}

void TzrScrollBox::MouseHWheel(TShiftState Shift, int WheelDelta, bool& Handled) {
  TzrControl::MouseHWheel(Shift, WheelDelta, Handled);
  if (Handled || FDisableMouseWheel) return;
  WheelScroll(WheelBar(Shift, true), -float(WheelDelta) / 120, Handled);
}

void TzrScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseDown may free the box
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || !FMouseTracking || Button != mbLeft) return;
  FLastDelta = {0, 0};
  FDownPos = FCurrentPos = {X, Y};
  FDown = true;
  StopAnimations();
}

void TzrScrollBox::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);  // OnMouseMove may free the box
  TzrControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (watch.Freed() || !FDown) return;
  if (BarShown(FVScrollBar)) {
    FVScrollBar->SetValue(FVScrollBar->GetValue() - (Y - FCurrentPos.Y));
    FLastDelta.Y = Y - FCurrentPos.Y;
  }
  if (BarShown(FHScrollBar)) {
    FHScrollBar->SetValue(FHScrollBar->GetValue() - (X - FCurrentPos.X));
    FLastDelta.X = X - FCurrentPos.X;
  }
  FCurrentPos = {X, Y};
}

void TzrScrollBox::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseUp may free the box
  TzrControl::MouseUp(Button, Shift, X, Y);
  if (watch.Freed() || !FDown) return;
  FDown = false;
  if (!FAnimated || (FLastDelta.X == 0 && FLastDelta.Y == 0)) return;
  if (BarShown(FVScrollBar))
    ScrollBarTo(FVScrollBar, FVScrollBar->GetValue() - FLastDelta.Y * FlingFactor);
  if (BarShown(FHScrollBar))
    ScrollBarTo(FHScrollBar, FHScrollBar->GetValue() - FLastDelta.X * FlingFactor);
}

TzrVisualObject* TzrScrollBox::ObjectByPoint(float X, float Y) {
  TzrVisualObject* hit = TzrControl::ObjectByPoint(X, Y);
  if (!hit || FShowScrollBars) return hit;
  if (InsideBar(hit, FVScrollBar) || InsideBar(hit, FHScrollBar))
    return PointInObject(X, Y) && CheckHitTest() ? this : nullptr;
  return hit;
}
