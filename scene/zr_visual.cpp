// TzrVisualObject: life, published properties, tree hooks, appearance state
// (opacity, enabled, visible, clipping, design hiding).

#include "scene/zr_visual.h"

#include <algorithm>

#include "platform/rtl/Freeing.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_classes.h"
#include "scene/zr_effect.h"
#include "scene/zr_stream.h"

// A static inside the function is built on the first call, so the table is ready whenever Class()
// asks for it, whatever the order of static initialization.
const TEnumInfo& zrAlignInfo() {
  static const TEnumInfo info(
      "TzrAlign",
      {"vaNone",       "vaTopLeft",  "vaTopRight", "vaBottomLeft", "vaBottomRight", "vaTop",
       "vaLeft",       "vaRight",    "vaBottom",   "vaMostTop",    "vaMostBottom",  "vaMostLeft",
       "vaMostRight",  "vaClient",   "vaContents", "vaCenter",     "vaVertCenter",  "vaHorzCenter",
       "vaHorizontal", "vaVertical", "vaScale",    "vaFit",        "vaFitLeft",     "vaFitRight"});
  return info;
}

const TEnumInfo& zrDragModeInfo() {
  static const TEnumInfo info("TzrDragMode", {"zrDragManual", "zrDragAutomatic"});
  return info;
}

const TClassInfo* TzrVisualObject::Class() {
  using T = TzrVisualObject;
  // Built once, on the first call. The entries with a null setter are states the node works out
  // itself, so they can be read but not set, and Stored(false) keeps them out of the stream.
  // "Enabled" and "IsVisible" are also the names handed to the trigger calls further down.
  static const TClassInfo* info =
      TClassDecl<T>("TzrVisualObject", TzrObject::Class())
          .Enum("Align", &T::GetAlign, &T::SetAlign, zrAlignInfo())
          .Default(vaNone)
          .Prop("Cursor", &T::GetCursor, &T::SetCursor)
          .Default(0)
          .Idents(CursorIdents())
          .Enum("DragMode", &T::GetDragMode, &T::SetDragMode, zrDragModeInfo())
          .Default(zrDragManual)
          .Prop("DragDisableHighlight", &T::GetDragDisableHighlight, &T::SetDragDisableHighlight)
          .Default(0)
          .Prop("Enabled", &T::GetEnabled, &T::SetEnabled)
          .Default(1)
          .Prop("Position", &T::GetPosition, &T::SetPosition)
          .Prop("RotateAngle", &T::GetRotateAngle, &T::SetRotateAngle)
          .Default(0)
          .Prop("RotateCenter", &T::GetRotateCenter, &T::SetRotateCenter)
          .Prop("Locked", &T::GetLocked, &T::SetLocked)
          .Default(0)
          .Prop("Width", &T::GetWidth, &T::SetWidth)
          .Prop("Height", &T::GetHeight, &T::SetHeight)
          .Prop("Margins", &T::GetMargins, &T::SetMargins)
          .Prop("Padding", &T::GetPadding, &T::SetPadding)
          .Prop("Opacity", &T::GetOpacity, &T::SetOpacity)
          .Stored(&T::OpacityStored)
          .Prop("ClipChildren", &T::GetClipChildren, &T::SetClipChildren)
          .Default(0)
          .Prop("ClipParent", &T::GetClipParent, &T::SetClipParent)
          .Default(0)
          .Prop("HitTest", &T::GetHitTest, &T::SetHitTest)
          .Default(1)
          .Prop("Hint", &T::GetHint, &T::SetHint)
          .Default(0)
          .Prop("ShowHint", &T::GetShowHint, &T::SetShowHint)
          .Default(0)
          .Prop("CanClipped", &T::GetCanClipped, &T::SetCanClipped)
          .Default(1)
          .Prop("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu)
          .Prop("Popup", &T::GetPopup, &T::SetPopup)
          .Prop("Scale", &T::GetScale, &T::SetScale)
          .Prop("Visible", &T::GetVisible, &T::SetVisible)
          .Default(1)
          .Prop("DesignHide", &T::GetDesignHide, &T::SetDesignHide)
          .Default(0)
          .Prop("IsMouseOver", &T::GetIsMouseOver, nullptr)
          .Stored(false)
          .Prop("IsDragOver", &T::GetIsDragOver, nullptr)
          .Stored(false)
          .Prop("IsFocused", &T::GetIsFocused, nullptr)
          .Stored(false)
          .Prop("IsVisible", &T::GetIsVisible, nullptr)
          .Stored(false)
          .Event("OnDragEnter", &T::OnDragEnter)
          .Event("OnDragLeave", &T::OnDragLeave)
          .Event("OnDragOver", &T::OnDragOver)
          .Event("OnDragDrop", &T::OnDragDrop)
          .Event("OnDragEnd", &T::OnDragEnd)
          .Event("OnKeyDown", &T::OnKeyDown)
          .Event("OnKeyUp", &T::OnKeyUp)
          .Event("OnClick", &T::OnClick)
          .Event("OnDblClick", &T::OnDblClick)
          .Event("OnCanFocused", &T::OnCanFocused)
          .Event("OnEnterFocus", &T::OnEnterFocus)
          .Event("OnKillFocus", &T::OnKillFocus)
          .Event("OnMouseDown", &T::OnMouseDown)
          .Event("OnMouseMove", &T::OnMouseMove)
          .Event("OnMouseUp", &T::OnMouseUp)
          .Event("OnMouseWheel", &T::OnMouseWheel)
          .Event("OnMouseEnter", &T::OnMouseEnter)
          .Event("OnMouseLeave", &T::OnMouseLeave)
          .Event("OnBeforePaint", &T::OnBeforePaint)
          .Event("OnPaint", &T::OnPaint)
          .Event("OnApplyResource", &T::OnApplyResource);
  return info;
}

void RegisterVisualClasses() {
  // The static initializer does the registering, so calling this again has no effect.
  static const bool done = [] {
    RegisterZRObjects("Layout", {TzrContent::Class()});
    RegisterClass(TzrVisualObject::Class());
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- life

TzrVisualObject::TzrVisualObject(TComponent* AOwner)
    : TzrObject(AOwner),
      FMargins(std::make_unique<TzrBounds>()),
      FPadding(std::make_unique<TzrBounds>()),
      FPosition(std::make_unique<TzrPosition>(TzrPoint{0, 0})),
      FScale(std::make_unique<TzrPosition>(TzrPoint{1, 1})),
      FSkew(std::make_unique<TzrPosition>(TzrPoint{0, 0})),
      FRotateCenter(std::make_unique<TzrPosition>(TzrPoint{0.5f, 0.5f})) {
  // Tree code asks GetIsVisual and GetVisual to tell visual nodes from others, as VisualParent and
  // the child hooks below do, so both fields must be set before the node joins a parent.
  FIsVisual = true;
  FVisual = this;
  FScale->SetPoint({1, 1});
  FRotateCenter->SetPoint({0.5f, 0.5f});
  // The hooks come after the starting values, so no handler runs on a half-built node. They
  // capture this, which is why the destructor clears them.
  auto matrixChanged = [this](TObject* Sender) { MatrixChanged(Sender); };
  FPosition->OnChange = matrixChanged;
  FScale->OnChange = matrixChanged;
  FSkew->OnChange = matrixChanged;
  FRotateCenter->OnChange = matrixChanged;
  FMargins->OnChange = [this](TObject* Sender) { MarginsChanged(Sender); };
  FPadding->OnChange = [this](TObject* Sender) { PaddingChanged(Sender); };
}

TzrVisualObject::~TzrVisualObject() {
  Destroying();
  // The node leaves its parent and frees its children here, while its values
  // are whole: the parent's removal hooks repaint the node's old area, and
  // the children's read their parent.
  if (FParent) {
    // The scene is told while FScene and FParent are still set, before the node is taken out of
    // the tree.
    if (FScene) FScene->Notification(this, opRemove);
    FParent->RemoveObject(this);
  }
  // Called here rather than left to the base destructor, where virtual calls no longer reach the
  // overrides of this class.
  DeleteChildren();
  FEffectBitmap.reset();
  // The positions and bounds outlive this body, so their hooks are cut before the node they point
  // to is gone.
  FPosition->OnChange = nullptr;
  FScale->OnChange = nullptr;
  FSkew->OnChange = nullptr;
  FRotateCenter->OnChange = nullptr;
  FMargins->OnChange = nullptr;
  FPadding->OnChange = nullptr;
}

void TzrVisualObject::Loaded() {
  TzrObject::Loaded();
  // The loaded size becomes the last known size before Realign runs, so that loading does not
  // count as a resize.
  FLastHeight = FHeight;
  FLastWidth = FWidth;
  MatrixChanged(this);
  FixupTabList();
  if (GetChildrenCount() > 0) Realign();
}

// Clears the references that SetPopupMenu and SetPopup registered with FreeNotification. A
// component replaced earlier may still report here, but it matches neither field and changes
// nothing.
void TzrVisualObject::Notification(TComponent* AComponent, TOperation Operation) {
  TzrObject::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
  if (AComponent == FPopup) FPopup = nullptr;
}

void TzrVisualObject::SetPopupMenu(TComponent* Value) {
  if (Value == FPopupMenu) return;
  FPopupMenu = Value;
  // Without this request the node would not hear of the component being freed and would keep a
  // dangling pointer.
  if (Value) Value->FreeNotification(this);
}

void TzrVisualObject::SetPopup(TzrVisualObject* Value) {
  if (Value == FPopup) return;
  FPopup = Value;
  if (Value) Value->FreeNotification(this);
}

// A node that leaves its scene (freed, or its scene freed) lets go of the
// focus; its handlers (a box commits its text) may refuse, but the node leaves
// all the same: what they raise is reported after the free (Freeing.h), as an
// exception may neither leave a destructor nor stop a node halfway out of its
// tree.
void TzrVisualObject::SetNewScene(IzoRurev* AScene) {
  if (!AScene && FScene && FIsFocused) {
    IzoRurev* scene = FScene;
    // Read before any handler runs, since SetFocused(nullptr) changes the answer that
    // FocusLeftScene depends on below.
    const bool sceneFocus = scene->GetFocused() == this;
    // The scene's focus moving away runs the focus loss (once).
    RunReportingFromLoop([this, scene, sceneFocus] {
      if (sceneFocus)
        scene->SetFocused(nullptr);
      else
        KillFocus();
    });
    if (sceneFocus) scene->FocusLeftScene();
  }
  // Comes last, so the focus handlers above still run with FScene naming the scene being left.
  TzrObject::SetNewScene(AScene);
}

void TzrVisualObject::DeleteChildren() {
  TzrObject::DeleteChildren();
  // The caret is one of the children just deleted, so the pointer must go with them.
  FCaret = nullptr;
}

// ---------------------------------------------------------------- tree hooks

void TzrVisualObject::SetClipParent(bool Value) {
  if (Value == FClipParent) return;
  FClipParent = Value;
  // The parent counts its ClipParent children. DoAddObject and DoRemovedObject step the same
  // count, and the early return above keeps a repeated value from being counted twice: with two
  // such children the count is 2, and clearing the flag on one makes it 1.
  if (TzrVisualObject* parent = VisualParent()) parent->FClipParentChildren += Value ? 1 : -1;
}

// Null at the top and also under a non-visual parent, so inherited opacity, enabling and
// visibility stop at such a parent.
TzrVisualObject* TzrVisualObject::VisualParent() const {
  return FParent && FParent->GetIsVisual() ? FParent->GetVisual() : nullptr;
}

bool TzrVisualObject::Designing() {
  IzoRurev* scene = GetScene();
  return scene && scene->GetDesignTime();
}

// Takes a new child into the counts, flags and tab list, then refreshes what the child derives
// from its parent. The counts and flags come first because a non-visual child, such as an effect,
// returns early. DoRemoveObject and DoRemovedObject undo this between them, so a count added here
// needs its counterpart there.
void TzrVisualObject::DoAddObject(TzrObject* AObject) {
  auto* child = AObject->GetIsVisual() ? AObject->GetVisual() : nullptr;
  if (!child) ++FNonVisualChildren;
  if (child && child->FClipParent) ++FClipParentChildren;
  if (child && child->FAlign != vaNone) FNeedAlign = true;
  if (auto* effect = dynamic_cast<TzrEffect*>(AObject); effect && effect->GetEnabled()) {
    FHasEffect = true;
    UpdateEffects();
    RecalcUpdateRect();  // the rectangle grows by the effect's margins
  }
  if (!child) return;
  FTabList.push_back(child);
  // The child borrows the parent's temporary canvas; DoRemovedObject takes it back.
  if (FTempCanvas) child->SetTempCanvas(FTempCanvas);
  // The child joins at the parent's update depth, so that later steps on the whole subtree stay
  // balanced; DoRemoveObject resets it to 0.
  child->FUpdating = FUpdating;
  // These values depend on the parent, so whatever the child had worked out before joining is out
  // of date.
  child->RecalcOpacity();
  child->RecalcAbsolute();
  child->RecalcUpdateRect();
  if (FHasEffect) {
    UpdateEffects();
    Repaint();
  }
  if (child->FAlign != vaNone)
    Realign();
  else
    child->Repaint();
}

// The half of a removal that deals with the area on screen: it repaints what the leaving object
// covered, which needs its rectangle as it stood in this parent.
void TzrVisualObject::DoRemoveObject(TzrObject* AObject) {
  if (auto* effect = dynamic_cast<TzrEffect*>(AObject); effect && effect->GetEnabled()) {
    Repaint();  // the area with the leaving effect's margins
    RecalcUpdateRect();
  }
  auto* child = AObject->GetIsVisual() ? AObject->GetVisual() : nullptr;
  if (!child) return;
  // The erase drops each entry for the child, so no pointer to it stays in the tab order.
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), child), FTabList.end());
  child->FUpdating = 0;
  child->Repaint();
  // The parent's rectangle united the leaving child's.
  RecalcUpdateRect();
}

// The bookkeeping half of a removal. Counts are simply stepped down, but the effect and align
// flags cannot be: another child may still need them, so they are worked out again.
void TzrVisualObject::DoRemovedObject(TzrObject* AObject) {
  auto* child = AObject->GetIsVisual() ? AObject->GetVisual() : nullptr;
  if (!child) --FNonVisualChildren;
  if (child && child->FClipParent) --FClipParentChildren;
  RecalcHasEffect();
  if (!child) return;
  ForgetFreshChild(child);
  if (AObject == FCaret) FCaret = nullptr;
  RecalcNeedAlign();
  if (child->FTempCanvas) child->SetTempCanvas(nullptr);
}

void TzrVisualObject::AdoptDesignSize(TzrObject* ADesign) {
  auto* design = ADesign && ADesign->GetIsVisual() ? ADesign->GetVisual() : nullptr;
  if (!design) return;
  // Puts the design's size on record as the last size, so Realign starts from the size the
  // children were laid out for and not from this node's own.
  FLastWidth = design->FWidth;
  FLastHeight = design->FHeight;
  Realign();
}

// ---------------------------------------------------------------- opacity

void TzrVisualObject::SetOpacity(float Value) {
  if (Value == FOpacity) return;
  // Values outside 0 to 1 are cut to the nearer end, so 1.5 is stored as 1.
  FOpacity = std::clamp(Value, 0.0f, 1.0f);
  RecalcOpacity();
  Repaint();
}

// Multiplies the node's opacity by its parent's absolute one and keeps the product until
// RecalcOpacity marks it stale. Asking one node therefore refreshes any stale visual ancestors on
// the way up.
float TzrVisualObject::GetAbsoluteOpacity() {
  if (!FRecalcOpacity) return FAbsoluteOpacity;
  TzrVisualObject* parent = VisualParent();
  float opacity = parent ? parent->GetAbsoluteOpacity() * FOpacity : FOpacity;
  // A disabled subtree fades by 0.8 per level below the root's children.
  IzoRurev* scene = GetScene();
  // The fade compounds, as the parent's value already holds its own. With all opacities 1 and a
  // child of the root disabled, that child stays at 1, its children get 0.8 and theirs 0.64.
  // Without a scene there is no root to measure from and no fade.
  if (!GetAbsoluteEnabled() && scene) {
    TzrObject* root = scene->GetRoot();
    if (this != root && FParent != root) opacity *= 0.8f;
  }
  FAbsoluteOpacity = opacity;
  FRecalcOpacity = false;
  return opacity;
}

// Marks the subtree and computes nothing; GetAbsoluteOpacity does the work when asked. Visual
// nodes under a non-visual child are not reached, which agrees with VisualParent, as they inherit
// nothing from above it.
void TzrVisualObject::RecalcOpacity() {
  FRecalcOpacity = true;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual()) child->GetVisual()->RecalcOpacity();
}

// ---------------------------------------------------------------- enabled

void TzrVisualObject::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  // Both caches are marked before the triggers and CheckFocused run, so these see the new state.
  // Opacity is included because a disabled node is drawn fainter.
  RecalcEnabled();
  RecalcOpacity();
  // A style may give the disabled state a look of its own ("Enabled=false").
  StartTriggerAnimation(this, "Enabled");
  ApplyTriggerEffect(this, "Enabled");
  Repaint();
  // The focus leaves the node, or a node below it, that it disabled.
  if (!Value)
    if (IzoRurev* scene = GetScene()) scene->CheckFocused();
}

// A node counts as enabled when it and its visual ancestors all are. FEnabled itself stays as set,
// so enabling the parent again brings each child back to its own setting.
bool TzrVisualObject::GetAbsoluteEnabled() {
  if (!FRecalcEnabled) return FAbsoluteEnabled;
  TzrVisualObject* parent = VisualParent();
  FAbsoluteEnabled = parent && !parent->GetAbsoluteEnabled() ? false : FEnabled;
  FRecalcEnabled = false;
  return FAbsoluteEnabled;
}

// Must reach the whole subtree, since each node below caches an answer that depends on this one.
void TzrVisualObject::RecalcEnabled() {
  FRecalcEnabled = true;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual()) child->GetVisual()->RecalcEnabled();
}

// ---------------------------------------------------------------- visibility

void TzrVisualObject::SetVisible(bool Value) {
  if (Value == FVisible) return;
  IzoRurev* scene = GetScene();
  // The old area is queued while the node still counts as visible; afterwards its rectangle may no
  // longer describe what has to be erased.
  if (FVisible && scene) scene->AddUpdateRect(GetUpdateRect());
  FVisible = Value;
  GeometryChanged();
  TzrVisualObject* parent = VisualParent();
  // Showing or hiding an aligned node changes the room left for its siblings. While loading this
  // is skipped, as Loaded realigns once at the end.
  if (!IsLoading() && FAlign != vaNone && parent) parent->Realign();
  if (FVisible) {
    // Comes after the parent's realign, which may have moved the node, so the area queued next is
    // the new one.
    RecalcUpdateRect();
    if (scene) scene->AddUpdateRect(GetUpdateRect());
    StartTriggerAnimation(this, "IsVisible");
  } else if (scene) {
    // The focus leaves the node, or a node below it, that it hid.
    scene->CheckFocused();
  }
}

// Starts at the node itself, so a hidden node answers false even when its ancestors are all
// visible. Nothing is cached; each call walks up the tree.
bool TzrVisualObject::CheckParentVisible() {
  for (TzrVisualObject* v = this; v; v = v->VisualParent())
    if (!v->FVisible) return false;
  return true;
}

void TzrVisualObject::SetClipChildren(bool Value) {
  if (Value == FClipChildren) return;
  FClipChildren = Value;
  Repaint();
}

// Locks the visual nodes present at the time of the call; DoAddObject does not pass the lock on to
// children added later.
void TzrVisualObject::Lock() {
  FLocked = true;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual()) child->GetVisual()->Lock();
}

void TzrVisualObject::SetDesignHide(bool Value) {
  if (Value == FDesignHide) return;
  FDesignHide = Value;
  TzrVisualObject* parent = VisualParent();
  // The parent is repainted because it has to fill the area that the node gives up or takes back.
  // Outside design time nothing is redrawn.
  if (Designing() && parent) parent->Repaint();
}

// Sets the flag through the whole visual subtree without repainting, unlike SetDesignHide, so
// redrawing is left to the caller.
void TzrVisualObject::UpdateDesignHide(bool Value) {
  FDesignHide = Value;
  for (int i = 0; i < GetChildrenCount(); ++i)
    if (TzrObject* child = GetChild(i); child->GetIsVisual())
      child->GetVisual()->UpdateDesignHide(Value);
}
