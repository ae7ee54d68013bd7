// TzrControl: style look-up and application, data binding, help; the default
// style sheet.

#include "scene/zr_control.h"

#include <algorithm>

#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_action_link.h"
#include "scene/zr_classes.h"
#include "scene/zr_lang.h"
#include "scene/zr_names.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"
#include "scene/zr_style_roots.h"

// Null while the default sheet is only partly read; FindInDefault then asks DefaultRoots instead.
// Freed by FreeDefaultStyles.
TzrObject* DefaultStyles = nullptr;

namespace {

// Remembers the attempt, not its success, so a program without the sheet is not searched again at
// each look-up. FreeDefaultStyles clears it.
bool DefaultStylesTried = false;
// The default sheet while some of its styles are unread (DefaultStyles is
// set once it is read whole).
std::unique_ptr<TzrStyleRoots> DefaultRoots;

// X's FindResource (N), nil when there is no X.
TzrObject* FindIn(TzrObject* X, const std::string& N) {
  return X && !N.empty() ? X->FindResource(N) : nullptr;
}

// Starts reading the default sheet once, when the program carries it; its
// styles are read as look-ups need them.
void ReachDefaultStyles() {
  if (DefaultStyles || DefaultStylesTried) return;
  // Set before reading starts, so a look-up made by a node of the sheet during the read does not
  // start a second one.
  DefaultStylesTried = true;
  if (!FindResource(std::string("defaultzrstyle"))) return;
  TResourceStream stream(std::string("defaultzrstyle"));
  DefaultRoots = TzrStyleRoots::Read(&stream);
  // When Read yields no roots, the sheet is built whole from the same stream, and look-ups go to
  // DefaultStyles from the start.
  if (!DefaultRoots) DefaultStyles = CreateObjectFromBinStream(nullptr, &stream);
}

// DefaultStyles->FindResource(N) on the default sheet as far as it is read.
TzrObject* FindInDefault(const std::string& N) {
  if (DefaultStyles) return FindIn(DefaultStyles, N);
  return DefaultRoots ? DefaultRoots->Find(N) : nullptr;
}

// Completes the loading of a style tree read without Loaded calls.
void LoadStyleTree(TzrObject* AObject) {
  // A parent is completed before its children, and nodes already loaded are passed over but still
  // descended into.
  if (AObject->IsLoading()) AObject->Loaded();
  for (int i = 0; i < AObject->GetChildrenCount(); ++i) LoadStyleTree(AObject->GetChild(i));
}

}  // namespace

const TEnumInfo& HelpTypeInfo() {
  static const TEnumInfo info("THelpType", {"htKeyword", "htContext"});
  return info;
}

const TClassInfo* TzrControl::Class() {
  using T = TzrControl;
  static const TClassInfo* info =
      TClassDecl<T>("TzrControl", TzrVisualObject::Class())
          .Enum("HelpType", &T::GetHelpType, &T::SetHelpType, HelpTypeInfo())
          .Default(htContext)
          .Prop("HelpKeyword", &T::GetHelpKeyword, &T::SetHelpKeyword)
          .Stored(&T::IsHelpContextStored)
          .Prop("HelpContext", &T::GetHelpContext, &T::SetHelpContext)
          .Default(0)
          .Stored(&T::IsHelpContextStored)
          .Prop("Resource", &T::GetResource, &T::SetResource)
          .Prop("TabOrder", &T::GetTabOrderValue, &T::SetTabOrderValue)
          .Default(-1);
  return info;
}

TzrControl::TzrControl(TComponent* AOwner) : TzrVisualObject(AOwner) {
  FHelpType = htContext;
  // Makes the first ApplyResource call look for a style; until then the control has none.
  FNeedResource = true;
}

TzrControl::~TzrControl() {
  Destroying();
  if (FBindingObjects) {
    // Runs from the back because RemoveBindingObject erases the entry from this same list.
    for (size_t i = FBindingObjects->size(); i-- > 0;) RemoveBindingObject((*FBindingObjects)[i]);
    FBindingObjects.reset();
  }
  SetBindingSource(nullptr);
  FActionLink.reset();
}

void TzrControl::Loaded() {
  TzrVisualObject::Loaded();
  IzoRurev* scene = GetScene();
  // A control made the scene's active one before its loading ended receives the focus here, once
  // the base class has finished loading it.
  if (scene && scene->GetActiveControl() == this) scene->SetFocused(this);
}

// Drops each pointer held here to a component that is being freed: style clone, binding source,
// action and bound controls. A new pointer member to another component needs the same treatment.
void TzrControl::Notification(TComponent* AComponent, TOperation Operation) {
  TzrVisualObject::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FResourceLink) FResourceLink = nullptr;
  if (AComponent == FBindingSource) SetBindingSource(nullptr);
  if (FActionLink && AComponent == FActionLink->GetAction()) SetAction(nullptr);
  // Erased directly instead of through RemoveBindingObject, which would also call
  // RemoveFreeNotification on the component being freed.
  if (FBindingObjects) std::erase(*FBindingObjects, AComponent);
}

// ---------------------------------------------------------------- style look-up

std::string TzrControl::ClassStyleName(const std::string& AClassName) {
  // Drops the first three characters: "TzrControl" gives "Controlstyle". A name of three
  // characters or fewer gives just "style".
  return (AClassName.size() > 3 ? AClassName.substr(3) : std::string()) + "style";
}

std::string TzrControl::ParentClassName() const {
  const TClassInfo* c = ClassType();
  // If ClassType's name differs from ClassName(), that class is itself taken as the parent; only
  // when they agree is one step up needed.
  if (c && c->Name() == ClassName()) c = c->Parent();
  return c ? c->Name() : std::string();
}

void TzrControl::SetResource(const std::string& Value) {
  FResource = Value;
  FNeedResource = true;
  // While loading or updating, only the mark is left; BeforePaint or EnterFocus applies the style
  // later.
  if (!IsLoading() && FUpdating == 0) ApplyResource();
}

// Stops endless nesting: a control inside the clone of a style that asks for that same style would
// clone itself again at each level.
bool TzrControl::AncestorShows(const std::string& AStyleName) const {
  if (AStyleName.empty()) return false;
  // Only an ancestor whose style clone holds this control counts: controls
  // nested as ordinary children (tree items under tree items) may share
  // their parent's style.
  bool inStyle = false;
  const TzrObject* below = this;
  for (const TzrObject* p = GetParent(); p; below = p, p = p->GetParent()) {
    const auto* control = dynamic_cast<const TzrControl*>(p);
    if (!control || !control->FResourceLink) continue;
    // below is the child through which the walk reached p. Once the path has passed through a
    // style clone, inStyle stays true, so farther ancestors are compared by name too.
    inStyle = inStyle || below == control->FResourceLink;
    if (inStyle && zrSameName(control->FStyleName, AStyleName)) return true;
  }
  return false;
}

// Nil means "try the next candidate", whether the style is missing, not visual, already shown by
// an ancestor or not clonable. GetResourceObject chains its calls on this.
TzrObject* TzrControl::CloneStyle(TzrObject* AStyle, bool KeepName) {
  if (!AStyle || !AStyle->GetIsVisual()) return nullptr;
  if (AncestorShows(AStyle->GetResourceName())) return nullptr;
  TzrObject* clone = AStyle->Clone(this);
  if (!clone) return nullptr;
  // Kept apart from FStyleName, which goes on naming the style in use until ApplyResource puts the
  // clone in place.
  FFoundStyle = AStyle->GetResourceName();
  if (!KeepName) clone->SetResourceName("");
  return clone;
}

namespace {

// The scene's sheet, read no further than its look-ups need.
TzrResources* ControlSceneSheet(IzoRurev* Scene) { return Scene ? Scene->GetStyle() : nullptr; }

}  // namespace

TzrObject* TzrControl::GetResourceObject() {
  // A control whose Resource is its own resource name would be styled with itself.
  if (!FResource.empty() && FResource == FResourceName) return nullptr;
  TzrResources* style = ControlSceneSheet(GetScene());
  // SetNewScene compares against this sheet to decide whether a move calls for a new look-up.
  FLookUpSheet = style;
  // The scene's sheet, then the default one.
  auto inSheet = [style](const std::string& N) { return style ? style->FindStyle(N) : nullptr; };
  if (!FResource.empty()) {
    TzrObject* hit = inSheet(FResource);
    if (!hit) hit = FindInDefault(FResource);
    // Last resort for a named style: a matching node anywhere in the global resource list.
    if (!hit) hit = zr_classes::FindResource(FResource);
    if (TzrObject* clone = CloneStyle(hit, false)) return clone;
  }
  ReachDefaultStyles();
  const std::string own = DefaultStyleName();
  if (TzrObject* clone = CloneStyle(inSheet(FResource), true)) return clone;
  if (TzrObject* clone = CloneStyle(inSheet(own), true)) return clone;
  // The named style is asked for again because the default sheet may have been reached only just
  // above, after the first attempt.
  if (TzrObject* clone = CloneStyle(FindInDefault(FResource), true)) return clone;
  if (TzrObject* clone = CloneStyle(FindInDefault(own), true)) return clone;
  // A class with no style of its own borrows its parent's: one declared directly under TzrControl
  // ends with "Controlstyle".
  return CloneStyle(FindInDefault(ClassStyleName(ParentClassName())), true);
}

// ---------------------------------------------------------------- applying

void TzrControl::ApplyResource() {
  TzrVisualObject::ApplyResource();
  if (!FNeedResource) return;
  // Cleared before the look-up, so nested calls return at once and a failed look-up is not
  // repeated at each paint. UpdateResource, SetResource or a change of sheet sets it again.
  FNeedResource = false;
  TzrObject* s = GetResourceObject();
  // Without a replacement the present style stays.
  if (!s) return;
  if (s->IsLoading()) LoadStyleTree(s);
  IzoRurev* scene = GetScene();
  const bool hold = IsLoading() && scene;
  // The scene's former setting is put back below, so a caller that had already disabled updates
  // keeps them disabled.
  const bool disabled = hold && scene->GetDisableUpdate();
  if (hold) scene->SetDisableUpdate(true);
  if (FResourceLink) {
    // Called while the old clone still exists, before it is deleted and the link cleared.
    FreeStyle();
    delete FResourceLink;
    FResourceLink = nullptr;
  }
  TzrVisualObject* v = s->GetVisual();
  v->SetAlign(vaContents);
  v->SetDesignHide(false);
  FResourceLink = s;
  FStyleName = FFoundStyle;
  AddObject(s);
  s->SetIndex(0);
  // The clone is rebuilt from the sheet and need not be saved; this also hides it from
  // zr_classes::FindResource, which passes over nodes that are not stored.
  s->SetStored(false);
  v->Lock();
  // Comes after the link is set, so that FindResource already reaches the parts of the new clone.
  ApplyStyle();
  if (hold) scene->SetDisableUpdate(disabled);
  UpdateEffects();
  if (OnApplyResource) OnApplyResource(this);
}

void TzrControl::SetNewScene(IzoRurev* AScene) {
  TzrVisualObject::SetNewScene(AScene);
  // Only marks the style as stale; the next ApplyResource replaces it. Moving between scenes that
  // share a sheet keeps the clone.
  if (FResourceLink && AScene && ControlSceneSheet(AScene) != FLookUpSheet) FNeedResource = true;
}

void TzrControl::UpdateResource() {
  if (IsLoading() || IsDestroying()) return;
  TzrVisualObject::UpdateResource();
  FNeedResource = true;
  ApplyResource();
}

void TzrControl::ApplyStyle() {
  // A new clone starts in its resting look, so the focus triggers are run again for a control that
  // already has the focus.
  if (FIsFocused && FCanFocused && !FDisableFocusEffect && !GlobalDisableFocusEffect) {
    RecalcUpdateRect();
    Repaint();
    StartTriggerAnimation(this, "IsFocused");
    ApplyTriggerEffect(this, "IsFocused");
  }
  // A style applied to a disabled control starts in its disabled look.
  if (!GetEnabled()) {
    StartTriggerAnimation(this, "Enabled");
    ApplyTriggerEffect(this, "Enabled");
  }
  if (FAutoTranslate && FShowHint && !FHint.empty() && !Designing()) FHint = Translate(FHint);
}

TzrObject* TzrControl::FindResource(const std::string& AResource) {
  // Names inside the style win over equal names elsewhere in the control.
  if (FResourceLink)
    if (TzrObject* found = FResourceLink->FindResource(AResource)) return found;
  return TzrVisualObject::FindResource(AResource);
}

void TzrControl::EnterFocus() {
  ApplyResource();
  TzrVisualObject::EnterFocus();
}

void TzrControl::BeforePaint() {
  TzrVisualObject::BeforePaint();
  // Serves requests deferred by SetResource, SetNewScene or the constructor.
  ApplyResource();
}

// ---------------------------------------------------------------- data binding

const std::vector<TzrControl*>& TzrControl::GetBindingObjects() const {
  // Shared empty list for controls that never had a binding, so callers can iterate without a null
  // test.
  static const std::vector<TzrControl*> none;
  return FBindingObjects ? *FBindingObjects : none;
}

void TzrControl::AddBindingObject(TzrControl* AControl) {
  if (!AControl) return;
  if (!FBindingObjects) FBindingObjects = std::make_unique<std::vector<TzrControl*>>();
  if (std::find(FBindingObjects->begin(), FBindingObjects->end(), AControl) !=
      FBindingObjects->end())
    return;
  // Lets Notification take AControl off the list when it is freed.
  AControl->FreeNotification(this);
  FBindingObjects->push_back(AControl);
  // Sends the present data to the whole list, not just to the newcomer.
  ToBindingObjects();
}

void TzrControl::RemoveBindingObject(TzrControl* AControl) {
  if (!FBindingObjects) return;
  auto it = std::find(FBindingObjects->begin(), FBindingObjects->end(), AControl);
  if (it == FBindingObjects->end()) return;
  FBindingObjects->erase(it);
  AControl->RemoveFreeNotification(this);
}

void TzrControl::SetBindingSource(TzrControl* Value) {
  if (Value == FBindingSource) return;
  TzrControl* old = FBindingSource;
  // Changed before the old source is told, so calls coming back in see the new state.
  FBindingSource = Value;
  if (old) {
    old->RemoveBindingObject(this);
    if (!old->IsDestroying()) RemoveFreeNotification(old);
  }
  if (Value) {
    Value->FreeNotification(this);
    // Besides joining the list, this makes Value send its current data to this control.
    Value->AddBindingObject(this);
  }
}

void TzrControl::ToBindingObjects() {
  if (!FBindingObjects) return;
  const Variant data = GetData();
  // A copy, since SetData may add or remove bindings and so disturb the list during the loop.
  const std::vector<TzrControl*> targets = *FBindingObjects;
  for (TzrControl* target : targets) target->SetData(data);
}

// ---------------------------------------------------------------- help

void TzrControl::SetHelpKeyword(const std::string& Value) {
  // Setting a keyword in code selects keyword help. During loading the type stays untouched,
  // because HelpType is a property of its own and the reading order must not override it.
  if (!IsLoading()) FHelpType = htKeyword;
  FHelpKeyword = Value;
}

void TzrControl::SetHelpContext(THelpContext Value) {
  if (!IsLoading()) FHelpType = htContext;
  FHelpContext = Value;
}

// ---------------------------------------------------------------- default sheet

TzrObject* LoadDefaultStyles() {
  ReachDefaultStyles();
  // Asked by a node of the sheet while it is being read: not there yet.
  if (DefaultRoots && DefaultRoots->Reading()) return nullptr;
  if (DefaultRoots) {
    // Whole hands over the complete tree; from here on DefaultStyles owns the look-ups and the
    // partial reader is dropped.
    DefaultStyles = DefaultRoots->Whole();
    DefaultRoots.reset();
  }
  return DefaultStyles;
}

void FreeDefaultStyles() {
  // The root is fetched before the reader goes, then deleted separately.
  TzrObject* partial = DefaultRoots ? DefaultRoots->Root() : nullptr;
  DefaultRoots.reset();
  delete partial;
  delete DefaultStyles;
  DefaultStyles = nullptr;
  // Allows a later look-up to read the sheet afresh.
  DefaultStylesTried = false;
}

void RegisterControlClasses() {
  // The static initialiser runs once, so repeated calls do not register the classes twice.
  static const bool done = [] {
    RegisterZRObjects("Controls", {TzrControl::Class(), TzrBackground::Class()});
    // The hook accepts any visual node; those that are not controls are ignored.
    zrControlInitiateAction = [](TzrVisualObject* Node) {
      if (auto* control = dynamic_cast<TzrControl*>(Node)) control->InitiateAction();
    };
    return true;
  }();
  (void)done;
}
