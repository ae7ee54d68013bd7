/*
 * Keeps the panel's children in an inner content object and collapses by hiding that object and
 * shrinking the control to its button's height. The open height is rebuilt from the button and the
 * content, so the content's height is the value that must survive a collapse. The button and the
 * check box belong to the style: ApplyStyle finds and hooks them, FreeStyle forgets them, and the
 * other methods allow for their absence.
 */
#include "controls/zr_expander.h"

#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_position.h"
#include "scene/zr_stream.h"
#include "scene/zr_text_forms.h"

namespace {

constexpr float HeaderHeight = 25;

}  // namespace

const TClassInfo* TzrExpander::Class() {
  using T = TzrExpander;
  static const TClassInfo* info =
      TClassDecl<T>("TzrExpander", TzrTextControl::Class())
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Prop("Text", &T::GetText, &T::SetText)
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("IsExpanded", &T::GetIsExpanded, &T::SetIsExpanded)
          .Default(true)
          .Prop("IsChecked", &T::GetIsChecked, &T::SetIsChecked)
          .Default(true)
          .Prop("ShowCheck", &T::GetShowCheck, &T::SetShowCheck)
          .Default(false)
          .Event("OnCheckChange", &T::OnCheckChange);
  return info;
}

TzrExpander::TzrExpander(TComponent* AOwner) : TzrTextControl(AOwner) {
  SetWidth(130);
  SetHeight(130);
  SetAutoTranslate(true);
  // FContent is set only after the content has its parent; until then AddObject adds to the
  // expander itself, which keeps the content from being added to itself.
  auto* content = new TzrContent(this);
  content->SetParent(this);
  content->SetClipChildren(false);
  content->SetHitTest(false);
  content->SetLocked(true);
  // The constructor always makes the content, so it is not streamed as a child; DefineProperties
  // carries its height instead.
  content->SetStored(false);
  content->GetPadding()->SetTop(HeaderHeight);
  content->SetBounds(0, 0, GetWidth(), GetHeight());
  FContent = content;
  Realign();
}

TzrExpander::~TzrExpander() {
  // Nothing is deleted here: the content has this expander as its owner, and the pointers are only
  // cleared.
  Destroying();
  FContent = nullptr;
  FButton = nullptr;
  FCheck = nullptr;
}

void TzrExpander::DefineProperties(TFiler* Filer) {
  TzrTextControl::DefineProperties(Filer);
  Filer->DefineProperty(
      "ContentSize",
      [this](TReader* Reader) {
        const float size = zrStrToFloat(UTF8ToUTF16(Reader->ReadString()));
        if (FContent) FContent->SetHeight(size);
      },
      [this](TWriter* Writer) {
        if (FContent) Writer->WriteString(UTF16ToUTF8(zrFloatToStr(FContent->GetHeight())));
      },
      FContent != nullptr);
}

void TzrExpander::AddObject(TzrObject* AObject) {
  if (!AObject) return;
  // The content itself and the style's root belong directly to the expander; other objects are
  // passed on to the content.
  if (!FContent || AObject == FContent || AObject == GetResourceLink()) {
    TzrTextControl::AddObject(AObject);
    return;
  }
  FContent->AddObject(AObject);
}

TzrVisualObject* TzrExpander::DesignClick() {
  TzrVisualObject* result = TzrTextControl::DesignClick();
  SetIsExpanded(!FIsExpanded);
  return result;
}

void TzrExpander::Realign() {
  TzrTextControl::Realign();
  if (IsLoading() || FDisableAlign) return;
  // Sizing the content can lead back into Realign, and the flag stops that inner call.
  const TFlagHold guard(FDisableAlign);
  // While collapsed the content keeps its size, because expanding computes the total height from
  // it.
  if (!FContent || !FIsExpanded) return;
  const float top = FContent->GetPadding()->GetTop();
  FContent->GetPosition()->SetPoint({0, top});
  FContent->SetWidth(GetWidth());
  // A height of 130 with the top padding of 25 leaves the content 105.
  FContent->SetHeight(GetHeight() - top);
}

void TzrExpander::StartExpandedTriggers() {
  StartTriggerAnimation(this, "IsExpanded");
  if (FButton) FButton->StartTriggerAnimation(this, "IsExpanded");
}

void TzrExpander::SetIsExpanded(bool Value) {
  if (FIsExpanded == Value) return;
  // The style has to be there first, since the button's height is needed for the new total.
  if (!GetResourceLink()) ApplyResource();
  // Set before the height changes, so that a Realign they cause sees the new state and a collapse
  // does not squeeze the content.
  FIsExpanded = Value;
  if (Value) {
    if (FContent) FContent->SetVisible(true);
    // A button of 25 and a content of 105 bring back 130.
    if (FButton && FContent) SetHeight(FButton->GetHeight() + FContent->GetHeight());
    Repaint();
  } else {
    Repaint();
    if (FContent) FContent->SetVisible(false);
    if (FButton) SetHeight(FButton->GetHeight());
  }
  StartExpandedTriggers();
}

void TzrExpander::SetIsChecked(bool Value) {
  if (FIsChecked == Value) return;
  FIsChecked = Value;
  if (FContent) FContent->SetEnabled(Value);
  // Without a style there is no check box yet; ApplyStyle hands it the state later.
  if (!FCheck) return;
  // The check box reports every change; one made in code is not the user's.
  const TFlagHold guard(FSettingCheck);
  FCheck->SetIsChecked(Value);
}

void TzrExpander::SetShowCheck(bool Value) {
  if (FShowCheck == Value) return;
  FShowCheck = Value;
  if (FCheck) FCheck->SetVisible(Value);
}

void TzrExpander::DoButtonClick(TObject*) { SetIsExpanded(!FIsExpanded); }

void TzrExpander::DoCheckChange(TObject*) {
  if (!FCheck || FSettingCheck) return;
  // Takes the state straight from the check box, which has already changed, instead of going
  // through SetIsChecked.
  FIsChecked = FCheck->GetIsChecked();
  if (FContent) FContent->SetEnabled(FIsChecked);
  if (OnCheckChange) OnCheckChange(this);
}

void TzrExpander::ApplyStyle() {
  TzrTextControl::ApplyStyle();
  if (auto* check = dynamic_cast<TzrCheckBox*>(FindResource("checkbox"))) {
    FCheck = check;
    check->SetVisible(FShowCheck);
    // Given its state before the handler is attached, so that setting up a new check box is not
    // reported as a change.
    check->SetIsChecked(FIsChecked);
    check->OnChange = [this](TObject* Sender) { DoCheckChange(Sender); };
  }
  if (auto* button = dynamic_cast<TzrCustomButton*>(FindResource("button"))) {
    FButton = button;
    button->OnClick = [this](TObject* Sender) { DoButtonClick(Sender); };
    button->ApplyResource();
    button->StartTriggerAnimation(this, "IsExpanded");
    button->SetCanFocused(false);
  }
  StartTriggerAnimation(this, "IsExpanded");
}

void TzrExpander::FreeStyle() {
  TzrTextControl::FreeStyle();
  // The parts go away with the style, so the pointers must not outlive it.
  FCheck = nullptr;
  FButton = nullptr;
}
