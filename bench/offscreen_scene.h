#pragma once
// The off-screen scene the benchmarks draw in: the canvas back end and the
// scene started, the shapes, effects and standard controls registered, an
// embedded scene of the given size with a root node covering it.
#include <glib.h>

#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_objects.h"
#include "scene/zr_brush.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "scene/zr_visual.h"

namespace bench {

// Runs the main loop until nothing is pending (timers that are not yet due
// stay pending).
inline void Pump() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

struct TOffscreenScene {
 private:
  // Runs before the scene below is made. A scene takes its canvas from the
  // canvas class registered when it is constructed and never makes one
  // later: a scene made before the back end is started has no canvas and
  // draws nothing. (The program starts the back end first thing in main,
  // before any form and its scenes.)
  struct TStarted {
    TStarted() {
      InitializeCanvasGdiPlus();
      InitializeScene();
      RegisterShapes();
      RegisterEffectClasses();
      RegisterStandardControls();
    }
  } FStarted;

 public:
  TzoRurev Scene{nullptr};
  TzrVisualObject* Root = nullptr;

  // Background: the scene's fill, 0 for none.
  TOffscreenScene(int Width, int Height, TzrColor Background = 0) {
    Scene.CreateEmbedded(Width, Height, [](TObject*) {});
    if (Background != 0) {
      TzrBrush fill(zrBrushSolid, Background);
      Scene.SetFill(&fill);
    }
    Root = new TzrVisualObject(&Scene);
    Scene.AddObject(Root);
    Root->SetBounds(0, 0, float(Width), float(Height));
  }

  // Paints the scene and runs the main loop until Ready() holds: controls
  // take their styles at their first paint, some on a timer. Gives up after
  // about two seconds; true when Ready() held.
  template <class F>
  bool PaintUntil(F Ready) {
    for (int i = 0; i < 200; ++i) {
      Scene.UpdateBuffer();
      Pump();
      if (Ready()) return true;
      g_usleep(10000);
    }
    return false;
  }

  // Paints the scene with its styles in: a few frames with the main loop run
  // between them.
  void PaintStyled() {
    for (int i = 0; i < 20; ++i) {
      Scene.UpdateBuffer();
      Pump();
      g_usleep(5000);
    }
  }
};

}  // namespace bench
