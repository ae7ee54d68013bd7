#pragma once

// The work area of the primary monitor (the screen less the desktop's panels)
// in pixels; 0 × 0 without a display.
void ScreenWorkArea(int& Width, int& Height);
