/*
 * Builds form rows that pair a caption on the left with one editing control, so a caller can treat
 * the two as a single control. The base class makes the caption and offers helpers for the inner
 * parts; each derived constructor sets the size, creates its control, marks it as internal and
 * routes its change event to the row's OnChange. Values are not copied: accessors read and write
 * the inner control directly. The track bar and angle rows also show the value in a second label,
 * which UpdateLabel derives from the control. Registration makes the classes known under one
 * category.
 */
#include "controls/zr_compound.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_angle_button.h"
#include "controls/zr_calendar.h"
#include "controls/zr_color_button.h"
#include "controls/zr_image_control.h"
#include "controls/zr_labels.h"
#include "controls/zr_memo.h"
#include "controls/zr_number_box.h"
#include "controls/zr_popup_buttons.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_classes.h"
#include "scene/zr_text_forms.h"

// ---- the shared part

const TClassInfo* TzrCompoundControl::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrCompoundControl>("TzrCompoundControl", TzrControl::Class());
  return info;
}

TzrCompoundControl::TzrCompoundControl(TComponent* AOwner) : TzrControl(AOwner) {
  // The row is owner and parent of its parts, so they are freed with it, and fixed names such as
  // "TextLabel" need to be unique only within one row.
  FTextLabel = new TzrLabel(this);
  FTextLabel->SetParent(this);
  FTextLabel->SetAlign(vaLeft);
  FTextLabel->SetName("TextLabel");
  FTextLabel->SetText(u"Caption");
  // The caption takes 70 of the width and its text ends 5 short of the control, so captions in
  // stacked rows line up on their right edge. A row 200 wide leaves 130 for the rest.
  FTextLabel->SetWidth(70);
  FTextLabel->SetTextAlign(zrTextAlignFar);
  FTextLabel->SetWordWrap(false);
  FTextLabel->GetPadding()->SetRight(5);
  MarkInner(FTextLabel);
}

void TzrCompoundControl::MarkInner(TzrVisualObject* AObject) {
  // The constructor makes the parts anew each time, so streaming them as children as well would
  // give a loaded row two of each.
  AObject->SetStored(false);
  AObject->SetLocked(true);
}

TzrControl* TzrCompoundControl::MakeHolder(TzrAlign AAlign) {
  // The holder takes the aligned area so that the control inside can be centred vertically at its
  // own height instead of being stretched to the row's.
  auto* holder = new TzrControl(this);
  holder->SetParent(this);
  holder->SetAlign(AAlign);
  MarkInner(holder);
  return holder;
}

TzrValueLabel* TzrCompoundControl::MakeValueLabel(TzrVisualObject* Holder) {
  auto* label = new TzrValueLabel(this);
  label->SetParent(Holder);
  label->SetName("ValueLabel");
  label->SetAlign(vaVertCenter);
  // A placeholder until the first UpdateLabel; the constructors that use this label do not call it
  // themselves.
  label->SetText(u"0");
  label->GetPadding()->SetLeft(5);
  MarkInner(label);
  return label;
}

void TzrCompoundControl::DoChange(TObject* Sender) {
  // Sender is passed on as it came, so a handler receives the inner control, not the row. A row
  // without a handler ignores the change.
  if (OnChange) OnChange(Sender);
}

// ---- text box

const TClassInfo* TzrCompoundTextBox::Class() {
  using T = TzrCompoundTextBox;
  // The parts have no setter: they can be read and configured but not replaced. Value is the inner
  // box's text under another name. The other rows follow the same pattern.
  static const TClassInfo* info = TClassDecl<T>("TzrCompoundTextBox", TzrCompoundControl::Class())
                                      .Prop("TextLabel", &T::GetTextLabel, nullptr)
                                      .Prop("TextBox", &T::GetTextBox, nullptr)
                                      .Prop("Value", &T::GetText, &T::SetText)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundTextBox::TzrCompoundTextBox(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 21);
  TzrControl* holder = MakeHolder(vaClient);
  FTextBox = new TzrTextBox(this);
  FTextBox->SetParent(holder);
  FTextBox->SetName("TextBox");
  FTextBox->SetAlign(vaVertCenter);
  MarkInner(FTextBox);
  // Connected after the set-up, so the steps above reach no handler of the row.
  FTextBox->OnChange = [this](TObject* Sender) { DoChange(Sender); };
}

TzrCompoundTextBox::~TzrCompoundTextBox() {
  // The inner box is freed by the inherited destructor, when this class's part of the row no
  // longer exists; a change it reported then would call into that.
  if (FTextBox) FTextBox->OnChange = nullptr;
}

// The row keeps no text of its own, so edits by the user and calls to SetText cannot drift apart.
const std::u16string& TzrCompoundTextBox::GetText() const { return FTextBox->GetText(); }
void TzrCompoundTextBox::SetText(const std::u16string& Value) { FTextBox->SetText(Value); }

// ---- memo

const TClassInfo* TzrCompoundMemo::Class() {
  using T = TzrCompoundMemo;
  static const TClassInfo* info = TClassDecl<T>("TzrCompoundMemo", TzrCompoundControl::Class())
                                      .Prop("TextLabel", &T::GetTextLabel, nullptr)
                                      .Prop("Memo", &T::GetMemo, nullptr)
                                      .Prop("Value", &T::GetText, &T::SetText)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundMemo::TzrCompoundMemo(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 60);
  FMemo = new TzrMemo(this);
  // The memo sits directly in the row without a holder, because it should fill the full height
  // beside the caption rather than be centred in it.
  FMemo->SetParent(this);
  FMemo->SetName("Memo");
  FMemo->SetAlign(vaClient);
  MarkInner(FMemo);
  FMemo->OnChange = [this](TObject* Sender) { DoChange(Sender); };
}

// The memo commits a pending edit when it loses the focus as it is freed,
// after this compound is gone.
TzrCompoundMemo::~TzrCompoundMemo() {
  if (FMemo) FMemo->OnChange = nullptr;
}

const std::u16string& TzrCompoundMemo::GetText() const { return FMemo->GetText(); }
void TzrCompoundMemo::SetText(const std::u16string& Value) { FMemo->SetText(Value); }

// ---- number box

const TClassInfo* TzrCompoundNumberBox::Class() {
  using T = TzrCompoundNumberBox;
  static const TClassInfo* info = TClassDecl<T>("TzrCompoundNumberBox", TzrCompoundControl::Class())
                                      .Prop("TextLabel", &T::GetTextLabel, nullptr)
                                      .Prop("NumberBox", &T::GetNumberBox, nullptr)
                                      .Prop("Value", &T::GetValue, &T::SetValue)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundNumberBox::TzrCompoundNumberBox(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 21);
  TzrControl* holder = MakeHolder(vaClient);
  FNumberBox = new TzrNumberBox(this);
  // As in the text row, the holder gives the box the free width while vaVertCenter leaves its
  // height alone.
  FNumberBox->SetParent(holder);
  FNumberBox->SetName("NumberBox");
  FNumberBox->SetAlign(vaVertCenter);
  MarkInner(FNumberBox);
  FNumberBox->OnChange = [this](TObject* Sender) { DoChange(Sender); };
}

// As the memo: a box that commits on losing the focus calls no handler of
// a compound being freed.
TzrCompoundNumberBox::~TzrCompoundNumberBox() {
  if (FNumberBox) FNumberBox->OnChange = nullptr;
}

// Read from the box on each call, so the result is what the box holds now and not the last value
// passed to SetValue.
float TzrCompoundNumberBox::GetValue() const { return FNumberBox->GetValue(); }
void TzrCompoundNumberBox::SetValue(float Value) { FNumberBox->SetValue(Value); }

// ---- popup box

const TClassInfo* TzrCompoundPopupBox::Class() {
  using T = TzrCompoundPopupBox;
  static const TClassInfo* info = TClassDecl<T>("TzrCompoundPopupBox", TzrCompoundControl::Class())
                                      .Prop("TextLabel", &T::GetTextLabel, nullptr)
                                      .Prop("PopupBox", &T::GetPopupBox, nullptr)
                                      .Prop("Value", &T::GetValue, &T::SetValue)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundPopupBox::TzrCompoundPopupBox(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 21);
  TzrControl* holder = MakeHolder(vaClient);
  FPopupBox = new TzrPopupBox(this);
  FPopupBox->SetParent(holder);
  FPopupBox->SetName("PopupBox");
  FPopupBox->SetAlign(vaVertCenter);
  MarkInner(FPopupBox);
  FPopupBox->OnChange = [this](TObject* Sender) { DoChange(Sender); };
}

// Value is the index of the chosen entry, not its text; the entries themselves are set up through
// the PopupBox property.
int TzrCompoundPopupBox::GetValue() const { return FPopupBox->GetItemIndex(); }
void TzrCompoundPopupBox::SetValue(int Value) { FPopupBox->SetItemIndex(Value); }

// ---- colour button

const TClassInfo* TzrCompoundColorButton::Class() {
  using T = TzrCompoundColorButton;
  static const TClassInfo* info =
      TClassDecl<T>("TzrCompoundColorButton", TzrCompoundControl::Class())
          .Prop("TextLabel", &T::GetTextLabel, nullptr)
          .Prop("ColorButton", &T::GetColorButton, nullptr)
          .Prop("Value", &T::GetValue, &T::SetValue)
          .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundColorButton::TzrCompoundColorButton(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 21);
  TzrControl* holder = MakeHolder(vaLeft);
  // Aligned left with a fixed width, unlike the other holders, so the button does not grow with
  // the row: of 200, the caption takes 70, the button 60, and 70 stay empty.
  holder->SetWidth(60);
  FColorButton = new TzrColorButton(this);
  FColorButton->SetParent(holder);
  FColorButton->SetName("ColorButton");
  FColorButton->SetAlign(vaVertCenter);
  MarkInner(FColorButton);
  FColorButton->OnChange = [this](TObject* Sender) { DoChange(Sender); };
}

// The colour travels as a string in the form the button uses; the row neither parses nor checks
// it.
std::string TzrCompoundColorButton::GetValue() const { return FColorButton->GetColor(); }
void TzrCompoundColorButton::SetValue(const std::string& Value) { FColorButton->SetColor(Value); }

// ---- image

const TClassInfo* TzrCompoundImage::Class() {
  using T = TzrCompoundImage;
  // This row has no Value: the picture is reached through the Image property, and only the change
  // event is passed on.
  static const TClassInfo* info = TClassDecl<T>("TzrCompoundImage", TzrCompoundControl::Class())
                                      .Prop("TextLabel", &T::GetTextLabel, nullptr)
                                      .Prop("Image", &T::GetImage, nullptr)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundImage::TzrCompoundImage(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 60);
  FImage = new TzrImageControl(this);
  FImage->SetParent(this);
  FImage->SetName("Image");
  FImage->SetAlign(vaClient);
  MarkInner(FImage);
  FImage->OnChange = [this](TObject* Sender) { DoChange(Sender); };
}

// ---- track bar

const TClassInfo* TzrCompoundTrackBar::Class() {
  using T = TzrCompoundTrackBar;
  // DecimalDigits and Suffix affect the value label only; range and step are set on the inner bar
  // through TrackBar.
  static const TClassInfo* info =
      TClassDecl<T>("TzrCompoundTrackBar", TzrCompoundControl::Class())
          .Prop("DecimalDigits", &T::GetDecimalDigits, &T::SetDecimalDigits)
          .Default(2)
          .Prop("TextLabel", &T::GetTextLabel, nullptr)
          .Prop("TrackBar", &T::GetTrackBar, nullptr)
          .Prop("ValueLabel", &T::GetValueLabel, nullptr)
          .Prop("Suffix", &T::GetSuffix, &T::SetSuffix)
          .Prop("Value", &T::GetValue, &T::SetValue)
          .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundTrackBar::TzrCompoundTrackBar(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 20);
  TzrControl* track = MakeHolder(vaClient);
  TzrControl* right = MakeHolder(vaRight);
  // The value label gets a fixed 50 on the right, which leaves 200 - 70 - 50 = 80 for the bar at
  // the default size. Longer suffixes need a wider holder.
  right->SetWidth(50);
  FTrackBar = new TzrTrackBar(this);
  FTrackBar->SetParent(track);
  FTrackBar->SetName("TrackBar");
  FTrackBar->SetAlign(vaVertCenter);
  MarkInner(FTrackBar);
  FValueLabel = MakeValueLabel(right);
  // Keys and clicks change the value without touching the label; a drag
  // of the thumb updates it at every step.
  FTrackBar->OnChange = [this](TObject* Sender) { DoChange(Sender); };
  FTrackBar->OnTracking = [this](TObject*) { UpdateLabel(); };
}

float TzrCompoundTrackBar::GetValue() const { return FTrackBar->GetValue(); }

void TzrCompoundTrackBar::SetValue(float Value) {
  FTrackBar->SetValue(Value);
  // The label is refreshed here because a value set by code is not a drag and so cannot count on
  // OnTracking. UpdateLabel reads the bar again, so the label shows what the bar kept, not the
  // argument.
  UpdateLabel();
}

void TzrCompoundTrackBar::SetDecimalDigits(int Value) {
  // The label depends on the digits only through UpdateLabel, so an unchanged count needs no new
  // text.
  if (FDecimalDigits == Value) return;
  FDecimalDigits = Value;
  UpdateLabel();
}

void TzrCompoundTrackBar::SetSuffix(const std::u16string& Value) {
  if (FSuffix == Value) return;
  FSuffix = Value;
  UpdateLabel();
}

void TzrCompoundTrackBar::UpdateLabel() {
  const float value = FTrackBar->GetValue();
  // The step decides the form. With step 0 or 0.25 and two digits, 3.7 shows as "3.70"; with step
  // 1 or 5 it is cut, not rounded, to "3". On whole steps -0.4 truncates to -0, which adding 0.0f
  // turns into 0.
  const float step = FTrackBar->GetFrequency();
  // The whole part of a value on whole steps; -0 shows as 0. The fraction
  // follows the user's decimal separator.
  const std::u16string text = step == 0 || step != std::trunc(step)
                                  ? zrFixedFloatText(value, FDecimalDigits)
                                  : zrFixedFloatText(std::trunc(value) + 0.0f, 0);
  // The text goes through UTF-8 because the separator conversion works on that. The suffix is
  // added afterwards, so a point inside it, as in " sq.m", is not converted.
  FValueLabel->SetText(UTF8ToUTF16(ToUserDecimalMarks(UTF16ToUTF8(text))) + FSuffix);
}

// ---- angle bar

const TClassInfo* TzrCompoundAngleBar::Class() {
  using T = TzrCompoundAngleBar;
  static const TClassInfo* info = TClassDecl<T>("TzrCompoundAngleBar", TzrCompoundControl::Class())
                                      .Prop("TextLabel", &T::GetTextLabel, nullptr)
                                      .Prop("AngleButton", &T::GetAngleButton, nullptr)
                                      .Prop("ValueLabel", &T::GetValueLabel, nullptr)
                                      .Prop("Value", &T::GetValue, &T::SetValue)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrCompoundAngleBar::TzrCompoundAngleBar(TComponent* AOwner) : TzrCompoundControl(AOwner) {
  SetBounds(0, 0, 200, 20);
  // Built by hand instead of through MakeHolder only to give it a width before it is aligned;
  // otherwise it is a holder like the others.
  TzrControl* dial = new TzrControl(this);
  dial->SetParent(this);
  dial->SetWidth(40);
  dial->SetAlign(vaClient);
  MarkInner(dial);
  TzrControl* right = MakeHolder(vaRight);
  FAngleBar = new TzrAngleButton(this);
  FAngleBar->SetParent(dial);
  // The component is named "AngleBar" although the published property is AngleButton; a lookup by
  // name has to use the former.
  FAngleBar->SetName("AngleBar");
  FAngleBar->SetAlign(vaFit);
  MarkInner(FAngleBar);
  FValueLabel = MakeValueLabel(right);
  // Each change the dial reports also refreshes the label, so unlike the track bar row this one
  // needs no separate tracking handler.
  FAngleBar->OnChange = [this](TObject* Sender) {
    DoChange(Sender);
    UpdateLabel();
  };
}

float TzrCompoundAngleBar::GetValue() const { return FAngleBar->GetValue(); }

void TzrCompoundAngleBar::SetValue(float Value) {
  FAngleBar->SetValue(Value);
  // Explicit, so the label is right even if the dial reports no change for this value.
  UpdateLabel();
}

void TzrCompoundAngleBar::UpdateLabel() {
  // Cuts toward zero: 45.9 shows as "45." and -12.7 as "-12.". Going through an integer also loses
  // the sign of -0.5, which shows as "0.".
  const long whole = long(std::trunc(FAngleBar->GetValue()));
  FValueLabel->SetText(UTF8ToUTF16(std::to_string(whole)) + u".");
}

void RegisterCompoundControls() {
  // The initialiser of a static local runs once, so repeated calls register nothing twice.
  // TzrCalendar is registered here as well, though it is not built in this code.
  static const bool registered = [] {
    RegisterZRObjects(
        "Compound",
        {TzrCompoundTrackBar::Class(), TzrCompoundAngleBar::Class(), TzrCompoundTextBox::Class(),
         TzrCompoundMemo::Class(), TzrCompoundNumberBox::Class(), TzrCompoundPopupBox::Class(),
         TzrCompoundColorButton::Class(), TzrCompoundImage::Class(), TzrCalendar::Class()});
    return true;
  }();
  (void)registered;
}
