/*
 * Builds the form that the curve editor and the sample editor have in common. The constructor
 * loads the scene named by FormName, looks up its components, and only then routes the plot grid's
 * mouse and paint events and btnInit's click to the form's methods. CentreXLabels is a separate
 * step that lines the x labels up with positions on the grid.
 */
#include "app/CurveForm.h"

#include "controls/SceneForms.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_effects.h"
#include "controls/zr_labels.h"
#include "controls/zr_panels.h"
#include "controls/zr_plot_grid.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

TCurveForm::TCurveForm(TComponent* AOwner, const std::string& FormName) : TForm(AOwner) {
  SetName(FormName);
  SetBorderStyle(bsNone);
  // Must come before the lookups below, which search the objects this call creates.
  ReadSceneForm(this, FormName);
  FindSceneComponent(this, "ControlsScene", ControlsScene);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "Panel1", Panel1);
  FindSceneComponent(this, "GroupBox1", GroupBox1);
  FindSceneComponent(this, "Panel2", Panel2);
  FindSceneComponent(this, "ShadowEffect1", ShadowEffect1);
  FindSceneComponent(this, "PlotGrid1", PlotGrid1);
  FindSceneComponent(this, "btnInit", btnInit);
  FindSceneComponent(this, "btnOk", btnOk);
  FindSceneComponent(this, "btnCancel", btnCancel);
  // Scene names count from 1 and the arrays from 0, so xLabel1 lands in xLabels[0] and yLabel9 in
  // yLabels[8].
  for (int i = 0; i < 9; ++i) {
    FindSceneComponent(this, "xLabel" + std::to_string(i + 1), xLabels[i]);
    FindSceneComponent(this, "yLabel" + std::to_string(i + 1), yLabels[i]);
  }
  FindSceneComponent(this, "Label1", Label1);
  FindSceneComponent(this, "Label2", Label2);
  FindSceneComponent(this, "Label3", Label3);
  ShowSymbolFontCaption(GroupBox1);

  // The handlers capture this, so they must not be called once the form is gone.
  PlotGrid1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, float x, float y) {
    PlotGrid1MouseDown(s, b, sh, x, y);
  };
  PlotGrid1->OnMouseMove = [this](TObject* s, TShiftState sh, float x, float y, float dx,
                                  float dy) { PlotGrid1MouseMove(s, sh, x, y, dx, dy); };
  PlotGrid1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, float x, float y) {
    PlotGrid1MouseUp(s, b, sh, x, y);
  };
  PlotGrid1->OnMouseEnter = [this](TObject* s) { PlotGrid1MouseEnter(s); };
  PlotGrid1->OnMouseLeave = [this](TObject* s) { PlotGrid1MouseLeave(s); };
  PlotGrid1->OnPaint = [this](TObject* s, TzrCanvas* c, const TzrRect& r) {
    PlotGrid1Paint(s, c, r);
  };
  btnInit->OnClick = [this](TObject* s) { btnInitClick(s); };
}

void TCurveForm::CentreXLabels(float Origin, float Scale, const std::array<int, 9>& Positions) {
  for (size_t i = 0; i < xLabels.size(); ++i) {
    TzrLabel* label = xLabels[i];
    auto* parent = dynamic_cast<TzrVisualObject*>(label->GetParent());
    if (!parent) continue;
    // The grid and a label may have different parents, so the tick goes through absolute
    // coordinates. With Origin 20, Scale 2 and position 50 the tick is at 120 in the grid; if the
    // parent's origin matches the grid's, a label 30 wide gets X = 105.
    const TzrPoint tick = PlotGrid1->LocalToAbsolute(TzrPoint{Origin + Positions[i] * Scale, 0});
    label->GetPosition()->SetX(parent->AbsoluteToLocal(tick).X - label->GetWidth() / 2);
  }
}
