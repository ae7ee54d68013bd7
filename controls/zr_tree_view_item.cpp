// TzrTreeViewItem: child items, expand and collapse, selection and check
// state, the style's expander button and check box.

#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_objects.h"
#include "controls/zr_tree_view.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_font.h"

// The table is built on the first call and shared afterwards. Each default has to equal what a new
// item starts with, such as AutoTranslate true and TextAlign near from the constructor; otherwise
// a stored default would not match a fresh item.
const TClassInfo* TzrTreeViewItem::Class() {
  using T = TzrTreeViewItem;
  static const TClassInfo* info =
      TClassDecl<T>("TzrTreeViewItem", TzrTextControl::Class())
          .Prop("IsChecked", &T::GetIsChecked, &T::SetIsChecked)
          .Default(false)
          .Prop("IsExpanded", &T::GetIsExpanded, &T::SetIsExpanded)
          .Default(false)
          .Prop("IsSelected", &T::GetIsSelected, &T::SetIsSelected)
          .Default(false)
          .Prop("AutoTranslate", &T::GetAutoTranslate, &T::SetAutoTranslate)
          .Default(true)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Prop("Text", &T::GetText, &T::SetText)
          .Enum("TextAlign", &T::GetTextAlign, &T::SetTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignNear);
  return info;
}

TzrTreeViewItem::TzrTreeViewItem(TComponent* AOwner) : TzrTextControl(AOwner) {
  // A starting position only: the tree's LayoutItem replaces it through SetBounds.
  GetPosition()->SetPoint({5000, 5000});
  SetAutoTranslate(true);
  SetTextAlign(zrTextAlignNear);
  SetHeight(19);
  // The item is not a hit target itself; the tree's MouseDown finds it by its point instead.
  FHitTest = false;
  FCanFocused = false;
}

TzrTreeViewItem::~TzrTreeViewItem() {
  Destroying();
  // Leaves the tree while still an item, so that the tree drops its
  // references to it and to its children and renumbers without it.
  if (TzrTreeView* tree = TreeView()) tree->ForgetItem(this);
  // The parent must be told inside this destructor. Once the body has ended the object is no
  // longer a TzrTreeViewItem, and the dynamic_cast in the parent's RemoveObject would fail. When
  // the parent is an item, that method calls ForgetItem a second time, so ForgetItem has to accept
  // an item it has already dropped.
  if (FParent) {
    if (FScene) FScene->Notification(this, opRemove);
    FParent->RemoveObject(this);
  }
}

// ---------------------------------------------------------------- the tree

TzrTreeView* TzrTreeViewItem::TreeView() const { return zrAncestorOf<TzrTreeView>(this); }

// Counts the parents between this item and the tree or its content: a top-level item gives 0, its
// child 1, its grandchild 2. LayoutItem narrows the row by this number of indents.
int TzrTreeViewItem::Level() const {
  int level = 0;
  for (TzrObject* p = FParent; p; p = p->GetParent()) {
    if (dynamic_cast<TzrTreeView*>(p) || dynamic_cast<TzrContent*>(p)) break;
    ++level;
  }
  return level;
}

// Children can include objects that are not items, such as style parts, so this can be smaller
// than GetChildrenCount and an item index is not a child index.
int TzrTreeViewItem::GetCount() const {
  int n = 0;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (dynamic_cast<TzrTreeViewItem*>(GetChild(i))) ++n;
  return n;
}

// Idx counts down on items only. With children {style part, A, B} and Idx 1, A lowers it to 0 and
// B is returned. A negative or too large index gives null.
TzrTreeViewItem* TzrTreeViewItem::ItemByIndex(int Idx) const {
  if (Idx < 0) return nullptr;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (auto* item = dynamic_cast<TzrTreeViewItem*>(GetChild(i)))
      if (Idx-- == 0) return item;
  return nullptr;
}

// X and Y are absolute, as ItemAtAbsolute passes them, and go down through the levels unconverted.
TzrTreeViewItem* TzrTreeViewItem::ItemByPoint(float X, float Y) {
  for (int i = 0; i < GetCount(); ++i) {
    TzrTreeViewItem* item = ItemByIndex(i);
    if (!item->GetVisible()) continue;
    if (item->PointInObject(X, Y)) return item;
    if (item->GetIsExpanded() && item->GetCount() > 0)
      if (TzrTreeViewItem* hit = item->ItemByPoint(X, Y)) return hit;
  }
  return nullptr;
}

// An item is not its own ancestor, which is why the drag code also compares item with source. Null
// gives false.
bool TzrTreeViewItem::IsAncestorOf(const TzrTreeViewItem* AItem) const {
  if (!AItem) return false;
  for (TzrObject* p = AItem->GetParent(); p; p = p->GetParent())
    if (p == this) return true;
  return false;
}

void TzrTreeViewItem::AddObject(TzrObject* AObject) {
  // The child is added first so that GetCount in UpdateButton already includes it.
  TzrTextControl::AddObject(AObject);
  if (!dynamic_cast<TzrTreeViewItem*>(AObject)) return;
  UpdateButton();
  TzrTreeView* tree = TreeView();
  if (tree && tree->GetUpdating() == 0) tree->ItemsChanged();
}

void TzrTreeViewItem::RemoveObject(TzrObject* AObject) {
  auto* item = dynamic_cast<TzrTreeViewItem*>(AObject);
  // The tree is looked up while the link still exists, and stays null when AObject is not a child
  // of this item.
  TzrTreeView* tree = item && AObject->GetParent() == this ? TreeView() : nullptr;
  if (tree) {
    // Deselecting has to come before the removal, because SetIsSelected reaches the tree through
    // the parent chain to refresh the highlight.
    item->SetIsSelected(false);
    tree->ForgetItem(item);
  }
  TzrTextControl::RemoveObject(AObject);
  if (!item || IsDestroying()) return;
  // Runs after the removal: when the last child has gone, GetCount is 0 and the button is hidden.
  UpdateButton();
  if (tree && tree->GetUpdating() == 0 && !tree->IsDestroying()) tree->ItemsChanged();
}

void TzrTreeViewItem::Realign() {
  // Alignment waits while the tree is in an update; an item outside a tree aligns at once.
  if (TzrTreeView* tree = TreeView(); tree && tree->GetUpdating() > 0) return;
  TzrTextControl::Realign();
}

// ---------------------------------------------------------------- state

void TzrTreeViewItem::UpdateButton() {
  // Without a style there is no button yet; ApplyStyle calls this again once it has found one.
  if (!FButton || IsLoading()) return;
  const bool shown = GetCount() > 0;
  FButton->SetVisible(shown);
  if (shown) FButton->StartTriggerAnimation(this, "IsExpanded");
}

void TzrTreeViewItem::SetIsExpanded(bool Value) {
  if (FIsExpanded == Value) return;
  // Stored before UpdateButton, whose trigger animation refers to IsExpanded. The children are
  // shown or hidden later by the tree's layout, not here.
  FIsExpanded = Value;
  UpdateButton();
  if (TzrTreeView* tree = TreeView()) tree->Realign();
}

void TzrTreeViewItem::SetIsChecked(bool Value) {
  // The field must be set before the check box. If the box then reports a change, CheckChange
  // finds both values equal and returns; the other way round it would treat the change as a click
  // and fire OnChangeCheck.
  FIsChecked = Value;
  if (FCheck) FCheck->SetIsChecked(Value);
}

void TzrTreeViewItem::SetIsSelected(bool Value) {
  if (FIsSelected == Value) return;
  FIsSelected = Value;
  StartTriggerAnimation(this, "IsSelected");
  if (TzrTreeView* tree = TreeView()) tree->UpdateSelection();
}

// Goes through the whole subtree, even below an item that has no check box itself. Outside a tree
// the box is hidden.
void TzrTreeViewItem::UpdateCheckVisible() {
  if (FCheck) {
    TzrTreeView* tree = TreeView();
    FCheck->SetVisible(tree && tree->GetShowCheckboxes());
  }
  for (int i = 0; i < GetCount(); ++i) ItemByIndex(i)->UpdateCheckVisible();
}

void TzrTreeViewItem::ButtonClick(TObject*) { SetIsExpanded(!FIsExpanded); }

void TzrTreeViewItem::CheckChange(TObject*) {
  // A change pushed by SetIsChecked is no click.
  if (!FCheck || FCheck->GetIsChecked() == FIsChecked) return;
  // Stored before any handler runs, so OnChangeCheck reads the new state.
  FIsChecked = FCheck->GetIsChecked();
  TzrTreeView* tree = TreeView();
  if (!tree) return;
  TzrFreeWatch watch(tree);  // the tree's handlers may free it
  tree->SetFocus();
  if (!watch.Freed()) tree->SetSelected(this);
  if (!watch.Freed() && tree->OnChangeCheck) tree->OnChangeCheck(this);
}

// ---------------------------------------------------------------- style

void TzrTreeViewItem::ApplyStyle() {
  TzrTextControl::ApplyStyle();
  FCheck = dynamic_cast<TzrCheckBox*>(FindResource("check"));
  if (FCheck) {
    // The state is set before OnChange is attached, so restoring it does not call CheckChange.
    FCheck->SetIsChecked(FIsChecked);
    FCheck->OnChange = [this](TObject* Sender) { CheckChange(Sender); };
    TzrTreeView* tree = TreeView();
    FCheck->SetVisible(tree && tree->GetShowCheckboxes());
  }
  FButton = dynamic_cast<TzrCustomButton*>(FindResource("button"));
  if (FButton) {
    FButton->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    FButton->ApplyResource();
    UpdateButton();
  }
  StartTriggerAnimation(this, "IsSelected");
}

void TzrTreeViewItem::FreeStyle() {
  TzrTextControl::FreeStyle();
  // The setters test these pointers, so without a style they change only the fields; the next
  // ApplyStyle carries the values over to the new parts.
  FCheck = nullptr;
  FButton = nullptr;
}

void TzrTreeViewItem::Paint() { zrDrawDesignOutline(this); }

bool TzrTreeViewItem::EnterFocusChildren(TzrVisualObject* AObject) {
  const bool stop = TzrTextControl::EnterFocusChildren(AObject);
  // Focus on the item itself changes no selection here; focus entering something inside it makes
  // the item current.
  if (AObject == this) return stop;
  if (TzrTreeView* tree = TreeView()) tree->SetSelected(this);
  return stop;
}

TzrVisualObject* TzrTreeViewItem::DesignClick() {
  TzrVisualObject* result = TzrTextControl::DesignClick();
  SetIsExpanded(!FIsExpanded);
  return result;
}

void TzrTreeViewItem::DragEnd() {
  TzrTextControl::DragEnd();
  DragLeave();
  if (TzrTreeView* tree = TreeView()) tree->ClearDragItem();
}
