// TzrCustomScene: hands mouse, wheel and key input to the node under the
// mouse, the captured node or the focused node; moves and resizes the form
// when the background or a size grip is dragged; walks the Tab order and
// closes a modal form on Escape.
//
// A node's handler may free the node (or the form): after each call into a
// node the code reads nothing of that node unless a TzrFreeWatch says it is
// still there.

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rtl/FlagHold.h"
#include "platform/rtl/Guarded.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_control.h"
#include "scene/zr_scene.h"

namespace {

constexpr uint16_t vkTab = 9, vkReturn = 13, vkEscape = 27, vkPrior = 33, vkNext = 34, vkEnd = 35,
                   vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkAdd = 107,
                   vkSubtract = 109;

// The keys the root is offered before the focused node. Ctrl+Tab and
// Ctrl+Page Up/Down are among them: they turn the pages of the tab strip
// that holds the focus, whatever control of its page has the keyboard.
bool IsDialogKey(uint16_t Key, TShiftState Shift) {
  if (Key == vkTab || Key == vkPrior || Key == vkNext) return (Shift & ssCtrl) != 0;
  switch (Key) {
    case vkEscape:
    case vkReturn:
    case vkLeft:
    case vkRight:
    case vkUp:
    case vkDown:
    case vkHome:
    case vkEnd:
    case vkAdd:
    case vkSubtract:
      return true;
    default:
      return false;
  }
}

// Halves to even, as the form's position and size are rounded.
int RoundEven(float V) { return int(std::nearbyint(V)); }

bool TakesTabFocus(TzrVisualObject* V) {
  return V->CheckParentVisible() && V->GetCanFocused() && V->GetAbsoluteEnabled() && V->IsTabStop();
}

// Tries the entries from First to Last (either direction) and focuses the
// first that takes focus.
bool FocusFirstOf(const std::vector<TzrVisualObject*>& List, int First, int Last) {
  const int step = First <= Last ? 1 : -1;
  for (int i = First;; i += step) {
    if (TakesTabFocus(List[size_t(i)])) {
      List[size_t(i)]->SetFocus();
      return true;
    }
    if (i == Last) return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- hit test

TzrVisualObject* TzrCustomScene::ObjectByPoint(float X, float Y) {
  for (size_t i = FChildren.size(); i-- > 0;) {
    TzrObject* object = FChildren[i];
    if (!object->GetIsVisual()) return nullptr;
    TzrVisualObject* v = object->GetVisual();
    if (!v->GetVisible() && !FDesignTime) continue;
    if (TzrVisualObject* found = v->ObjectByPoint(X, Y)) return found;
  }
  return nullptr;
}

TzrVisualObject* TzrCustomScene::NodeAt(const TzrPoint& P) { return ObjectByPoint(P.X, P.Y); }

// ---------------------------------------------------------------- mouse

void TzrCustomScene::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!FDesignTime && !FOnFlush && HandleAllocated()) gtk_widget_grab_focus(Handle());
  FUnsnapMousePos = {float(X), float(Y)};
  FMousePos = FUnsnapMousePos;
  FDownPos = FMousePos;
  if (FDesignTime) {
    DesignMouseDown(Button, Shift);
    return;
  }
  TzrVisualObject* node = NodeAt(FMousePos);
  if (!node) {
    BeginDrag();
    return;
  }
  if (dynamic_cast<IzrSizeGrip*>(node)) {
    BeginResize();
    return;
  }
  const TzrPoint p = node->AbsoluteToLocal(FMousePos);
  TzrFreeWatch watch(node);
  node->MouseDown(Button, Shift, p.X, p.Y);
  if (!watch.Freed() && node->GetDragMode() == zrDragAutomatic) node->BeginAutoDrag();
}

void TzrCustomScene::MouseMove(TShiftState Shift, int X, int Y) {
  TCursor cursor = FLoadCursor;
  const TzrPoint at{float(X), float(Y)};
  TForm* form = dynamic_cast<TForm*>(GetOwner());
  if (FDragging) {
    if (form)
      form->SetBounds(RoundEven(float(form->GetLeft()) + at.X - FDownPos.X),
                      RoundEven(float(form->GetTop()) + at.Y - FDownPos.Y), form->GetClientWidth(),
                      form->GetClientHeight());
    return;
  }
  if (FResizing) {
    FResizeSize.X = float(RoundEven(FResizeSize.X + at.X - FUnsnapMousePos.X));
    FResizeSize.Y = float(RoundEven(FResizeSize.Y + at.Y - FUnsnapMousePos.Y));
    if (form)
      form->SetBounds(form->GetLeft(), form->GetTop(), int(FResizeSize.X), int(FResizeSize.Y));
    SetCursor(crSizeNWSE);
    FUnsnapMousePos = at;
    return;
  }
  if (FDesignTime) {
    DesignMouseMove(Shift, at);
    return;
  }
  FMousePos = at;
  FUnsnapMousePos = at;
  if (FCaptured) {
    const TzrPoint p = FCaptured->AbsoluteToLocal(at);
    FCaptured->MouseMove(Shift, p.X, p.Y, 0, 0);
    return;
  }
  TzrVisualObject* node = NodeAt(at);
  if (node) {
    cursor = dynamic_cast<IzrSizeGrip*>(node) ? TCursor(crSizeNWSE) : TCursor(node->GetCursor());
    TzrFreeWatch watch(node);
    SetHovered(node);
    if (watch.Freed()) return;
    const TzrPoint p = node->AbsoluteToLocal(at);
    node->MouseMove(Shift, p.X, p.Y, 0, 0);
  } else {
    SetHovered(nullptr);
  }
  SetCursor(cursor);
  FDownPos = FMousePos;
}

void TzrCustomScene::SetHovered(TzrVisualObject* Value) {
  if (Value == FHovered) return;
  if (TzrVisualObject* old = FHovered) {
    FHovered = nullptr;
    old->RemoveFreeNotify(this);
    old->SetMouseInObject(false);
    old->MouseLeave();
  }
  if (!Value) return;
  FHovered = Value;
  Value->AddFreeNotify(this);
  Value->SetMouseInObject(true);
  Value->MouseEnter();
}

void TzrCustomScene::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)X;
  (void)Y;
  FDragging = false;
  FResizing = false;
  if (FDesignTime) {
    DesignMouseUp();
    return;
  }
  TzrVisualObject* node = FCaptured ? FCaptured : NodeAt(FMousePos);
  if (!node) return;
  const TzrPoint p = node->AbsoluteToLocal(FMousePos);
  node->MouseUp(Button, Shift, p.X, p.Y);
}

bool TzrCustomScene::DoMouseWheel(TShiftState Shift, int WheelDelta, const TzrPoint& MousePos) {
  (void)MousePos;
  return RouteWheel(&TzrVisualObject::MouseWheel, Shift, WheelDelta);
}

bool TzrCustomScene::DoMouseHWheel(TShiftState Shift, int WheelDelta) {
  return RouteWheel(&TzrVisualObject::MouseHWheel, Shift, WheelDelta);
}

// To the captured node alone, or from the node under the pointer up through
// its parents until one handles it.
bool TzrCustomScene::RouteWheel(TWheelCall Call, TShiftState Shift, int WheelDelta) {
  bool handled = false;
  if (FDesignTime) return handled;
  if (FCaptured) {
    (FCaptured->*Call)(Shift, WheelDelta, handled);
    return handled;
  }
  for (TzrVisualObject* node = NodeAt(FMousePos); node && !handled;) {
    TzrObject* parent = node->GetParent();
    TzrFreeWatch watch(parent);
    (node->*Call)(Shift, WheelDelta, handled);
    if (!parent || watch.Freed() || !parent->GetIsVisual()) break;
    node = parent->GetVisual();
  }
  return handled;
}

void TzrCustomScene::MouseLeave() { SetHovered(nullptr); }

bool TzrCustomScene::HintAt(float X, float Y, std::u16string& Hint, TzrRect& Area) {
  TzrVisualObject* node = ObjectByPoint(X, Y);
  if (!node || !node->GetShowHint() || node->GetHint().empty()) return false;
  Hint = node->GetHint();
  const TzrRect r = node->GetAbsoluteRect();
  Area = zrRect(std::trunc(r.Left), std::trunc(r.Top), std::trunc(r.Right), std::trunc(r.Bottom));
  return true;
}

// ---------------------------------------------------------------- capture and focus

void TzrCustomScene::SetCaptured(TzrVisualObject* Value) {
  if (Value == FCaptured) return;
  TzrVisualObject* old = FCaptured;
  if (old) old->RemoveFreeNotify(this);
  FCaptured = Value;
  if (Value) Value->AddFreeNotify(this);
  if (!FOnFlush) GrabPointer(Value != nullptr);
}

// ---------------------------------------------------------------- form moving and resizing

void TzrCustomScene::BeginDrag() {
  TComponent* parent = GetParentComponent();
  if (parent && parent->GetTag() == 0xFFFF) return;
  FDragging = true;
  FDownPos = FMousePos;
}

void TzrCustomScene::BeginResize() {
  FResizing = true;
  FDownPos = FMousePos;
  if (auto* form = dynamic_cast<TForm*>(GetOwner()))
    FResizeSize = {float(form->GetClientWidth()), float(form->GetClientHeight())};
}

// ---------------------------------------------------------------- keys

void TzrCustomScene::UnicodeKeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  FKeyDropped = false;
  TzrObject* root = GetRoot();
  if (IsDialogKey(Key, Shift) && root && root->GetIsVisual()) {
    root->GetVisual()->DialogKey(Key, Shift);
    if (Key == 0) return;
  }
  if (Key == vkEscape) {
    for (TComponent* c = GetOwner(); c; c = c->GetOwner()) {
      auto* form = dynamic_cast<TForm*>(c);
      if (!form || !form->IsModal()) continue;
      form->SetModalResult(mrCancel);
      Key = 0;
      return;
    }
  }
  // A key meant for a node that is no longer shown or enabled moves the
  // focus on to one that is, and goes no further.
  if (FFocused && !TakesKeys(FFocused)) {
    Key = 0;
    FKeyDropped = true;
    CheckFocused();
    return;
  }
  if (Key == vkTab && root && root->GetIsVisual()) {
    Key = 0;
    TabWalk((Shift & ssShift) != 0);
    return;
  }
  if (FFocused) FFocused->KeyDown(Key, KeyChar, Shift);
}

void TzrCustomScene::UnicodeKeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  if (FDesignTime) {
    if (Key == 46) DesignDelete();  // Delete
    return;
  }
  if (FFocused && TakesKeys(FFocused)) FFocused->KeyUp(Key, KeyChar, Shift);
}

bool TzrCustomScene::TakesKeys(TzrVisualObject* Node) {
  return Node->GetScene() == static_cast<IzoRurev*>(this) && Node->CheckParentVisible() &&
         Node->GetCanFocused() && Node->GetAbsoluteEnabled();
}

std::vector<TzrVisualObject*> TzrCustomScene::TabOrderList() {
  std::vector<TzrVisualObject*> list;
  if (TzrObject* root = GetRoot(); root && root->GetIsVisual())
    root->GetVisual()->GetTabOrderList(list, true);
  return list;
}

// Tries the stops after the lost node in the tab order, wrapping round,
// until one keeps the focus; without one the scene keeps no focused node.
// A focus handler may hide, disable or free nodes (a help text replaced):
// the order is read again after every try.
void TzrCustomScene::CheckFocused() {
  if (!FFocused || FCheckingFocus || FDesignTime || IsLoading() || IsDestroying()) return;
  if (TakesKeys(FFocused)) return;
  const TFlagHold hold(FCheckingFocus);
  TzrVisualObject* lost = FFocused;
  TzrFreeWatch lostWatch(lost);
  TzrVisualObject* after = lost;
  const size_t tries = TabOrderList().size();
  for (size_t t = 0; t < tries; ++t) {
    const std::vector<TzrVisualObject*> list = TabOrderList();
    const auto at = std::find(list.begin(), list.end(), after);
    const size_t start = at == list.end() ? 0 : size_t(at - list.begin()) + 1;
    TzrVisualObject* next = nullptr;
    for (size_t k = 0; k < list.size() && !next; ++k) {
      TzrVisualObject* candidate = list[(start + k) % list.size()];
      if (candidate != lost && TakesTabFocus(candidate)) next = candidate;
    }
    if (!next) break;
    TzrFreeWatch watch(next);
    next->SetFocus();
    if (FFocused && TakesKeys(FFocused)) return;
    if (lostWatch.Freed()) lost = nullptr;
    after = watch.Freed() ? lost : next;
  }
  SetFocused(nullptr);
}

void TzrCustomScene::FocusStart() {
  if (FActiveControl && TakesKeys(FActiveControl)) {
    FActiveControl->SetFocus();
    if (FFocused) return;
  }
  const std::vector<TzrVisualObject*> list = TabOrderList();
  if (!list.empty()) FocusFirstOf(list, 0, int(list.size()) - 1);
}

void TzrCustomScene::FocusOnShow() {
  if (FDesignTime || FOnFlush || IsLoading() || IsDestroying()) return;
  if (FFocused) {
    CheckFocused();
    if (FFocused) return;
  }
  FocusStart();
}

// Only while the scene is its window's keyboard widget (the window need not
// be the active one at that moment: a menu pick is still closing its menu).
void TzrCustomScene::FocusStartLater() {
  if (FFocusSource || IsDestroying() || !HandleAllocated() || !gtk_widget_is_focus(Handle()))
    return;
  FFocusSource = g_idle_add(Guarded<[](gpointer self) -> gboolean {
                              auto* scene = static_cast<TzrCustomScene*>(self);
                              scene->FFocusSource = 0;
                              if (!scene->FFocused && gtk_widget_is_focus(scene->Handle()))
                                scene->FocusStart();
                              return G_SOURCE_REMOVE;
                            }>(),
                            this);
}

void TzrCustomScene::TabWalk(bool Backward) {
  const std::vector<TzrVisualObject*> list = TabOrderList();
  const int count = int(list.size());
  if (count == 0) return;
  const auto it = std::find(list.begin(), list.end(), FFocused);
  const int focused = FFocused && it != list.end() ? int(it - list.begin()) : -1;
  // Every count is scanned, one and two entries included: the scan goes
  // past the focused entry and wraps round to it.
  if (!Backward) {
    const int s = focused + 1;
    if (s < count && FocusFirstOf(list, s, count - 1)) return;
    if (FTabLeavesScene && TabOutOfScene(false)) return;
    if (s > 0) FocusFirstOf(list, 0, std::min(s - 1, count - 1));
    return;
  }
  const int p = focused < 0 ? count - 1 : focused - 1;
  if (p >= 0 && FocusFirstOf(list, p, 0)) return;
  if (FTabLeavesScene && TabOutOfScene(true)) return;
  FocusFirstOf(list, count - 1, std::max(p, 0));
}

bool TzrCustomScene::TabOutOfScene(bool Backward) {
  GtkWidget* self = Handle();
  GtkWidget* top = gtk_widget_get_toplevel(self);
  if (!GTK_IS_WINDOW(top)) return false;
  gtk_widget_child_focus(top, Backward ? GTK_DIR_TAB_BACKWARD : GTK_DIR_TAB_FORWARD);
  GtkWidget* now = gtk_window_get_focus(GTK_WINDOW(top));
  if (!now || now == self) return false;
  // The focus ring goes with the keyboard.
  SetFocused(nullptr);
  return true;
}

void TzrCustomScene::TabIntoScene(bool Backward) {
  if (!FTabLeavesScene) return;
  const std::vector<TzrVisualObject*> list = TabOrderList();
  if (list.empty()) return;
  const int last = int(list.size()) - 1;
  if (Backward)
    FocusFirstOf(list, last, 0);
  else
    FocusFirstOf(list, 0, last);
}

void TzrCustomScene::CharTyped(char16_t Char, TShiftState Shift) {
  switch (Char) {
    case 1:
    case 3:
    case 22:
    case 24:
    case 26: {
      // Control character n is Ctrl with the n-th letter.
      const char16_t letter = char16_t(u'a' + Char - 1);
      uint16_t key = 0;
      char16_t ch = letter;
      UnicodeKeyDown(key, ch, Shift);
      key = 0;
      ch = letter;
      UnicodeKeyUp(key, ch, Shift);
      return;
    }
    case 13:
      return;
    default: {
      uint16_t key = 0;
      char16_t ch = Char;
      UnicodeKeyDown(key, ch, 0);
    }
  }
}

void TzrCustomScene::CommitText(const std::u16string& Text) {
  // A key typed commits its one character, which goes the keys' way; what
  // an input method composed goes whole to a node that takes text.
  auto* input = Text.size() > 1 ? dynamic_cast<IzrTextInput*>(FFocused) : nullptr;
  if (input && input->InputText(Text)) {
    UpdateIMCursor();
    return;
  }
  for (char16_t c : Text) {
    uint16_t key = 0;
    char16_t ch = c;
    UnicodeKeyDown(key, ch, 0);
  }
  UpdateIMCursor();
}

void TzrCustomScene::ShowComposition(const std::u16string& Text, int Cursor) {
  if (auto* input = dynamic_cast<IzrTextInput*>(FFocused)) input->ShowComposition(Text, Cursor);
  UpdateIMCursor();
}

TzrRect TzrCustomScene::CaretRect() {
  if (!FFocused) return zrRect(0, 0, 0, 0);
  TzrVisualObject* caret = FFocused->GetCaret();
  TzrVisualObject* at = caret ? caret : FFocused;
  const TzrPoint p = at->LocalToAbsolute({0, 0});
  const float h = caret ? caret->GetHeight() : FFocused->GetHeight();
  return zrRect(std::trunc(p.X), std::trunc(p.Y), std::trunc(p.X) + 1, std::trunc(p.Y + h));
}
