/*
 * Keeps the links between components: an owner lists what it owns, and a free notification is held
 * on both sides. InsertComponent and RemoveComponent keep FOwner and FComponents in step.
 * Destruction first sends the notices through Destroying, then deletes the owned components, each
 * of which leaves the list in its own destructor, and last leaves its own owner. Notification
 * travels down the tree of owned components.
 */
#include "platform/rtl/Classes.h"

#include <algorithm>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Freeing.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/SysUtils.h"

std::string TObject::ClassName() const { return ClassType()->Name(); }

bool TObject::InheritsFrom(const TClassInfo* AClass) const {
  return ClassType()->InheritsFrom(AClass);
}

void TPersistent::Assign(TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  // Assign(nullptr) arrives here with Dest equal to this, which is how the message comes to say
  // nil.
  const std::string from = this == Dest ? "nil" : ClassName();
  throw EConvertError("Cannot assign a " + from + " to a " + Dest->ClassName());
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  const TFreeScope freeing;
  Destroying();
  // Free owned components last-created first; each removes itself from the list.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  // A derived destructor may have called this already; the notices go out once.
  if (FDestroying) return;
  FDestroying = true;
  // Tell those that asked; each may unsubscribe others while being told.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& back = other->FFreeNotifies;
    // Taken out of the other side first, so that its list no longer holds this component when its
    // handler runs.
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    other->Notification(this, opRemove);
  }
}

TComponentState TComponent::GetComponentState() const {
  // The destroying bit comes from FDestroying alone, as SetComponentState strips it from the value
  // it stores.
  return FState | (FDestroying ? TComponentState(csDestroying) : 0u);
}

void TComponent::SetDesigning(bool Value) {
  FState = Value ? (FState | csDesigning) : (FState & ~csDesigning);
  for (TComponent* c : FComponents) c->SetDesigning(Value);
}

void TComponent::Loaded() { FState &= ~csLoading; }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) {
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                        FFreeNotifies.end());
  }
  // Newest first; a notified component may free others of the list.
  for (size_t i = FComponents.size(); i-- > 0;)
    if (i < FComponents.size()) FComponents[i]->Notification(AComponent, Operation);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Each side lists the other at most once, so a repeated call brings no second notice.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& back = AComponent->FFreeNotifies;
  if (std::find(back.begin(), back.end(), this) == back.end()) back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
  auto& back = AComponent->FFreeNotifies;
  back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  (void)Proc;
  (void)Root;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (AsciiSameText(c->GetName(), name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  // The former owner lets go first and, unless it is being destroyed, sends opRemove just as for a
  // freed component.
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  component->FOwner = this;
  FComponents.push_back(component);
  // A component made inside a form being designed is designed too.
  if (IsDesigning()) component->SetDesigning(true);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Searched from the end: components are mostly freed newest first.
  auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
  if (it == FComponents.rend()) return;
  // A reverse iterator's base() lies one place further on, so next(it).base() is the match itself:
  // for the last of three, index 2 and not the end.
  FComponents.erase(std::next(it).base());
  component->FOwner = nullptr;
  // Through this the remaining owned components learn of the removal without having asked for it.
  if (!FDestroying) Notification(component, opRemove);
}
