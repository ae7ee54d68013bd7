// The curve editors and the wave-table adjuster the pages open: made in the
// window's style and place, filled from what the pages give, shown, and read
// back into it once the user confirms.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmAdjust.h"
#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_checks.h"
#include "controls/zr_labels.h"
#include "controls/zr_plot_grid.h"
#include "controls/zr_tracks.h"
#include "pages/CurveEditorView.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "scene/zr_scene.h"

namespace {

// Carries values between the pages' plain edit structures and the dialogs that change them. Each
// run function sets up a dialog completely before showing it, and hands results back only after
// the user confirms. The two curve editors are passed to FCurveEditors, which keeps and frees
// them, while RunAdjuster owns its dialog and writes the results into the caller's structure.
std::u16string Text(const std::string& Utf8) { return UTF8ToUTF16(Utf8); }

// Stops at the shorter of the two lists: with five texts the first five labels change and the
// other four keep the text they had. Texts beyond the ninth are ignored.
void SetLabels(std::array<TzrLabel*, 9>& Labels, const std::vector<std::string>& Texts) {
  for (size_t k = 0; k < Labels.size() && k < Texts.size(); ++k)
    if (Labels[k]) Labels[k]->SetText(Text(Texts[k]));
}

// What the two curve editors share: the texts and the scales.
void SetEditorTexts(TCurveForm& Editor, const TCurveEditorTexts& Texts) {
  Editor.btnInit->SetText(Text(Texts.Init));
  Editor.btnOk->SetText(Text(Texts.Ok));
  Editor.btnCancel->SetText(Text(Texts.Cancel));
  Editor.Label3->SetText(Text(Texts.Detail));
  SetLabels(Editor.yLabels, Texts.YLabels);
  SetLabels(Editor.xLabels, Texts.XLabels);
}

void FillCurve(TfrmGraph& E, const TCurveEdit& C) {
  E.FCurve = C.Curve;
  E.FNodes = C.Nodes;
  E.FNodeCount = C.NodeCount;
  E.FMaxNodes = C.MaxNodes;
  E.FXScale = C.XScale;
  E.FYScale = C.YScale;
  E.FYOffset = C.YOffset;
  E.FLockIndex = C.LockIndex;
}

// C is taken by value and starts as the edit the editor was opened with. Only the curve, the nodes
// and their count are replaced, so the limit, scales, offset and lock index go back as they came.
TCurveEdit EditedCurve(const TfrmGraph& E, TCurveEdit C) {
  C.Curve = E.FCurve;
  C.Nodes = E.FNodes;
  C.NodeCount = E.FNodeCount;
  return C;
}

void FillSamples(TfrmGraph2& E, const TSampleEdit& S) {
  E.FSamples = S.Samples;
  E.FNodes = S.Nodes;
  E.FNodeCount = S.NodeCount;
  E.FMaxNodes = S.MaxNodes;
  E.FXScale = S.XScale;
  E.FScaleMax = S.ScaleMax;
}

// As with EditedCurve, the node limit and both scales come from the original edit, not from the
// form.
TSampleEdit EditedSamples(const TfrmGraph2& E, TSampleEdit S) {
  S.Samples = E.FSamples;
  S.Nodes = E.FNodes;
  S.NodeCount = E.FNodeCount;
  return S;
}

}  // namespace

void TfrmInterface::RunCurveEditor(const TCurveEditorTexts& Texts, const TCurveEdit& Curve,
                                   const std::function<void(const TCurveEdit&)>& onOk) {
  // Hidden here but not shown again here: FCurveEditors brings the column back once the editor is
  // gone, or when a report capture ends.
  ShowHelpColumn(false);
  auto* editor = new TfrmGraph(this);
  editor->ControlsScene->SetStyle(SceneStyle);
  PlaceOverPageArea(*editor);
  SetEditorTexts(*editor, Texts);
  FillCurve(*editor, Curve);
  // Repainted only after FillCurve, so that the grid draws the curve just handed over.
  if (editor->PlotGrid1) editor->PlotGrid1->Repaint();
  // Capturing by reference works because Run calls the function before it returns and does not
  // store it. During a report capture Run returns with the editor still open and onOk is not
  // called.
  FCurveEditors.Run(editor, [&](TfrmGraph& edited) { onOk(EditedCurve(edited, Curve)); });
}

void TfrmInterface::RunSampleEditor(const TCurveEditorTexts& Texts, const TSampleEdit& Samples,
                                    const std::function<void(const TSampleEdit&)>& onOk) {
  ShowHelpColumn(false);
  auto* editor = new TfrmGraph2(this);
  editor->ControlsScene->SetStyle(SceneStyle);
  PlaceOverPageArea(*editor);
  SetEditorTexts(*editor, Texts);
  FillSamples(*editor, Samples);
  if (editor->PlotGrid1) editor->PlotGrid1->Repaint();
  // Run deletes the editor after a modal run, so the pointer must not be used past this call.
  FCurveEditors.Run(editor, [&](TfrmGraph2& edited) { onOk(EditedSamples(edited, Samples)); });
}

// The bars pass their values through the dialog's change handler, as the
// user's changes do; each bar's hint shows the value it took.
bool TfrmInterface::RunAdjuster(TAdjusterEdit& Bars) {
  const auto owned = std::make_unique<TfrmAdjust>(this);
  TfrmAdjust& adjuster = *owned;
  adjuster.ControlsScene->SetStyle(SceneStyle);
  PlaceAtRightEdge(adjuster);
  adjuster.SetCaption(Bars.Caption);
  adjuster.CheckBox1->SetText(Text(Bars.Linear));
  adjuster.btnOk->SetText(Text(Bars.Ok));
  adjuster.btnCancel->SetText(Text(Bars.Cancel));
  const int count = static_cast<int>(Bars.Values.size());
  // The bars have to exist before the loop below asks for them by index.
  adjuster.BuildTrackBars(count, Bars.Minimum, Bars.Maximum);
  for (int i = 0; i < count; ++i) {
    TzrTrackBar* bar = adjuster.TrackBar(i);
    if (!bar) continue;
    // A frequency of zero or less leaves the bar's own setting in place.
    if (Bars.Frequency > 0) bar->SetFrequency(Bars.Frequency);
    bar->SetValue(static_cast<float>(Bars.Values[i]));
    bar->SetHint(Text(FloatToUserStr(bar->GetValue())));
  }
  // On any other result Bars.Values is left as the caller filled it; the dialog is freed on both
  // ways out.
  if (adjuster.ShowModal() != mrOk) return false;
  for (int i = 0; i < count; ++i) {
    TzrTrackBar* bar = adjuster.TrackBar(i);
    // The fraction is dropped toward zero, so 12.9 becomes 12 and -3.7 becomes -3. An index
    // without a bar gets 0.
    Bars.Values[i] = bar ? static_cast<int>(std::trunc(bar->GetValue())) : 0;
  }
  return true;
}
