#include "app/ProgramStart.h"

#include "canvas/zr_gdiplus_unit.h"
#include "chart/PlotStartup.h"
#include "controls/XwRegister.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_objects.h"
#include "controls/zr_plot_grid.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene_unit.h"

void StartProgramLayers() {
  InitializeCanvasGdiPlus();
  InitializeScene();
  InitializeChart();
  RegisterShapes();
  RegisterEffectClasses();
  RegisterPlotGridClass();
  RegisterStandardControls();
  RegisterXwWidgetClasses();
  Application->Initialize();
}

void StopProgramLayers() {
  Application->Finalize();
  FinalizeScene();
  FinalizeChart();
  FinalizeCanvasGdiPlus();
}
