/*
 * Implements check boxes, radio buttons and group boxes on a shared checkable base. The base turns
 * a completed press, Enter or Space into a call of SetIsChecked, and each kind decides there
 * whether the change is allowed. An accepted change ends in ChangeChecked, which stores it, starts
 * the style's animation and fires OnChange. Radio buttons find their group by searching the scene
 * for equal group names, so no group object exists to be kept up to date.
 */
#include "controls/zr_checks.h"

#include <vector>

#include "controls/zr_keys.h"
#include "controls/zr_objects_path.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_classes.h"
#include "scene/zr_intf.h"
#include "scene/zr_path.h"

namespace {

// The check mark a path check box starts with.
constexpr const char* CheckMark =
    "M 341.236,311.738 L 309.372,342.676 L 291.667,325.488 L 291.667,304.863 "
    "L 309.372,321.997 L 341.236,291.113 Z";

}  // namespace

// ---------------------------------------------------------------- shared base

const TClassInfo* TzrCheckControl::Class() {
  using T = TzrCheckControl;
  // Built on the first call and kept. Each Default belongs to the property named just before it,
  // and IsPressed has no setter, which makes it read-only.
  static const TClassInfo* info =
      TClassDecl<T>("TzrCheckControl", TzrTextControl::Class())
          .Prop("IsPressed", &T::GetIsPressed, nullptr)
          .Prop("IsChecked", &T::GetIsChecked, &T::SetIsChecked)
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("BindingSource", &T::GetBindingSource, &T::SetBindingSource)
          .Prop("CanFocused", &T::GetCanFocused, &T::SetCanFocused)
          .Default(true)
          .Prop("DisableFocusEffect", &T::GetDisableFocusEffect, &T::SetDisableFocusEffect)
          .Default(false)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignNear)
          .Prop("Text", &T::GetText, &T::SetText)
          .Prop("WordWrap", &T::GetWordWrap, &T::SetWordWrap)
          .Default(false);
  return info;
}

TzrCheckControl::TzrCheckControl(TComponent* AOwner) : TzrTextControl(AOwner) {
  SetBounds(0, 0, 120, 19);
  SetAutoTranslate(true);
  // A press is followed outside the bounds as well, so the control has to keep getting the mouse
  // while the button is held.
  FAutoCapture = true;
  FCanFocused = true;
  FWordWrap = false;
  SetTextAlign(zrTextAlignNear);
}

void TzrCheckControl::ChangeChecked(bool Value) {
  // Stored first, so that the trigger and the handler both see the new state. OnChange stays last
  // because the handler may free the control.
  FIsChecked = Value;
  StartTriggerAnimation(this, "IsChecked");
  if (OnChange) OnChange(this);
}

void TzrCheckControl::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseDown may free the control
  TzrTextControl::MouseDown(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft) return;
  // FPressing lasts from press to release, while FIsPressed follows whether the pointer is over
  // the control and drives the look.
  FPressing = true;
  FIsPressed = true;
  StartTriggerAnimation(this, "IsPressed");
}

void TzrCheckControl::MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) {
  TzrFreeWatch watch(this);
  TzrTextControl::MouseMove(Shift, X, Y, Dx, Dy);
  if (watch.Freed() || !(Shift & ssLeft) || !FPressing) return;
  // The edges count as inside: on a 120 x 19 control, x = 120 still does.
  const bool inside = X >= 0 && Y >= 0 && X <= GetWidth() && Y <= GetHeight();
  // The animation starts only when the pointer crosses the border, not on every move.
  if (inside == FIsPressed) return;
  FIsPressed = inside;
  StartTriggerAnimation(this, "IsPressed");
}

void TzrCheckControl::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseUp and OnClick may free the control
  TzrTextControl::MouseUp(Button, Shift, X, Y);
  if (watch.Freed() || !FPressing) return;
  // Cleared before SetIsChecked, whose OnChange handler may free the control or look at its state.
  // A release outside ends the press without a change.
  FPressing = false;
  FIsPressed = false;
  const bool inside = X >= 0 && Y >= 0 && X <= GetWidth() && Y <= GetHeight();
  if (inside) SetIsChecked(!FIsChecked);
}

void TzrCheckControl::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the control
  TzrTextControl::KeyDown(Key, KeyChar, Shift);
  // Key is passed by reference, so a handler that sets it to 0 in the inherited call prevents the
  // toggle.
  if (!watch.Freed() && (Key == VkReturn || Key == VkSpace)) SetIsChecked(!FIsChecked);
}

Variant TzrCheckControl::GetData() { return FIsChecked; }

void TzrCheckControl::SetData(const Variant& Value) {
  if (VarIsEvent(Value)) {
    OnChange = VariantToEvent(Value);
    return;
  }
  // A value that is not a boolean unchecks the control, whatever it holds.
  SetIsChecked(Value.VarType() == varBoolean && Value.ToBool());
}

void TzrCheckControl::ApplyStyle() {
  TzrTextControl::ApplyStyle();
  // A newly applied style starts in its own initial look and has to be brought to the current
  // state.
  StartTriggerAnimation(this, "IsChecked");
}

// ---------------------------------------------------------------- check box

const TClassInfo* TzrCheckBox::Class() {
  using T = TzrCheckBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrCheckBox", TzrCheckControl::Class()).Event("OnChange", &T::OnChange);
  return info;
}

void TzrCheckBox::SetIsChecked(bool Value) {
  // An equal value starts no animation and fires no OnChange.
  if (FIsChecked == Value) return;
  ChangeChecked(Value);
}

// ---------------------------------------------------------------- radio button

const TClassInfo* TzrRadioButton::Class() {
  using T = TzrRadioButton;
  static const TClassInfo* info = TClassDecl<T>("TzrRadioButton", TzrCheckControl::Class())
                                      .Prop("GroupName", &T::GetGroupName, &T::SetGroupName)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

void TzrRadioButton::SetIsChecked(bool Value) {
  if (FIsChecked == Value) return;
  // Checked before the group is visited, so that the members being
  // unchecked count this one as the checked member they give way to.
  if (Value) FIsChecked = true;
  int members = 0, checkedMembers = 0;
  IzoRurev* scene = GetScene();
  if (TzrObject* root = scene ? scene->GetRoot() : nullptr) {
    std::vector<TzrObject*> controls;
    root->AddControlsToList(controls);
    for (TzrObject* control : controls) {
      auto* other = dynamic_cast<TzrRadioButton*>(control);
      // The name alone makes a group; buttons under different parents belong together if it
      // matches.
      if (!other || other == this || other->FGroupName != FGroupName) continue;
      ++members;
      if (other->FIsChecked) ++checkedMembers;
      // Runs this same method on the other button, which unchecks and fires its OnChange before
      // this one does. With A checked and B being checked, A counts B as a checked member and so
      // may give way.
      if (Value) other->SetIsChecked(false);
    }
  }
  // Refuses to leave a group without a choice: with A checked and B and C not, A finds 2 members,
  // 0 of them checked, and stays as it is. A click on the checked button therefore changes
  // nothing. A button alone in its group, or outside a scene, cannot be unchecked this way either.
  if (!Value && (members == 0 || checkedMembers == 0)) return;
  ChangeChecked(Value);
}

void TzrRadioButton::Uncheck() {
  // Goes past the group rule, so this can leave a group with nothing checked.
  if (FIsChecked) ChangeChecked(false);
}

// ---------------------------------------------------------------- path check box

const TClassInfo* TzrPathCheckBox::Class() {
  using T = TzrPathCheckBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrPathCheckBox", TzrCheckBox::Class()).Prop("Path", &T::GetPath, &T::SetPath);
  return info;
}

TzrPathCheckBox::TzrPathCheckBox(TComponent* AOwner)
    : TzrCheckBox(AOwner), FPath(std::make_unique<TzrPathData>()) {
  // Set before the handler is attached, so the starting mark does not call ApplyStyle from the
  // constructor.
  FPath->SetPathString(CheckMark);
  FPath->OnChanged = [this](TObject*) {
    // Without a loaded style there is nothing to refresh; ApplyStyle passes the path on once one
    // arrives.
    if (GetResourceLink()) ApplyStyle();
  };
}

// The handler captures this control, whose derived part is gone by the time members are destroyed.
TzrPathCheckBox::~TzrPathCheckBox() { FPath->OnChanged = nullptr; }

// Assigns into the existing object, so FPath keeps its OnChanged handler and the caller keeps its
// own path.
void TzrPathCheckBox::SetPath(TzrPathData* Value) { FPath->Assign(Value); }

void TzrPathCheckBox::ApplyStyle() {
  TzrCheckBox::ApplyStyle();
  // A style without a path object of this name keeps whatever mark it draws itself.
  if (auto* mark = dynamic_cast<TzrCustomPath*>(FindResource("checkmark")))
    mark->SetPathData(FPath.get());
}

// ---------------------------------------------------------------- group box

const TClassInfo* TzrGroupBox::Class() {
  using T = TzrGroupBox;
  static const TClassInfo* info =
      TClassDecl<T>("TzrGroupBox", TzrTextControl::Class())
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Prop("Text", &T::GetText, &T::SetText);
  return info;
}

TzrGroupBox::TzrGroupBox(TComponent* AOwner) : TzrTextControl(AOwner) {
  SetBounds(0, 0, 120, 100);
  SetAutoTranslate(true);
  // A group box only frames other controls, so it takes no focus itself.
  FCanFocused = false;
}

// ---------------------------------------------------------------- HUD

const TClassInfo* TzrHudCheckBox::Class() {
  // The HUD kinds add no properties or behaviour here; only the registered class name differs from
  // the parent's.
  static const TClassInfo* info =
      TClassDecl<TzrHudCheckBox>("TzrHudCheckBox", TzrCheckBox::Class());
  return info;
}

const TClassInfo* TzrHudRadioButton::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudRadioButton>("TzrHudRadioButton", TzrRadioButton::Class());
  return info;
}

const TClassInfo* TzrHudGroupBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudGroupBox>("TzrHudGroupBox", TzrGroupBox::Class());
  return info;
}
