#pragma once

// The size of the work area (the monitor less the desktop's panels) in
// pixels of the monitor that holds the main form's centre, or of the primary
// monitor while the main form is not on the screen: the room a dialog centred
// on the main form has. 0 × 0 without a display.
void ScreenWorkArea(int& Width, int& Height);
