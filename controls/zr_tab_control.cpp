/*
 * Shows one page at a time under a row of headers. Tabs and their pages are both direct children
 * of the tab control, and each tab only points to its page. Visible tabs are numbered from 0 in
 * child order, and FItemIndex holds the number of the selected one. Clicks, keys and design-time
 * selection all end in SetItemIndex, which deselects the old tab, realigns and selects the new
 * one. Realign does the rest: it orders the children, renumbers the tabs, sizes the header row and
 * shows or hides the pages.
 */
#include "controls/zr_tab_control.h"

#include <algorithm>
#include <vector>

#include "controls/zr_keys.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_canvas.h"
#include "scene/zr_classes.h"
#include "scene/zr_intf.h"
#include "scene/zr_resources.h"

// ---------------------------------------------------------------- tab item

const TClassInfo* TzrTabItem::Class() {
  using T = TzrTabItem;
  static const TClassInfo* info =
      TClassDecl<T>("TzrTabItem", TzrTextControl::Class())
          .Prop("Index", &T::GetIndex, &T::SetIndex)
          .Prop("IsSelected", &T::GetIsSelected, nullptr)
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Enum("VertTextAlign", &T::GetVertTextAlign, &T::SetVertTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Prop("Text", &T::GetText, &T::SetText)
          .Prop("Layout", &T::GetLayout, &T::SetLayout);
  return info;
}

TzrTabItem::TzrTabItem(TComponent* AOwner) : TzrTextControl(AOwner) {
  SetAutoTranslate(true);
  SetBounds(0, 0, 80, 20);
  FHitTest = true;
  FCanFocused = true;
}

// Within a tab control only the selected tab is a tab stop, so Tab enters the row once and the
// arrow keys move inside it.
bool TzrTabItem::IsTabStop() { return FIsSelected || !TabControl(); }

void TzrTabItem::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  TzrFreeWatch watch(this);  // OnKeyDown may free the tab
  TzrTextControl::KeyDown(Key, KeyChar, Shift);
  TzrTabControl* tabs = watch.Freed() ? nullptr : TabControl();
  // Combinations with Ctrl or Alt are not handled here; the Ctrl ones that switch tabs are in
  // TzrTabControl::DialogKey.
  if (!tabs || (Shift & (ssCtrl | ssAlt))) return;
  const int last = tabs->TabCount() - 1;
  switch (Key) {
    case VkLeft:
    case VkUp:
      tabs->SelectStep(-1, false);
      break;
    case VkRight:
    case VkDown:
      tabs->SelectStep(1, false);
      break;
    case VkHome:
      // The distance back to 0: from tab 3 the step is -3. With no selection the index is -1, the
      // step is 1, and SelectStep turns that into tab 0 as well.
      tabs->SelectStep(-tabs->GetItemIndex(), false);
      break;
    case VkEnd:
      tabs->SelectStep(last - tabs->GetItemIndex(), false);
      break;
    default:
      return;
  }
  // A zero key tells later handlers that it has been used; keys in the default branch leave
  // untouched.
  Key = 0;
}

TzrTabControl* TzrTabItem::TabControl() const { return dynamic_cast<TzrTabControl*>(GetParent()); }

void TzrTabItem::SetIndex(int Value) {
  if (Value == FIndex) return;
  TzrObject::SetIndex(Value);
  Realign();
}

void TzrTabItem::SetLayout(TzrVisualObject* Value) {
  if (FLayout == Value) return;
  // The tab does not own its page. The free notification lets Notification clear the pointer when
  // the page is freed first, and it has to be withdrawn from the old page before the pointer moves
  // on.
  if (FLayout) FLayout->RemoveFreeNotification(this);
  FLayout = Value;
  if (FLayout) FLayout->FreeNotification(this);
}

void TzrTabItem::Notification(TComponent* AComponent, TOperation Operation) {
  TzrTextControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLayout) FLayout = nullptr;
}

// Sets the state before starting the triggers, which are named after the property they reflect. It
// changes only this tab; keeping a single tab selected is up to the callers.
void TzrTabItem::Select(bool ASelected) {
  FIsSelected = ASelected;
  StartTriggerAnimation(this, "IsSelected");
  ApplyTriggerEffect(this, "IsSelected");
}

void TzrTabItem::ApplyStyle() {
  TzrTextControl::ApplyStyle();
  TzrTabControl* tabs = TabControl();
  // Newly applied style objects have not seen the earlier trigger, so the current selection is
  // played to them again.
  Select(tabs && tabs->GetItemIndex() == FIndex);
}

void TzrTabItem::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseUp or OnClick may free the tab
  TzrTextControl::MouseUp(Button, Shift, X, Y);
  if (watch.Freed() || Button != mbLeft) return;
  // Selection happens on release of the left button, after the inherited click handling.
  if (TzrTabControl* tabs = TabControl()) tabs->SetItemIndex(FIndex);
}

// Hiding the selected tab selects the one that takes its place (or the new
// last tab); any other change renumbers and selects the same tab again by
// its new number.
void TzrTabItem::SetVisible(bool Value) {
  TzrTabControl* tabs = TabControl();
  if (!tabs) {
    TzrTextControl::SetVisible(Value);
    return;
  }
  if (Value == GetVisible()) return;
  // Remembered as a pointer, because the numbers are about to change.
  TzrTabItem* selected = tabs->TabItem(tabs->GetItemIndex());
  TzrTextControl::SetVisible(Value);
  if (!Value && selected == this) {
    // Deselected by hand: TabItem finds visible tabs only, so SetItemIndex could no longer reach
    // this one.
    Select(false);
    // Without this, SetItemIndex would return early whenever the successor gets the same number.
    tabs->SetItemIndexField(-1);
    // The count already excludes this tab. Hiding tab 1 of 0 to 2 leaves two, so index 1 stays and
    // now means the former tab 2; hiding tab 2 instead gives 1.
    const int index = tabs->TabCount() > FIndex ? FIndex : tabs->TabCount() - 1;
    tabs->SetItemIndex(index);
    return;
  }
  // Must come before GetIndex below, since it assigns the new numbers. With tab 2 selected, hiding
  // tab 0 makes it tab 1.
  tabs->Realign();
  if (!selected) return;
  tabs->SetItemIndexField(-1);
  tabs->SetItemIndex(selected->GetIndex());
}

void TzrTabItem::Realign() {
  TzrTextControl::Realign();
  if (IsDestroying() || FDisableAlign) return;
  // Resizing the page can lead back into Realign; the held flag makes such a nested call return,
  // and it is released at the end of the scope.
  const TFlagHold hold(FDisableAlign);
  PlaceLayout();
}

// The page fills the tab control below the item's own height.
void TzrTabItem::PlaceLayout() {
  // Position and size are in the tab control's coordinates, as the page is its child. In a 200 by
  // 200 control with a 20 high tab and no margins or padding, the page starts at y = 20 and is 180
  // high.
  TzrTabControl* tabs = TabControl();
  if (!FLayout || !tabs) return;
  const TzrBounds* m = tabs->GetMargins();
  const TzrBounds* q = FLayout->GetPadding();
  FLayout->GetPosition()->SetPoint(
      {m->GetLeft() + q->GetLeft(), GetHeight() + m->GetTop() + q->GetTop()});
  FLayout->SetWidth(tabs->GetWidth() - m->GetLeft() - m->GetRight() - q->GetLeft() - q->GetRight());
  FLayout->SetHeight(tabs->GetHeight() - GetHeight() - m->GetTop() - m->GetBottom() - q->GetTop() -
                     q->GetBottom());
}

void TzrTabItem::DesignSelect() {
  TzrTextControl::DesignSelect();
  if (TzrTabControl* tabs = TabControl()) tabs->SetItem(this);
}

void TzrTabItem::DesignInsert() {
  TzrTabControl* tabs = TabControl();
  if (FLayout || !tabs) return;
  TzrVisualObject* page = nullptr;
  // Looked up by class name, with a plain visual object as fallback when that class is not
  // registered or does not yield a visual object.
  if (const TClassInfo* layoutClass = GetClass("TzrLayout"))
    page = dynamic_cast<TzrVisualObject*>(layoutClass->Create(GetOwner()));
  if (!page) page = new TzrVisualObject(GetOwner());
  page->SetParent(tabs);
  if (zrDesigner) page->SetName(zrDesigner->UniqueName(GetOwner(), page->ClassName()));
  SetLayout(page);
}

// ---------------------------------------------------------------- tab control

const TClassInfo* TzrTabControl::Class() {
  using T = TzrTabControl;
  static const TClassInfo* info = TClassDecl<T>("TzrTabControl", TzrControl::Class())
                                      .Prop("FullSize", &T::GetFullSize, &T::SetFullSize)
                                      .Default(false)
                                      .Prop("ItemIndex", &T::GetItemIndex, &T::SetItemIndex)
                                      .Default(-1)
                                      .Prop("ItemHeight", &T::GetItemHeight, &T::SetItemHeight)
                                      .Event("OnChange", &T::OnChange);
  return info;
}

TzrTabControl::TzrTabControl(TComponent* AOwner) : TzrControl(AOwner) {
  FAutoCapture = true;
  SetBounds(0, 0, 200, 200);
}

int TzrTabControl::TabCount() const {
  int count = 0;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    auto* tab = dynamic_cast<TzrTabItem*>(GetChild(i));
    if (tab && tab->GetVisible()) ++count;
  }
  return count;
}

// Searches by number, not by child position. Hidden tabs are skipped because their old number may
// now belong to another tab.
TzrTabItem* TzrTabControl::TabItem(int AIndex) const {
  for (int i = 0; i < GetChildrenCount(); ++i) {
    auto* tab = dynamic_cast<TzrTabItem*>(GetChild(i));
    if (tab && tab->GetVisible() && tab->GetIndex() == AIndex) return tab;
  }
  return nullptr;
}

// The focus inside the control goes to the newly selected tab: the page it
// stood on is hidden, or it stood on the tab now deselected.
void TzrTabControl::SetItemIndex(int Value) {
  if (Value == FItemIndex) return;
  // Asked before Realign, because hiding the old page may take the focus away from it.
  const bool focused = !IsLoading() && HoldsFocus();
  if (TzrTabItem* old = TabItem(FItemIndex)) old->Select(false);
  FItemIndex = Value;
  // Realign needs the new FItemIndex to decide which page to show, and it renumbers the tabs, so
  // the lookup of the new tab comes after it.
  Realign();
  TzrTabItem* tab = TabItem(Value);
  if (tab) tab->Select(true);
  if (tab && focused) tab->SetFocus();
  // Comes last, so a handler sees the finished selection. A number that matches no tab is also
  // kept and reported, with no tab selected.
  if (OnChange) OnChange(this);
}

void TzrTabControl::SelectStep(int Delta, bool Wrap) {
  const int count = TabCount();
  if (count == 0) return;
  // With no selection, a step forward counts from before the first tab and a step back from after
  // the last: among five tabs, 1 gives 0 and -1 gives 4.
  int index = FItemIndex < 0 ? (Delta > 0 ? Delta - 1 : count + Delta) : FItemIndex + Delta;
  // The remainder of a negative number is negative in C++, hence the added count: -1 among five
  // tabs becomes 4. Without Wrap the index stops at the ends.
  index = Wrap ? ((index % count) + count) % count : std::clamp(index, 0, count - 1);
  SetItemIndex(index);
}

bool TzrTabControl::HoldsFocus() {
  IzoRurev* scene = GetScene();
  // Walks up from the focused object, so focus on a tab, on a page or deep inside a page all
  // count.
  for (TzrObject* node = scene ? scene->GetFocused() : nullptr; node; node = node->GetParent())
    if (node == this) return true;
  return false;
}

void TzrTabControl::DialogKey(uint16_t& Key, TShiftState Shift) {
  TzrFreeWatch watch(this);  // a child's dialog key may free the control
  TzrControl::DialogKey(Key, Shift);
  // Children get the key first. If one of them used it and set it to zero, none of the comparisons
  // below match.
  if (watch.Freed() || !(Shift & ssCtrl) || !HoldsFocus()) return;
  const bool back = Shift & ssShift;
  if (Key == VkTab)
    SelectStep(back ? -1 : 1, true);
  else if (Key == VkPageDown)
    SelectStep(1, true);
  else if (Key == VkPageUp)
    SelectStep(-1, true);
  else
    return;
  Key = 0;
}

void TzrTabControl::SetItem(TzrTabItem* AItem) {
  if (AItem) SetItemIndex(AItem->GetIndex());
}

void TzrTabControl::SetItemHeight(float Value) {
  if (Value == FItemHeight) return;
  FItemHeight = Value;
  Realign();
}

void TzrTabControl::SetFullSize(bool Value) {
  if (Value == FFullSize) return;
  FFullSize = Value;
  Realign();
}

void TzrTabControl::AddObject(TzrObject* AObject) {
  TzrControl::AddObject(AObject);
  // Other children, pages among them, do not affect the numbering or the height of the header row.
  if (dynamic_cast<TzrTabItem*>(AObject)) Realign();
}

void TzrTabControl::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TzrFreeWatch watch(this);  // OnMouseDown may free the control
  TzrControl::MouseDown(Button, Shift, X, Y);
  if (!watch.Freed()) Realign();
}

void TzrTabControl::ApplyStyle() {
  TzrControl::ApplyStyle();
  TzrObject* part = FindResource("background");
  FBackground = part ? part->GetVisual() : nullptr;
  Realign();
}

void TzrTabControl::FreeStyle() {
  TzrControl::FreeStyle();
  // The pointer refers to a part of the style just released; PlaceTabs tests it for null.
  FBackground = nullptr;
}

// The selected header is painted last, over its neighbours and the pages.
void TzrTabControl::PaintChildren() {
  TzrTabItem* tab = TabItem(FItemIndex);
  TzrCanvas* canvas = GetCanvas();
  if (!tab || !canvas) {
    TzrControl::PaintChildren();
    return;
  }
  // The field is written directly so that this temporary hiding causes no renumbering or new
  // selection.
  tab->SetVisibleField(false);
  try {
    TzrControl::PaintChildren();
  } catch (...) {
    // Left hidden, the tab would also drop out of TabCount and TabItem, so it is restored before
    // the exception goes on.
    tab->SetVisibleField(true);
    throw;
  }
  tab->SetVisibleField(true);
  canvas->SetMatrix(tab->GetAbsoluteMatrix());
  tab->BeforePaint();
  // Set again so that Paint starts from the tab's own matrix, whatever BeforePaint left on the
  // canvas.
  canvas->SetMatrix(tab->GetAbsoluteMatrix());
  tab->Paint();
  tab->PaintChildren();
}

void TzrTabControl::Realign() {
  TzrControl::Realign();
  if (IsDestroying() || FDisableAlign) return;
  const TFlagHold hold(FDisableAlign);
  // The order matters. Numbering must precede PlaceTabs, which compares numbers with FItemIndex,
  // and the style root is brought to the front before PlaceTabs lifts the shown page above it.
  MoveTabsFirst();
  const float h = NumberTabs();
  PlaceStyleRoot(h);
  PlaceTabs(h);
}

// Tabs come first, so that pages and other children paint after them.
void TzrTabControl::MoveTabsFirst() {
  // Collected first, because BringToFront reorders the very list being walked. The others keep
  // their order among themselves.
  std::vector<TzrObject*> others;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (!dynamic_cast<TzrTabItem*>(GetChild(i))) others.push_back(GetChild(i));
  for (TzrObject* other : others) other->BringToFront();
}

// Returns the header height: the tallest visible tab with its padding, for example 20 + 2 + 2 =
// 24, unless a positive FItemHeight replaces it. Without visible tabs it is 0, and the style fills
// the whole height.
float TzrTabControl::NumberTabs() {
  int index = 0;
  float h = 0;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    auto* tab = dynamic_cast<TzrTabItem*>(GetChild(i));
    if (!tab || !tab->GetVisible()) continue;
    // Writes the field, since SetIndex would realign the tab in the middle of the numbering.
    tab->SetIndexField(index++);
    const TzrBounds* p = tab->GetPadding();
    h = std::max(h, tab->GetHeight() + p->GetTop() + p->GetBottom());
  }
  if (index > 0 && FItemHeight > 0) h = FItemHeight;
  return h;
}

// The style (frame and background) fills the control below the header row.
void TzrTabControl::PlaceStyleRoot(float AHeaderHeight) {
  TzrObject* link = GetResourceLink();
  TzrVisualObject* root = link ? link->GetVisual() : nullptr;
  if (!root) return;
  const TzrBounds* p = root->GetPadding();
  // Its own alignment is switched off, or it could override the bounds set here.
  root->SetAlign(vaNone);
  root->GetPosition()->SetPoint({p->GetLeft(), AHeaderHeight + p->GetTop()});
  root->SetWidth(GetWidth() - p->GetLeft() - p->GetRight());
  root->SetHeight(GetHeight() - AHeaderHeight - p->GetTop() - p->GetBottom());
  root->BringToFront();
}

void TzrTabControl::PlaceTabs(float AHeaderHeight) {
  float w = GetWidth();
  if (FBackground)
    w -= FBackground->GetMargins()->GetLeft() + FBackground->GetMargins()->GetRight();
  const int n = TabCount();
  // Shares the width equally: 200 less background margins of 5 and 5, over four tabs, gives 47.5
  // each.
  if (FFullSize && n > 0) w /= float(n);
  float x = 0;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    auto* tab = dynamic_cast<TzrTabItem*>(GetChild(i));
    if (!tab) continue;
    if (!tab->GetVisible()) {
      // A hidden tab keeps its last number; its page must not stay shown
      // beside the page of the tab that took its place.
      if (TzrVisualObject* page = tab->GetLayout()) page->SetVisible(false);
      continue;
    }
    const TzrBounds* p = tab->GetPadding();
    tab->SetAlign(vaNone);
    if (TzrVisualObject* page = tab->GetLayout()) {
      const bool shown = tab->GetIndex() == FItemIndex;
      page->SetAlign(vaNone);
      page->SetVisible(shown);
      page->SetDesignHide(!shown);
      page->SetClipChildren(true);
      // Pages stand after all tabs in the child list, so moving one does not shift the tabs this
      // loop has yet to visit.
      if (shown) page->BringToFront();
    }
    tab->SetBounds(x + p->GetLeft(), p->GetTop(), FFullSize ? w : tab->GetWidth(),
                   AHeaderHeight - p->GetTop() - p->GetBottom());
    // Read after SetBounds, so the next tab starts where this one really ends.
    x += p->GetLeft() + tab->GetWidth() + p->GetRight();
    // Places the page again, now that the tab has its final height.
    tab->Realign();
  }
}

// ---------------------------------------------------------------- HUD

const TClassInfo* TzrHudTabControl::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrHudTabControl>("TzrHudTabControl", TzrTabControl::Class());
  return info;
}

const TClassInfo* TzrHudTabItem::Class() {
  static const TClassInfo* info = TClassDecl<TzrHudTabItem>("TzrHudTabItem", TzrTabItem::Class());
  return info;
}

void RegisterTabControls() {
  // The static initialiser runs once, so repeated calls register nothing twice.
  static const bool registered = [] {
    RegisterZRObjects("Controls", {TzrTabControl::Class()});
    RegisterZRObjects("HUD", {TzrHudTabControl::Class()});
    RegisterZRObjects("Items", {TzrTabItem::Class(), TzrHudTabItem::Class()});
    return true;
  }();
  (void)registered;
}
