#pragma once
// The wheel's smooth steps (a touchpad's stroke, a wheel of fine steps) in
// whole 120ths of a notch, as the window's and the scene's wheel handlers
// take them: what a step leaves below a 120th is kept on the widget and
// carried to its next step until the stroke ends, so a slow stroke of small
// steps moves as far as they add up and no step is rounded up on its own.

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventScroll GdkEventScroll;

// The smooth step E over W, in 120ths of a notch: Up (positive up) and
// Right (positive to the right).
void SmoothWheelUnits(GtkWidget* W, const GdkEventScroll* E, int& Up, int& Right);
