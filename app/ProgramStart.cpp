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

// GTK starts first: it may fork a helper process, after which each page the
// program had written faults again when written (started later, GTK made
// reading the main window's form and applying its styles half again as
// slow).
void StartProgramLayers() {
  Application->Initialize();
  InitializeCanvasGdiPlus();
  InitializeScene();
  InitializeChart();
  RegisterShapes();
  RegisterEffectClasses();
  RegisterPlotGridClass();
  RegisterStandardControls();
  RegisterXwWidgetClasses();
}

void StopProgramLayers() {
  Application->Finalize();
  FinalizeScene();
  FinalizeChart();
  FinalizeCanvasGdiPlus();
}
