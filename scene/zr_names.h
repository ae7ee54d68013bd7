#pragma once
// Names of classes, components and properties, as the object streams and the
// class registry compare them: equal ignoring ASCII case.

#include <string>

#include "platform/rtl/AsciiCase.h"

inline bool zrSameName(const std::string& A, const std::string& B) { return AsciiSameText(A, B); }
