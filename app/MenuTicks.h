#pragma once
// Whether a menu item of the main window is ticked; false for an item the
// form does not have.

#include "platform/vcl/Menus.h"

inline bool Ticked(const TMenuItem* item) { return item && item->GetChecked(); }
