#pragma once
// Nodes made by class name with their properties set by name, for the
// scene's own pieces that are controls (the message popup, the tab-order
// editor, the caret) without the scene depending on the control units.

#include <string>

#include "platform/rtl/Rtti.h"
#include "scene/zr_visual.h"

// A node of the registered class ClassName, owned by Owner and placed under
// Parent when one is given; nil when the class is not registered or makes no
// visual object.
inline TzrVisualObject* zrMakeNode(const char* ClassName, TComponent* Owner, TzrObject* Parent) {
  const TClassInfo* cls = GetClass(ClassName);
  auto* node = dynamic_cast<TzrVisualObject*>(cls ? cls->Create(Owner) : nullptr);
  if (node && Parent) node->SetParent(Parent);
  return node;
}

// Sets a published property by path when there is a node that has it.
inline void zrSetPropIfAny(TObject* Node, const std::string& Path, const Variant& Value) {
  if (Node && FindPropPath(Node, Path)) SetPropValue(Node, Path, Value);
}
