#pragma once
// Keeping what the keys act on within the part of a scrolling window that
// shows.

#include "scene/zr_geometry.h"

class TzrCustomScene;
class TzrVisualObject;

// While a key press is handled: where the window's content scrolls (a window
// larger than the screen), scrolls it as little as it takes to show R (in
// Node's coordinates), so that a row or caret a key moved to stays in sight.
// Changes made by the program or the mouse leave the window where it is.
void zrShowKeyedInWindow(TzrVisualObject* Node, const TzrRect& R);

// The node that the keyboard (or the program) focused in Scene is scrolled
// into view, so that a person sees what the keys will act on; a node the
// pointer focused lies under the pointer already.
void zrShowFocusedInWindow(TzrCustomScene* Scene, TzrVisualObject* Node);
