// The colour names (clBlack, clBtnFace, ...) that streams and HTML texts may
// give a colour by.
#pragma once

#include <span>
#include <string_view>

#include "platform/vcl/Graphics.h"

struct TColorIdent {
  const char* Name;
  TColor Color;
};

// Every name; no two name the same colour.
std::span<const TColorIdent> ColorIdents();
// The colour named Name in any case; false when no colour has that name.
bool ColorOfIdent(std::string_view Name, TColor& Color);
