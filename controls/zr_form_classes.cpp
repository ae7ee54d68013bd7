/*
 * Brings the class groups into the registry in one call, initialising the scene before the rest,
 * and adds the XML document component by itself.
 */
#include "controls/zr_form_classes.h"

#include "controls/XwRegister.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_objects.h"
#include "controls/zr_plot_grid.h"
#include "platform/xml/XMLDoc.h"
#include "scene/zr_scene_unit.h"

void RegisterSceneFormClasses() {
  InitializeScene();
  RegisterShapes();
  RegisterEffectClasses();
  RegisterPlotGridClass();
  RegisterStandardControls();
  RegisterXwWidgetClasses();
  RegisterClass(TXMLDocument::Class());
}
