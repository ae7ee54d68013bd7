#pragma once
// A form read from its resource reaches its components by name: a missing one,
// or one of another class, is a fault of the form and raises.

#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

// The component of Form with that name, which must be a T; raises otherwise.
template <class T>
T* SceneComponent(const TComponent* Form, const std::string& Name) {
  T* component = Form->FindComponentAs<T>(Name);
  if (!component)
    throw Exception("Form " + Form->GetName() + ": " + Name + " is missing or of another class");
  return component;
}

// The same, into Field.
template <class T>
void FindSceneComponent(const TComponent* Form, const std::string& Name, T*& Field) {
  Field = SceneComponent<T>(Form, Name);
}
