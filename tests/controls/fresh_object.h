#pragma once
// A new object of a registered class, made without an owner.

#include <memory>

#include "platform/rtl/Rtti.h"
#include "scene/zr_object.h"

// Nil when the class is not registered or makes no scene object.
inline std::unique_ptr<TzrObject> FreshObject(const char* ClassName) {
  const TClassInfo* info = GetClass(ClassName);
  return std::unique_ptr<TzrObject>(info ? dynamic_cast<TzrObject*>(info->Create(nullptr))
                                         : nullptr);
}
