/*
 * Implements a family of push buttons whose clicks from the keyboard, a double click, the repeat
 * timer and dialog keys all pass through one Click method, which hands the modal result to the
 * host form before the inherited click runs. FIsPressed holds the look of the button and FPressing
 * records that a left press began on it; the mouse methods keep the two in step, and ShowPressed
 * passes a change on to the style's triggers. User handlers may free a button in the middle of a
 * call, so members are touched afterwards only once a TzrFreeWatch has been asked. The derived
 * classes mainly change registration, size and focus, while the corner button also copies its
 * shape into the style's background.
 */
#include "controls/zr_buttons.h"

#include "controls/zr_host_form.h"
#include "controls/zr_keys.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_decl.h"
#include "controls/zr_repeat_timing.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_classes.h"
#include "scene/zr_timer.h"

// ---------------------------------------------------------------- custom button

const TClassInfo* TzrCustomButton::Class() {
  using T = TzrCustomButton;
  // Built on the first call and shared by later ones. The defaults declared for AutoTranslate,
  // CanFocused and WordWrap agree with what the constructor sets, so change both together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrCustomButton", TzrTextControl::Class())
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("StaysPressed", &T::GetStaysPressed, &T::SetStaysPressed)
          .Default(false)
          .Prop("IsPressed", &T::GetIsPressed, &T::SetIsPressed)
          .Default(false)
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Prop("ModalResult", &T::GetModalResult, &T::SetModalResult)
          .Default(0)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Prop("Text", &T::GetText, &T::SetText)
          .Prop("RepeatClick", &T::GetRepeatClick, &T::SetRepeatClick)
          .Default(false)
          .Prop("WordWrap", &T::GetWordWrap, &T::SetWordWrap)
          .Default(false);
  return info;
}

TzrCustomButton::TzrCustomButton(TComponent* AOwner) : TzrTextControl(AOwner) {
  SetAutoTranslate(true);
  FWordWrap = false;
  SetBounds(0, 0, 80, 22);
  FAutoCapture = true;
  FCanFocused = true;
}

// Callers update FIsPressed first, because the triggers are given only the property's name and no
// value.
void TzrCustomButton::ShowPressed() {
  StartTriggerAnimation(this, "IsPressed");
  ApplyTriggerEffect(this, "IsPressed");
}

// Has an effect only on a button that stays pressed, so StaysPressed must be set before IsPressed
// or the value is dropped. Mouse presses write the field directly and do not pass through this
// check.
void TzrCustomButton::SetIsPressed(bool Value) {
  if (!FStaysPressed || FIsPressed == Value) return;
  FIsPressed = Value;
  ShowPressed();
}

void TzrCustomButton::Click() {
  // Zero means the button has no modal result. The form is given its result before the inherited
  // Click, so code run from there can still replace it, and nothing here touches the button
  // afterwards.
  if (FModalResult != 0 && GetScene())
    if (TForm* form = zrHostForm(this)) form->SetModalResult(FModalResult);
  TzrTextControl::Click();
}

// A double click counts as a click too, once the inherited handling is done.
void TzrCustomButton::DblClick() {
  TzrFreeWatch watch(this);  // OnDblClick may free the button
  TzrTextControl::DblClick();
  if (!watch.Freed()) Click();
}

void TzrCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseDown or a double click's handlers may free it
  TzrTextControl::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft) return;
  // Set for left presses only; MouseMove and MouseUp rely on it to tell a press that began here
  // from a pointer that merely passes over.
  FPressing = true;
  if (FStaysPressed) {
    // A button that stays pressed flips on the way down and MouseUp leaves it alone: from false,
    // the first press gives true and the second gives false.
    FIsPressed = !FIsPressed;
  } else {
    FIsPressed = true;
    if (FRepeat) StartRepeat();
  }
  ShowPressed();
}

void TzrCustomButton::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);  // OnMouseMove may free the button
  TzrTextControl::MouseMove(Shift, X, Y, Dx, Dy);
  // A button that stays pressed keeps its state while the pointer is dragged, so only an ordinary
  // button follows the pointer.
  if (watch.Freed() || !(Shift & ssLeft) || !FPressing || FStaysPressed) return;
  // The edges count as inside: at the initial 80 by 22 size, X = 80 is still in and X = 80.5 is
  // out.
  const bool inside = X >= 0 && Y >= 0 && X <= GetWidth() && Y <= GetHeight();
  // Only a crossing of the border goes further, so the animation is not restarted by every move.
  if (inside == FIsPressed) return;
  FIsPressed = inside;
  ShowPressed();
}

void TzrCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  // The press is wound up before the inherited MouseUp, so handlers run from there find the timer
  // stopped and the state settled, and no member is needed after them.
  if (FPressing) {
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    FPressing = false;
    if (!FStaysPressed) {
      FIsPressed = false;
      ShowPressed();
    }
  }
  TzrTextControl::MouseUp(Button, Shift, X, Y);
}

void TzrCustomButton::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the button
  TzrTextControl::KeyDown(Key, KeyChar, Shift);
  // Key is passed by reference, so a handler that sets it to 0 keeps the button from clicking.
  if (!watch.Freed() && (Key == VkReturn || Key == VkSpace)) Click();
}

// A variant that holds an event replaces OnClick; other values are ignored.
void TzrCustomButton::SetData(const Variant& Value) {
  if (VarIsEvent(Value)) OnClick = VariantToEvent(Value);
}

void TzrCustomButton::ApplyStyle() {
  TzrTextControl::ApplyStyle();
  // A newly applied style knows nothing of the current state, so the pressed trigger is run again.
  ShowPressed();
}

void TzrCustomButton::StartRepeat() {
  // The timer is created at the first repeating press and reused, with the button as its owner.
  if (!FRepeatTimer) FRepeatTimer = new TzrTimer(this);
  // Stopped while it is set up, so each press starts again with the full delay, even if the last
  // one left the short interval in place.
  FRepeatTimer->SetEnabled(false);
  FRepeatTimer->SetInterval(zrRepeatDelay);
  FRepeatTimer->SetOnTimer([this](TObject* Sender) { DoRepeatDelayTimer(Sender); });
  FRepeatTimer->SetEnabled(true);
}

// The first tick does not click; it only switches the timer to the repeat handler and interval.
// The first repeated click therefore comes zrRepeatDelay plus zrRepeatInterval after the press.
void TzrCustomButton::DoRepeatDelayTimer(TObject*) {
  FRepeatTimer->SetOnTimer([this](TObject* Sender) { DoRepeatTimer(Sender); });
  FRepeatTimer->SetInterval(zrRepeatInterval);
}

void TzrCustomButton::DoRepeatTimer(TObject*) { Click(); }

// ---------------------------------------------------------------- button

const TClassInfo* TzrButton::Class() {
  using T = TzrButton;
  static const TClassInfo* info = TClassDecl<T>("TzrButton", TzrCustomButton::Class())
                                      .Prop("Default", &T::GetDefault, &T::SetDefault)
                                      .Default(false)
                                      .Prop("Cancel", &T::GetCancel, &T::SetCancel)
                                      .Default(false);
  return info;
}

// Enter acts on the focused button, as Space does; the default button
// takes it while the focus stands on any other control.
bool TzrButton::AnotherButtonFocused() {
  IzoRurev* scene = GetScene();
  TzrVisualObject* focused = scene ? scene->GetFocused() : nullptr;
  // A focused button that is hidden or disabled does not count, so the default button still takes
  // Enter. Without a scene or a focused control the answer is false.
  return focused && focused != this && dynamic_cast<TzrCustomButton*>(focused) &&
         focused->CheckParentVisible() && focused->GetAbsoluteEnabled();
}

void TzrButton::DialogKey(uint16_t& Key, TShiftState Shift) {
  TzrCustomButton::DialogKey(Key, Shift);
  if (FDefault && Key == VkReturn && !AnotherButtonFocused()) {
    // A key set to 0 no longer matches Return or Escape in whatever handles it next, so one key
    // press does not click two buttons.
    Key = 0;
    Click();
    // Click may have freed the button, so FCancel must not be read after it.
    return;
  }
  if (FCancel && Key == VkEscape) {
    Key = 0;
    Click();
  }
}

const TClassInfo* TzrRoundButton::Class() {
  static const TClassInfo* info = TClassDecl<TzrRoundButton>("TzrRoundButton", TzrButton::Class());
  return info;
}

const TClassInfo* TzrCircleButton::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrCircleButton>("TzrCircleButton", TzrButton::Class());
  return info;
}

TzrCircleButton::TzrCircleButton(TComponent* AOwner) : TzrButton(AOwner) {
  // Equal sides replace the 80 by 22 of the base constructor.
  SetBounds(0, 0, 21, 21);
}

const TClassInfo* TzrSpeedButton::Class() {
  using T = TzrSpeedButton;
  // Declares both properties again because this class starts with the opposite values: no focus
  // and repeating clicks.
  static const TClassInfo* info = TClassDecl<T>("TzrSpeedButton", TzrCustomButton::Class())
                                      .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
                                      .Default(false)
                                      .Prop("RepeatClick", &T::GetRepeatClick, &T::SetRepeatClick)
                                      .Default(true);
  return info;
}

TzrSpeedButton::TzrSpeedButton(TComponent* AOwner) : TzrCustomButton(AOwner) {
  FCanFocused = false;
  SetRepeatClick(true);
  SetBounds(0, 0, 23, 23);
  SetText(u"");
}

const TClassInfo* TzrExpanderButton::Class() {
  using T = TzrExpanderButton;
  static const TClassInfo* info = TClassDecl<T>("TzrExpanderButton", TzrCustomButton::Class())
                                      .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
                                      .Default(false);
  return info;
}

TzrExpanderButton::TzrExpanderButton(TComponent* AOwner) : TzrCustomButton(AOwner) {
  FCanFocused = false;
}

// ---------------------------------------------------------------- corner button

const TClassInfo* TzrCornerButton::Class() {
  using T = TzrCornerButton;
  static const TClassInfo* info =
      TClassDecl<T>("TzrCornerButton", TzrCustomButton::Class())
          .Prop("xRadius", &T::GetxRadius, &T::SetxRadius)
          .Prop("yRadius", &T::GetyRadius, &T::SetyRadius)
          .Set("Corners", &T::GetCorners, &T::SetCorners, zrCornerInfo())
          .Default(AllCorners)
          .Enum("CornerType", &T::GetCornerType, &T::SetCornerType, zrCornerTypeInfo())
          .Default(zrCornerRound)
          .Set("Sides", &T::GetSides, &T::SetSides, zrSideInfo())
          .Default(AllSides);
  return info;
}

// An unchanged value stops here. Otherwise ApplyStyle copies all the shape fields to the
// background, not just this one, and also runs the pressed trigger again.
void TzrCornerButton::SetxRadius(float Value) {
  if (FxRadius == Value) return;
  FxRadius = Value;
  ApplyStyle();
}

void TzrCornerButton::SetyRadius(float Value) {
  if (FyRadius == Value) return;
  FyRadius = Value;
  ApplyStyle();
}

void TzrCornerButton::SetCorners(TzrCorners Value) {
  if (FCorners == Value) return;
  FCorners = Value;
  ApplyStyle();
}

void TzrCornerButton::SetCornerType(TzrCornerType Value) {
  if (FCornerType == Value) return;
  FCornerType = Value;
  ApplyStyle();
}

void TzrCornerButton::SetSides(TzrSides Value) {
  if (FSides == Value) return;
  FSides = Value;
  ApplyStyle();
}

void TzrCornerButton::ApplyStyle() {
  TzrCustomButton::ApplyStyle();
  auto* background = dynamic_cast<TzrRectangle*>(FindResource("Background"));
  // Without a style, or with a "Background" that is not a rectangle, the values simply stay in the
  // fields until the next ApplyStyle.
  if (!background) return;
  background->SetCornerType(FCornerType);
  background->SetCorners(FCorners);
  background->SetxRadius(FxRadius);
  background->SetyRadius(FyRadius);
  background->SetSides(FSides);
}

// ---------------------------------------------------------------- HUD buttons

const TClassInfo* TzrHudButton::Class() {
  // Adds only a class name of its own; press, click and dialog key handling come from TzrButton.
  static const TClassInfo* info = TClassDecl<TzrHudButton>("TzrHudButton", TzrButton::Class());
  return info;
}

const TClassInfo* TzrHudRoundButton::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudRoundButton>("TzrHudRoundButton", TzrButton::Class());
  return info;
}

const TClassInfo* TzrHudCircleButton::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudCircleButton>("TzrHudCircleButton", TzrCircleButton::Class());
  return info;
}

const TClassInfo* TzrHudCornerButton::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudCornerButton>("TzrHudCornerButton", TzrCornerButton::Class());
  return info;
}

const TClassInfo* TzrHudSpeedButton::Class() {
  // Registered under TzrSpeedButton, so the focus and repeat defaults declared there are the
  // nearest ones.
  static const TClassInfo* info =
      TClassDecl<TzrHudSpeedButton>("TzrHudSpeedButton", TzrSpeedButton::Class());
  return info;
}
