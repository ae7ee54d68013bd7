/*
 * Builds a message dialog at run time and runs it modally. MessagePopup creates the popup, gives
 * it a style and scale, fills it with an icon, two labels and a row of buttons, and deletes it
 * after the modal run. The child nodes are made by class name and set through named properties, so
 * this code does not depend on the control classes. The set of buttons is a bit mask, from which
 * the default and cancel buttons are worked out. While the dialog runs, the scene's root can be
 * disabled, and its earlier state is put back afterwards.
 */
#include "scene/zr_message_popup.h"

#include <gtk/gtk.h>

#include "platform/rtl/RttiDecl.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_nodes_by_name.h"
#include "scene/zr_position.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"

namespace {

// Indexed by TzrMessageButton, so the order must follow that enum: zrMbOK is 2 and gives 1. Help
// gives 0.
constexpr int kButtonResults[] = {6, 7, 1, 2, 3, 4, 5, 12, 13, 14, 0};
// Indexed by TzrMessageType. zrMessageCustom has no entry and must not be used as an index.
constexpr const char* kIconResources[] = {"iconwarning", "iconerror", "iconinformation",
                                          "iconconfirmation"};

bool HasButton(TzrMessageButtons Buttons, TzrMessageButton B) {
  return (Buttons & zrButton(B)) != 0;
}

// A given bitmap wins over Type. Answers null when there is no icon, as for zrMessageCustom
// without a bitmap, and the caller then leaves no room for one.
TzrVisualObject* MakeIcon(TzrMessagePopup* P, TzrMessageType Type, TzrBitmap* Bitmap) {
  TzrVisualObject* icon = nullptr;
  if (Bitmap) {
    icon = zrMakeNode("TzrImage", P, P);
    if (TPropPath bitmap = FindPropPath(icon, "Bitmap")) bitmap.Prop->SetObj(icon, Bitmap);
  } else if (Type != zrMessageCustom) {
    icon = zrMakeNode("TzrControl", P, P);
    zrSetPropIfAny(icon, "Resource", Variant(std::string(kIconResources[Type])));
  }
  if (icon) icon->SetBounds(30, 10, 64, 64);
  return icon;
}

TzrVisualObject* MakeLabel(TzrMessagePopup* P, const std::u16string& Text, TzrAlign Align,
                           float Height, const TzrRect& Padding) {
  TzrVisualObject* label = zrMakeNode("TzrLabel", P, P);
  if (!label) return nullptr;
  label->SetAlign(Align);
  label->SetHeight(Height);
  label->GetPadding()->SetRect(Padding);
  zrSetPropIfAny(label, "TextAlign", Variant(std::string("zrTextAlignNear")));
  zrSetPropIfAny(label, "Text", Variant(Text));
  return label;
}

void MakeButtons(TzrMessagePopup* P, TzrMessageButtons Buttons) {
  TzrVisualObject* layout = zrMakeNode("TzrLayout", P, P);
  if (!layout) return;
  layout->SetAlign(vaBottom);
  layout->SetHeight(20);
  layout->GetPadding()->SetRect({30, 0, 30, 30});
  // Either may be -1, which matches no button. With OK as the only button both are 2, so it
  // answers as default and as cancel.
  const int def = zrMessageDefaultButton(Buttons), cancel = zrMessageCancelButton(Buttons);
  for (int b = zrMbYes; b <= zrMbHelp; ++b) {
    if (!HasButton(Buttons, TzrMessageButton(b))) continue;
    TzrVisualObject* button = zrMakeNode("TzrButton", P, layout);
    // If the button class cannot be made, the others would fail too, so the loop ends.
    if (!button) return;
    button->SetAlign(vaRight);
    // Starts each button to the right of the popup, which MessagePopup makes 500 wide, before it
    // is aligned.
    button->GetPosition()->SetX(1000);
    button->GetPadding()->SetRect({7, 0, 0, 0});
    zrSetPropIfAny(button, "Text", Variant(ButtonCaptions[size_t(b)]));
    zrSetPropIfAny(button, "ModalResult", Variant(int64_t(kButtonResults[b])));
    zrSetPropIfAny(button, "Default", Variant(b == def));
    zrSetPropIfAny(button, "Cancel", Variant(b == cancel));
  }
}

// The form's client area's top-left on the screen.
TzrPoint ClientOriginOnScreen(TForm* Form) {
  int x = 0, y = 0;
  Form->ClientScreenOrigin(x, y);
  return {float(x), float(y)};
}

}  // namespace

int zrMessageButtonResult(TzrMessageButton B) { return kButtonResults[B]; }

// Yes and No give 0 (Yes). The last choice, Retry, is tested again below, so a set with only
// Ignore gives -1.
int zrMessageDefaultButton(TzrMessageButtons Buttons) {
  const TzrMessageButton choice = HasButton(Buttons, zrMbOK)    ? zrMbOK
                                  : HasButton(Buttons, zrMbYes) ? zrMbYes
                                                                : zrMbRetry;
  return HasButton(Buttons, choice) ? int(choice) : -1;
}

// Yes and No give 1 (No), and OK alone gives 2.
int zrMessageCancelButton(TzrMessageButtons Buttons) {
  const TzrMessageButton choice = HasButton(Buttons, zrMbCancel) ? zrMbCancel
                                  : HasButton(Buttons, zrMbNo)   ? zrMbNo
                                                                 : zrMbOK;
  return HasButton(Buttons, choice) ? int(choice) : -1;
}

// ---------------------------------------------------------------- TzrMessagePopup

const TClassInfo* TzrMessagePopup::Class() {
  using T = TzrMessagePopup;
  // The defaults of 1 match what the constructor sets; change them together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrMessagePopup", TzrPopup::Class())
          .Prop("StaysOpen", &T::GetStaysOpen, &T::SetStaysOpen)
          .Default(1)
          .Prop("DragWithParent", &T::GetDragWithParent, &T::SetDragWithParent)
          .Default(1)
          .Prop("DisableScene", &T::GetDisableScene, &T::SetDisableScene)
          .Default(1);
  return info;
}

TzrMessagePopup::TzrMessagePopup(TComponent* AOwner) : TzrPopup(AOwner) {
  SetDragWithParent(true);
  SetStaysOpen(true);
  FDisableScene = true;
}

// Sets the offset and rectangle first, because the inherited placement works from them. With
// neither a target nor a form as owner, it is left to the inherited placement alone.
void TzrMessagePopup::ApplyPlacement() {
  if (TzrVisualObject* target = PlacementTargetNode()) {
    // A target 300 wide under a popup 500 wide gives -100, so the popup sticks out equally on both
    // sides.
    SetHorizontalOffset((target->GetWidth() - GetWidth()) / 2);
  } else if (auto* form = dynamic_cast<TForm*>(GetOwner())) {
    const TzrPoint o = ClientOriginOnScreen(form);
    // A rectangle of no height along the client area's top edge, as wide as the popup. With a
    // client width of 800 and a popup of 500, the offset below is 150.
    GetPlacementRectangle()->SetRect({o.X, o.Y, o.X + GetWidth(), o.Y});
    SetHorizontalOffset((float(form->GetClientWidth()) - GetWidth()) / 2);
  }
  TzrPopup::ApplyPlacement();
}

int TzrMessagePopup::PopupModal() {
  IzoRurev* scene = GetScene();
  TzrObject* root = FDisableScene && scene ? scene->GetRoot() : nullptr;
  TzrVisualObject* disabled = root && root->GetIsVisual() ? root->GetVisual() : nullptr;
  // Remembers the earlier state, so that a root that was already disabled is not enabled at the
  // end.
  const bool was = disabled && disabled->GetEnabled();
  // Handlers run during the modal loop and may free the root; the watch tells whether it may still
  // be touched.
  TzrFreeWatch watchRoot(disabled);
  if (disabled) disabled->SetEnabled(false);
  const int result = TzrPopup::PopupModal();
  if (disabled && !watchRoot.Freed()) disabled->SetEnabled(was);
  return result;
}

// ---------------------------------------------------------------- MessagePopup

int MessagePopup(const std::u16string& Title, const std::u16string& Message, TzrMessageType Type,
                 TzrMessageButtons Buttons, TzrCustomScene* Scene, TzrVisualObject* Target,
                 bool DisableScene, TzrBitmap* Bitmap, TzrResources* StyleSheet) {
  // The owner is the one holding the scene, or Application when there is none. ApplyPlacement
  // hangs the popup from its owner only if that is a form.
  TComponent* owner = Scene && Scene->GetOwner() ? Scene->GetOwner() : Application;
  auto* p = new TzrMessagePopup(owner);
  p->SetStaysOpen(true);
  p->SetDragWithParent(true);
  p->SetPlacementScene(zrPlacementSceneNew);
  p->SetBounds(0, 0, 500, 150);
  p->SetStyle(StyleSheet ? StyleSheet : (Scene ? Scene->GetStyle() : nullptr));
  p->SetPlacementTarget(Target);
  if (Target) {
    const TzrMatrix m = Target->GetAbsoluteMatrix();
    // Takes over the target's absolute scale, so a popup for a target zoomed to 1.5 is drawn at
    // 1.5 too.
    p->GetScale()->SetPoint({m.m11, m.m22});
  }
  p->ApplyResource();
  TzrVisualObject* icon = MakeIcon(p, Type, Bitmap);
  // The icon is 64 wide, so the indent is 74 and the labels get a left padding of 104; without an
  // icon it is 30.
  const float indent = icon ? icon->GetWidth() + 10 : 0;
  if (TzrVisualObject* title = MakeLabel(p, Title, vaTop, 30, {30 + indent, 10, 30, 0})) {
    const TPropPath size = FindPropPath(title, "Font.Size");
    // Enlarges whatever size the label came with: 10 becomes 14. A label without Font.Size keeps
    // its look.
    if (size) size.Prop->SetFloat(size.Instance, size.Prop->GetFloat(size.Instance) * 1.4L);
  }
  MakeLabel(p, Message, vaClient, 50, {30 + indent, 0, 30, 0});
  MakeButtons(p, Buttons);
  p->SetDisableScene(DisableScene && Scene);
  // The popup is no node of Scene: the scene's root is disabled here.
  TzrObject* root = DisableScene && Scene ? Scene->GetRoot() : nullptr;
  TzrVisualObject* disabled = root && root->GetIsVisual() ? root->GetVisual() : nullptr;
  const bool was = disabled && disabled->GetEnabled();
  TzrFreeWatch watchRoot(disabled);
  if (disabled) disabled->SetEnabled(false);
  // The popup may be freed during its own modal run, so it is deleted below only if it still
  // exists.
  TzrFreeWatch watch(p);
  const int result = p->PopupModal();
  if (!watch.Freed()) delete p;
  // Restores the state found before, not simply true: when a second message opens over the same
  // scene, its end leaves the root disabled for the first.
  if (disabled && !watchRoot.Freed()) disabled->SetEnabled(was);
  return result;
}
