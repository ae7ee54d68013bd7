#pragma once
// The states a gallery row shows its controls in, one column each.

enum TRowState { Normal, Hovered, Pressed, Focused, Disabled };
