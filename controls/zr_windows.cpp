/*
 * Implements window-frame controls whose look comes from named style parts. Each class describes
 * its properties in a table that Class() builds once, and the display settings live in fields.
 * Changing such a setting leads back to ApplyStyle, which copies the fields to the parts it finds
 * and skips those the style lacks. TzrHudWindow builds on the TzrWindow pass: the inherited
 * ApplyStyle runs first and the HUD settings are laid over its result. The close button works
 * apart from this, carrying a pending press from MouseDown to MouseUp, where it closes the host
 * form if asked to and then fires its click.
 */
#include "controls/zr_windows.h"

#include "controls/zr_host_form.h"
#include "controls/zr_objects.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_brush.h"
#include "scene/zr_font.h"

namespace {

TzrVisualObject* FindVisualPart(TzrControl* AControl, const char* AName) {
  TzrObject* part = AControl->FindResource(AName);
  // Callers must test for null, since a style need not contain the part.
  return part ? part->GetVisual() : nullptr;
}

// Shown or hidden at run time, and hidden in the designer too when hidden.
void ShowPart(TzrVisualObject* APart, bool AShow) {
  APart->SetVisible(AShow);
  APart->SetDesignHide(!AShow);
}

}  // namespace

// ---------------------------------------------------------------- close button

const TClassInfo* TzrCloseButton::Class() {
  using T = TzrCloseButton;
  static const TClassInfo* info = TClassDecl<T>("TzrCloseButton", TzrControl::Class())
                                      .Event("OnClick", &T::OnClick)
                                      .Prop("CloseForm", &T::GetCloseForm, &T::SetCloseForm)
                                      .Default(true);
  return info;
}

TzrCloseButton::TzrCloseButton(TComponent* AOwner) : TzrControl(AOwner) {
  FCanFocused = false;
  // The release must reach the button wherever it happens: a press whose
  // release went to another node would stay pending and close the form at
  // the next release that lands here.
  FAutoCapture = true;
  SetBounds(0, 0, 20, 20);
}

void TzrCloseButton::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseDown may free the button
  TzrControl::MouseDown(Button, Shift, X, Y);
  // Recorded after the inherited call, and only if the button survived it; MouseUp does nothing
  // without this flag.
  if (!watch.Freed() && Button == mbLeft) FPressing = true;
}

void TzrCloseButton::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // closing the form may free the button
  TzrControl::MouseUp(Button, Shift, X, Y);
  if (watch.Freed() || !FPressing) return;
  // Cleared before the form closes and the handler runs, because either may free the button, and
  // so that a release arriving meanwhile does not count the same press twice.
  FPressing = false;
  if (FCloseForm)
    if (TForm* form = zrHostForm(this)) form->Close();
  if (!watch.Freed() && OnClick) {
    // The handler runs from a local copy. If it frees the button or assigns OnClick anew, the
    // function being executed still exists until it returns.
    TNotifyEvent handler = OnClick;
    handler(this);
  }
}

// ---------------------------------------------------------------- size grip, bars

const TClassInfo* TzrSizeGrip::Class() {
  static const TClassInfo* info = TClassDecl<TzrSizeGrip>("TzrSizeGrip", TzrControl::Class());
  return info;
}

const TClassInfo* TzrStatusBar::Class() {
  using T = TzrStatusBar;
  static const TClassInfo* info =
      TClassDecl<T>("TzrStatusBar", TzrControl::Class())
          .Enum("Align", &T::GetAlign, &T::SetAlign, zrAlignInfo())
          .Default(vaBottom)
          .Prop("ShowSizeGrip", &T::GetShowSizeGrip, &T::SetShowSizeGrip);
  return info;
}

TzrStatusBar::TzrStatusBar(TComponent* AOwner) : TzrControl(AOwner) {
  SetHeight(22);
  // Has to agree with the vaBottom default in Class(), so that a bar left unchanged counts as
  // having its default alignment.
  SetAlign(vaBottom);
}

void TzrStatusBar::SetShowSizeGrip(bool Value) {
  if (FShowSizeGrip == Value) return;
  FShowSizeGrip = Value;
  // Assigning the resource its own current value is what makes the style apply again, and so
  // brings the new setting to the grip.
  SetResource(GetResource());
}

void TzrStatusBar::ApplyStyle() {
  TzrControl::ApplyStyle();
  TzrVisualObject* grip = FindVisualPart(this, "sizegrip");
  if (!grip) return;
  grip->SetVisible(FShowSizeGrip);
  // In the designer the grip keeps the locking and hit testing its style gave it. At run time it
  // is unlocked and made to take hits, so that the user can grab it.
  if (Designing()) return;
  grip->SetLocked(false);
  grip->SetHitTest(true);
}

const TClassInfo* TzrToolBar::Class() {
  using T = TzrToolBar;
  static const TClassInfo* info = TClassDecl<T>("TzrToolBar", TzrControl::Class())
                                      .Enum("Align", &T::GetAlign, &T::SetAlign, zrAlignInfo())
                                      .Default(vaTop);
  return info;
}

TzrToolBar::TzrToolBar(TComponent* AOwner) : TzrControl(AOwner) {
  SetHeight(40);
  // Matches the vaTop default in Class(); the two must change together.
  SetAlign(vaTop);
}

// ---------------------------------------------------------------- window

const TClassInfo* TzrWindow::Class() {
  using T = TzrWindow;
  static const TClassInfo* info =
      TClassDecl<T>("TzrWindow", TzrTextControl::Class())
          .Prop("ShowCloseButton", &T::GetShowCloseButton, &T::SetShowCloseButton)
          .Default(true)
          .Prop("ShowSizeGrip", &T::GetShowSizeGrip, &T::SetShowSizeGrip)
          .Default(true)
          .Event("OnCloseClick", &T::OnCloseClick)
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("Font", &T::GetFont, &T::SetFont)
          // Always written: a window starts near-aligned.
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Prop("Text", &T::GetText, &T::SetText);
  return info;
}

TzrWindow::TzrWindow(TComponent* AOwner) : TzrTextControl(AOwner) {
  SetAutoTranslate(true);
  // The frame itself is not a hit target; its parts carry their own hit test setting.
  FHitTest = false;
  SetTextAlign(zrTextAlignNear);
  SetBounds(0, 0, 200, 200);
}

void TzrWindow::SetShowCloseButton(bool Value) {
  // An unchanged value returns early, which saves applying the style again for nothing.
  if (FShowCloseButton == Value) return;
  FShowCloseButton = Value;
  SetResource(GetResource());
}

void TzrWindow::SetShowSizeGrip(bool Value) {
  if (FShowSizeGrip == Value) return;
  FShowSizeGrip = Value;
  SetResource(GetResource());
}

void TzrWindow::ApplyStyle() {
  // The inherited call comes first, so that the lookups below search the style it has applied.
  TzrTextControl::ApplyStyle();
  if (TzrVisualObject* close = FindVisualPart(this, "close")) {
    close->SetVisible(FShowCloseButton);
    auto* button = dynamic_cast<TzrCloseButton*>(close);
    // The button gets a copy of the handler at this moment. An OnCloseClick assigned later reaches
    // it only when the style is next applied. A "close" part of another class gets its visibility
    // set but no handler.
    if (button && OnCloseClick) {
      button->SetCloseForm(false);
      button->OnClick = OnCloseClick;
    }
  }
  if (TzrVisualObject* grip = FindVisualPart(this, "sizegrip")) grip->SetVisible(FShowSizeGrip);
}

// ---------------------------------------------------------------- HUD window

const TEnumInfo& zrCloseAlignInfo() {
  // The names must stay in the order of the TzrCloseAlign values: left is 0, right is 1.
  static const TEnumInfo info("TzrCloseAlign", {"zrButtonAlignLeft", "zrButtonAlignRight"});
  return info;
}

const TClassInfo* TzrHudWindow::Class() {
  using T = TzrHudWindow;
  // The defaults repeat the field initialisers in the class and must change with them.
  // StrokeThickness uses a test instead of a default: 1 is not stored, 2 is.
  static const TClassInfo* info =
      TClassDecl<T>("TzrHudWindow", TzrWindow::Class())
          .Prop("DisableShadowOnOSX", &T::GetDisableShadowOnOSX, &T::SetDisableShadowOnOSX)
          .Default(true)
          .Enum("ButtonAlign", &T::GetButtonAlign, &T::SetButtonAlign, zrCloseAlignInfo())
          .Default(zrButtonAlignLeft)
          .Prop("Fill", &T::GetFill, &T::SetFill)
          .Prop("Stroke", &T::GetStroke, &T::SetStroke)
          .Prop("StrokeThickness", &T::GetStrokeThickness, &T::SetStrokeThickness)
          .Stored(&T::StrokeThicknessStored)
          .Enum("StrokeCap", &T::GetStrokeCap, &T::SetStrokeCap, zrStrokeCapInfo())
          .Default(zrCapFlat)
          .Enum("StrokeDash", &T::GetStrokeDash, &T::SetStrokeDash, zrStrokeDashInfo())
          .Default(zrDashSolid)
          .Enum("StrokeJoin", &T::GetStrokeJoin, &T::SetStrokeJoin, zrStrokeJoinInfo())
          .Default(zrJoinMiter)
          .Prop("ShowCaption", &T::GetShowCaption, &T::SetShowCaption)
          .Default(true);
  return info;
}

TzrHudWindow::TzrHudWindow(TComponent* AOwner)
    : TzrWindow(AOwner),
      FFill(std::make_unique<TzrBrush>(zrBrushSolid, 0xEA2F2F2F)),
      FStroke(std::make_unique<TzrBrush>(zrBrushSolid, 0x5B000000)) {
  // A brush can be edited in place through GetFill or GetStroke without passing a setter of the
  // window; these hooks make such an edit refresh the style too.
  FFill->OnChanged = [this](TObject* Sender) { DoFillChanged(Sender); };
  FStroke->OnChanged = [this](TObject* Sender) { DoFillChanged(Sender); };
  GetFont()->SetStyle(zrFontBold);
}

TzrHudWindow::~TzrHudWindow() {
  Destroying();
  // The brushes are members and outlive this body. Their callbacks hold a pointer to the window,
  // so they are detached before it is taken apart.
  FFill->OnChanged = nullptr;
  FStroke->OnChanged = nullptr;
}

void TzrHudWindow::Changed() {
  // While loading, properties arrive one after another, and applying the style for each would work
  // with half-read settings. Unlike SetResource, this calls ApplyStyle directly.
  if (!IsLoading()) ApplyStyle();
}

void TzrHudWindow::DoFillChanged(TObject*) { Changed(); }

// The window keeps its own brush object and assigns Value to it, so the pointer ApplyStyle gives
// to the "back" part is not replaced. The refresh comes through the brush's OnChanged.
void TzrHudWindow::SetFill(TzrBrush* Value) { FFill->Assign(Value); }

void TzrHudWindow::SetStroke(TzrBrush* Value) { FStroke->Assign(Value); }

void TzrHudWindow::SetDisableShadowOnOSX(bool Value) {
  if (FDisableShadowOnOSX == Value) return;
  FDisableShadowOnOSX = Value;
  // Goes through the resource, as the setters of TzrWindow do, rather than through Changed like
  // the stroke and caption setters.
  SetResource(GetResource());
}

void TzrHudWindow::SetStrokeThickness(float Value) {
  if (FStrokeThickness == Value) return;
  FStrokeThickness = Value;
  // Reaches the stroke's thickness and margins as well as the caption's height and padding, which
  // all derive from this value.
  Changed();
}

void TzrHudWindow::SetStrokeCap(TzrStrokeCap Value) {
  if (FStrokeCap == Value) return;
  FStrokeCap = Value;
  Changed();
}

void TzrHudWindow::SetStrokeDash(TzrStrokeDash Value) {
  if (FStrokeDash == Value) return;
  FStrokeDash = Value;
  Changed();
}

void TzrHudWindow::SetStrokeJoin(TzrStrokeJoin Value) {
  if (FStrokeJoin == Value) return;
  FStrokeJoin = Value;
  Changed();
}

void TzrHudWindow::SetButtonAlign(TzrCloseAlign Value) {
  if (FCloseAlign == Value) return;
  FCloseAlign = Value;
  Changed();
}

void TzrHudWindow::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  Changed();
}

void TzrHudWindow::ApplyStyle() {
  // Must run first: it sets the close button's visibility from ShowCloseButton, which the test
  // below relies on.
  TzrWindow::ApplyStyle();
  const float t = FStrokeThickness;
  if (auto* close = dynamic_cast<TzrCloseButton*>(FindResource("close"))) {
    close->SetAlign(FCloseAlign == zrButtonAlignRight ? vaRight : vaLeft);
    // Still visible here means that ShowCloseButton is on, so the button shows only when
    // ShowCaption is on as well. With ShowCloseButton off and ShowCaption on it is left hidden.
    if (close->GetVisible()) ShowPart(close, FShowCaption);
  }
  if (auto* back = dynamic_cast<TzrShape*>(FindResource("back"))) back->SetFill(FFill.get());
  if (auto* stroke = dynamic_cast<TzrShape*>(FindResource("stroke"))) {
    // The window remains the owner of the brush; the shape is given a plain pointer.
    stroke->SetStroke(FStroke.get());
    stroke->SetStrokeThickness(t);
    stroke->SetStrokeCap(FStrokeCap);
    stroke->SetStrokeDash(FStrokeDash);
    stroke->SetStrokeJoin(FStrokeJoin);
    // The margin equals the line thickness on all four sides, so a thickness of 3 gives margins of
    // 3.
    stroke->GetMargins()->SetRect({t, t, t, t});
  }
  if (TzrVisualObject* caption = FindVisualPart(this, "caption")) {
    // The height grows with the stroke so that the room inside stays 20: a thickness of 3 gives a
    // height of 23, less 3 of top padding and 0 at the bottom.
    caption->SetHeight(t + 20);
    caption->GetPadding()->SetRect({t, t, t, 0});
    ShowPart(caption, FShowCaption);
  }
  // The text follows the caption; the "back" and "stroke" parts stay as they are when the caption
  // is hidden.
  if (TzrVisualObject* text = FindVisualPart(this, "text")) ShowPart(text, FShowCaption);
}

const TClassInfo* TzrLayerWindow::Class() {
  // Adds no properties of its own; they all come from the TzrHudWindow table named as parent.
  static const TClassInfo* info =
      TClassDecl<TzrLayerWindow>("TzrLayerWindow", TzrHudWindow::Class());
  return info;
}

const TClassInfo* TzrHudCloseButton::Class() {
  // Registers a separate class name over the TzrCloseButton table, so CloseForm and OnClick are
  // published here too.
  static const TClassInfo* info =
      TClassDecl<TzrHudCloseButton>("TzrHudCloseButton", TzrCloseButton::Class());
  return info;
}

const TClassInfo* TzrHudSizeGrip::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudSizeGrip>("TzrHudSizeGrip", TzrSizeGrip::Class());
  return info;
}

const TClassInfo* TzrHudStatusBar::Class() {
  // ShowSizeGrip and the bottom alignment come from the TzrStatusBar table; only the class name is
  // new.
  static const TClassInfo* info =
      TClassDecl<TzrHudStatusBar>("TzrHudStatusBar", TzrStatusBar::Class());
  return info;
}
