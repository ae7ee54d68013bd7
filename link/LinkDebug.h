#pragma once
// Debug texts of the link go to standard error, one line each, through
// OutputDebugString (platform/rtl/Debug.h).

#include "platform/rtl/Debug.h"

inline void LinkDebugText(const char* text) { OutputDebugString(std::string(text)); }
