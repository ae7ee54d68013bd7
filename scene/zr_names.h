#pragma once
// Names of classes, components and properties, as the object streams and the
// class registry compare them: equal ignoring ASCII case.

#include <strings.h>

#include <string>

inline bool zrSameName(const std::string& A, const std::string& B) {
  return A.size() == B.size() && strcasecmp(A.c_str(), B.c_str()) == 0;
}
