// TzrScrollBox: children, style parts, the content pass of the realignment
// and scrolling by the bars. Wheel, tracking and animations are in
// zr_scroll_box_input.cpp; TzrScrollContent in zr_scroll_content.cpp.

#include "controls/zr_scroll_box.h"

#include "controls/zr_scroll_bar.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/InView.h"
#include "scene/zr_ani.h"

namespace {

// Binds a style's viewport and scroll bars to a box, routes added objects to the scrolled content
// or to the box itself, and keeps content position and bar ranges in step. ApplyStyle looks the
// parts up by name, hooks the bars' callbacks and ends in Realign, which runs ContentPass to
// measure, place and size. A moved bar comes back through VScrollChange or HScrollChange, which
// shift the content and record the offset in FScrollDesign, from where the next pass takes it up.
// Until a style supplies the viewport, FContentLayout is null: geometry falls back to the box and
// the passes are skipped.
bool GoesOnBox(TzrObject* AObject) {
  return AObject->GetTagString() == "self" || zrClassIs(AObject, "TzrEffect") ||
         zrClassIs(AObject, "TzrAnimation");
}

}  // namespace

const TClassInfo* TzrScrollBox::Class() {
  using T = TzrScrollBox;
  // The defaults repeat the field initialisers in the header, so the two have to change together.
  static const TClassInfo* info =
      TClassDecl<T>("TzrScrollBox", TzrControl::Class())
          .Prop("AutoHide", &T::GetAutoHide, &T::SetAutoHide)
          .Default(true)
          .Prop("Animated", &T::GetAnimated, &T::SetAnimated)
          .Default(true)
          .Prop("DisableMouseWheel", &T::GetDisableMouseWheel, &T::SetDisableMouseWheel)
          .Default(false)
          .Prop("MouseTracking", &T::GetMouseTracking, &T::SetMouseTracking)
          .Default(false)
          .Prop("ShowScrollBars", &T::GetShowScrollBars, &T::SetShowScrollBars)
          .Default(true)
          .Prop("ShowSizeGrip", &T::GetShowSizeGrip, &T::SetShowSizeGrip)
          .Default(false)
          .Prop("UseSmallScrollBars", &T::GetUseSmallScrollBars, &T::SetUseSmallScrollBars)
          .Default(false);
  return info;
}

// FContent is set last: while it is null, AddObject sends objects to the box itself, which is
// where the content has to land.
TzrScrollBox::TzrScrollBox(TComponent* AOwner) : TzrControl(AOwner) {
  FAutoCapture = true;
  auto* content = new TzrScrollContent(this);
  content->SetParent(this);
  content->SetStored(false);
  content->SetLocked(true);
  content->SetHitTest(false);
  FContent = content;
}

TzrScrollBox::~TzrScrollBox() {
  Destroying();
  // The content goes with its owner; nothing may reach it through the field
  // meanwhile.
  FContent = nullptr;
}

void TzrScrollBox::AddObject(TzrObject* AObject) {
  if (!AObject) return;
  if (!FContent || AObject == FContent || AObject == GetResourceLink() || GoesOnBox(AObject)) {
    TzrControl::AddObject(AObject);
    return;
  }
  // The content's own AddObject runs the ContentAddObject hook, so derived boxes hear of children
  // added through the box too.
  FContent->AddObject(AObject);
}

// ---------------------------------------------------------------- geometry

TzrRect TzrScrollBox::ContentRect() {
  return FContentLayout ? FContentLayout->GetParentedRect() : GetLocalRect();
}

bool TzrScrollBox::BarShown(const TzrScrollBar* Bar) const { return Bar && Bar->GetVisible(); }

bool TzrScrollBox::BarEnabled(const TzrScrollBar* Bar) const { return Bar && Bar->GetEnabled(); }

float TzrScrollBox::VScrollBarValue() const {
  return BarShown(FVScrollBar) ? FVScrollBar->GetValue() : 0;
}

float TzrScrollBox::HScrollBarValue() const {
  return BarShown(FHScrollBar) ? FHScrollBar->GetValue() : 0;
}

float TzrScrollBox::ClientWidth() {
  return FContentLayout ? FContentLayout->GetWidth() : GetWidth();
}

float TzrScrollBox::ClientHeight() {
  return FContentLayout ? FContentLayout->GetHeight() : GetHeight();
}

// The deltas are movements of the content, hence the minus: at value 50, a Dy of 20 gives 30 and
// the content comes down by 20.
void TzrScrollBox::ScrollTo(float Dx, float Dy) {
  if (BarShown(FVScrollBar)) FVScrollBar->SetValue(FVScrollBar->GetValue() - Dy);
  if (BarShown(FHScrollBar)) FHScrollBar->SetValue(FHScrollBar->GetValue() - Dx);
}

void TzrScrollBox::InViewRect(const TzrRect& R) {
  const TzrRect view = ContentRect();
  // The shift must be the content's movement, as ScrollTo subtracts it. With a view of 0 to 100
  // and R at 120 to 140, a dy of -40 raises the value by 40 and brings R to 80 to 100.
  const float dx = float(InViewShift(R.Left, R.Right, view.Left, view.Right));
  const float dy = float(InViewShift(R.Top, R.Bottom, view.Top, view.Bottom));
  if (dx != 0 || dy != 0) ScrollTo(dx, dy);
}

bool TzrScrollBox::EnterFocusChildren(TzrVisualObject* AObject) {
  const bool stop = TzrControl::EnterFocusChildren(AObject);
  if (!AObject || AObject == FVScrollBar || AObject == FHScrollBar) return stop;
  // The node may be nested at any depth, so both corners go through absolute coordinates to reach
  // the box's own.
  const TzrPoint from = AbsoluteToLocal(AObject->LocalToAbsolute({0, 0}));
  const TzrPoint to =
      AbsoluteToLocal(AObject->LocalToAbsolute({AObject->GetWidth(), AObject->GetHeight()}));
  InViewRect(zrRect(from.X, from.Y, to.X, to.Y));
  return stop;
}

void TzrScrollBox::Centre() {
  // With a Max of 1000 and a viewport of 200 the value becomes 400, which shows 400 to 600.
  for (TzrScrollBar* bar : {FVScrollBar, FHScrollBar})
    if (BarShown(bar)) bar->SetValue((bar->GetMax() - bar->GetViewportSize()) / 2);
}

TzrRect TzrScrollBox::GetContentBounds() {
  if (!FContent || !FContentLayout) return GetLocalRect();
  // Measured in the content's coordinates, where the viewport starts at 0, 0 whatever the scroll
  // offset. Starting from its size keeps the result from getting smaller: a viewport 200 wide with
  // a child reaching from 150 to 260 gives a width of 260.
  TzrRect r = zrRect(0, 0, FContentLayout->GetWidth(), FContentLayout->GetHeight());
  for (int i = 0; i < FContent->GetChildrenCount(); ++i) {
    TzrObject* child = FContent->GetChild(i);
    if (child->GetIsVisual() && child->GetVisual()->GetVisible())
      r = zrUnionRect(r, child->GetVisual()->GetParentedRect());
  }
  return r;
}

void TzrScrollBox::RealignContent(const TzrRect& R) {
  if (!FContent) return;
  FContent->SetBounds(R.Left, R.Top, zrRectWidth(R), zrRectHeight(R));
  FContent->RecalcUpdateRect();
}

// ---------------------------------------------------------------- scrolling

void TzrScrollBox::VScrollChange(TObject*) {
  if (!FContentLayout || !FContent) return;
  const float value = FVScrollBar ? FVScrollBar->GetValue() : 0;
  const float y = FContentLayout->GetPosition()->GetY();
  // With the viewport at 2 and a value of 30 the content goes to -28; without a shown bar it stays
  // at the viewport's origin.
  FContent->GetPosition()->SetY(BarShown(FVScrollBar) ? y - value : y);
  FScrollDesign.Y = value;
}

void TzrScrollBox::HScrollChange(TObject*) {
  if (!FContentLayout || !FContent) return;
  const float value = FHScrollBar ? FHScrollBar->GetValue() : 0;
  const float x = FContentLayout->GetPosition()->GetX();
  FContent->GetPosition()->SetX(BarShown(FHScrollBar) ? x - value : x);
  FScrollDesign.X = value;
}

// ---------------------------------------------------------------- realignment

void TzrScrollBox::Realign() {
  if (IsDestroying()) return;
  // The inherited alignment comes first, as the pass reads the viewport's size.
  TzrControl::Realign();
  if (IsLoading() || !FContentLayout || FDisableAlign || FUpdating > 0) return;
  // A pass changes alignments and realigns the viewport's parent, which can lead back here; the
  // flag ends such a nested call after its inherited part.
  const TFlagHold guard(FDisableAlign);
  const float w = FContentLayout->GetWidth(), h = FContentLayout->GetHeight();
  ContentPass();
  // The second pass also corrects the first. With a viewport 200 wide and children 150 wide, the
  // first measures 200; if a vertical bar then takes 16, 200 > 184 enables the horizontal bar
  // without need. Measured again, the width is 184 and that bar is disabled. There is no third
  // pass, so bars that affect each other cannot loop.
  if (FContentLayout->GetWidth() != w || FContentLayout->GetHeight() != h) ContentPass();
}

// Without AutoHide a bar that has nothing to scroll is disabled but keeps its visibility. The
// alignment comes from Tag, where TakeBar saved it, because the other branch overwrites the bar's
// own with vaNone.
void TzrScrollBox::ShowBar(TzrScrollBar* Bar, bool AEnabled, bool AHitTest) {
  Bar->SetEnabled(AEnabled);
  if (FAutoHide) Bar->SetVisible(AEnabled);
  if (FShowScrollBars) {
    Bar->SetOpacity(1);
    if (AHitTest) Bar->SetHitTest(true);
    Bar->SetAlign(TzrAlign(Bar->GetTag()));
  } else {
    Bar->SetOpacity(0);
    Bar->SetAlign(vaNone);
  }
}

void TzrScrollBox::ParkBar(TzrScrollBar* Bar, bool Vertical) {
  // Outside the box on the far side of its own axis: a transparent bar
  // neither shows nor covers the content (and ObjectByPoint passes it over).
  if (Vertical)
    Bar->GetPosition()->SetX(GetWidth() + 100);
  else
    Bar->GetPosition()->SetY(GetHeight() + 100);
}

void TzrScrollBox::ContentPass() {
  TzrRect r = GetContentBounds();
  const float rw = zrRectWidth(r), rh = zrRectHeight(r);
  // An empty extent leaves the content and the bars as they were.
  if (rw * rh == 0) return;
  TzrVisualObject* vp = FContentLayout;
  // From here r is in the coordinates of the viewport's parent: a viewport at 2 and an offset of
  // 30 put the top at -28, the same sum as in VScrollChange. The enabled flags tested below are
  // still those of the previous pass.
  zrOffsetRect(r, vp->GetPosition()->GetX(), vp->GetPosition()->GetY());
  if (BarEnabled(FHScrollBar)) zrOffsetRect(r, -FScrollDesign.X, 0);
  if (BarEnabled(FVScrollBar)) zrOffsetRect(r, 0, -FScrollDesign.Y);
  RealignContent(r);

  TzrObject* frameObject = vp->GetParent();
  TzrVisualObject* frame =
      frameObject && frameObject->GetIsVisual() ? frameObject->GetVisual() : nullptr;
  // The first round only settles which bars take up room. Their changes are held together and the
  // frame is realigned once, so that the second round compares against the viewport that results.
  if (frame) frame->BeginUpdate();
  if (FVScrollBar) ShowBar(FVScrollBar, rh > vp->GetHeight(), false);
  if (FHScrollBar) {
    ShowBar(FHScrollBar, rw > vp->GetWidth(), false);
    if (FShowScrollBars && BarEnabled(FVScrollBar))
      FHScrollBar->GetPadding()->SetRight(FVScrollBar->GetWidth());
  }
  if (frame) {
    frame->EndUpdate();
    frame->Realign();
  }

  if (FVScrollBar) {
    TzrScrollBar* bar = FVScrollBar;
    ShowBar(bar, rh > vp->GetHeight(), true);
    if (!FShowScrollBars) ParkBar(bar, true);
    bar->BringToFront();
    if (bar->GetVisible()) {
      // Max and viewport size go in before the value, since the bar clamps its value to its range
      // and an old, shorter range would cut the offset.
      bar->SetMax(rh);
      bar->SetViewportSize(vp->GetHeight());
      // A fifth of the viewport: 40 for a height of 200, and so 120 for a wheel notch, which
      // WheelStep makes three small changes.
      bar->SetSmallChange(bar->GetViewportSize() / 5);
      bar->SetValue(FScrollDesign.Y);
    } else {
      bar->SetValue(0);
    }
  }
  if (FHScrollBar) {
    TzrScrollBar* bar = FHScrollBar;
    // Clears the room left for the vertical bar, which may have been disabled since; it is set
    // again below if that bar is still enabled.
    bar->GetPadding()->SetRight(0);
    ShowBar(bar, rw > vp->GetWidth(), true);
    if (FShowScrollBars && BarEnabled(FVScrollBar))
      bar->GetPadding()->SetRight(FVScrollBar->GetWidth());
    if (!FShowScrollBars) ParkBar(bar, false);
    bar->BringToFront();
    if (bar->GetVisible()) {
      bar->SetMax(rw);
      bar->SetViewportSize(vp->GetWidth());
      bar->SetSmallChange(bar->GetViewportSize() / 5);
      // Reads the offset back from where the content was placed: a viewport at 2 and content at
      // -38 give 40.
      bar->SetValue(vp->GetPosition()->GetX() - FContent->GetPosition()->GetX());
    } else {
      bar->SetValue(0);
    }
  }
}

// ---------------------------------------------------------------- style

TzrScrollBar* TzrScrollBox::FindBar(const char* AName) {
  return dynamic_cast<TzrScrollBar*>(FindResource(AName));
}

void TzrScrollBox::HideBar(const char* AName) {
  TzrObject* part = FindResource(AName);
  if (part && part->GetIsVisual()) part->GetVisual()->SetVisible(false);
}

// Tag 0 means that no alignment was saved yet. ApplyStyle can take the same bar again after
// ShowBar has unaligned it, and saving then would lose the style's alignment.
void TzrScrollBox::TakeBar(TzrScrollBar* Bar, bool Vertical) {
  if (!Bar) return;
  if (Vertical)
    Bar->OnChange = [this](TObject* Sender) { VScrollChange(Sender); };
  else
    Bar->OnChange = [this](TObject* Sender) { HScrollChange(Sender); };
  Bar->OnValueAsked = [this, Bar](TObject*) { BarMovedElsewhere(Bar); };
  Bar->SetLocked(true);
  // The style's alignment, kept to restore it after the bar was unaligned.
  if (Bar->GetTag() == 0) Bar->SetTag(int(Bar->GetAlign()));
  // Undoes a HideBar from an earlier ApplyStyle that had chosen the other pair of bars.
  Bar->SetVisible(true);
}

void TzrScrollBox::ApplyStyle() {
  TzrControl::ApplyStyle();
  TzrObject* grip = FindResource("sizegrip");
  if (grip && grip->GetIsVisual()) grip->GetVisual()->SetVisible(FShowSizeGrip);
  FVScrollBar = FHScrollBar = nullptr;
  // New bars get new animations when first scrolled.
  FHScrollAni = FVScrollAni = nullptr;
  if (FUseSmallScrollBars) {
    FVScrollBar = FindBar("vsmallscrollbar");
    FHScrollBar = FindBar("hsmallscrollbar");
    // The small bars are used only as a pair; a style with just one of them falls through to the
    // normal pair below.
    if (FVScrollBar && FHScrollBar) {
      HideBar("vscrollbar");
      HideBar("hscrollbar");
    }
  }
  if (!FVScrollBar || !FHScrollBar) {
    FVScrollBar = FindBar("vscrollbar");
    FHScrollBar = FindBar("hscrollbar");
    HideBar("vsmallscrollbar");
    HideBar("hsmallscrollbar");
  }
  TakeBar(FVScrollBar, true);
  TakeBar(FHScrollBar, false);
  TzrObject* content = FindResource("content");
  FContentLayout = content && content->GetIsVisual() ? content->GetVisual() : nullptr;
  // Comes last, because the pass needs the viewport and both bars bound.
  Realign();
}

void TzrScrollBox::FreeStyle() {
  TzrControl::FreeStyle();
  FContentLayout = nullptr;
  FHScrollBar = FVScrollBar = nullptr;
  // The animations were children of the bars the style took with it.
  FHScrollAni = FVScrollAni = nullptr;
}

void TzrScrollBox::SetShowScrollBars(bool Value) {
  FShowScrollBars = Value;
  Realign();
}

void TzrScrollBox::SetShowSizeGrip(bool Value) {
  FShowSizeGrip = Value;
  ApplyStyle();
}

void TzrScrollBox::SetUseSmallScrollBars(bool Value) {
  FUseSmallScrollBars = Value;
  // The pair of bars is chosen in ApplyStyle, so a realignment alone would not switch it.
  ApplyStyle();
}

// ---------------------------------------------------------------- presets

const TClassInfo* TzrVertScrollBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrVertScrollBox>("TzrVertScrollBox", TzrScrollBox::Class());
  return info;
}

TzrVertScrollBox::TzrVertScrollBox(TComponent* AOwner) : TzrScrollBox(AOwner) {
  SetResourceLater("scrollboxstyle");
}

TzrRect TzrVertScrollBox::GetContentBounds() {
  // The width is set before measuring: children that follow the content's width would otherwise
  // still report the old one and call for a horizontal bar.
  if (FContent && FContentLayout) FContent->SetWidth(FContentLayout->GetWidth());
  return TzrScrollBox::GetContentBounds();
}

const TClassInfo* TzrFramedScrollBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrFramedScrollBox>("TzrFramedScrollBox", TzrScrollBox::Class());
  return info;
}

const TClassInfo* TzrFramedVertScrollBox::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrFramedVertScrollBox>("TzrFramedVertScrollBox", TzrVertScrollBox::Class());
  return info;
}

TzrFramedVertScrollBox::TzrFramedVertScrollBox(TComponent* AOwner) : TzrVertScrollBox(AOwner) {
  // Replaces the style name that the base constructor has already set.
  SetResourceLater("framedscrollboxstyle");
}

void TzrScrollBox::SetResourceLater(const std::string& AName) {
  // While the count is above zero, Realign stops before its content passes.
  ++FUpdating;
  SetResource(AName);
  --FUpdating;
}
