#pragma once
// What the scene window's GTK signal handlers share: the scene comes to each
// handler as its user data.

#include "scene/zr_scene.h"

inline TzrCustomScene* SceneOfSignal(void* P) { return static_cast<TzrCustomScene*>(P); }
